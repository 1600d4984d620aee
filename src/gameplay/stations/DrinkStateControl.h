#pragma once
// The drink machine of every hall: a row of cups (as many as the machine's upgrade level) that the
// machine fills after its making time. A tap on a full cup serves it to an order that wants the drink,
// and the machine makes another. Driven by the station timer alone; it keeps no state machine.
#include <functional>
#include <memory>
#include <vector>

#include "core/fsm/IFsm.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "gameplay/stations/TimerImg.h"

namespace game {

class DrinkStateControl : public eng::Behaviour {
 public:
  ENG_OBJECT(DrinkStateControl, eng::Behaviour)

  static constexpr const char* kMakingSound = "Audio/DrinkMaking";
  static constexpr const char* kEndSound = "Audio/DrinkEnd";
  static constexpr const char* kClickSound = "Audio/DrinkClick";

  // The level scene's neighbours, joined by the scene root; an unset link serves nothing.
  struct Links {
    // The delivery rule for a single item: (food id, start position, sell value, run when an order took
    // it).
    std::function<void(int foodId, const eng::Vec3& position, int sellValue, std::function<void()> found)>
        SearchCutJuice;
  } links;

  // From the scene.
  int DrinkStateIndex = 0;  // the drink's food id
  int unlockSeqIndex = 0;   // item-level entry of the making time
  int sellindex = 0;        // price-row column of the making time
  float juiceFillTime = 0;  // kept with the scene data; nothing reads it
  std::vector<eng::Ref<eng::Element>> cutActiveDrink;
  std::vector<int> cutHallItemLevelArr;
  std::shared_ptr<Dunmar::Fsm::IFsm<DrinkStateControl>> _fsm;  // never created
  eng::Ref<eng::Element> juiceHub;
  eng::Ref<TimerImg> timerImg;
  // The cups, by the index the cup buttons pass; each has children "EmptyImg" and "FillImg" and a button.
  std::vector<eng::Ref<eng::Element>> JuicesTransforms;
  float makingDrinkTime = 0;
  int cutCanShowJuiceNum = 0;

  // Called by the board when it is shown: shows as many empty cups as the machine's level and starts
  // making them.
  void OnInit();
  // A tap on cup juiceIndex (the tutorial passes 0): served when full and an order wants the drink.
  void OnFinishedJuiceClick(int juiceIndex);
  void EnableBtn();
  void DisableBtn();
  void FillLackJuiceEmpty();

  bool IsCupFull(int juiceIndex) const;

 private:
  void StartMaking();
  void OnMakingEnd();
  void SetCup(eng::Element& cup, bool full);
  int ActiveIndexOf(const eng::Element* cup) const;

  std::vector<bool> full_;  // by position in cutActiveDrink
};

}  // namespace game
