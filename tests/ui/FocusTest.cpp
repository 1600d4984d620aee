// Remote-control focus navigation: the manager's registry and choice, key routing, handler
// components, and the items' directional search with their variants. Keys are injected into a world
// stepped at 60 frames a second; items are rect elements placed in world units.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextInput.h"
#include "support/TestSupport.h"
#include "ui/focus/DisableOnFocusable.h"
#include "ui/focus/EnableOnFocusable.h"
#include "ui/focus/FocusCancelItem.h"
#include "ui/focus/FocusHomeItem.h"
#include "ui/focus/FocusInputItem.h"
#include "ui/focus/FocusInputListener.h"
#include "ui/focus/FocusItem.h"
#include "ui/focus/FocusItemMulti.h"
#include "ui/focus/FocusItemPress.h"
#include "ui/focus/FocusItemWithExcept.h"
#include "ui/focus/FocusManager.h"
#include "ui/focus/FocusMenuItem.h"
#include "ui/focus/FocusRoot.h"
#include "ui/focus/FocusShieldCancelItem.h"
#include "ui/util/KanviGrey.h"

namespace focus_test {

// Counts what the manager forwards of the OK key.
class CountingItem : public game::FocusItem {
 public:
  ENG_OBJECT(CountingItem, game::FocusItem)
  int downs = 0;
  int ups = 0;
  // The overrides do not call the base class, so an OK key on this item is counted and nothing
  // else happens through them.
  void OnPointerDown() override { ++downs; }
  void OnPointerUp() override { ++ups; }
};

}  // namespace focus_test

ENG_REGISTER(focus_test::CountingItem, "FocusTest.CountingItem") {}

namespace focus_test {
namespace {

using eng::Element;
using eng::Input;
using eng::KeyCode;
using game::FocusDirType;
using game::FocusItem;
using game::FocusItemList;
using game::FocusManager;
using game::FocusRoot;

// Gives each test a fresh world, input service and click table. Tests build screens and items with
// the helpers, inject keys, step the world and then look at the current item or the click counts.
// Screens share one place and size, so coordinates of items on different screens can be compared
// directly.
class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Input is static and outlives a test, so a key still held at the end of one test would
    // otherwise reach the next. It is cleaned on both sides of the service's life.
    CleanInput();
    input_ = std::make_unique<eng::InputService>(w.world());
  }
  void TearDown() override {
    // The handover is static as well. Tests install lambdas that refer to their own local lists,
    // and those are gone by now, so the lambda must not be called while the world is torn down.
    FocusManager::SetPointerHandover({});
    input_.reset();
    CleanInput();
  }
  static void CleanInput() {
    Input::Reset();
    Input::BeginFrame();
  }

  static FocusManager* On() {
    FocusManager* m = FocusManager::Ins();
    // Navigation starts switched off; without this call items do not register and nothing gets
    // chosen.
    m->set_Enable(true);
    return m;
  }
  static FocusItem* Current() { return FocusManager::Ins()->CurrentFocusItem.get(); }

  Element* Screen(const std::string& name, int priority = 0, int layer = 0) {
    Element* e = eng::CreateElement(name, true);
    e->rectTransform()->sizeDelta = {2000, 2000};
    // A lower level loses to a higher one, and roots with the same nonzero layer are navigated
    // together, as the tests below show.
    auto* root = e->AddComponent<FocusRoot>();
    root->PriorityLevel = priority;
    root->RootLayer = layer;
    return e;
  }

  // A button at (x, y) whose clicks are counted, with a focusable item of type T on it.
  template <class T = FocusItem>
  T* Item(Element* parent, const std::string& name, float x, float y) {
    Element* e = eng::CreateElement(name, true, parent);
    e->rectTransform()->sizeDelta = {50, 50};
    e->rectTransform()->anchoredPosition = {x, y};
    auto* button = e->AddComponent<eng::ui::Button>();
    // The element's address serves only as a key into the table and is not followed when the click
    // comes.
    button->onClick.AddListener([this, e] { ++clicks_[e]; });
    return e->AddComponent<T>();
  }
  // An element that was never clicked reads as 0, because the lookup adds an empty entry. The
  // component itself must still be alive.
  int Clicks(const eng::Component* c) { return clicks_[&c->element()]; }

  void Tap(KeyCode k) {
    // Press and release arrive in the same frame, and the tap takes one frame of its own, which
    // counts in tests that measure time.
    Input::Inject(k, true);
    Input::Inject(k, false);
    w.Step();
  }
  // Registration takes two frames and the choice one more.
  void Settle() { w.Step(4); }
  // Past the OK gate that starts when the key listener is made.
  void WarmUp() { w.Step(20); }

  // Declared before the input service, which is built on this world, so the world is also
  // destroyed after it.
  test::TestWorld w;
  std::unique_ptr<eng::InputService> input_;
  std::map<const Element*, int> clicks_;
};

