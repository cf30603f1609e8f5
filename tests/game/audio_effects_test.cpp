#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/gfx/particle_system.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/store/preferences.h"
#include "game/flow/audio_controller.h"
#include "game/flow/star_movement.h"
#include "tests/support/temp_dir.h"

using namespace engine;
using namespace game;

namespace {

AudioClipPtr Clip(const std::string& name) {
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  // Ten zero samples are enough: the tests compare the clip's name, never its sound.
  c->samples.assign(10, 0);
  return c;
}

class Sounds : public ::testing::Test {
 protected:
  void SetUp() override {
    Preferences::Open(dir.Join("prefs.db"));
    AudioDevice::Set(&device);
    Node* n = world.CreateNode("Audio");
    source = n->AddComponent<AudioSource>();
    source->clip = Clip("Music");
    source->loop = true;
    audio = n->AddComponent<AudioController>();
    audio->_audioSource = source;
    AudioClipPtr* slots[] = {&audio->Good,     &audio->Great,    &audio->Perfect,  &audio->Incredible, &audio->Explode1,
                             &audio->Explode2, &audio->Explode3, &audio->Explode4, &audio->Explode5,   &audio->Explode6,
                             &audio->PutDown,  &audio->PutUp,    &audio->PutFaild, &audio->GameOver,   &audio->ClickButton};
    const char* names[] = {"Good",     "Great",    "Perfect", "Incredible", "Explode1", "Explode2", "Explode3",   "Explode4",
                           "Explode5", "Explode6", "PutDown", "PutUp",      "PutFaild", "GameOver", "ClickButton"};
    for (std::size_t i = 0; i < std::size(slots); ++i) *slots[i] = Clip(names[i]);
  }
  void TearDown() override {
    AudioDevice::Set(nullptr);
    Preferences::Close();
  }
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& p : device.History()) out.push_back(p.clip);
    return out;
  }

  TempDir dir;
  RecordingAudioDevice device;
  World world;
  AudioSource* source = nullptr;
  AudioController* audio = nullptr;
};

TEST_F(Sounds, AClearingMovePlaysItsExplosionAndPraiseByLineCount) {
  Preferences::SetInt("Sounce", 1);
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {1, {"Explode1"}},
      {2, {"Explode2", "Good"}},
      {3, {"Explode3", "Great"}},
      {4, {"Explode4", "Perfect"}},
      {5, {"Explode5", "Incredible"}},
      {6, {"Explode6"}},
      {9, {"Explode6"}},
  };
  for (const auto& [lines, expected] : cases) {
    device.ClearHistory();
    audio->PlayExplode(lines);
    audio->PlayComboAudio(lines);
    EXPECT_EQ(Played(), expected) << lines << " lines";
  }
  device.ClearHistory();
  audio->PlayComboAudio(1);
  EXPECT_TRUE(Played().empty());
}

TEST_F(Sounds, EffectsFollowTheSoundSwitchAtEveryCallAndTheMusicItsOwn) {
  Preferences::SetInt("Music", 1);
  Preferences::SetInt("Sounce", 0);
  world.Step();  // the start step starts the music
  EXPECT_TRUE(source->IsPlaying());
  device.ClearHistory();
  audio->PlayPutBlockDownAudio();
  audio->PlayClickButton();
  EXPECT_TRUE(Played().empty()) << "sound off";
  EXPECT_TRUE(source->IsPlaying()) << "the music is unaffected";
  // The same controller sounds again without a new start step, so the switch has to be read at the
  // call and not kept from the start.
  Preferences::SetInt("Sounce", 1);
  audio->PlayPutBlockUpAudio();
  audio->PlayPutBlockFaildAudio();
  audio->PlayGameOverAudio();
  EXPECT_EQ(Played(), (std::vector<std::string>{"PutUp", "PutFaild", "GameOver"}));
  EXPECT_FLOAT_EQ(device.History().back().volume, audio->Volume);
  Preferences::SetInt("Music", 0);
  // Calling PlayMusic with the switch at 0 stops a source that is already playing.
  audio->PlayMusic();
  EXPECT_FALSE(source->IsPlaying());
}

TEST(Star, FliesAlongItsPathSpinningThenGoesAfter1point3Seconds) {
  World world;
  Node* star = world.CreateNode("Star");
  star->localPosition = {3, 3, 0};
  star->localScale = {0.2f, 0.2f, 1};
  star->AddComponent<SpriteRenderer>()->color.a = 0;
  world.CreateNode("Glow", star);
  world.CreateNode("Trail", star)->AddComponent<ParticleSystem>()->emissionRate = 30;
  auto* move = star->AddComponent<StarMovement>();
  // The reference reads as empty once the node is destroyed, which the plain pointer star can't
  // show.
  Ref<Node> alive(star);
  world.Step();
  EXPECT_FLOAT_EQ(move->deltaY, 3 - (-3.07f));
  // deltaY is 3 + 3.07 = 6.07, so the first point after the start lies at y = 3 - 6.07 / 3, about
  // 0.977, and one unit to the left.
  EXPECT_EQ(move->trajectory[1], (Vec3{2, 3 - move->deltaY / 3, 0}));
  EXPECT_EQ(move->trajectory[3], move->endPos);
  for (int i = 0; i < 45; ++i) world.Step();  // 0.1 s delay + 0.6 s path, and a little more
  EXPECT_NEAR(star->WorldPosition().x, move->endPos.x, 1e-3);
  EXPECT_NEAR(star->WorldPosition().y, move->endPos.y, 1e-3);
  EXPECT_EQ(star->localScale, (Vec3{0, 0, 0}));
  EXPECT_FLOAT_EQ(star->localRotation, move->zRot * 500);
  EXPECT_FALSE(star->Child(1)->GetComponent<ParticleSystem>()->IsEmitting());
  EXPECT_TRUE(alive);
  // At 60 frames a second, 45 + 40 frames reach about 1.42 s, past the 1.3 s of the star's life.
  // The loop ends when the reference goes empty.
  for (int i = 0; i < 40 && alive; ++i) world.Step();
  EXPECT_FALSE(alive) << "destroyed 0.6 s after it landed";
}

}  // namespace
