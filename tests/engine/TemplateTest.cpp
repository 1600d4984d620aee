/*
 * Exercises building element trees from JSON templates, copying live subtrees and saving trees
 * back to JSON. Most tests build from the kKitchen document or a small inline one, then look at
 * the resulting tree through Probe, a component whose fields cover plain values, references to
 * elements and components, and an asset. Probe's hooks write to one shared journal and take
 * snapshots, so a test can check both the order of the hooks and how much of the copy existed when
 * they ran. The journal outlives each test, so the fixture empties it first, and tests empty it
 * again before a step whose hooks they want to see alone.
 */
#include "engine/Template.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Element.h"
#include "engine/ReflectionJson.h"
#include "engine/Resources.h"
#include "support/TestSupport.h"

namespace {

// The function-local static gives every probe and test the same list. Entries pile up in call
// order until someone clears it, so an ElementsAre check on it covers everything since the last
// clear.
std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

// Test component that doubles as data and as witness: count, label, target, peer and note are
// filled from documents or by tests, while the AtCreate members are written only in OnCreated.
class Probe : public eng::Behaviour {
 public:
  ENG_OBJECT(Probe, eng::Behaviour)
  int count = 0;
  std::string label;
  eng::Ref<eng::Element> target;
  eng::Ref<Probe> peer;
  // Set only in the live copy test, where the asset exists just as a local variable, so a copy can
  // get it right only by keeping the pointer itself.
  eng::Ref<eng::TextAsset> note;
  // What OnCreated saw: proves the whole copy was built and wired by then.
  int peerCountAtCreate = -1;
  // Raw pointer used for comparison; the tests never dereference it.
  eng::Element* targetAtCreate = nullptr;
  bool inSceneAtCreate = false;

  void OnEnabled() override { Journal().push_back("enabled " + element().name()); }

 protected:
  void OnCreated() override {
    Journal().push_back("created " + element().name());
    // Reads through peer rather than just testing it: the other probe's count shows whether that
    // probe's fields were already filled. -1 stands for a peer that was not set, a value no
    // document or test gives to count.
    peerCountAtCreate = peer ? peer->count : -1;
    targetAtCreate = target.get();
    inSceneAtCreate = element().scene() != nullptr;
  }
};

}  // namespace

// The string is what documents put under "type", and the names below are the keys under "fields".
// Renaming any of them breaks kKitchen and the bad cases, which spell them out. The AtCreate
// members are left out, so they hold only what a hook recorded.
ENG_REGISTER(Probe, "TemplateTest.Probe") {
  t.Field("count", &Probe::count)
      .Field("label", &Probe::label)
      .Field("target", &Probe::target)
      .Field("peer", &Probe::peer)
      .Field("note", &Probe::note);
}

namespace {

using eng::Element;
using eng::Json;
using eng::Vec3;
using ::testing::ElementsAre;

// Root probe points forward at the child's probe, so fields must wait until every id is known.
constexpr const char* kKitchen = R"({"format": 1, "root": {
  "id": 1, "name": "Counter", "layer": 3,
  "transform": {"localPosition": [1, 2, 3], "localEuler": [0, 90, 0], "localScale": [2, 2, 2]},
  "components": [{"type": "TemplateTest.Probe", "id": 2,
                  "fields": {"count": 7, "label": "root", "target": {"ref": 3}, "peer": {"ref": 4}}}],
  "children": [
    {"id": 3, "name": "Shelf",
     "components": [{"type": "TemplateTest.Probe", "id": 4,
                     "fields": {"count": 11, "target": {"ref": 1}, "peer": {"ref": 2}}}],
     "children": [{"id": 5, "name": "Pan", "active": false,
                   "components": [{"type": "TemplateTest.Probe", "id": 6, "fields": {"target": {"ref": 3}}}]}]},
    {"id": 7, "name": "Sink",
     "components": [{"type": "TemplateTest.Probe", "id": 8, "enabled": false, "fields": {"peer": {"ref": 6}}}]}
  ]}})";