// ---------------------------------------------------------------- manager

TEST_F(FocusTest, OffUntilSwitchedOnButHandlerListsFill) {
  FocusManager* m = FocusManager::Ins();
  Element* host = m->elementOrNull();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->name(), "FocusManager(AUTO)");
  EXPECT_EQ(host->scene(), &w->persistentScene());
  EXPECT_NE(host->GetComponent<game::FocusInputListener>(), nullptr);
  EXPECT_EQ(FocusManager::Ins(), m);

  Element* s = Screen("Board");
  FocusItem* a = Item(s, "A", 0, 0);
  Item(s, "B", 200, 0);
  auto* cancel = eng::CreateElement("Back", true, s)->AddComponent<game::FocusCancelItem>();
  // 20 frames are about 0.33 s, past the 0.3 s OK gate. The Return below therefore has no effect
  // because navigation is off, not because it came too early.
  WarmUp();
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::Return);
  EXPECT_TRUE(m->Containers.empty());
  EXPECT_EQ(Current(), nullptr);
  EXPECT_FALSE(m->CanUpdate());  // registration routines still take the re-choice gate
  // Handlers for the back key are listed even now, while focusable items are not: the item list
  // above is empty.
  ASSERT_EQ(m->CancelItems.size(), 1u);
  EXPECT_EQ(m->CancelItems[0].get(), cancel);
  EXPECT_EQ(cancel->Root.get(), s->GetComponent<FocusRoot>());
  EXPECT_EQ(Clicks(a), 0);
}

TEST_F(FocusTest, RegistrationAndChoiceTiming) {
  FocusManager* m = On();
  int lost = 0;
  m->OnLoseFocus += game::Delegate<>([&] { ++lost; });
  std::vector<FocusItem*> handed;
  // Set after navigation was switched on, so it needs the off and on below to take effect.
  FocusManager::SetPointerHandover([&](FocusItem* i) { handed.push_back(i); });
  m->set_Enable(false);
  m->set_Enable(true);  // switching on again installs the handover anew and raises OnLoseFocus
  EXPECT_EQ(lost, 1);

  Element* s = Screen("Board");
  FocusItem* a = Item(s, "A", 0, 0);  // enabled in frame 0
  w.Step(2);
  ASSERT_EQ(m->Containers.size(), 1u);  // registered in frame 2
  EXPECT_EQ(m->Containers[0].Root.get(), s->GetComponent<FocusRoot>());
  EXPECT_EQ(a->Root.get(), s->GetComponent<FocusRoot>());
  EXPECT_EQ(Current(), nullptr);
  w.Step();  // chosen in frame 3's late step
  EXPECT_EQ(Current(), a);
  EXPECT_FALSE(a->UseLerpEffect);  // chosen by the manager: the pointer jumps
  // One entry only: the choice hands the item over once and the frames before it hand over
  // nothing.
  EXPECT_EQ(handed, std::vector<FocusItem*>{a});

  a->set_enabled(false);  // removed at once, the choice follows one frame later
  EXPECT_TRUE(m->Containers.empty());
  EXPECT_EQ(Current(), a);
  w.Step();
  EXPECT_EQ(Current(), nullptr);
  // One from switching on again and one from losing the last item.
  EXPECT_EQ(lost, 2);
}

// Each OnUpdateList asks for a new choice and the following step carries it out, so the two come
// in pairs. The steps change one condition at a time to show which rule decides.
TEST_F(FocusTest, ChoiceRulesInOrderOfPreference) {
  FocusManager* m = On();
  Element* s = Screen("Board");
  FocusItem* a = Item(s, "A", 0, 0);
  FocusItem* b = Item(s, "B", 200, 0);
  FocusItem* c = Item(s, "C", 400, 0);
  a->isActive = false;
  Settle();
  EXPECT_EQ(Current(), a) << "with no better rule, the first candidate even when inactive";

  m->Focus(b);
  b->isActive = false;
  m->OnUpdateList();
  w.Step();
  EXPECT_EQ(Current(), b) << "the current item stays while it is a candidate, active or not";

  // The list order favours a and the current item is b, so only the forced mark can bring c
  // forward.
  c->ForceFirstFocus = true;
  m->OnUpdateList();
  w.Step();
  EXPECT_EQ(Current(), c);
  m->Focus(a);
  m->OnUpdateList();
  w.Step();
  EXPECT_EQ(Current(), c) << "a forced item takes the focus back at every new choice";

  c->isActive = false;  // an inactive forced item wins nothing
  // Clears the current item, or the rule that keeps it would decide before the first-focus mark is
  // looked at.
  m->Focus(nullptr);
  b->isActive = true;
  b->FirstFocus = true;
  m->OnUpdateList();
  w.Step();
  EXPECT_EQ(Current(), b) << "the first-focus mark beats list order";

  m->set_CanUpdate(false);  // requests are dropped while registrations are under way
  m->Focus(nullptr);
  // With the gate closed this request is lost rather than put off. Candidates are there, b even
  // with its mark, but the focus stays empty.
  m->OnUpdateList();
  w.Step();
  EXPECT_EQ(Current(), nullptr);
}

