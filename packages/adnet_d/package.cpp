#include "packages/adnet_d/package.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace adnet_d {
namespace {

// NotLoaded must stay first: the map's operator[] creates an unknown placement with the value 0,
// which is how a name asked about for the first time counts as not loaded.
enum class Placement { NotLoaded, Loading, Ready };

struct State {
  std::mutex mutex;
  bool initialized = false;
  std::string appId;
  std::vector<std::shared_ptr<Listener>> listeners;
  std::map<std::string, Placement> placements;
  std::uint64_t generation = 0;  // a reset makes answers still on their way stale
};

State& TheState() {
  // Never destroyed: the package's threads may still reach it while the process exits.
  static State* state = new State;
  return *state;
}

template <class Call>
void Tell(Call call) {
  // The copied shared pointers let a listener add or remove listeners during its call without a
  // deadlock or a broken loop. One removed meanwhile may still get this call, but stays alive for
  // it.
  std::vector<std::shared_ptr<Listener>> listeners;
  {
    State& s = TheState();
    std::lock_guard lock(s.mutex);
    listeners = s.listeners;
  }
  for (const auto& l : listeners) call(*l);
}

void Report(std::function<void(Listener&)> call) {
  // The list of listeners is read when the task runs, not when it is queued, so one added in
  // between hears the call too.
  Network().Report([call = std::move(call)] { Tell(call); });
}

// Asks the network for the placement's ad; call without the lock (a synchronous answer takes it).
void Fetch(const std::string& placementId, std::uint64_t generation) {
  Network().AnswerLoad([placementId, generation](bool filled) {
    State& s = TheState();
    {
      std::lock_guard lock(s.mutex);
      // A fetch started at generation 0 and answered after a reset to 1 stops here, so it neither
      // refills the emptied map nor reaches new listeners.
      if (generation != s.generation) return;
      s.placements[placementId] = filled ? Placement::Ready : Placement::NotLoaded;
    }
    if (filled)
      Tell([&](Listener& l) { l.OnReady(placementId); });
    else
      Tell([&](Listener& l) { l.OnError("no fill for placement " + placementId); });
  });
}

// Starts fetching a placement not yet loaded; false when there is nothing to fetch.
bool StartFetch(const std::string& placementId) {
  State& s = TheState();
  std::uint64_t generation;
  {
    std::lock_guard lock(s.mutex);
    // Loading and Ready both stop here, so polling in every frame keeps one fetch under way; after
    // no fill, the next poll tries again.
    if (!s.initialized || s.placements[placementId] != Placement::NotLoaded) return false;
    s.placements[placementId] = Placement::Loading;
    generation = s.generation;
  }
  Fetch(placementId, generation);
  return true;
}

// After a showing: the listeners hear the result, then the next ad is fetched.
void Finish(const std::string& placementId, ShowResult result) {
  // Told before fetching: with synchronous answers, OnReady for the next ad would otherwise arrive
  // ahead of this OnFinish.
  Tell([&](Listener& l) { l.OnFinish(placementId, result); });
  StartFetch(placementId);
}

}  // namespace

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: break;
  }
  return "Finished";
}

adnet::Network& Network() {
  static adnet::Network network("d", "Network D");
  return network;
}

void Package::SetPrivacyConsent(bool personalisedConsent, bool childDirected) {
  Network().SetPrivacy({personalisedConsent, childDirected});
}

void Package::Initialize(const std::string& appId, bool) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.initialized = true;
  s.appId = appId;
}

bool Package::IsInitialized() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.initialized;
}

void Package::AddListener(std::shared_ptr<Listener> listener) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.listeners.push_back(std::move(listener));
}

void Package::RemoveListener(const Listener* listener) {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [listener](const auto& l) { return l.get() == listener; });
}

bool Package::IsReady(const std::string& placementId) {
  // Called before locking, because it takes the same non-recursive mutex; with synchronous answers
  // the ad can already be ready below.
  StartFetch(placementId);
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  return s.initialized && s.placements[placementId] == Placement::Ready;
}

void Package::Show(const std::string& placementId) {
  State& s = TheState();
  bool ready;
  {
    std::lock_guard lock(s.mutex);
    ready = s.initialized && s.placements[placementId] == Placement::Ready;
    if (ready) s.placements[placementId] = Placement::NotLoaded;
  }
  if (!ready) {
    Report([placementId](Listener& l) {
      l.OnError("placement " + placementId + " is not ready");
      l.OnFinish(placementId, ShowResult::Failed);
    });
    return;
  }
  Network().ShowOverlay(
      adnet::OverlayKind::RewardedVideo,
      {[placementId] { Tell([&](Listener& l) { l.OnStart(placementId); }); },
       [placementId] {
         Tell([&](Listener& l) { l.OnError("placement " + placementId + " cannot be shown"); });
         Finish(placementId, ShowResult::Failed);
       },
       [placementId](bool watchedToEnd) { Finish(placementId, watchedToEnd ? ShowResult::Finished : ShowResult::Skipped); }});
}

void Package::Reset() {
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  s.initialized = false;
  s.appId.clear();
  s.listeners.clear();
  s.placements.clear();
  ++s.generation;
}

}  // namespace adnet_d
