#pragma once
// The app's answers to the lifecycle a phone delivers through the platform. Going to the
// background, or being ended, saves the game (GameController::SaveGame), flushes the preference
// store and pauses every sound where it is; coming back lets the sound go on (the music only
// plays if its switch is on) and the runner redraws. Low memory frees what is made again on
// demand, and says what it freed. The back key opens and closes the pause panel (PressBack).
namespace engine {
class Platform;
class World;
}  // namespace engine

namespace app {

// Sets the platform's hooks for this world; the destructor takes them off again.
class AppLifecycle {
 public:
  AppLifecycle(engine::Platform& platform, engine::World& world);
  ~AppLifecycle();
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;

 private:
  void Save();
  void FreeCaches();

  engine::Platform& platform_;
  engine::World& world_;
};

}  // namespace app