TEST_F(FocusTest, PriorityAndCreationOrderPickTheScreen) {
  FocusManager* m = On();
  Element* boardA = Screen("BoardA");
  FocusItem* a1 = Item(boardA, "A1", 0, 0);
  Settle();
  EXPECT_EQ(Current(), a1);

  Element* boardB = Screen("BoardB");  // same level, created later: it wins
  FocusItem* b1 = Item(boardB, "B1", 0, 0);
  Settle();
  EXPECT_EQ(Current(), b1);
  // Takes effect later in the frame, so the frames after it are needed before the choice falls
  // back to the older screen.
  eng::Destroy(boardB);
  Settle();
  EXPECT_EQ(Current(), a1);
  EXPECT_EQ(m->Containers.size(), 1u);

  Element* dialog = Screen("Dialog", 1);
  FocusItem* d1 = Item(dialog, "D1", 0, 0);
  Settle();
  EXPECT_EQ(Current(), d1);
  // Both additions have level 0: a new item on the old board and a whole new screen. Creation
  // order only decides between equal levels, so the dialog with level 1 keeps the focus.
  Item(boardA, "A2", 200, 0);  // a board item registering later cannot take it
  Element* boardC = Screen("BoardC");
  Item(boardC, "C1", 0, 0);
  Settle();
  EXPECT_EQ(Current(), d1);
  ASSERT_NE(m->LastFocusContainer(), nullptr);
  EXPECT_EQ(m->LastFocusContainer()->Root.get(), dialog->GetComponent<FocusRoot>());
}

TEST_F(FocusTest, RootsSharingALayerNavigateAsOneSet) {
  FocusManager* m = On();
  Element* left = Screen("Left", 0, 2);
  FocusItem* l1 = Item(left, "L1", 0, 0);
  Element* right = Screen("Right", 0, 2);
  FocusItem* r1 = Item(right, "R1", 200, 0);
  Settle();
  ASSERT_TRUE(m->LastFocusItems().has_value());
  // Items of the two roots form one list, in the order in which the screens were made. That is why
  // L1 is chosen, although of two separate screens the newer would win.
  EXPECT_EQ(*m->LastFocusItems(), (FocusItemList{l1, r1}));
  EXPECT_EQ(Current(), l1);
  // The step from x = 0 to x = 200 crosses from one root to the other.
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Current(), r1);
  Tap(KeyCode::LeftArrow);
  EXPECT_EQ(Current(), l1);
  // A raised level keeps a layered screen's items to themselves for a new choice.
  right->GetComponent<FocusRoot>()->PriorityLevel = 1;
  // No step lies between the change and this check: the level is read when the list is asked for.
  EXPECT_EQ(*m->LastFocusItems(), FocusItemList{r1});
  EXPECT_EQ(m->CurrentFocusItems()->size(), 2u) << "moving away ignores levels";
}

TEST_F(FocusTest, ArrowsActOnReleaseInFixedOrder) {
  FocusManager* m = On();
  std::vector<FocusItem*> handed;
  FocusManager::SetPointerHandover([&](FocusItem* i) { handed.push_back(i); });
  Element* s = Screen("Board");
  FocusItem* a = Item(s, "A", 0, 0);
  FocusItem* b = Item(s, "B", 200, 0);
  FocusItem* c = Item(s, "C", 200, 200);
  Item(s, "D", 400, 0);  // a doubled Right would reach it
  w.Step(2);             // registered, not yet chosen
  m->Focus(nullptr);
  m->set_Enable(false);
  m->set_Enable(true);  // a second switch-on must not make keys act twice
  w.Step(2);
  ASSERT_EQ(Current(), a);
  // Drops what the choice itself handed over, so the list below holds only arrow moves.
  handed.clear();

  Input::Inject(KeyCode::RightArrow, true);
  w.Step(3);
  EXPECT_EQ(Current(), a) << "a held arrow does nothing until released";
  // Both arrows are released in one frame. Right first leads from A at (0, 0) to B at (200, 0),
  // then Up to C at (200, 200). Up first would lead to C, 45 degrees off, and then Right to D at
  // (400, 0), so the result shows the order.
  Input::Inject(KeyCode::UpArrow, true);
  Input::Inject(KeyCode::RightArrow, false);
  Input::Inject(KeyCode::UpArrow, false);
  w.Step();
  EXPECT_EQ(Current(), c);
  EXPECT_EQ(handed, (std::vector<FocusItem*>{b, c})) << "Right first, then Up from the new item";
  EXPECT_TRUE(c->UseLerpEffect) << "arrow moves glide";

  m->Focus(nullptr);
  // The key is spent on the choice: A is the first item of the list, and there is nothing below it
  // to move to.
  Tap(KeyCode::DownArrow);  // no current item: chosen in the same frame
  EXPECT_EQ(Current(), a);
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Current(), b);
}

