#include "app/sound/sound_bank.h"

#include <chrono>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "app/sound/effect_sounds.h"
#include "app/sound/music_loop.h"
#include "engine/core/log.h"

namespace app {
namespace {

// The music takes the longest of all the start-up work and is heard last: on a phone's few cores
// it gives way to the scene build and the first frames.
void YieldToTheFirstFrames() {
#ifdef __linux__
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

SoundBank::SoundBank() {
  std::promise<Effects> effects;
  effects_ = effects.get_future().share();
  music_ = std::async(std::launch::async, [promise = std::move(effects)]() mutable {
             promise.set_value(MakeEffects());
             YieldToTheFirstFrames();
             return sound::BuildMusicLoop();
           }).share();
}

SoundBank::Effects SoundBank::MakeEffects() {
  Effects out;
  for (engine::AudioClipPtr& clip : sound::BuildEffectSounds()) {
    out.names.push_back(clip->name);
    out.clips[clip->name] = std::move(clip);
  }
  return out;
}

engine::AudioClipPtr SoundBank::Get(const std::string& name) const {
  if (name == "Music") return Music();
  const auto& clips = effects_.get().clips;
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  engine::Log::Warning("sound: no clip named " + name);
  return nullptr;
}

bool SoundBank::EffectsReady() const {
  return effects_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool SoundBank::MusicReady() const { return music_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

const SoundBank& GetSounds() {
  static const SoundBank bank;
  return bank;
}

}  // namespace app
