/*
 * Keeps the state machines under a name built from owner type and machine name, ticks them and
 * shuts them down. A tick walks a snapshot of raw pointers, so callbacks may create or destroy
 * machines freely. That works because destroyed machines move to m_Retired, which is emptied only
 * when the next tick starts.
 */
#include "core/fsm/FsmManager.h"

#include "core/base/DunmarException.h"
#include "core/fsm/Utility.h"
#include "engine/Log.h"

namespace Dunmar::Fsm {

eng::Routine FsmManager::OnInit() {
  co_await eng::NextFrame{};
}

void FsmManager::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  // A nested tick would clear the snapshot being walked and release machines whose code is still
  // running.
  if (m_Ticking) {
    eng::Log::Error("FsmManager", "OnUpdate called from inside a tick; ignored");
    return;
  }
  m_Retired.clear();
  m_TempFsms.clear();
  if (m_Fsms.empty()) return;
  for (auto& [name, fsm] : m_Fsms) m_TempFsms.push_back(fsm.get());
  m_Ticking = true;
  // Resets the flag on every exit, including an exception from a state; otherwise all later ticks
  // would be ignored.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_Ticking};
  for (FsmBase* fsm : m_TempFsms)
    if (!fsm->IsDestroyed()) fsm->Update(elapseSeconds, realElapseSeconds);
}

void FsmManager::Shutdown() {
  // A state leaving may destroy other machines, so work on a copy of the table.
  std::vector<std::shared_ptr<FsmBase>> all = GetAllFsms();
  for (auto& fsm : all)
    if (!fsm->IsDestroyed()) fsm->Shutdown();
  // Keeps the machines alive for a tick or callback that may have led here.
  for (auto& fsm : all) m_Retired.push_back(std::move(fsm));
  m_Fsms.clear();
  if (!m_Ticking) m_TempFsms.clear();  // a tick in progress is still walking it
}

const game::Type& FsmManager::CheckOwnerType(const game::Type* ownerType) {
  if (!ownerType) throw DunmarException("Owner type is invalid.");
  return *ownerType;
}

bool FsmManager::HasFsm(const game::Type* ownerType, std::string_view name) const {
  return Find(Utility::Text::GetFullName(&CheckOwnerType(ownerType), name)) != nullptr;
}

std::shared_ptr<FsmBase> FsmManager::GetFsm(const game::Type* ownerType, std::string_view name) const {
  return Find(Utility::Text::GetFullName(&CheckOwnerType(ownerType), name));
}

std::vector<std::shared_ptr<FsmBase>> FsmManager::GetAllFsms() const {
  std::vector<std::shared_ptr<FsmBase>> all;
  all.reserve(m_Fsms.size());
  for (auto& [name, fsm] : m_Fsms) all.push_back(fsm);
  return all;
}

bool FsmManager::DestroyFsm(const game::Type* ownerType, std::string_view name) {
  return DestroyByName(Utility::Text::GetFullName(&CheckOwnerType(ownerType), name));
}

// Rebuilds the key from the machine's own owner type and name; the lookup goes by that key, not by
// the pointer, and returns false if nothing is registered under it.
bool FsmManager::DestroyFsm(FsmBase* fsm) {
  if (!fsm) throw DunmarException("FSM is invalid.");
  return DestroyByName(Utility::Text::GetFullName(&fsm->OwnerType(), fsm->Name()));
}

std::shared_ptr<FsmBase> FsmManager::Find(const std::string& fullName) const {
  const auto* fsm = m_Fsms.find(fullName);
  return fsm ? *fsm : nullptr;
}

void FsmManager::Register(std::string fullName, std::shared_ptr<FsmBase> fsm) {
  // An existing entry under this name is kept, and the new machine is not stored.
  m_Fsms.emplace(std::move(fullName), std::move(fsm));
}

bool FsmManager::DestroyByName(const std::string& fullName) {
  std::shared_ptr<FsmBase> fsm = Find(fullName);
  if (!fsm) return false;
  // Runs while the machine is still registered, so its states can find it by name in OnLeave and
  // OnDestroy.
  fsm->Shutdown();
  m_Fsms.erase(fullName);
  m_Retired.push_back(std::move(fsm));
  return true;
}

}  // namespace Dunmar::Fsm
