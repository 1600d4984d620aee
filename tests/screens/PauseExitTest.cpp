// The pause dialog and the exit confirmation over the shipped templates, on the level's dialog module:
// holding and releasing the level, the boosters' hand-over to the level root, and leaving the level.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/localization/Localization.h"
#include "core/messaging/Messenger.h"
#include "data/player/GlobalData.h"
#include "data/player/GlobalSaveData.h"
#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameplay/props/PropsHub.h"
#include "screens/restaurant/ExitConfirmDialog.h"
#include "screens/restaurant/ModWindowDialog.h"
#include "screens/restaurant/PauseDialog.h"
#include "support/LevelSupport.h"
#include "support/TestSupport.h"
#include "ui/stack/UIGroup.h"

namespace {

using game::ExitConfirmDialog;
using game::GlobalData;
using game::PauseDialog;

class PauseExitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    save_ = std::make_unique<eng::SaveData>(dir_.path() / "savedata.json");
    eng::SaveData::SetMain(save_.get());
    eng::Element* boot = eng::CreateElement("GlobalData");
    boot->AddComponent<game::GlobalSaveData>();
    gd_ = boot->AddComponent<GlobalData>();
    gd_->OnInit();
    eng::KeepAcrossScenes(boot);  // as the boot scene's player state is
    GlobalData::CurrentLevel = 10203;
    OpenLevel();

    (*w_)->RegisterScene("Lobby", nlohmann::json{{"format", 1}, {"roots", nlohmann::json::array()}});
    PauseDialog::CalcPropsNumHook = [this] {
      ++consumed_;
      timeScaleWhenConsumed_ = eng::Time::timeScale();
    };
    eng::Time::set_timeScale(1);
  }
  // The level scene's dialog module with the level's own page on it.
  void OpenLevel() {
    eng::Element* canvas = eng::CreateElement("DialogCanvas", true);
    canvas->AddComponent<eng::ui::Canvas>();
    mod_ = canvas->AddComponent<game::ModWindowDialog>();
    KelmUI::UIMod<>* asModule = mod_;
    asModule->Cover({"UI/AlphaBG"}, false);  // stands for the level's own page
  }
  void TearDown() override {
    PauseDialog::CalcPropsNumHook = nullptr;
    gd_->DisableAllProps();
    game::Messenger::Reset();
    eng::Time::set_timeScale(1);
    w_.reset();
    eng::SaveData::SetMain(nullptr);
    eng::Prefs::SetMain(nullptr);
    GlobalData::CurrentLevel = 0;
  }

  template <class T>
  T* Top() {
    auto group = mod_->TopGroup();
    if (!group || group->size() < 2) return nullptr;
    return (*group)[1].Instance->GetComponent<T>();
  }
  PauseDialog* Pause() {
    mod_->OnPauseBtnClick();
    w_->Step();
    return Top<PauseDialog>();
  }

  test::TempDir dir_;
  std::unique_ptr<test::TestWorld> w_ = std::make_unique<test::TestWorld>();
  std::unique_ptr<eng::Prefs> prefs_;
  std::unique_ptr<eng::SaveData> save_;
  GlobalData* gd_ = nullptr;
  game::ModWindowDialog* mod_ = nullptr;
  int consumed_ = 0;
  float timeScaleWhenConsumed_ = -1;
};

TEST_F(PauseExitTest, PauseHoldsTheLevelAndShowsItsNumberAndBoosters) {
  gd_->isChooseInPause = true;  // left over from an earlier pause
  test::UseLanguage(KelmPlugin::Localization::LanguageEnum::en);
  test::LogCapture log(eng::LogLevel::Warning);  // the template builds cleanly
  PauseDialog* pause = Pause();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(log.records().empty()) << ::testing::PrintToString(log.Messages());
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  EXPECT_EQ(mod_->Pages().size(), 2u);  // a page of its own over the level
  EXPECT_EQ(pause->CutLevelText->text, "2-3");
  EXPECT_FALSE(gd_->isChooseInPause);

  // The booster switches are shown for the running level: all still locked at 2-3, with the stocks.
  game::PropsHub* hub = pause->_PropsHub.get();
  ASSERT_NE(hub, nullptr);
  for (eng::ui::Toggle* toggle :
       {hub->NoFireToggle.get(), hub->DoubleCoinToggle.get(), hub->QuickCookToggle.get()}) {
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->interactable);
    EXPECT_TRUE(toggle->element().FindChild("LockImg")->activeSelf());
  }
  for (eng::ui::Text* stock : {hub->nofire.get(), hub->doubleCoin.get(), hub->quickCook.get()}) {
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->text, "3");
  }
}

