#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/store/files.h"
#include "game/board/block_controller.h"
#include "game/board/block_obj.h"
#include "game/board/cell_obj.h"
#include "game/board/grid_data.h"
#include "game/flow/audio_controller.h"
#include "packages/adnet_shared/ad_screen.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/cloud/nim_helper.h"
#include "tests/e2e/game_scene_fixture.h"
#include "tests/support/stand_in_networks.h"

using namespace e2e;
using engine::Node;
using engine::Preferences;

namespace {

class Drags : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    engine::AudioDevice::Set(&sound);
  }
  void TearDown() override {
    GameScene::TearDown();
    // Unset once the scene is down: the device is a member of this fixture and must not be used
    // after it.
    engine::AudioDevice::Set(nullptr);
  }

  void Start(const Cells& cells, std::vector<int> tray) {
    LaunchSavedGame(cells, std::move(tray));
    RunUntilOpen();
    NameTheDragSounds();
  }
  // The sound worker may still be making the clips; the drag's three get stand-ins of their names.
  void NameTheDragSounds() {
    game::AudioController* audio = game::AudioController::Instance();
    for (auto [clip, name] : {std::pair{&audio->PutUp, "PutUp"}, {&audio->PutDown, "PutDown"}, {&audio->PutFaild, "PutFaild"}}) {
      auto c = std::make_shared<engine::AudioClip>();
      c->name = name;
      c->samples.assign(10, 0);
      *clip = c;
    }
    // Sounds played while the scene opened are dropped, so the history begins with the drag.
    sound.ClearHistory();
  }
  std::vector<std::string> DragSounds() const {
    std::vector<std::string> out;
    for (const auto& p : sound.History())
      if (p.clip.rfind("Put", 0) == 0) out.push_back(p.clip);
    return out;
  }

  Node* Piece(int slot) const { return Slot(slot)->Block.Get(); }
  Node* DragLayer() const { return world->FindNode("Gameplay/Content/BoardFrame/BlockMoveParent"); }
  std::vector<std::pair<int, int>> Hinted() const {
    std::vector<std::pair<int, int>> out;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (Cell(x, y)->HintActive) out.push_back({x, y});
    return out;
  }
  static void ExpectBlockScales(const Node* piece, float s) {
    for (std::size_t i = 0; i < piece->ChildCount(); ++i) EXPECT_FLOAT_EQ(piece->Child(i)->localScale.x, s) << "block " << i;
  }
  // Back in the slot at once; at rest there once its glide is over.
  void ExpectBackInSlot(int slot, Node* piece) {
    EXPECT_EQ(piece->Parent(), Slot(slot)->BlockParent.Get());
    ExpectBlockScales(piece, 0.738f);
    EXPECT_EQ(DragSounds().back(), "PutFaild");
    StepFor(game::BlockMoveController::kReturnSeconds);
    EXPECT_EQ(piece->localPosition, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(piece->localScale, (engine::Vec3{1, 1, 1}));
  }
  // What taking the offer makes of a piece.
  static void MakeBomb(Node* piece, const engine::SpritePtr& bomb) {
    auto* c = piece->GetComponent<game::BlockController>();
    c->IsBomb = c->BombActive = true;
    for (std::size_t i = 0; i < piece->ChildCount(); ++i) {
      auto* b = piece->Child(i)->GetComponent<game::BlockObj>();
      b->Model.IsBomb = true;
      b->Sprite = bomb;
    }
  }

  engine::RecordingAudioDevice sound;
};

TEST_F(Drags, ATapPicksThePieceUpAndSendsItBack) {
  Start({}, {kThreeInARow, -1, -1});
  Node* piece = Piece(0);
  Drag(0, Slot(0)->node()->WorldPosition(), 0, false);
  EXPECT_EQ(piece->Parent(), DragLayer());
  ExpectBlockScales(piece, 0.65f);
  EXPECT_EQ(DragSounds(), (std::vector<std::string>{"PutUp"}));
  EXPECT_TRUE(Hinted().empty());

  Release();
  ExpectBackInSlot(0, piece);
  EXPECT_EQ(DragSounds(), (std::vector<std::string>{"PutUp", "PutFaild"}));
  EXPECT_EQ(BlocksOnBoard(), 0);
  EXPECT_EQ(Find<game::BlockSpawner>()->BlockCount, 1);
}