TEST_F(FocusTest, OkPressesAlwaysReachTheItemReleasesAreGated) {
  On();
  Element* s = Screen("Board");
  auto* item = Item<CountingItem>(s, "A", 0, 0);
  Settle();
  ASSERT_EQ(Current(), item);
  // Four frames from Settle and one for the tap make 5, about 0.08 s, so the release falls within
  // the gate while the press goes through.
  Tap(KeyCode::Return);  // within 0.3 s of the listener's creation
  EXPECT_EQ(item->downs, 1);
  EXPECT_EQ(item->ups, 0);
  WarmUp();
  Tap(KeyCode::Return);
  EXPECT_EQ(item->ups, 1);
  // 11 steps and the tap's own frame are 12 frames, which is 0.2 s and less than the 0.3 s needed.
  w.Step(11);  // the next release 0.2 s later is dropped; its press is not
  Tap(KeyCode::JoystickButton0);
  EXPECT_EQ(item->downs, 3);
  EXPECT_EQ(item->ups, 1);
  // 18 steps and the tap are 19 frames, about 0.32 s. The gate is over even when counted from the
  // dropped release.
  w.Step(18);
  Tap(KeyCode::Raw10);
  EXPECT_EQ(item->downs, 4);
  EXPECT_EQ(item->ups, 2);
}

TEST_F(FocusTest, ListenerKeySets) {
  // Called for its effect: the manager's host carries the listener fetched in the next line.
  FocusManager::Ins();
  game::FocusInputListener* keys = game::FocusInputListener::Ins();
  ASSERT_NE(keys, nullptr);
  std::map<std::string, int> raised;
  // The counters are shared by reference, while the name pointer is copied, because n ends with
  // the call.
  auto count = [&](const char* n) { return game::Delegate<>([&raised, n] { ++raised[n]; }); };
  keys->OnBackDown += count("backDown");
  keys->OnBackUp += count("backUp");
  keys->OnMenu += count("menu");
  keys->OnHome += count("home");
  keys->OnLeft += count("left");
  keys->OnDown += count("down");
  struct Case {
    KeyCode key;
    std::map<std::string, int> expected;
  };
  const Case cases[] = {
      {KeyCode::Escape, {{"backDown", 1}, {"backUp", 1}}},
      {KeyCode::Pause, {{"backDown", 1}, {"backUp", 1}}},
      {KeyCode::JoystickButton11, {{"backDown", 1}, {"backUp", 1}}},
      {KeyCode::JoystickButton1, {{"backDown", 1}, {"backUp", 1}}},
      {KeyCode::Menu, {{"menu", 1}}},
      {KeyCode::RightControl, {{"menu", 1}}},
      {KeyCode::Home, {{"home", 1}}},
      {KeyCode::LeftArrow, {{"left", 1}}},
      {KeyCode::DownArrow, {{"down", 1}}},
      {KeyCode::Backspace, {}},
  };
  for (const Case& c : cases) {
    // Comparing the whole map also shows that none of the other counted events was raised by the
    // key. Backspace raises none of them.
    raised.clear();
    Tap(c.key);
    EXPECT_EQ(raised, c.expected) << eng::KeyName(c.key);
  }
}

// ---------------------------------------------------------------- handler components

TEST_F(FocusTest, BackClicksTheNewestCancelHandlerUnlessShielded) {
  FocusManager* m = On();
  Element* board = Screen("Board");
  Item(board, "A", 0, 0);
  // A button with a back handler on it but no focus item, so it is clicked by the back key and
  // does not compete for the focus.
  auto* boardBack = Item<game::FocusCancelItem>(board, "BoardBack", 0, -300);
  Element* dialog = Screen("Dialog", 1);
  Item(dialog, "D", 0, 0);
  auto* dialogBack = Item<game::FocusCancelItem>(dialog, "DialogBack", 0, -300);
  Settle();

  Tap(KeyCode::Escape);
  // Both handlers are listed, but only one click is made per key press, on the newest.
  EXPECT_EQ(Clicks(dialogBack), 1);
  EXPECT_EQ(Clicks(boardBack), 0);

  m->set_ClickEnable(false);
  Tap(KeyCode::Escape);
  EXPECT_EQ(Clicks(dialogBack), 1);
  m->set_ClickEnable(true);

  // The dialog's own back button goes; with a shield up, the board's handler may not act for it.
  dialogBack->set_enabled(false);
  auto* shield = eng::CreateElement("Shield")->AddComponent<game::FocusShieldCancelItem>();
  ASSERT_EQ(m->ShieldCancelItems.size(), 1u);
  Tap(KeyCode::Escape);
  // The dialog is still the top root through its item D, and the handler left belongs to the
  // board, so the shield stops it.
  EXPECT_EQ(Clicks(boardBack), 0);
  shield->set_enabled(false);
  Tap(KeyCode::Escape);
  // The same situation without a shield: the board's handler acts although the dialog is still on
  // top.
  EXPECT_EQ(Clicks(boardBack), 1);

  // With the dialog gone the board's handler matches the top root again; with nothing registered at
  // all, a shield lets nothing through.
  shield->set_enabled(true);
  eng::Destroy(dialog);
  Settle();
  Tap(KeyCode::Escape);
  EXPECT_EQ(Clicks(boardBack), 2);
  // A was the board's only focusable item, so its container goes too. The handler itself is still
  // there, but there is no top root left for it to match.
  eng::Destroy(board->Find("A"));
  Settle();
  ASSERT_EQ(m->LastFocusContainer(), nullptr);
  Tap(KeyCode::Escape);
  EXPECT_EQ(Clicks(boardBack), 2);
}