// An empty path means root itself; otherwise the path is relative to root, as in "Shelf/Pan".
// Gives null both when no element is found and when the element has no Probe, so callers that
// dereference the result directly rely on the tree having been checked.
Probe* ProbeAt(const Element* root, const char* path = "") {
  const Element* e = *path ? root->Find(path) : root;
  return e ? e->GetComponent<Probe>() : nullptr;
}

// Compares the distance between the two points, not each axis, and a distance of exactly eps still
// counts as near.
bool Near(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  return glm::length(a - b) <= eps;
}

// Equal up to float noise in numbers; names the first differing path.
::testing::AssertionResult NearJson(const Json& a, const Json& b, const std::string& at = "$") {
  // Numbers come before the type check because the JSON library gives integers and floats
  // different types: 2 and 2.0 must match here. The tolerance is absolute, so 90 and 90.0005 pass
  // while ids or refs that differ by 1 do not.
  if (a.is_number() && b.is_number()) {
    if (std::fabs(a.get<double>() - b.get<double>()) <= 1e-3) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << a << " vs " << b;
  }
  // Equal sizes are what let the object loop walk only a's keys: if every key of a is in b and the
  // counts match, b has no extra key. They also keep b[i] in range in the array loop.
  if (a.type() != b.type() || a.size() != b.size())
    return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      // Must come before b[it.key()], since indexing a const JSON object with a missing key is
      // undefined.
      if (!b.contains(it.key())) return ::testing::AssertionFailure() << at << "." << it.key() << " missing";
      if (auto r = NearJson(it.value(), b[it.key()], at + "." + it.key()); !r) return r;
    }
  } else if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = NearJson(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
  } else if (a != b) {
    // Reached by strings, booleans and other values that are neither numbers nor containers, which
    // must match exactly.
    return ::testing::AssertionFailure() << at << ": " << a << " vs " << b;
  }
  return ::testing::AssertionSuccess();
}

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  // Counts only top-level elements of the active scene, so a copy placed under a parent does not
  // add to it.
  size_t RootCount() const { return eng::SceneManager::GetActiveScene()->roots().size(); }

  test::TestWorld world_;
};

// Every reference of a kitchen copy lands on that copy's own objects.
void ExpectWiredToItself(const Element* copy) {
  const Element* shelf = copy->Find("Shelf");
  const Element* pan = copy->Find("Shelf/Pan");
  // A failed ASSERT returns from this helper only; the calling test carries on with its next line.
  ASSERT_NE(shelf, nullptr);
  ASSERT_NE(pan, nullptr);
  Probe* root = ProbeAt(copy);
  Probe* onShelf = ProbeAt(copy, "Shelf");
  ASSERT_NE(root, nullptr);
  ASSERT_NE(onShelf, nullptr);
  // Elements and components share one id space in kKitchen: {"ref": 3} is the Shelf element and
  // {"ref": 4} is the probe on it. The checks below cover forward refs (Counter to Shelf),
  // backward refs (Shelf to Counter) and one across branches (Sink to the probe on Pan).
  EXPECT_EQ(root->target.get(), shelf);
  EXPECT_EQ(root->peer.get(), onShelf);
  EXPECT_EQ(onShelf->target.get(), copy);
  EXPECT_EQ(onShelf->peer.get(), root);
  EXPECT_EQ(ProbeAt(copy, "Shelf/Pan")->target.get(), shelf);
  EXPECT_EQ(ProbeAt(copy, "Sink")->peer.get(), ProbeAt(copy, "Shelf/Pan"));
}

