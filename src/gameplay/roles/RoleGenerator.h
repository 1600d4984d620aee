#pragma once
// Brings the customers in. Six customer figures (the generator's first six children) walk from an entry
// point at the left or right edge to a free counter position, take the next order from the order list
// and open that position's order slot; when the slot closes they walk out and are free again.
//
// Positions are worked out in the figures' parent space (the generator's own element), whose origin is
// the middle of the restaurant: "left of 0" there is the left half of the room.
#include <functional>
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "gameplay/orders/Order.h"

namespace game {

class OrderCanvas;
class OrdersGenerator;

class RoleGenerator : public eng::Behaviour {
 public:
  ENG_OBJECT(RoleGenerator, eng::Behaviour)

  static constexpr int kModelCount = 6;
  // Fewer idle figures than this and nobody new comes in.
  static constexpr int kMinIdleModels = 3;
  static constexpr float kFirstArrivalDelay = 1.f;
  static constexpr float kArrivalPause = 5.f;

  // ---- scene data ----
  eng::Ref<game::OrderCanvas> orderCanvas;          // counter positions and the HUD
  eng::Ref<game::OrdersGenerator> ordersGenerator;  // the level's order list
  eng::Ref<eng::Element> leftPos, rightPos;         // entry and exit points
  eng::Vec3 leftDir{0, 0, 0};                       // facing rotations (Euler angles)
  eng::Vec3 rightDir{0, 180, 0};

  // Joined by the scene root; an unset link does nothing.
  struct Links {
    std::function<void()> StartTuorial;  // the restaurant steps of the tutorial (HallSceneManager)
    // Opens the slot fsmId with the order; the order list's ShowOrderContent when unset.
    std::function<void(int fsmId, const OrderRef& order)> ShowOrderContent;
  } links;

  // ---- state ----
  std::vector<eng::Ref<eng::Element>> RolesList;       // idle figures
  std::map<int, eng::Ref<eng::Element>> CutRolesDict;  // position key -> figure there or walking in
  std::map<int, eng::Vec3> DynRolesPosDict;            // position key -> world position
  std::vector<int> DynRolesPosDictKeyList;             // free position keys

  // Called by the scene root after the order list: collects the figures and the positions, then starts
  // the arrivals.
  void OnInit();
  // (Re)starts the arrival routine: an attempt 1 s from now, then one every 6 s until it stops itself.
  void StartGenerateRoleAndOrder();
  bool IsGenerating() const;
  // One arrival attempt.
  void GenerateOneRole();
  // Position justNowEmptyIndex - 1 is free again (its slot closed).
  void UpdateDynRolesPosDictKeyList(int justNowEmptyIndex);
  // The customer of position customerIndex - 1 walks out; when out, the next one may come in.
  void CallSomeOneLeave(int customerIndex);

 protected:
  void OnDestroyed() override;

 private:
  eng::Routine OnTimeExecute();
  void StopGenerating();
  bool HasOrder() const;
  // The figure goes back to the idle set, hidden.
  void MakeIdle(eng::Element& model);
  void Arrived(eng::Ref<eng::Element> model, int key, OrderRef order);
  void LeftRoom(eng::Ref<eng::Element> model);
  static void Play(eng::Element& model, const char* state);
  // A world position in the figure's parent space.
  static eng::Vec3 ToLocal(const eng::Element& model, const eng::Vec3& world);

  eng::RoutineId _onTimeExecute = 0;
  int modelCount_ = kModelCount;  // figures collected at OnInit
};

}  // namespace game
