#pragma once
// What the manager knows of every machine, whatever its owner type.
#include <string>
#include <string_view>

#include "core/base/Type.h"

namespace Dunmar::Fsm {

class FsmManager;

class FsmBase {
 public:
  explicit FsmBase(std::string_view name) : m_Name(name) {}
  virtual ~FsmBase() = default;
  FsmBase(const FsmBase&) = delete;
  FsmBase& operator=(const FsmBase&) = delete;

  virtual bool IsRunning() const = 0;
  virtual const std::string& Name() const { return m_Name; }
  virtual int FsmStateCount() const = 0;
  // The current state's type full name; empty when there is none.
  virtual const std::string& CurrentStateName() const = 0;
  virtual float CurrentStateTime() const = 0;
  virtual bool IsDestroyed() const = 0;
  virtual const game::Type& OwnerType() const = 0;

 private:
  // Only the manager ticks and shuts machines down.
  friend class FsmManager;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  virtual void Shutdown() = 0;

  std::string m_Name;
};

}  // namespace Dunmar::Fsm
