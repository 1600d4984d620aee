#!/usr/bin/env bash
# The program facing damaged assets, a second copy on the same data folder and empty flag values:
# it says why in one clear line and exits with a failure code, never a crash or a blank window forever.
set -u
exe="$1"
assets="$2"
work="$(mktemp -d)"
trap 'kill "${first:-}" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# run NAME EXPECTED_CODE PATTERN [game flags...]: the output must hold PATTERN.
run() {
  local name="$1" want="$2" pattern="$3"
  shift 3
  local out rc
  out="$(timeout 120 "$exe" --headless --frames 120 --data-dir "$work/data-$name" "$@" 2>&1)"
  rc=$?
  [ "$rc" -eq "$want" ] || { printf '%s\n' "$out" | tail -20; fail "$name: exit code $rc, expected $want"; }
  printf '%s\n' "$out" | grep -qF -- "$pattern" || { printf '%s\n' "$out" | tail -20; fail "$name: no line with '$pattern'"; }
  echo "ok: $name"
}

# damaged NAME: a private copy of the assets to break.
damaged() {
  rm -rf "$work/assets-$1"
  cp -r "$assets" "$work/assets-$1"
  printf '%s' "$work/assets-$1"
}

a=$(damaged key)
: >"$a/Resources/AESKey.asset"
run key 1 'the game cannot start: key asset "AESKey" is missing or unreadable' --assets "$a"

a=$(damaged dishes)
printf '[1,2' >"$a/Resources/UIAssetLoad.json"
run dishes 1 'the game cannot start: the dish table UIAssetLoad cannot be read' --assets "$a"

a=$(damaged boot)
python3 - "$a/Resources/Scenes/Boot.scene.json" <<'PY'
import json, sys
path = sys.argv[1]
doc = json.load(open(path))
def strip(node):
    node["components"] = [c for c in node.get("components", []) if c["type"] != "GameControl"]
    for child in node.get("children", []):
        strip(child)
for root in doc["roots"]:
    strip(root)
json.dump(doc, open(path, "w"))
PY
run boot 1 'the "Boot" scene holds no GameControl; nothing can start' --assets "$a"

# A language table that is no JSON object is reported, and the game still boots.
a=$(damaged lang)
printf '["not", "a", "table"]' >"$a/Resources/en/ScriptText.json"
run lang 0 'bad text table "ScriptText"' --assets "$a"

# A second copy on a data folder in use refuses to start; the first one goes on and saves.
mkdir -p "$work/shared"
"$exe" --headless --data-dir "$work/shared" >"$work/first.log" 2>&1 &
first=$!
for _ in $(seq 600); do
  grep -q 'loaded "Lobby"' "$work/first.log" && break
  kill -0 "$first" 2>/dev/null || { cat "$work/first.log"; fail "the first copy stopped"; }
  sleep 0.1
done
grep -q 'loaded "Lobby"' "$work/first.log" || fail "the first copy did not reach the lobby within 60 s"
out="$(timeout 120 "$exe" --headless --frames 30 --data-dir "$work/shared" 2>&1)"
rc=$?
[ "$rc" -eq 1 ] || fail "second copy: exit code $rc, expected 1"
printf '%s\n' "$out" | grep -qF "another copy of the game is using $work/shared" || { printf '%s\n' "$out"; fail "second copy did not say why"; }
kill -TERM "$first"
wait "$first" || fail "the first copy did not quit cleanly"
first=
echo "ok: second copy"
# Once the first has quit, the folder is free again.
run shared 0 'quitting after 120 frames' --data-dir "$work/shared"

# A developer start straight into a level; a key that names no level is refused.
run level 0 'loaded "Restaurant"' --level 10101
run nolevel 2 'there is no level 10199' --level 10199

# Empty flag values are refused with a reason.
for flag in --data-dir --screenshot --assets; do
  out="$("$exe" "$flag" '' 2>&1)"
  rc=$?
  [ "$rc" -eq 2 ] || fail "$flag '': exit code $rc"
  printf '%s\n' "$out" | grep -qF -- "$flag takes" || fail "$flag '': no reason given ($out)"
done
echo "ok: empty flags"
exit 0
