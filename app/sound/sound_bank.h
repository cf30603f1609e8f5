#pragma once
// Every generated sound by name. Building the bank starts one worker thread that makes the effects,
// so start-up never waits for them; asking for one before it is made waits for it. The music is
// made as it plays, so it is there at once.
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace app {

class SoundBank {
 public:
  SoundBank();

  // The clip of that name ("Music" is the music); none, with a log line, when unknown.
  engine::AudioClipPtr Get(const std::string& name) const;
  // Every effect's name, in a stable order (the music is not among them).
  const std::vector<std::string>& EffectNames() const { return effects_.get().names; }

  bool EffectsReady() const;
  engine::AudioClipPtr Music() const { return music_; }

 private:
  struct Effects {
    std::map<std::string, engine::AudioClipPtr> clips;
    std::vector<std::string> names;
  };
  static Effects MakeEffects();

  std::shared_future<Effects> effects_;
  engine::AudioClipPtr music_;
};

// The process's bank, built on first use.
const SoundBank& GetSounds();

}  // namespace app
