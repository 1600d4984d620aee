// The audio manager as the boot scene builds it, its players, the click and on-show sounds and the
// stations' sounds, on the recording audio backend.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Dispatch.h"
#include "support/TestSupport.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/AudioPlayer.h"
#include "ui/audio/AutoAudioBtn.h"
#include "ui/audio/MultipleAudio.h"
#include "ui/audio/PlaySfxOnEnable.h"

namespace audio_test {
namespace {

using game::AudioManager;
using game::AudioPlayer;
using Json = nlohmann::json;

// Searches depth first, trying the node itself before its "roots" and then its "children", so one
// function handles both the scene object and the nodes below it. A node without an id counts as 0,
// so 0 is no use as a search id. The result points into the given document and is valid only as
// long as that lives; null means not found.
const Json* FindNode(const Json& node, int id) {
  if (node.value("id", 0) == id) return &node;
  for (const char* key : {"roots", "children"})
    if (node.contains(key))
      for (const Json& child : node[key])
        if (const Json* hit = FindNode(child, id)) return hit;
  return nullptr;
}

class AudioTest : public ::testing::Test {
 protected:
  // Each test gets a preference file in its own temporary folder, so a volume saved by one test
  // cannot become the starting volume of another.
  void SetUp() override {
    prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
    eng::Prefs::SetMain(prefs_.get());
    eng::Audio::SetBackend(&backend_);
  }
  // Members are destroyed in reverse order, so backend_ and prefs_ go before w_ and the elements
  // in it. Clearing both global pointers here keeps sources and players that are torn down later
  // from reaching objects that no longer exist.
  void TearDown() override {
    eng::Audio::SetBackend(nullptr);
    eng::Prefs::SetMain(nullptr);
  }

  // The boot scene's "AudioManager" element, built from the shipped scene file.
  AudioManager* BootManager() {
    std::ifstream in(eng::Paths::ResourcesDir() / "Scenes/Boot.scene.json");
    const Json scene = Json::parse(in);
    const Json* node = FindNode(scene, 30);
    if (!node) return nullptr;
    // The node is copied into a template of its own, so the manager and its children are built
    // without the rest of the scene. It no longer depends on the parsed document, which ends with
    // this method.
    eng::Element* e = eng::InstantiateJson(Json{{"format", 1}, {"root", *node}});
    return e ? e->GetComponent<AudioManager>() : nullptr;
  }

  // A lone player on a source of its own.
  AudioPlayer* LonePlayer(const std::string& key, float defaultVol = 1.f, bool loop = false) {
    eng::Element* e = eng::CreateElement("Player");
    // The element stays inactive until the key and default volume are set, so that whatever the
    // player does on waking already sees them.
    e->SetActive(false);
    e->AddComponent<eng::AudioSource>()->loop = loop;
    auto* p = e->AddComponent<AudioPlayer>();
    p->saveKey = key;
    p->defalutVol = defaultVol;
    e->SetActive(true);
    return p;
  }

  // A play without a clip is kept as an empty text, so the list has one entry for each recorded
  // play, in call order.
  std::vector<std::string> PlayedPaths() const {
    std::vector<std::string> out;
    for (const auto& c : backend_.Calls("Play")) out.push_back(c.clip ? c.clip->path() : "");
    return out;
  }

