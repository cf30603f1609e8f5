#include "packages/adnet_shared/network.h"

#include <chrono>

#include "packages/stand_in/seed.h"

namespace adnet {

Network::Network(std::string section, std::string displayName)
    : section_(std::move(section)), displayName_(std::move(displayName)) {}

Behaviour& Network::Loaded() {
  if (!behaviour_) {
    behaviour_ = Behaviour::Load(section_);
    delivery_.SetSynchronous(behaviour_->synchronous);
  }
  return *behaviour_;
}

Behaviour Network::CurrentBehaviour() {
  std::lock_guard lock(mutex_);
  return Loaded();
}

void Network::Configure(const std::function<void(Behaviour&)>& change) {
  std::lock_guard lock(mutex_);
  // Runs with the mutex held, so the change must not call this network's locking methods.
  change(Loaded());
  delivery_.SetSynchronous(behaviour_->synchronous);
}

void Network::Reset() {
  delivery_.Clear();
  std::lock_guard lock(mutex_);
  behaviour_.reset();
  random_.reset();
  loadRequests_ = 0;
  privacy_ = {};
  privacyCalls_ = 0;
}

void Network::SetPrivacy(Privacy privacy) {
  std::lock_guard lock(mutex_);
  privacy_ = privacy;
  ++privacyCalls_;
}

Privacy Network::CurrentPrivacy() {
  std::lock_guard lock(mutex_);
  return privacy_;
}

int Network::PrivacyCalls() {
  std::lock_guard lock(mutex_);
  return privacyCalls_;
}

int Network::LoadRequests() {
  std::lock_guard lock(mutex_);
  return loadRequests_;
}

bool Network::Fills() {
  std::lock_guard lock(mutex_);
  const int percent = Loaded().fillPercent;
  if (!random_) random_.emplace(stand_in::SeedFor("adnet " + section_));
  return std::uniform_int_distribution<int>(1, 100)(*random_) <= percent;
}

void Network::AnswerLoad(std::function<void(bool filled)> answer) {
  const Behaviour b = CurrentBehaviour();
  {
    std::lock_guard lock(mutex_);
    ++loadRequests_;
  }
  if (!b.loadAnswers) return;
  const bool filled = Fills();
  delivery_.Post(std::chrono::milliseconds(b.latencyMs), [answer = std::move(answer), filled] { answer(filled); });
}

void Network::Report(Task task) { delivery_.Post(std::chrono::milliseconds(0), std::move(task)); }

void Network::ShowOverlay(OverlayKind kind, ShowHandlers handlers) {
  const Behaviour b = CurrentBehaviour();
  const std::uint64_t id = AdScreen::NewId();
  auto onEnd = [this, ended = handlers.ended](bool watchedToEnd) { Report([ended, watchedToEnd] { ended(watchedToEnd); }); };
  if (b.showFails ||
      !AdScreen::OpenOverlay(id, displayName_, kind, b.adSeconds, std::move(onEnd), CurrentPrivacy().Personalises())) {
    Report(std::move(handlers.failedToShow));
    return;
  }
  Report(std::move(handlers.opened));
  if (b.reward == RewardOutcome::Player) return;
  delivery_.Post(std::chrono::seconds(b.adSeconds),
                 [id, earned = b.reward == RewardOutcome::Earned] { AdScreen::EndOverlay(id, earned); });
}

}  // namespace adnet
