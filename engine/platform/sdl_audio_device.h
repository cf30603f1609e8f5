#pragma once
// The mixer behind AudioDevice, over SDL_mixer at kOutputRate: each clip is converted to the output
// format once where it needs it (kept while the clip is in use or playing; a compact clip is
// expanded when played and let go once it has ended and another is played), one-shots take free
// channels, a looping voice plays until stopped. A stream (the music) is made as it plays, behind
// the mixer's music hook, and fades in and out (start, stop, pause). Headless, or where the
// machine has no sound output, it mixes into SDL's silent dummy driver, so voices still start,
// end and report as playing on time.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/stream_player.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int kChannels = 24;
  // Voice ids: a channel's, or the stream's (one past the channels).
  static constexpr int kStreamSlot = kChannels, kSlots = kChannels + 1;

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
  VoiceId PlayStream(const AudioClipPtr& clip, float volume);
  static void FillStream(void* player, std::uint8_t* out, int bytes);
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  bool Convert(const AudioClip& clip, Converted& out) const;
  static bool Playing(const Mix_Chunk* chunk);  // on some channel (paused ones too)
  void ReleaseUnused();
  // The channel of a voice still playing its own sound, or -1.
  int ChannelOf(VoiceId voice) const;

  int rate_ = 0, channels_ = 0;
  unsigned short format_ = 0;
  std::map<const AudioClip*, Converted> chunks_;
  std::vector<int> generation_ = std::vector<int>(kSlots, 0);
  bool paused_ = false;
  std::unique_ptr<StreamPlayer> stream_;
};

}  // namespace engine