TEST_F(TemplateTest, InstantiateJsonBuildsTreeFieldsAndRefs) {
  Element* copy = eng::InstantiateJson(Json::parse(kKitchen), nullptr, "kitchen");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "Counter");
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(eng::SceneManager::GetActiveScene()->FindRoot("Counter"), copy);
  EXPECT_EQ(copy->layer, 3);
  ASSERT_EQ(copy->childCount(), 2u);
  EXPECT_EQ(copy->GetChild(0)->name(), "Shelf");
  EXPECT_EQ(copy->GetChild(1)->name(), "Sink");

  EXPECT_TRUE(Near(copy->transform().localPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(copy->transform().localScale(), {2, 2, 2}));
  // A turn of 90 degrees about Y takes +X to -Z. Rotating a vector avoids comparing quaternions,
  // where q and -q are the same rotation.
  EXPECT_TRUE(Near(copy->transform().localRotation() * Vec3(1, 0, 0), {0, 0, -1}));

  Probe* root = ProbeAt(copy);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->count, 7);
  EXPECT_EQ(root->label, "root");
  EXPECT_EQ(ProbeAt(copy, "Shelf")->count, 11);
  ExpectWiredToItself(copy);
}

TEST_F(TemplateTest, InstancesOfOneTemplateDoNotShareObjects) {
  // One parsed template serves both copies, so building the first must leave the document fit for
  // the second.
  const eng::Template tmpl(Json::parse(kKitchen));
  Element* a = eng::Instantiate(tmpl);
  Element* b = eng::Instantiate(tmpl);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  ExpectWiredToItself(a);
  ExpectWiredToItself(b);

  // Changing one copy leaves the other alone.
  ProbeAt(a, "Shelf")->count = 99;
  EXPECT_EQ(ProbeAt(b, "Shelf")->count, 11);
  EXPECT_EQ(RootCount(), 2u);
}

TEST_F(TemplateTest, HooksRunOnceWholeCopyIsBuiltInTreeOrder) {
  Element* copy = eng::InstantiateJson(Json::parse(kKitchen));
  ASSERT_NE(copy, nullptr);
  // Pan is inactive and Sink's probe is disabled.
  EXPECT_THAT(Journal(), ElementsAre("created Counter", "enabled Counter", "created Shelf", "enabled Shelf",
                                     "created Sink"));
  Probe* root = ProbeAt(copy);
  // 11 is the count of Shelf's probe, whose own OnCreated runs after this one. Seeing it here
  // means fields are filled across the whole tree before the first hook, not element by element.
  EXPECT_EQ(root->peerCountAtCreate, 11);
  EXPECT_EQ(root->targetAtCreate, copy->Find("Shelf"));
  EXPECT_TRUE(root->inSceneAtCreate);
  EXPECT_EQ(ProbeAt(copy, "Shelf")->peerCountAtCreate, 7);

  Element* pan = copy->Find("Shelf/Pan");
  EXPECT_FALSE(pan->activeSelf());
  EXPECT_FALSE(pan->activeInHierarchy());
  // An inactive element holds back OnCreated as well, whereas a disabled component on an active
  // element, like Sink's, is created but not enabled.
  EXPECT_FALSE(ProbeAt(copy, "Shelf/Pan")->created());
  Probe* sink = ProbeAt(copy, "Sink");
  EXPECT_TRUE(sink->created());
  EXPECT_FALSE(sink->enabled());
  EXPECT_FALSE(sink->activeAndEnabled());

  // Leaves only the hooks caused by activating Pan in the journal.
  Journal().clear();
  pan->SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("created Pan", "enabled Pan"));
  // The reference was wired when the copy was built, so it is already there when the late
  // OnCreated runs.
  EXPECT_EQ(ProbeAt(copy, "Shelf/Pan")->targetAtCreate, copy->Find("Shelf"));
}

