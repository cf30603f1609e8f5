#include <string>
#include <vector>

#include "app/scene/change_notice.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/text_label.h"
#include "engine/input/scroll_view.h"
#include "engine/store/files.h"
#include "game/board/block_spawner.h"
#include "game/flow/change_btn.h"
#include "game/flow/change_controller.h"
#include "packages/adnet_shared/ad_screen.h"
#include "sdk/cloud/nim_helper.h"
#include "tests/e2e/ad_fill.h"
#include "tests/e2e/game_scene_fixture.h"

using namespace e2e;
using engine::Node;
using engine::Preferences;

namespace {

// Pieces on one chooser page: index i sits on page i / 6, so piece 10 is on page 1.
constexpr int kPerPage = 6;

class ChangeMode : public GameScene {
 protected:
  void SetUp() override {
    GameScene::SetUp();
    SetVideoFill(100);
  }
  void TearDown() override {
    GameScene::TearDown();
    // The fill rate outlives the fixture, so it is set on the way out too; a test that chose 0
    // must not leave later ones without videos.
    SetVideoFill(90);
  }

  // A running game on an empty board with the tray {3, 4, 5}, the change bar and counter as given.
  void Start(float fill, int banked) {
    // The values go in before the launch and the store is closed again, so the game reads them as
    // it would after a restart.
    Preferences::Open(data.Join("prefs.db"));
    Preferences::SetFloat("FillChangBlock", fill);
    Preferences::SetInt("NumberOfBlockChanges", banked);
    Preferences::Close();
    LaunchSavedGame({}, {3, 4, 5});
    world->Step();
    sdk::NIMhelper::Instance()->statusInitNim = 1;  // analytics on, as once the services are up
    RunUntilOpen();
  }

  game::ChangeController* Change() const { return Find<game::ChangeController>(); }
  game::ChangeBtn* Button() const { return Find<game::ChangeBtn>(); }
  Node* Chooser() const { return Change()->node(); }
  Node* Offer() const { return Change()->_rewardObjs.Get(); }

  // Taps that wait for what they open to settle.
  void TapAndSettle(engine::Vec3 at) {
    Tap(at);
    StepFor(0.5);
  }
  void PressChangeButton() { TapAndSettle(Button()->node()->WorldPosition()); }
  void TapSlot(int slot) { TapAndSettle(Slot(slot)->node()->WorldPosition()); }
  void PressOffer(const std::string& button) { TapAndSettle(Offer()->FindChild("Card/" + button)->WorldPosition()); }

  // The chooser's buttons, page by page.
  std::vector<Node*> PieceButtons() const {
    // Collected page by page in child order, so the index here equals the index in the spawner's
    // list. The pointers belong to the chooser's nodes; fetch them again after it has been
    // reopened.
    std::vector<Node*> buttons;
    for (const auto& page : Change()->_conten->Children())
      for (const auto& button : page->Children()) buttons.push_back(button.get());
    return buttons;
  }
  // A swipe across the chooser, a page to the left, through the pointer.
  void SwipeToNextPage() {
    Node* scroll = Change()->_scrollView->node();
    const engine::Camera* cam = engine::Camera::Main();
    const engine::Vec2 from = cam->WorldToScreenPoint(scroll->WorldPosition());
    // WorldToScreenPoint gives positions, not lengths, so 2.5 world units are measured as the
    // difference of two projected points. The swipe thus covers the same stretch of the scene
    // whatever the screen size.
    const engine::Vec2 to = from - engine::Vec2{cam->WorldToScreenPoint({2.5f, 0, 0}).x - cam->WorldToScreenPoint({}).x, 0};
    engine::Input::BeginFrame();
    engine::Input::Press(from);
    world->Step();
    for (int i = 1; i <= 6; ++i) {
      engine::Input::BeginFrame();
      // The finger goes in equal sixths, half way at i = 3 and on the end point at i = 6. The
      // float divisor matters: with integers the factor would be 0 until the last step.
      engine::Input::MoveTo(from + (to - from) * (i / 6.f));
      world->Step();
    }
    engine::Input::BeginFrame();
    engine::Input::Release(to);
    world->Step();
    engine::Input::BeginFrame();
    StepFor(1.0);
  }