  test::TestWorld w_;
  test::TempDir dir_;
  std::unique_ptr<eng::Prefs> prefs_;
  eng::NullAudio backend_;
};

TEST_F(AudioTest, TheBootSceneWiresThreePlayersAndEveryGameSoundShips) {
  AudioManager* m = BootManager();
  ASSERT_NE(m, nullptr);
  w_.Step();
  EXPECT_EQ(AudioManager::Ins(), m);
  ASSERT_TRUE(m->MusicPlayer && m->SfxPlayer && m->VoicePlayer && m->MultipleAudio);
  // A set drops duplicates, so its size is 3 only if no two players share a key. With a shared
  // key, changing one volume would overwrite the other's saved value.
  std::set<std::string> keys = {m->MusicPlayer->saveKey, m->SfxPlayer->saveKey, m->VoicePlayer->saveKey};
  EXPECT_EQ(keys.size(), 3u) << "each player needs its own key";
  ASSERT_TRUE(m->MusicPlayer->Source() && m->SfxPlayer->Source() && m->VoicePlayer->Source());
  EXPECT_TRUE(m->MusicPlayer->Source()->loop);
  EXPECT_FALSE(m->SfxPlayer->Source()->loop);
  EXPECT_FALSE(m->VoicePlayer->Source()->loop);
  EXPECT_FALSE(m->MusicList.empty());
  for (const std::string& path : m->MusicList)
    EXPECT_NE(AudioPlayer::UResources::Load(path), nullptr) << path;
  for (const char* path :
       {"Audio/btndown", "Audio/BGM1", "Audio/BGM2", "Audio/BGM3", "Audio/BGM4", "Audio/LevelComplete",
        "Audio/LevelLose", "Audio/get_diamond", "Audio/FoodClick", "Audio/kao1", "Audio/kao2",
        "Audio/DrinkMaking", "Audio/DrinkEnd", "Audio/DrinkClick"}) {
    eng::AudioClip* clip = AudioPlayer::UResources::Load(path);
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_GT(clip->length(), 0.f) << path;
  }
}

TEST_F(AudioTest, AVolumeStartsFromTheStoreElseTheDefaultAndIsSavedOnWrite) {
  struct Case {
    const char* name;
    std::optional<float> storedFloat;
    std::optional<std::string> storedText;
    float defaultVol;
    float want;
  };
  // A saved 0 must stay 0 and not be taken for "never saved", which would bring back the default
  // of 1. Numbers outside 0 to 1 are clamped, 4 to 1 and -2 to 0, while text under the key falls
  // back to the player's default, here 0.6.
  const std::vector<Case> cases = {
      {"never saved", {}, {}, 1.f, 1.f},
      {"never saved, own default", {}, {}, 0.3f, 0.3f},
      {"saved", 0.25f, {}, 1.f, 0.25f},
      {"saved silent", 0.f, {}, 1.f, 0.f},
      {"saved above range", 4.f, {}, 1.f, 1.f},
      {"saved below range", -2.f, {}, 1.f, 0.f},
      {"saved as text", {}, std::string("loud"), 0.6f, 0.6f},
  };
  for (const Case& c : cases) {
    // All rows use the key "K", so the value stored by the row above has to go first.
    prefs_->DeleteAll();
    if (c.storedFloat) prefs_->SetFloat("K", *c.storedFloat);
    if (c.storedText) prefs_->SetString("K", *c.storedText);
    AudioPlayer* p = LonePlayer("K", c.defaultVol);
    EXPECT_FLOAT_EQ(p->Vol(), c.want) << c.name;
    EXPECT_FLOAT_EQ(p->Source()->volume, c.want) << c.name;
  }

  AudioPlayer* p = LonePlayer("MusicKey");
  p->SetVol(0.4f);
  EXPECT_FLOAT_EQ(p->Source()->volume, 0.4f);
  EXPECT_FLOAT_EQ(prefs_->GetFloat("MusicKey", -1), 0.4f);
  EXPECT_FALSE(prefs_->HasKey("Vol")) << "only the player's own key is written";
  // The next run reads it back from the file.
  ASSERT_TRUE(prefs_->Flush());
  // The new store is constructed, and reads the file, before the assignment destroys the old one.
  // Anything the old store wrote on its way out would come too late, which is why the flush above
  // is needed. The main pointer is cleared so that it does not point at the old store during the
  // swap.
  eng::Prefs::SetMain(nullptr);
  prefs_ = std::make_unique<eng::Prefs>(dir_.path() / "prefs.json");
  eng::Prefs::SetMain(prefs_.get());
  // This player's default is 1, so 0.4 can only have come from the file.
  EXPECT_FLOAT_EQ(LonePlayer("MusicKey")->Vol(), 0.4f);
}

TEST_F(AudioTest, ASilentEffectsPlayerMakesAClickPlayNothingAndRaiseNothing) {
  AudioManager* m = BootManager();
  ASSERT_NE(m, nullptr);
  eng::Element* button = eng::CreateElement("Button", true);
  button->AddComponent<game::AutoAudioBtn>();
  eng::Element* broken = eng::CreateElement("Broken", true);
  broken->AddComponent<game::AutoAudioBtn>()->AudioClipPath = "Audio/no_such_sound";
  w_.Step();
  eng::ui::PointerEvent ev;
  {
    test::LogCapture log(eng::LogLevel::Warning);
    m->SfxPlayer->SetVol(0);
    eng::ui::ExecuteClick(button, ev);
    w_.Step();
    EXPECT_TRUE(backend_.Calls("Play").empty());
    m->SfxPlayer->SetVol(1);
    eng::ui::ExecuteClick(broken, ev);  // a missing sound is ignored quietly
    w_.Step();
    EXPECT_TRUE(backend_.Calls("Play").empty());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.records().empty()) << log.Messages().front();
  }
  // Raising the volume later does not replay the click that was asked for in silence.
  EXPECT_TRUE(backend_.Calls("Play").empty());
  eng::ui::ExecuteClick(button, ev);
  EXPECT_EQ(PlayedPaths(), std::vector<std::string>{"Audio/btndown"});
  EXPECT_FALSE(backend_.Calls("Play")[0].loop);
}

TEST_F(AudioTest, OneShotsOverlapWhileMusicReplacesMusicFromItsStart) {
  AudioManager* m = BootManager();
  ASSERT_NE(m, nullptr);
  w_.Step();
  // All four plays fall in one frame, so nothing but the players' own rules decides which voices
  // go on.
  m->SfxPlayer->Play("Audio/btndown");
  m->SfxPlayer->Play("Audio/FoodClick");
  m->MusicPlayer->Play("Audio/BGM1");
  m->MusicPlayer->Play("Audio/BGM2");
  auto plays = backend_.Calls("Play");
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(PlayedPaths(),
            (std::vector<std::string>{"Audio/btndown", "Audio/FoodClick", "Audio/BGM1", "Audio/BGM2"}));
  EXPECT_TRUE(backend_.IsPlaying(plays[0].voice) && backend_.IsPlaying(plays[1].voice))
      << "two effects in one frame both sound";
  EXPECT_FALSE(backend_.IsPlaying(plays[2].voice)) << "the first music stops";
  EXPECT_TRUE(backend_.IsPlaying(plays[3].voice));
  EXPECT_TRUE(plays[3].loop);
  EXPECT_EQ(m->MusicPlayer->Source()->clip.get(), plays[3].clip);
  // The same music again starts over.
  m->MusicPlayer->Play("Audio/BGM2");
  // Asking for the clip that is already running still ends its voice and starts a new one, which
  // makes the fifth recorded play.
  EXPECT_FALSE(backend_.IsPlaying(plays[3].voice));
  EXPECT_EQ(backend_.Calls("Play").size(), 5u);
  m->MusicPlayer->Pause();
  EXPECT_FALSE(m->MusicPlayer->Source()->isPlaying());
  EXPECT_TRUE(backend_.IsPlaying(plays[0].voice)) << "pausing the music leaves the effects";
}

TEST_F(AudioTest, MusicAskedForInSilenceStaysOffAndAVolumeChangeReachesRunningMusic) {
  AudioManager* m = BootManager();
  ASSERT_NE(m, nullptr);
  w_.Step();
  AudioPlayer* music = m->MusicPlayer.get();
  // Play at volume 0 drops the request instead of holding it back. Had it been kept, raising the
  // volume or one of the three steps would start BGM1.
  music->SetVol(0);
  music->Play("Audio/BGM1");
  music->SetVol(1);
  w_.Step(3);
  EXPECT_TRUE(backend_.Calls("Play").empty());

  music->Play("Audio/BGM3");
  const int voice = backend_.Calls("Play").at(0).voice;
  music->SetVol(0.5f);
  // The source passes a changed volume to its running voice during the step, so the backend's
  // record is read after it.
  w_.Step();
  auto volumes = backend_.Calls("SetVolume");
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes.back().voice, voice);
  EXPECT_FLOAT_EQ(volumes.back().volume, 0.5f);
  // An advertisement mutes the source, not the saved volume.
  music->Source()->mute = true;
  w_.Step();
  // Mute sends 0 to the backend but leaves the player's volume and the saved value at 0.5, so
  // lifting it needs nothing restored.
  EXPECT_FLOAT_EQ(backend_.Calls("SetVolume").back().volume, 0.f);
  EXPECT_FLOAT_EQ(music->Vol(), 0.5f);
  EXPECT_FLOAT_EQ(prefs_->GetFloat(music->saveKey, -1), 0.5f);
}

