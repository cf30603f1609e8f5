#pragma once
// The real game screen, headless and without a window: a data folder of its own, the shipped
// assets, a fixed seed, and the frame loop stepped by hand.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/scene/game_screen.h"
#include "app/sound/sound_bank.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen.h"
#include "engine/gfx/screen_image.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/store/data_folder.h"
#include "engine/store/files.h"
#include "engine/store/preferences.h"
#include "engine/store/resources.h"
#include "game/board/block_controller.h"
#include "game/board/block_move_controller.h"
#include "game/board/block_spawner.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/board/level_file.h"
#include "game/flow/audio_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/prepare_button.h"
#include "packages/adnet_shared/ad_screen.h"
#include "packages/cloud/analytics.h"
#include "tests/support/temp_dir.h"

namespace e2e {

// Board codes by cell: {x, y} -> code (10 + colour, a star 100 + colour).
using Cells = std::vector<std::pair<std::pair<int, int>, int>>;

// Regular pieces by template index.
constexpr int kSingle = 0;       // one block, effect colour 3, may carry a star
constexpr int kDomino = 1;       // two blocks side by side
constexpr int kTwoTall = 2;      // two blocks stacked
constexpr int kThreeInARow = 3;  // three blocks side by side
constexpr int kThreeTall = 9;    // three blocks stacked
constexpr int kFiveInARow = 12;  // five blocks side by side
constexpr int kFiveTall = 13;    // five blocks stacked; may be offered as a bomb
constexpr int kFourTall = 14;    // four blocks stacked
constexpr int kSquare3 = 15;     // three by three

// Rows from the top (row 7) down: '#' a block of colour 1, a digit d a block of colour d, '*' a
// star block of colour 3, '.' an empty cell.
inline Cells Board(const std::array<std::string_view, 8>& rows) {
  Cells cells;
  for (int r = 0; r < 8; ++r)
    for (int x = 0; x < 8; ++x) {
      const char c = rows[r][x];
      const int code = c == '#' ? 11 : c == '*' ? 103 : c >= '0' && c <= '9' ? 10 + (c - '0') : 0;
      if (code) cells.push_back({{x, 7 - r}, code});
    }
  return cells;
}

class GameScene : public ::testing::Test {
 protected:
  std::string storedCountry = "us";  // empty: none stored, the device plugin is asked

  void SetUp() override {
    ResetProcessFlags();
    engine::Screen::Set(540, 960);
    engine::DataFolder::Set(data.Path());
    engine::Resources::SetRoot(BRIXEL_ASSETS_DIR);
  }
  void TearDown() override {
    ResetProcessFlags();
    engine::Input::Reset();
    world.reset();
    engine::Files::Flush();  // before the folder goes
    engine::Preferences::Close();
    engine::DataFolder::Set("");
  }

  // The game's process-wide flags as a new process has them, so that a test run in the same
  // process after another starts where a launch of the app would.
  static void ResetProcessFlags() {
    game::GameController::IsCrash = false;
    game::GameController::_isSecondChance = true;
    game::GameController::timeDelayCheckEnd = 0;
  }

  // A fresh launch of the app on the same data folder, as main() starts it. Unless a test says
  // otherwise the device's country is known from an earlier start and lies outside the consent
  // regions, so that ads and analytics follow the game from its first frame.
  void Launch(std::uint64_t seed = 11) {
    world.reset();
    // What the last run handed to the file writer is on disk, as a few milliseconds after the
    // hand-over; a kill before that is the kill and power-cut tests' business.
    engine::Files::Flush();
    engine::Preferences::Close();
    engine::DataFolder::RemoveStaleTemporaries();
    engine::DataFolder::CheckWritable();
    engine::Preferences::Open(data.Join("prefs.db"));
    if (!storedCountry.empty() && engine::Preferences::GetString("mem_countryId", "").empty())
      engine::Preferences::SetString("mem_countryId", storedCountry);
    game::GameController::CurrentState = game::GameState::Tut1;
    game::BlockMoveController::IsInitGame = true;
    world = std::make_unique<engine::World>();
    world->random.Seed(seed);
    world->pollInput = [this] { dispatcher.Dispatch(*world); };
    world->RegisterScene("Gameplay", app::BuildGameScreen);
    world->LoadScene("Gameplay");
  }