  bool ArrowShown(int slot) const { return Change()->_arrow[slot]->ActiveSelf(); }

  engine::LogCapture log;
};

TEST_F(ChangeMode, AChangeSpendsTheFullBarBeforeTheBankedCounterAndPointsAtThePieces) {
  struct Case {
    float fill;
    int banked;
    float fillAfter;
    int bankedAfter;
    bool badgeAfter;
  };
  // With a full bar and 2 banked, the bar drops to 0 and the 2 stay. At 0.4 the bar is kept and
  // the counter pays, 2 to 1; from 1 it reaches 0 and the badge hides.
  const Case cases[] = {{1.0f, 2, 0.f, 2, true}, {0.4f, 2, 0.4f, 1, true}, {0.4f, 1, 0.4f, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("bar " + std::to_string(c.fill) + ", banked " + std::to_string(c.banked));
    // Each case needs a new install, since Mission_3 is expected to be exactly 1 after a single
    // change.
    FreshInstall();
    Start(c.fill, c.banked);
    PressChangeButton();
    EXPECT_TRUE(Change()->IsChange);
    EXPECT_FALSE(Offer()->ActiveSelf());
    EXPECT_FLOAT_EQ(Button()->Fill->fillAmount, c.fillAfter);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("FillChangBlock"), c.fillAfter);
    EXPECT_EQ(Preferences::GetInt("NumberOfBlockChanges"), c.bankedAfter);
    EXPECT_EQ(Button()->ChangeCountText->text, std::to_string(c.bankedAfter));
    EXPECT_EQ(Button()->_bgChangeCount->ActiveSelf(), c.badgeAfter);
    EXPECT_FALSE(Button()->Effect->ActiveSelf());
    EXPECT_EQ(Preferences::GetInt("Mission_3"), 1);
    EXPECT_EQ(Change()->ChangebtnAnim->Current(), "Disable");
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(ArrowShown(slot)) << slot;

    // A second press while choosing spends nothing more.
    PressChangeButton();
    EXPECT_EQ(Preferences::GetInt("NumberOfBlockChanges"), c.bankedAfter);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("FillChangBlock"), c.fillAfter);
    EXPECT_EQ(Preferences::GetInt("Mission_3"), 1);
  }
}

// A swapped piece could leave the tutorial without a move that completes its line.
TEST_F(ChangeMode, TheTutorialSpendsNoChange) {
  Preferences::Open(data.Join("prefs.db"));
  Preferences::SetInt("NumberOfBlockChanges", 1);
  Preferences::Close();
  Launch();
  RunUntilOpen();
  ASSERT_EQ(game::GameController::CurrentState, game::GameState::Tut1);
  // Called on the controller itself, so the refusal is shown to lie there and not in the button.
  Change()->Change();
  EXPECT_FALSE(Change()->IsChange);
  EXPECT_FALSE(Offer()->ActiveSelf());
  EXPECT_EQ(Preferences::GetInt("NumberOfBlockChanges"), 1);
}

TEST_F(ChangeMode, WithoutAChangeTheButtonOffersOneForAVideoThatEntersChangeModeForFree) {
  // A bar of 0.7 is not full and nothing is banked, so the press has nothing to spend.
  Start(0.7f, 0);
  PressChangeButton();
  ASSERT_TRUE(Offer()->ActiveSelf());
  EXPECT_FALSE(Change()->IsChange);
  EXPECT_EQ(Preferences::GetInt("Mission_3"), 0);

  // Skipped: nothing changes.
  PressOffer("Watch");
  EXPECT_FALSE(Offer()->ActiveSelf()) << "the offer goes once the choice is made";
  ASSERT_TRUE(adnet::AdScreen::Overlay().has_value());
  EXPECT_TRUE(EventLogged("Ads_change_block"));
  EndVideo(false);
  EXPECT_FALSE(Change()->IsChange);

  // Watched, on another day's install: change mode without spending anything.
  FreshInstall();
  Start(0.7f, 0);
  PressChangeButton();
  PressOffer("Watch");
  EndVideo(true);
  EXPECT_TRUE(Change()->IsChange);
  EXPECT_EQ(Preferences::GetInt("Mission_3"), 1);
  // The video pays for this change: the bar keeps its 0.7 for later, while the mission still
  // counts it.
  EXPECT_FLOAT_EQ(Preferences::GetFloat("FillChangBlock"), 0.7f);
  EXPECT_EQ(Preferences::GetInt("NumberOfBlockChanges"), 0);
  for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(ArrowShown(slot)) << slot;
}

