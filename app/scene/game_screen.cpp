#include "app/scene/game_screen.h"

#include <string>

#include "app/art/art_library.h"
#include "app/scene/board_templates.h"
#include "app/scene/change_bar.h"
#include "app/scene/change_chooser_panel.h"
#include "app/scene/change_panel.h"
#include "app/scene/drag_layer.h"
#include "app/scene/game_over_sweep.h"
#include "app/scene/missions_panel.h"
#include "app/scene/package_overlays.h"
#include "app/scene/panel_consent.h"
#include "app/scene/panel_game_over.h"
#include "app/scene/panel_pause.h"
#include "app/scene/scene_parts.h"
#include "app/scene/score_display.h"
#include "app/scene/screen_layout.h"
#include "app/scene/second_chance_panel.h"
#include "app/scene/sound_loader.h"
#include "app/scene/tutorial_hand.h"
#include "app/scene/tutorial_masks.h"
#include "app/sound/mix_levels.h"
#include "app/sound/sound_bank.h"

#include "game/board/block_spawner.h"
#include "game/board/grid_data.h"
#include "game/board/grid_manager.h"
#include "game/flow/audio_controller.h"
#include "game/flow/change_btn.h"
#include "game/flow/change_controller.h"
#include "game/flow/effect_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_wiring.h"
#include "game/flow/prepare_button.h"
#include "game/flow/score_manager.h"
#include "game/flow/screen_fix.h"
#include "game/flow/second_chance_controller.h"
#include "game/flow/setting.h"
#include "game/missions/achievement_ctrl.h"
#include "game/missions/mission_log.h"

#include "sdk/ads/ads_helper.h"
#include "sdk/ads/ads_net_a.h"
#include "sdk/ads/ads_net_b.h"
#include "sdk/ads/ads_net_c.h"
#include "sdk/ads/ads_net_d.h"
#include "sdk/ads/ads_net_e.h"
#include "sdk/cloud/consent_helper.h"
#include "sdk/cloud/nim_helper.h"
#include "sdk/cloud/sdk_manager.h"
#include "sdk/device/game_helper.h"
#include "sdk/device/main_thread_dispatcher.h"
#include "sdk/device/social_helper.h"
#include "sdk/localisation/mutil_language.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/camera_shake.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/input/button.h"
#include "engine/input/clickable.h"

