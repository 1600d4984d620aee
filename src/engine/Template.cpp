/*
 * Converts between live element trees and JSON documents. Building takes two passes: BuildNode
 * creates elements and components and records their ids, then ApplyFields sets the component
 * fields, so a reference may point forward to a node that comes later. Only then is the tree
 * attached, which keeps hooks from seeing half-filled components. Copying a live element runs the
 * same path, serializing it into a temporary document first. Bad data is logged and skipped at the
 * smallest level possible: a field, a component, a child or a root.
 */
#include "engine/Template.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// State of one build: the id table that references are looked up in, and the fields waiting for
// the second pass. Elements and components share a single id space. The externals list is borrowed
// and must outlive the context.
class BuildContext : public JsonReadContext {
 public:
  BuildContext(std::string source, const std::vector<Object*>* externals)
      : source_(std::move(source)), externals_(externals) {}

  // Turns a reference into an object. A JSON null is a valid empty reference, while an unknown id,
  // a missing asset or an unknown form throws, so that ApplyFields can report it together with the
  // field's name.
  Object* ReadRef(const Json& j, const TypeInfo& expected) override {
    if (j.is_null()) return nullptr;
    if (!j.is_object()) throw FieldError("expected a {\"ref\"} or {\"asset\"} object");
    if (auto it = j.find("ref"); it != j.end()) {
      if (!it->is_number_integer()) throw FieldError("\"ref\" must be an integer id");
      auto found = ids_.find(it->get<int64_t>());
      if (found == ids_.end()) throw FieldError("no object with id " + std::to_string(it->get<int64_t>()));
      return found->second;
    }
    if (auto it = j.find("asset"); it != j.end()) {
      if (!it->is_string()) throw FieldError("\"asset\" must be a resource path");
      Asset* a = Resources::Load(it->get<std::string>(), expected);
      if (!a) throw FieldError("asset not found: " + it->get<std::string>());
      return a;
    }
    // Only a copy of a live element supplies externals. In a loaded document the pointer is null,
    // so an "ext" reference falls through to the throw below.
    if (auto it = j.find("ext"); it != j.end() && externals_ && it->is_number_unsigned()) {
      size_t i = it->get<size_t>();
      return i < externals_->size() ? (*externals_)[i] : nullptr;
    }
    throw FieldError("unknown reference form " + j.dump());
  }

  // Registers an object under its node's id. The id is optional: a node without one is still built
  // but cannot be the target of a reference.
  void Remember(const Json& node, Object* o) {
    auto it = node.find("id");
    if (it == node.end()) return;
    if (!it->is_number_integer()) {
      Log::Warning("Template", source_ + ": id must be an integer");
      return;
    }
    // emplace does not overwrite, so with duplicate ids the first object registered keeps the id
    // and later references go to it.
    if (!ids_.emplace(it->get<int64_t>(), o).second)
      Log::Warning("Template", source_ + ": duplicate id " + std::to_string(it->get<int64_t>()));
  }

  // The fields pointer leads into the source document, so that document has to stay alive and
  // unmodified until ApplyFields has run.
  struct PendingFields {
    Component* component;
    const Json* fields;
  };
  std::vector<PendingFields> pending;
  const std::string& source() const { return source_; }

 private:
  std::string source_;
  const std::vector<Object*>* externals_;
  std::unordered_map<int64_t, Object*> ids_;
};

// Reads the first n numbers of an array and ignores extra ones. False means the key is missing,
// the array is too short or an element is not a number. Numbers ahead of a bad element have
// already been stored in out, which is why callers that go through a setter use v only on true.
template <class V>
bool ReadVec(const Json& obj, const char* key, V& out, int n) {
  auto it = obj.find(key);
  if (it == obj.end()) return false;
  if (!it->is_array() || static_cast<int>(it->size()) < n) return false;
  for (int i = 0; i < n; ++i) {
    if (!(*it)[i].is_number()) return false;
    out[i] = (*it)[i].template get<float>();
  }
  return true;
}