TEST_F(ChangeMode, WithoutAVideoTheOfferShowsTheNoVideoNoticeWhichGoesByItself) {
  SetVideoFill(0);
  Start(0, 0);
  PressChangeButton();
  PressOffer("Watch");
  EXPECT_FALSE(Offer()->ActiveSelf());
  EXPECT_FALSE(adnet::AdScreen::Overlay().has_value());
  EXPECT_TRUE(Change()->_connecBlock->ActiveSelf());
  EXPECT_FALSE(Change()->IsChange);
  // The event goes with a video that is really shown, not with the press on Watch.
  EXPECT_FALSE(EventLogged("Ads_change_block"));
  StepFor(app::ChangeNotice::kShowSeconds + 0.5);
  EXPECT_FALSE(Change()->_connecBlock->ActiveSelf());

  // The offer's close button changes nothing either.
  PressChangeButton();
  PressOffer("Close");
  EXPECT_FALSE(Offer()->ActiveSelf());
  EXPECT_FALSE(Change()->IsChange);
}

TEST_F(ChangeMode, ASwapReplacesTheTappedSlotsPieceAndARestartKeepsTheChosenOne) {
  Start(0, 1);
  PressChangeButton();
  // A tap opens the chooser; closing it goes back to picking a slot.
  TapSlot(0);
  ASSERT_TRUE(Chooser()->ActiveSelf());
  EXPECT_FALSE(ArrowShown(0));
  TapAndSettle(Chooser()->FindChild("Card/Close")->WorldPosition());
  EXPECT_FALSE(Chooser()->ActiveSelf());
  EXPECT_TRUE(Change()->IsChange);
  EXPECT_TRUE(ArrowShown(0));

  TapSlot(1);
  ASSERT_TRUE(Chooser()->ActiveSelf());
  // Piece 10 is on the second page.
  const std::vector<Node*> buttons = PieceButtons();
  EXPECT_FALSE(buttons[10]->ActiveInHierarchy()) << "pages out of view take no taps";
  SwipeToNextPage();
  EXPECT_EQ(Change()->_scrollView->CurrentPage(), 1);
  EXPECT_TRUE(buttons[10]->ActiveInHierarchy());
  TapAndSettle(buttons[10]->WorldPosition());

  EXPECT_EQ(Slot(1)->Block->name, "Block_10(Clone)");
  EXPECT_EQ(Slot(0)->Block->name, "Block_03(Clone)");
  EXPECT_FALSE(Change()->IsChange);
  EXPECT_FALSE(Chooser()->ActiveSelf());
  EXPECT_EQ(Change()->ChangebtnAnim->Current(), "Enable") << "the change button comes back";
  for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(ArrowShown(slot)) << slot;
  EXPECT_TRUE(log.Contains("Onclock"));

  // The chosen piece was paid for: another move's save and a restart keep it in its slot.
  Drag(0, FingerOver(0, 0, 0));
  StepFor(0.5);
  ASSERT_FALSE(Slot(0)->Block) << "the other piece was put down";
  Launch();
  RunUntilOpen();
  ASSERT_TRUE(Slot(1)->Block);
  EXPECT_EQ(Slot(1)->Block->name, "Block_10(Clone)");
  EXPECT_FALSE(Slot(0)->Block);
  EXPECT_EQ(Slot(2)->Block->name, "Block_05(Clone)");
}