TEST_F(AudioTest, AnObjectPlaysItsSoundEveryTimeItIsShown) {
  AudioManager* m = BootManager();
  ASSERT_NE(m, nullptr);
  eng::Element* e = eng::CreateElement("Panel");
  e->SetActive(false);
  e->AddComponent<game::PlaySfxOnEnable>()->clip = "Audio/get_diamond";
  e->SetActive(true);
  e->SetActive(false);
  e->SetActive(true);
  w_.Step();
  EXPECT_EQ(PlayedPaths(), (std::vector<std::string>{"Audio/get_diamond", "Audio/get_diamond"}));
  // Without a manager (a scene started on its own) it stays quiet.
  eng::DestroyImmediate(&m->element());
  e->SetActive(false);
  e->SetActive(true);
  EXPECT_EQ(backend_.Calls("Play").size(), 2u);
}

// Only music at full volume counts as on. From 1, VideoPlayStart sets musicIsOn and saves 0, and
// VideoPlayCancel goes back to 1 and starts a looping track from MusicList. At 0.5 or 0 the flag
// stays false, the volume is left alone and no track starts.
TEST_F(AudioTest, TheVideoPairSavesFullMusicAsSilenceAndBringsItBack) {
  struct Case {
    float before;
    bool musicIsOn;
    float during;
    float after;
    bool newMusic;
  };
  for (const Case& c : {Case{1.f, true, 0.f, 1.f, true}, Case{0.5f, false, 0.5f, 0.5f, false},
                        Case{0.f, false, 0.f, 0.f, false}}) {
    // Plays are counted per row, so those of the row before must not remain in the log.
    backend_.log.clear();
    AudioManager* m = BootManager();
    ASSERT_NE(m, nullptr);
    AudioPlayer* music = m->MusicPlayer.get();
    music->SetVol(c.before);
    m->VideoPlayStart();
    EXPECT_EQ(m->musicIsOn, c.musicIsOn) << c.before;
    EXPECT_FLOAT_EQ(prefs_->GetFloat(music->saveKey, -1), c.during) << c.before;
    m->VideoPlayCancel();
    EXPECT_FLOAT_EQ(music->Vol(), c.after) << c.before;
    auto plays = backend_.Calls("Play");
    ASSERT_EQ(plays.size(), c.newMusic ? 1u : 0u) << c.before;
    if (c.newMusic) {
      EXPECT_TRUE(plays[0].loop);
      const auto& list = m->MusicList;
      EXPECT_NE(std::find(list.begin(), list.end(), plays[0].clip->path()), list.end());
    }
    eng::DestroyImmediate(&m->element());
  }
}

