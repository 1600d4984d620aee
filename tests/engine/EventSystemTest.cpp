// Pointer processing: hover, press/release/click, click series, drags, wheel, dispatch rules.
#include "engine/ui/EventSystem.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Element.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/TestSupport.h"

namespace eventsystem_test {

using namespace eng;
using namespace eng::ui;

// Drives the event system with queued input and checks, as text, which handlers ran and in what
// order. The recording components append to one static journal, so entries from different elements
// keep their order, and a test must clear it before it starts counting. EventFixture builds a
// small tree of boxes under a canvas; Queue turns the events of a table row into raw input, and a
// world Step lets the input service and the event system process them. The last test skips all
// that and calls the dispatch functions directly.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Behaviour,
                 public IPointerEnter,
                 public IPointerExit,
                 public IPointerDown,
                 public IPointerUp,
                 public IPointerClick,
                 public IWheel {
 public:
  ENG_OBJECT(Recorder, Behaviour)
  void OnPointerEnter(PointerEvent&) override { Note("enter"); }
  void OnPointerExit(PointerEvent&) override { Note("exit"); }
  void OnPointerDown(PointerEvent&) override { Note("down"); }
  void OnPointerUp(PointerEvent&) override { Note("up"); }
  void OnPointerClick(PointerEvent& e) override { Note("click" + std::to_string(e.clickCount)); }
  void OnScroll(PointerEvent& e) override { Note("wheel" + std::to_string(static_cast<int>(e.scrollDelta))); }

 private:
  void Note(const std::string& what) { Journal().push_back(element().name() + " " + what); }
};

// Kept apart from Recorder so that only D takes drags; a drag that starts on C then has to find
// its handler on the parent.
class DragRecorder : public Behaviour, public IDragBegin, public IDragMove, public IDragEnd {
 public:
  ENG_OBJECT(DragRecorder, Behaviour)
  void OnBeginDrag(PointerEvent&) override { Journal().push_back(element().name() + " begin"); }
  void OnDrag(PointerEvent&) override { Journal().push_back(element().name() + " drag"); }
  void OnEndDrag(PointerEvent&) override { Journal().push_back(element().name() + " end"); }
};

class Thrower : public Behaviour, public IPointerClick {
 public:
  ENG_OBJECT(Thrower, Behaviour)
  void OnPointerClick(PointerEvent&) override { throw std::runtime_error("burnt toast"); }
};

}  // namespace eventsystem_test

ENG_REGISTER(eventsystem_test::Recorder, "EventSystemTest.Recorder") {}
ENG_REGISTER(eventsystem_test::DragRecorder, "EventSystemTest.DragRecorder") {}
ENG_REGISTER(eventsystem_test::Thrower, "EventSystemTest.Thrower") {}

namespace eventsystem_test {
namespace {

using V = std::vector<std::string>;

// A full-screen canvas (720 x 1560, centre 360, 780) with:
//   P (400x200 at 360,1080) holding A (left), G (a plain image between) and B (right);
//   D (300x300 at 360,480), draggable, holding C (100x100 in its centre).
class EventFixture {
 public:
  EventFixture() {
    Screen::Set(720, 1560);
    // Input outlives each fixture, so whatever the test before left held is released, the
    // resulting up edges are flushed by BeginFrame, and the pointer is parked at a spot that no
    // box covers.
    Input::Reset();
    Input::BeginFrame();
    Input::StopTextInput();
    Input::QueuePointerMove(kAway);
    Journal().clear();
    canvas = CreateElement("Canvas", true);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<PointerHitTester>();
    events = CreateElement("Events")->AddComponent<EventSystem>();
    // Positions are offsets from the parent's centre: P lands at 360, 780 + 300 = 1080, and A
    // inside it at 360 - 100 = 260, which is kA.
    Element* p = Box(canvas, "P", 0, 300, 400, 200);
    Box(p, "A", -100, 0, 150, 150);
    Box(p, "G", 0, 0, 40, 150, false);
    Box(p, "B", 100, 0, 150, 150);
    Element* d = Box(canvas, "D", 0, -300, 300, 300);
    d->AddComponent<DragRecorder>();
    Box(d, "C", 0, 0, 100, 100);
    w.Step();
    Journal().clear();
  }

  Element* Box(Element* parent, const char* name, float x, float y, float width, float height,
               bool record = true) {
    Element* e = CreateElement(name, true, parent);
    e->rectTransform()->anchoredPosition = {x, y};
    e->rectTransform()->sizeDelta = {width, height};
    e->AddComponent<Image>();
    if (record) e->AddComponent<Recorder>();
    return e;
  }