  // As on a device where the app was never run. The analytics file is emptied in place: the
  // package keeps it open.
  void FreshInstall() {
    world.reset();
    engine::Preferences::Close();
    engine::Files::Flush();
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
      if (entry.path().filename() == nimbra::Analytics::kFileName)
        WriteRaw(entry.path().string(), "");
      else
        std::filesystem::remove_all(entry.path());
  }

  // How many events of this name the analytics file holds.
  std::size_t EventCount(const std::string& name) const {
    std::string text;
    engine::Files::ReadAllText(data.Join(nimbra::Analytics::kFileName), text);
    const std::string quoted = '"' + name + '"';
    std::size_t count = 0;
    for (auto at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) ++count;
    return count;
  }
  bool EventLogged(const std::string& name) const { return EventCount(name) > 0; }

  // A launch into a running game saved with these board codes ({x, y} -> code), tray template
  // indices (-1: an empty slot) and the file's star draws, with sound on. Loading does not read
  // the star draws: a restored tray piece shows no stars.
  void LaunchSavedGame(const Cells& cells, std::vector<int> tray, std::vector<int> stars = {0, 0, 0}, std::uint64_t seed = 11) {
    game::DataJs saved = game::DataJs::Empty(true);
    for (auto [xy, code] : cells) (*saved.Level)[game::LevelIndex(xy.first, xy.second)] = code;
    saved.BlockPrepare = std::move(tray);
    saved.ListStarActive = std::move(stars);
    engine::Files::WriteAllText(data.Join("GamePlay.json"), game::WriteLevelText(saved));
    engine::Preferences::Open(data.Join("prefs.db"));
    engine::Preferences::SetInt("StartRunGame", 1);
    engine::Preferences::SetInt("Sounce", 1);
    engine::Preferences::Close();
    Launch(seed);
  }

  // A file of the data folder as it is on disk, once the writer has finished what it was handed.
  std::string OnDisk(const std::string& name) const {
    engine::Files::Flush();
    return ReadRaw(data.Join(name));
  }

  void RunUntilOpen() {
    for (int i = 0; i < 120 && game::BlockMoveController::IsInitGame; ++i) world->Step();
    world->Step();
  }

  // A press and a release at a world position, a frame each, through the real pointer path.
  void Tap(engine::Vec3 where) {
    const engine::Vec2 px = engine::Camera::Main()->WorldToScreenPoint(where);
    engine::Input::BeginFrame();
    engine::Input::Press(px);
    world->Step();
    engine::Input::BeginFrame();
    engine::Input::Release(px);
    world->Step();
    engine::Input::BeginFrame();
  }

  // A drag through the real pointer path: a press on the slot, `steps` frames moving in a straight
  // line to `toWorld`, three frames resting there (a piece that has come onto new cells has them
  // all hinted, with its line previews complete, on the third), and the release, a frame each.
  // Without `release` the finger stays down at `toWorld`.
  void Drag(int slot, engine::Vec3 toWorld, int steps = 6, bool release = true) {
    const engine::Camera* cam = engine::Camera::Main();
    const engine::Vec2 from = cam->WorldToScreenPoint(Slot(slot)->node()->WorldPosition());
    const engine::Vec2 to = cam->WorldToScreenPoint(toWorld);
    auto frame = [this](void (*feed)(engine::Vec2), engine::Vec2 px) {
      engine::Input::BeginFrame();
      feed(px);
      world->Step();
    };
    frame(engine::Input::Press, from);
    for (int i = 1; i <= steps; ++i) frame(engine::Input::MoveTo, from + (to - from) * (static_cast<float>(i) / steps));
    for (int i = 0; i < 3; ++i) frame(engine::Input::MoveTo, to);
    if (release) frame(engine::Input::Release, to);
    engine::Input::BeginFrame();
  }

  // Where the finger goes for the first block of the slot's piece to sit over cell (x, y): a held
  // piece has the board's cell spacing and rides a fixed offset above the finger.
  engine::Vec3 FingerOver(int slot, int x, int y) const {
    const engine::Node* board = world->FindNode("Gameplay/Content/BoardFrame");
    const engine::Vec3 first = Slot(slot)->Block->Child(0)->localPosition;
    const engine::Vec2 local{x - first.x, y - first.y - game::BlockMoveController::kHeldOffsetY};
    const engine::Vec2 at = board->TransformPoint(local);
    return {at.x, at.y, 0};
  }

