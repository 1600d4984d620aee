#pragma once
// Fixed-size blocks for tokens: parsing makes tens of thousands of small tokens, and a free list per
// size and thread is far cheaper than the general heap for them. Blocks come from 64 KB slabs that are
// kept for reuse and never returned; a block freed on another thread joins that thread's list. Under
// AddressSanitizer every block goes to the general heap, so use-after-free is still caught.
#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define FK_JSON_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FK_JSON_POOL 0
#endif
#endif
#ifndef FK_JSON_POOL
#define FK_JSON_POOL 1
#endif

namespace KelmPlugin::Data::Json {

class JTokenPool {
 public:
  static void* Allocate(std::size_t size) {
#if FK_JSON_POOL
    const std::size_t cls = (size + kGrain - 1) / kGrain - 1;
    if (size != 0 && cls < kClasses) {
      Lists& lists = tLists;
      if (Block* b = lists.free[cls]) {
        lists.free[cls] = b->next;
        return b;
      }
      return Carve(lists, cls);
    }
#endif
    return ::operator new(size);
  }

  static void Free(void* p, [[maybe_unused]] std::size_t size) noexcept {
    if (!p) return;
#if FK_JSON_POOL
    const std::size_t cls = (size + kGrain - 1) / kGrain - 1;
    if (size != 0 && cls < kClasses) {
      Lists& lists = tLists;
      auto* b = static_cast<Block*>(p);
      b->next = lists.free[cls];
      lists.free[cls] = b;
      return;
    }
#endif
    ::operator delete(p);
  }

 private:
  static constexpr std::size_t kGrain = 16;
  static constexpr std::size_t kClasses = 8;  // blocks of 16 .. 128 bytes
  struct Block {
    Block* next;
  };
  struct Lists {
    Block* free[kClasses] = {};
    char* bump[kClasses] = {};
    char* end[kClasses] = {};
  };
  static thread_local Lists tLists;

  // A block from the class's current slab, starting a new slab when it is used up.
  static void* Carve(Lists& lists, std::size_t cls);
};

}  // namespace KelmPlugin::Data::Json
