// Every registered component type through the template writer and reader: each bindable field, given a
// value other than its default, is written, read into a new copy without a complaint in the log, and
// reads back the same. A field the reader does not find under the name it was written with, or a codec
// that loses its value, shows up here before a template meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/localization/Localization.h"
#include "core/localization/TextFontReassign.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Reflection.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridAdapter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"

namespace {

using eng::Json;

// No list of the game's derives from the grid adapter yet; this one brings the adapter's settings into
// the round trip.
class ProbeGrid : public eng::ui::GridAdapter<> {
 public:
  ENG_OBJECT(ProbeGrid, eng::ui::GridAdapterBase)

 protected:
  void UpdateCellViewsHolder(eng::ui::CellHolder&) override {}
};

}  // namespace

ENG_REGISTER(ProbeGrid, "Tests.ProbeGrid") {}

namespace {

// Numbers the objects of a tree as the template writer does (an element, its components, then its
// children) and reads and writes references by that numbering; assets go by resource path.
class TreeRefs : public eng::JsonReadContext, public eng::JsonWriteContext {
 public:
  explicit TreeRefs(eng::Element& root) { Number(root); }

  eng::Object* ReadRef(const Json& j, const eng::TypeInfo& expected) override {
    if (j.is_null()) return nullptr;
    if (auto r = j.find("ref"); r != j.end() && r->is_number_integer()) {
      auto it = byId_.find(r->get<int64_t>());
      if (it == byId_.end()) throw eng::FieldError("no such id");
      return it->second;
    }
    if (auto a = j.find("asset"); a != j.end() && a->is_string()) {
      if (auto* asset = eng::Resources::Load(a->get<std::string>(), expected)) return asset;
      throw eng::FieldError("no such asset");
    }
    throw eng::FieldError("unknown reference form");
  }
  Json WriteRef(const eng::Object* o) override {
    if (!o) return nullptr;
    if (auto it = byObject_.find(o); it != byObject_.end()) return Json{{"ref", it->second}};
    if (auto* a = dynamic_cast<const eng::Asset*>(o)) return Json{{"asset", a->path()}};
    return nullptr;
  }
  const std::map<int64_t, eng::Object*>& ids() const { return byId_; }

 private:
  void Number(eng::Element& e) {
    Add(&e);
    for (auto& c : e.components()) Add(c.get());
    for (auto& k : e.children()) Number(*k);
  }
  void Add(eng::Object* o) {
    const auto id = static_cast<int64_t>(byId_.size() + 1);
    byId_.emplace(id, o);
    byObject_.emplace(o, id);
  }
  std::map<int64_t, eng::Object*> byId_;
  std::map<const eng::Object*, int64_t> byObject_;
};

// One resource of each kind a field may name, under the names the candidates below use: shipped files
// where the game has them, small stand-ins for the kinds it ships none of (meshes, fonts).
void WriteSampleResources(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  const fs::path shipped = eng::Paths::ResourcesDir();
  for (const char* file : {"UI/Black.tmpl.json", "UI/Demo/plate.png", "Common.png", "Common.atlas.json",
                           "Audio/FoodClick.wav", "config.json"}) {
    fs::create_directories((root / file).parent_path());
    fs::copy_file(shipped / file, root / file);
  }
  std::ofstream(root / "Probe.mesh")
      << R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "triangles": [0, 1, 2]})";
  std::ofstream(root / "Probe.ttf") << "not opened until text is drawn";
}
const char* const kAssets[] = {"UI/Black", "UI/Demo/plate", "Common", "Audio/FoodClick", "config", "Probe"};

// Materials are made by code: no file names one, so data can only leave such a field empty.
bool NoDataNamesOne(const eng::FieldInfo& f) {
  return f.type == typeid(eng::Ref<eng::Material>);
}

// The value moved off `v` by `step`: numbers shifted, flags flipped, texts changed, element by element.
Json Shifted(const Json& v, int step) {
  switch (v.type()) {
    case Json::value_t::boolean:
      return !v.get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return v.get<int64_t>() + step;
    case Json::value_t::number_float:
      return v.get<double>() + 0.25 * step;  // exact in a float
    case Json::value_t::string:
      return v.get<std::string>() + "~";
    case Json::value_t::array: {
      Json out = Json::array();
      for (const Json& e : v) out.push_back(Shifted(e, step));
      return out;
    }
    case Json::value_t::object: {
      if (v.contains("ref") || v.contains("asset")) return v;
      Json out = Json::object();
      for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = Shifted(it.value(), step);
      return out;
    }
    default:
      return v;
  }
}

