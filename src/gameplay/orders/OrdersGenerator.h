#pragma once
// The "Restaurant" scene's order list. When the level starts it builds every order of the level at once
// (a fixed list from the level table, or one generated from per-dish counts), keeps an untouched copy for
// extra customers, and starts the order slots below it. Customers take the orders one at a time.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "gameplay/orders/IOrderSlot.h"
#include "gameplay/orders/Order.h"

namespace game {

class FinishAnimCtrl;

class OrdersGenerator : public eng::Behaviour {
 public:
  ENG_OBJECT(OrdersGenerator, eng::Behaviour)

  // Orders of a generated level that gives no customer count (a timed level).
  static constexpr int timeLevelConstsNum = 70;
  static constexpr const char* kFoodClickSound = "Audio/FoodClick";

  using Action = std::function<void()>;

  // The level scene's neighbours, joined by the scene root before OnInit; an unset link does nothing
  // unless its line says otherwise. The order slots reach the level through these too.
  struct Links {
    std::function<int()> cutMainGoalType;             // the HUD's main goal (TopBar); 0 when unset
    std::function<void(int)> OnAddCustomerNum;        // the HUD's customer counter (TopBar)
    std::function<void()> StartGenerateRoleAndOrder;  // the customers' arrival routine (RoleGenerator)
    std::function<void()> FillBatterCircle;           // one hit on the combo meter (BatterControl)
    std::function<void(const std::string&)> PlaySfx;  // the effects player (AudioManager)
    // The HUD (TopBar): the side goal (0 none when unset), where the main-goal icon sits, and the
    // level's coin, dish and praise counts.
    std::function<int()> SecondGoalType;
    std::function<eng::Vec3()> mainGoalPos;
    std::function<void(int)> SetMainGoalCoinType;
    std::function<void(int)> SetMainGoalDishType;
    std::function<void(int)> SetMainGoalPraiseType;
    // The level end (GameOverCtrl::GameWin).
    std::function<void()> GameWin;
    // The customers (RoleGenerator): a slot's counter position is free, and its customer walks out.
    std::function<void(int fsmId)> UpdateDynRolesPosDictKeyList;
    std::function<void(int fsmId)> CallSomeOneLeave;
    // The tutorial (Tutorial), activated and run: a one-off tip at a position, and a side-goal tip.
    // Unset, the side-goal tip's finish runs at once so the player still sees the dialog behind it.
    std::function<void(int type, const eng::Vec3& pos, Action finish)> DoGoodModeTu;
    std::function<void(int type, Action finish)> StartSpecificGuidanceSec;
    // The extra-chance dialog (ExtraChoiceDialog::Show) and the level-failed dialog; unset, the
    // latter opens LevelFailDialog on the level's dialog module.
    std::function<void(int secondGoalType)> ShowExtraChoiceDialog;
    std::function<void(bool finishSecondGoal)> ShowLevelFailDialog;
  } links;
  // The hall's flights, set by the scene root; without it a served dish lands at once.
  eng::Ref<FinishAnimCtrl> finishAnimCtrl;

  // Orders still to be handed out, and the level's orders in their first order (never shortened).
  OrderList orderArrList;
  OrderList orderArrListCopy;
  // Orders a generated level must have; left alone for fixed levels.
  int cutOrderNum = 0;
  int cutMainGoalType = 0;
  // Slots in Show, and slots that entered Show in this wave; kept by the slots themselves.
  int cutActiveOrderCount = 0;
  int cutShowedOrderCount = 0;

  // Called once by the scene root after the HUD and before the customers.
  void OnInit();
  // Builds the list of a level key; a configuration error leaves the level without orders.
  void LoadLevel(int levelIndex);

  bool HasOrder() const { return !orderArrList.empty(); }
  int GetCutOrderNum() const { return static_cast<int>(orderArrList.size()); }
  // Orders of the current wave: the whole level at start, the extra customers after an extension.
  int ThisTimeOrderNum() const { return thisTimeOrderNum_; }

