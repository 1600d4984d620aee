#pragma once
// An observable value: every assignment, also of an equal value, reports (old, new) to its listener.
#include <utility>

#include "engine/Callback.h"

namespace game {

template <class T>
class EventData {
 public:
  EventData() = default;
  explicit EventData(T value) : _value(std::move(value)) {}
  virtual ~EventData() = default;

  const T& Value() const { return _value; }
  virtual void SetValue(T value) {
    T old = std::move(_value);
    _value = std::move(value);
    OnValueChange(old, _value);  // an empty callback, or one whose target is gone, does nothing
  }

  // (old value, new value).
  eng::Callback<const T&, const T&> OnValueChange;

 protected:
  T _value{};
};

}  // namespace game