TEST_F(TemplateTest, CopyUnderParentKeepsTemplateLocalPlacement) {
  Element* parent = eng::CreateElement("Stand");
  // Offset, rotation and scale all differ from the identity, so a copy that kept its world
  // placement instead of its local one would fail the checks below.
  parent->transform().set_localPosition({10, 0, 0});
  parent->transform().set_localEulerAngles({0, 0, 45});
  parent->transform().set_localScale({3, 3, 3});

  Element* copy = eng::Instantiate(eng::Template(Json::parse(kKitchen)), parent);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(RootCount(), 1u);
  EXPECT_TRUE(Near(copy->transform().localPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(copy->transform().localScale(), {2, 2, 2}));
  // The parent's 3 times the template's 2 on each axis.
  EXPECT_TRUE(Near(copy->transform().lossyScale(), {6, 6, 6}));
  // Local (1, 2, 3) scaled by 3 is (3, 6, 9); turned 45 degrees about Z and moved by 10 along X it
  // lands near (7.88, 6.36, 9).
  EXPECT_FALSE(Near(copy->transform().position(), {1, 2, 3}));

  // A rect node keeps its anchoring; its local position then follows the parent's rectangle.
  Element* panel = eng::CreateElement("Panel", true);
  panel->rectTransform()->sizeDelta = {400, 200};
  const Json badge = Json::parse(R"({"root": {"name": "Badge",
      "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -20],
               "sizeDelta": [40, 30], "z": 5}}})");
  // The document has no "format" key, which is accepted; a format that is present but wrong is
  // refused, as the bad cases show.
  Element* b = eng::InstantiateJson(badge, panel);
  ASSERT_NE(b, nullptr);
  eng::RectTransform* rt = b->rectTransform();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchoredPosition, eng::Vec2(-10, -20));
  EXPECT_EQ(rt->sizeDelta, eng::Vec2(40, 30));
  EXPECT_EQ(rt->pivot, eng::Vec2(1, 1));
  // Measured from the panel's centre, the top right corner of 400 x 200 is (200, 100). Adding the
  // anchored position (-10, -20) gives (190, 80), and "z" supplies the 5. The badge's own size
  // plays no part, as the position is that of its pivot.
  EXPECT_TRUE(Near(rt->localPosition(), {190, 80, 5}));
}

TEST_F(TemplateTest, CopyOfLiveSubtreeRemapsInternalRefsOnly) {
  Element* fridge = eng::CreateElement("Fridge");
  auto* outsider = fridge->AddComponent<Probe>();
  eng::TextAsset recipe("two eggs");  // made in code: not reachable by any resource path

  Element* station = eng::CreateElement("Station");
  station->transform().set_localPosition({4, 5, 6});
  Element* hob = eng::CreateElement("Hob", false, station);
  // The two probes cover opposite cases: the station's refs point inside the copied subtree and
  // must move to the copy, while the hob's point at the fridge and must stay as they are.
  auto* src = station->AddComponent<Probe>();
  auto* hobProbe = hob->AddComponent<Probe>();
  src->count = 5;
  src->label = "src";
  src->target = hob;
  src->peer = hobProbe;
  src->note = &recipe;
  hobProbe->count = 9;
  hobProbe->target = fridge;
  hobProbe->peer = outsider;
  hobProbe->set_enabled(false);
  // Drops whatever setting up the source wrote, so the later check sees only the copy's hooks.
  Journal().clear();

  test::LogCapture log(eng::LogLevel::Warning);
  Element* copy = eng::Instantiate(*station);
  ASSERT_NE(copy, nullptr);
  // Neither the refs to the fridge nor the asset without a path may cause a warning: in a live
  // copy both are ordinary values to carry over.
  EXPECT_EQ(log.records().size(), 0u) << ::testing::PrintToString(log.Messages());
  ASSERT_NE(copy, station);
  EXPECT_EQ(copy->name(), "Station");
  EXPECT_TRUE(Near(copy->transform().localPosition(), {4, 5, 6}));

  Element* copyHob = copy->Find("Hob");
  ASSERT_NE(copyHob, nullptr);
  ASSERT_NE(copyHob, hob);
  Probe* c = ProbeAt(copy);
  Probe* ch = ProbeAt(copyHob);
  EXPECT_EQ(c->count, 5);
  EXPECT_EQ(c->label, "src");
  EXPECT_EQ(c->target.get(), copyHob);
  EXPECT_EQ(c->peer.get(), ch);
  EXPECT_EQ(c->note.get(), &recipe);
  EXPECT_EQ(ch->count, 9);
  EXPECT_EQ(ch->target.get(), fridge);
  EXPECT_EQ(ch->peer.get(), outsider);
  EXPECT_FALSE(ch->enabled());

  // The source is untouched, and the copy's hooks ran once it was complete.
  EXPECT_EQ(src->target.get(), hob);
  EXPECT_EQ(src->peer.get(), hobProbe);
  EXPECT_THAT(Journal(), ElementsAre("created Station", "enabled Station", "created Hob"));
  // 9 is the count on the copied hob, so its fields were in place before the station's OnCreated,
  // as with templates built from JSON.
  EXPECT_EQ(c->peerCountAtCreate, 9);

  // Under a parent, the copy keeps the source's local placement.
  Element* copy2 = eng::Instantiate(*station, fridge);
  ASSERT_NE(copy2, nullptr);
  EXPECT_EQ(copy2->parent(), fridge);
  EXPECT_TRUE(Near(copy2->transform().localPosition(), {4, 5, 6}));
  EXPECT_EQ(ProbeAt(copy2)->target.get(), copy2->Find("Hob"));
}

