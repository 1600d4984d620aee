#pragma once
// A small particle emitter drawn as sprite quads in world space, sorted like any renderer.
#include <vector>

#include "engine/render/Camera.h"

namespace eng {

// A light has no effect in our 2D renderer; colour tweens still drive it.
class Light : public Behaviour {
 public:
  ENG_OBJECT(Light, Behaviour)
  Color color{1, 1, 1, 1};
  float intensity = 1;
};

class ParticleSystem : public Renderer {
 public:
  ENG_OBJECT(ParticleSystem, Renderer)
  Ref<Sprite> sprite;  // untextured squares when null
  float duration = 1;
  bool loop = true;
  bool playOnEnable = true;
  bool unscaledTime = true;  // effects keep moving while the game is paused
  float rate = 10;           // particles per second
  int burst = 0;             // particles emitted at once when it starts
  int maxParticles = 200;
  float lifetime = 1;
  float speed = 1;     // world units per second
  float spread = 360;  // degrees around +y
  float startSize = 0.2f;
  float endSize = 0.2f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  Vec2 gravity{0, 0};

  void Play();
  void Stop(bool clear = false);
  bool isPlaying() const { return playing_; }
  size_t particleCount() const { return particles_.size(); }

  void OnEnabled() override;
  void OnFrame() override;
  void Draw(DrawList& list, const Camera& cam) override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age, life;
  };
  void Emit(int n);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0;
  float owed_ = 0;  // fractional particles carried between frames
};

}  // namespace eng