TEST_F(FocusTest, MenuAndHomeClickTheNewestHandler) {
  On();
  Element* s = Screen("Board");
  Tap(KeyCode::Menu);  // none placed: nothing
  Tap(KeyCode::Home);
  auto* menu1 = Item<game::FocusMenuItem>(s, "Menu1", 0, 0);
  auto* menu2 = Item<game::FocusMenuItem>(s, "Menu2", 100, 0);
  auto* home = Item<game::FocusHomeItem>(s, "Home", 200, 0);
  // This gate stops the back key in the test above.
  FocusManager::Ins()->set_ClickEnable(false);  // neither key looks at the click gate
  Tap(KeyCode::Menu);
  Tap(KeyCode::Home);
  EXPECT_EQ(Clicks(menu1), 0);
  EXPECT_EQ(Clicks(menu2), 1);
  EXPECT_EQ(Clicks(home), 1);
  // The handler leaves the list when disabled, and the one added before it becomes the newest.
  // RightControl is a second menu key.
  menu2->set_enabled(false);
  Tap(KeyCode::RightControl);
  EXPECT_EQ(Clicks(menu1), 1);
}

TEST_F(FocusTest, ShownOnlyWhileNavigationIsOnOrOff) {
  FocusManager* m = FocusManager::Ins();
  Element* onlyOn = eng::CreateElement("OnlyOn", true);
  onlyOn->AddComponent<game::EnableOnFocusable>();
  Element* onlyOff = eng::CreateElement("OnlyOff", true);
  onlyOff->AddComponent<game::DisableOnFocusable>();
  // Navigation is off here, so the first component hides its element as soon as it is added, and
  // the second leaves its own shown.
  EXPECT_FALSE(onlyOn->activeSelf());
  EXPECT_TRUE(onlyOff->activeSelf());
  m->set_Enable(true);
  onlyOn->SetActive(true);
  // Hidden and shown again so that the component is enabled anew. It then finds navigation on and
  // hides its element.
  onlyOff->SetActive(false);
  onlyOff->SetActive(true);
  EXPECT_TRUE(onlyOn->activeSelf());
  EXPECT_FALSE(onlyOff->activeSelf());
}

TEST_F(FocusTest, FocusDelayedKeepsToTheCurrentRoot) {
  FocusManager* m = On();
  Element* a = Screen("A");
  FocusItem* a1 = Item(a, "A1", 0, 0);
  FocusItem* a2 = Item(a, "A2", 200, 0);
  Element* b = Screen("B");
  FocusItem* b1 = Item(b, "B1", 0, 0);
  Settle();
  // The choice had gone to the newer screen B; this puts the focus into root A, which the delayed
  // requests are measured against.
  m->Focus(a1);
  m->FocusDelayed(b1);
  // Longer than the 4 frames that the accepted request below takes, so b1 was turned down and is
  // not merely late.
  w.Step(5);
  EXPECT_EQ(Current(), a1);
  m->FocusDelayed(a2);
  // Not yet after 3 frames, but after the fourth.
  w.Step(3);
  EXPECT_EQ(Current(), a1);
  w.Step();
  EXPECT_EQ(Current(), a2);
}

// ---------------------------------------------------------------- items