TEST_F(AudioTest, RandomMusicComesFromTheWholeListAndAnEmptyListPlaysNothing) {
  AudioManager* m = BootManager();
  ASSERT_NE(m, nullptr);
  w_.Step();
  // The fixed seed makes the draws repeatable. Comparing sets checks both directions: nothing
  // outside the list is played, and 60 draws reach every entry.
  eng::Random::Seed(7);
  for (int i = 0; i < 60; ++i) m->PlayRandomMusic();
  const std::vector<std::string> played = PlayedPaths();
  EXPECT_EQ(std::set<std::string>(played.begin(), played.end()),
            std::set<std::string>(m->MusicList.begin(), m->MusicList.end()));
  backend_.log.clear();
  m->MusicList.clear();
  // With no entries there is no index to draw, so the call must return without a play.
  m->PlayRandomMusic();
  EXPECT_TRUE(backend_.Calls("Play").empty());
}

class StationSoundTest : public AudioTest {
 protected:
  // The base SetUp has to run first, because the manager's players need the store and the backend
  // it installs.
  void SetUp() override {
    AudioTest::SetUp();
    manager_ = BootManager();
    ASSERT_NE(manager_, nullptr);
    stations_ = manager_->MultipleAudio.get();
    w_.Step();
  }
  // Needs at least one recorded play, since back() on an empty list is undefined.
  int LastVoice() const { return backend_.Calls("Play").back().voice; }
  // Scaled seconds at the fixed step.
  void Wait(float seconds) { w_.Step(static_cast<int>(seconds * 60 + 0.5f)); }