// The offer says what it is for, and change mode says what to do for as long as its arrows point.
TEST_F(ChangeMode, TheOfferAndChangeModeSayWhatTheyAskFor) {
  Start(0, 0);
  PressChangeButton();
  ASSERT_TRUE(Offer()->ActiveSelf());
  EXPECT_EQ(Offer()->FindChild("Card/Title")->GetComponent<engine::TextLabel>()->text, "Change a piece");
  PressOffer("Close");

  auto hint = [this] {
    const Node* n = Change()->_hint.Get();
    return n && n->ActiveInHierarchy() ? n->GetComponent<engine::TextLabel>()->text : std::string();
  };
  EXPECT_EQ(hint(), "");
  Preferences::SetInt("NumberOfBlockChanges", 1);
  PressChangeButton();
  ASSERT_TRUE(Change()->IsChange);
  EXPECT_EQ(hint(), "Tap a piece to change it");
  TapSlot(0);
  EXPECT_EQ(hint(), "") << "the chooser is open";
  TapAndSettle(Chooser()->FindChild("Card/Close")->WorldPosition());
  EXPECT_EQ(hint(), "Tap a piece to change it") << "back to picking a slot";
  TapSlot(0);
  TapAndSettle(PieceButtons()[0]->WorldPosition());
  EXPECT_FALSE(Change()->IsChange);
  EXPECT_EQ(hint(), "");
}

// A piece that joins the pool between two openings of the chooser is offered the second time.
TEST_F(ChangeMode, TheChooserFollowsThePoolFromOneOpeningToTheNext) {
  Start(0, 1);
  PressChangeButton();
  TapSlot(0);
  const std::size_t before = PieceButtons().size();
  TapAndSettle(Chooser()->FindChild("Card/Close")->WorldPosition());
  auto* spawner = Find<game::BlockSpawner>();
  spawner->_block.push_back({"Reward_1", spawner->_block[0].build});
  TapSlot(0);
  const std::vector<Node*> buttons = PieceButtons();
  ASSERT_EQ(buttons.size(), before + 1);
  EXPECT_EQ(buttons.back()->Child(0)->name, "Reward_1(Clone)");
  EXPECT_EQ(Change()->_scrollView->CurrentPage(), 0);
}

TEST_F(ChangeMode, TheChooserListsEveryPieceOfTheSpawnersListAndSwapsInTheStoredTemplate) {
  Start(0, 1);
  auto* spawner = Find<game::BlockSpawner>();
  // Two reward pieces at the end of the list: one in the resource store, one that is not.
  const engine::Template base = spawner->_block[0];
  // The store's version adds a FromStore child that the list's version lacks, which later tells
  // the two apart. The builder is copied into the lambda, as growing the list below may move its
  // elements.
  world->templates.Register("Brixel/Block Achievement/Reward_1", {"Reward_1", [base](Node& n) {
                                                                    base.build(n);
                                                                    n.world().CreateNode("FromStore", &n);
                                                                  }});
  spawner->_block.push_back({"Reward_1", base.build});
  spawner->_block.push_back({"Stray", base.build});

  PressChangeButton();
  TapSlot(2);
  const std::vector<Node*> buttons = PieceButtons();
  ASSERT_EQ(buttons.size(), spawner->_block.size());
  for (std::size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i]->Child(0)->name, spawner->_block[i].name + "(Clone)") << i;
  // Rounded up: 18 pieces and the 2 added make 20, and (20 + 5) / 6 = 4 pages, the last one
  // holding two.
  EXPECT_EQ(Change()->_conten->ChildCount(), (buttons.size() + kPerPage - 1) / kPerPage);
  EXPECT_EQ(Change()->_scrollView->pageCount, 4);

  // Page 0 is shown first, so three swipes reach page 3, where piece 18 = 3 * 6 is the first
  // button.
  for (int page = 1; page < 4; ++page) SwipeToNextPage();
  ASSERT_EQ(Change()->_scrollView->CurrentPage(), 3);
  TapAndSettle(buttons[18]->WorldPosition());
  EXPECT_EQ(Slot(2)->Block->name, "Reward_1(Clone)");
  EXPECT_NE(Slot(2)->Block->FindChild("FromStore"), nullptr) << "the template comes from the resource store";

  // A piece missing from the store is swapped in from the list, with a log line.
  Preferences::SetInt("NumberOfBlockChanges", 1);
  PressChangeButton();
  TapSlot(2);
  for (int page = 1; page < 4; ++page) SwipeToNextPage();
  TapAndSettle(PieceButtons()[19]->WorldPosition());
  EXPECT_EQ(Slot(2)->Block->name, "Stray(Clone)");
  EXPECT_TRUE(log.Contains("Brixel/Block Achievement/Stray"));
}

}  // namespace
