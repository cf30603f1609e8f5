#include "engine/audio/stream_player.h"

#include <algorithm>
#include <cmath>

namespace engine {

void StreamPlayer::Play(std::shared_ptr<AudioStream> stream, float volume) {
  std::lock_guard lock(mutex_);
  if (stream != stream_) gain_ = 0;
  stream_ = std::move(stream);
  playing_ = stream_ != nullptr;
  volume_ = std::clamp(volume, 0.f, 1.f);
}

void StreamPlayer::Stop() {
  std::lock_guard lock(mutex_);
  playing_ = false;
}

void StreamPlayer::SetVolume(float volume) {
  std::lock_guard lock(mutex_);
  volume_ = volume > 0 ? std::min(volume, 1.f) : 0.f;  // NaN too
}

void StreamPlayer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool StreamPlayer::Playing() const {
  std::lock_guard lock(mutex_);
  return playing_;
}

const AudioStream* StreamPlayer::Current() const {
  std::lock_guard lock(mutex_);
  return stream_.get();
}

void StreamPlayer::Fill(std::int16_t* out, int frames, int channels) {
  std::lock_guard lock(mutex_);
  const float target = Target();
  if (!stream_ || (gain_ == 0 && target == 0)) {
    std::fill(out, out + frames * channels, std::int16_t{0});
    return;
  }
  scratch_.resize(2 * static_cast<std::size_t>(frames));
  stream_->Render(scratch_.data(), frames);
  const float step = 1.f / (kFadeSeconds * rate_);
  for (int i = 0; i < frames; ++i) {
    gain_ = gain_ < target ? std::min(target, gain_ + step) : std::max(target, gain_ - step);
    const float l = scratch_[2 * i] * gain_, r = scratch_[2 * i + 1] * gain_;
    auto sample = [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767)); };
    if (channels == 2)
      out[2 * i] = sample(l), out[2 * i + 1] = sample(r);
    else
      for (int c = 0; c < channels; ++c) out[i * channels + c] = sample(0.5f * (l + r));
  }
}

}  // namespace engine
