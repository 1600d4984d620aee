#pragma once
// The game's one state-machine manager: a module that ticks every machine once per frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/OrderedMap.h"
#include "core/fsm/DunmarModule.h"
#include "core/fsm/FsmBase.h"
#include "core/fsm/IFsmManager.h"

namespace Dunmar::Fsm {

class FsmManager final : public DunmarModule, public IFsmManager {
 public:
  FsmManager() = default;
  ~FsmManager() override = default;

  int Priority() const override { return 60; }
  // Waits one frame.
  eng::Routine OnInit() override;
  // Ticks every machine registered when the tick starts, in creation order; a machine destroyed
  // meanwhile is skipped, one created meanwhile waits for the next tick.
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
  // Shuts every machine down in creation order and forgets them all.
  void Shutdown() override;

  using IFsmManager::DestroyFsm;
  using IFsmManager::GetFsm;
  using IFsmManager::HasFsm;

  int Count() const override { return static_cast<int>(m_Fsms.size()); }
  bool HasFsm(const game::Type* ownerType, std::string_view name) const override;
  std::shared_ptr<FsmBase> GetFsm(const game::Type* ownerType, std::string_view name) const override;
  std::vector<std::shared_ptr<FsmBase>> GetAllFsms() const override;
  bool DestroyFsm(const game::Type* ownerType, std::string_view name) override;
  bool DestroyFsm(FsmBase* fsm) override;

 protected:
  std::shared_ptr<FsmBase> Find(const std::string& fullName) const override;
  void Register(std::string fullName, std::shared_ptr<FsmBase> fsm) override;
  bool DestroyByName(const std::string& fullName) override;

 private:
  static const game::Type& CheckOwnerType(const game::Type* ownerType);

  game::StringOrderedMap<std::shared_ptr<FsmBase>> m_Fsms;
  std::vector<FsmBase*> m_TempFsms;
  // Destroyed machines stay alive until the next tick begins: the tick in progress, or the state
  // callback that destroyed them, may still be running their code.
  std::vector<std::shared_ptr<FsmBase>> m_Retired;
  bool m_Ticking = false;
};

}  // namespace Dunmar::Fsm
