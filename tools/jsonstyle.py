"""Writes generated JSON the way we write it by hand, so generated and hand-written files read alike.

A value that fits on one line stays on one line ({ "a": 1, "b": [0, 0] }). A longer object packs its short
members onto shared lines and gives a long one a line of its own; a longer array puts each item on its own
line; inner lines are indented by two spaces. A document
opens with "generator", naming the tool that wrote it (the loaders ignore unknown top-level members).
"""
import json

WIDTH = 110  # the column limit of our C++ and JSON


def _inline(value):
    if isinstance(value, dict):
        if not value:
            return "{}"
        return "{ " + ", ".join(f"{json.dumps(k, ensure_ascii=False)}: {_inline(v)}" for k, v in value.items()) + " }"
    if isinstance(value, list):
        return "[" + ", ".join(_inline(v) for v in value) + "]"
    return json.dumps(value, ensure_ascii=False)


def _block(value, indent):
    """`value` starting where it stands, its inner lines indented from column `indent`."""
    one = _inline(value)
    if len(one) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return one
    pad = " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + pad + (",\n" + pad).join(_block(v, indent + 2) for v in value) + " ]"
    # Short members share a line, as far as it goes; a long one takes its own.
    lines, line = [], ""
    for k, v in value.items():
        member = f"{json.dumps(k, ensure_ascii=False)}: "
        short = _inline(v)
        if len(short) + len(member) + indent + 2 <= WIDTH:
            member += short
            if line and len(line) + 2 + len(member) + indent + 2 <= WIDTH:
                line += ", " + member
                continue
        else:
            member += _block(v, indent + 2)
        if line:
            lines.append(line)
        line = member
    lines.append(line)
    return "{ " + (",\n" + pad).join(lines) + " }"


def dumps(doc, generator):
    """The text of a generated document (a dict), with its generator first and a final newline."""
    return _block({"generator": generator, **doc}, 0) + "\n"