// A usable "rect" takes precedence over "transform". Keys that are absent leave the element's
// current values alone, and the warning is given only when a placement is present but neither form
// is an object.
void ReadPlacement(const Json& node, Element& e, const std::string& source) {
  if (auto r = node.find("rect"); r != node.end() && r->is_object()) {
    // Must come before rectTransform(), which yields a null pointer for an element without a rect.
    e.SetHasRect(true);
    RectTransform& rt = *e.rectTransform();
    ReadVec(*r, "anchorMin", rt.anchorMin, 2);
    ReadVec(*r, "anchorMax", rt.anchorMax, 2);
    ReadVec(*r, "anchoredPosition", rt.anchoredPosition, 2);
    ReadVec(*r, "sizeDelta", rt.sizeDelta, 2);
    ReadVec(*r, "pivot", rt.pivot, 2);
    Vec3 v(1);
    if (ReadVec(*r, "localScale", v, 3)) rt.set_localScale(v);
    if (ReadVec(*r, "localEuler", v, 3)) rt.set_localEulerAngles(v);
    if (auto z = r->find("z"); z != r->end() && z->is_number()) {
      // Only z is meant to change. The setter subtracts the same anchor reference that the getter
      // added, so x and y lead back to the same anchoredPosition.
      Vec3 p = rt.localPosition();
      p.z = z->get<float>();
      rt.set_localPosition(p);
    }
  } else if (auto t = node.find("transform"); t != node.end() && t->is_object()) {
    Transform& tr = e.transform();
    Vec3 v(0);
    if (ReadVec(*t, "localPosition", v, 3)) tr.set_localPosition(v);
    if (ReadVec(*t, "localEuler", v, 3)) tr.set_localEulerAngles(v);
    if (ReadVec(*t, "localScale", v, 3)) tr.set_localScale(v);
  } else if (node.contains("rect") || node.contains("transform")) {
    Log::Warning("Template", source + ": placement of " + e.name() + " is not an object");
  }
}

// Pass one: elements and components, unattached, so no hook runs yet.
std::unique_ptr<Element> BuildNode(const Json& node, BuildContext& ctx) {
  if (!node.is_object()) {
    Log::Error("Template", ctx.source() + ": element node is not an object");
    return nullptr;
  }
  // find() rather than value(): value() throws on a wrong type, and bad data must not stop the build.
  std::string name = "Element";
  if (auto n = node.find("name"); n != node.end()) {
    if (n->is_string())
      name = n->get<std::string>();
    else
      Log::Warning("Template", ctx.source() + ": element name " + n->dump() + " is not a string");
  }
  auto e = std::make_unique<Element>(name, false);
  // Recorded before the components and children, so on a duplicate id the outer element wins over
  // anything inside it.
  ctx.Remember(node, e.get());
  if (auto a = node.find("active"); a != node.end() && a->is_boolean()) e->SetActive(a->get<bool>());
  if (auto l = node.find("layer"); l != node.end() && l->is_number_integer()) e->layer = l->get<int>();
  ReadPlacement(node, *e, ctx.source());

  if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
    for (const Json& cj : *comps) {
      std::string type;
      // A type that is not a string is dumped so that the error can show it. If cj is not an
      // object, find() returns end(), type stays empty and the entry is reported as unknown.
      if (auto t = cj.find("type"); t != cj.end()) type = t->is_string() ? t->get<std::string>() : t->dump();
      const TypeInfo* info = type.empty() ? nullptr : Registry::ByName(type);
      // The name must be registered, have a create function and derive from Component. A failure
      // costs this component only; the rest of the element is still built.
      if (!info || !info->create || !info->IsA(Component::StaticType())) {
        Log::Error("Template", ctx.source() + ": unknown component type \"" + type + "\" on " + name);
        continue;
      }
      Component* c = e->AddComponent(*info);
      if (!c) continue;
      ctx.Remember(cj, c);
      // The enabled flag exists only on behaviours, so it is ignored for other components.
      if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean())
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->set_enabled(en->get<bool>());
      // Fields are queued rather than applied because they may refer to ids that have not been
      // read yet.
      if (auto f = cj.find("fields"); f != cj.end() && f->is_object()) ctx.pending.push_back({c, &*f});
    }
  }
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array()) {
    // A child that cannot be built is left out and its siblings are kept. Attaching to e runs no
    // hooks here, since e itself is still detached.
    for (const Json& kj : *kids)
      if (auto child = BuildNode(kj, ctx)) Element::Attach(std::move(child), e.get());
  }
  return e;
}