  // Takes the next order off the list: the first while the first-run guidance is not finished (so the
  // tutorial plays in table order), else a random one. Null when none is left.
  OrderRef GetOrderList();
  // Opens the slots numbered OrderID with the order.
  void ShowOrderContent(int OrderID, const OrderRef& orderContent);
  // The same with an order taken from a random place of the list; nothing when the list is empty.
  void SetActiveOrderById(int OrderID);
  void OpenAllOrdersPatience();
  void StopAllOrdersPatience();
  // Every delivered dish: a combo hit and the click sound.
  void OnFinishOneDish();
  // Continues a level whose customers ran out with the level's first addNum orders again.
  void AddExtraCustomer(int addNum);

  // The live slots found at OnInit, in scene order.
  std::vector<IOrderSlot*> OrderSlots() const;

  // ---- the delivery rule ----
  // A finished item on a station with a machine (muffin plate, tray): gives it to the least patient
  // order that wants it, else to an order waiting only for it, else to the first order that wants
  // it; the station hears FindFoodSucceed(CutFsmId) on the next message pass. False, and nothing
  // changes, when no order wants it.
  bool SearchCutDishesIndex(int CutFoodIndex, const eng::Vec3& animStartPos, int CutFsmId,
                            int cutFoodSellPrice);
  // The same for an item without a machine (drink, chips, ripe cake): findIt (may be empty) takes the
  // item away, and runs only when an order took it. Its second pass wants a waiting customer too.
  bool SearchCutJuice(int CutFoodIndex, const eng::Vec3& startPos, int cutFoodSellPrice,
                      const Action& findIt);

  // ---- what the slots report ----
  // The HUD's main goal now (the one read at OnInit when the HUD is not joined).
  int CurrentMainGoalType() const {
    return links.cutMainGoalType ? links.cutMainGoalType() : cutMainGoalType;
  }
  // A slot opened with an order of the current wave.
  void OnOrderShown();
  // A slot closed: when the wave has no order left to hand out or show, the level ends.
  void CheckWaveFinished();

  // ---- list building ----
  // "a,b|c||d" -> [a, b], [c], [], [d]; none (logged) when a dish piece is not an integer.
  static std::optional<OrderList> BuildConstantLevelList(std::string_view text);
  // Orders from per-dish-type counts (entry i: how many dishes of id i); the many-dishes rule when
  // orderNum is below the total, else the few-dishes rule. Empty (logged) when no dish is counted.
  static OrderList BuildOrderList(const std::vector<int>& dishes, int orderNum);
  // orderNum orders sharing out exactly the counted dishes, each order at least one.
  static std::vector<Order> DishNumMax(const std::vector<int>& dishes, int orderNum);
  // One order per counted dish (the last type by its last non-zero count), topped up with random
  // dishes, then random orders up to orderNum.
  static std::vector<Order> DishNumMin(const std::vector<int>& dishes, int orderNum);

  // Whether the text is an optional sign followed by digits only (the empty text included).
  static bool IsInt(std::string_view value);
  static std::vector<int> TransformArrNoZero(const std::vector<int>& arr);
  // The non-zero entries as running sums: 5, 0, 3 -> 5, 8.
  static std::vector<int> TransformAddedArr(const std::vector<int>& arr);

 private:
  struct Slot {
    eng::Ref<eng::Object> life;
    IOrderSlot* slot = nullptr;
  };
  void FireAtSlots(int OrderID, const OrderRef& order);
  // The target of one tap: entry `key` of `slot`, found by pass 1, 2 or 3.
  struct Target {
    eng::Ref<eng::Object> life;
    IOrderSlot* slot = nullptr;
    int key = 0;
    int pass = 0;
  };
  std::optional<Target> FindTarget(int dish, bool juice) const;
  void Deliver(const Target& target, int dish, const eng::Vec3& start, int price, const Action& beforeFlight,
               const Action& afterPay);

  int thisTimeOrderNum_ = 0;
  // The current wave's end was reported; a level without orders would otherwise end once per slot.
  bool waveFinished_ = false;
  std::vector<Slot> slots_;
};

}  // namespace game