TEST_F(PauseExitTest, APauseChargesOnlyTheBoostersSwitchedOnInIt) {
  // The level scene, so that a switch counts for the pause.
  (*w_)->RegisterScene("Restaurant", nlohmann::json{{"format", 1}, {"roots", nlohmann::json::array()}});
  ASSERT_TRUE((*w_)->LoadSceneImmediate("Restaurant"));
  OpenLevel();
  GlobalData::CurrentLevel = 20401;  // every switch unlocked
  // The level root's charge of a pause.
  PauseDialog::CalcPropsNumHook = [this] {
    if (gd_->isChooseInPause) gd_->ChargeBoosters(gd_->BoostersOnAtPauseOpen);
  };
  // No burning was chosen before the level and charged when it started.
  GlobalData::IsOpenNoFireBlack = true;
  auto stocks = [this] {
    return std::vector<int>{gd_->SuperCookerNum(), gd_->IncomeDoubleNum(), gd_->QuickCookNum()};
  };

  PauseDialog* pause = Pause();
  ASSERT_NE(pause, nullptr);
  game::PropsHub* hub = pause->_PropsHub.get();
  ASSERT_NE(hub, nullptr);
  EXPECT_TRUE(hub->NoFireToggle->isOn());  // shown as chosen
  EXPECT_TRUE(hub->NoFireToggle->element().FindChild("ChooseState")->activeSelf());
  EXPECT_EQ(gd_->BoostersOnAtPauseOpen, (GlobalData::BoosterFlags{true, false, false}));
  hub->DoubleCoinToggle->set_isOn(true);  // as a tap does
  pause->OnContinueBtnClick();
  EXPECT_TRUE(GlobalData::IsOpenDoubleCoin);
  EXPECT_EQ(stocks(), (std::vector<int>{3, 2, 3}));

  // Switched off and on again in a later pause, double coins were already paid for.
  for (bool touch : {false, true}) {
    SCOPED_TRACE(touch);
    w_->Step();
    pause = Pause();
    ASSERT_NE(pause, nullptr);
    if (touch) {
      pause->_PropsHub->DoubleCoinToggle->set_isOn(false);
      pause->_PropsHub->DoubleCoinToggle->set_isOn(true);
    }
    pause->OnCloseBtnClick();
    EXPECT_EQ(stocks(), (std::vector<int>{3, 2, 3}));
  }
}

TEST_F(PauseExitTest, ContinueAndCloseReleaseTheLevelAndHandOverTheBoosters) {
  for (const char* button : {"OnContinueBtnClick", "OnCloseBtnClick"}) {
    SCOPED_TRACE(button);
    consumed_ = 0;
    PauseDialog* pause = Pause();
    ASSERT_NE(pause, nullptr);
    eng::Ref<PauseDialog> ref(pause);
    pause->typeInfo().FindMethod(button)->invoke(*pause, {});  // as the template's button calls it
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_EQ(consumed_, 1);
    EXPECT_EQ(timeScaleWhenConsumed_, 1.f);
    EXPECT_EQ(mod_->Pages().size(), 1u);  // back on the level
    w_->Step();
    EXPECT_FALSE(ref);  // destroyed, not pooled
  }
}

TEST_F(PauseExitTest, ClosingTheConfirmationReturnsToTheHeldPause) {
  PauseDialog* pause = Pause();
  ASSERT_NE(pause, nullptr);
  pause->OnExitBtnClick();
  w_->Step();
  auto* confirm = Top<ExitConfirmDialog>();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(mod_->Pages().size(), 2u);  // laid over the pause page
  EXPECT_EQ(confirm->LevelIndexText->text, "2-3");

  confirm->OnCloseBtnClick();
  w_->Step();
  EXPECT_EQ(Top<PauseDialog>(), pause);
  EXPECT_EQ(eng::Time::timeScale(), 0.f);
  EXPECT_EQ(consumed_, 0);
  EXPECT_EQ(gd_->StaminaNum(), 5);
}

TEST_F(PauseExitTest, LeavingCostsOneStaminaAndLoadsTheLobbyWithTheGameStillHeld) {
  for (auto [before, after] : std::vector<std::pair<int, int>>{{3, 2}, {0, 0}}) {
    SCOPED_TRACE(before);
    if (!game::ModWindowDialog::Ins()) OpenLevel();  // the last round left the level
    eng::Time::set_timeScale(1);
    gd_->SetStaminaNum(before);
    PauseDialog* pause = Pause();
    ASSERT_NE(pause, nullptr);
    pause->OnExitBtnClick();
    w_->Step();
    auto* confirm = Top<ExitConfirmDialog>();
    ASSERT_NE(confirm, nullptr);
    confirm->OnOkBtnClick();
    EXPECT_EQ(gd_->StaminaNum(), after);
    EXPECT_NE(game::ModWindowDialog::Ins(), nullptr);  // the level stays until the scene is replaced
    w_->Step();
    EXPECT_EQ(w_->world().activeScene()->name(), "Lobby");
    EXPECT_EQ(game::ModWindowDialog::Ins(), nullptr);
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_EQ(consumed_, 0);
  }
}

}  // namespace
