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
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "gameplay/orders/IOrderSlot.h"
#include "gameplay/orders/Order.h"

namespace game {

class OrdersGenerator : public eng::Behaviour {
 public:
  ENG_OBJECT(OrdersGenerator, eng::Behaviour)

  // Orders of a generated level that gives no customer count (a timed level).
  static constexpr int timeLevelConstsNum = 70;
  static constexpr const char* kFoodClickSound = "Audio/FoodClick";

  // The level scene's neighbours, joined by the scene root before OnInit; an unset link does nothing.
  struct Links {
    std::function<int()> cutMainGoalType;             // the HUD's main goal (TopBar); 0 when unset
    std::function<void(int)> OnAddCustomerNum;        // the HUD's customer counter (TopBar)
    std::function<void()> StartGenerateRoleAndOrder;  // the customers' arrival routine (RoleGenerator)
    std::function<void()> FillBatterCircle;           // one hit on the combo meter (BatterControl)
    std::function<void(const std::string&)> PlaySfx;  // the effects player (AudioManager)
  } links;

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

  int thisTimeOrderNum_ = 0;
  std::vector<Slot> slots_;
};

}  // namespace game
