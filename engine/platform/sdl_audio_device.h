#pragma once
// The mixer behind AudioDevice, over SDL_mixer: each clip is converted to the output format once
// (kept while the clip is in use or playing), one-shots take free channels, a looping voice
// (music) plays until stopped. Headless, or where the machine has no sound output, it mixes into
// SDL's silent dummy driver, so voices still start, end and report as playing on time.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int kChannels = 24;

  // None when not even the silent driver can be opened (logged).
  static std::unique_ptr<SdlAudioDevice> Open(bool headless);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(bool paused) override;
  bool Paused() const override { return paused_; }
  std::size_t ReleaseCaches() override;

  std::size_t ConvertedClips() const { return chunks_.size(); }

 private:
  struct Converted {
    AudioClipPtr clip;
    std::vector<std::uint8_t> pcm;  // in the output format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  SdlAudioDevice() = default;
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  bool Convert(const AudioClip& clip, Converted& out) const;
  static bool Playing(const Mix_Chunk* chunk);  // on some channel (paused ones too)
  void ReleaseUnused();
  // The channel of a voice still playing its own sound, or -1.
  int ChannelOf(VoiceId voice) const;

  int rate_ = 0, channels_ = 0;
  unsigned short format_ = 0;
  std::map<const AudioClip*, Converted> chunks_;
  std::vector<int> generation_ = std::vector<int>(kChannels, 0);
  bool paused_ = false;
};

}  // namespace engine
