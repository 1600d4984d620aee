/*
 * Turns ".mesh" JSON files into Mesh assets. A static initialiser registers LoadMesh with
 * Resources; LoadMesh parses the file into local lists, checks them against each other and only
 * then fills the mesh. A rejected file is logged and yields null, never a partly filled mesh.
 */
#include "engine/render/Mesh.h"

#include <fstream>
#include <sstream>

#include "engine/JsonGuard.h"
#include "engine/Log.h"

namespace eng {

ENG_REGISTER(Mesh, "Mesh") {}

namespace {

// A mesh shipped with the scenes: a JSON file "<name>.mesh" holding {"vertices": [[x, y, z], ...],
// "colors": [[r, g, b, a], ...], "uv": [[u, v], ...], "triangles": [i, ...]}; colours and uvs may be left
// out.
std::unique_ptr<Asset> LoadMesh(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const nlohmann::json j = ParseOutsideJson(text.str());
  auto fail = [&](const std::string& why) -> std::unique_ptr<Asset> {
    Log::Error("Mesh", file.string() + ": " + why);
    return nullptr;
  };
  if (!in || !j.is_object() || !j.contains("vertices") || !j.contains("triangles"))
    return fail("not a mesh (an object with \"vertices\" and \"triangles\")");
  auto mesh = std::make_unique<Mesh>();
  try {
    std::vector<Vec3> verts;
    // An entry with too few numbers makes at() throw, which the catch below turns into a failed
    // load; numbers past the third are ignored.
    for (const auto& v : j.at("vertices"))
      verts.emplace_back(v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>());
    std::vector<Color> colors;
    for (const auto& c : j.value("colors", nlohmann::json::array()))
      colors.push_back(
          {c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), c.at(3).get<float>()});
    std::vector<Vec2> uv;
    for (const auto& t : j.value("uv", nlohmann::json::array()))
      uv.emplace_back(t.at(0).get<float>(), t.at(1).get<float>());
    const auto tris = j.at("triangles").get<std::vector<int>>();
    if (tris.size() % 3 != 0) return fail("the triangle list is not a multiple of three");
    // With 4 vertices the valid indices are 0 to 3, so a triangle naming 4 rejects the whole file.
    for (int i : tris)
      if (i < 0 || i >= static_cast<int>(verts.size())) return fail("a triangle index is out of range");
    // An empty list means the attribute was left out, so only a non-empty one has to match the
    // vertex count.
    if (!colors.empty() && colors.size() != verts.size()) return fail("not one colour per vertex");
    if (!uv.empty() && uv.size() != verts.size()) return fail("not one uv per vertex");
    mesh->SetVertices(verts);
    mesh->SetColors(colors);
    mesh->SetUV(uv);
    mesh->SetTriangles(tris);
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
  return mesh;
}

// The value itself carries nothing; initialising it is what runs the registration.
[[maybe_unused]] const bool kRegistered = [] {
  Resources::RegisterLoader(Mesh::StaticType(), {".mesh"}, LoadMesh);
  return true;
}();

}  // namespace

}  // namespace eng
