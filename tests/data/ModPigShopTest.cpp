// The piggy bank's take-out threshold and period, and buying props in the prop shop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/localization/LocalizedUtil.h"
#include "core/security/PrefsStoreAES.h"
#include "core/util/Config.h"
#include "core/util/TimeUtil.h"
#include "data/meta/ModPig.h"
#include "data/meta/ModShop.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/render/Texture.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::GlobalData;
using game::ModPig;
using game::ModShop;
using game::TimeUtil;
using KelmPlugin::Security::PrefsStoreAES;

constexpr std::int64_t kDay = 86400;
// The two start times straddle 2147483647, the largest signed 32-bit second count, so a stamp
// squeezed into 32 bits anywhere on the way would show up in the second one.
constexpr std::int64_t kBefore2038 = 1'900'000'000;
constexpr std::int64_t kAfter2038 = 2'200'000'000;

// Gives each test its own world, resource folder, preference store, save file, time zone and
// clock, with a player state already initialised. Tests move time by assigning now_ and act on the
// player through gd_. Everything global that SetUp replaces is put back by TearDown, so a new
// global override needs a matching reset there.
class MetaModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string at once, because the setenv in SetZone may invalidate the
    // pointer getenv returned.
    if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
    SetZone("UTC0");
    fs::create_directories(dir_.path() / "res");
    // Common.atlas.json and Common.png are here for the scene-data test, which resolves the icon
    // "Common#diamond".
    for (const char* f : {"AESKey.asset", "config.json", "Common.atlas.json", "Common.png"})
      fs::copy_file(eng::Paths::ResourcesDir() / f, dir_.path() / "res" / f);
    eng::Resources::SetRoot(dir_.path() / "res");
    // The lambda reads now_ on each call, so a plain assignment to now_ is enough to change the
    // time. It captures this, which is why TearDown must remove it.
    TimeUtil::SetClock([this] { return now_; });
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
    eng::SaveData::SetMain(save_.get());
    eng::Element* e = eng::CreateElement("GlobalData");
    e->AddComponent<game::GlobalSaveData>();
    gd_ = e->AddComponent<GlobalData>();
    gd_->OnInit();
    // Lets gd_ stay usable in tests that load another scene and go on reading diamonds and props.
    eng::KeepAcrossScenes(e);
  }
  void TearDown() override {
    ModShop::TipHook = nullptr;
    ModShop::LevelPropsRefreshHook = nullptr;
    // The world goes first, while the clock, save data and preferences its elements may still use
    // are in place. Those are detached afterwards, before the objects behind them are destroyed
    // with the fixture.
    world_.reset();
    TimeUtil::SetClock(nullptr);
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
    eng::Resources::SetRoot(eng::Paths::ResourcesDir());
    // An unset TZ is kept apart from an empty one, since the C library treats the two differently:
    // no saved value means the variable is removed again.
    if (savedTz_)
      setenv("TZ", savedTz_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  // Changing TZ alone is not enough for all time functions; tzset makes the C library read the new
  // zone.
  static void SetZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  // Stands for a program start: Load takes up the stored period, so preferences and now_ must be
  // set before the call.
  ModPig* StartPig() {
    ModPig* p = eng::CreateElement("ModPig")->AddComponent<ModPig>();
    p->Load();
    return p;
  }

  std::unique_ptr<test::TestWorld> world_ = std::make_unique<test::TestWorld>();
  test::TempDir dir_;
  std::optional<std::string> savedTz_;
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  std::int64_t now_ = kBefore2038;
  GlobalData* gd_ = nullptr;
};

// ---- piggy bank ----

TEST_F(MetaModuleTest, PiggyBankOpensAt150Diamonds) {
  ModPig* pig = StartPig();
  // 149 and 150 pin the threshold as inclusive.
  for (const auto& [diamonds, canGet] : {std::pair{0, false}, {149, false}, {150, true}, {200, true}}) {
    gd_->SetPiggBankNum(diamonds);
    EXPECT_EQ(pig->CanGet(), canGet) << diamonds;
  }
  // Leaves gd_ dangling, so this has to stay the last step that needs the player state.
  eng::DestroyImmediate(&gd_->element());
  EXPECT_FALSE(pig->CanGet());  // no player state: an empty bank
}

// The comparison is exact to the second: a stamp at yesterday's midnight keeps its period, one
// second earlier starts a new one at today's midnight. A stamp in the future is also kept.
TEST_F(MetaModuleTest, PiggyBankPeriodRestartsOnceTheStampIsOlderThanYesterday) {
  struct Case {
    const char* what;
    std::optional<std::int64_t> fromToday;  // the stored stamp relative to today's midnight; none: 0
    bool refreshes;
  } const cases[] = {
      {"first start", std::nullopt, true},
      {"yesterday's midnight", -kDay, false},
      {"one second before yesterday", -kDay - 1, true},
      {"two days back", -2 * kDay, true},
      {"a later day (clock set back)", kDay, false},
  };
  for (const std::int64_t base : {kBefore2038, kAfter2038}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (base == kAfter2038 ? " (after 2038)" : ""));
      now_ = base;
      const std::int64_t today = TimeUtil::TodayStamp();
      const std::int64_t stored = c.fromToday ? today + *c.fromToday : 0;
      PrefsStoreAES::SetLong("PigRefreshTime", stored);
      ModPig* pig = StartPig();
      const std::int64_t expected = c.refreshes ? today : stored;
      EXPECT_EQ(pig->lastRefreshTime(), expected);
      // Checks the stored value as well as the member, so a restarted period is known to have been
      // written back by Load.
      EXPECT_EQ(PrefsStoreAES::GetLong("PigRefreshTime"), expected);
    }
  }
}

