#pragma once
// The level's order canvas: the counter positions the customers walk to, and the HUD.
//
// The HUD (TopBar) is held as a behaviour and reached through its registered methods ("OnInit",
// "SetCutLeftPersonNum"), so the canvas works with whatever HUD component the scene data puts there.
#include <map>
#include <string_view>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflection.h"

namespace game {

class OrderCanvas : public eng::Behaviour {
 public:
  ENG_OBJECT(OrderCanvas, eng::Behaviour)

  // ---- scene data ----
  // Its children mark the counter positions; child k is position key k (order slot fsmId k + 1).
  eng::Ref<eng::Element> RolesPos;
  eng::Ref<eng::Behaviour> TopBar;

  // Position key -> world position of its marker, filled when the component is created.
  std::map<int, eng::Vec3> RolesPosDict;

  // Called first by the scene root: initialises the HUD.
  void OnInit();
  // The marker's world position now (the canvas is laid out and scaled after creation, and again when
  // the screen changes), also stored in RolesPosDict; the stored one when the marker is gone.
  eng::Vec3 RolePosition(int key);
  // Calls a registered method without arguments on the HUD; false (logged) when there is none.
  bool CallTopBar(std::string_view method);

 protected:
  void OnCreated() override;
};

}  // namespace game
