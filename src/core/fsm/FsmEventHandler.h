#pragma once
// The handler a state subscribes for an event id: (machine, sender, user data). Multicast; a combined
// handler calls its parts in subscription order.
#include <any>

#include "core/base/Delegate.h"

namespace Dunmar::Fsm {

template <class T>
class IFsm;

template <class T>
using FsmEventHandler = game::Delegate<IFsm<T>*, const std::any&, const std::any&>;

}  // namespace Dunmar::Fsm
