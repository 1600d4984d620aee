/*
 * Shows a long list or grid with few elements by creating cells just for the lines in view and
 * reusing them as the content scrolls. Init must succeed first: it measures the cell and sizes the
 * content, and until then ResetItems merely stores the count. The scroll offset lives in the
 * content's anchored position; dragging, the wheel, smooth scrolls and inertia all change it there
 * and then call Refresh, which recycles and binds cells. OnLateFrame advances whatever motion is
 * running once per frame.
 */
#include "engine/ui/GridAdapter.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/ui/ScrollView.h"

namespace eng {

Json FieldCodec<ui::Padding>::ToJson(const ui::Padding& p, JsonWriteContext&) {
  return Json{{"left", p.left}, {"right", p.right}, {"top", p.top}, {"bottom", p.bottom}};
}

// A missing key leaves that side as it was; anything but an object throws.
void FieldCodec<ui::Padding>::FromJson(const Json& j, ui::Padding& p, JsonReadContext& ctx) {
  if (!j.is_object()) detail::ThrowFieldType("object", j);
  for (auto [key, member] : {std::pair{"left", &ui::Padding::left}, std::pair{"right", &ui::Padding::right},
                             std::pair{"top", &ui::Padding::top}, std::pair{"bottom", &ui::Padding::bottom}})
    if (auto it = j.find(key); it != j.end()) FieldCodec<float>::FromJson(*it, p.*member, ctx);
}

Json FieldCodec<ui::GridParams>::ToJson(const ui::GridParams& p, JsonWriteContext& ctx) {
  return Json{{"cellTemplate", FieldCodec<Ref<Element>>::ToJson(p.cellTemplate, ctx)},
              {"viewport", FieldCodec<Ref<Element>>::ToJson(p.viewport, ctx)},
              {"content", FieldCodec<Ref<Element>>::ToJson(p.content, ctx)},
              {"axis", FieldCodec<ui::GridParams::Axis>::ToJson(p.axis, ctx)},
              {"cellsPerLine", p.cellsPerLine},
              {"spacing", FieldCodec<Vec2>::ToJson(p.spacing, ctx)},
              {"padding", FieldCodec<ui::Padding>::ToJson(p.padding, ctx)}};
}

void FieldCodec<ui::GridParams>::FromJson(const Json& j, ui::GridParams& p, JsonReadContext& ctx) {
  if (!j.is_object()) detail::ThrowFieldType("object", j);
  // Picks the codec from the member's own type and leaves the member unchanged when its key is
  // missing.
  auto read = [&](const char* key, auto& member) {
    if (auto it = j.find(key); it != j.end())
      FieldCodec<std::decay_t<decltype(member)>>::FromJson(*it, member, ctx);
  };
  read("cellTemplate", p.cellTemplate);
  read("viewport", p.viewport);
  read("content", p.content);
  read("axis", p.axis);
  read("cellsPerLine", p.cellsPerLine);
  read("spacing", p.spacing);
  read("padding", p.padding);
}

}  // namespace eng

