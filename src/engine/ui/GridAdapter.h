#pragma once
// A scrolling grid of many items that only keeps cells for the lines in view (and one line ahead):
// cells leaving the view are deactivated and rebound to items coming in, so long lists cost what a
// screenful costs. Subclass GridAdapter<Holder> and fill a cell's views in UpdateCellViewsHolder.
//
// Layout: `content` must be a direct child of `viewport`; Init anchors it to the viewport's start edge
// (the top of a vertical list, the left of a horizontal one) and sizes it along the axis. Cells are
// copies of `cellTemplate` placed under `content`, in lines of `cellsPerLine` items; the template
// itself is kept inactive. Motion is clamped to the content and runs on unscaled time.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/ui/Events.h"
#include "engine/ui/LayoutElement.h"

namespace eng::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

struct GridParams {
  Ref<Element> cellTemplate;
  Ref<Element> viewport;  // this element when null
  Ref<Element> content;
  enum class Axis { Vertical, Horizontal } axis = Axis::Vertical;
  int cellsPerLine = 1;
  Vec2 spacing{0, 0};
  Padding padding;
};

struct CellHolder {
  virtual ~CellHolder() = default;
  Element* root = nullptr;
  RectTransform* views = nullptr;
  LayoutElement* layout = nullptr;
  int ItemIndex = -1;
};

// Everything that does not depend on the holder type.
class GridAdapterBase : public Behaviour,
                        public IDragBegin,
                        public IDragMove,
                        public IDragEnd,
                        public IWheel {
 public:
  ENG_OBJECT(GridAdapterBase, Behaviour)
  GridParams Parameters;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of its speed a thrown list keeps after a second
  float scrollSensitivity = 60;     // units per wheel notch: about half a list cell
  float velocity = 0;               // scroll offset units per second

  // Measures the cell (its LayoutElement's preferred size, else its rect), anchors and sizes the
  // content and binds the cells in view. Safe to call again after changing Parameters.
  void Init();
  bool initialized() const { return initialized_; }
  // Rebinds every cell in view. A smaller count clamps the offset; keepEndEdge keeps the distance from
  // the content's end edge instead of its start (lists that grow at the start, like chat history).
  void ResetItems(int count, bool keepEndEdge = false, bool keepVelocity = false);
  int ItemCount() const { return count_; }

  // Scrolls so the item's `itemPivot01` point along the axis (0 its start edge, 1 its end edge) sits at
  // `viewportOffset01` of the viewport (0.5 the middle), clamped to the content, easing over `duration`
  // unscaled seconds. `onProgress(t)` gets t in (0, 1] each frame and may return false to stop there.
  // Refused while another one runs, unless `overrideRunning`; also when there are no items.
  bool SmoothScrollTo(int index, float duration, float viewportOffset01 = 0, float itemPivot01 = 0,
                      std::function<bool(float)> onProgress = {}, bool overrideRunning = false);
  bool smoothScrolling() const { return smooth_.active; }
  void StopMovement();

  // Along the axis: 0 shows the start edge, MaxScrollOffset() the end edge.
  float ScrollOffset() const;
  void SetScrollOffset(float offset);
  float MaxScrollOffset() const;
  // Along the axis, padding included.
  float ContentLength() const;
  Vec2 cellSize() const { return cell_; }

  void OnBeginDrag(PointerEvent& e) override;
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent& e) override;
  void OnScroll(PointerEvent& e) override;
  void OnFirstRun() override { OnAdapterStart(); }
  void OnDisabled() override;
  void OnLateFrame() override;

 protected:
  // Called from OnFirstRun; override with an empty one to call Init later, once the data is there.
  virtual void OnAdapterStart() { Init(); }
  // The typed hooks, supplied by GridAdapter<Holder>.
  virtual CellHolder* MakeHolder(Element* root) = 0;
  virtual void BindHolder(CellHolder& h) = 0;
  // Bound cells in item order.
  const std::vector<CellHolder*>& boundHolders() const { return visible_; }

 private:
  struct Slot {
    std::unique_ptr<CellHolder> holder;
    Ref<Element> root;
  };
  int axis() const { return Parameters.axis == GridParams::Axis::Vertical ? 1 : 0; }
  int perLine() const { return Parameters.cellsPerLine > 0 ? Parameters.cellsPerLine : 1; }
  int lineCount() const { return (count_ + perLine() - 1) / perLine(); }
  float stride() const { return cell_[axis()] + Parameters.spacing[axis()]; }
  float padStart() const;
  float viewLength() const;
  RectTransform* viewRect() const;
  RectTransform* contentRect() const;
  void ApplyContentSize();
  void WriteOffset(float offset);
  // Releases cells of lines out of view, binds the lines coming in; `rebindAll` rebinds kept ones too.
  void Refresh(bool rebindAll);
  Slot* Acquire();
  void Release(Slot* s);
  void Place(CellHolder& h);
  void AdvanceSmooth(float dt, float& offset);

  struct Smooth {
    bool active = false;
    float from = 0, to = 0, duration = 0, elapsed = 0;
    std::function<bool(float)> onProgress;
    unsigned run = 0;  // tells a scroll started from inside onProgress from the one that called it
  };

  bool initialized_ = false;
  int count_ = 0;
  Vec2 cell_{0, 0};
  std::vector<std::unique_ptr<Slot>> slots_;  // every cell ever made
  std::vector<Slot*> bound_;
  std::vector<Slot*> pool_;
  std::vector<CellHolder*> visible_;
  Smooth smooth_;
  bool dragging_ = false;
  float pointerStart_ = 0;
  float offsetStart_ = 0;
  float prevOffset_ = 0;
};

template <class Holder = CellHolder>
class GridAdapter : public GridAdapterBase {
  static_assert(std::is_base_of_v<CellHolder, Holder>, "a holder extends CellHolder");

 public:
  // The bound cells in item order; for tests and focus navigation.
  const std::vector<Holder*>& VisibleHolders() const {
    typed_.clear();
    for (CellHolder* h : boundHolders()) typed_.push_back(static_cast<Holder*>(h));
    return typed_;
  }

 protected:
  // When a cell is made and every time it is bound to an item (its ItemIndex is set by then).
  virtual void UpdateCellViewsHolder(Holder& h) = 0;
  // Once per cell made from the template; find the views the binding needs here.
  virtual Holder* CreateHolder(Element* root) {
    auto* h = new Holder();
    h->root = root;
    h->views = root->rectTransform();
    h->layout = root->GetComponent<LayoutElement>();
    return h;
  }

 private:
  CellHolder* MakeHolder(Element* root) final { return CreateHolder(root); }
  void BindHolder(CellHolder& h) final { UpdateCellViewsHolder(static_cast<Holder&>(h)); }
  mutable std::vector<Holder*> typed_;
};

}  // namespace eng::ui

namespace eng {

// Templates write the parameters as one object; keys left out keep their defaults.
template <>
struct FieldCodec<ui::Padding> {
  static Json ToJson(const ui::Padding& p, JsonWriteContext&);
  static void FromJson(const Json& j, ui::Padding& p, JsonReadContext&);
};
template <>
struct FieldCodec<ui::GridParams> {
  static Json ToJson(const ui::GridParams& p, JsonWriteContext& ctx);
  static void FromJson(const Json& j, ui::GridParams& p, JsonReadContext& ctx);
};

}  // namespace eng
