#pragma once
// Element trees as JSON: templates ({"format":1,"root":node}) and scenes ({"format":1,"roots":[node...]}).
// A node: {"id", "name", "active", "layer", "rect"|"transform", "components":[{"type","id","enabled",
// "fields"}], "children":[node...]}. In fields, {"ref": id} points inside the document and {"asset": path}
// names a resource. Only registered component types and fields are reachable.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {

class Element;
class Scene;
class Template;

// A new copy of the template under `parent` (a root of the active scene when null), keeping the
// template's local placement. Hooks run in tree order once the whole copy is built.
Element* Instantiate(const Template& tmpl, Element* parent = nullptr);
Element* InstantiateJson(const nlohmann::json& doc, Element* parent = nullptr,
                         const std::string& source = "");
// A copy of a live subtree; references into the subtree point into the copy, others stay as they are.
Element* Instantiate(const Element& source, Element* parent = nullptr);

// The template document of a live subtree (references to outside objects are dropped).
nlohmann::json SerializeTemplate(const Element& root);

// Builds a scene's roots from its document into `scene` and runs their hooks; roots flagged
// "persistent" are moved into the scene kept across loads.
void BuildScene(Scene& scene, const nlohmann::json& doc);

}  // namespace eng