// A piece let go where it does not fit glides back to its slot, shrinking to the tray's size on
// the way; it is the slot's piece throughout, so a press on the way picks it up again.
TEST_F(Drags, APieceSentBackGlidesToItsSlotAndCanBeTakenOnTheWay) {
  Start({}, {kThreeInARow, -1, -1});
  Node* piece = Piece(0);
  const engine::Vec3 slot = Slot(0)->BlockParent->WorldPosition();
  auto distance = [&] { return std::hypot(piece->WorldPosition().x - slot.x, piece->WorldPosition().y - slot.y); };
  Drag(0, FingerOver(0, 3, 9), 6, false);
  const float away = distance();
  Release();
  EXPECT_EQ(piece->Parent(), Slot(0)->BlockParent.Get());
  EXPECT_GT(distance(), away * 0.7f) << "it starts from where it was let go";
  float last = distance();
  int frames = 0;
  for (; distance() > 1e-4f && frames < 60; ++frames) {
    world->Step();
    EXPECT_LE(distance(), last + 1e-5f) << "frame " << frames;
    last = distance();
  }
  EXPECT_GE(frames, 4) << "a glide, not a jump";
  EXPECT_LE(frames, game::BlockMoveController::kReturnSeconds * 60 + 1);
  EXPECT_EQ(piece->localScale, (engine::Vec3{1, 1, 1}));

  Drag(0, FingerOver(0, 3, 9), 6, false);
  Release();
  for (int i = 0; i < 3; ++i) world->Step();
  Drag(0, FingerOver(0, 2, 3));
  EXPECT_EQ(BlocksOnBoard(), 3) << "taken again mid-glide, it follows the finger and is put down";
}

TEST_F(Drags, APiecePartlyOffTheBoardIsNotHintedAndGoesBack) {
  struct Case {
    int x;
    bool fits;
  };
  for (const Case c : {Case{5, true}, Case{6, false}}) {
    SCOPED_TRACE("to column " + std::to_string(c.x));
    Start({}, {kThreeInARow, kSingle, -1});
    Node* piece = Piece(0);
    Drag(0, FingerOver(0, c.x, 2), 6, false);
    const std::vector<std::pair<int, int>> along{{c.x, 2}, {c.x + 1, 2}, {c.x + 2, 2}};
    const std::vector<std::pair<int, int>> expected = c.fits ? along : std::vector<std::pair<int, int>>{};
    EXPECT_EQ(Hinted(), expected) << c.x;
    Release();
    if (c.fits) {
      EXPECT_EQ(BlocksOnBoard(), 3);
      for (auto [x, y] : along) EXPECT_TRUE(Grid()->BlockObjs[x][y]) << x;
      EXPECT_EQ(DragSounds().back(), "PutDown");
    } else {
      ExpectBackInSlot(0, piece);
      EXPECT_EQ(BlocksOnBoard(), 0);
    }
  }
}

// The tolerance follows the layout: a block is near at most one cell on every screen shape, and
// a piece let go over the board is put down.
TEST_F(Drags, OnEveryScreenShapeABlockIsNearOneCellAndAPieceIsPutDown) {
  for (auto [w, h] : {std::pair{540, 960}, {768, 1024}, {1200, 800}, {720, 1600}}) {
    // Set before Start, so that the launch lays out the board for this shape.
    engine::Screen::Set(w, h);
    Start({}, {kThreeInARow, kSingle, -1});
    Drag(0, FingerOver(0, 3, 3));
    const float spacing = Cell(1, 0)->node()->WorldPosition().x - Cell(0, 0)->node()->WorldPosition().x;
    const float tolerance = Find<game::BlockMoveController>()->_blockSize;
    // The tolerance must lie between 0.45 and 0.5 of the spacing. With cells 1 apart, no block can
    // be less than 0.5 from two centres, yet one may still land 0.45 off its cell.
    EXPECT_LT(tolerance, spacing / 2) << w << "x" << h;
    EXPECT_GT(tolerance, spacing * 0.45f) << w << "x" << h;
    EXPECT_EQ(BlocksOnBoard(), 3) << w << "x" << h;
  }
}

