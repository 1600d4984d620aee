// The typewriter: one character after another on scaled time, with typing sounds.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Element.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"
#include "ui/tween/Typewriter.h"

namespace typewriter_test {
namespace {

struct TypewriterTest : ::testing::Test {
  void SetUp() override { eng::Audio::SetBackend(&audio); }
  void TearDown() override { eng::Audio::SetBackend(nullptr); }

  // A label with a typewriter; the typewriter starts when it is added.
  game::Typewriter* Make(const std::string& text, bool sounds) {
    eng::Element* e = eng::CreateElement("Label", true);
    label = e->AddComponent<eng::ui::Text>();
    label->text = text;
    if (sounds) {
      auto* source = e->AddComponent<eng::AudioSource>();
      auto* tw = new game::Typewriter();
      tw->typeSoundEffects = {&click};
      tw->audioSourceForTypeEffect = source;
      e->AddComponent(std::unique_ptr<eng::Component>(tw));
      return tw;
    }
    return e->AddComponent<game::Typewriter>();
  }
  size_t plays() const { return audio.Calls("Play").size(); }

  test::TestWorld w;
  eng::NullAudio audio;
  eng::AudioClip click{"click.wav"};
  eng::ui::Text* label = nullptr;
};

TEST_F(TypewriterTest, RevealsOneCharacterEverySixFramesWithASoundEachTime) {
  auto* tw = Make("Hello", true);
  EXPECT_EQ(label->visibleCharLimit, 0);
  std::vector<int> counts;
  std::vector<size_t> sounds;
  for (int i = 0; i < 40 && tw->typing(); ++i) {
    w.Step();
    counts.push_back(label->visibleCharLimit);
    sounds.push_back(plays());
  }
  EXPECT_FALSE(tw->typing());
  EXPECT_EQ(label->visibleCharLimit, 5);
  // 0.1 s a character: one every six frames.
  EXPECT_EQ(counts[4], 0);
  EXPECT_EQ(counts[5], 1);
  EXPECT_EQ(counts[11], 2);
  EXPECT_EQ(counts[29], 5);
  EXPECT_EQ(counts[35], 6);     // past the end for one frame...
  EXPECT_EQ(counts.back(), 5);  // ...then set to the length as it ends, in the frame after
  EXPECT_EQ(counts.size(), 37u);
  // A sound in each frame in which the count moved, none in between.
  for (size_t i = 1; i < counts.size() - 1; ++i)
    EXPECT_EQ(sounds[i] - sounds[i - 1], counts[i] != counts[i - 1] ? 1u : 0u) << "frame " << i;
  EXPECT_EQ(plays(), 6u);
}

TEST_F(TypewriterTest, StandsStillWhileTheGameIsPaused) {
  Make("Hello", false);
  w.Step(13);
  EXPECT_EQ(label->visibleCharLimit, 2);
  w->set_timeScale(0);
  w.Step(30);
  EXPECT_EQ(label->visibleCharLimit, 2);
  w->set_timeScale(1);
  w.Step(6);
  EXPECT_EQ(label->visibleCharLimit, 3);
}

TEST_F(TypewriterTest, CountsCharactersNotBytesAndSoundsOncePerLongFrame) {
  auto* tw = Make("你好世界", true);
  w.Step();
  w.Step(1, 0.25);  // two and a half characters in one frame: one sound
  EXPECT_EQ(label->visibleCharLimit, 2);
  EXPECT_EQ(plays(), 1u);
  EXPECT_EQ(label->visibleText(), "你好");
  w.Step(1, 0.3);
  w.Step();
  EXPECT_FALSE(tw->typing());
  EXPECT_EQ(label->visibleCharLimit, 4);
}

TEST_F(TypewriterTest, StartsAgainWhenEnabledAndGuardsABadDelay) {
  auto* tw = Make("Hello", false);
  w.Step(20);
  tw->set_enabled(false);
  tw->set_enabled(true);
  EXPECT_EQ(label->visibleCharLimit, 0);
  test::LogCapture log;
  tw->delayBetweenSymbols = 0;
  w.Step(2);
  EXPECT_EQ(label->visibleCharLimit, 5);
  EXPECT_FALSE(tw->typing());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

}  // namespace
}  // namespace typewriter_test