  // Lets go wherever the finger is, a frame.
  void Release() {
    engine::Input::BeginFrame();
    engine::Input::Release(engine::Input::PointerPosition());
    world->Step();
    engine::Input::BeginFrame();
  }

  void StepFor(double seconds) {
    const double end = world->time.now + seconds;
    while (world->time.now < end - 1e-9) world->Step();
  }

  // Steps until the condition holds (at most `limit` frames); the seconds that took.
  template <class Condition>
  double SecondsUntil(Condition done, int limit = 400) {
    const double start = world->time.now;
    for (int i = 0; i < limit && !done(); ++i) world->Step();
    EXPECT_TRUE(done()) << "not reached within " << limit << " frames";
    return world->time.now - start;
  }

  // The sprite names of the digits a display parent shows, left to right.
  static std::string Digits(const engine::Node* parent) {
    std::string out;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
      if (parent->Child(i)->ActiveSelf()) out += parent->Child(i)->GetComponent<engine::ScreenImage>()->sprite->name;
    return out;
  }

  // The sound worker's clips are in place: it made them on its own clock, and the loader hands them
  // over on the frame after, not in the middle of a test.
  void WaitForSounds() {
    app::GetSounds().Get("ClickButton");  // waits for the worker
    world->Step();
  }

  // The music source, playing a short silent loop in place of the made music.
  engine::AudioSource* PlayShortMusic() {
    WaitForSounds();
    engine::AudioSource* source = Find<game::AudioController>()->_audioSource.Get();
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Music";
    clip->samples.assign(441, 0);
    source->clip = clip;
    Find<game::AudioController>()->PlayMusic();
    return source;
  }

  // The first place on the board where a tray piece fits, as (slot, x, y) of its first block.
  bool FindMove(int& slot, int& x, int& y) const {
    const auto& blocks = Grid()->BlockObjs;
    for (slot = 0; slot < 3; ++slot) {
      const engine::Node* piece = Slot(slot)->Block.Get();
      const auto* c = piece ? piece->GetComponent<game::BlockController>() : nullptr;
      if (!c) continue;
      for (int ox = 0; ox < 8; ++ox)
        for (int oy = 0; oy < 8; ++oy) {
          bool fits = true;
          for (std::size_t k = 0; k < c->IndexX.size() && fits; ++k) {
            const int bx = c->IndexX[k] + ox, by = c->IndexY[k] + oy;
            fits = bx < 8 && by < 8 && !blocks[bx][by];
          }
          if (!fits) continue;
          x = ox + c->IndexX[0];
          y = oy + c->IndexY[0];
          return true;
        }
    }
    return false;
  }

  // The rewarded video on screen ends, watched to the end or skipped, and its result comes back.
  void EndVideo(bool watched, int frames = 3) {
    adnet::AdScreen::EndOverlay(watched);
    for (int i = 0; i < frames; ++i) world->Step();
  }

  int BlocksOnBoard() const {
    int n = 0;
    for (const auto& column : Grid()->BlockObjs)
      for (const auto& block : column) n += static_cast<bool>(block);
    return n;
  }

  game::GameController* Controller() const { return Find<game::GameController>(); }
  game::GridData* Grid() const { return Find<game::GridData>(); }
  game::CellObj* Cell(int x, int y) const { return Grid()->CellScripts[x][y].Get(); }
  game::UI::PrepareButton* Slot(int slot) const { return Find<game::BlockSpawner>()->_prepareButtons[slot].Get(); }

  // "Gameplay/Pause/Frame/Card": the node's names from its root down.
  static std::string PathOf(const engine::Node* n) {
    std::string path = n->name;
    for (const engine::Node* p = n->Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
  }

  template <class T>
  T* Find() const {
    return world->FindObject<T>(true);
  }

  TempDir data;
  engine::PointerDispatcher dispatcher;
  std::unique_ptr<engine::World> world;
};

}  // namespace e2e
