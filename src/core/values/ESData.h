#pragma once
// A value saved under `Name` in the encrypted preferences store; with AutoSave every assignment (also
// of an equal value) writes it. A key the store does not hold yet gets the default, written at once when
// auto-saving; a held key is loaded without being written back. Save and Load use the store's typed
// write and read of T (an unreadable or damaged entry loads as 0 or false).
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "core/security/PrefsStoreAES.h"
#include "core/values/EventData.h"

namespace game {

template <class T>
class ESData : public EventData<T> {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t> ||
                    std::is_same_v<T, float> || std::is_same_v<T, double>,
                "the store reads and writes int, bool, 64-bit int, float and double");
  using Store = KelmPlugin::Security::PrefsStoreAES;

 public:
  // Overrides of Save and Load in a subclass are not used here: the object is not complete yet.
  ESData(std::string name, T defaultValue, bool autoSave) : AutoSave(autoSave), name_(std::move(name)) {
    if (!Store::hasKey(name_))
      ESData::SetValue(defaultValue);  // no listener can be attached yet
    else
      EventData<T>::SetValue(ESData::Load());
  }

  const std::string& Name() const { return name_; }

  void SetValue(T value) override {
    EventData<T>::SetValue(std::move(value));
    if (AutoSave) Save();
  }

  virtual void Save() {
    const T& v = this->_value;
    if constexpr (std::is_same_v<T, int>)
      Store::SetInt(name_, v);
    else if constexpr (std::is_same_v<T, bool>)
      Store::SetBool(name_, v);
    else if constexpr (std::is_same_v<T, std::int64_t>)
      Store::SetLong(name_, v);
    else if constexpr (std::is_same_v<T, float>)
      Store::SetFloat(name_, v);
    else
      Store::SetDouble(name_, v);
  }

  virtual T Load() {
    if constexpr (std::is_same_v<T, int>)
      return Store::GetInt(name_, 0);
    else if constexpr (std::is_same_v<T, bool>)
      return Store::GetBool(name_, false);
    else if constexpr (std::is_same_v<T, std::int64_t>)
      return Store::GetLong(name_, 0);
    else if constexpr (std::is_same_v<T, float>)
      return Store::GetFloat(name_, 0.f);
    else
      return Store::GetDouble(name_, 0.0);
  }

  bool AutoSave;

 private:
  std::string name_;
};

}  // namespace game