TEST_F(MetaModuleTest, YesterdayIsACalendarDayAcrossTheAutumnClockChange) {
  // The rule string spells out both clock changes, so the test doesn't depend on an installed zone
  // database.
  SetZone("CET-1CEST,M3.5.0,M10.5.0/3");
  std::tm t{};
  t.tm_year = 2030 - 1900;
  t.tm_mon = 9;
  t.tm_mday = 28;
  t.tm_hour = 9;
  // Asks mktime to work out whether summer time applies.
  t.tm_isdst = -1;
  now_ = std::mktime(&t);  // 28 October 2030; the 27th had 25 hours
  // One second before today's midnight lies in yesterday whatever its length, and LocalMidnight
  // then finds its start. Subtracting kDay would give 01:00 on the 27th, and the stamp stored
  // below would look too old.
  const std::int64_t yesterday = TimeUtil::LocalMidnight(TimeUtil::TodayStamp() - 1);
  ASSERT_EQ(TimeUtil::TodayStamp() - yesterday, kDay + 3600);
  PrefsStoreAES::SetLong("PigRefreshTime", yesterday);
  EXPECT_EQ(StartPig()->lastRefreshTime(), yesterday);
}

TEST_F(MetaModuleTest, RemindTimeCountsThePeriodFromMidnight) {
  ModPig* pig = StartPig();  // first start: the period begins today
  const std::int64_t period = game::Config::Ins()->PigBankTime;
  const std::int64_t start = TimeUtil::TodayStamp();
  now_ = start + 3600;
  EXPECT_EQ(pig->RemindTime(), period - 3600);
  now_ = start + period + 5;
  // The remaining time isn't clamped at zero: five seconds past the end reads as -5.
  EXPECT_EQ(pig->RemindTime(), -5);
}

// ---- prop shop ----

class ModShopTest : public MetaModuleTest {
 protected:
  void SetUp() override {
    // Must come first, as the lines below need the world and gd_.
    MetaModuleTest::SetUp();
    shop_ = eng::CreateElement("ModShop")->AddComponent<ModShop>();
    ModShop::TipHook = [this](const std::string& text) { tips_.push_back(text); };
    ModShop::LevelPropsRefreshHook = [this] { ++refreshes_; };
    // Starts from zero so tests can compare the whole prop list with fixed values.
    for (int p = 0; p < GlobalData::kPropCount; ++p) gd_->SetPropNum(static_cast<GlobalData::Prop>(p), 0);
  }
  // Counts are indexed by the enum's value, which lets a test address one prop with a cast and
  // still notice changes to the others.
  std::vector<int> Props() const {
    std::vector<int> v;
    for (int p = 0; p < GlobalData::kPropCount; ++p)
      v.push_back(gd_->PropNum(static_cast<GlobalData::Prop>(p)));
    return v;
  }

  ModShop* shop_ = nullptr;
  std::vector<std::string> tips_;
  int refreshes_ = 0;
};

TEST_F(ModShopTest, EachShopIdBuysItsOwnProp) {
  // Indexed by shop id, whose order is separate from the enum's; it needs an entry for each id
  // below kPropKinds.
  const GlobalData::Prop expected[] = {
      GlobalData::SuperCooker,  GlobalData::IncomeDouble,       GlobalData::QuickCook,
      GlobalData::MagicDessert, GlobalData::MagicCandy,         GlobalData::ExtraChoice,
      GlobalData::ExtraTime,    GlobalData::ExtraThreeCustomer,
  };
  for (int id = 0; id < ModShop::kPropKinds; ++id) {
    SCOPED_TRACE(id);
    gd_->SetDiamondNum(100);
    const std::vector<int> before = Props();
    shop_->GetPropById(id, 2, 30);
    // The price covers the whole purchase, not each piece: two props for 30 leave 70 of 100, not
    // 40.
    EXPECT_EQ(gd_->DiamondNum(), 70);
    std::vector<int> want = before;
    want[static_cast<size_t>(expected[id])] += 2;
    EXPECT_EQ(Props(), want);
  }
  EXPECT_EQ(tips_, std::vector<std::string>(8, game::LocalizedUtil::T("Successful_purchase_of_props")));
}

