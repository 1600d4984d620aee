#pragma once
// The game's static, process-wide message bus. Listeners register for a numeric message id; messages
// carry zero to three typed arguments and are delivered at once (BroadcastSync) or queued and
// delivered by the next pass (Broadcast, BroadcastAsync), which the bus's driver "[MessengerHelper]"
// runs once per frame. A queued message reaches the listeners registered when it was broadcast, except
// those whose object was destroyed meanwhile; removing the last listener of an id cancels its queued
// messages. All handlers of one id share one signature.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/base/Text.h"
#include "core/base/Type.h"
#include "core/messaging/AsyncMsgInfo.h"
#include "core/messaging/Callback.h"
#include "core/messaging/MessageId.h"

namespace game {

class MessengerHelper;

class Messenger {
 public:
  class ListenerException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  class BroadcastException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // ---- listeners ----
  // Runs after the handlers already there; adding one twice makes it run twice. A handler of another
  // signature than the id's raises ListenerException.
  template <class... A>
  static void AddListener(uint32_t id, const Callback<A...>& handler);
  template <class... A>
  static void AddListener(MessageId id, const Callback<A...>& handler) {
    AddListener<A...>(Raw(id), handler);
  }
  // A member function, its parameter types giving the signature.
  template <class C, class... P>
  static void AddListener(MessageId id, C* target, void (C::*method)(P...)) {
    AddListener<std::decay_t<P>...>(Raw(id), Callback<std::decay_t<P>...>(target, method));
  }

  // Removes the last occurrence of an equal handler (same target and method); when none is left the
  // id is forgotten with its queued messages. An id never used is ignored.
  template <class... A>
  static void RemoveListener(uint32_t id, const Callback<A...>& handler);
  template <class... A>
  static void RemoveListener(MessageId id, const Callback<A...>& handler) {
    RemoveListener<A...>(Raw(id), handler);
  }
  template <class C, class... P>
  static void RemoveListener(MessageId id, C* target, void (C::*method)(P...)) {
    RemoveListener<std::decay_t<P>...>(Raw(id), Callback<std::decay_t<P>...>(target, method));
  }

  // ---- broadcasting ----
  // The argument types pick the listener type (pass a std::string, not a literal, to reach
  // Callback<std::string>); an id without listeners of that type is silently skipped.
  template <class... A>
  static void Broadcast(uint32_t id, A... args) {
    BroadcastAsync<A...>(id, std::move(args)...);
  }
  template <class... A>
  static void Broadcast(MessageId id, A... args) {
    BroadcastAsync<A...>(Raw(id), std::move(args)...);
  }
  template <class... A>
  static void BroadcastAsync(uint32_t id, A... args);
  template <class... A>
  static void BroadcastAsync(MessageId id, A... args) {
    BroadcastAsync<A...>(Raw(id), std::move(args)...);
  }
  template <class... A>
  static void BroadcastSync(uint32_t id, A... args);
  template <class... A>
  static void BroadcastSync(MessageId id, A... args) {
    BroadcastSync<A...>(Raw(id), std::move(args)...);
  }

  // ---- lifetime ----
  static void MarkAsPermanent(uint32_t id);
  static void MarkAsPermanent(MessageId id) { MarkAsPermanent(Raw(id)); }
  // Forgets every id not marked permanent: its listeners and its queued messages.
  static void Cleanup();
  // One delivery pass over what was queued before it began, in broadcast order. A pass asked for from
  // inside a pass does nothing; if a listener throws, the rest of the pass waits for the next one.
  static void Update();
  // Forgets everything, permanent ids and spare records included (a restart, or a test).
  static void Reset();

  static BroadcastException CreateBroadcastSignatureException(uint32_t id);
  static BroadcastException CreateBroadcastSignatureException(MessageId id) {
    return CreateBroadcastSignatureException(Raw(id));
  }

  // The driver, made (and kept across scenes) when missing; null while no world exists.
  static MessengerHelper* Helper();
  static bool IsDriver(const MessengerHelper* helper);

  // ---- inspection ----
  static bool HasEntry(uint32_t id);
  static bool HasEntry(MessageId id) { return HasEntry(Raw(id)); }
  static size_t QueuedCount();
  static bool HasSpareRecord(uint32_t id);
  static bool HasSpareRecord(MessageId id) { return HasSpareRecord(Raw(id)); }

 private:
  static constexpr uint32_t Raw(MessageId id) { return static_cast<uint32_t>(id); }