  static constexpr Vec2 kAway{5, 5};
  // `w` comes first because the two services are built on its world, and being destroyed last it
  // outlives them.
  test::TestWorld w;
  UISystem ui{w.world(), nullptr};
  InputService input{w.world()};
  Element* canvas = nullptr;
  EventSystem* events = nullptr;
};

// kDEdge lies in D (x from 210 to 510) but outside C (310 to 410), so it hits D itself; kOut is
// beyond P, whose y range ends at 1180.
constexpr Vec2 kA{260, 1080}, kB{460, 1080}, kG{360, 1080}, kC{360, 480}, kDEdge{460, 480}, kOut{360, 1400};

// One frame's worth of raw input.
struct Ev {
  enum Kind { Move, Down, Up, TouchDown, TouchUp, Wheel } kind;
  Vec2 pos{0, 0};
};
using Frame = std::vector<Ev>;

void Queue(const Ev& e) {
  switch (e.kind) {
    case Ev::Move:
      Input::QueuePointerMove(e.pos);
      break;
    case Ev::Down:
      Input::QueuePointer(e.pos, true);
      break;
    case Ev::Up:
      Input::QueuePointer(e.pos, false);
      break;
    case Ev::TouchDown:
      Input::QueuePointer(e.pos, true, true);
      break;
    case Ev::TouchUp:
      Input::QueuePointer(e.pos, false, true);
      break;
    case Ev::Wheel:
      Input::QueueWheel(e.pos.y);
      break;
  }
}

struct SequenceCase {
  const char* name;
  std::vector<Frame> frames;
  V expected;
};

void PrintTo(const SequenceCase& c, std::ostream* os) {
  *os << c.name;
}

class PointerSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(PointerSequence, DeliversEventsInOrder) {
  EventFixture f;
  for (const Frame& frame : GetParam().frames) {
    // All events of a frame are queued before the one Step, so a press and a release can share a
    // frame and must still come out as separate events.
    for (const Ev& e : frame) Queue(e);
    f.w.Step();
  }
  EXPECT_EQ(Journal(), GetParam().expected);
}

const Vec2 kDEdgeFar = kDEdge + Vec2(30, 0), kDEdgeNear = kDEdge + Vec2(5, 0);

// The press belongs to the element it began on: A gets the up even when the pointer is released
// over B, but no click. Once past the threshold a drag begins and moves in the same frame; on
// release the up comes before the end, with no click. Dragged from C, the pressed child is not the
// drag target, so its up comes right after "D begin" and the release later brings only "D end". A
// touch has no hover before it lands, so its enters come with the press and its exits follow the
// click.
INSTANTIATE_TEST_SUITE_P(
    EventSystem, PointerSequence,
    ::testing::Values(
        SequenceCase{"Click",
                     {{{Ev::Move, kA}}, {{Ev::Down, kA}}, {{Ev::Up, kA}}},
                     {"A enter", "P enter", "A down", "A up", "A click1"}},
        SequenceCase{"ReleaseElsewhereIsNoClick",
                     {{{Ev::Move, kA}}, {{Ev::Down, kA}}, {{Ev::Move, kB}}, {{Ev::Up, kB}}},
                     {"A enter", "P enter", "A down", "A exit", "B enter", "A up"}},
        SequenceCase{"SiblingsKeepTheParentHovered",
                     {{{Ev::Move, kA}}, {{Ev::Move, kB}}, {{Ev::Move, kOut}}},
                     {"A enter", "P enter", "A exit", "B enter", "B exit", "P exit"}},
        SequenceCase{"HandlerlessChildPassesToParent",
                     {{{Ev::Move, kG}}, {{Ev::Down, kG}}, {{Ev::Up, kG}}, {{Ev::Wheel, {0, 2}}}},
                     {"P enter", "P down", "P up", "P click1", "P wheel2"}},
        SequenceCase{"PressAndReleaseInOneFrame",
                     {{{Ev::Move, kA}, {Ev::Down, kA}, {Ev::Up, kA}}},
                     {"A enter", "P enter", "A down", "A up", "A click1"}},
        SequenceCase{"TouchEntersAtPressAndExitsAfterRelease",
                     {{{Ev::TouchDown, kA}}, {{Ev::TouchUp, kA}}},
                     {"A enter", "P enter", "A down", "A up", "A click1", "A exit", "P exit"}},
        SequenceCase{"TouchTapInOneFrame",
                     {{{Ev::TouchDown, kA}, {Ev::TouchUp, kA}}},
                     {"A enter", "P enter", "A down", "A up", "A click1", "A exit", "P exit"}},
        SequenceCase{"DragPastThresholdCancelsClick",
                     {{{Ev::Move, kDEdge}},
                      {{Ev::Down, kDEdge}},
                      {{Ev::Move, kDEdgeFar}},
                      {{Ev::Move, kDEdgeFar + Vec2(10, 0)}},
                      {{Ev::Up, kDEdgeFar + Vec2(10, 0)}}},
                     {"D enter", "D down", "D begin", "D drag", "D drag", "D up", "D end"}},
        SequenceCase{
            "SmallMoveStillClicks",
            {{{Ev::Move, kDEdge}}, {{Ev::Down, kDEdge}}, {{Ev::Move, kDEdgeNear}}, {{Ev::Up, kDEdgeNear}}},
            {"D enter", "D down", "D up", "D click1"}},
        // A button in a scrolling list: the list takes the drag and the button is let go at once.
        SequenceCase{"DragFromAChildReleasesTheChild",
                     {{{Ev::Move, kC}},
                      {{Ev::Down, kC}},
                      {{Ev::Move, kC + Vec2(30, 0)}},
                      {{Ev::Up, kC + Vec2(30, 0)}}},
                     {"C enter", "D enter", "C down", "D begin", "C up", "D drag", "D end"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& p) { return std::string(p.param.name); });

TEST(EventSystem, ClickCountCountsQuickPressesOfTheSameTarget) {
  EventFixture f;
  auto tap = [&](Vec2 p) {
    Input::QueuePointer(p, true);
    Input::QueuePointer(p, false);
    f.w.Step();
  };
  tap(kA);
  f.w.Step(10);  // ~0.18 s
  tap(kA);
  f.w.Step(30);  // 0.5 s
  tap(kA);
  f.w.Step(5);
  tap(kB);  // another target starts a new series
  f.w.Step(5);
  tap(kA);
  V clicks;
  for (const std::string& s : Journal())
    if (s.find("click") != std::string::npos) clicks.push_back(s);
  // The second tap follows soon enough to count as 2; half a second later the count is back at 1.
  // The last tap is quick again, but B came between, so it starts over at 1.
  EXPECT_EQ(clicks, (V{"A click1", "A click2", "A click1", "B click1", "A click1"}));
}

TEST(EventSystem, GroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
  for (bool blocks : {true, false}) {
    SCOPED_TRACE(blocks ? "blocking" : "not blocking");
    EventFixture f;
    // Its centre, 360 - 100 and 780 + 300, is exactly A's and so is its size, so kA lies in both.
    Element* cover = f.Box(f.canvas, "Cover", -100, 300, 150, 150);  // over A, drawn after it
    cover->AddComponent<CanvasGroup>()->blocksRaycasts = blocks;
    f.w.Step();
    Journal().clear();
    Input::QueuePointer(kA, true);
    Input::QueuePointer(kA, false);
    f.w.Step();
    EXPECT_EQ(Journal().back(), blocks ? "Cover click1" : "A click1");
  }
}

TEST(EventSystem, PressingOutsideTheSelectionDeselectsIt) {
  struct Selector : Behaviour, ISelect, IDeselect {
    void OnSelect(SelectionEvent&) override { Journal().push_back("select"); }
    void OnDeselect(SelectionEvent& e) override {
      // On a deselect `selected` tells whether something else is taking over; it is null when the
      // selection is just cleared.
      Journal().push_back(e.selected ? "deselect for other" : "deselect");
    }
  };
  EventFixture f;
  Element* a = f.canvas->Find("P/A");
  a->AddComponent(std::make_unique<Selector>());
  f.events->SetSelected(a);
  // A press inside the selection keeps it; one on another element clears it.
  Input::QueuePointer(kA, true);
  Input::QueuePointer(kA, false);
  f.w.Step();
  EXPECT_EQ(f.events->selected(), a);
  Input::QueuePointer(kB, true);
  Input::QueuePointer(kB, false);
  f.w.Step();
  // The press on B clears the selection but does not select B. That takes SetSelected, and the
  // switch from A to B further down is what gives "deselect for other".
  EXPECT_EQ(f.events->selected(), nullptr);
  f.events->SetSelected(a);
  f.events->SetSelected(f.canvas->Find("P/B"));
  V selection;
  // "deselect" contains "select", so this keeps both kinds and drops the pointer entries that A
  // and B also record.
  for (const std::string& s : Journal())
    if (s.find("select") != std::string::npos) selection.push_back(s);
  EXPECT_EQ(selection, (V{"select", "deselect", "select", "deselect for other"}));
}

TEST(EventDispatch, CallsEveryEnabledHandlerOfTheElementAndSurvivesAThrow) {
  test::TestWorld w;
  test::LogCapture log;
  Journal().clear();
  Element* parent = CreateElement("Parent");
  parent->AddComponent<Recorder>();
  Element* e = CreateElement("Kid", false, parent);
  // The thrower comes first, so the recorder after it is reached only if the exception is caught
  // for each handler on its own. The disabled recorder in between must add nothing, or there would
  // be two clicks.
  e->AddComponent<Thrower>();
  e->AddComponent<Recorder>()->set_enabled(false);
  e->AddComponent<Recorder>();
  PointerEvent ev;
  ev.clickCount = 1;
  EXPECT_TRUE(ExecuteClick(e, ev));
  EXPECT_EQ(Journal(), (V{"Kid click1"}));
  EXPECT_TRUE(log.Contains("burnt toast"));

  // A handler that is disabled, or on an inactive element, does not count.
  Element* quiet = CreateElement("Quiet", false, parent);
  quiet->AddComponent<Recorder>()->set_enabled(false);
  // FindHandler climbs to the parent when the element has no enabled handler, while Execute stays
  // on the element it is given and returns false.
  EXPECT_EQ(FindHandler<IPointerClick>(quiet), parent);
  EXPECT_FALSE(Execute<IPointerClick>(quiet, ev, &IPointerClick::OnPointerClick));
  parent->SetActive(false);
  // The handlers on `e` have not changed, but its parent is inactive and so it is too, leaving
  // none to find.
  EXPECT_EQ(FindHandler<IPointerClick>(e), nullptr);
}

}  // namespace
}  // namespace eventsystem_test
