/*
 * Answers where each counter position is, and passes calls without arguments to the HUD by method
 * name. Positions are stored at creation and refreshed by each lookup that finds its marker.
 */
#include "gameplay/roles/OrderCanvas.h"

#include <string>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"

namespace game {

ENG_REGISTER(OrderCanvas, "OrderCanvas") {
  t.Field("RolesPos", &OrderCanvas::RolesPos)
      .Field("TopBar", &OrderCanvas::TopBar)
      .Method("OnInit", &OrderCanvas::OnInit);
}

namespace {
constexpr const char* kTag = "OrderCanvas";
}

void OrderCanvas::OnCreated() {
  RolesPosDict.clear();
  if (!RolesPos) {
    eng::Log::Warning(kTag, "no counter positions (RolesPos) set");
    return;
  }
  for (size_t i = 0; i < RolesPos->childCount(); ++i)
    RolesPosDict[static_cast<int>(i)] = RolesPos->GetChild(i)->transform().position();
}

void OrderCanvas::OnInit() {
  CallTopBar("OnInit");
}

// Gives the origin for a key that has neither a marker nor a stored position.
eng::Vec3 OrderCanvas::RolePosition(int key) {
  if (RolesPos && key >= 0)
    if (eng::Element* mark = RolesPos->GetChild(static_cast<size_t>(key)))
      return RolesPosDict[key] = mark->transform().position();
  const auto it = RolesPosDict.find(key);
  return it != RolesPosDict.end() ? it->second : eng::Vec3(0);
}

bool OrderCanvas::CallTopBar(std::string_view method) {
  eng::Behaviour* hud = TopBar.get();
  const eng::MethodInfo* m = hud ? hud->typeInfo().FindMethod(method) : nullptr;
  // A method that takes parameters is refused like a missing one, since the call below passes an
  // empty argument list.
  if (!m || !m->params.empty()) {
    eng::Log::Warning(kTag, "the HUD cannot " + std::string(method));
    return false;
  }
  m->invoke(*hud, {});
  return true;
}

}  // namespace game
