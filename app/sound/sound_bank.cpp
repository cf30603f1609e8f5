#include "app/sound/sound_bank.h"

#include <chrono>

#include "app/sound/effect_sounds.h"
#include "app/sound/music_stream.h"
#include "engine/core/log.h"

namespace app {

SoundBank::SoundBank() : effects_(std::async(std::launch::async, MakeEffects).share()), music_(sound::BuildMusic()) {}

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

bool SoundBank::EffectsReady() const { return effects_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

const SoundBank& GetSounds() {
  static const SoundBank bank;
  return bank;
}

}  // namespace app
