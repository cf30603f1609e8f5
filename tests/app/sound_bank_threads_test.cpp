#include <gtest/gtest.h>

#include <thread>

#include "app/sound/sound_bank.h"

namespace {

// The worker makes the clips while the main thread and another reader already ask for them.
TEST(SoundBankThreads, ReadersWaitForTheWorkerAndSeeWholeClips) {
  const app::SoundBank bank;
  std::size_t musicSamples = 0;
  std::thread reader([&] { musicSamples = bank.Music()->samples.size(); });
  const engine::AudioClipPtr click = bank.Get("ClickButton");
  while (!bank.MusicReady()) std::this_thread::yield();
  reader.join();
  ASSERT_TRUE(click);
  EXPECT_FALSE(click->samples.empty());
  EXPECT_EQ(musicSamples, bank.Get("Music")->samples.size());
  EXPECT_GT(musicSamples, 0u);
}

}  // namespace
