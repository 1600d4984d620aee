/*
 * Simulates particles on the CPU and draws them as quads. Play restarts the clock and emits the
 * burst; OnFrame then moves the live particles, removes the expired ones and emits new ones at the
 * set rate, and Draw appends six vertices per particle to a single command. Stopping ends emission
 * only, so live particles finish their life unless they are cleared.
 */
#include "engine/render/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Element.h"
#include "engine/Random.h"
#include "engine/ReflectionJson.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"

namespace eng {

ENG_REGISTER(Light, "Light") {
  t.Field("color", &Light::color).Field("intensity", &Light::intensity);
}
ENG_REGISTER(ParticleSystem, "ParticleSystem") {
  t.Field("sprite", &ParticleSystem::sprite)
      .Field("duration", &ParticleSystem::duration)
      .Field("loop", &ParticleSystem::loop)
      .Field("playOnEnable", &ParticleSystem::playOnEnable)
      .Field("unscaledTime", &ParticleSystem::unscaledTime)
      .Field("rate", &ParticleSystem::rate)
      .Field("burst", &ParticleSystem::burst)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("lifetime", &ParticleSystem::lifetime)
      .Field("speed", &ParticleSystem::speed)
      .Field("spread", &ParticleSystem::spread)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSize", &ParticleSystem::endSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("gravity", &ParticleSystem::gravity)
      .Method("Play", &ParticleSystem::Play);
}

void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0;
  owed_ = 0;
  // Particles left from an earlier run still count toward maxParticles, so a replay may emit less
  // than the full burst.
  Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::OnEnabled() {
  Renderer::OnEnabled();
  if (playOnEnable) Play();
}

void ParticleSystem::Emit(int n) {
  // Positions are stored in world space, so moving the emitter later does not drag along particles
  // already emitted.
  Vec3 origin = transform().position();
  for (int i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // 90 degrees points straight up; a spread of 60 gives angles from 60 to 120. The minimum life
    // of 0.01 in the entry below keeps Draw from dividing by zero.
    float a = glm::radians(90.f + Random::Range(-spread / 2, spread / 2));
    particles_.push_back(
        {Vec2(origin), Vec2(std::cos(a), std::sin(a)) * speed, 0, std::max(0.01f, lifetime)});
  }
}

void ParticleSystem::OnFrame() {
  float dt = unscaledTime ? Time::unscaledDelta() : Time::delta();
  for (auto& p : particles_) {
    p.age += dt;
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
  }
  // Removing at age >= life keeps the blend factor in Draw below 1.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  elapsed_ += dt;
  if (!loop && elapsed_ >= duration) {
    playing_ = false;
    return;
  }
  // Carries the fraction over: rate 10 at 0.016 s adds 0.16 a frame, so the seventh frame reaches
  // 1.12, emits one and keeps 0.12. Particles refused by the cap are not owed later.
  owed_ += rate * dt;
  int n = static_cast<int>(owed_);
  owed_ -= static_cast<float>(n);
  Emit(n);
}

void ParticleSystem::Draw(DrawList& list, const Camera& cam) {
  if (particles_.empty()) return;
  const Sprite* s = sprite.get();
  Vec4 uv = s ? s->outerUV() : Vec4(0, 0, 1, 1);
  Material* mat = renderMaterial();
  DrawCommand& cmd = list.Add();
  cmd.texture = s ? s->texture.get() : nullptr;
  cmd.grey = mat && mat->grey();
  cmd.source = this;
  auto mix = [](const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  };
  for (const auto& p : particles_) {
    float t = p.age / p.life;
    float h = (startSize + (endSize - startSize) * t) / 2;
    Color c = mix(startColor, endColor, t);
    auto v = [&](float dx, float dy, float u, float w) {
      return UIVertex{cam.WorldToScreen({p.pos.x + dx, p.pos.y + dy, 0}), c, {u, w}};
    };
    UIVertex bl = v(-h, -h, uv.x, uv.y), tl = v(-h, h, uv.x, uv.w), tr = v(h, h, uv.z, uv.w),
             br = v(h, -h, uv.z, uv.y);
    // Two triangles that share the diagonal from bottom left to top right.
    cmd.vertices.insert(cmd.vertices.end(), {bl, tl, tr, tr, br, bl});
  }
}

}  // namespace eng