  struct ListenerBase {
    virtual ~ListenerBase() = default;
  };
  template <class... A>
  struct Listener final : ListenerBase {
    explicit Listener(Callback<A...> c) : cb(std::move(c)) {}
    Callback<A...> cb;
  };
  // One listener type per id; no holder means the entry holds none.
  struct Entry {
    std::unique_ptr<ListenerBase> holder;
    const std::type_info* type = nullptr;
    const std::string* typeName = nullptr;
    template <class... A>
    Callback<A...>* As() const {
      if (!holder || *type != typeid(Callback<A...>)) return nullptr;
      return &static_cast<Listener<A...>*>(holder.get())->cb;
    }
  };
  struct State {
    std::unordered_map<uint32_t, Entry> table;
    std::vector<uint32_t> permanentMessages;
    std::vector<std::unique_ptr<AsyncMsgInfoBase>> queue;
    std::vector<std::unique_ptr<AsyncMsgInfoBase>> working;
    std::unordered_map<uint32_t, std::unique_ptr<AsyncMsgInfoBase>> pool;
    bool delivering = false;
  };
  static State& S();

  template <class... A>
  static std::unique_ptr<AsyncMsgInfoBase> MakeRecord(uint32_t id, const Callback<A...>& cb, A... args);
  static void Enqueue(std::unique_ptr<AsyncMsgInfoBase> record);
  static void ReturnToPool(std::unique_ptr<AsyncMsgInfoBase> record);
  // Drops the id's queued records and its entry.
  static void Forget(uint32_t id);
};

// ---------------------------------------------------------------- templates

template <class... A>
void Messenger::AddListener(uint32_t id, const Callback<A...>& handler) {
  Entry& e = S().table[id];
  if (e.holder && *e.type != typeid(Callback<A...>))
    throw ListenerException(Text::Format(
        "Attempting to add listener with inconsistent signature for event type {0}. Current listeners have "
        "type {1} and listener being added has type {2}",
        id, *e.typeName, TypeName<Callback<A...>>()));
  if (Callback<A...>* current = e.As<A...>()) {
    Callback<A...> combined = *current + handler;
    if (combined) {
      *current = std::move(combined);
      return;
    }
  }
  if (!handler) {
    e = Entry();
    return;
  }
  e.holder = std::make_unique<Listener<A...>>(handler);
  e.type = &typeid(Callback<A...>);
  e.typeName = &TypeName<Callback<A...>>();
}

template <class... A>
void Messenger::RemoveListener(uint32_t id, const Callback<A...>& handler) {
  State& s = S();
  auto it = s.table.find(id);
  if (it == s.table.end()) return;
  Entry& e = it->second;
  if (!e.holder)
    throw ListenerException(Text::Format(
        "Attempting to remove listener with for event type \"{0}\" but current listener is null.", id));
  if (*e.type != typeid(Callback<A...>))
    throw ListenerException(
        Text::Format("Attempting to remove listener with inconsistent signature for event type {0}. Current "
                     "listeners have "
                     "type {1} and listener being removed has type {2}",
                     id, *e.typeName, TypeName<Callback<A...>>()));
  Callback<A...>* current = e.As<A...>();
  Callback<A...> rest = *current - handler;
  if (rest)
    *current = std::move(rest);
  else
    Forget(id);
}

template <class... A>
std::unique_ptr<AsyncMsgInfoBase> Messenger::MakeRecord(uint32_t id, const Callback<A...>& cb, A... args) {
  State& s = S();
  std::unique_ptr<AsyncMsgInfoBase> record;
  if (auto it = s.pool.find(id); it != s.pool.end() && it->second) {
    record = std::move(it->second);
    if (typeid(*record) != typeid(AsyncMsgInfo<A...>)) record.reset();  // a spare of another class
  }
  if (!record) record = std::make_unique<AsyncMsgInfo<A...>>(id);
  static_cast<AsyncMsgInfo<A...>*>(record.get())->SetParam(cb, std::move(args)...);
  return record;
}

template <class... A>
void Messenger::BroadcastAsync(uint32_t id, A... args) {
  State& s = S();
  auto it = s.table.find(id);
  if (it == s.table.end()) return;
  Callback<A...>* cb = it->second.As<A...>();
  if (!cb) return;
  Enqueue(MakeRecord<A...>(id, *cb, std::move(args)...));
}

template <class... A>
void Messenger::BroadcastSync(uint32_t id, A... args) {
  State& s = S();
  auto it = s.table.find(id);
  if (it == s.table.end()) return;
  Callback<A...>* cb = it->second.As<A...>();
  if (!cb) return;
  std::unique_ptr<AsyncMsgInfoBase> record = MakeRecord<A...>(id, *cb, std::move(args)...);
  record->Execute();
  ReturnToPool(std::move(record));
}

}  // namespace game
