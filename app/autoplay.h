#pragma once
// The bot: plays moves through the real pointer path, one after another, each once the game is at
// rest after the one before. The moves come from a source: a script, or the built-in greedy
// player. It feeds the pointer from the world's input phase, after the platform's own input, so
// the game sees its presses exactly as a finger's.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_game_view.h"
#include "app/autoplay_pointer.h"
#include "app/command_line.h"
#include "app/move_script.h"
#include "app/autoplay_panels.h"
#include "app/play_record.h"
#include "engine/core/random.h"
#include "engine/core/object.h"
#include "engine/input/pointer_dispatcher.h"

namespace engine {
class World;
}

namespace app {

// The next move to play, asked only while the game is at rest; none: there is nothing more to play.
using MoveSource = std::function<std::optional<Move>(const GameView&)>;

MoveSource ScriptedMoves(std::vector<Move> moves);
// The greedy player, its tie-breaks drawn from its own random source with this seed; with a
// temperature above 0 a weaker one (ChooseMoveSoftly).
MoveSource ChosenMoves(std::uint64_t seed, double temperature = 0);

class Autoplay {
 public:
  // Hooks into the world's input phase until destroyed. maxMoves 0: no limit.
  Autoplay(engine::World& world, MoveSource source, int maxMoves = 0, DragPace pace = {});
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // At rest since the last move's points were all counted: the state a new move starts from.
  bool Settled() const;
  // The bot's answer to the consent panel's questions (default yes).
  void SetConsentAnswer(bool yes) { consentYes_ = yes; }
  // From now on the bot plays on past the end of a game, as a player of a session would: it takes
  // a second chance, a bomb or a change offer with this probability (declines otherwise), plays again from
  // the game-over panel and closes full-screen ads and videos once they can be closed.
  void PlayOn(double offerAcceptance, std::uint64_t seed);
  // Playing on, a piece that fits nowhere while another does is changed with this probability
  // (default 0, the simulator's players choose): with a change earned with stars, else through
  // the change offer.
  void ChangeStuckPieces(double probability) { changeStuck_ = probability; }
  const PlayRecord& Record() const { return record_; }
  bool Finished() const { return phase_ == Phase::Finished; }
  int MovesPlayed() const { return movesPlayed_; }
  const GameView& View() const { return view_; }

  // After a move is put down, its points (the score manager stores the line points after two
  // short waits of its own) are counted by this time.
  static constexpr double kScoreSettleSeconds = 0.35;

 private:
  enum class Phase { Waiting, Aiming, Gliding, Landing, Finished };
  static constexpr double kPanelReadSeconds = 1.0;  // a player reads a panel before tapping

  void Frame();
  void Wait();
  // True while taps are being fed, one step a frame.
  bool FeedTaps();
  void Queue(std::vector<PointerStep> taps, std::string done);
  // True while the consent panel is up: its answer is tapped in before any move.
  bool AnswerConsent();
  // Playing on: true while an ad overlay is up (counted, closed once it can be).
  bool WatchAds();
  // Playing on: true while a panel between games or a bomb offer is being answered.
  bool AnswerPanel();
  bool AnswerBombOffer();
  // Playing on: a piece that fits nowhere while another does is changed through the change button.
  bool StartChange();
  // True while a change is under way: the offer answered, the slot and then a piece tapped.
  bool ContinueChange();
  // A bomb the player has taken: where it breaks the most.
  std::optional<Move> BombMove() const;
  void EndGame();
  void Count(int lines);
  void CountProgress();
  void Begin(const Move& move);
  void Aim();
  void Glide();
  void Land();
  void Refused(const std::string& why);
  bool Playable(const Move& move) const;
  bool Quiet() const;
  bool NoPieceFits() const;
  void Finish(const std::string& why);
  engine::Vec2 ToPixels(engine::Vec3 world) const;

  engine::World& world_;
  std::function<void()> platformInput_;
  engine::PointerDispatcher dispatcher_;
  GameView view_;
  MoveSource source_;
  int maxMoves_;
  DragPace pace_;
  Phase phase_ = Phase::Waiting;
  Move move_;
  engine::Ref<engine::Node> piece_;
  engine::Vec2 pressedAt_;
  std::vector<PointerStep> steps_;
  std::size_t next_ = 0;
  double restSince_ = -1e9;  // when the last move was put down or sent back
  int movesPlayed_ = 0;
  int refusedInARow_ = 0;
  bool consentYes_ = true;
  std::vector<PointerStep> taps_;
  std::size_t tapNext_ = 0;
  std::string tapsDone_;  // logged once they are fed
  bool playsOn_ = false;
  double offerAcceptance_ = 0;
  double changeStuck_ = 0;
  engine::Random offers_;
  ScenePanels panels_;
  Panel panelAnswered_ = Panel::None;
  double panelSince_ = -1;
  std::vector<engine::Ref<engine::Node>> bombsOffered_;
  enum class ChangeStep { None, Pressed, InMode, Choosing };
  ChangeStep changeStep_ = ChangeStep::None;
  int changeSlot_ = -1;
  double changeSince_ = 0;  // the change's last step (or its video's last frame)
  std::vector<engine::Ref<engine::Node>> changesTried_;  // each piece once
  std::uint64_t lastOverlay_ = 0;
  std::uint64_t adsSeen_ = ~std::uint64_t{0};  // the ad screen's version last read
  bool bannerShown_ = false, overlayUp_ = false;
  int moveLines_ = 0;  // the lines the move under way clears
  bool lastMoveCleared_ = false;
  double gameStart_ = 0;
  int starsBefore_ = -1, changesBefore_ = -1;  // the missions' running counts when the game began
  PlayRecord record_;
};

// The bot the command line asks for: the script of --moves FILE, else the player of --autoplay
// (seeded from the world's random source), capped by --moves N, answering the consent panel as
// --consent says; none when neither is asked.
std::unique_ptr<Autoplay> StartBot(engine::World& world, const CommandLine& options);

}  // namespace app
