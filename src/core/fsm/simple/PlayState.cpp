/*
 * Fires rows of bullets while the pointer is held. OnCreated turns bulletCountPerSecond into a row
 * size, a centring offset and a row rate, and Act hands these to FireRow through the odd or even
 * wrapper. Changing bulletCountPerSecond afterwards does not by itself update the derived values.
 */
#include "core/fsm/simple/PlayState.h"

#include <cmath>

#include "core/messaging/Messenger.h"
#include "engine/Log.h"
#include "engine/ReflectionJson.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/input/Input.h"

ENG_REGISTER(game::PlayState, "game.PlayState") {
  t.Field("gunPort", &game::PlayState::gunPort);
  t.Field("bulletOffset", &game::PlayState::bulletOffset);
  t.Field("bulletCountPerSecond", &game::PlayState::bulletCountPerSecond);
  t.Field("bulletTemplate", &game::PlayState::bulletTemplate);
}

namespace game {

std::function<void(const std::string&)>& PlayState::ShowTip() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

void PlayState::OnCreated() {
  _timer = 0;
  stateID = PaskUtil::FsmSystem::StateID::Play;
  // At 50 bullets a second n is 5, which is odd: the offset is floor(2.5) = 2 and the rate 50 / 5
  // = 10 rows a second. At 40, n is 4, which is even: the offset is 2 - 0.5 = 1.5 and the rate is
  // again 10.
  int n = static_cast<int>(std::floor(bulletCountPerSecond / 10));
  cutBulletCountPerRow = n;
  odd = (n & 1) != 0;
  offsetCountForOdd = std::floor(n * 0.5f);
  offsetCountForEven = n * 0.5f - 0.5f;
  // Fewer than 10 bullets a second make no row at all, hence no rate.
  bulletWave = n > 0 ? bulletCountPerSecond / static_cast<float>(n) : 0;
}

void PlayState::DoBeforeEntering() {
  eng::Log::Info("PlayState", "进到PlayState...");
  Messenger::AddListener(MessageId::DesPawnBullet, this, &PlayState::OnBulletOutSide);
}

void PlayState::DoBeforeLeaving() {
  // Takes the same id, object and method as the AddListener in DoBeforeEntering; the two calls
  // must stay matched.
  Messenger::RemoveListener(MessageId::DesPawnBullet, this, &PlayState::OnBulletOutSide);
}

void PlayState::OnBulletOutSide(eng::Element*) {}

int PlayState::MaxBulletNum(float) {
  return 0;
}

void PlayState::Act() {
  if (odd)
    FireBulletForOdd(bulletWave);
  else
    FireBulletForEvenNum(bulletWave);
  if (eng::Input::GetKeyDown(eng::KeyCode::W))
    if (auto& show = ShowTip()) show("test Text....");
}

void PlayState::FireBulletForOdd(float wave) {
  FireRow(wave, offsetCountForOdd);
}

void PlayState::FireBulletForEvenNum(float wave) {
  FireRow(wave, offsetCountForEven);
}

void PlayState::FireRow(float wave, float offsetCount) {
  if (!eng::Input::GetPointer()) return;
  // Also keeps 1 / wave below from dividing by zero.
  if (wave <= 0) return;
  _timer += eng::Time::delta();
  // With a wave of 10 a row leaves once more than 0.1 seconds of held time has built up, at most
  // one row per call.
  if (!(_timer > 1 / wave)) return;
  eng::Vec3 muzzle = gunPort ? gunPort->transform().position() : transform().position();
  for (int i = 0; i < cutBulletCountPerRow; ++i) {
    eng::Element* bullet = bulletTemplate ? eng::Instantiate(*bulletTemplate) : eng::CreateElement("Bullet");
    if (!bullet) continue;
    // Five bullets with offset 2 land at -2, -1, 0, 1 and 2 times bulletOffset from the muzzle;
    // four with offset 1.5 land at -1.5, -0.5, 0.5 and 1.5.
    bullet->transform().set_position(
        {muzzle.x - (offsetCount - static_cast<float>(i)) * bulletOffset, muzzle.y, muzzle.z});
  }
  _timer = 0;
}

}  // namespace game
