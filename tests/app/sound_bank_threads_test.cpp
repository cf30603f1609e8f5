#include <gtest/gtest.h>

#include <thread>

#include "app/sound/sound_bank.h"

namespace {

// The worker makes the clips while the main thread and another reader already ask for them.
TEST(SoundBankThreads, ReadersWaitForTheWorkerAndSeeWholeClips) {
  const app::SoundBank bank;
  std::size_t clickSamples = 0;
  std::thread reader([&] { clickSamples = bank.Get("ClickButton")->SampleCount(); });
  const engine::AudioClipPtr drop = bank.Get("PutDown");
  reader.join();
  ASSERT_TRUE(drop);
  EXPECT_GT(drop->SampleCount(), 0u);
  EXPECT_TRUE(bank.EffectsReady());
  EXPECT_EQ(clickSamples, bank.Get("ClickButton")->SampleCount());
  EXPECT_GT(clickSamples, 0u);
  ASSERT_TRUE(bank.Music());
  EXPECT_TRUE(bank.Music()->stream);
}

}  // namespace
