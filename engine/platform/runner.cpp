#include "engine/platform/runner.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/run_clock.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/scene_renderer.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/png_codec.h"

namespace engine {
namespace {

double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

// While minimised or in the background the loop only listens: it sleeps on the event queue,
// waking this often at the latest.
constexpr double kInactiveWaitSeconds = 0.25;

// A file name without a folder, such as "shot.png", has an empty parent path and needs nothing
// created. A failure is logged, not thrown.
void MakeFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("screenshots: cannot create " + folder.string() + ": " + ec.message());
}

}  // namespace

Runner::Runner(World& world, Platform& platform, RunOptions options)
    : world_(world), platform_(platform), options_(std::move(options)), pacer_(world.time.StepSeconds()) {
  world_.pollInput = [this] { PollInput(); };
  world_.render = [this] { Render(); };
  if (options_.screenshotEvery > 0) MakeFolder(options_.screenshotDir);
  if (!options_.screenshotFile.empty()) MakeFolder(std::filesystem::path(options_.screenshotFile).parent_path());
}

// Both hooks capture this and would dangle if the world stepped again.
Runner::~Runner() {
  world_.pollInput = nullptr;
  world_.render = nullptr;
}

std::uint64_t Runner::Run() {
  startFrame_ = world_.time.frame;
  if (platform_.Headless())
    RunHeadless();
  else
    RunWindowed();
  // Closed before the last frame came: the screenshot shows the state it was left in.
  if (!options_.screenshotFile.empty() && !lastShotTaken_) {
    Collect();
    changes_.Invalidate();
    platform_.Renderer().Draw(list_);
    SavePng(platform_.Renderer().ReadPixels(), options_.screenshotFile);
  }
  return Frame();
}

// Headless too, nothing is stepped while the app is in the background. On a simulated run clock
// each frame first waits for the packages' answers due by its time, so they reach it.
void Runner::RunHeadless() {
  RunClock& clock = RunClock::Get();
  while (!Done()) {
    if (platform_.Active()) {
      const double next = static_cast<double>(world_.time.frame + 1) / world_.time.targetFrameRate;
      clock.AdvanceTo(std::llround(next * 1000));
      world_.Step();
    } else
      platform_.WaitEvents(kInactiveWaitSeconds);
  }
}

void Runner::RunWindowed() {
  pacer_.Reset(Now());
  while (!Done()) {
    if (!platform_.Active()) {
      platform_.WaitEvents(kInactiveWaitSeconds);
      pacer_.Reset(Now());  // no catching up on the time away
      continue;
    }
    const int due = pacer_.StepsDue(Now());
    // Done is asked before each step, since a step can itself take in a quit or reach the frame
    // limit.
    for (int i = 0; i < due && !Done(); ++i) {
      presentThisStep_ = i == due - 1;  // of a catch-up, only the last step is drawn
      world_.Step();
    }
    if (!Done()) platform_.WaitEvents(pacer_.SecondsUntilNext(Now()));
  }
}

bool Runner::Done() const { return platform_.QuitRequested() || (options_.frames > 0 && Frame() >= options_.frames); }

std::uint64_t Runner::Frame() const { return world_.time.frame - startFrame_; }

void Runner::PollInput() {
  Input::BeginFrame();
  platform_.PollEvents();
  platform_.FeedInput();
  dispatcher_.Dispatch(world_);
}

bool Runner::PeriodicShotDue() const {
  return options_.screenshotEvery > 0 && Frame() % static_cast<std::uint64_t>(options_.screenshotEvery) == 0;
}

bool Runner::LastShotDue() const { return !options_.screenshotFile.empty() && Frame() == options_.frames; }

void Runner::Render() {
  // Gone to the background during this frame's input: no drawing until it is back.
  if (!platform_.Active()) return;
  const bool shot = PeriodicShotDue() || LastShotDue();
  const bool headless = platform_.Headless();
  if (headless ? !shot : !(presentThisStep_ || shot)) return;
  Collect();
  if (platform_.TakeRedrawRequest()) changes_.Invalidate();
  const PixelRect output = platform_.Renderer().Output();
  const std::vector<PixelRect> changed = changes_.Compare(list_, output.x1, output.y1);
  if (changed.empty() && !shot) return;
  platform_.Renderer().Draw(list_, changed, changes_.UnchangedBelow());
  ++framesDrawn_;
  if (shot) SaveScreenshots();
  if (!headless) platform_.Renderer().Present();
}

void Runner::Collect() {
  if (Camera* camera = Camera::Main()) {
    collector_.Collect(world_, *camera, list_);
  } else {
    list_.Clear();
    list_.clearColor = Color::Black();
  }
}

void Runner::SaveScreenshots() {
  const Image pixels = platform_.Renderer().ReadPixels();
  if (PeriodicShotDue()) {
    // Room for the longest case: 6 characters, 20 digits, ".png" and the terminator make 31.
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(Frame()));
    SavePng(pixels, (std::filesystem::path(options_.screenshotDir) / name).string());
  }
  if (LastShotDue()) {
    SavePng(pixels, options_.screenshotFile);
    lastShotTaken_ = true;
  }
}

}  // namespace engine
