// The bot's use of the change button while it plays on: a piece that fits nowhere, while another
// does, is changed for one that fits. Without a change to spend, the button offers one for a
// video, which the bot takes with the offers' probability.
#include "app/autoplay.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/board/block_controller.h"
#include "game/flow/change_btn.h"
#include "game/flow/change_controller.h"

namespace app {
namespace {

// Beyond this a change under way is given up: its video did not fill, or was skipped.
constexpr double kChangeGiveUpSeconds = 3.0;

bool Shown(const engine::Ref<engine::Node>& node) { return node && node->ActiveInHierarchy(); }

// The chooser's first page: the piece with the most blocks that fits the board.
const engine::Node* FittingPieceButton(const game::ChangeController& change, const BoardModel& board) {
  const engine::Node* content = change._conten.Get();
  if (!content || content->ChildCount() == 0) return nullptr;
  const engine::Node* page = content->Child(0);
  const engine::Node* best = nullptr;
  int bestBlocks = 0;
  for (std::size_t i = 0; i < page->ChildCount(); ++i) {
    const engine::Node* button = page->Child(i);
    const auto* piece = button->GetComponentInChildren<game::BlockController>(true);
    const std::optional<PieceShape> shape = piece ? PieceShape::FromOffsets(piece->IndexX, piece->IndexY) : std::nullopt;
    if (shape && shape->blocks > bestBlocks && board.FitsAnywhere(*shape)) best = button, bestBlocks = shape->blocks;
  }
  return best;
}

}  // namespace

bool Autoplay::StartChange() {
  if (changeStuck_ <= 0 || view_.Tutorial()) return false;
  const game::ChangeBtn* button = panels_.ChangeButton(world_);
  if (!button || !button->node()->ActiveInHierarchy()) return false;
  const BoardModel board = view_.Board();
  const std::vector<TrayPiece> tray = view_.Tray();
  int stuck = -1;
  bool anyFits = false;
  for (const TrayPiece& p : tray) {
    const bool fits = board.FitsAnywhere(p.shape);
    anyFits = anyFits || fits;
    bool tried = false;
    for (const auto& piece : changesTried_) tried = tried || piece.Get() == view_.PieceIn(p.slot);
    if (!fits && !tried && stuck < 0) stuck = p.slot;
  }
  if (stuck < 0 || !anyFits) return false;
  changesTried_.emplace_back(view_.PieceIn(stuck));
  if (offers_.Value() >= changeStuck_) return false;
  changeSlot_ = stuck;
  changeStep_ = ChangeStep::Pressed;
  changeSince_ = world_.time.now;
  Queue(TapOn(button->node()), "bot: change button pressed for slot " + std::to_string(stuck));
  return true;
}

bool Autoplay::ContinueChange() {
  if (changeStep_ == ChangeStep::None) return false;
  game::ChangeController* change = panels_.Change(world_);
  if (!change || world_.time.now - changeSince_ > kChangeGiveUpSeconds) {
    engine::Log::Info("bot: change given up");
    changeStep_ = ChangeStep::None;
    return false;
  }
  if (changeStep_ == ChangeStep::Pressed && Shown(change->_rewardObjs)) {
    if (world_.time.now - changeSince_ < kPanelReadSeconds) return true;
    const bool take = offers_.Value() < offerAcceptance_;
    GameRecord& game = record_.games.back();
    ++game.changeOffers;
    game.changeTakes += take;
    const engine::Node* card = change->_rewardObjs->FindChild(take ? "Card/Watch" : "Card/Close");
    Queue(TapOn(card), take ? "bot: change offer taken" : "bot: change offer declined");
    changeStep_ = take ? ChangeStep::InMode : ChangeStep::None;
    changeSince_ = world_.time.now;
    return true;
  }
  if (changeStep_ != ChangeStep::Choosing && change->IsChange && !change->node()->ActiveSelf()) {
    Queue(Tap(ToPixels(view_.SlotWorld(changeSlot_))), "bot: slot " + std::to_string(changeSlot_) + " to change");
    changeStep_ = ChangeStep::Choosing;
    changeSince_ = world_.time.now;
    return true;
  }
  if (changeStep_ == ChangeStep::Choosing && change->node()->ActiveInHierarchy()) {
    const engine::Node* button = FittingPieceButton(*change, view_.Board());
    if (!button) button = change->node()->FindChild("Card/Close");
    Queue(TapOn(button), "bot: piece chosen");
    changeStep_ = ChangeStep::None;
    return true;
  }
  return true;
}

}  // namespace app
