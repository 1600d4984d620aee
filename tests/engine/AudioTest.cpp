// Audio clips, AudioSource on the recording backend, and SDL_mixer on its dummy driver.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "support/TestSupport.h"

namespace {

using eng::Audio;
using eng::AudioClip;
using eng::AudioSource;
using eng::NullAudio;
namespace fs = std::filesystem;

// Checks the engine's audio on three levels: clip lengths read from small generated WAV files,
// AudioSource driven against a backend that logs its calls, and SDL_mixer playing to a dummy
// device. WriteWav assembles its files with PutLE, lowest byte first. The source tests share a
// fixture that makes its own NullAudio the process-wide backend; they act on a source, then read
// voices and volumes from that log. A changed volume or mute field reaches playing voices during
// world.Step(), so a test has to step before it looks.
void PutLE(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A 16-bit PCM WAV of a quiet square wave; `extraChunk` puts a LIST chunk (odd-sized, so padded)
// between the format and the samples, as many editors do.
void WriteWav(const fs::path& file, int rate, int channels, int frames, bool extraChunk = false) {
  std::string samples;
  // As signed 16-bit values these are +1024 and -1024, flipping every 16 samples. Channels are
  // interleaved, so in stereo that is every 8 frames. Two bytes per sample keep the data even in
  // length, so it needs no padding.
  for (int i = 0; i < frames * channels; ++i) PutLE(samples, (i / 16) % 2 ? 0x0400 : 0xfc00, 2);
  std::string body = "WAVE";
  body += "fmt ";
  PutLE(body, 16, 4);
  PutLE(body, 1, 2);  // PCM
  PutLE(body, channels, 2);
  PutLE(body, rate, 4);
  PutLE(body, rate * channels * 2, 4);
  PutLE(body, channels * 2, 2);
  PutLE(body, 16, 2);
  if (extraChunk) {
    body += "LIST";
    // The pad byte pushed last is not counted: the size says 5, but a reader has to skip 6 bytes
    // to land on the data chunk.
    PutLE(body, 5, 4);
    body += "INFOx";
    body.push_back('\0');
  }
  body += "data";
  PutLE(body, static_cast<uint32_t>(samples.size()), 4);
  body += samples;
  std::ofstream out(file, std::ios::binary);
  out << "RIFF";
  std::string size;
  // Known only once `body` is finished, so the file is written last. It covers "WAVE" and
  // everything after it, but not the 8 bytes of "RIFF" and the size itself.
  PutLE(size, static_cast<uint32_t>(body.size()), 4);
  out << size << body;
}

TEST(AudioClipTest, LengthComesFromTheWavHeader) {
  test::TempDir dir;
  struct Case {
    const char* file;
    std::function<void(const fs::path&)> write;
    float length;
  };
  // Length is frames divided by rate, and channels play no part: 4000 / 8000 = 0.5 for mono, 22050
  // / 22050 = 1 for stereo. The tagged file gives 2000 / 8000 = 0.25 only if the LIST chunk is
  // stepped over. Garbage, the stub of an ogg and a missing file all have length 0.
  const std::vector<Case> cases = {
      {"mono.wav", [](const fs::path& p) { WriteWav(p, 8000, 1, 4000); }, 0.5f},
      {"stereo.WAV", [](const fs::path& p) { WriteWav(p, 22050, 2, 22050); }, 1.0f},
      {"tagged.wav", [](const fs::path& p) { WriteWav(p, 8000, 1, 2000, true); }, 0.25f},
      {"garbage.wav", [](const fs::path& p) { std::ofstream(p) << "not a riff file at all"; }, 0},
      {"song.ogg", [](const fs::path& p) { std::ofstream(p) << "OggS"; }, 0},
      {"absent.wav", [](const fs::path&) {}, 0},
  };
  for (const auto& c : cases) {
    fs::path file = dir.path() / c.file;
    c.write(file);
    EXPECT_FLOAT_EQ(AudioClip(file).length(), c.length) << c.file;
  }
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override { Audio::SetBackend(&null); }
  // Members are destroyed in reverse order, so `world` outlives `null` and the clips. Resetting
  // the backend first keeps Audio from pointing at a dead NullAudio while the world takes its
  // elements down.
  void TearDown() override { Audio::SetBackend(nullptr); }

  // A source whose hooks run only once `Activate` is called, so fields can be set first.
  AudioSource* AddSource(bool playOnEnable = false) {
    element = eng::CreateElement("speaker");
    element->SetActive(false);
    auto* s = element->AddComponent<AudioSource>();
    s->clip = &music;
    s->playOnEnable = playOnEnable;
    element->SetActive(true);
    return s;
  }

  test::TestWorld world;
  NullAudio null;
  AudioClip music{"music.ogg"};
  AudioClip ding{"ding.wav"};
  eng::Element* element = nullptr;
};

TEST_F(AudioSourceTest, PlayRestartsTheClipAndStopEndsIt) {
  AudioSource* s = AddSource();
  s->volume = 0.5f;
  s->loop = true;
  s->Play();
  ASSERT_EQ(null.log.size(), 1u);
  // A copy, since the calls below append to the log and may move its entries.
  const NullAudio::Call first = null.log[0];
  EXPECT_EQ(first.op, "Play");
  EXPECT_EQ(first.clip, &music);
  EXPECT_FLOAT_EQ(first.volume, 0.5f);
  EXPECT_TRUE(first.loop);
  EXPECT_TRUE(s->isPlaying());

  s->Play();
  EXPECT_EQ(null.playingCount(), 1u) << "a second Play replaces the first voice";
  EXPECT_EQ(null.Calls("Stop").at(0).voice, first.voice);

  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(null.playingCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachEveryPlayingVoiceByTheEndOfTheFrame) {
  AudioSource* s = AddSource();
  s->Play();
  s->PlayOnce(&ding, 0.5f);
  const int mainVoice = null.log[0].voice, onceVoice = null.log[1].voice;
  EXPECT_EQ(null.log[1].clip, &ding);
  EXPECT_FLOAT_EQ(null.log[1].volume, 0.5f);
  EXPECT_FALSE(null.log[1].loop);

  // Clearing the whole log after reading it makes each comparison cover just what was sent since
  // the last one.
  auto volumes = [&] {
    std::vector<std::pair<int, float>> out;
    for (const auto& c : null.Calls("SetVolume")) out.emplace_back(c.voice, c.volume);
    null.log.clear();
    return out;
  };
  s->volume = 0.8f;
  world.Step();
  // Each voice gets the source volume times its own scale: 0.8 * 1 for the clip and 0.8 * 0.5 =
  // 0.4 for the one-shot. Exact float comparison holds because halving loses no bits.
  EXPECT_EQ(volumes(), (std::vector<std::pair<int, float>>{{mainVoice, 0.8f}, {onceVoice, 0.4f}}));
  s->mute = true;
  world.Step();
  EXPECT_EQ(volumes(), (std::vector<std::pair<int, float>>{{mainVoice, 0.f}, {onceVoice, 0.f}}));
  world.Step();
  EXPECT_EQ(volumes(), (std::vector<std::pair<int, float>>{})) << "nothing changed, nothing sent";

  s->PlayOnce(&ding);
  EXPECT_FLOAT_EQ(null.Calls("Play").at(0).volume, 0.f) << "muted sources start new sounds silent";
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsEverythingItStarted) {
  const std::vector<std::pair<const char*, std::function<void(AudioSource*)>>> ways = {
      {"disable the source", [](AudioSource* s) { s->set_enabled(false); }},
      {"deactivate the element", [](AudioSource* s) { s->element().SetActive(false); }},
      {"destroy the source", [](AudioSource* s) { eng::Destroy(s); }},
      {"destroy the element", [](AudioSource* s) { eng::Destroy(&s->element()); }},
  };
  for (const auto& [name, end] : ways) {
    SCOPED_TRACE(name);
    AudioSource* s = AddSource();
    // One of the ways destroys the element, after which the raw `element` pointer could dangle;
    // the cleanup below goes through this Ref instead.
    eng::Ref<eng::Element> speaker = element;
    s->loop = true;
    s->Play();
    s->PlayOnce(&ding);
    s->PlayOnce(&ding);
    ASSERT_EQ(null.playingCount(), 3u);
    end(s);
    world.Step();
    EXPECT_EQ(null.playingCount(), 0u);
    eng::Destroy(speaker);
    world.Step();
  }
}

TEST_F(AudioSourceTest, PlayOnEnableStartsTheClipEachTimeTheSourceWakes) {
  AudioSource* s = AddSource(true);
  EXPECT_EQ(null.Calls("Play").size(), 1u);
  EXPECT_TRUE(s->isPlaying());
  element->SetActive(false);
  element->SetActive(true);
  EXPECT_EQ(null.Calls("Play").size(), 2u);

  AddSource(false);
  EXPECT_EQ(null.Calls("Play").size(), 2u);
}

TEST_F(AudioSourceTest, SourcesThatCannotPlayWarnAndStaySilent) {
  AudioSource* s = AddSource();
  test::LogCapture log(eng::LogLevel::Warning);
  s->clip = nullptr;
  s->Play();
  s->clip = &music;
  s->set_enabled(false);
  s->Play();
  s->PlayOnce(&ding);
  s->set_enabled(true);
  s->PlayOnce(nullptr);
  EXPECT_TRUE(null.Calls("Play").empty());
  // Four calls are refused (no clip, two while disabled, a null one-shot) but three warnings are
  // expected, so one warning per call would fail here.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 3);
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheBackendAsSoundsFinish) {
  AudioSource* s = AddSource();
  s->PlayOnce(&ding);
  s->PlayOnce(&ding);
  EXPECT_TRUE(s->isPlaying());
  // The voice ends on the backend without a call to the source, so isPlaying has to follow the
  // backend's state. It stays true until the last voice is gone.
  null.Finish(null.log[0].voice);
  EXPECT_TRUE(s->isPlaying());
  null.Finish(null.log[1].voice);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, VoicesOfAReplacedBackendAreNeverSentToTheNewOne) {
  AudioSource* s = AddSource();
  s->loop = true;
  s->Play();
  NullAudio next;
  Audio::SetBackend(&next);
  // Nothing stopped the loop on `null`; the source just no longer counts a voice that belongs to
  // another backend. Its id means nothing to `next`, so neither the volume change nor Stop may
  // pass it on.
  EXPECT_FALSE(s->isPlaying());
  s->volume = 0.3f;
  world.Step();
  s->Stop();
  EXPECT_TRUE(next.log.empty());

  s->Play();
  EXPECT_EQ(next.Calls("Play").size(), 1u);
  EXPECT_FLOAT_EQ(next.log.back().volume, 0.3f);
  Audio::SetBackend(&null);  // `next` dies before the fixture puts things back
}

TEST_F(AudioSourceTest, TemplatesConfigureSourcesWithClipsFromResources) {
  test::TempDir dir;
  fs::create_directories(dir.path() / "Sfx");
  WriteWav(dir.path() / "Sfx/Beep.wav", 8000, 1, 800);
  // The root is process-wide, so it is put back at the end, before `dir` goes out of scope.
  const fs::path oldRoot = eng::Resources::Root();
  eng::Resources::SetRoot(dir.path());

  auto* clip = eng::Resources::Load<AudioClip>("Sfx/Beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->file(), dir.path() / "Sfx/Beep.wav");
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);

  eng::Element* e = eng::InstantiateJson(nlohmann::json::parse(R"({"format": 1, "root": {"name": "Jukebox",
      "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "Sfx/Beep"}, "volume": 0.25,
                      "loop": true, "mute": false, "playOnEnable": true}}]}})"));
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(null.log.size(), 1u);
  EXPECT_EQ(null.log[0].clip, clip);
  EXPECT_FLOAT_EQ(null.log[0].volume, 0.25f);
  EXPECT_TRUE(null.log[0].loop);

  EXPECT_EQ(e->SendMessage("Stop"), 1);
  EXPECT_FALSE(e->GetComponent<AudioSource>()->isPlaying());
  EXPECT_EQ(e->SendMessage("Play"), 1);
  EXPECT_TRUE(e->GetComponent<AudioSource>()->isPlaying());
  eng::Resources::SetRoot(oldRoot);
}

