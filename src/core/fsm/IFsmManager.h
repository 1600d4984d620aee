#pragma once
// The state-machine manager as its users see it. Machines are registered under the full name of
// (owner type, name); a missing name is the empty name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/DunmarException.h"
#include "core/base/Text.h"
#include "core/base/Type.h"
#include "core/fsm/Fsm.h"
#include "core/fsm/FsmBase.h"
#include "core/fsm/IFsm.h"
#include "core/fsm/Utility.h"

namespace Dunmar::Fsm {

class IFsmManager {
 public:
  virtual ~IFsmManager() = default;

  virtual int Count() const = 0;

  template <class T>
  bool HasFsm(std::string_view name = {}) const {
    return Find(Utility::Text::GetFullName<T>(name)) != nullptr;
  }
  bool HasFsm(const game::Type* ownerType) const { return HasFsm(ownerType, {}); }
  virtual bool HasFsm(const game::Type* ownerType, std::string_view name) const = 0;

  // None when absent.
  template <class T>
  std::shared_ptr<IFsm<T>> GetFsm(std::string_view name = {}) const {
    return std::dynamic_pointer_cast<Fsm<T>>(Find(Utility::Text::GetFullName<T>(name)));
  }
  std::shared_ptr<FsmBase> GetFsm(const game::Type* ownerType) const { return GetFsm(ownerType, {}); }
  virtual std::shared_ptr<FsmBase> GetFsm(const game::Type* ownerType, std::string_view name) const = 0;

  // Every machine, in the order they were created.
  virtual std::vector<std::shared_ptr<FsmBase>> GetAllFsms() const = 0;

  // Builds the machine (every state's OnInit runs now) and registers it; the caller then starts it.
  // A machine whose construction fails is not registered.
  template <class T>
  std::shared_ptr<IFsm<T>> CreateFsm(std::string_view name, T* owner, FsmStates<T> states) {
    std::string fullName = Utility::Text::GetFullName<T>(name);
    if (Find(fullName)) throw DunmarException(game::Text::Format("Already exist FSM '{0}'.", fullName));
    auto fsm = std::make_shared<Fsm<T>>(name, owner, std::move(states));
    Register(std::move(fullName), fsm);
    return fsm;
  }
  template <class T>
  std::shared_ptr<IFsm<T>> CreateFsm(T* owner, FsmStates<T> states) {
    return CreateFsm<T>(std::string_view(), owner, std::move(states));
  }

  // Shuts the machine down (its current state leaves with the shutdown flag, every state is
  // destroyed) and unregisters it; false when no such machine is registered.
  template <class T>
  bool DestroyFsm(std::string_view name = {}) {
    return DestroyByName(Utility::Text::GetFullName<T>(name));
  }
  template <class T>
  bool DestroyFsm(IFsm<T>* fsm) {
    if (!fsm) throw DunmarException("FSM is invalid.");
    return DestroyByName(Utility::Text::GetFullName<T>(fsm->Name()));
  }
  template <class T>
  bool DestroyFsm(const std::shared_ptr<IFsm<T>>& fsm) {
    return DestroyFsm<T>(fsm.get());
  }
  bool DestroyFsm(const game::Type* ownerType) { return DestroyFsm(ownerType, {}); }
  virtual bool DestroyFsm(const game::Type* ownerType, std::string_view name) = 0;
  virtual bool DestroyFsm(FsmBase* fsm) = 0;
  bool DestroyFsm(const std::shared_ptr<FsmBase>& fsm) { return DestroyFsm(fsm.get()); }

 protected:
  virtual std::shared_ptr<FsmBase> Find(const std::string& fullName) const = 0;
  virtual void Register(std::string fullName, std::shared_ptr<FsmBase> fsm) = 0;
  virtual bool DestroyByName(const std::string& fullName) = 0;
};

}  // namespace Dunmar::Fsm
