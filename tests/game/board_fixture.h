#pragma once
// A small board scene: the board builder, board container, spawner with three slots, game
// controller and effect colours, wired as the game screen wires them, with plain templates (cells with six children, blocks with
// a sprite and an animation, pieces from shapes). Preferences, data folder and assets are private to the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/store/files.h"
#include "game/board/block_controller.h"
#include "game/board/block_move_controller.h"
#include "game/board/block_obj.h"
#include "game/board/block_spawner.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/board/level_file.h"
#include "game/flow/change_controller.h"
#include "game/flow/effect_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_wiring.h"
#include "game/flow/prepare_button.h"
#include "tests/game/game_data_fixture.h"

namespace boardtest {

using namespace engine;
using namespace game;

// An atlas with every block sprite name, each a 1 x 1 image.
inline SpriteAtlasPtr BlockAtlas() {
  auto atlas = std::make_shared<SpriteAtlas>("Blocks");
  auto add = [&](const std::string& n) { atlas->Add(MakeSprite(n, Image(1, 1))); };
  // Each colour gets two names, plain and with the "_2" that star blocks use: "kc_4" and "kc_4_2".
  for (int c = 0; c < 10; ++c) add("kc_" + std::to_string(c)), add("kc_" + std::to_string(c) + "_2");
  add("kc_bomb");
  return atlas;
}

// The parts are made first, so a block put on the cell later comes after them. That is why tests
// read a child count of kOwnChildren as a free cell and kOwnChildren + 1 as a taken one.
inline Template CellTemplate() {
  return {"Cell", [](Node& root) {
            auto* cell = root.AddComponent<CellObj>();
            for (std::size_t i = 0; i < CellObj::kOwnChildren; ++i) root.world().CreateNode("part", &root);
            // The first three parts get a role by their index; the others only fill the count.
            cell->_crashEffect = root.Child(0);
            cell->_hintSprite = root.Child(1)->AddComponent<SpriteRenderer>();
            cell->_helpObj = root.Child(2);
          }};
}

inline Template BlockTemplate(const SpriteAtlasPtr& atlas, Ref<GridData> grid) {
  return {"Block", [atlas, grid](Node& root) {
            root.AddComponent<SpriteRenderer>()->sprite = atlas->Get("kc_0");
            auto* anim = root.AddComponent<Animation>();
            anim->AddClip({"Idle", 0.2f, false, {}});
            anim->defaultClip = "Idle";
            auto* b = root.AddComponent<BlockObj>();
            b->_gridData = grid;
            b->_countEffect = 3;
          }};
}

// A piece whose blocks sit at the given offsets; the first block can carry a star.
inline Template PieceTemplate(const std::string& name, std::vector<std::pair<int, int>> cells, const SpriteAtlasPtr& atlas,
                              Ref<GridData> grid, BombState bomb = BombState::None) {
  return {name, [=](Node& root) {
            auto* piece = root.AddComponent<BlockController>();
            piece->bombState = bomb;
            for (auto [x, y] : cells) {
              Node* n = root.world().Instantiate(BlockTemplate(atlas, grid), &root, {float(x), float(y), 0});
              piece->IndexX.push_back(x);
              piece->IndexY.push_back(y);
              if (piece->ListBlockStar.empty()) piece->ListBlockStar.push_back(n->GetComponent<BlockObj>());
            }
          }};
}

class BoardScene : public gametest::GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    // The flag is static and was cleared by the wave of an earlier test. RunWave needs it true at
    // the start.
    BlockMoveController::IsInitGame = true;
    templateCount = 18;
  }

  void ShipLevel(const std::string& name, const std::string& text) {
    // The "Brixel" folder exists because the base SetUp made it.
    Files::WriteAllText(assets.Join("Brixel/" + name + ".json"), text);
  }

  // Builds the scene objects; the board is built on the first frame (the builder's start step).
  void BuildScene() {
    world.random.Seed(7);
    atlas = BlockAtlas();
    Node* root = world.CreateNode("Gameplay");
    world.BeginBatch();
    effects = root->AddComponent<EffectController>();
    effects->orange.par_color = Color::Rgb(255, 150, 0);
    grid = world.CreateNode("GridData", root)->AddComponent<GridData>();
    grid->BlockAtlas = atlas;
    spawner = world.CreateNode("Spawner", root)->AddComponent<BlockSpawner>();
    for (int i = 0; i < 3; ++i) {
      Node* slotNode = world.CreateNode("Slot" + std::to_string(i), root);
      auto* slot = slotNode->AddComponent<UI::PrepareButton>();
      slot->PrepareCount = i;
      slot->BlockParent = world.CreateNode("BlockParent", slotNode);
      slot->ChangeObj = world.CreateNode("Chooser", slotNode);
      slot->ChangeObj->SetActive(false);
      slot->obj = world.CreateNode("Gift", slotNode);
      slot->obj->SetActive(false);
      spawner->_prepareButtons[i] = slot;
      slots.push_back(slot);
    }
    for (int i = 0; i < templateCount; ++i)
      spawner->_block.push_back(PieceTemplate("Piece" + std::to_string(i), {{0, 0}, {1, 0}}, atlas, grid));
    controller = world.CreateNode("GameController", root)->AddComponent<GameController>();
    Node* cellParent = world.CreateNode("CellParent", root);
    builder = world.CreateNode("GridManager", root)->AddComponent<GridManager>();
    builder->_cellParent = cellParent;
    builder->_parentBlueprints = {"Board", {}};
    builder->_cellObj = CellTemplate();
    builder->_blockObj = BlockTemplate(atlas, grid);
    builder->_maskIntutorial = world.CreateNode("Mask", cellParent);
    builder->_maskIntutorial->SetActive(false);
    builder->_hand = world.CreateNode("Hand", cellParent);
    builder->_hand->AddComponent<Animation>();
    WireGame({.grid = grid, .spawner = spawner, .builder = builder, .controller = controller});
    world.EndBatch();
  }

  // Steps until the wave has ended (input opened), or a limit.
  int RunWave() {
    // A result of 200 means that the wave did not end. An empty board needs 35 frames.
    int frames = 0;
    while (BlockMoveController::IsInitGame && frames < 200) world.Step(), ++frames;
    return frames;
  }

  // For "Piece12(Clone)" the bracket is at 7, so two characters from position 5 are read, giving
  // 12. An empty slot gives -1; a name without a number after its first five characters makes
  // std::stoi throw.
  int PieceIndexIn(int slot) const {
    const Node* piece = slots[slot]->Block.Get();
    if (!piece) return -1;
    const std::string n = piece->name;  // "Piece<i>(Clone)"
    return std::stoi(n.substr(5, n.find('(') - 5));
  }

  // The world is destroyed after TearDown, when the preference store is already closed, but before
  // the temporary folders of the base class.
  World world;
  SpriteAtlasPtr atlas;
  EffectController* effects = nullptr;
  GridData* grid = nullptr;
  BlockSpawner* spawner = nullptr;
  GameController* controller = nullptr;
  GridManager* builder = nullptr;
  std::vector<UI::PrepareButton*> slots;
  int templateCount = 18;
};

// Starts from a record of 64 zeros, so cells that aren't listed stay empty. If a cell is listed
// twice the later code wins, and a tray entry of -1 is an empty slot.
inline std::string LevelWithCodes(std::vector<std::pair<std::pair<int, int>, int>> cells, std::vector<int> tray = {-1, -1, -1}) {
  DataJs d = DataJs::Empty(true);
  for (auto [xy, code] : cells) (*d.Level)[LevelIndex(xy.first, xy.second)] = code;
  d.BlockPrepare = tray;
  return WriteLevelText(d);
}

}  // namespace boardtest
