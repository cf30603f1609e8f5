#include "app/autoplay.h"

#include <algorithm>
#include <limits>

#include "app/autoplay_consent.h"
#include "packages/adnet_shared/ad_screen.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/input/input.h"
#include "game/board/block_controller.h"
#include "game/board/data_js.h"
#include "game/board/block_move_controller.h"
#include "game/board/block_obj.h"
#include "game/flow/game_controller.h"
#include "game/missions/achievement.h"
#include "game/missions/achievement_ctrl.h"
#include "engine/store/preferences.h"

namespace app {
namespace {

constexpr int kMaxRefusedInARow = 3;
constexpr double kHeldAfterReleaseLimit = 2.0;  // seconds a released piece may wait for a line clear

std::string Text(const Move& m) { return std::to_string(m.slot) + " " + std::to_string(m.x) + " " + std::to_string(m.y); }

// The piece's blocks in the order of its offsets.
std::vector<engine::Node*> Blocks(const engine::Node& piece) {
  std::vector<engine::Node*> blocks;
  for (std::size_t i = 0; i < piece.ChildCount(); ++i)
    if (engine::Node* child = piece.Child(i); child->GetComponent<game::BlockObj>()) blocks.push_back(child);
  return blocks;
}

}  // namespace

MoveSource ScriptedMoves(std::vector<Move> moves) {
  // The closure owns the script and its position, hence mutable: each call uses up one move, and
  // past the end it keeps answering none.
  return [moves = std::move(moves), next = std::size_t{0}](const GameView&) mutable -> std::optional<Move> {
    if (next >= moves.size()) return std::nullopt;
    return moves[next++];
  };
}

MoveSource ChosenMoves(std::uint64_t seed, double temperature) {
  return [random = engine::Random(seed), temperature](const GameView& view) mutable {
    return ChooseMoveSoftly(view.Board(), view.Tray(), view.Tutorial(), temperature, random);
  };
}

Autoplay::Autoplay(engine::World& world, MoveSource source, int maxMoves, DragPace pace)
    : world_(world), platformInput_(std::move(world.pollInput)), view_(world), source_(std::move(source)), maxMoves_(maxMoves),
      pace_(pace) {
  // The platform's input is taken first (window events, a real pointer), then the bot's step of
  // this frame goes to the pointer and is dispatched as any press would be.
  world_.pollInput = [this] {
    if (platformInput_) platformInput_();
    engine::Input::BeginFrame();
    Frame();
    dispatcher_.Dispatch(world_);
  };
}

Autoplay::~Autoplay() { world_.pollInput = std::move(platformInput_); }

bool Autoplay::Settled() const { return phase_ == Phase::Waiting && Quiet() && view_.AtRest(); }

// A move put down at 10.0 s keeps this false until 10.35 s, when its line points are in.
// restSince_ starts far in the past, so the first move has no such wait.
bool Autoplay::Quiet() const {
  return world_.time.now - restSince_ >= kScoreSettleSeconds && !game::GameController::IsCrash &&
         !game::BlockMoveController::IsInitGame;
}

bool Autoplay::NoPieceFits() const {
  const std::vector<TrayPiece> tray = view_.Tray();
  // An empty tray or a half-built board is a passing state, not a lost game: Board() reports
  // missing cells as filled, so nothing would seem to fit.
  if (tray.empty() || !view_.BoardBuilt()) return false;
  const BoardModel board = view_.Board();
  for (const TrayPiece& p : tray)
    if (board.FitsAnywhere(p.shape)) return false;
  return true;
}

void Autoplay::PlayOn(double offerAcceptance, std::uint64_t seed) {
  playsOn_ = true;
  offerAcceptance_ = offerAcceptance;
  offers_.Seed(seed);
}

void Autoplay::Frame() {
  if (phase_ == Phase::Finished) return;
  if (playsOn_ && WatchAds()) return;
  if (!view_.Bind()) return;
  switch (phase_) {
    case Phase::Waiting: return Wait();
    case Phase::Aiming: return Aim();
    case Phase::Gliding: return Glide();
    case Phase::Landing: return Land();
    case Phase::Finished: return;
  }
}

void Autoplay::Wait() {
  if (FeedTaps() || AnswerConsent() || (playsOn_ && (AnswerPanel() || ContinueChange()))) return;
  if (maxMoves_ > 0 && movesPlayed_ >= maxMoves_) return Finish("the moves asked for are played");
  if (!Settled()) {
    if (!playsOn_ && Quiet() && NoPieceFits()) Finish("game over, no piece fits");
    return;
  }
  record_.games.back().score = std::max(record_.games.back().score, view_.Score());
  if (starsBefore_ < 0) CountProgress();  // the counts this game starts from
  if (playsOn_ && AnswerBombOffer()) return;
  if (const std::optional<Move> bomb = playsOn_ ? BombMove() : std::nullopt) return Begin(*bomb);
  if (playsOn_ && StartChange()) return;
  const std::optional<Move> move = source_(view_);
  if (!move && playsOn_) return;  // the end of the game's panels come next
  if (!move) return Finish(NoPieceFits() ? "game over, no piece fits" : "no more moves");
  if (Playable(*move)) Begin(*move);
}

bool Autoplay::FeedTaps() {
  if (tapNext_ >= taps_.size()) return false;
  Feed(taps_[tapNext_++]);
  if (tapNext_ == taps_.size() && !tapsDone_.empty()) engine::Log::Info(tapsDone_);
  restSince_ = world_.time.now;
  return true;
}

void Autoplay::Queue(std::vector<PointerStep> taps, std::string done) {
  if (taps.empty()) engine::Log::Warning("bot: no button to tap for \"" + done + "\"");
  taps_ = std::move(taps);
  tapNext_ = 0;
  tapsDone_ = std::move(done);
}

bool Autoplay::AnswerConsent() {
  const game::UI::Consent* consent = panels_.Consent(world_);
  if (!ConsentPanelShown(consent)) return false;
  if (ConsentPanelWaiting(consent))
    Queue(ConsentAnswerSteps(consent, consentYes_), std::string("bot: consent panel answered ") + (consentYes_ ? "yes" : "no"));
  return true;
}

bool Autoplay::WatchAds() {
  // Banners and overlays come and go only with the ad screen's version; an overlay's countdown is
  // read every frame while it is up.
  if (const std::uint64_t version = adnet::AdScreen::Version(); version != adsSeen_) {
    adsSeen_ = version;
    bannerShown_ = !adnet::AdScreen::Banners().empty();
    overlayUp_ = adnet::AdScreen::Overlay().has_value();
  }
  if (bannerShown_) record_.bannerSeconds += world_.time.deltaTime;
  if (!overlayUp_) return false;
  const std::optional<adnet::OverlayOnScreen> overlay = adnet::AdScreen::Overlay();
  if (!overlay) return false;
  changeSince_ = world_.time.now;  // a change under way waits for its video
  if (overlay->id != lastOverlay_) {
    lastOverlay_ = overlay->id;
    ++(overlay->kind == adnet::OverlayKind::FullScreen ? record_.fullScreenAds : record_.rewardedVideos);
  }
  if (overlay->canClose) adnet::AdScreen::PressClose();
  return true;
}

// Each panel is answered once, after a player's moment to read it; it may take a while to go.
bool Autoplay::AnswerPanel() {
  const Panel shown = panels_.Shown(world_);
  if (shown == Panel::None) {
    panelAnswered_ = Panel::None;
    panelSince_ = -1;
    return false;
  }
  if (shown == panelAnswered_) return true;
  if (panelSince_ < 0) panelSince_ = world_.time.now;
  if (world_.time.now - panelSince_ < kPanelReadSeconds) return true;
  panelAnswered_ = shown;
  panelSince_ = -1;
  GameRecord& game = record_.games.back();
  if (shown == Panel::GameOver) {
    EndGame();
    Queue(panels_.Tap(world_, shown, true), "bot: plays again");
    return true;
  }
  const bool take = offers_.Value() < offerAcceptance_;
  ++game.secondChanceOffers;
  game.secondChanceTakes += take;
  Queue(panels_.Tap(world_, shown, take), take ? "bot: second chance taken" : "bot: second chance declined");
  return true;
}

bool Autoplay::AnswerBombOffer() {
  for (int slot = 0; slot < game::kTraySlots; ++slot) {
    engine::Node* piece = view_.PieceIn(slot);
    const auto* c = piece ? piece->GetComponent<game::BlockController>() : nullptr;
    if (!c || !c->IsBomb || c->BombActive) continue;
    bool seen = false;
    for (const auto& offered : bombsOffered_) seen = seen || offered.Get() == piece;
    if (seen) continue;
    bombsOffered_.emplace_back(piece);
    GameRecord& game = record_.games.back();
    ++game.bombOffers;
    if (offers_.Value() >= offerAcceptance_) continue;
    ++game.bombTakes;
    Queue(Tap(ToPixels(view_.SlotWorld(slot))), "bot: bomb offer taken");
    return true;
  }
  return false;
}

void Autoplay::CountProgress() {
  const int stars = game::AchievementCtrl::Progress(game::kMissionStar);
  const int changes = game::AchievementCtrl::Progress(game::kMissionChange);
  if (starsBefore_ < 0) starsBefore_ = stars, changesBefore_ = changes;
  GameRecord& game = record_.games.back();
  game.stars = std::max(0, stars - starsBefore_);
  game.changes = std::max(0, changes - changesBefore_);
}

std::optional<Move> Autoplay::BombMove() const {
  for (int slot = 0; slot < game::kTraySlots; ++slot) {
    const engine::Node* piece = view_.PieceIn(slot);
    const auto* c = piece && piece->Parent() == view_.SlotParent(slot) ? piece->GetComponent<game::BlockController>() : nullptr;
    if (!c || !c->BombActive) continue;
    if (const std::optional<PieceShape> shape = PieceShape::FromOffsets(c->IndexX, c->IndexY))
      return BombSpot(view_.Board(), slot, *shape);
  }
  return std::nullopt;
}

void Autoplay::EndGame() {
  CountProgress();
  starsBefore_ = changesBefore_ = -1;
  GameRecord& game = record_.games.back();
  game.ended = true;
  game.seconds = world_.time.now - gameStart_;
  engine::Log::Info("bot: game " + std::to_string(record_.games.size()) + " lost, score " + std::to_string(game.score));
  record_.games.emplace_back();
  gameStart_ = world_.time.now;
  lastMoveCleared_ = false;
  bombsOffered_.clear();
  changesTried_.clear();
}

void Autoplay::Count(int lines) {
  GameRecord& game = record_.games.back();
  ++game.moves;
  game.lines += lines;
  game.combos += lines > 0 && lastMoveCleared_;
  CountProgress();
  lastMoveCleared_ = lines > 0;
  game.seconds = world_.time.now - gameStart_;
}

bool Autoplay::Playable(const Move& move) const {
  std::string why;
  const engine::Node* piece = view_.PieceIn(move.slot);
  const auto* c = piece ? piece->GetComponent<game::BlockController>() : nullptr;
  // Whether the cells are free is not tested: such a move is tried, and Land sees the piece go
  // back. Only the reach is checked, e.g. width 3 at x 6 gives 9, past 8.
  const std::optional<PieceShape> shape = c ? PieceShape::FromOffsets(c->IndexX, c->IndexY) : std::nullopt;
  if (!c)
    why = "slot " + std::to_string(move.slot) + " is empty";
  else if (c->IsBomb && !c->BombActive)
    why = "the piece is offered as a bomb (a press would ask for a rewarded video)";
  else if (!shape || move.x + shape->width > 8 || move.y + shape->height > 8)
    why = "the piece would reach past the board's edge";
  if (why.empty()) return true;
  engine::Log::Warning("bot: move " + Text(move) + " skipped: " + why);
  return false;
}

engine::Vec2 Autoplay::ToPixels(engine::Vec3 world) const {
  const engine::Camera* cam = engine::Camera::Main();
  return cam ? cam->WorldToScreenPoint(world) : engine::Vec2{};
}

void Autoplay::Begin(const Move& move) {
  move_ = move;
  piece_ = view_.PieceIn(move.slot);
  moveLines_ = 0;
  for (const TrayPiece& p : view_.Tray())
    if (p.slot == move.slot) moveLines_ = view_.Board().Place(p.shape, move.x, move.y);
  pressedAt_ = ToPixels(view_.SlotWorld(move.slot));
  Feed({PointerStep::Kind::Press, pressedAt_});
  phase_ = Phase::Aiming;
}

// The frame after the press the piece hangs under the finger where it was pressed: the finger's
// target is where it puts every block on its cell (on average, should the piece not match the
// grid exactly).
void Autoplay::Aim() {
  engine::Node* piece = piece_.Get();
  const engine::Camera* cam = engine::Camera::Main();
  const auto* c = piece ? piece->GetComponent<game::BlockController>() : nullptr;
  const std::vector<engine::Node*> blocks = piece ? Blocks(*piece) : std::vector<engine::Node*>{};
  // The counts must agree because block k is paired with offset k below. On failure the release
  // ends the press already made.
  if (!view_.Holds(piece) || !cam || !c || blocks.empty() || blocks.size() != c->IndexX.size()) {
    Feed({PointerStep::Kind::Release, pressedAt_});
    return Refused("the piece was not picked up");
  }
  engine::Vec3 shift;
  for (std::size_t k = 0; k < blocks.size(); ++k)
    shift = shift + (view_.CellWorld(move_.x + c->IndexX[k], move_.y + c->IndexY[k]) - blocks[k]->WorldPosition());
  // The mean of the blocks' distances to their cells: two blocks that need 1.0 and 1.2 in x move
  // the piece by 1.1.
  shift = shift * (1.f / static_cast<float>(blocks.size()));
  const engine::Vec3 target = cam->ScreenToWorldPoint(pressedAt_) + shift;
  steps_ = GlideAndRelease(pressedAt_, ToPixels({target.x, target.y, 0}), pace_);
  next_ = 0;
  phase_ = Phase::Gliding;
  // The first move goes out in this same frame, which keeps to one pointer step a frame.
  Glide();
}

void Autoplay::Glide() {
  // The steps end with their one release, which leaves this phase, so next_ stays within the list.
  const PointerStep step = steps_[next_++];
  Feed(step);
  if (step.kind == PointerStep::Kind::Release) {
    phase_ = Phase::Landing;
    restSince_ = world_.time.now;
  }
}

// The drop runs in the release frame, unless lines are still clearing: then the piece waits.
void Autoplay::Land() {
  const engine::Node* piece = piece_.Get();
  if (!piece || Blocks(*piece).empty()) {
    ++movesPlayed_;
    Count(moveLines_);
    refusedInARow_ = 0;
    restSince_ = world_.time.now;
    phase_ = Phase::Waiting;
    engine::Log::Info("bot: move " + std::to_string(movesPlayed_) + ": " + Text(move_));
    return;
  }
  if (piece->Parent() == view_.SlotParent(move_.slot)) return Refused("the piece went back to its slot");
  if (world_.time.now - restSince_ > kHeldAfterReleaseLimit) Finish("the piece is still held after its release");
}

void Autoplay::Refused(const std::string& why) {
  engine::Log::Warning("bot: move " + Text(move_) + " not taken: " + why);
  restSince_ = world_.time.now;
  phase_ = Phase::Waiting;
  // Finish must come after the phase is set to Waiting, or it would be undone. A move that lands
  // sets the count back to 0.
  if (++refusedInARow_ >= kMaxRefusedInARow) Finish(std::to_string(kMaxRefusedInARow) + " moves in a row were not taken");
}

void Autoplay::Finish(const std::string& why) {
  engine::Log::Info("bot: stopped after " + std::to_string(movesPlayed_) + " moves, score " + std::to_string(view_.Score()) +
                    ": " + why);
  phase_ = Phase::Finished;
}

std::unique_ptr<Autoplay> StartBot(engine::World& world, const CommandLine& options) {
  const int cap = options.moves.value_or(0);
  std::unique_ptr<Autoplay> bot;
  if (!options.movesFile.empty()) {
    bot = std::make_unique<Autoplay>(world, ScriptedMoves(LoadMoveScript(options.movesFile)), cap);
  } else if (options.autoplay) {
    const auto seed = static_cast<std::uint64_t>(world.random.Range(0, std::numeric_limits<int>::max()));
    bot = std::make_unique<Autoplay>(world, ChosenMoves(seed, options.botTemperature), cap);
  }
  if (bot) bot->SetConsentAnswer(options.consentYes);
  if (bot && options.takeOffers) bot->PlayOn(*options.takeOffers ? 1 : 0, options.seed.value_or(0));
  return bot;
}

}  // namespace app
