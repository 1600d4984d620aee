#pragma once
// Runs the UI phase of the frame: scales root canvases, builds meshes, sorts canvases and world
// renderers into one back-to-front draw list, hands it to the backend, and answers pointer hit tests.
#include <vector>

#include "engine/World.h"
#include "engine/render/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

class Canvas;

struct HitResult {
  Graphic* graphic = nullptr;
  Element* element = nullptr;
};

class UISystem : public IWorldService {
 public:
  // Registers with the world; `backend` may be null (layout and hit tests still work).
  UISystem(World& world, IRenderBackend* backend);
  ~UISystem() override;
  static UISystem* Current();

  void OnUiPhase() override;
  // Builds the draw list without presenting it (tests and benchmarks).
  void BuildDrawList();
  const DrawList& drawList() const { return list_; }
  Color clearColor{0, 0, 0, 1};

  // The top hittable graphic at a screen point, using the current placement of everything drawn in the
  // last UI phase. Only canvases with a PointerHitTester take part.
  HitResult Raycast(Vec2 screen) const;
  std::vector<HitResult> RaycastAll(Vec2 screen) const;

 private:
  struct Unit;
  struct HitEntry {
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    bool clipped;
    Rect clip;
  };
  void DriveRootCanvas(Canvas& c);
  void CollectUnits();
  void Walk(Element& e, int& index);
  void DrawCanvasUnit(Canvas& canvas, bool hittable);
  void DrawElement(Element& e, Canvas& canvas, bool hittable, bool clipped, Rect clip, bool isUnitRoot);
  void EmitGraphic(Graphic& g, Canvas& canvas, bool hittable, bool clipped, const Rect& clip);
  bool HitGraphic(const HitEntry& h, Vec2 screen) const;

  World& world_;
  IRenderBackend* backend_;
  DrawList list_;
  std::vector<HitEntry> hits_;  // in draw order
  std::vector<UIVertex> scratch_;
  struct UnitKey {
    int layerOrder;
    int order;
    int hierarchyIndex;
    int sequence;
    Canvas* canvas;
    Renderer* renderer;
  };
  std::vector<UnitKey> units_;
  UISystem* previous_ = nullptr;
};

}  // namespace eng::ui