TEST_F(FocusTest, DirectionalSearchScoresDistanceAndAngle) {
  On();
  Element* s = Screen("Board");
  FocusItem* left = Item(s, "Left", -200, 0);
  FocusItem* mid = Item(s, "Mid", 0, 0);
  FocusItem* right = Item(s, "Right", 200, 0);
  const float r10 = 10 * 3.14159265f / 180, r45 = 45 * 3.14159265f / 180;
  // These two lie on a circle of radius 100 around Origin, so distance is equal and the angle
  // alone decides. The group is far from the first row, and each search gets its own list.
  FocusItem* off10 = Item(s, "Off10", 1000 + 100 * std::cos(r10), 1000 + 100 * std::sin(r10));
  FocusItem* off45 = Item(s, "Off45", 1000 + 100 * std::cos(r45), 1000 + 100 * std::sin(r45));
  FocusItem* origin = Item(s, "Origin", 1000, 1000);
  Settle();
  const FocusItemList row{left, mid, right};
  EXPECT_EQ(mid->Get(FocusDirType::Right, &row), right);
  EXPECT_EQ(mid->Get(FocusDirType::Left, &row), left);
  // Set to show that a search which finds nothing and returns the item itself still clears the
  // mark.
  mid->FirstFocus = true;
  // Left and Right lie at 90 degrees to the upward direction, outside the limit.
  EXPECT_EQ(mid->Get(FocusDirType::Up, &row), mid) << "nothing within 78.5 degrees above";
  EXPECT_FALSE(mid->FirstFocus);
  EXPECT_EQ(mid->Get(FocusDirType::Right, nullptr), mid);
  // 7 is no direction at all; like a missing list, it leaves the focus where it is.
  EXPECT_EQ(mid->Get(static_cast<FocusDirType>(7), &row), mid);
  // 10 degrees off scores about 0.99, 45 degrees about 0.72, whatever the list order.
  const FocusItemList slanted{off45, off10};
  EXPECT_EQ(origin->Get(FocusDirType::Right, &slanted), off10);

  // Near siblings almost in line get the alignment bonus over a nearer stranger.
  Element* group = eng::CreateElement("Group", true, s);
  FocusItem* from = Item(group, "From", 0, 500);
  // 0.8 away against 0.5 for the stranger, both exactly to the right. By distance alone the
  // stranger would win.
  FocusItem* sibling = Item(group, "Sibling", 0.8f, 500);
  FocusItem* stranger = Item(s, "Stranger", 0.5f, 500);
  Settle();
  const FocusItemList near{stranger, sibling};
  EXPECT_EQ(from->Get(FocusDirType::Right, &near), sibling);
  // The item keeps its world position, so distances and angles are unchanged and only the parent
  // makes the difference.
  from->element().SetParent(s, true);  // now the stranger is the sibling
  EXPECT_EQ(from->Get(FocusDirType::Right, &near), stranger);
}

TEST_F(FocusTest, CoincidentCandidatesAreSkipped) {
  On();
  Element* s = Screen("Board");
  FocusItem* a = Item(s, "A", 0, 0);
  FocusItem* twin = Item(s, "Twin", 0, 0);
  FocusItem* b = Item(s, "B", 0, 200);
  Settle();
  const FocusItemList list{twin, b};
  {
    // With the default limit the twin already drops out on the angle and is not reported. The
    // block ends this capture before the next one starts.
    test::LogCapture log;
    EXPECT_EQ(a->Get(FocusDirType::Up, &list), b);
    EXPECT_FALSE(log.Contains("找到完全重合的点"));
  }
  test::LogCapture log;
  // A limit of -1 admits every angle, so the twin gets as far as the check for coincident points,
  // which skips it and logs its name.
  a->Dot = -1;
  EXPECT_EQ(a->Get(FocusDirType::Up, &list), b);
  EXPECT_TRUE(log.Contains("找到完全重合的点，跳过Twin"));
}

TEST_F(FocusTest, BlocksAndExplicitNeighbours) {
  On();
  Element* s = Screen("Board");
  FocusItem* mid = Item(s, "Mid", 0, 0);
  FocusItem* up = Item(s, "Up", 0, 200);
  FocusItem* far = Item(s, "Far", 0, -900);
  FocusItem* down = Item(s, "Down", 0, -200);
  Settle();
  const FocusItemList all{mid, up, far, down};
  mid->FirstFocus = true;
  mid->DisableUp = true;
  // Up stands straight above at (0, 200) and would be found, so only the block keeps the focus
  // here.
  EXPECT_EQ(mid->Get(FocusDirType::Up, &all), mid);
  EXPECT_TRUE(mid->FirstFocus) << "a blocked direction keeps the mark";
  // Far is at -900 and Down at -200. The search would take the nearer one, so the result shows
  // that a set neighbour goes before it.
  mid->Down = far;
  EXPECT_EQ(mid->Get(FocusDirType::Down, &all), far);
  EXPECT_FALSE(mid->FirstFocus);
  far->isActive = false;
  // The search takes over and also passes by the inactive item, which is in the list.
  EXPECT_EQ(mid->Get(FocusDirType::Down, &all), down) << "an inactive neighbour is ignored";
}

struct ActiveCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture; each gets the item and
  // its image to change.
  void (*apply)(FocusItem& item, eng::ui::Image& image);
  bool active;
};

