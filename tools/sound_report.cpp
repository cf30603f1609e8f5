// Renders every generated sound and the music, writes each as a WAV file and a spectrogram PNG,
// and prints how they measure: levels, loudness, tails, the loop seam and the game's mix.
//   sound-report [OUT_DIR]     (default: sound-report)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sound/effect_sounds.h"
#include "app/sound/mix_levels.h"
#include "app/sound/music_stream.h"
#include "app/sound/sound_measures.h"
#include "engine/platform/png_codec.h"
#include "tools/wav_file.h"

namespace {

using namespace app::sound;

struct Rendered {
  std::string name;
  int rate = 0, channels = 1;
  std::vector<float> samples;  // interleaved
  std::vector<float> mono;     // what is measured (the mid of a stereo sound)
  double seam = -1;            // for the music: step at the loop point / its largest other step
};

Rendered FromClip(const engine::AudioClip& clip) {
  Rendered r{clip.name, clip.sampleRate, 1, ToFloats(clip), {}, -1};
  r.mono = r.samples;
  return r;
}

// The song once, and a second past its end, where it starts again.
Rendered RenderMusic() {
  const engine::AudioClipPtr music = BuildMusic();
  engine::AudioStream& stream = *music->stream;
  const int rate = stream.SampleRate(), frames = static_cast<int>(kSongSeconds * rate);
  std::vector<float> stereo(2 * static_cast<std::size_t>(frames + rate));
  stream.Render(stereo.data(), frames + rate);
  std::vector<float> mid = MidOf(stereo);
  const double seamStep = std::abs(mid[frames] - mid[frames - 1]);
  mid.resize(frames);
  Rendered r{"Music", rate, 2, std::move(stereo), std::move(mid), 0};
  r.seam = seamStep / std::max(LargestStep(r.mono), 1e-9);
  return r;
}

std::vector<Rendered> RenderAll() {
  std::vector<Rendered> out;
  for (const engine::AudioClipPtr& clip : BuildEffectSounds()) out.push_back(FromClip(*clip));
  out.push_back(RenderMusic());
  return out;
}

const Rendered* Find(const std::vector<Rendered>& all, const std::string& name) {
  for (const Rendered& r : all)
    if (r.name == name) return &r;
  return nullptr;
}

// The loudest a clearing move gets: the drop, then 0.3 s later the clearing sound and the praise,
// over the music at its peak.
double WorstMixPeak(const std::vector<Rendered>& all, float effects, float music) {
  double worst = 0;
  const double musicPeak = std::pow(10, Measure(Find(all, "Music")->samples, 1).peakDb / 20) * music;
  static const char* const kPraise[] = {"", "", "Good", "Great", "Perfect", "Incredible", ""};
  for (int lines = 1; lines <= 6; ++lines) {
    const Rendered* drop = Find(all, "PutDown");
    const Rendered* clear = Find(all, "Explode" + std::to_string(lines));
    const Rendered* praise = Find(all, kPraise[lines]);
    const std::size_t offset = static_cast<std::size_t>(0.3 * drop->rate);
    std::vector<double> mix(offset + std::max(clear->mono.size(), praise ? praise->mono.size() : 0) + drop->mono.size(), 0);
    for (std::size_t i = 0; i < drop->mono.size(); ++i) mix[i] += drop->mono[i];
    for (std::size_t i = 0; i < clear->mono.size(); ++i) mix[offset + i] += clear->mono[i];
    if (praise)
      for (std::size_t i = 0; i < praise->mono.size(); ++i) mix[offset + i] += praise->mono[i];
    for (const double v : mix) worst = std::max(worst, std::abs(v) * effects + musicPeak);
  }
  return worst;
}

void PrintMix(const std::vector<Rendered>& all) {
  const float effects = kSourceVolume * kEffectVolume, music = kSourceVolume;
  std::vector<double> loudest;
  for (const Rendered& r : all)
    if (r.name != "Music") loudest.push_back(Measure(r.mono, r.rate).loudestLufs + Db(effects));
  std::sort(loudest.begin(), loudest.end());
  const Rendered& m = *Find(all, "Music");
  const double musicLevel = IntegratedLufs(m.mono, m.rate) + Db(music);
  const double median = loudest[loudest.size() / 2];
  std::printf("\nmix at the game's volumes (music %.2f, effects %.2f):\n", music, effects);
  std::printf("  music typical level %.1f LUFS; effects' loudest 100 ms: median %.1f LUFS, quietest %.1f LUFS\n", musicLevel,
              median, loudest.front());
  std::printf("  music under the effects: %.1f dB (median), %.1f dB (quietest effect)\n", median - musicLevel,
              loudest.front() - musicLevel);
  std::printf("  worst clearing move over the music: peak %.1f dBFS (the move alone at full volume: %.1f dBFS)\n",
              Db(WorstMixPeak(all, effects, music)), Db(WorstMixPeak(all, 1, 0)));
  std::printf("  music energy above 300 Hz: %.0f %%\n", 100 * ShareAbove(m.mono, m.rate, 300));
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "sound-report";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  const std::vector<Rendered> all = RenderAll();
  std::printf(
      "| sound | rate | s | peak dBFS | RMS dBFS | loudest 100 ms LUFS | DC | onset ms | end dB | loudest >300 Hz | seam |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  bool written = true;
  for (const Rendered& r : all) {
    const Measures m = Measure(r.mono, r.rate);
    char seam[32] = "-";
    if (r.seam >= 0) std::snprintf(seam, sizeof seam, "%.2f", r.seam);
    std::printf("| %s | %d%s | %.2f | %.1f | %.1f | %.1f | %.5f | %.2f | %.1f | %.0f %% | %s |\n", r.name.c_str(), r.rate,
                r.channels == 2 ? " stereo" : "", m.seconds, m.peakDb, m.rmsDb, m.loudestLufs, m.dc, m.onsetMs, m.endDb,
                100 * m.loudestAbove300, seam);
    written &= tools::WriteWav((dir / (r.name + ".wav")).string(), r.samples, r.rate, r.channels);
    const int width = std::clamp(static_cast<int>(m.seconds * 200), 200, 1600);
    written &= engine::SavePng(Spectrogram(r.mono, width, 256), (dir / (r.name + ".png")).string());
  }
  PrintMix(all);
  std::printf("\nWAV files and spectrograms (0 Hz to %d Hz, bottom to top) in %s\n", all.front().rate / 2, dir.string().c_str());
  if (!written) std::fprintf(stderr, "sound-report: some files could not be written in %s\n", dir.string().c_str());
  return written ? 0 : 1;
}
