#pragma once
// The run loop: drives a World on a Platform. The world's pollInput hook feeds the pointer from
// the platform's events and dispatches it; its render hook collects the scene and draws it.
//
// In the window, fixed steps are paced to the wall clock at the target frame rate (a few steps of
// catch-up at most), a frame is drawn only when its draw list differs from the last drawn one or
// the window needs it (and then only where it differs), and the loop sleeps on the event queue in
// between. Headless, steps run as fast as the CPU allows and only the frames that are screenshot
// are collected and drawn; each step first moves the run's clock (engine/core/run_clock.h) to its
// time, which on a simulated clock waits for the packages' answers due by then. While the app is
// in the background (or the window minimised) nothing is stepped or drawn: the loop sleeps on the
// event queue until it is back.
#include <cstdint>
#include <string>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/scene_renderer.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/platform/frame_change_detector.h"
#include "engine/platform/frame_pacer.h"

namespace engine {

class World;
class Platform;

struct RunOptions {
  std::uint64_t frames = 0;    // stop after this many frames; 0: when the platform asks to quit
  std::string screenshotFile;  // a PNG of the last frame
  int screenshotEvery = 0;     // a PNG every this many frames, into screenshotDir
  std::string screenshotDir;   // as frame_000060.png
};

class Runner {
 public:
  // Hooks the world's pollInput and render (unhooked again by the destructor).
  Runner(World& world, Platform& platform, RunOptions options);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs until the frame limit or until the platform asks to quit; returns the frames stepped.
  std::uint64_t Run();

  std::uint64_t FramesDrawn() const { return framesDrawn_; }

 private:
  void RunWindowed();
  void RunHeadless();
  bool Done() const;
  std::uint64_t Frame() const;
  void PollInput();
  void Render();
  bool PeriodicShotDue() const;  // a frame_NNNNNN.png into screenshotDir
  bool LastShotDue() const;      // the screenshotFile
  void Collect();
  void SaveScreenshots();

  World& world_;
  Platform& platform_;
  RunOptions options_;
  PointerDispatcher dispatcher_;
  FramePacer pacer_;
  FrameChangeDetector changes_;
  SceneCollector collector_;
  DrawList list_;
  std::uint64_t startFrame_ = 0;
  std::uint64_t framesDrawn_ = 0;
  bool presentThisStep_ = true;
  bool lastShotTaken_ = false;
};

}  // namespace engine