TEST_F(FocusTest, InactiveItemsAreNeverReached) {
  // Each case changes one thing about the middle item X and says whether it still counts as
  // active. One verdict has to show in three places: IsActive, the search and the first choice.
  const ActiveCase cases[] = {
      {"plain", [](FocusItem&, eng::ui::Image&) {}, true},
      {"raycast off", [](FocusItem&, eng::ui::Image& i) { i.raycastTarget = false; }, false},
      {"grey", [](FocusItem&, eng::ui::Image& i) { game::KanviGrey::SetGreyMaterail(i, true, nullptr); },
       false},
      {"transparent", [](FocusItem&, eng::ui::Image& i) { i.color.a = 0; }, false},
      {"transparent, alpha ignored",
       [](FocusItem& f, eng::ui::Image& i) {
         i.color.a = 0;
         f.IgnoreAlpha = true;
       },
       true},
      {"group alpha 0",
       [](FocusItem& f, eng::ui::Image&) { f.element().AddComponent<eng::ui::CanvasGroup>()->alpha = 0; },
       false},
      {"switched off", [](FocusItem& f, eng::ui::Image&) { f.set_IsActive(false); }, false},
      {"component disabled", [](FocusItem& f, eng::ui::Image&) { f.set_enabled(false); }, false},
      {"element hidden", [](FocusItem& f, eng::ui::Image&) { f.element().SetActive(false); }, false},
  };
  FocusManager* m = On();
  for (const ActiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Element* s = Screen(c.name);
    FocusItem* left = Item(s, "L", 0, 0);
    FocusItem* x = Item(s, "X", 200, 0);
    auto* image = x->element().AddComponent<eng::ui::Image>();
    FocusItem* right = Item(s, "R", 400, 0);
    c.apply(*x, *image);
    // Makes X win the choice whenever it is active. If it is not, the choice falls to L, the first
    // in the list.
    x->ForceFirstFocus = true;
    Settle();
    EXPECT_EQ(x->IsActive(), c.active);
    const FocusItemList row{left, x, right};
    // R lies behind X in the same direction, so an inactive X is passed over rather than ending
    // the search.
    EXPECT_EQ(left->Get(FocusDirType::Right, &row), c.active ? x : right);
    EXPECT_EQ(Current(), c.active ? x : left) << "forced first focus only while active";
    // Gone at once and with no current item left, so the next case starts from an empty manager.
    eng::DestroyImmediate(s);
    m->Focus(nullptr);
    Settle();
  }
}

TEST_F(FocusTest, ClickedItemIsRememberedAcrossARebuiltScreen) {
  FocusManager* m = On();
  struct Built {
    Element* shop;
    FocusItem* close;
    FocusItem* buy;
  };
  // Used twice with the same names, because a remembered item is recognised by the names on its
  // path and not by its address.
  auto build = [&] {
    Element* shop = Screen("Shop");
    Element* panel = eng::CreateElement("Panel", true, eng::CreateElement("Content", true, shop));
    FocusItem* close = Item(panel, "Close", 0, 0);
    FocusItem* buy = Item(panel, "Buy", 200, 0);
    buy->TraceFirstFocus = true;
    return Built{shop, close, buy};
  };
  Built first = build();
  // Past the OK gate, since the release of Return is what has to click the item.
  WarmUp();
  ASSERT_EQ(Current(), first.close);
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::Return);
  EXPECT_EQ(Clicks(first.buy), 1);
  EXPECT_TRUE(first.buy->FirstFocus);
  // The names from the screen down to the item joined without a separator: Shop, Content, Panel,
  // Buy.
  EXPECT_EQ(first.buy->EncodeString(), "ShopContentPanelBuy");
  EXPECT_TRUE(m->ContainsFirstFocus("ShopContentPanelBuy"));

  eng::Destroy(first.shop);
  Settle();
  Built second = build();
  Settle();
  EXPECT_FALSE(second.buy->FirstFocus);
  // Close is first in the list and would be chosen otherwise. The memory lies with the manager,
  // which is why the mark on the new item itself is still unset.
  EXPECT_EQ(Current(), second.buy) << "the new instance counts as remembered";
  Tap(KeyCode::LeftArrow);  // moving on forgets it
  EXPECT_EQ(Current(), second.close);
  EXPECT_FALSE(m->ContainsFirstFocus("ShopContentPanelBuy"));
}

// ---------------------------------------------------------------- variants

