#include "core/json/JTokenPool.h"

#include <mutex>
#include <vector>

namespace KelmPlugin::Data::Json {

#if FK_JSON_POOL

thread_local JTokenPool::Lists JTokenPool::tLists;

namespace {

constexpr std::size_t kSlabBytes = 64 * 1024;

// Every slab stays reachable from here, so leak checkers see the pool as live memory.
std::mutex gSlabsMutex;
std::vector<void*>* gSlabs = nullptr;

}  // namespace

void* JTokenPool::Carve(Lists& lists, std::size_t cls) {
  const std::size_t block = (cls + 1) * kGrain;
  if (static_cast<std::size_t>(lists.end[cls] - lists.bump[cls]) < block) {
    void* slab = ::operator new(kSlabBytes);
    {
      std::lock_guard<std::mutex> lock(gSlabsMutex);
      if (!gSlabs) gSlabs = new std::vector<void*>();
      gSlabs->push_back(slab);
    }
    lists.bump[cls] = static_cast<char*>(slab);
    lists.end[cls] = lists.bump[cls] + kSlabBytes;
  }
  void* p = lists.bump[cls];
  lists.bump[cls] += block;
  return p;
}

#endif

}  // namespace KelmPlugin::Data::Json
