#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/sdk/ads_fixture.h"

namespace {

using sdk::AD_State;
using sdk::AttemptId;

// A network that answers every request from a thread of its own, as real packages do.
class ThreadedNet : public sdk::AdsBase {
 public:
  ThreadedNet() : AdsBase("threaded") {}
  // Joins while the members still exist; destroying a std::thread that is still joinable would end
  // the program.
  ~ThreadedNet() override { JoinAll(); }
  std::string className() const override { return "ThreadedNet"; }

  bool fill = true;
  int requests = 0;
  std::vector<std::thread::id> requestThreads;  // where each request was made

  void JoinAll() {
    for (auto& t : threads_) t.join();
    // Emptied so that a second call, such as the destructor's after a test's own, does not join a
    // thread twice.
    threads_.clear();
  }
  void CloseGiftLater(bool rewarded) {
    threads_.emplace_back([this, rewarded] {
      if (rewarded) notifyGiftRewarded();
      notifyGiftClosed();
    });
  }

 protected:
  void requestFull(AttemptId a) override {
    ++requests;
    requestThreads.push_back(std::this_thread::get_id());
    const bool ok = fill;
    threads_.emplace_back([this, a, ok] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ok ? notifyFullLoaded(a) : notifyFullFailed(a);
    });
  }
  void requestGift(AttemptId a) override {
    ++requests;
    threads_.emplace_back([this, a] { notifyGiftLoaded(a); });
  }

 private:
  std::vector<std::thread> threads_;
};

class AdsThreads : public adstest::AdsScene {
 protected:
  // Frames until `done` holds (or a generous bound passes).
  template <class Done>
  void FramesUntil(Done done) {
    // At least 200 microseconds a round, so one second or more in total. Running out is not
    // reported here; the caller's next check fails.
    for (int i = 0; i < 5000 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      world->Step();
    }
  }
};

TEST_F(AdsThreads, AnswersFromNetworkThreadsReachCallbacksOnTheMainThread) {
  Start();
  ThreadedNet& net = *world->CreateNode("net")->AddComponent<ThreadedNet>();
  const auto mainThread = std::this_thread::get_id();
  std::vector<AD_State> got;
  bool onMain = true;
  net.loadFull([&](AD_State s) {
    onMain = onMain && std::this_thread::get_id() == mainThread;
    got.push_back(s);
  });
  net.fill = false;
  FramesUntil([&] { return !got.empty(); });
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_LOAD_OK}));

  net.loadGift(nullptr);
  FramesUntil([&] { return net.isGiftloaded(); });
  // Both callbacks write to `got`, so it is emptied for the wait for two entries to count the
  // show's outcomes only.
  got.clear();
  ASSERT_TRUE(net.showGift([&](AD_State s) {
    onMain = onMain && std::this_thread::get_id() == mainThread;
    got.push_back(s);
  }));
  net.CloseGiftLater(true);
  FramesUntil([&] { return got.size() == 2; });
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_REWARD_OK, sdk::AD_CLOSE}));
  EXPECT_TRUE(onMain);
  net.JoinAll();
}

TEST_F(AdsThreads, TheSchedulersWalksOverThreadedNetworksRunOnTheMainThread) {
  std::vector<ThreadedNet*> nets;
  makeNet = [&](engine::Node& node) {
    nets.push_back(node.AddComponent<ThreadedNet>());
    nets.back()->fill = false;
    return nets.back();
  };
  sdk::AdsHelper& ads = Start();
  EXPECT_FALSE(ads.showFull(1000, false, nullptr));  // nothing loaded: preloads through all five
  FramesUntil([&] { return log.Contains("mysdk: ads helper loadFullCircle idx=5"); });
  // Each step of the walk, the retries after a failure answer included, ran on the main thread.
  for (ThreadedNet* n : nets) {
    EXPECT_EQ(n->requests, 2);
    for (auto id : n->requestThreads) EXPECT_EQ(id, std::this_thread::get_id());
  }

  nets[3]->fill = true;  // registry key 3 is network C, fourth in the list
  ads.loadFull4ThisTurn(1000, false);
  FramesUntil([&] { return ads.isFull4Show(); });
  EXPECT_TRUE(nets[3]->isFullLoaded());
  EXPECT_TRUE(ads.showFull(1000, false, nullptr));

  ads.loadGift4ThisTurn();
  FramesUntil([&] { return ads.isGift4Show(); });
  std::vector<AD_State> got;
  ASSERT_EQ(ads.showGift([&](AD_State s) { got.push_back(s); }), 0);
  nets[1]->CloseGiftLater(false);  // the first of the list, B, holds the video
  FramesUntil([&] { return got.size() == 2; });
  EXPECT_EQ(got, (std::vector<AD_State>{sdk::AD_REWARD_FAIL, sdk::AD_CLOSE}));
  for (ThreadedNet* n : nets) n->JoinAll();
}

}  // namespace
