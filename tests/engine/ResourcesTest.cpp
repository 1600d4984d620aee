/*
 * Checks how assets are found by path and type under a mounted folder. The tests write files into
 * a temporary directory, mount it, then load or resolve paths without extensions and compare the
 * objects, contents, paths and log lines. Resources keeps its root and cache outside any one test,
 * so the fixture restores the usual root afterwards. Files written after a mount need another
 * mount before they are looked up. The last test follows asset references from template JSON into
 * component fields and back out through saving.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/ReflectionJson.h"
#include "engine/Template.h"
#include "support/TestSupport.h"

namespace {

// Holds two references of different asset types, so one path can mean different files depending on
// the field that names it.
class Holder : public eng::Behaviour {
 public:
  ENG_OBJECT(Holder, eng::Behaviour)
  eng::Ref<eng::TextAsset> note;
  // Declared as the base JSON type: it accepts a template, which the last test relies on.
  eng::Ref<eng::JsonAsset> doc;
};

}  // namespace

// The name given here is what template JSON uses as "type", and with the field name it forms the
// "ResourcesTest.Holder.note" expected in warnings.
ENG_REGISTER(Holder, "ResourcesTest.Holder") {
  t.Field("note", &Holder::note).Field("doc", &Holder::doc);
}

namespace {

namespace fs = std::filesystem;
using eng::Resources;
using eng::TextAsset;
using nlohmann::json;

class ResourcesTest : public ::testing::Test {
 protected:
  // Other tests rely on the real resource folder.
  void TearDown() override { Resources::SetRoot(eng::Paths::ResourcesDir()); }

  // Overwrites a file that already exists. The stream is a temporary, so it is closed and its
  // content flushed before this returns and a mount can follow.
  void Write(const std::string& rel, const std::string& content) {
    fs::path p = dir_.path() / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  // The folder is indexed when mounted, so files go in first.
  void Mount() { Resources::SetRoot(dir_.path()); }
  // An unresolved file stays an empty string, so a miss can be compared with "". Forward slashes
  // on every platform let the expected paths be plain literals.
  std::string Rel(const fs::path& file) const {
    return file.empty() ? "" : fs::relative(file, dir_.path()).generic_string();
  }

  test::TestWorld world_;
  test::TempDir dir_;
};

TEST_F(ResourcesTest, SamePathGivesSameObjectWhateverTheCase) {
  Write("Texts/Greeting.txt", "hello");
  Mount();
  TextAsset* a = Resources::Load<TextAsset>("Texts/Greeting");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(), "hello");
  EXPECT_EQ(a->path(), "Texts/Greeting");
  // Comparing pointers rather than text shows that every spelling reaches the one cached object,
  // not an equal copy.
  for (const char* asked :
       {"Texts/Greeting", "texts/greeting", "TEXTS/GREETING", "/Texts/Greeting", "Texts\\Greeting"})
    EXPECT_EQ(Resources::Load<TextAsset>(asked), a) << asked;
  EXPECT_EQ(Resources::Load("Texts/Greeting", eng::Asset::StaticType()), a) << "asked as a base type";
  EXPECT_EQ(a->path(), "Texts/Greeting") << "the path stays as found on disk";

  // Re-mounting empties the cache: old references read null instead of dangling.
  eng::Ref<TextAsset> held(a);
  // The same file gets new text, so a stale cache entry would show up as "hello" below.
  Write("Texts/Greeting.txt", "hello again");
  Mount();
  EXPECT_EQ(held.get(), nullptr);
  TextAsset* b = Resources::Load<TextAsset>("texts/greeting");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), "hello again");
}

TEST_F(ResourcesTest, ExactCaseBeatsCaseInsensitiveMatch) {
  // These two paths differ only in case, so the test needs a file system that keeps both files.
  Write("UI/Panel.txt", "upper");
  Write("ui/panel.txt", "lower");
  Write("Cfg/Data.tmpl.json", R"({"root": {}})");
  Write("cfg/data.txt", "text");
  Mount();
  TextAsset* upper = Resources::Load<TextAsset>("UI/Panel");
  TextAsset* lower = Resources::Load<TextAsset>("ui/panel");
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(upper->text(), "upper");
  EXPECT_EQ(lower->text(), "lower");
  EXPECT_EQ(lower->path(), "ui/panel");

  // With no exact match, one of them is picked, and always the same one.
  TextAsset* folded = Resources::Load<TextAsset>("Ui/PANEL");
  EXPECT_TRUE(folded == upper || folded == lower);
  EXPECT_EQ(Resources::Load<TextAsset>("uI/pAnEl"), folded);

  // An exact path holding no asset of the wanted type does not hide a case-insensitive one that does.
  TextAsset* data = Resources::Load<TextAsset>("Cfg/Data");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(), "text");
  // The template is still found when its own type is asked for, so the wanted type narrows the
  // candidates before exact case decides.
  EXPECT_NE(Resources::Load<eng::Template>("Cfg/Data"), nullptr);
}

TEST_F(ResourcesTest, CompoundExtensionsNameTheirOwnType) {
  Write("Menus/Main.tmpl.json", R"({"format": 1, "root": {"name": "Main"}})");
  Write("Menus/Main.txt", "notes on the menu");
  Write("Notes.json", R"({"plain": true})");
  Write("Levels/One.scene.json", R"({"format": 1, "roots": []})");
  Write("Shouty.TMPL.JSON", R"({"root": {}})");
  // The dot in the folder name must not be taken for the start of an extension.
  Write("v1.2/readme.txt", "dotted folder");
  Write("Sprites/hero.atlas.json", R"({"frames": []})");
  Mount();
  struct Case {
    const char* path;
    const eng::TypeInfo& type;
    const char* file;  // relative to the root; null when nothing matches
  };
  // "Menus/Main" matches two files and the type picks one: text gets the .txt, while Template and
  // JsonAsset get the .tmpl.json. Notes.json also serves as text, but a compound .tmpl.json,
  // .scene.json or .atlas.json does not, even when asked for with its middle part, as in
  // "Menus/Main.tmpl".
  const Case cases[] = {
      {"Menus/Main", eng::Template::StaticType(), "Menus/Main.tmpl.json"},
      {"Menus/Main", eng::TextAsset::StaticType(), "Menus/Main.txt"},
      {"Menus/Main", eng::JsonAsset::StaticType(), "Menus/Main.tmpl.json"},
      {"Menus/Main.tmpl", eng::TextAsset::StaticType(), nullptr},
      {"Notes", eng::TextAsset::StaticType(), "Notes.json"},
      {"Notes", eng::Template::StaticType(), nullptr},
      {"Levels/One", eng::SceneAsset::StaticType(), "Levels/One.scene.json"},
      {"Levels/One", eng::Template::StaticType(), nullptr},
      {"Levels/One", eng::TextAsset::StaticType(), nullptr},
      {"Shouty", eng::Template::StaticType(), "Shouty.TMPL.JSON"},
      {"v1.2/readme", eng::TextAsset::StaticType(), "v1.2/readme.txt"},
      {"Sprites/hero", eng::TextAsset::StaticType(), nullptr},
      {"Sprites/hero.atlas", eng::TextAsset::StaticType(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " as " + c.type.fullName);
    // Resolve and Load have to agree: a path resolves to a file exactly when it also loads.
    EXPECT_EQ(Rel(Resources::Resolve(c.path, c.type)), c.file ? c.file : "");
    eng::Asset* a = Resources::Load(c.path, c.type);
    EXPECT_EQ(a != nullptr, c.file != nullptr);
    if (a) {
      // The object may be of a derived type, as when a template is asked for as JsonAsset, so this
      // tests IsA and not equality.
      EXPECT_TRUE(a->typeInfo().IsA(c.type)) << a->typeInfo().fullName;
    }
  }
  auto* menu = Resources::Load<eng::Template>("Menus/Main");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->data()["root"]["name"], "Main");
  EXPECT_EQ(menu->path(), "Menus/Main");
}

// The asked paths are near misses: a folder, a name without its folder, nothing at all, a path
// with its extension and one with a trailing slash.
TEST_F(ResourcesTest, MissingPathGivesNull) {
  Write("Texts/Greeting.txt", "hello");
  Mount();
  for (const char* path :
       {"Texts/Farewell", "Texts", "Greeting", "", "Texts/Greeting.txt", "Texts/Greeting/"}) {
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
    EXPECT_TRUE(Resources::Resolve(path, TextAsset::StaticType()).empty()) << path;
  }

  test::LogCapture log(eng::LogLevel::Warning);
  // A root that does not exist gives a warning and still replaces the old one, so the greeting no
  // longer loads although its file is still there.
  Resources::SetRoot(dir_.path() / "absent");
  EXPECT_TRUE(log.Contains("absent"));
  EXPECT_EQ(Resources::Load<TextAsset>("Texts/Greeting"), nullptr);
}

TEST_F(ResourcesTest, UnreadableTemplateGivesNullAndLogs) {
  struct Case {
    const char* file;
    std::string content;
  };
  // A tree nested far deeper than any we make would overflow the stack once copied into a world.
  const std::string deep = "{\"root\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Broken is cut off and Empty holds no JSON at all. List parses, but its top level is an array
  // instead of an object. Deep has balanced brackets, 100000 arrays inside each other.
  const Case cases[] = {{"Broken.tmpl.json", "{\"root\": "},
                        {"List.tmpl.json", "[1, 2]"},
                        {"Empty.tmpl.json", ""},
                        {"Deep.tmpl.json", deep}};
  for (const Case& c : cases) Write(c.file, c.content);
  Mount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each stem() drops one extension: "Broken.tmpl.json" becomes "Broken.tmpl", then "Broken".
    const std::string path = fs::path(c.file).stem().stem().string();
    for (int attempt = 0; attempt < 2; ++attempt) {  // a failure is not cached as a success
      // A new capture for each attempt makes the count of 1 apply to that load alone, so the
      // second load has to report the failure again.
      test::LogCapture log(eng::LogLevel::Error);
      EXPECT_EQ(Resources::Load<eng::Template>(path), nullptr);
      EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
      EXPECT_TRUE(log.Contains(c.file));
    }
  }
  Write("Scenes/Deep.scene.json", deep);
  // The scene file was added after the last mount, so the folder must be indexed again.
  Mount();
  test::LogCapture log(eng::LogLevel::Error);
  EXPECT_EQ(Resources::Load<eng::SceneAsset>("Scenes/Deep"), nullptr);
  EXPECT_TRUE(log.Contains("Deep.scene.json"));
}

TEST_F(ResourcesTest, AssetRefsInTemplatesResolveThroughResources) {
  Write("Texts/Greeting.txt", "hello");
  // The note is asked for in lower case on purpose, and doc points back at the very template that
  // contains it.
  Write("Menus/Main.tmpl.json", R"({"format": 1, "root": {"name": "Main", "components": [
      {"type": "ResourcesTest.Holder", "fields": {"note": {"asset": "texts/greeting"}, "doc": {"asset": "Menus/Main"}}}]}})");
  Mount();
  auto* tmpl = Resources::Load<eng::Template>("Menus/Main");
  ASSERT_NE(tmpl, nullptr);
  eng::Element* e = eng::Instantiate(*tmpl);
  ASSERT_NE(e, nullptr);
  auto* h = e->GetComponent<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->note.get(), Resources::Load<TextAsset>("Texts/Greeting"));
  EXPECT_EQ(h->doc.get(), tmpl);

  // Saved under the path as found on disk.
  const json fields = eng::SerializeTemplate(*e)["root"]["components"][0]["fields"];
  // Written as "texts/greeting" in the template, saved as "Texts/Greeting".
  EXPECT_EQ(fields["note"], json({{"asset", "Texts/Greeting"}}));
  EXPECT_EQ(fields["doc"], json({{"asset", "Menus/Main"}}));

  struct Case {
    const char* what;
    json fields;
  };
  // The second path does exist, but only as a template, which a TextAsset field cannot take.
  const Case bad[] = {
      {"missing asset", {{"note", {{"asset", "Texts/Farewell"}}}}},
      {"no asset of the field's type", {{"note", {{"asset", "Menus/Main"}}}}},
      {"path that is not a string", {{"note", {{"asset", 5}}}}},
  };
  for (const Case& c : bad) {
    SCOPED_TRACE(c.what);
    test::LogCapture log(eng::LogLevel::Warning);
    json doc = {
        {"root", {{"components", json::array({{{"type", "ResourcesTest.Holder"}, {"fields", c.fields}}})}}}};
    eng::Element* b = eng::InstantiateJson(doc, nullptr, "holder.tmpl");
    Holder* holder = b ? b->GetComponent<Holder>() : nullptr;
    // Checked by hand because a failed ASSERT would leave the whole test, while this goes on to
    // the remaining cases.
    if (!holder) {
      ADD_FAILURE() << "nothing built";
      continue;
    }
    // A bad reference does not stop the build: the component exists, its field is null, and a
    // single warning names the type and field.
    EXPECT_EQ(holder->note.get(), nullptr);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ResourcesTest.Holder.note"));
  }
}

}  // namespace
