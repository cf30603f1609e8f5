#pragma once
// How the game screen's objects reach each other: every reference one holds to another and every
// notification one raises for another, set in one place once all of them are built.
namespace game {

class AchievementCtrl;
class BlockMoveController;
class BlockSpawner;
class ChangeBtn;
class ChangeController;
class GameController;
class GridData;
class GridManager;
class MissionLog;
class ScoreManager;
class SecondChanceController;

// The game objects of one screen; a test that builds part of the screen leaves the rest null.
struct GameObjects {
  GridData* grid = nullptr;
  BlockSpawner* spawner = nullptr;  // its three slots already made
  GridManager* builder = nullptr;
  GameController* controller = nullptr;
  BlockMoveController* drag = nullptr;
  ScoreManager* score = nullptr;
  ChangeBtn* changeBtn = nullptr;
  ChangeController* change = nullptr;
  SecondChanceController* secondChance = nullptr;
  AchievementCtrl* missions = nullptr;
  MissionLog* missionLog = nullptr;
};

// Runs inside the build's batch, before any creation step reads a reference.
void WireGame(const GameObjects& game);

}  // namespace game