TEST_F(Drags, OccupiedCellsAreHintedOnlyForABombAndARefusingCellNever) {
  struct Case {
    const char* what;
    bool bomb, occupied, refusing;
    bool hinted;
  };
  const Case cases[] = {
      {"free cell", false, false, false, true},    {"occupied cell", false, true, false, false},
      {"occupied, bomb", true, true, false, true}, {"free, bomb", true, false, false, true},
      {"kind 5", false, false, true, false},       {"kind 5, bomb", true, false, true, false},
  };
  for (const Case& c : cases) {
    Start(c.occupied ? Cells{{{4, 4}, 13}} : Cells{}, {kSingle, kSingle, -1});
    if (c.refusing) Cell(4, 4)->Model.CellEffectType = 5;
    if (c.bomb) MakeBomb(Piece(0), Grid()->BlockAtlas->Get("kc_bomb"));
    Drag(0, FingerOver(0, 4, 4), 6, false);
    EXPECT_EQ(Hinted().size(), c.hinted ? 1u : 0u) << c.what;
    if (c.bomb && c.occupied) {
      EXPECT_EQ(Grid()->BlockScripts[4][4]->SpriteRender->sprite, Grid()->BlockAtlas->Get("kc_bomb")) << "previewed as destroyed";
    }
    Release();
    EXPECT_EQ(Piece(0)->Parent() == Slot(0)->BlockParent.Get(), !c.hinted) << c.what;
  }
}

// The new tray is drawn from the pool of the score before the move: 49 points draw from 12
// templates, the 50 after this move would draw from 13.
TEST_F(Drags, DroppingTheLastPieceDrawsTheNewTrayBeforeThePointsAreAdded) {
  Preferences::Open(data.Join("prefs.db"));
  Preferences::SetInt("Score", 49);
  Preferences::Close();
  Start({}, {kSingle, -1, -1});
  // Held over the board, so the generator can be copied after the frames of the drag and before
  // the drop draws from it.
  Drag(0, FingerOver(0, 0, 0), 6, false);
  auto draws = [random = world->random](int pool) mutable {
    std::vector<std::string> names;
    // Each piece takes two numbers: one picks its name, the other is a roll that follows it.
    // Leaving out the second would shift the later names.
    for (int i = 0; i < 3; ++i) {
      names.push_back(std::string(app::kRegularPieceNames[random.Range(0, pool)]) + "(Clone)");
      random.Range(0, 100);
    }
    return names;
  };
  const std::vector<std::string> before = draws(12);
  ASSERT_NE(before, draws(13)) << "this seed must tell the two pools apart";
  Release();
  EXPECT_EQ((std::vector<std::string>{Piece(0)->name, Piece(1)->name, Piece(2)->name}), before);
  EXPECT_EQ(Find<game::BlockSpawner>()->BlockCount, 3);
  EXPECT_EQ(Preferences::GetInt("Score"), 50);
}

