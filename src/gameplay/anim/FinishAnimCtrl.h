#pragma once
// The short flights of a hall: a served dish flying to its order, food flying to the bin, props and
// desserts flying to orders, and goal icons jumping and flying to the top bar. Flying items come from
// the level's AnimPool and go back to it; every flight runs on scaled game time. Positions are world
// positions; the caller passes the top bar's and order slots' positions.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "gameplay/anim/AnimPool.h"
#include "gameplay/anim/MainGoalType.h"

namespace game {

class UITweener;

class FinishAnimCtrl : public eng::Behaviour {
 public:
  ENG_OBJECT(FinishAnimCtrl, eng::Behaviour)
  using Action = std::function<void()>;

  // From the scene.
  eng::Ref<eng::Element> MTransform;                   // its own element when not set
  eng::Ref<game::AnimPool> AnimPool;                   // where flying items come from
  std::vector<eng::Ref<eng::Element>> RubbishPos;      // the bin of hall h at index h - 1
  std::vector<eng::Ref<eng::Template>> Props;          // 0 the magic candy, 1 the magic dessert
  std::vector<eng::Ref<eng::Template>> AnimFoodObjs1;  // flying food of each hall, by food id
  std::vector<eng::Ref<eng::Template>> AnimFoodObjs2;
  std::vector<eng::Ref<eng::Template>> AnimFoodObjs3;
  std::vector<eng::Ref<eng::Template>> AnimFoodObjs4;
  eng::Ref<eng::Template> coinImg;  // main-goal icons
  eng::Ref<eng::Template> dishImg;
  eng::Ref<eng::Template> goodImg;
  // The child of a flying dish whose tweens play when it lands at its order.
  std::string CorrectImg = "CorrectImg";
  // The landing mark's first tween of the latest served dish.
  eng::Ref<UITweener> CorrectAnim;
  // The flying food of the current hall, chosen when the component starts.
  std::vector<eng::Ref<eng::Template>> CutUseList;

  // A served dish flies to its order (0.3 s, shrinking to half), shows its landing mark, and 0.5 s
  // later goes back to the pool and runs onFinish.
  void DoFinishAnim(int dishId, const eng::Vec3& start, const eng::Vec3& end, Action onFinish);
  // Thrown-away food flies to the hall's bin (0.3 s, shrinking to half): onPlay when it sets off,
  // back to the pool and onFinish when it lands.
  void DoFinishAnim_2(int dishId, const eng::Vec3& start, int hall, Action onPlay, Action onFinish);
  // A throw-away copy of `source` flies from where it is to the hall's bin (0.25 s, shrinking to half)
  // and is destroyed there. onFinish is never run: callers clean up on their own.
  void DoCopyAnim(const eng::Element* source, int hall, Action onFinish);
  // Prop `objIndex` flies to an order (1 s, flash ease, shrinking to half in 0.75 s); when it lands
  // onFinish runs and it goes back to the pool.
  void DoPropsAnim(int objIndex, const eng::Vec3& start, const eng::Vec3& end, Action onFinish);
  // `count` copies of prop `objIndex` fly from start, copy i to ends[i] (0.75 s, flash ease, shrinking
  // to half in 0.5 s). onFinish runs at once, after the flights have started.
  void DoDessertAnim(int objIndex, int count, const eng::Vec3& start, const std::vector<eng::Vec3>& ends,
                     Action onFinish);
  // The goal icon jumps beside the order and flies to the top bar. GoodMood shows only when the
  // customer leaves (orderLeave); any other goal type throws std::out_of_range naming "mainGoalType".
  void DoMainGoalAnim(MainGoalType goalType, const eng::Vec3& start, const eng::Vec3& end, bool orderLeave);

  static constexpr float kFinishFlight = 0.3f;
  static constexpr float kFinishLinger = 0.5f;
  static constexpr float kCopyFlight = 0.25f;
  static constexpr float kPropFlight = 1.f;
  static constexpr float kPropShrink = 0.75f;
  static constexpr float kDessertFlight = 0.75f;
  static constexpr float kDessertShrink = 0.5f;
  static constexpr float kGoalJump = 0.4f;
  static constexpr float kGoalFlight = 0.4f;
  static constexpr float kGoalStagger = 0.2f;

 protected:
  void OnCreated() override;
  void OnFirstRun() override;

 private:
  // A pooled copy at `pos` with scale 1 (a reused copy keeps the scale its last flight ended with);
  // null, logged, when the pool or the template is missing.
  eng::Element* SpawnAt(const eng::Ref<eng::Template>& tmpl, const eng::Vec3& pos, const char* what);
  void Despawn(eng::Element* item);
  // The template at `index`, or null (logged).
  eng::Ref<eng::Template> Pick(const std::vector<eng::Ref<eng::Template>>& list, int index,
                               const char* what) const;
  // The bin of the hall, or null (logged).
  eng::Element* Bin(int hall) const;
  // The landing mark of a served dish: shown and its tweens played from the start.
  void PlayCorrect(eng::Element& item);
  eng::Element* CorrectMark(eng::Element& item) const;
  eng::Routine GoalIcons(eng::Ref<eng::Template> tmpl, eng::Vec3 start, eng::Vec3 end, bool jump,
                         Action onDone);
};

}  // namespace game