// One malformed document with the expected outcome: at least one message of the given level,
// logText somewhere in the log, and whether a tree is still built. Defects inside the root still
// give an element; a bad document, format or root gives none.
struct BadCase {
  const char* what;
  const char* doc;
  eng::LogLevel level;
  const char* logText;
  bool builds;
};
// Where something builds, the root holds a probe whose count of 7 must survive the defect.
const BadCase kBadCases[] = {
    {"unknown component type",
     R"({"root": {"components": [{"type": "TemplateTest.Nope"},
                                {"type": "TemplateTest.Probe", "fields": {"count": 7}}]}})",
     eng::LogLevel::Error, "TemplateTest.Nope", true},
    {"type that is not a component",
     R"({"root": {"components": [{"type": "TextAsset"}, {"type": "TemplateTest.Probe", "fields": {"count": 7}}]}})",
     eng::LogLevel::Error, "unknown component type", true},
    {"type that is not a string",
     R"({"root": {"components": [{"type": 5}, {"type": "TemplateTest.Probe", "fields": {"count": 7}}]}})",
     eng::LogLevel::Error, "unknown component type", true},
    {"component that is not an object",
     R"({"root": {"components": [3, {"type": "TemplateTest.Probe", "fields": {"count": 7}}]}})",
     eng::LogLevel::Error, "unknown component type", true},
    {"unknown field",
     R"({"root": {"components": [{"type": "TemplateTest.Probe", "fields": {"colour": "red", "count": 7}}]}})",
     eng::LogLevel::Warning, "colour", true},
    {"wrong field type",
     R"({"root": {"components": [{"type": "TemplateTest.Probe", "fields": {"label": 12, "count": 7}}]}})",
     eng::LogLevel::Warning, "TemplateTest.Probe.label", true},
    {"integer field given a fraction",
     R"({"root": {"components": [{"type": "TemplateTest.Probe", "fields": {"count": 7}},
                                {"type": "TemplateTest.Probe", "fields": {"count": 2.5}}]}})",
     eng::LogLevel::Warning, "TemplateTest.Probe.count", true},
    {"dangling ref",
     R"({"root": {"components": [{"type": "TemplateTest.Probe", "fields": {"target": {"ref": 99}, "count": 7}}]}})",
     eng::LogLevel::Warning, "99", true},
    {"ref to an object of the wrong type",
     R"({"root": {"id": 1, "components": [{"type": "TemplateTest.Probe",
                                           "fields": {"peer": {"ref": 1}, "count": 7}}]}})",
     eng::LogLevel::Warning, "wrong type", true},
    {"ref that is not an object",
     R"({"root": {"components": [{"type": "TemplateTest.Probe", "fields": {"target": 3, "count": 7}}]}})",
     eng::LogLevel::Warning, "TemplateTest.Probe.target", true},
    {"name that is not a string",
     R"({"root": {"name": 5, "components": [{"type": "TemplateTest.Probe", "fields": {"count": 7}}]}})",
     eng::LogLevel::Warning, "element name 5", true},
    {"placement that is not an object",
     R"({"root": {"transform": [1, 2, 3], "components": [{"type": "TemplateTest.Probe", "fields": {"count": 7}}]}})",
     eng::LogLevel::Warning, "placement", true},
    {"document that is an array", R"([{"root": {}}])", eng::LogLevel::Error, "not a JSON object", false},
    {"document that is a string", R"("root")", eng::LogLevel::Error, "not a JSON object", false},
    {"newer format", R"({"format": 2, "root": {}})", eng::LogLevel::Error, "format", false},
    {"format as text", R"({"format": "1", "root": {}})", eng::LogLevel::Error, "format", false},
    {"no root", R"({"format": 1})", eng::LogLevel::Error, "no \"root\"", false},
    {"root that is not an object", R"({"format": 1, "root": [1]})", eng::LogLevel::Error, "not an object",
     false},
};
// Runs one case. rootsBefore has to be counted by the caller before the build, as it is what shows
// that a refused document left no stray element in the scene.
void ExpectReportedAndPartlyBuilt(const BadCase& c, size_t rootsBefore) {
  test::LogCapture log(eng::LogLevel::Warning);
  Element* e = nullptr;
  // Bad input is reported through the log and a null result, never an exception. e starts as null
  // so that it is still defined if something does throw.
  EXPECT_NO_THROW(e = eng::InstantiateJson(Json::parse(c.doc), nullptr, "bad.tmpl"));
  EXPECT_GE(log.Count(c.level), 1);
  EXPECT_TRUE(log.Contains(c.logText)) << ::testing::PrintToString(log.Messages());
  EXPECT_TRUE(log.Contains("bad.tmpl")) << "the source is named";
  if (!c.builds) {
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(eng::SceneManager::GetActiveScene()->roots().size(), rootsBefore);
    return;
  }
  ASSERT_NE(e, nullptr);
  Probe* p = ProbeAt(e);
  ASSERT_NE(p, nullptr);
  // One bad entry must not cost its neighbours: the valid count beside or after it is still
  // applied. In the fraction case the element has two probes, and the check needs ProbeAt to give
  // the first, with 7, not the one given 2.5.
  EXPECT_EQ(p->count, 7);
  // Refs that cannot be resolved stay null: 99 matches no id, 1 names an element where peer needs
  // a Probe, and a bare 3 is not a ref object.
  EXPECT_EQ(p->target.get(), nullptr);
  EXPECT_EQ(p->peer.get(), nullptr);
  EXPECT_TRUE(p->created());
  // Clears the scene for the next case. If an ASSERT above returns early the element stays, but
  // the caller counts the roots afresh each time.
  eng::DestroyImmediate(e);
}

