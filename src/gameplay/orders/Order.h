#pragma once
// An order is the list of dish ids (food-state ids of the restaurant) one customer wants. Orders are
// built once per level and never changed afterwards, so the order list, its untouched copy and the slot
// showing an order all share the same object.
#include <memory>
#include <vector>

namespace game {

using Order = std::vector<int>;
using OrderRef = std::shared_ptr<const Order>;
using OrderList = std::vector<OrderRef>;

}  // namespace game
