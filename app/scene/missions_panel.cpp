#include "app/scene/missions_panel.h"

#include <algorithm>
#include <string>

#include "app/art/art_library.h"
#include "app/scene/board_templates.h"
#include "app/scene/dialog_motion.h"
#include "app/scene/missions_art.h"
#include "app/scene/missions_row.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen_image.h"
#include "engine/input/button.h"
#include "game/board/grid_data.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/grid_layout.h"
#include "game/missions/mission_log.h"
#include "sdk/ads/ads_helper.h"
#include "sdk/localisation/mutil_language.h"

namespace app {

using engine::Color;
using engine::Node;
using engine::World;
using namespace missions_layer;

namespace {

constexpr const char* kRewardFolder = "Brixel/Block Achievement";
constexpr int kRewardPieces = 8;
constexpr int kMaxDots = 8;
constexpr float kFirstRowY = 250;
constexpr float kFingerSize = 80;  // the least a hit area takes, in the panel's units

engine::Button* MakeButton(Node* parent, const char* name, engine::Vec3 at, engine::Vec2 size, int order) {
  Node* n = AddChild(parent, name, at);
  auto* b = n->AddComponent<engine::Button>();
  b->size = size;
  b->sortingOrder = order;
  return b;
}

// A round button with an icon on it.
engine::Button* MakeIconButton(Node* parent, const char* name, engine::Vec3 at, float diameter, const std::string& icon,
                               Color tint, int order) {
  const Art& art = GetArt();
  // The order argument only places the drawing: clicks are sorted at kButtons unless the caller
  // changes sortingOrder afterwards, as MakeOpenButton does.
  engine::Button* b = MakeButton(parent, name, at, {diameter, diameter}, kButtons);
  AddImage(*b->node(), art.icons->Get("button_round"), {diameter, diameter}, order, tint);
  Node* glyph = AddChild(b->node(), "Icon", {0, diameter * 0.03f, 0});
  AddImage(*glyph, art.icons->Get(icon), {diameter * 0.62f, diameter * 0.62f}, order + 1);
  return b;
}

void RegisterRewardPieces(World& w, game::GridData* grid) {
  const Art& art = GetArt();
  const BoardArt boardArt{art.blocks, art.board};
  std::vector<std::string> names;
  for (int i = 1; i <= kRewardPieces; ++i) names.push_back("Reward_" + std::to_string(i));
  for (const auto& shape : LoadPieceShapes(kRewardFolder, names))
    w.templates.Register(std::string(kRewardFolder) + "/" + shape.name, PieceTemplate(shape, boardArt, grid));
}

void MakeHeader(Node* panelCard, MissionsPanel& panel) {
  Node* title = AddChild(panelCard, "Title", {18, 372, 0});
  AddLabel(*title, "Missions", 44, Color::Rgb(255, 214, 90), kPanel + 3, true, "missions_title");
  Node* trophy = AddChild(panelCard, "Trophy", {-130, 374, 0});
  AddImage(*trophy, MissionsIcons()->Get("trophy"), {58, 58}, kPanel + 3);
  Node* summary = AddChild(panelCard, "Summary", {0, 326, 0});
  panel.summary = AddLabel(*summary, "", 20, Color::Rgb(190, 200, 240), kPanel + 3);
  engine::Button* close = MakeIconButton(panelCard, "Close", {214, 380, 0}, 62, "close", Color::Rgb(255, 110, 120), kPanel + 4);
  close->size = {kFingerSize, kFingerSize};  // wider than it looks: a finger's width
  close->onClick.Bind(&panel, [p = engine::Ref<MissionsPanel>(&panel)] {
    if (p) p->Close();
  });
}

void MakePager(Node* panelCard, MissionsPanel& panel) {
  Node* pager = AddChild(panelCard, "Pager", {0, -378, 0});
  for (int i = 0; i < kMaxDots; ++i) {
    Node* dot = AddChild(pager, "Dot", {0, 0, 0});
    AddImage(*dot, MissionsIcons()->Get("dot"), {16, 16}, kPanel + 3);
    panel.dots.push_back(dot);
  }
  const auto turn = [&panel](int by) {
    return [p = engine::Ref<MissionsPanel>(&panel), by] {
      if (p) p->TurnPage(by);
    };
  };
  engine::Button* left = MakeIconButton(pager, "Previous", {-190, 0, 0}, 52, "arrow", Color::Rgb(120, 140, 255), kPanel + 4);
  left->size = {kFingerSize, kFingerSize};
  left->node()->Child(0)->localRotation = 180;
  left->onClick.Bind(&panel, turn(-1));
  engine::Button* right = MakeIconButton(pager, "Next", {190, 0, 0}, 52, "arrow", Color::Rgb(120, 140, 255), kPanel + 4);
  right->size = {kFingerSize, kFingerSize};
  right->onClick.Bind(&panel, turn(1));
}

// The scroll view's viewport and the rows' content.
Node* MakeList(Node* panelCard, MissionsPanel& panel) {
  Node* viewport = AddChild(panelCard, "Viewport", {0, kFirstRowY, 0});
  auto* area = viewport->AddComponent<engine::Clickable>();
  // Five rows of 120 with four gaps of 12 take 648, and 680 leaves 32 over. The offset of 264 is
  // two row steps of 132, the distance from the first row to the third of five.
  area->size = {kRowWidth + 20, 5 * kRowHeight + 80};
  area->offset = {0, -(2 * kRowHeight + 24)};
  // Just under the rows and well under kButtons, so the use buttons sort above the drag area.
  area->sortingOrder = kRow - 1;
  auto* scroll = viewport->AddComponent<engine::ScrollView>();
  Node* content = AddChild(viewport, "Content", {0, 0, 0});
  auto* grid = content->AddComponent<game::GridLayout>();
  grid->cellSize = {kRowWidth, kRowHeight};
  grid->spacing = {0, 12};
  grid->rowsPerPage = 5;
  grid->pageWidth = 2 * MissionsCanvasFit::kDesignWidth;  // the next page waits beyond any screen's edge
  scroll->content = content;
  scroll->onPageChanged.Bind(&panel, [p = engine::Ref<MissionsPanel>(&panel)] {
    if (p) p->ShowPage();
  });
  panel.scroll = scroll;
  panel.grid = grid;
  return viewport;
}

// Returns the list's viewport, which the canvas fit needs, and hands the panel itself back through
// out.
Node* MakePanel(Node* canvas, MissionsPanel*& out) {
  Node* panelNode = AddChild(canvas, "MissionsPanel", {0, 0, 0});
  panelNode->SetActive(false);
  panelNode->AddComponent<engine::ModalOverlay>()->sortingOrder = kDim;
  Node* backdrop = AddChild(panelNode, "Backdrop");
  // Far larger than the 540 x 960 canvas because the fit only matches the tighter side: when
  // height is the limit, the screen is 960 units high and can be over four times as wide before an
  // edge shows.
  AddImage(*backdrop, nullptr, {4000, 4000}, kDim, DialogMotion::kDim);
  auto* panel = panelNode->AddComponent<MissionsPanel>();
  Node* card = AddChild(panelNode, "Card", {0, 0, 0});
  AddImage(*card, MissionsAtlas()->Get("panel"), {520, 860}, kPanel);
  MakeHeader(card, *panel);
  MakePager(card, *panel);
  auto* motion = panelNode->AddComponent<DialogMotion>();
  motion->backdrop = backdrop;
  motion->card = card;
  panel->motion = motion;
  out = panel;
  return MakeList(card, *panel);
}

game::MissionLog* MakePopup(Node* canvas) {
  const engine::SpriteAtlasPtr& art = MissionsAtlas();
  Node* popup = AddChild(canvas, "MissionLog", {0, game::MissionLog::kHiddenY, 0});
  AddImage(*popup, art->Get("popup"), {500, 150}, kPopup);
  auto* log = popup->AddComponent<game::MissionLog>();
  Node* gift = AddChild(popup, "Gift", {-178, 0, 0});
  gift->localScale = {36, 36, 1};
  log->_gift = gift;
  Node* header = AddChild(popup, "Header", {-115, 44, 0});
  AddLabel(*header, "MISSION COMPLETE!", 19, Color::Rgb(255, 212, 90), kPopupParts, true, "missions_complete")->align =
      engine::TextAlign::Left;
  Node* name = AddChild(popup, "Name", {-115, 8, 0});
  log->_name = AddLabel(*name, "", 31, Color::White(), kPopupParts, true);
  log->_name->align = engine::TextAlign::Left;
  Node* info = AddChild(popup, "Info", {-115, -30, 0});
  log->_info = AddLabel(*info, "", 19, Color::Rgb(200, 205, 240), kPopupParts);
  log->_info->align = engine::TextAlign::Left;
  auto* tap = popup->AddComponent<engine::Button>();
  tap->size = {500, 150};
  tap->sortingOrder = kPopup;
  tap->pressedScale = 0.97f;
  tap->onClick.Bind(log, [l = engine::Ref<game::MissionLog>(log)] {
    if (l) l->DisableMission();
  });
  popup->SetActive(false);
  return log;
}

// The round trophy button of the top bar (world units), with its new-entry dot.
void MakeOpenButton(Node* topBar, MissionsPanel* panel, game::AchievementCtrl* ctrl) {
  engine::Button* open =
      MakeIconButton(topBar, "MissionsButton", {1.36f, 0, 0}, 0.78f, "crown", Color::Rgb(96, 104, 170), layer::kHud);
  open->node()->Child(0)->GetComponent<engine::ScreenImage>()->sprite = MissionsIcons()->Get("trophy");
  open->sortingOrder = layer::kHud;
  open->onClick.Bind(panel, [p = engine::Ref<MissionsPanel>(panel)] {
    if (p) p->Open();
  });
  Node* dot = AddChild(open->node(), "NewDot", {0.27f, 0.27f, 0});
  AddImage(*dot, MissionsIcons()->Get("dot"), {0.24f, 0.24f}, layer::kHud + 3, Color::Rgb(255, 70, 90));
  dot->SetActive(false);
  auto* badge = open->node()->AddComponent<MissionsBadge>();
  badge->achievementCtrl = ctrl;
  badge->dot = dot;
}

}  // namespace

// The order matters: the controller is refreshed first, the list then jumps to page 0 without
// animation, and ShowPage runs last so it counts the refreshed data. It is called directly, so the
// summary is renewed even when the page was already 0.
void MissionsPanel::Open() {
  node()->SetActive(true);
  // The list runs down to the bottom of the screen, where the banner sits.
  if (sdk::AdsHelper* ads = sdk::AdsHelper::Instance()) ads->hideBanner();
  if (achievementCtrl) achievementCtrl->GetAchievement();
  if (scroll) scroll->SetPage(0, false);
  ShowPage();
}

// Ignores a second press while the dialog is already closing, so the banner is asked for once per
// close. The banner is requested when the closing starts, not when it ends.
void MissionsPanel::Close() {
  if (!motion || motion->Closing()) return;
  motion->Close();
  if (sdk::AdsHelper* ads = sdk::AdsHelper::Instance()) ads->showBanner();
}

// Takes a relative step, -1 or 1 from the arrows, and does not check the range itself; the scroll
// view gets its page count from ShowPage.
void MissionsPanel::TurnPage(int by) {
  if (scroll) scroll->SetPage(scroll->CurrentPage() + by);
  ShowPage();
}

void MissionsPanel::ShowPage() {
  const game::AchievementCtrl* ctrl = achievementCtrl.Get();
  const std::size_t rows = ctrl && ctrl->AchievementData ? ctrl->AchievementData->Count() : 0;
  const int pages = grid ? grid->PageCount(rows) : 1;
  if (scroll) scroll->pageCount = pages;
  const int current = scroll ? scroll->CurrentPage() : 0;
  for (int i = 0; i < static_cast<int>(dots.size()); ++i) {
    Node* dot = dots[i].Get();
    if (!dot) continue;
    dot->SetActive(pages > 1 && i < pages);
    dot->localPosition = {(i - (pages - 1) / 2.f) * 28, 0, 0};
    dot->GetComponent<engine::ScreenImage>()->color = i == current ? Color::White() : Color::White().WithAlpha(0.3f);
  }
  if (summary && ctrl && ctrl->AchievementData) {
    const auto& done = ctrl->AchievementData->IsComplete;
    summary->text =
        sdk::MutilLanguage::fillPlaceholders(sdk::MutilLanguage::getStringWithKey("missions_summary", "{0} of {1} complete"),
                                             {std::to_string(std::count(done.begin(), done.end(), true)), std::to_string(rows)});
  }
}

void MissionsCanvasFit::Fit() {
  // A scene has one camera: it is looked up again only once it is gone or off.
  if (!camera_ || !camera_->IsActiveAndEnabled()) camera_ = engine::Camera::Main();
  const engine::Camera* cam = camera_.Get();
  if (!cam) return;
  const float s = std::min(cam->VisibleHeight() / kDesignHeight, cam->VisibleWidth() / kDesignWidth);
  if (s <= 0 || s == scale_) return;
  scale_ = s;
  node()->localScale = {s, s, 1};
  // The scroll view moves its content in world units: the viewport undoes the canvas scale and
  // the content takes it again.
  if (viewport) {
    viewport->localScale = {1 / s, 1 / s, 1};
    if (scroll && scroll->content) scroll->content->localScale = {s, s, 1};
  }
  if (scroll && grid) {
    scroll->pageWidth = grid->pageWidth * s;
    scroll->SetPage(scroll->CurrentPage(), false);
  }
}

// A mission counts as new while it is complete but its IsGet flag is unset. The search stops at
// the first one, and the dot is touched only when its state changes.
void MissionsBadge::OnFrame() {
  const game::AchievementCtrl* ctrl = achievementCtrl.Get();
  bool fresh = false;
  if (ctrl && ctrl->AchievementData)
    for (std::size_t i = 0; i < ctrl->AchievementData->Count() && !fresh; ++i)
      fresh = ctrl->AchievementData->IsComplete[i] && !ctrl->AchievementData->IsGet[i];
  if (dot && dot->ActiveSelf() != fresh) dot->SetActive(fresh);
}

Missions MakeMissions(World& w, Node* root, Node* topBar, game::GridData* grid) {
  RegisterRewardPieces(w, grid);
  Node* canvas = w.CreateNode("MissionsCanvas", root);
  auto* fit = canvas->AddComponent<MissionsCanvasFit>();
  Missions m;
  Node* viewport = MakePanel(canvas, m.panel);
  fit->viewport = viewport;
  fit->scroll = m.panel->scroll;
  fit->grid = m.panel->grid;
  m.missionLog = MakePopup(canvas);

  m.achievementCtrl = w.CreateNode("AchievementCtrl", root)->AddComponent<game::AchievementCtrl>();
  m.achievementCtrl->Mission = MissionRowTemplate(MissionsAtlas());
  m.achievementCtrl->_conten = m.panel->grid->node();
  m.panel->achievementCtrl = m.achievementCtrl;
  if (topBar) MakeOpenButton(topBar, m.panel, m.achievementCtrl);
  return m;
}

}  // namespace app
