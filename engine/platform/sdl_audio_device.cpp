#include "engine/platform/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

// Nobody hears the dummy output: it takes the clips' own 16-bit mono, so no clip is converted.
// Either way the mixer runs at kOutputRate (SDL converts for the hardware where it must).
bool StartAudio(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  const bool dummy = driver && std::strcmp(driver, "dummy") == 0;
  if (ok && Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, dummy ? 1 : 2, 1024, nullptr, 0) == 0) return true;
  Log::Warning("audio: cannot open the " + (driver ? std::string(driver) + " driver" : std::string("sound output")) + ": " +
               SDL_GetError());
  if (ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

int MixVolume(float volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(bool headless) {
  const bool opened = (!headless && StartAudio(nullptr)) || StartAudio("dummy");
  if (!opened) {
    Log::Error("audio: no audio output at all; sounds are not played");
    return nullptr;
  }
  if (!headless) Log::Info(std::string("audio: ") + SDL_GetCurrentAudioDriver() + " output");
  std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
  Mix_QuerySpec(&d->rate_, &d->format_, &d->channels_);
  Mix_AllocateChannels(kChannels);
  d->stream_ = std::make_unique<StreamPlayer>(d->rate_);
  Mix_HookMusic(&SdlAudioDevice::FillStream, d->stream_.get());
  return d;
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::FillStream(void* player, std::uint8_t* out, int bytes) {
  auto* p = static_cast<StreamPlayer*>(player);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  p->Fill(reinterpret_cast<std::int16_t*>(out), bytes / (2 * channels), channels);
}

// A plain clip already in the output format is played from its own samples (the cache holds the
// clip); a compact one is expanded first.
bool SdlAudioDevice::Convert(const AudioClip& clip, Converted& out) const {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(channels_), rate_) < 0) return false;
  const std::size_t bytes = clip.SampleCount() * sizeof(std::int16_t);
  if (!cvt.needed && clip.packed.Empty()) {
    auto* samples = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip.samples.data()));
    out.chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(bytes));
    return out.chunk != nullptr;
  }
  out.pcm.resize(bytes * std::max(1, cvt.needed ? cvt.len_mult : 1));
  if (clip.packed.Empty())
    std::memcpy(out.pcm.data(), clip.samples.data(), bytes);
  else
    clip.packed.ExpandInto(reinterpret_cast<std::int16_t*>(out.pcm.data()));
  if (cvt.needed) {
    cvt.buf = out.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) return false;
    out.pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
  }
  out.chunk = Mix_QuickLoad_RAW(out.pcm.data(), static_cast<Uint32>(out.pcm.size()));
  return out.chunk != nullptr;
}

bool SdlAudioDevice::Playing(const Mix_Chunk* chunk) {
  for (int ch = 0; ch < kChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
  return false;
}

// Frees the converted clips that are not playing and that nobody else holds any more, or that
// are kept compact: those are expanded again when next played, which costs about a copy.
void SdlAudioDevice::ReleaseUnused() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    const bool kept = it->second.clip.use_count() > 1 && it->second.clip->packed.Empty();
    if (kept || Playing(it->second.chunk)) {
      ++it;
      continue;
    }
    Mix_FreeChunk(it->second.chunk);
    it = chunks_.erase(it);
  }
}

Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
  // The cache holds the clip, so its address cannot be reused by another one meanwhile.
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  ReleaseUnused();
  Converted c;
  c.clip = clip;
  if (clip->SampleCount() == 0 || clip->sampleRate <= 0 || !Convert(*clip, c)) {
    Log::Warning("audio: cannot play clip \"" + clip->name + "\" (" + std::to_string(clip->SampleCount()) + " samples at " +
                 std::to_string(clip->sampleRate) + " Hz)");
    return nullptr;
  }
  Mix_Chunk* chunk = c.chunk;
  chunks_[clip.get()] = std::move(c);
  return chunk;
}

// The stream plays on (looping or not: it has no end) until stopped.
VoiceId SdlAudioDevice::PlayStream(const AudioClipPtr& clip, float volume) {
  if (clip->stream->SampleRate() != rate_) {
    Log::Warning("audio: cannot play stream \"" + clip->name + "\" at " + std::to_string(clip->stream->SampleRate()) +
                 " Hz on a " + std::to_string(rate_) + " Hz output");
    return -1;
  }
  stream_->Play(clip->stream, MixVolume(volume) / static_cast<float>(MIX_MAX_VOLUME));
  return ++generation_[kStreamSlot] * kSlots + kStreamSlot;
}

VoiceId SdlAudioDevice::Play(const AudioClipPtr& clip, float volume, bool loop) {
  if (!clip) return -1;
  if (clip->stream) return PlayStream(clip, volume);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return -1;
  // The volume is the channel's before its first sample is mixed.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kChannels) return -1;  // every channel busy: the sound is dropped
  Mix_Volume(channel, MixVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
  if (paused_) Mix_Pause(channel);  // waits with the others
  return ++generation_[channel] * kSlots + channel;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
  if (voice < kSlots) return -1;
  const int slot = voice % kSlots;
  return generation_[slot] == voice / kSlots ? slot : -1;
}

void SdlAudioDevice::Stop(VoiceId voice) {
  const int slot = ChannelOf(voice);
  if (slot == kStreamSlot)
    stream_->Stop();
  else if (slot >= 0)
    Mix_HaltChannel(slot);
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
  const int slot = ChannelOf(voice);
  if (slot == kStreamSlot) return stream_->Playing();
  return slot >= 0 && Mix_Playing(slot);
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  const int slot = ChannelOf(voice);
  if (slot == kStreamSlot)
    stream_->SetVolume(MixVolume(volume) / static_cast<float>(MIX_MAX_VOLUME));
  else if (slot >= 0)
    Mix_Volume(slot, MixVolume(volume));
}

// The effects hold at once; the music fades out first and in again after.
void SdlAudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  paused ? Mix_Pause(-1) : Mix_Resume(-1);
  stream_->SetPaused(paused);
}

// A clip that is not playing is converted again when next played.
std::size_t SdlAudioDevice::ReleaseCaches() {
  std::size_t bytes = 0;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (Playing(it->second.chunk)) {
      ++it;
      continue;
    }
    bytes += it->second.pcm.size();
    Mix_FreeChunk(it->second.chunk);
    it = chunks_.erase(it);
  }
  return bytes;
}

}  // namespace engine