  AudioManager* manager_ = nullptr;
  game::MultipleAudio* stations_ = nullptr;
};

TEST_F(StationSoundTest, AStationSoundStopsAtOnceAndGoesHalfASecondLater) {
  stations_->AddOneAudio(3, "Audio/kao1");
  eng::Element* first = stations_->Registered(3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "3");
  EXPECT_EQ(first->parent(), &stations_->element());
  const int firstVoice = LastVoice();
  EXPECT_FALSE(backend_.Calls("Play").back().loop);
  // A second sound for a registered id plays but is not registered.
  stations_->AddOneAudio(3, "Audio/kao2");
  const int secondVoice = LastVoice();
  EXPECT_EQ(stations_->Registered(3), first);
  EXPECT_EQ(stations_->element().childCount(), 2u);

  eng::Ref<eng::Element> firstRef(first);
  // The stop and the removal are separate steps: the voice ends now, the element and its
  // registration about 0.5 s later. The checks stand on both sides of that moment, at 0.4 s (24
  // steps) and 0.6 s (36 steps). The second sound was not registered, so this call leaves it
  // playing.
  stations_->DestroyAudio(3);
  EXPECT_FALSE(backend_.IsPlaying(firstVoice));
  EXPECT_TRUE(backend_.IsPlaying(secondVoice));
  Wait(0.4f);
  EXPECT_TRUE(firstRef) << "removed only after half a second";
  EXPECT_EQ(stations_->Registered(3), first);
  Wait(0.2f);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(stations_->Registered(3), nullptr);
  EXPECT_TRUE(backend_.IsPlaying(secondVoice));
  // The unregistered one goes when its clip ends; an unknown id removes nothing.
  stations_->DestroyAudio(42);
  // With no registration to stop it by, the second sound depends on its clip ending; its element
  // is then removed within two frames.
  backend_.Finish(secondVoice);
  w_.Step(2);
  EXPECT_EQ(stations_->element().childCount(), 0u);
}

TEST_F(StationSoundTest, ASoundThatEndedOrNeverStartedFreesItsIdForTheNextOne) {
  manager_->SfxPlayer->SetVol(0);
  stations_->AddOneAudio(1, "Audio/kao1");
  EXPECT_TRUE(backend_.Calls("Play").empty()) << "silent effects start no station sound";
  w_.Step();
  EXPECT_EQ(stations_->Registered(1), nullptr);

  manager_->SfxPlayer->SetVol(1);
  stations_->AddOneAudio(1, "Audio/kao1");
  backend_.Finish(LastVoice());  // the clip ran out before the food was done
  // This frame lets the manager notice the ended clip and free id 1. If the id were still taken,
  // the next sound would play unregistered and DestroyAudio could not stop it.
  w_.Step();
  stations_->AddOneAudio(1, "Audio/kao2");
  const int voice = LastVoice();
  ASSERT_NE(stations_->Registered(1), nullptr);
  stations_->DestroyAudio(1);
  EXPECT_FALSE(backend_.IsPlaying(voice)) << "the station's current sound is the one stopped";
}

// The first stop removes the element at 0.5 s. The repeat at 0.3 s falls due at 0.8 s, and the new
// sound starts at 0.6 s under the same id. The last wait runs to 1.0 s, so a late removal that
// went by id alone would have taken the new sound; it must apply only to the sound it was asked
// for.
TEST_F(StationSoundTest, ARepeatedStopLeavesALaterSoundOfTheSameStationAlone) {
  stations_->AddOneAudio(2, "Audio/kao1");
  stations_->DestroyAudio(2);
  Wait(0.3f);
  stations_->DestroyAudio(2);  // its removal is due 0.5 s from now
  Wait(0.3f);
  EXPECT_EQ(stations_->Registered(2), nullptr);
  stations_->AddOneAudio(2, "Audio/kao1");
  const int voice = LastVoice();
  Wait(0.4f);
  EXPECT_NE(stations_->Registered(2), nullptr);
  EXPECT_TRUE(backend_.IsPlaying(voice));
}

}  // namespace
}  // namespace audio_test
