/*
 * Runs the traffic of customers between a set of idle figures and a set of free counter positions.
 * The timed routine and each finished exit both lead to GenerateOneRole, which takes one figure,
 * one position key and one order and starts the walk in. Arrived then opens the slot, and
 * CallSomeOneLeave later sends the figure out and LeftRoom returns it to the idle list. Keys and
 * slots differ by one: key 0 is slot 1. OnInit has to run first, since it fills the lists that the
 * other methods share.
 */
#include "gameplay/roles/RoleGenerator.h"

#include <algorithm>
#include <string>

#include "core/util/Config.h"
#include "data/player/GlobalData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "gameplay/orders/OrdersGenerator.h"
#include "gameplay/roles/OrderCanvas.h"
#include "gameplay/roles/RoleModel.h"

namespace game {

ENG_REGISTER(RoleGenerator, "RoleGenerator") {
  t.Field("orderCanvas", &RoleGenerator::orderCanvas)
      .Field("ordersGenerator", &RoleGenerator::ordersGenerator)
      .Field("leftPos", &RoleGenerator::leftPos)
      .Field("rightPos", &RoleGenerator::rightPos)
      .Field("leftDir", &RoleGenerator::leftDir)
      .Field("rightDir", &RoleGenerator::rightDir)
      .Method("OnInit", &RoleGenerator::OnInit)
      .Method("StartGenerateRoleAndOrder", &RoleGenerator::StartGenerateRoleAndOrder)
      .Method("UpdateDynRolesPosDictKeyList", &RoleGenerator::UpdateDynRolesPosDictKeyList)
      .Method("CallSomeOneLeave", &RoleGenerator::CallSomeOneLeave);
}

namespace {

constexpr const char* kTag = "RoleGenerator";

float WalkTime() {
  return Config::Ins()->CustomerComeInTime;
}

// Either side with even odds; the other one when only one is set.
eng::Element* PickSide(const eng::Ref<eng::Element>& left, const eng::Ref<eng::Element>& right) {
  // A draw of 0.2 asks for the left; with no left set the right is returned, and null comes back
  // only when both are unset.
  const bool wantLeft = eng::Random::Value() < 0.5f;
  eng::Element* first = wantLeft ? left.get() : right.get();
  return first ? first : (wantLeft ? right.get() : left.get());
}

}  // namespace

void RoleGenerator::OnInit() {
  // The old routine must end before the lists it reads are rebuilt.
  StopGenerating();
  CutRolesDict.clear();
  DynRolesPosDict.clear();
  DynRolesPosDictKeyList.clear();
  if (OrderCanvas* canvas = orderCanvas.get()) {
    for (const auto& [key, pos] : canvas->RolesPosDict) {
      // Only the keys come from the canvas's map; the position itself is asked for by key, as it
      // is again on each arrival.
      DynRolesPosDict[key] = canvas->RolePosition(key);
      DynRolesPosDictKeyList.push_back(key);
    }
  } else {
    eng::Log::Error(kTag, "no order canvas: the counter has no positions");
  }
  if (!ordersGenerator) eng::Log::Error(kTag, "no order list: nobody will come in");

  RolesList.clear();
  const size_t count = std::min<size_t>(kModelCount, element().childCount());
  if (count < kModelCount)
    eng::Log::Warning(kTag, "only " + std::to_string(count) + " customer figures below " + element().Path());
  for (size_t i = 0; i < count; ++i) {
    eng::Element* model = element().GetChild(i);
    model->SetActive(false);
    RolesList.emplace_back(model);
  }
  // The guidance check compares the idle count with this number, so a scene with fewer than six
  // figures can still count as having everyone idle.
  modelCount_ = static_cast<int>(count);
  StartGenerateRoleAndOrder();
}

void RoleGenerator::StartGenerateRoleAndOrder() {
  StopGenerating();
  // Leaving here keeps the id at 0, so IsGenerating reports false and a later call can start the
  // routine.
  if (!element().activeInHierarchy()) {
    eng::Log::Warning(kTag, "inactive: customers cannot come in");
    return;
  }
  _onTimeExecute = StartRoutine(OnTimeExecute());
}

bool RoleGenerator::IsGenerating() const {
  eng::World* world = eng::World::CurrentOrNull();
  // A stored id alone is not enough: the world must still be running that routine.
  return _onTimeExecute != 0 && world && world->RoutineRunning(_onTimeExecute);
}

void RoleGenerator::StopGenerating() {
  if (_onTimeExecute != 0) StopRoutine(_onTimeExecute);
  _onTimeExecute = 0;
}

// Attempts fall at 1 s, 7 s, 13 s and so on. GenerateOneRole may stop this very routine from
// inside the loop.
eng::Routine RoleGenerator::OnTimeExecute() {
  for (;;) {
    co_await eng::Seconds{kFirstArrivalDelay};
    GenerateOneRole();
    co_await eng::Seconds{kArrivalPause};
  }
}

bool RoleGenerator::HasOrder() const {
  return ordersGenerator && ordersGenerator->HasOrder();
}

void RoleGenerator::GenerateOneRole() {
  const int idle = static_cast<int>(RolesList.size());
  // The first-run guidance keeps one customer in the room at a time.
  if (GlobalData::IsRunSpeGuidance || (GlobalData::IsRunningGuidance && idle < modelCount_)) return;
  if (DynRolesPosDictKeyList.empty() || !HasOrder()) {
    // The counter is full or the list is done: from now on each leaving customer brings the next one.
    // Ending here keeps every figure and position in play (no one is left standing at the door).
    StopGenerating();
    return;
  }
  // With six figures, attempts pass at 6, 5, 4 and 3 idle, so at most four are out at once. The
  // routine is not stopped here, and its next attempt checks again.
  if (idle < kMinIdleModels) return;

  const auto pick = RolesList.begin() + eng::Random::Range(0, idle);
  eng::Ref<eng::Element> model = *pick;
  RolesList.erase(pick);
  // A figure that no longer exists has now left the idle list for good; no position or order has
  // been taken yet.
  if (!model) return;
  model->SetActive(true);
  if (eng::Element* entry = PickSide(leftPos, rightPos))
    model->transform().set_localPosition(ToLocal(*model, entry->transform().position()));
  // The facing follows the place just set, so this has to come after the move: an entry at local x
  // = -300 gives leftDir.
  model->transform().set_localEulerAngles(model->transform().localPosition().x < 0 ? leftDir : rightDir);

  const auto freeIt =
      DynRolesPosDictKeyList.begin() + eng::Random::Range(0, static_cast<int>(DynRolesPosDictKeyList.size()));
  const int key = *freeIt;
  // The key leaves the free list before the walk starts, so no other customer can be sent to the
  // same position meanwhile.
  DynRolesPosDictKeyList.erase(freeIt);
  CutRolesDict[key] = model;
  eng::Vec3 world = orderCanvas ? orderCanvas->RolePosition(key) : DynRolesPosDict[key];
  DynRolesPosDict[key] = world;
  eng::Vec3 target = ToLocal(*model, world);
  // The walk ends on the parent's z = 0 plane, whatever depth the counter position has.
  target.z = 0;

  // HasOrder above has already shown that ordersGenerator is set. The order is taken only after
  // the checks that can end the attempt early.
  OrderRef order = ordersGenerator->GetOrderList();
  if (!order || order->empty()) {
    // Nothing to open a slot with: the position and the figure stay in play.
    eng::Log::Warning(kTag, "an empty order: nobody comes to position " + std::to_string(key));
    CutRolesDict.erase(key);
    DynRolesPosDictKeyList.push_back(key);
    MakeIdle(*model);
    return;
  }

  Play(*model, RoleModel::kWalk);
  eng::Tweens::Kill(model->transform());
  eng::Tweens::MoveLocal(model->transform(), target, WalkTime())
      .SetEase(eng::Ease::Linear)
      .OnComplete([self = eng::Ref<RoleGenerator>(this), model, key, order] {
        if (self) self->Arrived(model, key, order);
      });
}

// Ends the walk in. The figure turns to rightDir whichever side it came from, the slot opens
// through the link if one is set and otherwise through the order list, and only then may the
// tutorial start. Nothing here remembers that start, so it is called at each arrival while the
// guidance is running and unfinished.
void RoleGenerator::Arrived(eng::Ref<eng::Element> model, int key, OrderRef order) {
  if (!model) return;
  model->transform().set_localEulerAngles(rightDir);
  Play(*model, RoleModel::kIdle);
  if (orderCanvas) orderCanvas->CallTopBar("SetCutLeftPersonNum");
  if (links.ShowOrderContent)
    links.ShowOrderContent(key + 1, order);
  else if (ordersGenerator)
    ordersGenerator->ShowOrderContent(key + 1, order);
  const GlobalData* gd = GlobalData::Ins();
  if (GlobalData::IsRunningGuidance && gd && !gd->IsFinishGuidance() && links.StartTuorial)
    links.StartTuorial();
}

// Turns the slot number back into a key: slot 3 frees key 2. A slot whose key was not loaded by
// OnInit is logged and ignored.
void RoleGenerator::UpdateDynRolesPosDictKeyList(int justNowEmptyIndex) {
  const int key = justNowEmptyIndex - 1;
  if (!DynRolesPosDict.contains(key)) {
    eng::Log::Warning(kTag, "no counter position for slot " + std::to_string(justNowEmptyIndex));
    return;
  }
  // Freed twice would let two customers walk to the same place.
  if (std::find(DynRolesPosDictKeyList.begin(), DynRolesPosDictKeyList.end(), key) !=
      DynRolesPosDictKeyList.end())
    return;
  DynRolesPosDictKeyList.push_back(key);
}

void RoleGenerator::CallSomeOneLeave(int customerIndex) {
  // With no free key the call does nothing, so on a full counter the position has to be freed
  // before its customer is told to leave. This method does not free it.
  if (DynRolesPosDictKeyList.empty()) return;
  const auto it = CutRolesDict.find(customerIndex - 1);
  if (it == CutRolesDict.end()) {
    eng::Log::Warning(kTag, "nobody stands at slot " + std::to_string(customerIndex));
    return;
  }
  eng::Ref<eng::Element> model = it->second;
  // The entry goes before the walk out, so the position can already be given to someone else while
  // this figure is still in the room.
  CutRolesDict.erase(it);
  if (!model) return;

  // A walk in that is still under way must not compete with the walk out.
  eng::Tweens::Kill(model->transform());
  eng::Element* exit = PickSide(leftPos, rightPos);
  if (!exit) {
    LeftRoom(model);
    return;
  }
  const eng::Vec3 target = ToLocal(*model, exit->transform().position());
  Play(*model, RoleModel::kWalk);
  // The reverse of the entry rule: a figure leaving towards negative x gets rightDir, where one
  // entering from there gets leftDir.
  model->transform().set_localEulerAngles(target.x < 0 ? rightDir : leftDir);
  eng::Tweens::MoveLocal(model->transform(), target, WalkTime())
      .SetEase(eng::Ease::Linear)
      .OnComplete([self = eng::Ref<RoleGenerator>(this), model] {
        if (self) self->LeftRoom(model);
      });
}

void RoleGenerator::LeftRoom(eng::Ref<eng::Element> model) {
  if (!model) return;
  // The figure must be idle again before the next attempt counts: with four of six out, idle rises
  // from 2 to 3 and the attempt can pass.
  MakeIdle(*model);
  if (HasOrder()) GenerateOneRole();
}

void RoleGenerator::MakeIdle(eng::Element& model) {
  model.SetActive(false);
  // The list is not checked for duplicates, so call this once for each figure taken out of it.
  RolesList.emplace_back(&model);
}

void RoleGenerator::Play(eng::Element& model, const char* state) {
  if (RoleModel* anim = model.GetComponent<RoleModel>()) anim->Play(state);
}

eng::Vec3 RoleGenerator::ToLocal(const eng::Element& model, const eng::Vec3& world) {
  const eng::Transform* parent = model.transform().parent();
  return parent ? parent->InverseTransformPoint(world) : world;
}

void RoleGenerator::OnDestroyed() {
  // Walks still in progress hold only a checked reference to this object, so their endings do
  // nothing after it is gone.
  StopGenerating();
}

}  // namespace game
