// Text lookups, table loading, per-language resources, the start-up language choice and the
// components that put texts, fonts and sprites into labels and pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/localization/ImageSpriteReassign.h"
#include "core/localization/LResources.h"
#include "core/localization/Localization.h"
#include "core/localization/LocalizedDict.h"
#include "core/localization/LocalizedUtil.h"
#include "core/localization/PathUtil.h"
#include "core/localization/ShowByLang.h"
#include "core/localization/TextFontFix.h"
#include "core/localization/TextFontReassign.h"
#include "core/localization/TextHelper.h"
#include "core/security/PrefsStoreAES.h"
#include "data/lang/LString.h"
#include "data/lang/ModLocalization.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::LocalizedUtil;
using game::LResources;
using KelmPlugin::Localization::LanguageEnum;
using KelmPlugin::Localization::Localization;
using KelmPlugin::Localization::LocalizedDict;

// Creates the missing folders and replaces an existing file. The stream is a temporary that closes
// at the end of its statement, so the content is on disk when the function returns.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Restores an environment variable on scope exit.
class EnvVar {
 public:
  // The old value is copied into a string before the change, because the pointer from getenv may
  // not survive setenv. A null value removes the variable for the lifetime of the object.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // A variable that was unset before is removed again rather than set to an empty string, since a
  // reader can tell the two apart.
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Just the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

// A private assets folder (Resources + StreamingAssets) and preferences store.
class LocalizationTest : public ::testing::Test {
 protected:
  // The order matters: the key file is written before the resource root is set, so that the root
  // already contains it, and the preferences are in place before a test stores a language through
  // PrefsStoreAES.
  void SetUp() override {
    oldAssets_ = eng::Paths::AssetsDir();
    Write(Res("AESKey.asset"), R"({"key": "throwaway-key-24-bytes!!", "iv": "throwaway-iv-16b"})");
    eng::Paths::SetAssetsDir(dir_.path());
    eng::Resources::SetRoot(dir_.path() / "Resources");
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    LocalizedDict::Ins().UnLoad();
    Localization::OnLanguageChanged = nullptr;
    KelmPlugin::UI::TextFontReassign::onFontReq = nullptr;
  }
  void TearDown() override {
    // The hooks are cleared before Init because Init itself reports a language change, and a
    // function left by the test may refer to local variables that no longer exist.
    LocalizedDict::Ins().UnLoad();
    Localization::OnLanguageChanged = nullptr;
    KelmPlugin::UI::TextFontReassign::onFontReq = nullptr;
    Localization::Init(LanguageEnum::unkonwn);
    // The main pointer is withdrawn before the store it points to is destroyed, so it does not
    // dangle in between.
    eng::Prefs::SetMain(nullptr);
    prefs_.reset();
    eng::Paths::SetAssetsDir(oldAssets_);
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
  }
  fs::path Res(const std::string& rel) const { return dir_.path() / "Resources" / rel; }
  // Setting the root again makes files written since SetUp known. Tests call it after adding files
  // under Resources and before loading them; files under StreamingAssets are read without it.
  void Reindex() { eng::Resources::SetRoot(dir_.path() / "Resources"); }

