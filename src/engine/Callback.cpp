/*
 * Supplies Callback's non-template helpers: identity tokens for lambdas and the signature-checked
 * lookup behind Named.
 */
#include "engine/Callback.h"

#include <atomic>

namespace eng::detail {

uint64_t NextCallbackToken() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

const MethodInfo* FindCallableMethod(const Object& target, std::string_view name,
                                     std::span<const std::type_index> params) {
  const MethodInfo* m = target.typeInfo().FindMethod(name);
  // Comparing the counts first keeps the loop from indexing past the shorter list.
  if (!m || m->params.size() != params.size()) return nullptr;
  for (size_t i = 0; i < params.size(); ++i)
    if (m->params[i] != params[i]) return nullptr;
  return m;
}

}  // namespace eng::detail
