#pragma once
// A message record: the listener value of its id at broadcast time and the arguments, in typed fields.
#include <cstddef>
#include <cstdint>
#include <new>
#include <tuple>
#include <utility>

#include "core/messaging/Callback.h"

namespace game {

class AsyncMsgInfoBase {
 public:
  explicit AsyncMsgInfoBase(uint32_t id) : eventType(id) {}
  virtual ~AsyncMsgInfoBase() = default;
  AsyncMsgInfoBase(const AsyncMsgInfoBase&) = delete;
  AsyncMsgInfoBase& operator=(const AsyncMsgInfoBase&) = delete;

  virtual void Execute() = 0;
  // Lets go of the listeners once the record is spare.
  virtual void Release() = 0;

  uint32_t eventType;
};

template <class... A>
class AsyncMsgInfo final : public AsyncMsgInfoBase {
 public:
  using AsyncMsgInfoBase::AsyncMsgInfoBase;

  void SetParam(const Callback<A...>& c, A... p) {
    cb = c;
    params = std::tuple<A...>(std::move(p)...);
  }
  void Execute() override {
    // Nothing else can reach this record while it executes, so its copy of the listeners stays put.
    std::apply([this](const A&... p) { cb.InvokeOwned(p...); }, params);
  }
  void Release() override { cb = Callback<A...>(); }

  Callback<A...> cb;
  std::tuple<A...> params;

  // The bus keeps one spare record per id; records beyond that are recycled here rather than freed, so
  // several messages of one id per frame allocate nothing once traffic is steady (main thread only).
  static void* operator new(std::size_t size) {
    if (size == sizeof(AsyncMsgInfo) && s_free) {
      FreeNode* n = s_free;
      s_free = n->next;
      --s_freeCount;
      return n;
    }
    return ::operator new(size);
  }
  static void operator delete(void* p, std::size_t size) {
    if (size == sizeof(AsyncMsgInfo) && s_freeCount < kMaxFree) {
      auto* n = static_cast<FreeNode*>(p);
      n->next = s_free;
      s_free = n;
      ++s_freeCount;
      return;
    }
    ::operator delete(p);
  }

 private:
  struct FreeNode {
    FreeNode* next;
  };
  static constexpr int kMaxFree = 256;
  static inline FreeNode* s_free = nullptr;
  static inline int s_freeCount = 0;
};

}  // namespace game