// Values to offer a field that now writes `current`, the most telling first.
std::vector<Json> Candidates(const Json& current, const eng::FieldInfo* f, const TreeRefs& refs) {
  std::vector<Json> targets;
  for (auto& [id, obj] : refs.ids()) targets.push_back(Json{{"ref", id}});
  for (const char* path : kAssets) targets.push_back(Json{{"asset", path}});

  if (current.is_null()) return targets;
  std::vector<Json> out;
  if (current.is_array() && current.empty()) {
    // An empty list says nothing of its element type: offer two elements of each kind.
    for (const Json& e : {Json(0.5), Json(2), Json(true), Json("probe")}) out.push_back(Json::array({e, e}));
    for (const Json& t : targets) out.push_back(Json::array({t, t}));
    return out;
  }
  if (current.is_object() && current.contains("calls")) {
    // An event binding: one persistent call on an object of the tree, with an argument.
    return {
        Json{{"calls", Json::array({{{"target", {{"ref", 1}}}, {"method", "SetActive"}, {"arg", true}}})}}};
  }
  if (current.is_string()) {
    // An enumeration written by name takes only its own names.
    if (auto* names = f ? eng::EnumNames::Get(f->type) : nullptr) {
      for (auto& [name, value] : *names)
        if (name != current.get<std::string>()) out.push_back(name);
      return out;
    }
  }
  // Both ways, so that a value at the top or the bottom of a clamped range still moves.
  for (int step : {3, -3, 1, -1}) out.push_back(Shifted(current, step));
  return out;
}

bool Offer(const eng::FieldInfo& f, eng::Component& c, const Json& value, TreeRefs& refs) {
  try {
    f.fromJson(c, value, refs);
    return true;
  } catch (const std::exception&) {
    return false;  // not this field's kind of value
  }
}

// Gives the field the first candidate that changes what it writes. A value type written as one object
// whose members cannot all move together (an enumeration among them) moves member by member.
void MoveOffDefault(const eng::FieldInfo& f, eng::Component& c, TreeRefs& refs) {
  const Json start = f.toJson(c, refs);
  for (const Json& value : Candidates(start, &f, refs))
    if (Offer(f, c, value, refs) && f.toJson(c, refs) != start) return;
  if (!start.is_object()) return;
  Json now = f.toJson(c, refs);
  for (auto it = start.begin(); it != start.end(); ++it) {
    for (const Json& value : Candidates(it.value(), nullptr, refs)) {
      Json trial = now;
      trial[it.key()] = value;
      if (Offer(f, c, trial, refs) && f.toJson(c, refs) != now) {
        now = f.toJson(c, refs);
        break;
      }
    }
  }
  Offer(f, c, now, refs);
}

std::string TestName(const eng::TypeInfo* t) {
  std::string n = t->fullName;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

// Registered component types that can be made on their own; abstract ones have no `create` and come
// in through their concrete types.
std::vector<const eng::TypeInfo*> ComponentTypes() {
  std::vector<const eng::TypeInfo*> out;
  for (const eng::TypeInfo* t : eng::Registry::All())
    if (t->IsA(eng::Component::StaticType()) && t->create) out.push_back(t);
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->fullName < b->fullName; });
  return out;
}

const Json& ProbeFields(const Json& doc) {
  return doc.at("root").at("components").at(0).at("fields");
}

class RegisteredTypeTest : public ::testing::TestWithParam<const eng::TypeInfo*> {
 protected:
  void SetUp() override {
    WriteSampleResources(samples_.path());
    eng::Resources::SetRoot(samples_.path());
  }
  void TearDown() override {
    world_->Shutdown();
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  }
  test::TempDir samples_;
  test::TestWorld world_;
};