  test::TestWorld world_;
  test::TempDir dir_;
  fs::path oldAssets_;
  std::unique_ptr<eng::Prefs> prefs_;
};

TEST_F(LocalizationTest, LookupFormatsArgumentsAndRestoresLineBreaks) {
  Write(Res("en/ScriptText.json"),
        R"({"two": "first$$$second", "fmt": "Level {0} of {1}", "braces": "{0} stays", "empty": ""})");
  Reindex();
  Localization::Init(LanguageEnum::en);
  LocalizedDict::Ins().Load("ScriptText");
  test::LogCapture log;
  // The tables write a line break as three dollar signs, and the lookup turns them into a carriage
  // return and line feed.
  EXPECT_EQ(LocalizedUtil::T("two"), "first\r\nsecond");
  EXPECT_EQ(LocalizedUtil::T("fmt", {"3", "10"}), "Level 3 of 10");
  EXPECT_EQ(LocalizedUtil::ToLocalized("braces"), "{0} stays");  // no arguments: not formatted
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  // An empty text is treated like an absent key: the lookup returns the key itself and logs it, so
  // a gap in a table shows up on screen as the key's name.
  for (const char* missing : {"nope", "empty"}) {
    EXPECT_EQ(LocalizedUtil::T(missing), missing);
    EXPECT_TRUE(log.Contains(std::string("没有找到相应的本地化字符串:") + missing));
  }
}

TEST_F(LocalizationTest, NewLineHelpersAndScriptChecks) {
  EXPECT_EQ(LocalizedUtil::RecoverNewLine("a$$$b$$$"), "a\r\nb\r\n");
  // A carriage return followed by a line feed counts as one break, so the pair has to be matched
  // before its single characters. The input holds three kinds of break and gives three markers,
  // not four.
  EXPECT_EQ(LocalizedUtil::ReplaceNewLine("a\r\nb\rc\nd"), "a$$$b$$$c$$$d");
  // A placeholder without an argument stays as written: two arguments fill {0} and {1} but leave
  // {2}. Doubled braces stand for literal ones, so {{0}} ends as {0}.
  EXPECT_EQ(LocalizedUtil::Format("{1}-{0}-{2}-{{0}}", {"x", "y"}), "y-x-{2}-{0}");
  EXPECT_TRUE(LocalizedUtil::ContainChinese("abc厨房"));
  // The Japanese length mark and the full-width stop do not count as Chinese characters, even
  // though they occur in East Asian text.
  EXPECT_FALSE(LocalizedUtil::ContainChinese("abc ー。"));
  EXPECT_TRUE(LocalizedUtil::ContainChineseOrEnglish("12a"));
  EXPECT_FALSE(LocalizedUtil::ContainChineseOrEnglish("12 !"));
}

TEST_F(LocalizationTest, TablesShareOneDictionaryAndBadMembersStopTheLoad) {
  Write(Res("en/A.json"), R"({"k": "from A", "only": "A"})");
  // The position of the number matters. "k" stands before it and replaces the value from A, while
  // "after" follows it and is not read. What was loaded up to the bad member stays in the
  // dictionary.
  Write(Res("en/B.json"), R"({"k": "from B", "n": 5, "after": "never"})");
  Reindex();
  Localization::Init(LanguageEnum::en);
  test::LogCapture log;
  LocalizedDict::Ins().Load("A");
  LocalizedDict::Ins().Load("B");
  EXPECT_TRUE(log.Contains("发现重复的keyk,将替换该key对应的值"));
  EXPECT_EQ(LocalizedUtil::T("k"), "from B");
  EXPECT_EQ(LocalizedUtil::T("only"), "A");
  EXPECT_EQ(LocalizedDict::Ins().Find("after"), nullptr);  // the number stopped the load

  // A table that does not exist for the current language is logged and does not throw.
  LocalizedDict::Ins().Load("Missing");
  EXPECT_TRUE(log.Contains("没有找到当前语言对应的资源Missing"));
}

// A table that is no object at all (a truncated download, a hand edit) used to crash every boot.
TEST_F(LocalizationTest, ATableThatIsNoObjectIsLoggedAndSkipped) {
  // This table is loaded before the broken ones, so the last check can show that they leave
  // earlier entries alone.
  Write(Res("en/Good.json"), R"({"kept": "yes"})");
  // The first file is no JSON at all, while the other three are valid JSON whose top level is an
  // array, a string or a number. Both kinds must end in the same log message.
  const std::pair<const char*, const char*> tables[] = {
      {"Empty", ""}, {"Array", R"(["a", "b"])"}, {"String", R"("text")"}, {"Number", "7"}};
  for (const auto& [name, text] : tables) Write(Res(std::string("en/") + name + ".json"), text);
  Reindex();
  Localization::Init(LanguageEnum::en);
  LocalizedDict::Ins().Load("Good");
  for (const auto& [name, text] : tables) {
    SCOPED_TRACE(name);
    // A fresh capture for each table ensures that the message found belongs to this load and not
    // to the one before.
    test::LogCapture log;
    LocalizedDict::Ins().Load(name);
    EXPECT_TRUE(log.Contains(std::string("bad text table \"") + name + "\""));
  }
  EXPECT_EQ(LocalizedUtil::T("kept"), "yes");
}

TEST_F(LocalizationTest, LanguageChangeFiresEveryTimeAndSetsPathAndCulture) {
  std::vector<std::pair<LanguageEnum, LanguageEnum>> calls;
  // The hook refers to the local vector, which is why TearDown clears it before changing the
  // language again.
  Localization::OnLanguageChanged = [&](LanguageEnum o, LanguageEnum n) { calls.emplace_back(o, n); };
  test::LogCapture log;
  Localization::Init(LanguageEnum::zh);
  Localization::SetLanguage(LanguageEnum::zh);
  EXPECT_EQ(calls.size(), 2u);
  // Setting the language that is already active still calls the hook, with the same value as old
  // and new. Listeners can therefore use the call as a refresh.
  EXPECT_EQ(calls[1], std::make_pair(LanguageEnum::zh, LanguageEnum::zh));
  EXPECT_TRUE(log.Contains("设置语言:zh"));
  EXPECT_EQ(Localization::CurrentPath(), "zh/");
  EXPECT_EQ(Localization::CurrentCulture(), "zh-CN");
  EXPECT_EQ(Localization::ConvertAssetPath("UI/x"), "zh/UI/x");
  // Without a known language the path prefix is empty, so plain assets are used, and the culture
  // falls back to American English.
  Localization::Init(LanguageEnum::unkonwn);
  EXPECT_EQ(Localization::CurrentPath(), "");
  EXPECT_EQ(Localization::CurrentCulture(), "en-US");
}

TEST_F(LocalizationTest, LResourcesPrefersTheLanguageFolder) {
  Write(Res("UI/Title.txt"), "plain");
  Write(Res("zh/UI/Title.txt"), "chinese");
  Write(Res("UI/OnlyPlain.txt"), "plain only");
  Write(dir_.path() / "StreamingAssets/cfg.txt", "plain cfg");
  Write(dir_.path() / "StreamingAssets/zh/cfg.txt", "zh cfg");
  Write(dir_.path() / "StreamingAssets/other.txt", "plain other");
  Reindex();

  Localization::Init(LanguageEnum::zh);
  // The lookup tries "zh/UI/Title" and then "UI/Title". The second file exists just in the plain
  // folder and is found by that fallback; if neither path matches, the result is null.
  EXPECT_EQ(LResources::Load<eng::TextAsset>("UI/Title")->text(), "chinese");
  EXPECT_EQ(LResources::Load<eng::TextAsset>("UI/OnlyPlain")->text(), "plain only");
  EXPECT_EQ(LResources::Load<eng::TextAsset>("UI/None"), nullptr);
  EXPECT_EQ(LResources::Load<eng::Font>("UI/Title"), nullptr);  // another type at that path
  std::string async;
  // The callback has run by the time the call returns, which is why the result can be checked on
  // the next line without stepping the world.
  LResources::LoadAsync<eng::TextAsset>("UI/OnlyPlain",
                                        [&](eng::TextAsset* a) { async = a ? a->text() : "null"; });
  EXPECT_EQ(async, "plain only");

  EXPECT_EQ(LResources::LoadStreamingAsset("cfg.txt"), "zh cfg");
  EXPECT_EQ(LResources::LoadStreamingAsset("other.txt"), "plain other");
  std::optional<std::string> got;
  LResources::LoadStreamingAssetAsync("other.txt", [&](std::optional<std::string> t) { got = std::move(t); });
  EXPECT_EQ(got, "plain other");  // falls back to the plain path like the blocking read
  EXPECT_EQ(LResources::LoadStreamingAsset("../prefs.json"), std::nullopt);

  // There is no "en" folder here, so the same request now gives the plain file. The result for
  // Chinese must not stick to the path.
  Localization::Init(LanguageEnum::en);
  EXPECT_EQ(LResources::Load<eng::TextAsset>("UI/Title")->text(), "plain");
}

TEST_F(LocalizationTest, SystemLanguageFromStreamingAssetElseDesktopLocale) {
  // In the usual locale rules LC_ALL and LC_MESSAGES take precedence over LANG, so both are
  // removed to let the values below decide.
  EnvVar all("LC_ALL", nullptr), msgs("LC_MESSAGES", nullptr);
  struct Case {
    const char* lang;
    LanguageEnum want;
  };
  // Region matters for Chinese: zh_CN gives zh and zh_TW gives zht. The encoding suffix is
  // optional, as ko_KR shows. The neutral locale "C" and languages outside the enum give unkonwn.
  for (const Case& c : {Case{"zh_CN.UTF-8", LanguageEnum::zh}, Case{"zh_TW.UTF-8", LanguageEnum::zht},
                        Case{"ja_JP.UTF-8", LanguageEnum::jp}, Case{"ko_KR", LanguageEnum::kr},
                        Case{"fr_FR.UTF-8", LanguageEnum::fr}, Case{"en_GB.UTF-8", LanguageEnum::en},
                        Case{"C", LanguageEnum::unkonwn}, Case{"sv_SE", LanguageEnum::unkonwn}}) {
    EnvVar lang("LANG", c.lang);
    EXPECT_EQ(Localization::SystemLang(), c.want) << c.lang;
  }
  EnvVar lang("LANG", "fr_FR.UTF-8");
  // The file outranks the locale: LANG asks for French and the result is still kr. The line break
  // after the name is ignored.
  Write(dir_.path() / "StreamingAssets/language.txt", "kr\n");
  test::LogCapture log;
  EXPECT_EQ(Localization::SystemLang(), LanguageEnum::kr);
  EXPECT_TRUE(log.Contains("使用StreamingAsset中的语言:kr => kr"));
  Write(dir_.path() / "StreamingAssets/language.txt", "klingon");
  // A name in the file that cannot be parsed raises an exception instead of falling back to LANG,
  // so a typing error there does not pass unnoticed.
  EXPECT_THROW(Localization::SystemLang(), KelmPlugin::Localization::LanguageParseException);
}

TEST_F(LocalizationTest, StartupPicksStoredThenSystemThenEnglish) {
  Write(Res("en/ScriptText.json"), R"({"hello": "Hello"})");
  Write(Res("zh/ScriptText.json"), R"({"hello": "你好"})");
  Write(Res("fr/ScriptText.json"), R"({"hello": "Bonjour"})");
  // This table repeats "hello" to show the load order: for English the later UIPrefabText replaces
  // "Hello" with "Hello!". Chinese and French have no such table and keep the text from
  // ScriptText.
  Write(Res("en/UIPrefabText.json"), R"({"hello": "Hello!", "ui": "Menu"})");
  Reindex();
  EnvVar all("LC_ALL", nullptr), msgs("LC_MESSAGES", nullptr);
  struct Case {
    const char* stored;
    const char* locale;
    LanguageEnum want;
    const char* hello;
  };
  // A system language outside the accepted ones gives English even though a French table exists,
  // but a stored "fr" is honoured. Stored names match regardless of case, and the unknown "bogus"
  // is passed over, leaving locale "C" and then English.
  for (const Case& c : {Case{nullptr, "zh_CN.UTF-8", LanguageEnum::zh, "你好"},
                        Case{nullptr, "fr_FR.UTF-8", LanguageEnum::en, "Hello!"},  // French not accepted
                        Case{"fr", "zh_CN.UTF-8", LanguageEnum::fr, "Bonjour"},    // a stored choice is kept
                        Case{"ZH", "en_US.UTF-8", LanguageEnum::zh, "你好"},
                        Case{"bogus", "C", LanguageEnum::en, "Hello!"}}) {
    // Both the texts and the stored choice of the previous case have to go, or they would decide
    // this one.
    LocalizedDict::Ins().UnLoad();
    prefs_->DeleteAll();
    if (c.stored) KelmPlugin::Security::PrefsStoreAES::SetString("lang", c.stored);
    EnvVar lang("LANG", c.locale);
    test::LogCapture log;
    EXPECT_EQ(game::ModLocalization::Startup(), c.want) << c.locale;
    EXPECT_EQ(Localization::Language(), c.want);
    EXPECT_EQ(LocalizedDict::Ins().Localized("hello"), c.hello);
    EXPECT_TRUE(log.Contains("本地化初始化完成..."));
  }
}

TEST_F(LocalizationTest, TraditionalChineseSubstitutesRoundedFonts) {
  // The file holds no font data, which is enough because the test compares font objects and draws
  // nothing.
  Write(Res("Fonts/Title.ttf"), "not really a font");
  Reindex();
  game::ModLocalization::ApplyFontRule(LanguageEnum::zht);
  // This is a reference to the hook itself, not a copy, so the last check sees that the rule for
  // zh has removed it.
  auto& req = KelmPlugin::UI::TextFontReassign::onFontReq;
  ASSERT_TRUE(req);
  // This one path is replaced by the substitute font, while the request for the other path returns
  // the font stored there.
  EXPECT_EQ(req("Fonts/fzcuyuan"), game::ModLocalization::SubstituteFont());
  EXPECT_EQ(req("Fonts/Title"), eng::Resources::Load<eng::Font>("Fonts/Title"));
  game::ModLocalization::ApplyFontRule(LanguageEnum::zh);
  EXPECT_FALSE(req);
}

TEST_F(LocalizationTest, ComponentsFillLabelsFontsAndPictures) {
  Write(Res("en/ScriptText.json"), R"({"Title": "Four Kitchens"})");
  Write(Res("Fonts/Body.ttf"), "x");
  Write(Res("en/Fonts/Body.ttf"), "y");
  Reindex();
  Localization::Init(LanguageEnum::en);
  LocalizedDict::Ins().Load("ScriptText");

  auto* e = eng::CreateElement("Label", true);
  auto* label = e->AddComponent<eng::ui::Text>();
  label->text = "scene text";
  auto* keyed = e->AddComponent<KelmLocalization::TextHelper>();
  keyed->Key = "Title";
  auto* e2 = eng::CreateElement("Label2", true);
  auto* label2 = e2->AddComponent<eng::ui::Text>();
  label2->text = "kept";
  e2->AddComponent<KelmLocalization::TextHelper>();  // empty key
  // The helpers put their texts into the labels during this step. A helper with an empty key
  // leaves the scene's own text in place instead of looking up an empty string.
  world_.Step();
  EXPECT_EQ(label->text, "Four Kitchens");
  EXPECT_EQ(label2->text, "kept");
  keyed->OriginStringValue = "orig";
  // Recovering writes OriginStringValue just into an empty label, so a text already shown
  // survives. After DebugClean has emptied the label the same call takes effect.
  keyed->DebugRecover();
  EXPECT_EQ(label->text, "Four Kitchens");  // only an empty label is recovered
  keyed->DebugClean();
  EXPECT_EQ(label->text, "");
  keyed->DebugRecover();
  EXPECT_EQ(label->text, "orig");

  // Fonts: the language folder first; a set request function is asked even when it gives none.
  auto* fe = eng::CreateElement("Font", true);
  auto* flabel = fe->AddComponent<eng::ui::Text>();
  auto* fr = fe->AddComponent<KelmPlugin::UI::TextFontReassign>();
  fr->fontPath = "Fonts/Body";
  fr->ReAssign();
  EXPECT_EQ(flabel->font.get(), eng::Resources::Load<eng::Font>("en/Fonts/Body"));
  int asked = 0;
  // When a request function is set, its answer is final. It returns null here and the label loses
  // its font, with no fallback to the font at fontPath.
  KelmPlugin::UI::TextFontReassign::onFontReq = [&](const std::string&) -> eng::Font* {
    ++asked;
    return nullptr;
  };
  fr->ReAssign();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(flabel->font.get(), nullptr);
}

TEST_F(LocalizationTest, SpriteReassignClearsThePictureWhenTheAtlasIsMissing) {
  auto* e = eng::CreateElement("Pic", true);
  auto* img = e->AddComponent<eng::ui::Image>();
  auto* r = e->AddComponent<game::ImageSpriteReassign>();
  r->atlasPath = "UI/Atlas/Nope";
  r->spriteName = "x";
  // The old sprite is a local object standing in for an earlier picture. The reassignment must
  // clear the reference rather than keep it, so a missing atlas does not leave an outdated picture
  // on screen.
  eng::Sprite old;
  img->sprite = eng::Ref<eng::Sprite>(&old);
  r->ReAssign();
  EXPECT_EQ(img->sprite.get(), nullptr);
}

TEST_F(LocalizationTest, FontFixRefreshesOnlyLabelsUsingTheRebuiltFont) {
  Write(Res("Fonts/A.ttf"), "a");
  Write(Res("Fonts/B.ttf"), "b");
  Reindex();
  auto* root = eng::CreateElement("Root", true);
  root->AddComponent<game::TextFontFix>();
  // The label sits on a child, not on the element that carries the TextFontFix, so the refresh has
  // to reach down the tree.
  auto* child = eng::CreateElement("Child", true, root);
  auto* label = child->AddComponent<eng::ui::Text>();
  auto* fr = child->AddComponent<KelmPlugin::UI::TextFontReassign>();
  fr->fontPath = "Fonts/A";
  fr->ReAssign();
  auto* a = eng::Resources::Load<eng::Font>("Fonts/A");
  ASSERT_EQ(label->font.get(), a);
  // A label whose font changed under it picks it up again; another font's rebuild leaves it alone.
  label->text = "x";
  // The listeners are called by hand in place of a real rebuild of the font texture. First comes a
  // font the label does not use, then its own.
  for (auto& f : eng::Font::textureRebuilt()) f(eng::Resources::Load<eng::Font>("Fonts/B"));
  EXPECT_EQ(label->font.get(), a);
  for (auto& f : eng::Font::textureRebuilt()) f(a);
  EXPECT_EQ(label->font.get(), a);
  // Destroy takes effect with the following step, so the step must run before the listeners are
  // called once more.
  eng::Destroy(root);
  world_.Step();
  for (auto& f : eng::Font::textureRebuilt()) f(a);  // the destroyed listener stays quiet
}

TEST_F(LocalizationTest, ShowByLangHidesOutsideItsLanguages) {
  Localization::Init(LanguageEnum::zh);
  auto* self = eng::CreateElement("Self");
  // The component is built by hand and given its languages before it is attached, because
  // AddComponent already applies the rule: the checks follow without a step. Ownership passes to
  // the element, and the raw pointer is used just for the setup.
  auto* s = new KelmPlugin::Localization::ShowByLang();
  s->langs = {LanguageEnum::en};
  self->AddComponent(std::unique_ptr<eng::Component>(s));
  EXPECT_FALSE(self->activeSelf());
  auto* host = eng::CreateElement("Host");
  auto* target = eng::CreateElement("Target");
  auto* t = new KelmPlugin::Localization::ShowByLang();
  t->langs = {LanguageEnum::en, LanguageEnum::zh};
  // With targets listed the rule acts on them and leaves the host alone; without targets, as
  // above, it acts on the component's own element. The target starts hidden so that showing it is
  // a visible change.
  t->Targets = {eng::Ref<eng::Element>(target)};
  target->SetActive(false);
  host->AddComponent(std::unique_ptr<eng::Component>(t));
  EXPECT_TRUE(target->activeSelf());
  EXPECT_TRUE(host->activeSelf());
}

TEST(PathUtilTest, ResourceNames) {
  using game::PathUtil;
  // The result is what follows the Resources folder, with the extension kept or cut according to
  // the flag.
  EXPECT_EQ(PathUtil::GetResourcePath("Assets/Game/Resources/UI/Icons/coin.png", true), "UI/Icons/coin.png");
  EXPECT_EQ(PathUtil::GetResourcePath("Assets/Game/Resources/UI/Icons/coin.png", false), "UI/Icons/coin");
  // A folder whose name merely ends in "Resources" counts as well, so "MyResources/a/b.txt" gives
  // "a/b". A path without such a folder gives no value.
  EXPECT_EQ(PathUtil::GetResourcePath("Assets/MyResources/a/b.txt", false), "a/b");
  EXPECT_EQ(PathUtil::GetResourcePath("Assets/Game/UI/coin.png", true), std::nullopt);
  EXPECT_EQ(PathUtil::GetResourcePath("/abs/UI/coin.png", true), std::nullopt);
  EXPECT_EQ(PathUtil::GetResourcePath("coin.png", true), std::nullopt);
}

// Every key the code names has a text in English and Chinese in the shipped tables.
TEST(LanguageTablesTest, EnglishAndChineseCoverEveryKey) {
  const fs::path assets = fs::path(FK_TEST_DIR) / "../assets";
  test::TestWorld world;
  const fs::path oldAssets = eng::Paths::AssetsDir();
  eng::Paths::SetAssetsDir(assets);
  eng::Resources::SetRoot(assets / "Resources");
  for (LanguageEnum lang : {LanguageEnum::en, LanguageEnum::zh}) {
    // Emptying the dictionary for each language keeps an English text from hiding a key that is
    // missing in Chinese.
    LocalizedDict::Ins().UnLoad();
    Localization::Init(lang);
    test::LogCapture log;
    game::LString::Load_ScriptText();
    game::LString::Load_UIPrefabText();
    // The first message is fetched just when the check fails, and then at least one error has been
    // logged, so the list is not empty.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Messages().front();
    for (const char* key : game::LString::All) {
      const std::string* text = LocalizedDict::Ins().Find(key);
      ASSERT_TRUE(text && !text->empty()) << key << " in " << KelmPlugin::Localization::LanguageName(lang);
      if (lang == LanguageEnum::zh) {
        // A Chinese text without Chinese characters is most likely untranslated. Texts that start
        // with a digit or a plus sign are exempt, since amounts look the same in both languages.
        EXPECT_TRUE(LocalizedUtil::ContainChinese(*text) || text->find_first_of("0123456789+") == 0) << key;
      }
    }
  }
  LocalizedDict::Ins().UnLoad();
  Localization::Init(LanguageEnum::unkonwn);
  eng::Paths::SetAssetsDir(oldAssets);
  eng::Resources::SetRoot(eng::Paths::ResourcesDir());
}

}  // namespace
