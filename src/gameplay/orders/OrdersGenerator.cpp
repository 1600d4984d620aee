/*
 * Builds the level's orders, hands them to the slots and finds the order a finished dish goes to.
 * LoadLevel fills the list from a fixed row or by random generation, GetOrderList and
 * SetActiveOrderById take orders out, and a kept copy supplies extra customers. A delivery runs
 * from FindTarget through Deliver to the slot in two steps: the wanted entry goes at once, the
 * icon when the dish lands. CheckWaveFinished ends the wave from counters that opening and closing
 * slots keep, so these must match the orders handed out.
 */
#include "gameplay/orders/OrdersGenerator.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>

#include "core/messaging/MessageId.h"
#include "core/messaging/Messenger.h"
#include "data/DataController.h"
#include "data/meta/AchievementType.h"
#include "data/meta/DailyTaskType.h"
#include "data/meta/ModAchievement.h"
#include "data/meta/ModDailyTask.h"
#include "data/player/GlobalData.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "gameplay/anim/FinishAnimCtrl.h"

namespace game {

ENG_REGISTER(OrdersGenerator, "OrdersGenerator") {
  t.Field("finishAnimCtrl", &OrdersGenerator::finishAnimCtrl)
      .Method("OnInit", &OrdersGenerator::OnInit)
      .Method("AddExtraCustomer", &OrdersGenerator::AddExtraCustomer)
      .Method("OpenAllOrdersPatience", &OrdersGenerator::OpenAllOrdersPatience)
      .Method("StopAllOrdersPatience", &OrdersGenerator::StopAllOrdersPatience)
      .Method("OnFinishOneDish", &OrdersGenerator::OnFinishOneDish);
}

namespace {

constexpr const char* kTag = "OrdersGenerator";

// Always one piece more than there are separators, so "" is one empty piece and "a|" ends in one.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    // The extra turn at i == size closes the last piece: "3,5" cut at a comma gives "3" and "5".
    // The pieces are views into text and must not outlive it.
    if (i == text.size() || text[i] == sep) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

// An integer with optional surrounding blanks and sign, as the sheets' authors write them.
std::optional<int> ParseDish(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // from_chars reads a minus but no plus, so a plus is cut off, and only before a digit: "+7"
  // gives 7, while "+-7" is refused.
  if (s.size() > 1 && s.front() == '+' && std::isdigit(static_cast<unsigned char>(s[1]))) s.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // end must reach the last character, so "7x" is refused, as is a number too large for int.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Dish id i, count times, ids ascending. A negative count is bad data and serves nothing.
std::vector<int> Pool(const std::vector<int>& dishes) {
  // {2, 0, 1} gives {0, 0, 2}. A count is raised to 0 before the cast, since -1 as size_t would be
  // huge.
  std::vector<int> pool;
  for (size_t i = 0; i < dishes.size(); ++i)
    pool.insert(pool.end(), static_cast<size_t>(std::max(0, dishes[i])), static_cast<int>(i));
  return pool;
}

// The result is used as an index, so size must not be 0; callers make sure there is something to
// draw from.
int Draw(size_t size) {
  return eng::Random::Range(0, static_cast<int>(size));
}

}  // namespace

void OrdersGenerator::OnInit() {
  orderArrList.clear();
  orderArrListCopy.clear();
  cutActiveOrderCount = 0;
  cutShowedOrderCount = 0;
  waveFinished_ = false;
  // Loaded before the slots start: with an empty list and a count of 0, CheckWaveFinished would
  // take the wave as done if a closing slot asked.
  LoadLevel(GlobalData::CurrentLevel);
  cutMainGoalType = links.cutMainGoalType ? links.cutMainGoalType() : 0;
  eng::Log::Info(kTag, "当前关卡索引...." + std::to_string(GlobalData::CurrentLevel));

  // Inactive slots belong to the counter as well; the scene shows them when their customer arrives.
  slots_.clear();
  // The Ref to the object tells later whether the slot still exists, which the bare IOrderSlot
  // pointer cannot.
  for (IOrderSlot* s : element().FindAllInSubtree<IOrderSlot>(true))
    if (auto* object = dynamic_cast<eng::Object*>(s)) slots_.push_back({eng::Ref<eng::Object>(object), s});
  for (IOrderSlot* s : OrderSlots()) s->OnInit();
}

void OrdersGenerator::LoadLevel(int levelIndex) {
  orderArrList.clear();
  orderArrListCopy.clear();
  thisTimeOrderNum_ = 0;
  const std::string level = std::to_string(levelIndex);

  DataController* dc = DataController::Ins();
  // A load type of 0 or below selects the fixed list, one above 0 the generated one. A missing row
  // is logged and leaves the level without orders.
  const int* loadType = dc ? dc->levelLoadTypeMap.find(levelIndex) : nullptr;
  if (!loadType) {
    eng::Log::Error(kTag, "level " + level + " has no load type; it has no orders");
  } else if (*loadType <= 0) {
    const ConstantLevel* fixed = dc->constantLevelMap.find(levelIndex);
    std::optional<OrderList> list = fixed ? BuildConstantLevelList(fixed->OrderIndex) : std::nullopt;
    if (list)
      orderArrList = std::move(*list);
    else
      eng::Log::Error(kTag, "level " + level + " has no readable fixed order list; it has no orders");
  } else if (const RandomLevel* generated = dc->randomLevelMap.find(levelIndex)) {
    cutOrderNum = generated->personNum < 1 ? timeLevelConstsNum : generated->personNum;
    orderArrList = BuildOrderList(generated->dishes, cutOrderNum);
  } else {
    eng::Log::Error(kTag, "level " + level + " has no generated level row; it has no orders");
  }

  // Counted from the list, not from cutOrderNum, because DishNumMin can return more orders than
  // asked: dish counts {1, 0} for one customer give two.
  thisTimeOrderNum_ = static_cast<int>(orderArrList.size());
  // The copy stays whole while orders are taken out of the other list; AddExtraCustomer deals from
  // it.
  orderArrListCopy = orderArrList;
  eng::Log::Info(kTag, "level " + level + ": " + std::to_string(thisTimeOrderNum_) + " orders");
}

OrderRef OrdersGenerator::GetOrderList() {
  if (orderArrList.empty()) return nullptr;
  // Without a player state there is no tutorial to keep in table order.
  const GlobalData* gd = GlobalData::Ins();
  const bool inGuidance = gd && !gd->IsFinishGuidance();
  // The tutorial takes the front order; otherwise the draw is random. Erasing the drawn entry
  // means it is handed out once.
  const size_t i = inGuidance ? 0 : static_cast<size_t>(Draw(orderArrList.size()));
  OrderRef order = std::move(orderArrList[i]);
  orderArrList.erase(orderArrList.begin() + static_cast<std::ptrdiff_t>(i));
  return order;
}

void OrdersGenerator::ShowOrderContent(int OrderID, const OrderRef& orderContent) {
  if (!orderContent) {
    eng::Log::Warning(kTag, "no order to show at slot " + std::to_string(OrderID));
    return;
  }
  FireAtSlots(OrderID, orderContent);
}

void OrdersGenerator::SetActiveOrderById(int OrderID) {
  if (orderArrList.empty()) return;
  const size_t i = static_cast<size_t>(Draw(orderArrList.size()));
  // The order leaves the list before a slot is looked up, so OrderID must belong to a live slot or
  // the order is lost.
  OrderRef order = std::move(orderArrList[i]);
  orderArrList.erase(orderArrList.begin() + static_cast<std::ptrdiff_t>(i));
  FireAtSlots(OrderID, order);
}

// The order travels as an OrderRef, the exact type ShowOrder casts back to.
void OrdersGenerator::FireAtSlots(int OrderID, const OrderRef& order) {
  for (IOrderSlot* s : OrderSlots())
    if (s->fsmId() == OrderID) s->FireEvent(IOrderSlot::ChangeToOrderShowState, order);
}

void OrdersGenerator::OpenAllOrdersPatience() {
  DataController* dc = DataController::Ins();
  if (!dc || dc->LevelOutSidesMap.empty() || dc->GetCutLevelOutSideInfo().openPatience != 1) return;
  for (IOrderSlot* s : OrderSlots()) s->SetIsOpenPatience(true);
}

void OrdersGenerator::StopAllOrdersPatience() {
  // Stops only the countdown: patience values and running flags stay, so FindTarget still ranks
  // the customers.
  for (IOrderSlot* s : OrderSlots()) s->SetIsOpenPatience(false);
}

void OrdersGenerator::OnFinishOneDish() {
  if (links.FillBatterCircle) links.FillBatterCircle();
  if (links.PlaySfx) links.PlaySfx(kFoodClickSound);
}

void OrdersGenerator::AddExtraCustomer(int addNum) {
  eng::Time::set_timeScale(1);
  // A level with fewer orders than the extension asks for starts over from its first order, so the
  // player gets every customer paid for and the wave count matches what the slots will show.
  const size_t want = static_cast<size_t>(std::max(0, addNum));
  OrderList next;
  // With three orders in the copy, an addNum of 5 hands out 0, 1, 2, 0, 1.
  if (!orderArrListCopy.empty())
    for (size_t i = 0; i < want; ++i) next.push_back(orderArrListCopy[i % orderArrListCopy.size()]);
  else if (want > 0)
    eng::Log::Warning(kTag, "the level has no orders to hand out again");
  // Replaces what is left instead of adding to it. Clearing the finished flag below lets
  // CheckWaveFinished end the level again.
  orderArrList = std::move(next);
  thisTimeOrderNum_ = static_cast<int>(orderArrList.size());
  waveFinished_ = false;

  // A single extra customer comes in when the last one's walk out ends; more need the routine.
  if (thisTimeOrderNum_ >= 2 && links.StartGenerateRoleAndOrder) links.StartGenerateRoleAndOrder();
  if (links.OnAddCustomerNum) links.OnAddCustomerNum(thisTimeOrderNum_);
  if (ModAchievement* a = ModAchievement::Ins()) a->AddProgress(AchievementType::UseMoreGuests, 1);
  if (ModDailyTask* d = ModDailyTask::Ins()) d->AddProgress(DailyTaskType::AsDivineHelp, 1);
}

std::vector<IOrderSlot*> OrdersGenerator::OrderSlots() const {
  // Built anew on each call without destroyed slots; the bare pointers are for immediate use, not
  // for keeping.
  std::vector<IOrderSlot*> out;
  out.reserve(slots_.size());
  for (const Slot& s : slots_)
    if (s.life) out.push_back(s.slot);
  return out;
}

void OrdersGenerator::OnOrderShown() {
  // The active count falls when the slot closes; the shown count grows until the wave ends.
  ++cutActiveOrderCount;
  ++cutShowedOrderCount;
  waveFinished_ = false;
}

void OrdersGenerator::CheckWaveFinished() {
  // An empty list is not enough, as an order may be taken but not yet shown, or still open. With
  // the last of three on its slot, shown is 3 and active 1; the wave can end once active is 0.
  if (waveFinished_ || HasOrder() || cutShowedOrderCount < thisTimeOrderNum_ || cutActiveOrderCount > 0)
    return;
  // Set before GameWin, so a check made during that call cannot win twice and a reset by
  // AddExtraCustomer inside it is not overwritten.
  waveFinished_ = true;
  cutShowedOrderCount = 0;
  if (links.GameWin)
    links.GameWin();
  else
    eng::Log::Warning(kTag, "the last order has closed but no level end is joined");
  eng::Log::Info(kTag, "最后一个订单结束.");
}

// ---------------------------------------------------------------- the delivery rule

std::optional<OrdersGenerator::Target> OrdersGenerator::FindTarget(int dish, bool juice) const {
  // The passes run in order, the first hit wins and no slot is changed. The pass number is
  // returned because SearchCutDishesIndex times its message by it.
  const std::vector<IOrderSlot*> slots = OrderSlots();
  auto life = [this](IOrderSlot* s) {
    for (const Slot& known : slots_)
      if (known.slot == s) return known.life;
    return eng::Ref<eng::Object>();
  };
  auto firstWanted = [dish](const IOrderSlot& s) -> std::optional<int> {
    for (const auto& [key, wanted] : s.CutOrderFoodIndexDict())
      if (wanted == dish) return key;
    return std::nullopt;
  };

  // Pass 1: the least patient customer; of equal values the first slot keeps it. With patience on
  // and nobody waiting, nothing is delivered at all.
  const GlobalData* gd = GlobalData::Ins();
  if (gd && gd->isOpenPatience) {
    std::map<float, IOrderSlot*> byPatience;
    for (IOrderSlot* s : slots)
      if (s->IsRunningPatience()) byPatience.emplace(s->patienceValue(), s);
    if (byPatience.empty()) return std::nullopt;
    // Only this one customer is tried: if the one at 12 wants dish 3 and the one at 30 wants dish
    // 5, a dish 5 misses here and goes on to pass 2.
    IOrderSlot* least = byPatience.begin()->second;
    if (std::optional<int> key = firstWanted(*least)) return Target{life(least), least, *key, 1};
  }
  // Pass 2: an order waiting for this item alone.
  for (IOrderSlot* s : slots) {
    // Dishes in the air are already gone from this map, so an order of three with two on the way
    // counts as waiting for one. Juice also needs running patience in this pass, though not in the
    // next.
    const IOrderSlot::DishEntries& wanted = s->CutOrderFoodIndexDict();
    if (wanted.size() != 1 || (juice && !s->IsRunningPatience())) continue;
    if (wanted.begin()->second == dish) return Target{life(s), s, wanted.begin()->first, 2};
  }
  // Pass 3: the first order that wants it.
  for (IOrderSlot* s : slots)
    if (std::optional<int> key = firstWanted(*s)) return Target{life(s), s, *key, 3};
  return std::nullopt;
}

void OrdersGenerator::Deliver(const Target& target, int dish, const eng::Vec3& start, int price,
                              const Action& beforeFlight, const Action& afterPay) {
  // Taken at once, so a tap while the item flies cannot pick the same entry.
  target.slot->TakeWantedDish(target.key);
  // The icon is still in place, since taking the dish removed only its wanted entry.
  const eng::Vec3 end = target.slot->DishIconPosition(target.key);
  if (beforeFlight) beforeFlight();

  // The flight may outlast the slot, so life is tested before the bare pointer is used. The order
  // cannot complete until this runs, because its entry in OrderObj2ComId waits for the landing.
  Action land = [life = target.life, slot = target.slot, key = target.key] {
    if (life) slot->HideCutFinishedDish(key);
  };
  // Without an animation controller the dish lands inside this call, before the price is passed
  // on.
  if (FinishAnimCtrl* anim = finishAnimCtrl.get())
    anim->DoFinishAnim(dish, start, end, std::move(land));
  else
    land();

  if (links.SetMainGoalCoinType) links.SetMainGoalCoinType(price);
  if (links.SetMainGoalDishType) links.SetMainGoalDishType(1);
  if (afterPay) afterPay();
  OnFinishOneDish();
}

bool OrdersGenerator::SearchCutDishesIndex(int CutFoodIndex, const eng::Vec3& animStartPos, int CutFsmId,
                                           int cutFoodSellPrice) {
  const std::optional<Target> target = FindTarget(CutFoodIndex, false);
  if (!target) return false;
  // CutFsmId comes from the caller and is not the number of the slot served. The message follows
  // the payment after a pass 1 hit and precedes the flight otherwise.
  const Action taken = [CutFsmId] { Messenger::Broadcast(MessageId::FindFoodSucceed, CutFsmId); };
  const bool first = target->pass == 1;
  Deliver(*target, CutFoodIndex, animStartPos, cutFoodSellPrice, first ? Action() : taken,
          first ? taken : Action());
  return true;
}

bool OrdersGenerator::SearchCutJuice(int CutFoodIndex, const eng::Vec3& startPos, int cutFoodSellPrice,
                                     const Action& findIt) {
  // Unlike a dish, juice sends no message; findIt runs before the flight whichever pass hit.
  const std::optional<Target> target = FindTarget(CutFoodIndex, true);
  if (!target) return false;
  Deliver(*target, CutFoodIndex, startPos, cutFoodSellPrice, findIt, Action());
  return true;
}

std::optional<OrderList> OrdersGenerator::BuildConstantLevelList(std::string_view text) {
  OrderList list;
  for (std::string_view orderPiece : Split(text, '|')) {
    Order order;
    for (std::string_view dishPiece : Split(orderPiece, ',')) {
      // An empty piece adds no dish, but its order stays: "3,5||7" gives three orders, and
      // ShowOrder closes the empty middle one at once. A piece of blanks is not empty and makes
      // the whole list unreadable.
      if (dishPiece.empty()) continue;
      const std::optional<int> dish = ParseDish(dishPiece);
      if (!dish) {
        eng::Log::Error(kTag, "order list \"" + std::string(text) + "\": dish \"" + std::string(dishPiece) +
                                  "\" is not an integer");
        return std::nullopt;
      }
      order.push_back(*dish);
    }
    list.push_back(std::make_shared<const Order>(std::move(order)));
  }
  return list;
}

OrderList OrdersGenerator::BuildOrderList(const std::vector<int>& dishes, int orderNum) {
  if (std::any_of(dishes.begin(), dishes.end(), [](int c) { return c < 0; }))
    eng::Log::Warning(kTag, "negative dish counts serve nothing");
  const size_t total = Pool(dishes).size();
  // Nothing to draw from: generating orders would need dishes the level does not have.
  if (total == 0 || orderNum < 1) {
    eng::Log::Error(kTag, "a generated level needs dishes and customers; it has no orders");
    return {};
  }
  // Seven dishes for three customers are dealt out without repeats. With as many customers as
  // dishes, or more, DishNumMin makes up orders and may repeat dishes.
  std::vector<Order> orders =
      static_cast<size_t>(orderNum) < total ? DishNumMax(dishes, orderNum) : DishNumMin(dishes, orderNum);
  OrderList list;
  list.reserve(orders.size());
  for (Order& o : orders) list.push_back(std::make_shared<const Order>(std::move(o)));
  return list;
}

std::vector<Order> OrdersGenerator::DishNumMax(const std::vector<int>& dishes, int orderNum) {
  if (orderNum < 1) return {};
  std::vector<int> pool = Pool(dishes);
  std::vector<Order> orders(static_cast<size_t>(orderNum));
  // The pool stays sorted, so taking the drawn position removes one entry of that dish.
  while (orders.size() < pool.size()) {
    // Each round gives every order one dish while more dishes than orders remain. Seven dishes for
    // three orders leave 4, then 1, and that one goes to the first order, so the sizes are 3, 2
    // and 2.
    for (Order& order : orders) {
      const size_t p = static_cast<size_t>(Draw(pool.size()));
      order.push_back(pool[p]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(p));
    }
  }
  for (size_t k = 0; k < pool.size(); ++k) orders[k].push_back(pool[k]);
  return orders;
}

std::vector<Order> OrdersGenerator::DishNumMin(const std::vector<int>& dishes, int orderNum) {
  // Counts weigh the draws here but do not limit them, as the pool is never used up. {2, 0, 1} for
  // five customers starts with {0}, {0}, {2}, may lengthen each, then adds two random orders.
  const std::vector<int> pool = Pool(dishes);
  std::vector<Order> orders;
  if (pool.empty()) return orders;
  const size_t n = dishes.size();
  for (size_t i = 0; i + 1 < n; ++i)
    for (int c = 0; c < dishes[i]; ++c) orders.push_back({static_cast<int>(i)});
  // The last type is served by the last non-zero count, even when its own count is 0.
  int lastNonZero = 0;
  // With {2, 3, 0} the value ends at 3, so dish 2 gets three orders.
  for (int c : dishes)
    if (c != 0) lastNonZero = c;
  for (int c = 0; c < lastNonZero; ++c) orders.push_back({static_cast<int>(n - 1)});

  for (Order& order : orders) {
    // Range leaves out its upper bound, so this adds 0 to 2 dishes, and the filling orders below
    // hold 1 to 3.
    const int extra = eng::Random::Range(0, 3);
    for (int e = 0; e < extra; ++e) order.push_back(pool[static_cast<size_t>(Draw(pool.size()))]);
  }
  for (int c = static_cast<int>(orders.size()); c < orderNum; ++c) {
    Order order;
    const int size = eng::Random::Range(1, 4);
    for (int e = 0; e < size; ++e) order.push_back(pool[static_cast<size_t>(Draw(pool.size()))]);
    orders.push_back(std::move(order));
  }
  return orders;
}

// Looks at characters only: one optional sign, then digits. Blanks are refused, unlike in
// ParseDish, and a true result does not promise that the number fits an int.
bool OrdersGenerator::IsInt(std::string_view value) {
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) value.remove_prefix(1);
  return std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<int> OrdersGenerator::TransformArrNoZero(const std::vector<int>& arr) {
  std::vector<int> out;
  // Order and negative values are kept, but positions shift: in {2, 0, 3} the 3 moves from index 2
  // to 1, so an index no longer names a dish.
  std::copy_if(arr.begin(), arr.end(), std::back_inserter(out), [](int v) { return v != 0; });
  return out;
}

std::vector<int> OrdersGenerator::TransformAddedArr(const std::vector<int>& arr) {
  std::vector<int> out = TransformArrNoZero(arr);
  // Running sums over the non-zero values: {2, 0, 3, 1} becomes {2, 5, 6}. Starting at 1 leaves
  // empty and single-value input as it is.
  for (size_t i = 1; i < out.size(); ++i) out[i] += out[i - 1];
  return out;
}

}  // namespace game
