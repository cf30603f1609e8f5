#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <cmath>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/sdl_audio_device.h"

using namespace engine;

namespace {

AudioClipPtr Tone(const char* name, double seconds, int rate = 22050) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  clip->samples.resize(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
  return clip;
}

// The silent driver plays in real time, so a short one-shot ends on its own.
bool EndsWithin(const AudioDevice& device, VoiceId voice, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (device.IsPlaying(voice))
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return true;
}

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    device = SdlAudioDevice::Open(true);
    // A fatal failure here makes gtest skip the test body, so the tests can use device without
    // checking it.
    ASSERT_TRUE(device);
  }
  std::unique_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudio, OneShotsEndLoopsPlayUntilStopped) {
  const AudioClipPtr click = Tone("click", 0.03), music = Tone("music", 0.05, 44100);
  const VoiceId shot = device->Play(click, 1, false);
  const VoiceId loop = device->Play(music, 0.4f, true);
  ASSERT_GE(shot, 0);
  ASSERT_GE(loop, 0);
  EXPECT_TRUE(device->IsPlaying(loop));
  EXPECT_TRUE(EndsWithin(*device, shot, 2));
  EXPECT_TRUE(device->IsPlaying(loop));  // outlives many of its own lengths
  device->SetVolume(loop, 0.1f);
  device->Stop(loop);
  EXPECT_FALSE(device->IsPlaying(loop));
}

TEST_F(SdlAudio, AClipIsConvertedOnceAndFreedWhenNobodyHoldsIt) {
  AudioClipPtr clip = Tone("drop", 0.02);
  for (int i = 0; i < 3; ++i) device->Play(clip, 1, false);
  EXPECT_EQ(device->ConvertedClips(), 1u);
  // The fourth play started last and is as long as the others, so once it ends none of them still
  // needs the clip.
  const VoiceId last = device->Play(clip, 1, false);
  EXPECT_TRUE(EndsWithin(*device, last, 2));
  // Drops the test's own hold on the clip; with a reference left here the sweep below would have
  // to keep it.
  clip.reset();
  device->Play(Tone("other", 0.02), 1, false);  // converting a new clip sweeps the unused ones
  // Still 1, not 2: "drop" was freed and "other" took its place.
  EXPECT_EQ(device->ConvertedClips(), 1u);
}

TEST_F(SdlAudio, AStaleVoiceDoesNotTouchTheSoundNowOnItsChannel) {
  const AudioClipPtr clip = Tone("ping", 0.02), music = Tone("music", 0.05);
  const VoiceId old = device->Play(clip, 1, false);
  ASSERT_TRUE(EndsWithin(*device, old, 2));
  const VoiceId now = device->Play(music, 1, true);  // takes the freed channel
  // The old id must be recognised as finished, or this would silence the music now on the same
  // channel.
  device->Stop(old);
  EXPECT_FALSE(device->IsPlaying(old));
  EXPECT_TRUE(device->IsPlaying(now));
  device->Stop(now);
}

