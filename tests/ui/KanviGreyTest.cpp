// Greying of disabled buttons and the transform utilities.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/util/TransformExtensionMethods.h"
#include "engine/Element.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"
#include "ui/util/ElementExtension.h"
#include "ui/util/KanviGrey.h"

namespace kanvigrey_test {
namespace {

using game::KanviGrey;
using game::TransformExtensionMethods;

// Drives the grey switch on a button and the static transform helpers against elements built in a
// fresh TestWorld. The grey tests go on through SetBtnDisableGrey or SetGreyMaterail and read the
// result back from IsGrey and material(). The transform tests set up small parent chains, call one
// helper, then compare local with world values, so a helper that mixed up the two spaces would
// show. Where a helper cannot do its work, a LogCapture counts the message and the fallback result
// is checked too.
TEST(KanviGreyTest, AButtonTurnsGreyAndBackLeavingTextsAndHiddenImages) {
  test::TestWorld w;
  eng::Element* e = eng::CreateElement("Button", true);
  auto* button = e->AddComponent<eng::ui::Button>();
  auto* background = e->AddComponent<eng::ui::Image>();
  eng::Element* iconElement = eng::CreateElement("Icon", true, e);
  auto* icon = iconElement->AddComponent<eng::ui::Image>();
  auto* label = eng::CreateElement("Label", true, e)->AddComponent<eng::ui::Text>();
  eng::Element* badgeElement = eng::CreateElement("Badge", true, e);
  auto* badge = badgeElement->AddComponent<eng::ui::Image>();
  // The badge has to be inactive before the button is greyed, because the walk over the button's
  // images is expected to pass over inactive ones.
  badgeElement->SetActive(false);

  KanviGrey::SetBtnDisableGrey(*button, true);
  EXPECT_FALSE(button->interactable);
  EXPECT_TRUE(KanviGrey::IsGrey(*background));
  EXPECT_TRUE(KanviGrey::IsGrey(*icon));
  // Greying swaps in one shared material, so the comparison is by address. The label must still
  // hold its own default.
  EXPECT_EQ(background->material(), eng::Material::GreyUI());
  EXPECT_FALSE(KanviGrey::IsGrey(*label));
  EXPECT_EQ(label->material(), label->defaultMaterial());
  // An image hidden while its button was greyed keeps its own look when shown.
  badgeElement->SetActive(true);
  EXPECT_FALSE(KanviGrey::IsGrey(*badge));

  KanviGrey::SetBtnDisableGrey(*button, false);
  EXPECT_TRUE(button->interactable);
  // The badge was never greyed but is active by now, so ungreying reaches an image still in its
  // normal state and must leave it on its default material.
  for (eng::ui::Image* img : {background, icon, badge}) {
    EXPECT_FALSE(KanviGrey::IsGrey(*img));
    EXPECT_EQ(img->material(), img->defaultMaterial());
  }
}

TEST(KanviGreyTest, UngreyingRestoresTheMaterialGiven) {
  test::TestWorld w;
  auto* img = eng::CreateElement("Img", true)->AddComponent<eng::ui::Image>();
  eng::Material own;
  // No material is needed to turn grey. The third argument matters on the way back, where the
  // image must end up with that very object and not with its default material.
  KanviGrey::SetGreyMaterail(*img, true, nullptr);
  EXPECT_TRUE(KanviGrey::IsGrey(*img));
  KanviGrey::SetGreyMaterail(*img, false, &own);
  EXPECT_EQ(img->material(), &own);
  EXPECT_FALSE(KanviGrey::IsGrey(*img));
}

TEST(TransformUtilTest, CounteractLocalScaleGivesAWorldScaleOfOne) {
  test::TestWorld w;
  // Ancestor scales, outermost first, and the local scale expected below them.
  const std::vector<std::tuple<std::vector<eng::Vec3>, eng::Vec3>> cases = {
      {{{2, 2, 2}, {0.5f, 0.5f, 0.5f}}, {1, 1, 1}},
      {{{2, 4, 1}}, {0.5f, 0.25f, 1}},
      {{{1, 1, 1}, {4, 0.5f, 2}, {0.5f, 1, 1}}, {0.5f, 2, 0.5f}},
      {{}, {1, 1, 1}},
  };
  // The expected scale is one divided by the product of the ancestor scales, axis by axis. In the
  // third case x is 1 * 4 * 0.5 = 2, giving 0.5, and y is 1 * 0.5 * 1 = 0.5, giving 2. An empty
  // list leaves parent null, so the leaf is a root and gets 1.
  for (const auto& [ancestors, expected] : cases) {
    eng::Element* parent = nullptr;
    for (const eng::Vec3& s : ancestors) {
      parent = eng::CreateElement("A", false, parent);
      parent->transform().set_localScale(s);
    }
    eng::Element* e = eng::CreateElement("Leaf", false, parent);
    // Starting from 3 shows that the old local scale is replaced and does not enter the result.
    e->transform().set_localScale({3, 3, 3});
    EXPECT_EQ(TransformExtensionMethods::CounteractLocalScale(e->transform()), expected);
    EXPECT_EQ(e->transform().localScale(), expected);
    EXPECT_NEAR(glm::distance(e->transform().lossyScale(), eng::Vec3(1)), 0, 1e-5);
  }
}

TEST(TransformUtilTest, AZeroScaledAncestorLeavesThatAxisFinite) {
  test::TestWorld w;
  eng::Element* parent = eng::CreateElement("Collapsed");
  // Dividing by the zero on x would give infinity. That axis keeps the leaf's own 3, while y still
  // becomes 1 / 2 = 0.5 and z stays 1, with one warning for the call.
  parent->transform().set_localScale({0, 2, 1});
  eng::Element* e = eng::CreateElement("Leaf", false, parent);
  e->transform().set_localScale({3, 3, 3});
  test::LogCapture logs;
  EXPECT_EQ(TransformExtensionMethods::CounteractLocalScale(e->transform()), eng::Vec3(3, 0.5f, 1));
  EXPECT_EQ(logs.Count(eng::LogLevel::Warning), 1);
}

TEST(TransformUtilTest, FindingAndMakingChildren) {
  test::TestWorld w;
  eng::Element* root = eng::CreateElement("Panel");
  eng::Element* a = eng::CreateElement("ItemA", false, root);
  eng::Element* hidden = eng::CreateElement("Hidden", false, root);
  eng::CreateElement("ItemDeep", false, hidden);
  hidden->SetActive(false);
  eng::Element* b = eng::CreateElement("ItemB", false, a);
  eng::Transform& t = root->transform();

  EXPECT_EQ(TransformExtensionMethods::FindInAllChild(t, "Panel"), &t);  // itself first
  // ItemB is a grandchild of the panel, so the search has to go deeper than the direct children.
  EXPECT_EQ(TransformExtensionMethods::FindInAllChild(t, "ItemB"), &b->transform());
  EXPECT_EQ(TransformExtensionMethods::FindInAllChild(t, "ItemDeep"), nullptr);  // not active
  // Both ItemA and ItemB contain the text. The parent is met before its child, so ItemA wins.
  EXPECT_EQ(TransformExtensionMethods::FindInAllChildFuzzy(t, "Item"), &a->transform());
  EXPECT_EQ(TransformExtensionMethods::FindInAllChildFuzzy(t, "mB"), &b->transform());

  // A slash separates the steps of a path, and a path that already exists is returned without
  // making anything.
  EXPECT_EQ(&TransformExtensionMethods::FindOrCreate(t, "ItemA/ItemB"), &b->transform());
  eng::Transform& made = TransformExtensionMethods::FindOrCreate(b->transform(), "Slot");
  EXPECT_EQ(made.element().parent(), b);
  EXPECT_EQ(made.localScale(), eng::Vec3(1));
  EXPECT_EQ(made.localPosition(), eng::Vec3(0));

  // The element has no Image yet, so one call adds it and the other must find that same component.
  EXPECT_EQ(game::ElementExtension::GetOrAddComponent<eng::ui::Image>(*a),
            game::ElementExtension::GetOrAddComponent<eng::ui::Image>(*a));

  TransformExtensionMethods::DestroyAllChildren(t);
  // The count is read after a step, so the children need not be gone the moment the call returns.
  w.Step();
  EXPECT_EQ(root->childCount(), 0u);
}

TEST(TransformUtilTest, OneAxisSettersAndScreenPositions) {
  test::TestWorld w;
  eng::Element* parent = eng::CreateElement("Parent");
  parent->transform().set_localPosition({10, 0, 0});
  eng::Element* e = eng::CreateElement("E", false, parent);
  eng::Transform& t = e->transform();
  TransformExtensionMethods::SetPositionX(t, 4);
  // The setter takes a world x: 4 under a parent at 10 is a local x of 4 - 10 = -6.
  EXPECT_EQ(t.localPosition(), eng::Vec3(-6, 0, 0));
  TransformExtensionMethods::SetLocalPositionY(t, 2);
  EXPECT_EQ(t.position(), eng::Vec3(4, 2, 0));
  TransformExtensionMethods::SetLocalEulerAngleZ(t, 30);
  EXPECT_NEAR(t.localEulerAngles().z, 30, 1e-3);
  TransformExtensionMethods::SetUniformLocalScale(t, 2);
  // Follows the uniform scale on purpose: y alone changes to 5 while x and z keep their 2.
  TransformExtensionMethods::SetLocalScaleY(t, 5);
  EXPECT_EQ(t.localScale(), eng::Vec3(2, 5, 2));
  TransformExtensionMethods::ResetLocal(t);
  EXPECT_EQ(t.localScale(), eng::Vec3(1));
  EXPECT_EQ(t.position(), eng::Vec3(10, 0, 0));

  test::LogCapture logs;
  EXPECT_EQ(TransformExtensionMethods::ScreenPos(t), eng::Vec2(0, 0));  // no camera yet
  EXPECT_EQ(logs.Count(eng::LogLevel::Error), 1);
  eng::Screen::Set(1000, 2000);
  auto* cam = eng::CreateElement("Camera")->AddComponent<eng::Camera>();
  // The camera shares x and y with the element, which now sits at its parent's 10, so the point
  // falls in the middle of the 1000 by 2000 screen. ScreenPosRate divides that by the screen size,
  // giving 0.5 on both axes.
  cam->transform().set_position({10, 0, -10});
  EXPECT_EQ(TransformExtensionMethods::ScreenPos(t), eng::Vec2(500, 1000));
  EXPECT_EQ(TransformExtensionMethods::ScreenPosRate(t), eng::Vec2(0.5f, 0.5f));
}

}  // namespace
}  // namespace kanvigrey_test