namespace eng::ui {

ENG_REGISTER(GridAdapterBase, "GridAdapterBase") {
  t.Field("Parameters", &GridAdapterBase::Parameters)
      .Field("inertia", &GridAdapterBase::inertia)
      .Field("decelerationRate", &GridAdapterBase::decelerationRate)
      .Field("scrollSensitivity", &GridAdapterBase::scrollSensitivity)
      .Method("ResetItems", &GridAdapterBase::ResetItems)
      .Method("StopMovement", &GridAdapterBase::StopMovement);
}

namespace {
const struct GridAxisNames {
  GridAxisNames() { RegisterEnum<GridParams::Axis>({{"Vertical", 0}, {"Horizontal", 1}}); }
} g_gridAxisNames;
}  // namespace

// Falls back to this element's rect only when no viewport is set; a viewport without a rect gives
// null.
RectTransform* GridAdapterBase::viewRect() const {
  if (Element* v = Parameters.viewport.get()) return v->rectTransform();
  return element().rectTransform();
}

RectTransform* GridAdapterBase::contentRect() const {
  Element* c = Parameters.content.get();
  return c ? c->rectTransform() : nullptr;
}

// axis() doubles as an index into Vec2: 1 is y, for vertical scrolling, and 0 is x.
float GridAdapterBase::padStart() const {
  return axis() == 1 ? Parameters.padding.top : Parameters.padding.left;
}

float GridAdapterBase::viewLength() const {
  RectTransform* v = viewRect();
  return v ? v->rect().size()[axis()] : 0;
}

// The last line has no gap after it, so one spacing is taken off. Three lines with a stride of
// 110, a spacing of 10 and 20 of padding give 330 - 10 + 20 = 340.
float GridAdapterBase::ContentLength() const {
  const Padding& p = Parameters.padding;
  float pad = axis() == 1 ? p.top + p.bottom : p.left + p.right;
  int lines = lineCount();
  return lines > 0 ? lines * stride() - Parameters.spacing[axis()] + pad : pad;
}

// Content of 340 in a view of 300 can scroll by 40; content that fits cannot scroll.
float GridAdapterBase::MaxScrollOffset() const {
  return std::max(0.f, ContentLength() - viewLength());
}

float GridAdapterBase::ScrollOffset() const {
  RectTransform* c = contentRect();
  if (!initialized_ || !c) return 0;
  // The content hangs from the viewport's top, or starts at its left: scrolling on moves it up or left.
  return axis() == 1 ? c->anchoredPosition.y : -c->anchoredPosition.x;
}

// The inverse of ScrollOffset. It neither clamps nor moves cells, so callers keep the offset in
// range and call Refresh afterwards.
void GridAdapterBase::WriteOffset(float offset) {
  RectTransform* c = contentRect();
  if (!c) return;
  if (axis() == 1)
    c->anchoredPosition = {0, offset};
  else
    c->anchoredPosition = {-offset, 0};
}

void GridAdapterBase::SetScrollOffset(float offset) {
  if (!initialized_) return;
  WriteOffset(std::clamp(offset, 0.f, MaxScrollOffset()));
  Refresh(false);
}

// Stretches the content across the viewport and fixes its start edge by anchor and pivot, so an
// anchored position of zero means offset 0 and a change of length grows the far end.
void GridAdapterBase::ApplyContentSize() {
  RectTransform* c = contentRect();
  if (!c) return;
  if (axis() == 1) {
    c->anchorMin = {0, 1};
    c->anchorMax = {1, 1};
    c->pivot = {0.5f, 1};
    c->sizeDelta = {0, ContentLength()};
  } else {
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    c->sizeDelta = {ContentLength(), 0};
  }
}

// May be called again after a layout change: it measures anew, rebinds every visible cell and
// keeps the scroll offset where the new length allows.
void GridAdapterBase::Init() {
  Element* tmpl = Parameters.cellTemplate.get();
  RectTransform* content = contentRect();
  if (!tmpl || !tmpl->rectTransform() || !content || !viewRect()) {
    Log::Error("UI", "GridAdapter on " + element().Path() +
                         " needs a cell template, a content and a viewport with rects");
    return;
  }
  if (content->element().parent() != &viewRect()->element())
    Log::Warning("UI", "GridAdapter on " + element().Path() + ": the content is not a child of the viewport");
  // A source to copy, never a cell of its own.
  tmpl->SetActive(false);
  Rect r = tmpl->rectTransform()->rect();
  cell_ = r.size();
  // An enabled layout element overrides the measured size per side; a negative preferred size
  // leaves that side as measured.
  if (auto* le = tmpl->GetComponent<LayoutElement>(); le && le->enabled()) {
    if (le->preferredWidth >= 0) cell_.x = le->preferredWidth;
    if (le->preferredHeight >= 0) cell_.y = le->preferredHeight;
  }
  if (stride() <= 0)
    Log::Warning("UI", "GridAdapter on " + element().Path() + ": the cell has no size along the axis");

  float offset = initialized_ ? ScrollOffset() : 0;
  // The layout may have changed, so every cell is placed afresh.
  while (!bound_.empty()) Release(bound_.back());
  visible_.clear();
  // Must be set before ScrollOffset is read below, which returns 0 until then.
  initialized_ = true;
  ApplyContentSize();
  WriteOffset(std::clamp(offset, 0.f, MaxScrollOffset()));
  prevOffset_ = ScrollOffset();
  Refresh(true);
}

// Changes the item count and rebinds all visible cells. With keepEndEdge the distance to the end
// is kept: content 1000, view 300 and offset 600 leave 100 below, so content of 1200 moves the
// offset to 1200 - 300 - 100 = 800.
void GridAdapterBase::ResetItems(int count, bool keepEndEdge, bool keepVelocity) {
  count = std::max(0, count);
  if (!initialized_) {
    count_ = count;
    return;
  }
  float view = viewLength();
  // Content shorter than the viewport counts as showing its end.
  float fromEnd = std::max(0.f, ContentLength() - ScrollOffset() - view);
  // Both this and fromEnd must be read before count_ changes, as ContentLength depends on it.
  float offset = ScrollOffset();
  count_ = count;
  ApplyContentSize();
  if (keepEndEdge) offset = ContentLength() - view - fromEnd;
  if (!keepVelocity) velocity = 0;
  // Its target was worked out for the old items.
  smooth_.active = false;
  WriteOffset(std::clamp(offset, 0.f, MaxScrollOffset()));
  prevOffset_ = ScrollOffset();
  Refresh(true);
}

void GridAdapterBase::StopMovement() {
  velocity = 0;
  smooth_.active = false;
}

// Brings the point itemPivot01 along the item to the point viewportOffset01 along the view. An
// item starting at 550 with size 100 in a view of 300, with both at 0.5, gives 550 + 50 - 150 =
// 450. Returns false when there is nothing to scroll or a running scroll may not be replaced.
bool GridAdapterBase::SmoothScrollTo(int index, float duration, float viewportOffset01, float itemPivot01,
                                     std::function<bool(float)> onProgress, bool overrideRunning) {
  if (!initialized_ || count_ == 0) return false;
  if (smooth_.active && !overrideRunning) return false;
  index = std::clamp(index, 0, count_ - 1);
  float itemStart = padStart() + static_cast<float>(index / perLine()) * stride();
  float target = itemStart + itemPivot01 * cell_[axis()] - viewportOffset01 * viewLength();
  // A new number for each scroll lets AdvanceSmooth notice that its callback started another one.
  unsigned run = smooth_.run + 1;
  smooth_ = {
      true, ScrollOffset(), std::clamp(target, 0.f, MaxScrollOffset()), duration, 0, std::move(onProgress),
      run};
  velocity = 0;
  // No duration means finishing now: AdvanceSmooth takes t as 1, ends the scroll and still reports
  // progress.
  if (duration <= 0) {
    float offset = ScrollOffset();
    AdvanceSmooth(0, offset);
    WriteOffset(offset);
    Refresh(false);
  }
  return true;
}

void GridAdapterBase::AdvanceSmooth(float dt, float& offset) {
  smooth_.elapsed += dt;
  float t = smooth_.duration > 0 ? std::min(1.f, smooth_.elapsed / smooth_.duration) : 1.f;
  // Eases in and out: a quarter of the time covers 0.0625 * 2.5 = 0.156 of the way.
  float eased = t * t * (3 - 2 * t);
  offset = smooth_.from + (smooth_.to - smooth_.from) * eased;
  // Cleared before the callback, so a callback at the end can start a new scroll without
  // overrideRunning.
  if (t >= 1) smooth_.active = false;
  if (!smooth_.onProgress) return;
  // Copied, as the callback may start another scroll that replaces it.
  auto progress = smooth_.onProgress;
  unsigned run = smooth_.run;
  bool keepGoing = progress(t);
  if (smooth_.run != run) {
    // A new scroll took over: from where this one got to, or it already finished at once.
    if (smooth_.active)
      smooth_.from = offset;
    else
      offset = ScrollOffset();
    return;
  }
  // The callback returns false to stop the scroll at the offset reached.
  if (!keepGoing) smooth_.active = false;
}

void GridAdapterBase::OnBeginDrag(PointerEvent& e) {
  RectTransform* v = viewRect();
  if (e.button != 0 || !initialized_ || !v) return;
  Vec2 local;
  if (!scroll::PointerLocal(*v, element(), e.position, local)) return;
  // The player takes over from any smooth scroll or throw.
  StopMovement();
  dragging_ = true;
  // Signed so that it grows with the scroll offset: upward when vertical, leftward when
  // horizontal.
  pointerStart_ = axis() == 1 ? local.y : -local.x;
  offsetStart_ = ScrollOffset();
}

void GridAdapterBase::OnDrag(PointerEvent& e) {
  RectTransform* v = viewRect();
  if (!dragging_ || e.button != 0 || !v) return;
  Vec2 local;
  if (!scroll::PointerLocal(*v, element(), e.position, local)) return;
  float along = axis() == 1 ? local.y : -local.x;
  // Measured from the start of the drag rather than added up per event. Starting at offset 200
  // with the pointer at -50, a pointer at -20 gives 230.
  WriteOffset(std::clamp(offsetStart_ + along - pointerStart_, 0.f, MaxScrollOffset()));
  Refresh(false);
}

void GridAdapterBase::OnEndDrag(PointerEvent& e) {
  if (e.button == 0) dragging_ = false;
}

void GridAdapterBase::OnScroll(PointerEvent& e) {
  if (!initialized_) return;
  StopMovement();
  // Wheel up (positive) goes toward the start.
  SetScrollOffset(ScrollOffset() - e.scrollDelta * scrollSensitivity);
}

// A drag cut off by disabling gets no end event that can be relied on, so the flag is cleared
// here.
void GridAdapterBase::OnDisabled() {
  dragging_ = false;
  StopMovement();
}

// A smooth scroll takes precedence over inertia, and inertia waits while a drag is held.
void GridAdapterBase::OnLateFrame() {
  if (!initialized_) return;
  const float dt = Time::unscaledDelta();
  float offset = ScrollOffset();
  if (smooth_.active) {
    velocity = 0;
    AdvanceSmooth(dt, offset);
  } else if (!dragging_ && velocity != 0) {
    if (inertia)
      offset += scroll::Coast(velocity, decelerationRate, dt);
    else
      velocity = 0;
  }
  float clamped = std::clamp(offset, 0.f, MaxScrollOffset());
  // Hitting either end stops the throw.
  if (clamped != offset) velocity = 0;
  // Follows the drag's speed gradually, to be used as the throw after release. At dt 0.02 each
  // frame closes 20% of the gap; the cap at 1 prevents overshoot on long frames.
  if (dragging_ && inertia && dt > 0)
    velocity += (((clamped - prevOffset_) / dt) - velocity) * std::min(dt * 10, 1.f);
  WriteOffset(clamped);
  prevOffset_ = clamped;
  Refresh(false);
}

void GridAdapterBase::Place(CellHolder& h) {
  RectTransform* rt = h.views ? h.views : h.root->rectTransform();
  if (!rt) return;
  int line = h.ItemIndex / perLine(), col = h.ItemIndex % perLine();
  int cross = 1 - axis();
  float along = padStart() + static_cast<float>(line) * stride();
  float across = (axis() == 1 ? Parameters.padding.left : Parameters.padding.top) +
                 static_cast<float>(col) * (cell_[cross] + Parameters.spacing[cross]);
  // Hung from the content's top-left corner, growing right and down.
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  rt->sizeDelta = cell_;
  // The y parts are negated because positions below the top-left anchor are negative.
  rt->anchoredPosition = axis() == 1 ? Vec2(across, -along) : Vec2(along, -across);
}

// Prefers a pooled cell and instantiates the template only when none is left. Returns null when no
// cell can be made.
GridAdapterBase::Slot* GridAdapterBase::Acquire() {
  while (!pool_.empty()) {
    Slot* s = pool_.back();
    pool_.pop_back();
    if (!s->root) continue;  // destroyed from outside; its slot stays empty
    s->root->SetActive(true);
    return s;
  }
  Element* tmpl = Parameters.cellTemplate.get();
  Element* content = Parameters.content.get();
  if (!tmpl || !content) return nullptr;
  Element* root = Instantiate(*tmpl, content);
  if (!root) return nullptr;
  // The template was switched off in Init, so the copy is switched on explicitly.
  root->SetActive(true);
  auto slot = std::make_unique<Slot>();
  slot->root = Ref<Element>(root);
  slot->holder.reset(MakeHolder(root));
  if (!slot->holder) {
    Destroy(root);
    return nullptr;
  }
  // slots_ owns the slots through unique pointers, so the raw pointers in bound_ and pool_ stay
  // valid as it grows.
  slots_.push_back(std::move(slot));
  return slots_.back().get();
}

// Takes the slot out of bound_, so callers must not be iterating over that list. A slot whose
// element was destroyed is not pooled.
void GridAdapterBase::Release(Slot* s) {
  std::erase(bound_, s);
  s->holder->ItemIndex = -1;
  if (!s->root) return;
  s->root->SetActive(false);
  pool_.push_back(s);
}

// Makes bound_ match the items in view: releases cells outside the range, keeps those inside and
// acquires the missing ones. Kept cells are placed and bound again only with rebindAll.
void GridAdapterBase::Refresh(bool rebindAll) {
  // An empty range, which releases every cell when there are no items or the stride is not
  // positive.
  int first = 0, last = -1;
  const float step = stride();
  if (count_ > 0 && step > 0) {
    const float offset = ScrollOffset(), view = viewLength(), start = padStart();
    // Lines that overlap [offset, offset + view), then one more ahead.
    first = std::max(0, static_cast<int>(std::floor((offset - start - cell_[axis()]) / step)) + 1);
    last = std::min(static_cast<int>(std::ceil((offset + view - start) / step)), lineCount() - 1);
  }
  const int from = first * perLine(), to = std::min(count_, (last + 1) * perLine());  // items [from, to)

  std::vector<Slot*> keep(static_cast<size_t>(std::max(0, to - from)), nullptr);
  // Iterates over a copy, because Release erases from bound_.
  for (Slot* s : std::vector<Slot*>(bound_)) {
    int i = s->holder->ItemIndex;
    if (!s->root || i < from || i >= to || keep[i - from])
      Release(s);
    else
      keep[i - from] = s;
  }
  bool changed = false;
  for (int i = from; i < to; ++i) {
    Slot*& s = keep[i - from];
    bool fresh = !s;
    if (fresh) {
      s = Acquire();
      // Items from here on stay without a cell until a later Refresh.
      if (!s) break;
      s->holder->ItemIndex = i;
      bound_.push_back(s);
      changed = true;
    }
    if (fresh || rebindAll) {
      CellHolder& h = *s->holder;
      Place(h);
      // Game code: one cell that fails to bind must not stop the others.
      GuardedCall(
          [&] { return "binding item " + std::to_string(h.ItemIndex) + " of " + DescribeObject(this); },
          [&] { BindHolder(h); });
    }
  }
  // With no cell added, an equal size means none was released either, so visible_ is still right
  // and the sort is skipped.
  if (!changed && visible_.size() == bound_.size()) return;
  // Reused cells are appended in any order, so sorting puts visible_ back in item order.
  std::sort(bound_.begin(), bound_.end(),
            [](Slot* a, Slot* b) { return a->holder->ItemIndex < b->holder->ItemIndex; });
  visible_.clear();
  for (Slot* s : bound_) visible_.push_back(s->holder.get());
}

}  // namespace eng::ui
