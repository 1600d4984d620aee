#pragma once
// Demonstration play state: while the primary pointer button is held it fires rows of bullets, each
// row centred on the muzzle, bulletWave rows per second.
#include <functional>
#include <string>

#include "core/fsm/simple/FsmSystem.h"
#include "engine/Element.h"
#include "engine/Resources.h"

namespace game {

class PlayState : public PaskUtil::FsmSystem::FSMState {
 public:
  ENG_OBJECT(PlayState, PaskUtil::FsmSystem::FSMState)

  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;
  void Act() override;
  void Reason() override {}

  void OnBulletOutSide(eng::Element* obj);
  int MaxBulletNum(float bulletNumPerSecond);
  void FireBulletForOdd(float wave);
  void FireBulletForEvenNum(float wave);

  eng::Ref<eng::Element> gunPort;
  float bulletOffset = 0;
  float bulletCountPerSecond = 0;
  int cutBulletCountPerRow = 0;
  float _timer = 0;
  bool odd = false;
  float offsetCountForOdd = 0;
  float offsetCountForEven = 0;
  float bulletWave = 0;
  // What a bullet is made of; a plain object named "Bullet" when unset.
  eng::Ref<eng::Template> bulletTemplate;

  // Shows a tip text; set by the UI services when they exist.
  static std::function<void(const std::string&)>& ShowTip();

 protected:
  void OnCreated() override;

 private:
  void FireRow(float wave, float offsetCount);
};

}  // namespace game
