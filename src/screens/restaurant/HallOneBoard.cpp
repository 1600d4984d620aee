#include "screens/restaurant/HallOneBoard.h"

#include <algorithm>

#include "core/messaging/Messenger.h"

namespace game {

ENG_REGISTER(HallOneBoard, "HallOneBoard") {}

namespace {

void RemoveFirst(HallOneBoard::IdList& ids, int id) {
  if (auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
}

}  // namespace

void HallOneBoard::OnUIShow(const KelmUI::UIArgs& args) {
  KelmUI::UIBehaviour::OnUIShow(args);
  // Published with fresh queues first: plates register while they are initialised.
  ins_ = eng::Ref<HallOneBoard>(this);
  for (IdList* q :
       {&seqComal, &seqPlate, &seqIndexForMapleAndMayo, &seqIndexForCheese, &seqIndexForStrawberry})
    q->clear();
  if (!listening_) {
    listening_ = true;
    Messenger::AddListener(MessageId::AddComalIndex, this, &HallOneBoard::InSertComalIndex);
    Messenger::AddListener(MessageId::RemoveComalIndex, this, &HallOneBoard::RemoveComalIndex);
    Messenger::AddListener(MessageId::RefreshComalIndexList, this, &HallOneBoard::SetComalsArray);
  }
}

void HallOneBoard::OnUIClose() {
  KelmUI::UIBehaviour::OnUIClose();
  RemoveListeners();
}

void HallOneBoard::OnDestroyed() {
  RemoveListeners();
  if (ins_.raw() == this) ins_.reset();
}

void HallOneBoard::RemoveListeners() {
  if (!listening_) return;
  listening_ = false;
  Messenger::RemoveListener(MessageId::AddComalIndex, this, &HallOneBoard::InSertComalIndex);
  Messenger::RemoveListener(MessageId::RemoveComalIndex, this, &HallOneBoard::RemoveComalIndex);
  Messenger::RemoveListener(MessageId::RefreshComalIndexList, this, &HallOneBoard::SetComalsArray);
}

void HallOneBoard::AddPlateIndex(int id) {
  seqPlate.push_back(id);
}
void HallOneBoard::RemovePlateIndex(int id) {
  RemoveFirst(seqPlate, id);
}
void HallOneBoard::AddOriginalFoodIndex(int id) {
  seqIndexForMapleAndMayo.push_back(id);
}
void HallOneBoard::RemoveOriginalFoodIndex(int id) {
  RemoveFirst(seqIndexForMapleAndMayo, id);
}
void HallOneBoard::AddCheeseSeqIndexList(int id) {
  seqIndexForCheese.push_back(id);
}
void HallOneBoard::RemoveCheeseSeqIndexList(int id) {
  RemoveFirst(seqIndexForCheese, id);
}
void HallOneBoard::AddStrawberrySeqIndexList(int id) {
  seqIndexForStrawberry.push_back(id);
}
void HallOneBoard::RemoveStrawberrySeqIndexList(int id) {
  RemoveFirst(seqIndexForStrawberry, id);
}
void HallOneBoard::InSertComalIndex(int, int comalIndex) {
  seqComal.push_back(comalIndex);
}
void HallOneBoard::RemoveComalIndex(int, int comalIndex) {
  RemoveFirst(seqComal, comalIndex);
}

int HallOneBoard::GetCutIndex(const IdList& ids) {
  return ids.empty() ? 0 : *std::min_element(ids.begin(), ids.end());
}

int HallOneBoard::GetCutSeqIndex(std::span<int> slots) {
  const size_t n = std::min<size_t>(slots.size(), 4);
  for (size_t i = 0; i < n; ++i) {
    if (slots[i] == 0) {
      slots[i] = static_cast<int>(i) + 1;
      return slots[i];
    }
  }
  return 0;
}

}  // namespace game