TEST_P(RegisteredTypeTest, EveryFieldIsWrittenReadAndReadBack) {
  const eng::TypeInfo& type = *GetParam();
  // Inactive, so that no hook runs: only the registration is under test, not the behaviour.
  eng::Element* probe = eng::CreateElement("Probe", true);
  probe->SetActive(false);
  eng::Component* c = probe->AddComponent(type);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(&c->typeInfo(), &type) << "made as another type";
  // One of every component type beside it, so that a reference field has something of its type to name.
  eng::Element* neighbours = eng::CreateElement("Neighbours", true, probe);
  for (const eng::TypeInfo* other : ComponentTypes()) neighbours->AddComponent(*other);

  std::set<std::string> names;
  for (const eng::FieldInfo* f : type.AllFields())
    EXPECT_TRUE(names.insert(f->name).second) << "field \"" << f->name << "\" is registered twice";

  // Every field the writer writes, moved off its default with the first value it takes.
  TreeRefs refs(*probe);
  const Json defaults = ProbeFields(eng::SerializeTemplate(*probe));
  for (auto it = defaults.begin(); it != defaults.end(); ++it) {
    const eng::FieldInfo* f = type.FindField(it.key());
    ASSERT_NE(f, nullptr) << "field written as \"" << it.key() << "\" is not found under that name";
    MoveOffDefault(*f, *c, refs);
  }

  const Json written = eng::SerializeTemplate(*probe);
  test::LogCapture log(eng::LogLevel::Warning);
  eng::Element* copy = eng::InstantiateJson(written, nullptr, "copy of " + type.fullName);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(log.records().empty()) << ::testing::PrintToString(log.Messages());
  EXPECT_FALSE(copy->activeSelf());

  const Json& sent = ProbeFields(written);
  const Json reread = ProbeFields(eng::SerializeTemplate(*copy));
  for (auto it = sent.begin(); it != sent.end(); ++it) {
    EXPECT_EQ(reread.value(it.key(), Json("<missing>")), it.value()) << "field \"" << it.key() << "\"";
    // A field still at its default proves nothing about reading it.
    if (!NoDataNamesOne(*type.FindField(it.key()))) {
      EXPECT_NE(it.value(), defaults.at(it.key()))
          << "no value other than the default was taken by \"" << it.key() << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, RegisteredTypeTest, ::testing::ValuesIn(ComponentTypes()),
                         [](const auto& p) { return TestName(p.param); });

// An abstract type's fields reach the round trip only through a type made from it.
TEST(RegisteredTypeCoverageTest, EveryAbstractTypeWithFieldsHasAConcreteOne) {
  const std::vector<const eng::TypeInfo*> concrete = ComponentTypes();
  for (const eng::TypeInfo* t : eng::Registry::All()) {
    if (t->create || t->fields.empty() || !t->IsA(eng::Component::StaticType())) continue;
    EXPECT_TRUE(std::any_of(concrete.begin(), concrete.end(), [t](auto* c) { return c->IsA(*t); }))
        << t->fullName << " has fields but no registered type that can be made";
  }
}

// The localisation helpers are set up entirely by scene and template data, their targets included.
TEST(DataSetComponentsTest, LocalisationHelpersTakeTheirTargetsFromData) {
  using KelmPlugin::Localization::LanguageEnum;
  test::TestWorld world;
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  eng::Font font;
  std::vector<std::string> fontsAsked;
  KelmPlugin::UI::TextFontReassign::onFontReq = [&](const std::string& path) {
    fontsAsked.push_back(path);
    return &font;
  };
  const Json doc = Json::parse(R"({"format": 1, "root": {"id": 1, "name": "Screen", "rect": {},
    "components": [
      {"type": "KelmPlugin.Localization.ShowByLang", "id": 2,
       "fields": {"langs": [2000, 1001], "Targets": [{"ref": 10}, {"ref": 11}]}},
      {"type": "ImageSpriteReassign", "id": 3, "fields": {"spriteName": "UI/Demo/plate", "image": {"ref": 21}}},
      {"type": "KelmPlugin.UI.TextFontReassign", "id": 4, "fields": {"fontPath": "Fonts/Title", "text": {"ref": 31}}}],
    "children": [
      {"id": 10, "name": "EnglishOnly", "active": false},
      {"id": 11, "name": "AlsoEnglish"},
      {"id": 20, "name": "Picture", "rect": {}, "components": [{"type": "Image", "id": 21}]},
      {"id": 30, "name": "Label", "rect": {}, "components": [{"type": "Text", "id": 31}]}]}})");

  for (LanguageEnum lang : {LanguageEnum::en, LanguageEnum::zh}) {
    SCOPED_TRACE(static_cast<int>(lang));
    KelmPlugin::Localization::Localization::Init(lang);
    test::LogCapture log(eng::LogLevel::Warning);
    eng::Element* screen = eng::InstantiateJson(doc, nullptr, "localised screen");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(log.records().empty()) << ::testing::PrintToString(log.Messages());
    const bool english = lang == LanguageEnum::en;
    EXPECT_TRUE(screen->activeSelf()) << "with targets, its own element is left alone";
    EXPECT_EQ(screen->Find("EnglishOnly")->activeSelf(), english);
    EXPECT_EQ(screen->Find("AlsoEnglish")->activeSelf(), english);
    auto* picture = screen->Find("Picture")->GetComponent<eng::ui::Image>();
    EXPECT_EQ(picture->sprite.get(), eng::Resources::Load<eng::Sprite>("UI/Demo/plate"));
    EXPECT_EQ(screen->Find("Label")->GetComponent<eng::ui::Text>()->font.get(), &font);
    eng::DestroyImmediate(screen);
  }
  EXPECT_EQ(fontsAsked, (std::vector<std::string>{"Fonts/Title", "Fonts/Title"}));
  KelmPlugin::UI::TextFontReassign::onFontReq = nullptr;
}

}  // namespace