namespace app {

using engine::AnimatedProperty;
using engine::Color;
using engine::Node;
using engine::Vec3;
using engine::World;

// Each name serves twice: it selects the shape to load, and joined to the folder it becomes the
// key of the registered template, such as "Brixel/Block GamePlay/Block_00". Renaming one changes
// both.
const char* const kRegularPieceNames[18] = {"Block_00", "Block_01", "Block_02", "Block_03", "Block_04", "Block_05",
                                            "Block_06", "Block_07", "Block_08", "Block_09", "Block_10", "Block_11",
                                            "Block_12", "Block_13", "Block_14", "Block_15", "Block_16", "Block_17"};

namespace {

constexpr const char* kRegularFolder = "Brixel/Block GamePlay";
constexpr float kSlotBackdropScale = 0.62f;
constexpr float kTrayPieceScale = 0.37f;

Node* MakeCamera(World& w) {
  Node* cam = w.CreateNode("Main Camera");
  cam->AddComponent<engine::Camera>()->backgroundColor = Color::Rgb(14, 17, 34);
  cam->AddComponent<engine::CameraShake>();
  return cam;
}

// Returns the component rather than the node, because the layout needs the image itself and the
// screen fix its node.
engine::ScreenImage* MakeBackdrop(World& w, const Art& art) {
  Node* n = w.CreateNode("Backdrop");
  auto* img = n->AddComponent<engine::ScreenImage>();
  img->sprite = art.board->Get("background");
  img->sortingOrder = layer::kBackground;
  return img;
}

void SetEffectColours(game::EffectController& e) {
  // The shards take the material's tint, the glow the start colour: both in the block's colour.
  auto entry = [](int r, int g, int b) { return game::EffectColor{{Color::Rgb(r, g, b)}, Color::Rgb(r, g, b)}; };
  e.lightBlue = entry(90, 209, 255);
  e.green = entry(110, 228, 106);
  e.orange = entry(255, 165, 58);
  e.violet = entry(181, 108, 255);
  e.darkBlue = entry(74, 108, 255);
  e.pink = entry(255, 111, 181);
  e.red = entry(255, 77, 77);
}

// The tutorial's line highlight: its origin sits on the marked cell, and it covers the row from
// column 0 to 7 when the marker is in column 3 (rotated a quarter turn, the column from row 0 to 7
// when the marker is in row 3).
Node* MakeTutorialMask(World& w, Node* board, const Art& art) {
  Node* mask = w.CreateNode("TutorialMask", board);
  Node* glow = w.CreateNode("Glow", mask);
  // With the marker in column 3 the glow is centred at 3.5, the middle of columns 0 to 7. At 8.2
  // units wide it runs from -0.6 to 7.6, a little past the cells on both ends. The offset is on
  // the child so that turning the mask swings it from x to y.
  glow->localPosition = {0.5f, 0, 0};
  glow->localScale = {8.2f, 1.1f, 1};
  AddSprite(*glow, art.board->Get("line_preview"), layer::kMask, Color::White().WithAlpha(0.85f));
  auto* anim = glow->AddComponent<engine::Animation>();
  // The empty path animates the glow's own node. The first and last keys are both 0.45, so the
  // loop closes without a jump; the peak of 0.95 comes halfway, at 0.6 seconds.
  anim->AddClip({"Pulse", 1.2f, true, {{"", AnimatedProperty::Alpha, {{0, 0.45f}, {0.6f, 0.95f}, {1.2f, 0.45f}}}}});
  anim->defaultClip = "Pulse";
  mask->SetActive(false);
  return mask;
}

// The pointer that shows where to drag: a tap down at the top of its stroke, a lift at the bottom.
Node* MakeTutorialHand(World& w, Node* board, const Art& art) {
  Node* hand = w.CreateNode("TutorialHand", board);
  hand->localPosition = game::GridManager::kHandRest;
  Node* icon = w.CreateNode("Icon", hand);
  icon->localPosition = {0.35f, -0.55f, 0};
  icon->localScale = {1.3f, 1.3f, 1};
  icon->localRotation = 90;
  AddSprite(*icon, art.icons->Get("arrow"), layer::kPointer);
  auto* anim = hand->AddComponent<engine::Animation>();
  anim->AddClip({"Hand_Tutorial_MoveUp",
                 0.3f,
                 false,
                 {{"Icon", AnimatedProperty::ScaleX, {{0, 1.3f}, {0.12f, 1.05f}, {0.3f, 1.3f}}},
                  {"Icon", AnimatedProperty::ScaleY, {{0, 1.3f}, {0.12f, 1.05f}, {0.3f, 1.3f}}}}});
  anim->AddClip({"Hand_Tutorial_MoveDown", 0.3f, false, {{"Icon", AnimatedProperty::Alpha, {{0, 1}, {0.15f, 0.6f}, {0.3f, 1}}}}});
  anim->playAutomatically = false;
  return hand;
}

// Builds one tray slot: the press area on the slot's node and, as children, the backdrop, the
// holder for the piece and the gift mark. The index runs from 0 to 2, is stored in the slot and
// sets its place.
game::UI::PrepareButton* MakeSlot(World& w, Node* tray, int index, const Art& art) {
  Node* n = w.CreateNode("Slot" + std::to_string(index), tray);
  // Index 1 is the middle of the tray: the slots sit at -1.85, 0 and 1.85.
  n->localPosition = {(index - 1) * kSlotSpacing, 0, 0};
  auto* slot = n->AddComponent<game::UI::PrepareButton>();
  slot->PrepareCount = index;
  auto* area = n->AddComponent<engine::Clickable>();
  // As wide as the spacing, so neighbouring areas meet without a gap or an overlap: the middle one
  // spans -0.925 to 0.925 and the right one goes on to 2.775.
  area->size = {kSlotSpacing, 2.f};
  area->sortingOrder = layer::kTray;

  Node* backdrop = w.CreateNode("Backdrop", n);
  backdrop->localScale = {kSlotBackdropScale, kSlotBackdropScale, 1};
  AddSprite(*backdrop, art.board->Get("tray_slot"), layer::kTray - 5, Color::White().WithAlpha(0.9f));
  Node* parent = w.CreateNode("BlockParent", n);
  // Only this node carries the small piece scale. The backdrop and the gift are its siblings, so
  // their sizes do not change with it.
  parent->localScale = {kTrayPieceScale, kTrayPieceScale, 1};
  slot->BlockParent = parent;
  Node* gift = w.CreateNode("Gift", n);
  gift->localPosition = {0.62f, 0.62f, 0};
  gift->localScale = {0.42f, 0.42f, 1};
  AddSprite(*gift, art.icons->Get("gift"), layer::kTray + 5);
  gift->SetActive(false);
  slot->obj = gift;
  return slot;
}

// The ad unit ids of one network ("a-banner" ...): the stand-in networks fill any unit.
void SetUnitIds(sdk::AdsBase& net, const std::string& key) {
  net.android_app_id = key + "-app";
  net.android_bn_id = key + "-banner";
  net.android_native_id = key + "-native";
  net.android_full_id = key + "-full";
  net.android_gift_id = key + "-rewarded";
}

// The scheduler and its five networks. The adapters are children of the scheduler's node, so they
// survive scene loads with it, and a duplicate's go with the duplicate; their references are set
// before the build's creation steps run.
void MakeAds(World& w) {
  Node* adsNode = w.CreateNode("AdsHelper");
  auto* ads = adsNode->AddComponent<sdk::AdsHelper>();
  auto* a = w.CreateNode("AdsNetA", adsNode)->AddComponent<sdk::AdsNetA>();
  auto* b = w.CreateNode("AdsNetB", adsNode)->AddComponent<sdk::AdsNetB>();
  auto* c = w.CreateNode("AdsNetC", adsNode)->AddComponent<sdk::AdsNetC>();
  auto* d = w.CreateNode("AdsNetD", adsNode)->AddComponent<sdk::AdsNetD>();
  auto* e = w.CreateNode("AdsNetE", adsNode)->AddComponent<sdk::AdsNetE>();
  // Listed through the base class so that one loop can set what the networks share; the typed
  // pointers are still needed for the scheduler's own fields below.
  const std::pair<sdk::AdsBase*, const char*> nets[] = {{a, "a"}, {b, "b"}, {c, "c"}, {d, "d"}, {e, "e"}};
  for (auto [net, key] : nets) {
    // The link goes both ways: each adapter knows the scheduler, and the scheduler gets each
    // adapter below. A new network needs both.
    net->advhelper = ads;
    SetUnitIds(*net, key);
  }
  a->typeBanner = 2;  // adaptive: as wide as the screen
  ads->adsNetA = a;
  ads->adsNetB = b;
  ads->adsNetC = c;
  ads->adsNetD = d;
  ads->adsNetE = e;
}

// The SDK objects: separate roots, so that they alone survive scene loads; a later scene's copies
// find the first ones registered and destroy themselves. The dispatcher comes first, so its drain
// runs before the other frame steps.
void MakeSdkObjects(World& w) {
  sdk::MutilLanguage::Instance().initRes();
  w.CreateNode("MainThreadDispatcher")->AddComponent<sdk::MainThreadDispatcher>();
  w.CreateNode("GameHelper")->AddComponent<sdk::GameHelper>();
  w.CreateNode("SocialHelper")->AddComponent<sdk::SocialHelper>();
  w.CreateNode("NIMhelper")->AddComponent<sdk::NIMhelper>();
  w.CreateNode("ConsentHelper")->AddComponent<sdk::ConsentHelper>();
  w.CreateNode("SDKManager")->AddComponent<sdk::SDKManager>();
  MakeAds(w);
  if (!w.FindObject<PackageOverlays>(true)) {
    Node* overlays = w.CreateNode("PackageOverlays");
    w.KeepAcrossScenes(overlays);
    overlays->AddComponent<PackageOverlays>();
  }
}

// The sound player with the music (its effects arrive as the sound worker makes them) and the
// click of every button.
void MakeAudio(World& w, Node* root) {
  Node* n = w.CreateNode("AudioController", root);
  auto* source = n->AddComponent<engine::AudioSource>();
  source->clip = GetSounds().Music();
  source->loop = true;
  source->volume = sound::kSourceVolume;
  auto* audio = n->AddComponent<game::AudioController>();
  audio->_audioSource = source;
  audio->Volume = sound::kEffectVolume;
  n->AddComponent<SoundLoader>()->audio = audio;
  engine::Button::clickFeedback = [] {
    if (game::AudioController* a = game::AudioController::Instance()) a->PlayClickButton();
  };
}

}  // namespace

void BuildGameScreen(World& w) {
  MakeSdkObjects(w);
  const Art& art = GetArt();
  ShowBlockSymbols(game::Setting::ColourBlind());
  const BoardArt boardArt{art.blocks, art.board};
  MakeCamera(w);
  engine::ScreenImage* backdrop = MakeBackdrop(w, art);

  Node* root = w.CreateNode("Gameplay");
  auto* effects = root->AddComponent<game::EffectController>();
  SetEffectColours(*effects);
  MakeAudio(w, root);

  Node* content = w.CreateNode("Content", root);
  Node* board = w.CreateNode("BoardFrame", content);
  Node* panel = w.CreateNode("BoardPanel", board);
  panel->localPosition = {3.5f, 3.5f, 0};
  AddSprite(*panel, art.board->Get("board"), layer::kBoardPanel);
  Node* cellParent = w.CreateNode("CellParent", board);
  Node* tray = w.CreateNode("Spawner", content);
  Node* topBar = w.CreateNode("TopPanel", content);

  game::GameObjects objects;
  objects.grid = w.CreateNode("GridData", root)->AddComponent<game::GridData>();
  objects.grid->BlockAtlas = art.blocks;

  objects.spawner = tray->AddComponent<game::BlockSpawner>();
  for (const auto& shape : LoadPieceShapes(kRegularFolder, {std::begin(kRegularPieceNames), std::end(kRegularPieceNames)})) {
    for (const auto& block : shape.blocks)
      if (block.effect > 0) effects->EffectByBlockColor[block.color] = block.effect;
    engine::Template t = PieceTemplate(shape, boardArt, objects.grid);
    w.templates.Register(std::string(kRegularFolder) + "/" + shape.name, t);
    objects.spawner->_block.push_back(std::move(t));
  }
  for (int i = 0; i < 3; ++i) objects.spawner->_prepareButtons[i] = MakeSlot(w, tray, i, art);
  objects.change = MakeChangeMode(w, content, board, *objects.spawner);

  objects.controller = w.CreateNode("GameController", root)->AddComponent<game::GameController>();
  objects.builder = w.CreateNode("GridManager", root)->AddComponent<game::GridManager>();
  game::GridManager* builder = objects.builder;
  builder->_maskIntutorial = MakeTutorialMask(w, board, art);
  builder->_hand = MakeTutorialHand(w, board, art);
  builder->_cellObj = CellTemplate(boardArt);
  builder->_blockObj = BoardBlockTemplate(boardArt, objects.grid);
  builder->_parentBlueprints = BoardContainerTemplate();
  builder->_cellParent = cellParent;
  root->AddComponent<TutorialHand>()->builder = builder;
  objects.controller->_masktutorials = MakeTutorialMasks(w, board, tray);
  MakeTutorialCaption(board, objects.spawner->_prepareButtons[1].Get());
  objects.controller->_block = GreyCoverTemplate(*art.blocks->Get("kc_6"));
  objects.controller->_panel = MakeSweepOverlay(w, root);

  auto* fix = root->AddComponent<game::UI::ScreenFix>();
  fix->_leaf = backdrop->node();
  fix->_topPanel = topBar;
  fix->_spawner = tray;
  auto* layout = root->AddComponent<ScreenLayout>();
  layout->content = content;
  layout->board = board;
  layout->tray = tray;
  layout->topBar = topBar;
  layout->backdrop = backdrop;
  layout->screenFix = fix;
  objects.score = MakeScoreDisplay(board, topBar);
  objects.changeBtn = MakeChangeBar(topBar);
  builder->_starObj = StarTemplate(art.effects, objects.changeBtn->node());
  const SecondChanceParts second = MakeSecondChance(w, content);
  objects.secondChance = second.controller;
  objects.controller->_secondChanePanel = second.panel;
  objects.drag = MakeDragLayer(w, root, board);
  // The panels, over the whole game screen: the controller shows the game-over one, the pause
  // button the other.
  objects.controller->_gameOver = MakeGameOverPanel(w, root, objects.score);
  MakePauseButton(topBar, MakePausePanel(w, root, objects.score));
  MakeConsentPanel(w, root);
  // The missions: controller active from the first frame, list panel, completion pop-up.
  const Missions missions = MakeMissions(w, root, topBar, objects.grid);
  objects.missions = missions.achievementCtrl;
  objects.missionLog = missions.missionLog;

  // Last, with every object built: how they reach each other.
  game::WireGame(objects);
  // The chooser gives the change button back its look with the button's own clips.
  if (auto* chooser = objects.change->node()->GetComponent<ChangeChooserPanel>())
    chooser->changeButtonAnim = objects.change->ChangebtnAnim;
}

}  // namespace app