TEST_F(Drags, TheEndOfMovePauseFollowsWhetherTheDropClearedALine) {
  Cells bottomRow;
  for (int x = 1; x < 8; ++x) bottomRow.push_back({{x, 0}, 12});
  struct Case {
    int x, y;
    bool clears;
    float delay;
  };
  for (const Case c : {Case{0, 0, true, 1.0f}, Case{3, 3, false, 0.f}}) {
    SCOPED_TRACE("at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    Start(bottomRow, {kSingle, kSingle, -1});
    game::GameController::timeDelayCheckEnd = -1;
    Drag(0, FingerOver(0, c.x, c.y));
    EXPECT_EQ(game::GameController::IsCrash, c.clears) << c.x;
    StepFor(0.15);
    EXPECT_EQ(game::GameController::timeDelayCheckEnd, -1) << "before 0.2 s";
    EXPECT_EQ(game::GameController::IsCrash, c.clears);
    StepFor(0.1);
    EXPECT_EQ(game::GameController::timeDelayCheckEnd, c.delay) << c.x;
    EXPECT_FALSE(game::GameController::IsCrash);
  }
}

// The first tutorial's piece (five in a row) on a board where row 2 lacks exactly five cells, and
// column 7 lacks only row 5: on row 2 every block completes the row; on row 5 one block alone
// would complete its column.
// The renderers drawn over the held piece: visible, overlapping one of its blocks and sorted at
// or above it; the held piece's own and the packages' overlays do not count.
std::vector<std::string> DrawnOverTheHeldPiece(engine::World& world, const Node* held) {
  struct Box {
    engine::Vec2 lo, hi;
  };
  auto worldBox = [](const engine::Renderer2D& r, Box& out) {
    engine::Vec2 lo, hi;
    if (!r.LocalBounds(lo, hi)) return false;
    const engine::Affine2 m = r.node()->WorldMatrix();
    out = {{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (engine::Vec2 corner : {lo, hi, engine::Vec2{lo.x, hi.y}, engine::Vec2{hi.x, lo.y}}) {
      const engine::Vec2 p = m.Apply(corner);
      out.lo = {std::min(out.lo.x, p.x), std::min(out.lo.y, p.y)};
      out.hi = {std::max(out.hi.x, p.x), std::max(out.hi.y, p.y)};
    }
    return true;
  };
  std::vector<std::pair<Box, int>> blocks;
  for (auto* r : world.FindObjects<engine::SpriteRenderer>())
    if (Box b; r->node()->IsDescendantOf(held) && r->IsActiveAndEnabled() && worldBox(*r, b))
      blocks.push_back({b, r->sortingOrder});
  std::vector<std::string> over;
  for (auto* r : world.FindObjects<engine::Renderer2D>()) {
    Box b;
    const Node* n = r->node();
    if (n->IsDescendantOf(held) || n->IsDescendantOf(world.FindNode("PackageOverlays")) || !r->IsActiveAndEnabled() ||
        r->color.a <= 0 || !worldBox(*r, b))
      continue;
    for (const auto& [block, order] : blocks)
      if (b.lo.x < block.hi.x && block.lo.x < b.hi.x && b.lo.y < block.hi.y && block.lo.y < b.hi.y && r->sortingOrder >= order) {
        over.push_back(n->name);
        break;
      }
  }
  return over;
}

// Dragged over the score digits and the tutorial's veils, the held piece stays above them all.
TEST_F(Drags, TheHeldPieceIsDrawnAboveTheWholeGameScreen) {
  struct Case {
    const char* name;
    int tutorialStagesPlayed;  // -1: the real game
    int x, y;                  // the cell the piece's first block is held over (off the board)
  };
  for (const Case c : {Case{"score digits", -1, 3, 9}, Case{"stage 1 veil", 0, 3, 9}, Case{"stage 2 veil", 1, 3, 9},
                       Case{"stage 1 tray veil", 0, -1, -3}}) {
    if (c.tutorialStagesPlayed < 0) {
      Start({}, {kThreeInARow, kSingle, kThreeInARow});
    } else {
      FreshInstall();
      Launch();
      RunUntilOpen();
      for (int stage = 0; stage < c.tutorialStagesPlayed; ++stage) {
        Drag(1, FingerOver(1, 1, 3));
        SecondsUntil([&] { return game::GameController::CurrentState == game::GameState::Tut2; });
        for (int i = 0; i < 40; ++i) world->Step();
      }
    }
    Drag(1, FingerOver(1, c.x, c.y), 6, false);
    const Node* held = DragLayer()->ChildCount() ? DragLayer()->Child(0) : nullptr;
    ASSERT_NE(held, nullptr) << c.name;
    EXPECT_EQ(DrawnOverTheHeldPiece(*world, held), std::vector<std::string>{}) << c.name;
    Release();
  }
}

TEST_F(Drags, InTheTutorialAPieceCompletingALineWithOnlySomeBlocksGoesBack) {
  struct Case {
    int x, y;
    bool accepted;
  };
  for (const Case c : {Case{0, 2, true}, Case{3, 5, false}}) {
    SCOPED_TRACE("at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    game::DataJs tutorial = game::DataJs::Empty(false);
    for (int x = 5; x < 8; ++x) (*tutorial.Level)[game::LevelIndex(x, 2)] = 12;
    for (int y = 0; y < 8; ++y)
      if (y != 5) (*tutorial.Level)[game::LevelIndex(7, y)] = 14;
    engine::Files::WriteAllText(data.Join("Tut_1.json"), game::WriteLevelText(tutorial));
    Preferences::Open(data.Join("prefs.db"));
    Preferences::SetInt("StartRunGame", 0);  // a first run again
    Preferences::Close();
    Launch();
    RunUntilOpen();
    NameTheDragSounds();
    ASSERT_EQ(game::GameController::CurrentState, game::GameState::Tut1);
    Node* piece = Piece(1);
    Drag(1, FingerOver(1, c.x, c.y), 6, false);
    EXPECT_EQ(Hinted().size(), 5u) << c.y;
    Release();
    EXPECT_TRUE(Hinted().empty()) << c.y;
    if (c.accepted) {
      EXPECT_EQ(DragSounds().back(), "PutDown");
      EXPECT_FALSE(Grid()->BlockObjs[0][2]) << "the row is cleared at once";
      for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(i)->Block && Slot(i)->Block != piece) << "no piece drawn in the tutorial";
    } else {
      ExpectBackInSlot(1, piece);
      EXPECT_FALSE(Grid()->BlockObjs[3][5]);
    }
  }
}

// The stand-in networks answer at once and always fill.
class BombOffer : public Drags {
 protected:
  void SetUp() override {
    Drags::SetUp();
    ConfigureNetworks(true);
  }
  void TearDown() override {
    // The scene goes first; then the networks, which are shared beyond this fixture, get their
    // default fill and delay back.
    Drags::TearDown();
    ConfigureNetworks(false);
  }
  static void ConfigureNetworks(bool forTest) {
    for (adnet::Network* n : StandInNetworks()) {
      n->Reset();
      n->Configure([forTest](adnet::Behaviour& b) {
        // Starts from the defaults, so no setting of an earlier test remains. Answers are
        // synchronous either way; only the test setting fixes fill and latency.
        b = adnet::Behaviour{};
        b.synchronous = true;
        if (!forTest) return;
        b.fillPercent = 100;
        b.latencyMs = 0;
      });
    }
    adnet::AdScreen::Clear();
  }

  // A tray with a bomb-capable piece, and the offer tapped.
  Node* OfferAndTap() {
    Start({{{0, 0}, 12}}, {kFiveTall, kSingle, -1});
    return TapOffered();
  }
  // Slot 0's piece offered as a bomb, a rewarded video loaded, and a tap on the piece.
  Node* TapOffered() {
    sdk::NIMhelper::Instance()->statusInitNim = 1;
    Piece(0)->GetComponent<game::BlockController>()->IsBomb = true;
    Slot(0)->ShowGiftImg(true);
    sdk::AdsHelper::Instance()->loadGift4ThisTurn();
    for (int i = 0; i < 3; ++i) world->Step();
    Drag(0, Slot(0)->node()->WorldPosition(), 0);
    return Piece(0);
  }
  // The bomb offer's video result is in hand two frames after the video ends.
  void EndVideo(bool watched) { GameScene::EndVideo(watched, 2); }
};

TEST_F(BombOffer, TheRewardTurnsThePieceIntoABombThatTheNextPressPicksUp) {
  Node* piece = OfferAndTap();
  ASSERT_TRUE(adnet::AdScreen::Overlay().has_value()) << "the rewarded video is up";
  EXPECT_TRUE(EventLogged("Ads_get_bomb"));
  // With an offer open, the tap goes to the video: the piece stays under its slot and no PutUp
  // sounds.
  EXPECT_EQ(piece->Parent(), Slot(0)->BlockParent.Get()) << "not picked up";
  EXPECT_TRUE(DragSounds().empty());

  EndVideo(true);
  const engine::SpritePtr bomb = Grid()->BlockAtlas->Get("kc_bomb");
  for (std::size_t i = 0; i < piece->ChildCount(); ++i) {
    auto* b = piece->Child(i)->GetComponent<game::BlockObj>();
    EXPECT_EQ(b->SpriteRender->sprite, bomb) << i;
    EXPECT_EQ(b->Sprite, bomb) << i;
    EXPECT_EQ(b->SpriteRender->color, engine::Color::White()) << i;
    EXPECT_TRUE(b->Model.IsBomb) << i;
    EXPECT_FALSE(b->Model.IsStar) << i;
  }
  EXPECT_TRUE(piece->GetComponent<game::BlockController>()->BombActive);
  EXPECT_FALSE(Slot(0)->obj->ActiveSelf()) << "the gift badge goes";

  Drag(0, Slot(0)->node()->WorldPosition(), 0, false);
  EXPECT_EQ(piece->Parent(), DragLayer());
  Release();
}

TEST_F(BombOffer, AVideoSkippedWithdrawsTheOfferFromTheTray) {
  Node* piece = OfferAndTap();
  EndVideo(false);
  // Skipping clears IsBomb, so the piece is an ordinary one again; its neighbour must not have
  // gained the offer either.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(Piece(i)->GetComponent<game::BlockController>()->IsBomb) << i;
  EXPECT_FALSE(piece->GetComponent<game::BlockController>()->BombActive);
  EXPECT_FALSE(Slot(0)->obj->ActiveSelf());
  EXPECT_FALSE(piece->Child(0)->GetComponent<game::BlockObj>()->Model.IsBomb);
}

// A board full but for (0, 7), (1, 7) and (0, 6), the tray {five-tall, four-tall, single}: the
// five-tall is taken as a bomb, then the single fills (0, 7). Only the kept bomb can go on next,
// and the four-tall fits only where the bomb has cleared.
class KeptBomb : public BombOffer {
 protected:
  void SetUp() override {
    BombOffer::SetUp();
    Cells cells;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (!(x == 0 && y == 7) && !(x == 1 && y == 7) && !(x == 0 && y == 6)) cells.push_back({{x, y}, 12});
    Start(cells, {kFiveTall, kFourTall, kSingle});
    TapOffered();
    EndVideo(true);
    Drag(2, FingerOver(2, 0, 7));
    StepFor(0.5);
  }
  // The kept bomb over column 7, rows 0 to 4, all occupied.
  void DropTheBomb() {
    Drag(0, FingerOver(0, 7, 0));
    StepFor(0.5);
  }
  engine::LogCapture log;
};

TEST_F(KeptBomb, ABombTakenAndKeptStaysABombAfterAnotherDrop) {
  EXPECT_TRUE(Grid()->BlockObjs[0][7]) << "the single was put down";
  EXPECT_EQ(log.Count("gameOver"), 0u) << "the kept bomb can still be played";
  EXPECT_TRUE(Piece(0)->GetComponent<game::BlockController>()->IsBomb);
  const int before = BlocksOnBoard();

  DropTheBomb();
  EXPECT_FALSE(Slot(0)->Block) << "the bomb was put down";
  for (int y = 0; y <= 4; ++y) {
    EXPECT_FALSE(Grid()->BlockObjs[7][y]) << "row " << y;
    EXPECT_EQ(Cell(7, y)->node()->ChildCount(), 6u) << "block and bomb gone from row " << y;
  }
  EXPECT_EQ(BlocksOnBoard(), before - 5);
}

TEST_F(KeptBomb, TheTestAfterABombSeesTheBombedCellsFree) {
  DropTheBomb();
  EXPECT_EQ(log.Count("gameOver"), 0u) << "the four-tall fits where the bomb cleared";
  Drag(1, FingerOver(1, 7, 0));
  StepFor(0.5);
  // Put down there, it completes rows 0 to 3, which clear.
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y <= 3; ++y) EXPECT_FALSE(Grid()->BlockObjs[x][y]) << x << ", " << y;
}

}  // namespace
