#pragma once
// The scoring objects alone: an 8 x 8 board of plain cells, the score manager with small
// templates, the change button with its fill image, the sound player on a recording device, a
// shaking camera and the device services. Moves are played by flagging cells the way line
// clearing does and starting the move scoring on a driver component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/camera_shake.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/text_label.h"
#include "engine/store/data_folder.h"
#include "engine/store/preferences.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/flow/audio_controller.h"
#include "game/flow/change_btn.h"
#include "game/flow/score_manager.h"
#include "packages/device_plugin/game_util.h"
#include "sdk/device/game_helper.h"
#include "tests/support/temp_dir.h"

namespace scoretest {

using namespace engine;
using namespace game;

// "0" ... "9" (and the combo values) as sprites of their own width: digit d is d + 1 pixels wide
// at 10 pixels per unit, so widths differ and layout mistakes show.
inline SpriteAtlasPtr NumberAtlas(const std::string& name, int from = 0, int to = 9) {
  auto atlas = std::make_shared<SpriteAtlas>(name);
  for (int d = from; d <= to; ++d) atlas->Add(MakeSprite(std::to_string(d), Image(d % 10 + 1, 4), 10));
  return atlas;
}

class ScoreScene : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::Set(data.Path());
    Preferences::Open(data.Join("prefs.db"));
    Preferences::SetInt("Sounce", 1);
    AudioDevice::Set(&device);
    device_plugin::GameUtil::SetJoltHandler([this](int length, int amplitude) { jolts.emplace_back(length, amplitude); });
    world.BeginBatch();
    Node* cam = world.CreateNode("Camera");
    cam->AddComponent<Camera>();
    shake = cam->AddComponent<CameraShake>();
    world.CreateNode("GameHelper")->AddComponent<sdk::GameHelper>();
    MakeAudio();
    MakeBoard();
    MakeChangeBtn();
    MakeScoreManager();
    driver = world.CreateNode("Driver")->AddComponent<Component>();
    world.EndBatch();
    world.Step();
  }
  void TearDown() override {
    device_plugin::GameUtil::SetJoltHandler(nullptr);
    AudioDevice::Set(nullptr);
    Preferences::Close();
    DataFolder::Set("");
  }

  CellObj* Cell(int x, int y) const { return grid->CellScripts[x][y].Get(); }

  // A piece of the given cells put down: the block points, then the move scoring, with the
  // rows and columns it completes flagged as line clearing flags them.
  void Move(const std::vector<std::pair<int, int>>& cells, const std::vector<int>& rows = {},
            const std::vector<int>& columns = {}, int frames = 40) {
    std::vector<Ref<CellObj>> list;
    for (auto [x, y] : cells) {
      CellObj* c = Cell(x, y);
      c->CheckY = std::find(rows.begin(), rows.end(), y) != rows.end();
      c->CheckX = std::find(columns.begin(), columns.end(), x) != columns.end();
      list.emplace_back(c);
    }
    for (int y : rows) Cell(0, y)->CrashY = true;
    for (int x : columns) Cell(x, 0)->CrashX = true;
    score->ScoreDrop(*driver, list);
    Steps(frames);
  }
  // A clearing move of one cell that completes row 0.
  void ClearOneRow() { Move({{0, 0}}, {0}); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }

  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& p : device.History()) out.push_back(p.clip);
    return out;
  }

  // Live copies of a template under the score manager, by name.
  std::vector<Node*> Copies(const std::string& templateName) const {
    std::vector<Node*> out;
    for (std::size_t i = 0; i < score->node()->ChildCount(); ++i)
      if (score->node()->Child(i)->name == templateName + "(Clone)") out.push_back(score->node()->Child(i));
    return out;
  }

  // The digits a pop-up shows, from its shown slots' sprite names.
  static std::string Shown(const Node* popup) {
    std::string out;
    for (std::size_t i = 0; i < popup->ChildCount(); ++i)
      if (popup->Child(i)->ActiveSelf()) out += popup->Child(i)->GetComponent<SpriteRenderer>()->sprite->name;
    return out;
  }

  TempDir data;
  RecordingAudioDevice device;
  World world;
  std::vector<std::pair<int, int>> jolts;
  CameraShake* shake = nullptr;
  GridData* grid = nullptr;
  ScoreManager* score = nullptr;
  ChangeBtn* changeBtn = nullptr;
  Node* scoreParent = nullptr;
  Node* bestParent = nullptr;
  Component* driver = nullptr;

 private:
  static AudioClipPtr Clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(10, 0);
    return c;
  }

  void MakeAudio() {
    Node* n = world.CreateNode("Audio");
    auto* audio = n->AddComponent<AudioController>();
    audio->_audioSource = n->AddComponent<AudioSource>();
    audio->Good = Clip("Good"), audio->Great = Clip("Great"), audio->Perfect = Clip("Perfect");
    audio->Incredible = Clip("Incredible");
    audio->Explode1 = Clip("Explode1"), audio->Explode2 = Clip("Explode2"), audio->Explode3 = Clip("Explode3");
    audio->Explode4 = Clip("Explode4"), audio->Explode5 = Clip("Explode5"), audio->Explode6 = Clip("Explode6");
  }

  void MakeBoard() {
    grid = world.CreateNode("GridData")->AddComponent<GridData>();
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y) {
        Node* n = world.CreateNode("Cell", grid->node());
        auto* cell = n->AddComponent<CellObj>();
        cell->_gridData = grid;
        cell->CreateCell(x, y);
        cell->Color = Color::Rgb(255, 150, 0);
        grid->CellScripts[x][y] = cell;
        grid->CellObjs[x][y] = n;
      }
  }

  void MakeChangeBtn() {
    Node* n = world.CreateNode("ChangeBtn");
    changeBtn = n->AddComponent<ChangeBtn>();
    changeBtn->Fill = world.CreateNode("Fill", n)->AddComponent<ScreenImage>();
    changeBtn->Effect = world.CreateNode("Effect", n);
    changeBtn->_bgChangeCount = world.CreateNode("Badge", n);
    changeBtn->ChangeCountText = changeBtn->_bgChangeCount->AddComponent<TextLabel>();
  }

  void MakeScoreManager() {
    Node* n = world.CreateNode("ScoreManager");
    score = n->AddComponent<ScoreManager>();
    score->_gridData = grid;
    score->_changeBtn = changeBtn;
    score->_numberYellow = NumberAtlas("Yellow");
    score->_numberWhite = NumberAtlas("White");
    score->_spriteAtlas = NumberAtlas("Combo", 2, 20);
    score->_numberObj = {"Digit", [](Node& root) { root.AddComponent<ScreenImage>(); }};
    score->_scoreEffect = {"ScoreEffect", [](Node& root) {
                             for (int i = 0; i < 6; ++i) {
                               Node* slot = root.world().CreateNode(std::to_string(i), &root);
                               slot->AddComponent<SpriteRenderer>();
                               slot->SetActive(false);
                             }
                           }};
    score->_comboEffect = {"ComboEffect", [](Node& root) {
                             for (const char* part : {"Ribbon", "Word", "Number"})
                               root.world().CreateNode(part, &root)->AddComponent<SpriteRenderer>();
                           }};
    Node* crash = world.CreateNode("ComboCrashEffect", n);
    for (int i = 0; i < 4; ++i) world.CreateNode(std::to_string(i), crash)->SetActive(false);
    crash->SetActive(false);
    score->_comboCrashEffect = crash;
    Node* display = world.CreateNode("Display");
    display->localPosition = {2, 4, 0};
    scoreParent = world.CreateNode("Score", world.CreateNode("ScoreHolder", display));
    bestParent = world.CreateNode("Best", world.CreateNode("BestHolder", display));
    score->_score = scoreParent;
    score->_hightscore = bestParent;
  }
};

}  // namespace scoretest