// In the background every voice is held where it is: a one-shot far shorter than the pause is
// still there afterwards, and goes on to its end once resumed.
TEST_F(SdlAudio, PausedVoicesWaitAndGoOnWhenResumed) {
  const AudioClipPtr click = Tone("click", 0.05), music = Tone("music", 0.05);
  const VoiceId loop = device->Play(music, 1, true);
  // SDL_mixer marks a pause with SDL's millisecond ticks, and a mark of 0 reads as none: pausing
  // within the first millisecond after SDL started would not hold.
  while (SDL_GetTicks() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  device->SetPaused(true);
  device->SetPaused(true);
  EXPECT_TRUE(device->Paused());
  const VoiceId shot = device->Play(click, 1, false);  // what starts meanwhile waits too
  EXPECT_FALSE(EndsWithin(*device, shot, 0.3));
  EXPECT_TRUE(device->IsPlaying(loop));
  device->SetPaused(false);
  EXPECT_FALSE(device->Paused());
  EXPECT_TRUE(EndsWithin(*device, shot, 2));
  EXPECT_TRUE(device->IsPlaying(loop));
  device->Stop(loop);
}

// A compact clip plays its exact samples, expanded for the play and let go once it has ended,
// though it is held.
TEST_F(SdlAudio, ACompactClipPlaysItsExactSamplesAndIsLetGoOfAfter) {
  const AudioClipPtr plain = Tone("plain", 0.05, kOutputRate);
  auto compact = std::make_shared<AudioClip>();
  compact->name = "compact";
  compact->packed = PackedSamples(plain->samples);
  const VoiceId voice = device->Play(compact, 1, false);
  ASSERT_GE(voice, 0);
  const Mix_Chunk* chunk = Mix_GetChunk(voice % SdlAudioDevice::kSlots);
  ASSERT_TRUE(chunk);
  ASSERT_EQ(chunk->alen, plain->samples.size() * sizeof(std::int16_t));  // the dummy output takes 16-bit mono
  EXPECT_EQ(std::memcmp(chunk->abuf, plain->samples.data(), chunk->alen), 0);
  ASSERT_TRUE(EndsWithin(*device, voice, 2));
  device->Play(plain, 1, false);
  EXPECT_EQ(device->ConvertedClips(), 1u);  // the plain one alone
}

// Low memory: converted clips that are not playing go, even if held, and are converted again.
TEST_F(SdlAudio, ReleasingCachesKeepsOnlyWhatPlays) {
  const AudioClipPtr held = Tone("held", 0.02), music = Tone("music", 0.05);
  ASSERT_TRUE(EndsWithin(*device, device->Play(held, 1, false), 2));
  const VoiceId loop = device->Play(music, 1, true);
  EXPECT_EQ(device->ConvertedClips(), 2u);
  // The dummy output is 16-bit mono at the output rate, more than twice the clip's rate.
  EXPECT_GT(device->ReleaseCaches(), held->samples.size() * 4);
  EXPECT_EQ(device->ConvertedClips(), 1u);
  EXPECT_TRUE(device->IsPlaying(loop));
  EXPECT_GE(device->Play(held, 1, false), 0);
  EXPECT_EQ(device->ConvertedClips(), 2u);
  device->Stop(loop);
}

class Silence : public AudioStream {
 public:
  explicit Silence(int rate) : rate_(rate) {}
  int SampleRate() const override { return rate_; }
  void Render(float* stereo, int frames) override { std::fill(stereo, stereo + 2 * frames, 0.f); }

 private:
  int rate_;
};

AudioClipPtr Stream(const char* name, int rate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  clip->stream = std::make_shared<Silence>(rate);
  return clip;
}

// A stream plays beside the channels until stopped, and is held through a pause; one made for
// another rate is refused.
TEST_F(SdlAudio, AStreamPlaysUntilStoppedBesideTheChannels) {
  const VoiceId music = device->Play(Stream("music", kOutputRate), 0.5f, true);
  ASSERT_GE(music, 0);
  const VoiceId shot = device->Play(Tone("click", 0.03), 1, false);
  EXPECT_TRUE(device->IsPlaying(music));
  EXPECT_TRUE(EndsWithin(*device, shot, 2));
  device->SetPaused(true);
  EXPECT_TRUE(device->IsPlaying(music));
  device->SetPaused(false);
  device->SetVolume(music, 0.2f);
  device->Stop(shot);  // a stale channel voice leaves the stream alone
  EXPECT_TRUE(device->IsPlaying(music));
  device->Stop(music);
  EXPECT_FALSE(device->IsPlaying(music));
  const VoiceId again = device->Play(Stream("music", kOutputRate), 0.5f, true);
  EXPECT_TRUE(device->IsPlaying(again));
  EXPECT_FALSE(device->IsPlaying(music));
  device->Stop(again);

  LogCapture log;
  EXPECT_EQ(device->Play(Stream("slow", 22050), 1, true), -1);
  EXPECT_TRUE(log.Contains("audio: cannot play stream \"slow\" at 22050 Hz"));
}

TEST_F(SdlAudio, ABadClipIsLoggedAndNotPlayed) {
  LogCapture log;
  EXPECT_EQ(device->Play(nullptr, 1, false), -1);
  EXPECT_EQ(device->Play(std::make_shared<AudioClip>(), 1, false), -1);
  auto badRate = Tone("bad", 0.01);
  // The rate is zeroed only after building, because Tone needs it to size the samples; this leaves
  // a clip with data but no usable rate.
  std::const_pointer_cast<AudioClip>(badRate)->sampleRate = 0;
  EXPECT_EQ(device->Play(badRate, 1, false), -1);
  EXPECT_TRUE(log.Contains("audio: cannot play clip \"bad\""));
  // A refused play's -1 can be asked about like any other id and reads as not playing.
  EXPECT_FALSE(device->IsPlaying(-1));
  EXPECT_FALSE(device->IsPlaying(12345));
}

}  // namespace