// ---------------------------------------------------------------- SDL_mixer

class SdlAudioTest : public ::testing::Test {
 protected:
  // No sound card on build machines: the dummy driver mixes into nothing, in real time.
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(SdlAudioTest, PlaysGeneratedWavOnTheDummyDevice) {
  test::TempDir dir;
  const fs::path file = dir.path() / "tone.wav";
  WriteWav(file, 22050, 1, 2205);
  test::LogCapture log(eng::LogLevel::Warning);
  eng::SdlAudio sdl;
  ASSERT_TRUE(sdl.opened()) << ::testing::PrintToString(log.Messages());
  AudioClip clip(file);

  // Looped because the tone lasts only 2205 / 22050 = 0.1 s and the driver runs in real time: a
  // single pass could end before IsPlaying is asked.
  const int a = sdl.Play(clip, 0.7f, true);
  ASSERT_GT(a, 0);
  EXPECT_TRUE(sdl.IsPlaying(a));
  sdl.SetVolume(a, 0.2f);
  sdl.Stop(a);
  EXPECT_FALSE(sdl.IsPlaying(a));

  // The freed channel goes to the next sound; the old id must not reach it.
  const int b = sdl.Play(clip, 1, true);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  sdl.Stop(a);
  sdl.SetVolume(a, 0);
  EXPECT_TRUE(sdl.IsPlaying(b));

  sdl.PlayMusic(clip, 0.5f, true);
  sdl.SetMusicVolume(0.1f);
  sdl.StopMusic();
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << ::testing::PrintToString(log.Messages());
}

TEST_F(SdlAudioTest, MissingFileFailsWithALoggedError) {
  test::TempDir dir;
  test::LogCapture log(eng::LogLevel::Warning);
  eng::SdlAudio sdl;
  ASSERT_TRUE(sdl.opened());
  AudioClip missing(dir.path() / "nowhere.ogg");
  EXPECT_EQ(sdl.Play(missing, 1, false), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("nowhere.ogg"));
  EXPECT_EQ(sdl.Play(missing, 1, false), 0);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << "reported once, not on every play";
  sdl.PlayMusic(missing, 1, false);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST_F(SdlAudioTest, DestroyedBackendStopsBeingTheCurrentOne) {
  {
    eng::SdlAudio sdl;
    Audio::SetBackend(&sdl);
    EXPECT_EQ(&Audio::Backend(), &sdl);
  }
  // The destructor has to withdraw `sdl` as the current backend, or Audio would keep a pointer
  // into the closed scope. A NullAudio takes its place.
  EXPECT_NE(dynamic_cast<NullAudio*>(&Audio::Backend()), nullptr);
}

}  // namespace
