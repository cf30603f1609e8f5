#pragma once
// The ad scheduler in a scene with the dispatcher, the cloud services and five fake networks that
// answer as each test says: at once (fill or fail), never, or when the test answers by hand. The
// clock is the test's own.
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/json.h"
#include "engine/store/preferences.h"
#include "packages/cloud/analytics.h"
#include "sdk/ads/ads_base.h"
#include "sdk/ads/ads_helper.h"
#include "tests/sdk/nim_fixture.h"

namespace adstest {

enum class Answer { Fill, Fail, Never };

// One fake network: counts requests and shows, and notes every request in the shared journal
// ("AdsNetB full") so tests can read the order networks were asked in.
class FakeNet : public sdk::AdsBase {
 public:
  FakeNet(std::string name, std::vector<std::string>* journal) : AdsBase("fake"), name_(std::move(name)), journal_(journal) {}

  std::string className() const override { return name_; }

  Answer banner = Answer::Fill, full = Answer::Fill, gift = Answer::Fill;
  bool earnReward = true;
  bool bannerVisible = false;
  int bannerRequests = 0, fullRequests = 0, giftRequests = 0, fullShows = 0, giftShows = 0;
  sdk::AttemptId lastFullAttempt = 0;

  // The network's answers, as a package thread would give them (the test's thread here).
  void answerFull(bool ok, sdk::AttemptId attempt) { ok ? notifyFullLoaded(attempt) : notifyFullFailed(attempt); }
  void closeFull() { notifyFullClosed(); }
  void closeGift(bool rewarded) {
    if (rewarded) notifyGiftRewarded();
    notifyGiftClosed();
  }
  std::int32_t fullTries() const { return FullTryLoad; }

 protected:
  void requestBanner(sdk::AttemptId a) override {
    ++bannerRequests;
    note("banner");
    if (banner != Answer::Never) banner == Answer::Fill ? notifyBannerLoaded(a) : notifyBannerFailed(a);
  }
  void requestFull(sdk::AttemptId a) override {
    ++fullRequests;
    lastFullAttempt = a;
    note("full");
    if (full != Answer::Never) answerFull(full == Answer::Fill, a);
  }
  void requestGift(sdk::AttemptId a) override {
    ++giftRequests;
    note("gift");
    if (gift != Answer::Never) gift == Answer::Fill ? notifyGiftLoaded(a) : notifyGiftFailed(a);
  }
  void revealBanner() override { bannerVisible = true; }
  void concealBanner() override { bannerVisible = false; }
  void presentFull() override { ++fullShows; }
  void presentGift() override { ++giftShows; }

 private:
  void note(const std::string& kind) {
    if (journal_) journal_->push_back(name_ + " " + kind);
  }
  std::string name_;
  std::vector<std::string>* journal_;
};

// Milliseconds at local noon of a calendar date.
// A 32-bit time_t ends in 2038: later years go through mktime 28 years earlier (the calendar
// repeats every 28 years until 2099).
inline std::int64_t LocalNoon(int year, int month, int day) {
  constexpr std::int64_t kCycleSeconds = 883612800;
  int cycles = 0;
  for (; year - 28 * cycles > 2037; ++cycles) {
  }
  std::tm tm{};
  tm.tm_year = year - 28 * cycles - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return (static_cast<std::int64_t>(std::mktime(&tm)) + cycles * kCycleSeconds) * 1000;
}

class AdsScene : public NimScene {
 protected:
  // Registry keys 0..4 hold networks A, B, D, C, E.
  static constexpr const char* kNames[5] = {"AdsNetA", "AdsNetB", "AdsNetD", "AdsNetC", "AdsNetE"};

  // Changes the stored record before the scheduler starts.
  static void StoreRecord(const std::function<void(sdk::ObjectAdsCf&)>& change) {
    sdk::ObjectAdsCf cf("default");
    change(cf);
    cf.saveStash();
  }

  // Builds the scene and runs its first frame. Keys in `missing` get no adapter.
  sdk::AdsHelper& Start(std::set<int> missing = {}) {
    world = std::make_unique<engine::World>();
    world->RegisterScene("Gameplay", [this, missing](engine::World& w) {
      BuildScene(w);
      // The adapters live under the scheduler's node, so they share its life across scene loads.
      engine::Node* adsNode = w.CreateNode("AdsHelper");
      auto* ads = adsNode->AddComponent<sdk::AdsHelper>();
      sdk::AdsBase* adapter[5] = {};
      for (int key = 0; key < 5; ++key) {
        if (missing.count(key)) continue;
        engine::Node* node = w.CreateNode(kNames[key], adsNode);
        if (makeNet) {
          adapter[key] = makeNet(*node);
        } else {
          adapter[key] = net[key] = node->AddComponent<FakeNet>(kNames[key], &journal);
          net[key]->loadTimeoutSeconds = timeoutSeconds;
        }
      }
      ads->adsNetA = adapter[0];
      ads->adsNetB = adapter[1];
      ads->adsNetD = adapter[2];
      ads->adsNetC = adapter[3];
      ads->adsNetE = adapter[4];
      ads->clock = [this] { return nowMs; };
    });
    world->LoadScene("Gameplay");
    world->Step();
    journal.clear();
    return *sdk::AdsHelper::Instance();
  }

  FakeNet& A() { return *net[0]; }
  FakeNet& B() { return *net[1]; }
  FakeNet& D() { return *net[2]; }
  FakeNet& C() { return *net[3]; }
  FakeNet& E() { return *net[4]; }
  void AllAnswer(Answer full, Answer gift) {
    for (FakeNet* n : net)
      if (n) n->full = full, n->gift = gift;
  }

  // The networks of a scheduler's list, by class name.
  static std::vector<std::string> Names(const sdk::AdsList& list) {
    std::vector<std::string> names;
    for (const auto& a : list) names.push_back(a->className());
    return names;
  }

  std::vector<std::string> EventNames() const {
    std::istringstream in(ReadRaw(data.Join(nimbra::Analytics::kFileName)));
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
      const std::string name = engine::Json::parse(line).at("name");
      if (name.rfind("Show_ads", 0) == 0) names.push_back(name);
    }
    return names;
  }

  // Makes the adapters instead of the fakes (net[] then stays empty).
  std::function<sdk::AdsBase*(engine::Node&)> makeNet;
  std::int64_t nowMs = LocalNoon(2026, 6, 15);
  double timeoutSeconds = 20;
  std::vector<std::string> journal;
  FakeNet* net[5] = {};
  engine::LogCapture log;
};

}  // namespace adstest