TEST_F(ModShopTest, ThePriceMustBeCoveredInFull) {
  gd_->SetDiamondNum(99);
  shop_->GetPropById(4, 1, 100);
  EXPECT_EQ(gd_->DiamondNum(), 99);
  EXPECT_EQ(Props(), std::vector<int>(8, 0));
  ASSERT_EQ(tips_.size(), 1u);
  EXPECT_EQ(tips_[0], game::LocalizedUtil::T("No_enough_diamond"));

  // Exactly the price is enough, and the balance may drop to zero.
  gd_->SetDiamondNum(100);
  shop_->GetPropById(4, 1, 100);
  EXPECT_EQ(gd_->DiamondNum(), 0);
  EXPECT_EQ(gd_->MagicCandyNum(), 1);
}

TEST_F(ModShopTest, AnUnknownIdCostsNothing) {
  gd_->SetDiamondNum(500);
  test::LogCapture logs;
  // The ids just outside 0 to 7. With 500 diamonds in hand, the price can't be the reason for the
  // refusal.
  for (int id : {-1, 8}) shop_->GetPropById(id, 1, 100);
  EXPECT_EQ(gd_->DiamondNum(), 500);
  EXPECT_EQ(Props(), std::vector<int>(8, 0));
  EXPECT_TRUE(tips_.empty());
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 2);
}

TEST_F(ModShopTest, OnlyCandyAndDessertBoughtInALevelRefreshItsPropButtons) {
  const nlohmann::json empty = {{"format", 1}, {"roots", nlohmann::json::array()}};
  (*world_)->RegisterScene("Lobby", empty);
  (*world_)->RegisterScene("Restaurant", empty);
  gd_->SetDiamondNum(1000);

  ASSERT_TRUE((*world_)->LoadSceneImmediate("Lobby"));
  shop_ = eng::CreateElement("ModShop")->AddComponent<ModShop>();
  for (int id : {3, 4}) shop_->GetPropById(id, 1, 10);
  EXPECT_EQ(refreshes_, 0);
  // Shows that the lobby purchase did go through, so the zero refreshes above don't come from a
  // refused one.
  EXPECT_EQ(gd_->MagicCandyNum(), 1);

  ASSERT_TRUE((*world_)->LoadSceneImmediate("Restaurant"));
  // A new shop is made in each loaded scene, while gd_ carries its diamonds over: 1000 covers the
  // 20 spent in the lobby and the 80 spent here.
  shop_ = eng::CreateElement("ModShop")->AddComponent<ModShop>();
  for (int id = 0; id < ModShop::kPropKinds; ++id) shop_->GetPropById(id, 1, 10);
  // Of the eight purchases, only ids 3 (dessert) and 4 (candy) count.
  EXPECT_EQ(refreshes_, 2);
}

TEST_F(ModShopTest, ShopRowsComeFromSceneData) {
  (*world_)->RegisterScene("Boot", {{"format", 1},
                                    {"roots",
                                     {{{"name", "Shop"},
                                       {"components",
                                        {{{"type", "ModShop"},
                                          {"fields",
                                           {{"ShopPropThemes",
                                             {{{"ShopId", 4},
                                               {"OwnNum", 3},
                                               {"Price", 120},
                                               {"PropIcon", {{"asset", "Common#diamond"}}},
                                               {"UnlockLevelIndex", 10501}},
                                              {{"ShopId", 7}, {"Price", 80}}}}}}}}}}}}});
  ASSERT_TRUE((*world_)->LoadSceneImmediate("Boot"));
  ModShop* shop = ModShop::Ins();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->ShopPropThemes.size(), 2u);
  const game::ShopPropTheme& candy = shop->ShopPropThemes[0];
  EXPECT_EQ(candy.ShopId, 4);
  EXPECT_EQ(candy.OwnNum, 3);
  EXPECT_EQ(candy.Price, 120);
  EXPECT_EQ(candy.UnlockLevelIndex, 10501);
  EXPECT_NE(candy.PropIcon.get(), nullptr);
  // The second row leaves out OwnNum and PropIcon, so these check the defaults of a field absent
  // from the data.
  EXPECT_EQ(shop->ShopPropThemes[1].OwnNum, 0);
  EXPECT_EQ(shop->ShopPropThemes[1].PropIcon.get(), nullptr);
  EXPECT_TRUE(shop->PropName.empty());
}

}  // namespace