// Pass two: fields, now that every id of the document is known.
void ApplyFields(BuildContext& ctx) {
  // Components are handled in the order they were built, a parent's before its children's.
  for (auto& [c, fields] : ctx.pending) {
    const TypeInfo& t = c->typeInfo();
    for (auto it = fields->begin(); it != fields->end(); ++it) {
      const FieldInfo* f = t.FindField(it.key());
      if (!f || !f->fromJson) {
        Log::Warning("Template",
                     ctx.source() + ": " + t.fullName + " has no settable field \"" + it.key() + "\"");
        continue;
      }
      // The try block surrounds a single field, so a bad value is logged and the loop goes on with
      // the next one.
      try {
        f->fromJson(*c, it.value(), ctx);
      } catch (const std::exception& ex) {
        Log::Warning("Template", ctx.source() + ": field " + t.fullName + "." + it.key() + " on " +
                                     c->element().Path() + ": " + ex.what());
      }
    }
  }
  // Drops the pointers into the document, which the caller may now release.
  ctx.pending.clear();
}

class SerializeContext : public JsonWriteContext {
 public:
  explicit SerializeContext(std::vector<Object*>* externals) : externals_(externals) {}
  // Objects inside the serialized tree are written by id, so a rebuilt tree points to its own
  // parts. Everything else becomes an index into externals when there is such a list; without one,
  // assets are written by path and other objects as null.
  Json WriteRef(const Object* o) override {
    if (!o) return nullptr;
    if (auto it = ids.find(o); it != ids.end()) return Json{{"ref", it->second}};
    // A live copy keeps the very object, assets included: one made in code has no path to reload by.
    if (externals_) {
      externals_->push_back(const_cast<Object*>(o));
      return Json{{"ext", externals_->size() - 1}};
    }
    if (auto* a = dynamic_cast<const Asset*>(o)) return Json{{"asset", a->path()}};
    return nullptr;
  }
  std::unordered_map<const Object*, int64_t> ids;

 private:
  std::vector<Object*>* externals_;
};

// Numbers the tree from 1, each element before its components and those before its children: an
// element with two components takes 1, 2 and 3, and its first child 4. This has to finish before
// SerializeNode starts, because ids.at() throws for an unnumbered object and WriteRef treats one
// as external.
void AssignIds(const Element& e, SerializeContext& ctx) {
  ctx.ids.emplace(&e, static_cast<int64_t>(ctx.ids.size() + 1));
  for (auto& c : e.components()) ctx.ids.emplace(c.get(), static_cast<int64_t>(ctx.ids.size() + 1));
  for (auto& k : e.children()) AssignIds(*k, ctx);
}

Json VecJson(const float* v, int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i) a.push_back(v[i]);
  return a;
}

// Writes the node form that BuildNode reads, so a key changed here must change there too. Elements
// and components about to be destroyed are left out.
Json SerializeNode(const Element& e, SerializeContext& ctx) {
  Json node;
  node["id"] = ctx.ids.at(&e);
  node["name"] = e.name();
  node["active"] = e.activeSelf();
  node["layer"] = e.layer;
  // A rect is stored by its anchors and offsets, not by its position, because x and y depend on
  // the parent's size. Only z has to be saved separately.
  if (const RectTransform* rt = e.rectTransform()) {
    Vec3 s = rt->localScale(), eu = rt->localEulerAngles();
    node["rect"] = {{"anchorMin", VecJson(&rt->anchorMin[0], 2)},
                    {"anchorMax", VecJson(&rt->anchorMax[0], 2)},
                    {"anchoredPosition", VecJson(&rt->anchoredPosition[0], 2)},
                    {"sizeDelta", VecJson(&rt->sizeDelta[0], 2)},
                    {"pivot", VecJson(&rt->pivot[0], 2)},
                    {"localScale", VecJson(&s[0], 3)},
                    {"localEuler", VecJson(&eu[0], 3)},
                    {"z", rt->localPosition().z}};
  } else {
    Vec3 p = e.transform().localPosition(), s = e.transform().localScale(),
         eu = e.transform().localEulerAngles();
    node["transform"] = {{"localPosition", VecJson(&p[0], 3)},
                         {"localEuler", VecJson(&eu[0], 3)},
                         {"localScale", VecJson(&s[0], 3)}};
  }
  Json comps = Json::array();
  for (auto& c : e.components()) {
    if (c->destroyPending()) continue;
    Json cj;
    cj["type"] = c->typeInfo().fullName;
    cj["id"] = ctx.ids.at(c.get());
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) cj["enabled"] = b->enabled();
    Json fields = Json::object();
    for (const FieldInfo* f : c->typeInfo().AllFields()) {
      if (!f->toJson || !f->fromJson) continue;  // read-only properties cannot be restored
      fields[f->name] = f->toJson(*c, ctx);
    }
    cj["fields"] = std::move(fields);
    comps.push_back(std::move(cj));
  }
  node["components"] = std::move(comps);
  Json kids = Json::array();
  for (auto& k : e.children())
    if (!k->destroyPending()) kids.push_back(SerializeNode(*k, ctx));
  node["children"] = std::move(kids);
  return node;
}