TEST_F(FocusTest, AlternativeAndExceptedNeighbours) {
  On();
  Element* s = Screen("Board");
  auto* multi = Item<game::FocusItemMulti>(s, "Multi", 0, 0);
  // Placed 1000 above the first row, so the two variants can share one list, each with its own
  // near and far item.
  auto* except = Item<game::FocusItemWithExcept>(s, "Except", 0, 1000);
  FocusItem* near = Item(s, "Near", 200, 0);
  FocusItem* far = Item(s, "Far", 400, 0);
  FocusItem* hidden = Item(s, "Hidden", 600, 0);
  FocusItem* near2 = Item(s, "Near2", 200, 1000);
  FocusItem* far2 = Item(s, "Far2", 400, 1000);
  Settle();
  hidden->isActive = false;
  const FocusItemList all{near, far, hidden, near2, far2};

  multi->Rights = {hidden, far};
  multi->FirstFocus = true;
  // Hidden is listed first but inactive, so the next one is taken, although Near is closer and
  // would win a search.
  EXPECT_EQ(multi->Get(FocusDirType::Right, &all), far) << "the first active alternative";
  EXPECT_FALSE(multi->FirstFocus);
  multi->Rights = {hidden};
  EXPECT_EQ(multi->Get(FocusDirType::Right, &all), near) << "no active alternative: the search";

  except->RightExcept = {near2};
  // Near2 at x = 200 would be the plain answer; the exception leaves the one behind it at 400.
  EXPECT_EQ(except->Get(FocusDirType::Right, &all), far2);
  except->Right = near2;
  except->FirstFocus = true;
  EXPECT_EQ(except->Get(FocusDirType::Right, &all), near2) << "explicit neighbours are not excepted";
  // The neighbour set here leaves the mark alone, unlike a found alternative of the other variant.
  EXPECT_TRUE(except->FirstFocus);
}

TEST_F(FocusTest, HeldOkRepeatsTheClick) {
  On();
  Element* s = Screen("Board");
  auto* press = Item<game::FocusItemPress>(s, "Plus", 0, 0);
  FocusItem* other = Item(s, "Other", 200, 0);
  WarmUp();
  ASSERT_EQ(Current(), press);

  // Injected once; the key counts as held until its release is injected.
  Input::Inject(KeyCode::Return, true);
  // Frames are counted from 1, the frame of the press, and only those in which the click count
  // changed are kept.
  std::vector<int> clickFrames;
  for (int f = 1; f <= 60; ++f) {  // held one second
    int before = Clicks(press);
    w.Step();
    if (Clicks(press) != before) clickFrames.push_back(f);
  }
  ASSERT_FALSE(clickFrames.empty());
  // About 0.3 s after the press frame, then about every 1/15 s (4 frames) on game time.
  EXPECT_NEAR(clickFrames.front(), 19, 1);
  for (size_t i = 1; i < clickFrames.size(); ++i) EXPECT_NEAR(clickFrames[i] - clickFrames[i - 1], 4, 1);
  // Clicks at about 19, 23, 27 and so on up to 59 are (59 - 19) / 4 + 1 = 11 within the 60 frames.
  EXPECT_NEAR(static_cast<double>(clickFrames.size()), 11, 1);
  const int held = Clicks(press);
  Input::Inject(KeyCode::Return, false);
  w.Step(30);
  EXPECT_EQ(Clicks(press), held) << "no extra click on release, none after it";

  Input::Inject(KeyCode::Return, true);
  // 6 frames are 0.1 s, shorter than the 0.3 s before repetition, so the only click is the one on
  // release.
  w.Step(6);
  Input::Inject(KeyCode::Return, false);
  w.Step(30);
  EXPECT_EQ(Clicks(press), held + 1) << "a tap clicks once, on release";

  // Losing the focus while held stops the repetition.
  Input::Inject(KeyCode::Return, true);
  w.Step(25);
  const int beforeMove = Clicks(press);
  // The tap brought the count to held + 1, so this asks for at least one repeated click before the
  // focus moves. Otherwise the check that repetition stops would prove nothing.
  EXPECT_GE(beforeMove, held + 2);
  // Return is still down while the focus moves, and stays down to the end of the test.
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Current(), other);
  w.Step(30);
  EXPECT_EQ(Clicks(press), beforeMove);
  EXPECT_FALSE(press->isInvoking);
}

TEST_F(FocusTest, InputItemKeepsItsTextUnlessEdited) {
  On();
  Element* s = Screen("Login");
  auto* field = Item<eng::ui::TextInput>(s, "Name", 0, 0);
  field->SetTextWithoutNotify("player");
  auto* item = field->element().AddComponent<game::FocusInputItem>();
  // The item is added after the text field and finds it on its own element.
  EXPECT_EQ(item->inputItem.get(), field);
  Settle();
  ASSERT_EQ(Current(), item);
  EXPECT_TRUE(item->isFoucsed);
  field->SetTextWithoutNotify("stray");
  w.Step();
  // The text was changed from code while the field was not being edited, so the item puts back the
  // text it keeps.
  EXPECT_EQ(field->text(), "player");
  field->ActivateInput();
  // Written while the field is active, so it counts as an edit: the item takes it over and it
  // survives the step after editing ends.
  field->SetTextWithoutNotify("typed");
  w.Step();
  field->DeactivateInput();
  w.Step();
  EXPECT_EQ(field->text(), "typed");
}

}  // namespace
}  // namespace focus_test