TEST_F(TemplateTest, BadInputIsReportedAndBuildsWhatItCan) {
  for (const BadCase& c : kBadCases) {
    // Adds the case's description to failures raised inside the helper, which would otherwise all
    // point at the same lines.
    SCOPED_TRACE(c.what);
    ExpectReportedAndPartlyBuilt(c, RootCount());
  }
}

TEST_F(TemplateTest, ChildrenAfterABadOneAreStillBuilt) {
  test::LogCapture log(eng::LogLevel::Warning);
  Element* e = eng::InstantiateJson(
      Json::parse(R"({"root": {"children": [5, {"name": "Kept"}, "x", {"name": "Too"}]}})"));
  ASSERT_NE(e, nullptr);
  // Rejected entries leave no gap: "Kept" is at position 1 in the document but becomes child 0.
  ASSERT_EQ(e->childCount(), 2u);
  EXPECT_EQ(e->GetChild(0)->name(), "Kept");
  EXPECT_EQ(e->GetChild(1)->name(), "Too");
  // One error each for 5 and "x".
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST_F(TemplateTest, SerializeTemplateRoundTrips) {
  Json doc = Json::parse(kKitchen);
  // kKitchen has only plain transforms, so this child brings a rect node into the round trip, with
  // values unlike one another so that swapped fields would show.
  doc["root"]["children"].push_back(Json::parse(R"({"name": "Label", "layer": 5,
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5], "anchoredPosition": [3, 4], "sizeDelta": [-10, 20],
               "pivot": [0.25, 0.75], "localScale": [1, 2, 1], "localEuler": [0, 0, 30], "z": -2}})"));
  Element* original = eng::InstantiateJson(doc);
  ASSERT_NE(original, nullptr);
  // Changes made after building show that saving reads the live objects and does not hand back the
  // document they came from.
  ProbeAt(original)->label = "changed at run time";
  ProbeAt(original, "Shelf")->set_enabled(false);

  const Json saved = eng::SerializeTemplate(*original);
  Element* copy = eng::InstantiateJson(saved);
  ASSERT_NE(copy, nullptr);
  // Saving the copy must give the same document again, ids and refs included. NearJson absorbs the
  // small drift of angles that pass through a rotation and back.
  EXPECT_TRUE(NearJson(saved, eng::SerializeTemplate(*copy)));

  ExpectWiredToItself(copy);
  EXPECT_EQ(ProbeAt(copy)->label, "changed at run time");
  EXPECT_FALSE(ProbeAt(copy, "Shelf")->enabled());
  EXPECT_FALSE(copy->Find("Shelf/Pan")->activeSelf());
  EXPECT_EQ(copy->layer, 3);
  Element* label = copy->Find("Label");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(label->rectTransform(), nullptr);
  EXPECT_EQ(label->layer, 5);
  EXPECT_EQ(label->rectTransform()->pivot, eng::Vec2(0.25f, 0.75f));
  EXPECT_EQ(label->rectTransform()->sizeDelta, eng::Vec2(-10, 20));
  // The rect's "z" ends up as the depth of the local position.
  EXPECT_NEAR(label->transform().localPosition().z, -2, 1e-5);
  EXPECT_TRUE(Near(copy->transform().localRotation() * Vec3(1, 0, 0), {0, 0, -1}));
}

TEST_F(TemplateTest, SerializeTemplateDropsRefsToOutsideObjects) {
  Element* outside = eng::CreateElement("Outside");
  Element* root = eng::CreateElement("Root");
  auto* p = root->AddComponent<Probe>();
  p->target = outside;
  // A ref to itself is the smallest internal one: it must survive saving, while target, which
  // points outside the saved subtree, must not.
  p->peer = p;
  const Json saved = eng::SerializeTemplate(*root);
  // saved is const, so these lookups cannot add missing keys; "target" has to be written out as
  // null, not left out.
  const Json& fields = saved["root"]["components"][0]["fields"];
  EXPECT_TRUE(fields["target"].is_null());

  Element* copy = eng::InstantiateJson(saved);
  ASSERT_NE(copy, nullptr);
  // Differs from copying a live element, which keeps refs to outside objects: a saved document has
  // no id for them.
  EXPECT_EQ(ProbeAt(copy)->target.get(), nullptr);
  EXPECT_EQ(ProbeAt(copy)->peer.get(), ProbeAt(copy));
}

}  // namespace