// The order matters: attaching is what starts the hooks, so the fields must be set by then.
// Returns null when the root node cannot be built.
Element* BuildAndAttach(const Json& root, Element* parent, BuildContext& ctx) {
  std::unique_ptr<Element> e = BuildNode(root, ctx);
  if (!e) return nullptr;
  ApplyFields(ctx);
  return Element::Attach(std::move(e), parent);
}

bool CheckFormat(const Json& doc, const std::string& source) {
  if (!doc.is_object()) {
    Log::Error("Template", source + ": document is not a JSON object");
    return false;
  }
  // A document without "format" is accepted as the current one. If the key is present it must be
  // the integer 1; 1.0 is refused because it is stored as a float.
  if (auto f = doc.find("format"); f != doc.end() && (!f->is_number_integer() || f->get<int>() != 1)) {
    Log::Error("Template", source + ": unsupported format " + f->dump());
    return false;
  }
  return true;
}

}  // namespace

Element* InstantiateJson(const Json& doc, Element* parent, const std::string& source) {
  if (!CheckFormat(doc, source)) return nullptr;
  auto root = doc.find("root");
  if (root == doc.end()) {
    Log::Error("Template", source + ": no \"root\" element");
    return nullptr;
  }
  BuildContext ctx(source, nullptr);
  return BuildAndAttach(*root, parent, ctx);
}

Element* Instantiate(const Template& tmpl, Element* parent) {
  return InstantiateJson(tmpl.data(), parent, tmpl.path());
}

// With a component that refers to its own root and to an object elsewhere, the first becomes
// {"ref": 1} and resolves to the new root, while the second becomes {"ext": 0} and resolves to the
// very same outside object.
Element* Instantiate(const Element& source, Element* parent) {
  std::vector<Object*> externals;
  SerializeContext sctx(&externals);
  AssignIds(source, sctx);
  // The snapshot is complete before anything is built, so the parent may even lie inside source
  // without the copy containing itself. node must live until BuildAndAttach returns.
  Json node = SerializeNode(source, sctx);
  BuildContext ctx("copy of " + source.Path(), &externals);
  return BuildAndAttach(node, parent, ctx);
}

Json SerializeTemplate(const Element& root) {
  // Without an externals list the result holds no index into memory and can be stored as a
  // document.
  SerializeContext ctx(nullptr);
  AssignIds(root, ctx);
  return Json{{"format", 1}, {"root", SerializeNode(root, ctx)}};
}

void BuildScene(Scene& scene, const Json& doc) {
  const std::string source = "scene " + scene.name();
  if (!CheckFormat(doc, source)) return;
  auto roots = doc.find("roots");
  if (roots == doc.end()) return;  // an empty scene
  if (!roots->is_array()) {
    Log::Error("Template", source + ": \"roots\" is not an array");
    return;
  }
  // One context serves all roots, so that fields in one root can refer to objects in another.
  BuildContext ctx(source, nullptr);
  std::vector<std::pair<std::unique_ptr<Element>, bool>> built;
  for (const Json& r : *roots) {
    auto e = BuildNode(r, ctx);
    if (!e) continue;
    auto flag = r.find("persistent");
    bool persistent = flag != r.end() && flag->is_boolean() && flag->get<bool>();
    built.emplace_back(std::move(e), persistent);
  }
  // Runs once, after every root has been built and before the first is attached, so no hook meets
  // an unresolved reference to another root.
  ApplyFields(ctx);
  for (auto& [e, persistent] : built) {
    // Attach takes ownership, so its returned pointer is what remains for the persistent step.
    Element* raw = Element::Attach(std::move(e), nullptr, &scene);
    if (persistent) KeepAcrossScenes(raw);
  }
}

}  // namespace eng
