#include "screens/restaurant/HallBoardBase.h"

#include <algorithm>

#include "core/messaging/Messenger.h"

namespace game {

ENG_REGISTER(HallBoardBase, "HallBoardBase") {}

namespace {

void Append(HallBoardBase::IdList* ids, int fsmId) {
  if (ids) ids->push_back(fsmId);
}

void RemoveFirst(HallBoardBase::IdList* ids, int fsmId) {
  if (!ids) return;
  if (auto it = std::find(ids->begin(), ids->end(), fsmId); it != ids->end()) ids->erase(it);
}

}  // namespace

HallBoardBase::IdList* HallBoardBase::ForGroup(GroupQueues& queues, int groupId) {
  return groupId == 1 || groupId == 2 ? &queues[static_cast<size_t>(groupId - 1)] : nullptr;
}

void HallBoardBase::OnUIShow(const KelmUI::UIArgs& args) {
  KelmUI::UIBehaviour::OnUIShow(args);
  ins_ = eng::Ref<HallBoardBase>(this);
  // Fresh queues before the stations announce themselves.
  for (GroupQueues* q : {&seqComals, &seqTrays, &preDishes, &seqDoSingOne, &seqDoSingTwo})
    for (IdList& ids : *q) ids.clear();
  AddListeners();
}

void HallBoardBase::OnUIClose() {
  KelmUI::UIBehaviour::OnUIClose();
  RemoveListeners();
}

void HallBoardBase::OnDestroyed() {
  RemoveListeners();
  if (ins_.raw() == this) ins_.reset();
}

void HallBoardBase::AddListeners() {
  if (listening_) return;
  listening_ = true;
  Messenger::AddListener(MessageId::AddComalIndex, this, &HallBoardBase::InSertComalIndex);
  Messenger::AddListener(MessageId::RemoveComalIndex, this, &HallBoardBase::RemoveComalIndex);
  Messenger::AddListener(MessageId::AddTrayPreIndex, this, &HallBoardBase::InSertTrayPreIndex);
  Messenger::AddListener(MessageId::RemoveTrayPreIndex, this, &HallBoardBase::RemoveTrayPreIndex);
  Messenger::AddListener(MessageId::AddTrayIndex, this, &HallBoardBase::InsertTrayIndex);
  Messenger::AddListener(MessageId::RemoveTrayIndex, this, &HallBoardBase::RemoveTrayIndex);
  Messenger::AddListener(MessageId::AddDoSingOneIndex, this, &HallBoardBase::AddDoSingOneIndex);
  Messenger::AddListener(MessageId::RemoveDoSingOneIndex, this, &HallBoardBase::RemoveDoSingOneIndex);
  Messenger::AddListener(MessageId::AddDosingTwoIndex, this, &HallBoardBase::AddDosingTwoIndex);
  Messenger::AddListener(MessageId::RemoveDosingTwoIndex, this, &HallBoardBase::RemoveDoSingTwoIndex);
}

void HallBoardBase::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  Messenger::RemoveListener(MessageId::AddComalIndex, this, &HallBoardBase::InSertComalIndex);
  Messenger::RemoveListener(MessageId::RemoveComalIndex, this, &HallBoardBase::RemoveComalIndex);
  Messenger::RemoveListener(MessageId::AddTrayPreIndex, this, &HallBoardBase::InSertTrayPreIndex);
  Messenger::RemoveListener(MessageId::RemoveTrayPreIndex, this, &HallBoardBase::RemoveTrayPreIndex);
  Messenger::RemoveListener(MessageId::AddTrayIndex, this, &HallBoardBase::InsertTrayIndex);
  Messenger::RemoveListener(MessageId::RemoveTrayIndex, this, &HallBoardBase::RemoveTrayIndex);
  Messenger::RemoveListener(MessageId::AddDoSingOneIndex, this, &HallBoardBase::AddDoSingOneIndex);
  Messenger::RemoveListener(MessageId::RemoveDoSingOneIndex, this, &HallBoardBase::RemoveDoSingOneIndex);
  Messenger::RemoveListener(MessageId::AddDosingTwoIndex, this, &HallBoardBase::AddDosingTwoIndex);
  Messenger::RemoveListener(MessageId::RemoveDosingTwoIndex, this, &HallBoardBase::RemoveDoSingTwoIndex);
}

void HallBoardBase::InSertComalIndex(int g, int id) {
  Append(ForGroup(seqComals, g), id);
}
void HallBoardBase::RemoveComalIndex(int g, int id) {
  RemoveFirst(ForGroup(seqComals, g), id);
}
void HallBoardBase::InSertTrayPreIndex(int g, int id) {
  Append(ForGroup(preDishes, g), id);
}
void HallBoardBase::RemoveTrayPreIndex(int g, int id) {
  RemoveFirst(ForGroup(preDishes, g), id);
}
void HallBoardBase::InsertTrayIndex(int g, int id) {
  Append(ForGroup(seqTrays, g), id);
}
void HallBoardBase::RemoveTrayIndex(int g, int id) {
  RemoveFirst(ForGroup(seqTrays, g), id);
}
void HallBoardBase::AddDoSingOneIndex(int g, int id) {
  Append(ForGroup(seqDoSingOne, g), id);
}
void HallBoardBase::RemoveDoSingOneIndex(int g, int id) {
  RemoveFirst(ForGroup(seqDoSingOne, g), id);
}
void HallBoardBase::AddDosingTwoIndex(int g, int id) {
  Append(ForGroup(seqDoSingTwo, g), id);
}
void HallBoardBase::RemoveDoSingTwoIndex(int g, int id) {
  RemoveFirst(ForGroup(seqDoSingTwo, g), id);
}

int HallBoardBase::GetCutIndex(const IdList& ids) {
  return ids.empty() ? 0 : *std::min_element(ids.begin(), ids.end());
}

bool HallBoardBase::IsHasEmptyTrayPos(int FsmGroupId) const {
  return (FsmGroupId == 1 || FsmGroupId == 2) && !seqTrays[static_cast<size_t>(FsmGroupId - 1)].empty();
}

}  // namespace game
