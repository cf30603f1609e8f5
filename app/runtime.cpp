#include "app/runtime.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "app/app_lifecycle.h"
#include "app/autoplay.h"
#include "app/gameplay_scene.h"
#include "app/scene/ads_debug_overlay.h"
#include "app/scene/gallery_scene.h"
#include "app/art/art_library.h"
#include "app/art/change_art.h"
#include "app/art/panel_art.h"
#include "app/art/score_art.h"
#include "app/scene/missions_art.h"
#include "app/sound/sound_bank.h"
#include "app/state_dump.h"
#include "packages/device_plugin/plugin_control.h"
#include "packages/stand_in/delivery_thread.h"
#include "packages/stand_in/seed.h"
#include "packages/stand_in/settings_file.h"
#include "engine/core/calendar.h"
#include "engine/core/log.h"
#include "engine/core/run_clock.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/platform/runner.h"
#include "engine/platform/sdl_audio_device.h"
#include "engine/platform/ttf_font_rasterizer.h"
#include "engine/store/files.h"
#include "sdk/localisation/mutil_language.h"

namespace app {
namespace {

constexpr std::uint64_t kHeadlessFrames = 180;  // 3 seconds of game time
constexpr const char* kFallbackShotDir = "out/headless";
constexpr int kFallbackShotEvery = 60;

std::unique_ptr<engine::Platform> OpenPlatform(const CommandLine& o) {
  return engine::Platform::Create({o.headless, o.windowWidth, o.windowHeight, "Brixel"});
}

// No display here: the headless demo instead, a few seconds of a bot playing, with screenshots.
std::unique_ptr<engine::Platform> OpenHeadlessDemo(CommandLine& o) {
  o.headless = true;
  o.autoplay = true;
  if (!o.frames) o.frames = kHeadlessFrames;
  if (o.screenshotFile.empty() && o.screenshotEvery == 0) {
    o.screenshotEvery = kFallbackShotEvery;
    o.screenshotDir = kFallbackShotDir;
    o.screenshotFile = std::string(kFallbackShotDir) + "/last.png";
  }
  const std::string shots = o.screenshotEvery > 0 ? o.screenshotDir : o.screenshotFile;
  std::error_code ec;
  const std::string shown = std::filesystem::absolute(shots, ec).string();
  std::cout << "brixel: no display available; running headless for " << *o.frames << " frames (" << *o.frames / 60.0
            << " s) instead, screenshots in " << (ec ? shots : shown) << std::endl;
  return OpenPlatform(o);
}

engine::RunOptions RunOptionsFor(const CommandLine& o) {
  engine::RunOptions r;
  r.frames = o.frames ? *o.frames : (o.headless ? kHeadlessFrames : 0);
  r.screenshotFile = o.screenshotFile;
  r.screenshotEvery = o.screenshotEvery;
  r.screenshotDir = o.screenshotDir;
  return r;
}

std::uint64_t SeedFor(const CommandLine& o) {
  if (o.seed) return *o.seed;
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The maker's ads debug overlay: shown from the start with --ads-debug, toggled with F2.
void AttachAdsDebugOverlay(engine::World& world, engine::Platform& platform, bool shown) {
  engine::Node* n = world.CreateNode("AdsDebugOverlay");
  world.KeepAcrossScenes(n);
  engine::Ref<AdsDebugOverlay> overlay(n->AddComponent<AdsDebugOverlay>());
  overlay->SetShown(shown);
  platform.onKey = [overlay](const std::string& key) {
    if (key == "F2" && overlay) overlay->Toggle();
  };
}

// Headless, the run's clock is simulated from the start instant: the stand-ins answer in the
// frames their latencies say, and the calendar moves with the frames.
void StartClock(const engine::Platform& platform, const CommandLine& o) {
  engine::RunClock& clock = engine::RunClock::Get();
  if (!platform.Headless()) {
    if (o.clockStartMs) engine::Log::Warning("brixel: --clock-start applies to headless runs only; the wall clock runs");
    return;
  }
  clock.Simulate(o.clockStartMs.value_or(clock.CalendarMs()));
  engine::Log::Info("brixel: simulated clock from " + engine::CalendarText(engine::UtcCalendar(clock.CalendarMs())) + " UTC");
}

// Before anything reads a stand-in's settings.
void SetUpStandIns(const CommandLine& o, std::uint64_t seed) {
  stand_in::SetSeed(seed);
  std::error_code ec;
  if (!o.standInsDir.empty() && !std::filesystem::is_directory(o.standInsDir, ec)) {
    engine::Log::Error("brixel: --stand-ins " + o.standInsDir + " is no folder; the data folder's settings are read");
  } else if (!o.standInsDir.empty()) {
    stand_in::SetSettingsFolder(o.standInsDir);
    engine::Log::Info("brixel: stand-in settings from " + o.standInsDir);
  }
  if (!o.country.empty()) device_plugin::PluginControl::SetCountry(o.country);
}

void Play(engine::Platform& platform, const CommandLine& o, const RunHooks& hooks) {
  StartClock(platform, o);
  engine::World world;
  const std::uint64_t seed = SeedFor(o);
  world.random.Seed(seed);
  engine::Log::Info("brixel: seed " + std::to_string(seed) + " (replay with --seed " + std::to_string(seed) + ")");
  SetUpStandIns(o, seed);
  sdk::MutilLanguage& texts = sdk::MutilLanguage::Instance();
  texts.initRes();
  texts.startLang(engine::Platform::PreferredLocales(), o.lang);
  if (platform.Renderer().DrawingPath() == engine::DrawListRenderer::Path::Geometry) PageArt();
  RegisterGameplayScene(world);
  RegisterGalleryScene(world);
  world.LoadScene(o.scene);
  AttachAdsDebugOverlay(world, platform, o.adsDebug);
  const AppLifecycle lifecycle(platform, world);
  engine::Runner runner(world, platform, RunOptionsFor(o));
  const std::unique_ptr<Autoplay> bot = StartBot(world, o);  // after the runner: it feeds the pointer after it
  if (hooks.started) hooks.started(world, platform, bot.get());
  const std::uint64_t frames = runner.Run();
  if (hooks.stopped) hooks.stopped(world, bot.get());
  stand_in::DeliveryThread::StopAll();  // nothing answers into the world being torn down
  engine::Log::Info("brixel: stopped after " + std::to_string(frames) + " frames, " + std::to_string(runner.FramesDrawn()) +
                    " of them drawn");
  if (!o.dumpFile.empty() && WriteStateDump(world, o.dumpFile)) engine::Log::Info("brixel: state written to " + o.dumpFile);
}

void MakePanelArt() {
  art::ScoreSprites();
  art::ChangeArt();
  art::PanelIcons();
  MissionsAtlas();
  MissionsIcons();
}

}  // namespace

void PrepareAssets() {
  engine::TtfFontRasterizer fonts;
  engine::FontRasterizer::Set(&fonts);
  GetArt();
  MakePanelArt();
  // The effects are made on a thread of their own: waited for, so that a fork copies no thread
  // caught half-way through a static's initialisation (its child would wait on it for ever).
  GetSounds().EffectNames();
  engine::FontRasterizer::Set(nullptr);
}

int RunGame(CommandLine o, const RunHooks& hooks) {
  // The art (the board's and, beside it, the panels') and the sounds are made on threads of their
  // own while the platform starts; the scene build waits for the art. The font rasteriser is
  // installed first: the board's art draws its digits (the panels' draws no text).
  engine::TtfFontRasterizer fonts;
  engine::FontRasterizer::Set(&fonts);
  std::thread art([] { GetArt(); });
  std::thread panelArt(MakePanelArt);
  GetSounds();
  std::unique_ptr<engine::Platform> platform = OpenPlatform(o);
  if (!platform && !o.headless) platform = OpenHeadlessDemo(o);
  art.join();
  panelArt.join();
  if (!platform) {
    std::cerr << "brixel: cannot start, not even headless; the log says why" << std::endl;
    engine::FontRasterizer::Set(nullptr);
    return 1;
  }

  std::unique_ptr<engine::SdlAudioDevice> audio = o.audioOutput ? engine::SdlAudioDevice::Open(o.headless) : nullptr;
  if (audio) engine::AudioDevice::Set(audio.get());

  Play(*platform, o, hooks);
  engine::Files::Flush();  // the last saves, before the process ends

  engine::AudioDevice::Set(nullptr);
  engine::FontRasterizer::Set(nullptr);
  return 0;
}

}  // namespace app
