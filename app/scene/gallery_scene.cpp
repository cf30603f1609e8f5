#include "app/scene/gallery_scene.h"

#include <array>
#include <string>
#include <vector>

#include "app/art/art_library.h"
#include "app/art/board_art.h"
#include "app/art/icon_art.h"
#include "app/safe_area_fit.h"
#include "app/sound/sound_bank.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/text_label.h"
#include "engine/input/button.h"

// The art gallery: the board with a few blocks, a tray, every block, digit and icon sprite, and
// buttons that play the sounds; for looking at the generated art and sound (--scene Gallery).
namespace app {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec3;

// The origin is the middle of the screen, so content runs from -5 to 5 across and from -10.6 to
// kTop (10.6) upwards. BuildGallery hands the same size to SafeAreaFit, so a row added outside
// these bounds is not counted in the fit.
constexpr float kContentWidth = 10, kContentHeight = 21.2f, kTop = kContentHeight / 2;
constexpr float kBoardCentreY = 2.5f;

// Sorting orders, back to front.
enum Layer { kBackdrop = -100, kPanel = -10, kCells = 0, kBlocks = 1, kHints = 2, kUi = 10, kUiTop = 11 };

// Plays the music from the first frame, and the next sound of the bank on every tap.
class SoundPreview : public engine::Component {
 public:
  // Both pointers are plain references to components in the same scene. The source must be set
  // before the first frame, since OnFrame and PlayNext use it unchecked; the label may stay null.
  engine::AudioSource* source = nullptr;
  engine::TextLabel* label = nullptr;

  // Each tap moves one step through the bank, whichever button was hit, because the counter
  // belongs to this one component. The modulo wraps it: with 5 names the taps give 0, 1, 2, 3, 4,
  // then 0 again.
  void PlayNext() {
    const std::vector<std::string>& names = GetSounds().EffectNames();
    const std::string& name = names[next_++ % names.size()];
    source->PlayOneShot(GetSounds().Get(name));
    if (label) label->text = name;
  }

 protected:
  void OnFrame() override {
    if (musicStarted_) return;
    source->clip = GetSounds().Music();
    source->loop = true;
    source->Play();
    musicStarted_ = true;
  }

 private:
  std::size_t next_ = 0;
  bool musicStarted_ = false;
};

// Returns the node so that the caller can tint its renderer, add a button or hang children on it.
// Position and scale are local: under a scaled parent both are multiplied by the parent's scale.
Node* SpriteAt(engine::World& w, const std::string& name, Node* parent, const engine::SpriteAtlas& atlas,
               const std::string& sprite, Vec3 at, float scale, int order) {
  Node* n = w.CreateNode(name, parent);
  n->localPosition = at;
  n->localScale = {scale, scale, 1};
  auto* r = n->AddComponent<engine::SpriteRenderer>();
  r->sprite = atlas.Get(sprite);
  r->sortingOrder = order;
  return n;
}

void Tappable(Node* n, engine::Vec2 size, SoundPreview* preview) {
  auto* b = n->AddComponent<engine::Button>();
  b->size = size;
  // Every button takes the same order for taps, even on a block whose sprite is drawn lower, at
  // kBlocks.
  b->sortingOrder = kUi;
  b->onClick.Bind(preview, [preview] { preview->PlayNext(); });
}

engine::TextLabel* Label(engine::World& w, Node* parent, const std::string& text, Vec3 at, float size, Color colour) {
  Node* n = w.CreateNode("Label", parent);
  n->localPosition = at;
  auto* t = n->AddComponent<engine::TextLabel>();
  t->text = text;
  t->fontSize = size;
  t->bold = true;
  t->color = colour;
  t->sortingOrder = kUiTop;
  return t;
}

// A number of digit sprites, centred on `at`; outlines of neighbours overlap a little.
void Number(engine::World& w, Node* parent, const engine::SpriteAtlas& digits, const std::string& text, Vec3 at, float scale) {
  // The sprites are collected first because the row's full width must be known before the first
  // digit can be placed.
  std::vector<engine::SpritePtr> sprites;
  float width = 0;
  for (const char c : text) sprites.push_back(digits.Get(std::string(1, c)));
  const float overlap = 0.15f * scale;
  for (const auto& s : sprites) width += s->SizeInUnits().x * scale - overlap;
  // Three digits 0.7 wide at scale 1 step by 0.7 - 0.15 = 0.55, which makes 1.65 in all; the row
  // starts at -0.825 from the centre and the digits sit at -0.55, 0 and 0.55.
  float x = at.x - width / 2;
  Node* row = w.CreateNode("Number " + text, parent);
  for (const auto& s : sprites) {
    const float step = s->SizeInUnits().x * scale - overlap;
    // The row node stays at its parent's origin, so the digits carry the full position themselves.
    // The sprite is fetched again by its own name, which must therefore equal its key in the
    // atlas.
    SpriteAt(w, s->name, row, digits, s->name, {x + step / 2, at.y, 0}, scale, kUi);
    x += step;
  }
}

// A round button: a tinted base with a white icon.
Node* RoundButton(engine::World& w, Node* parent, const Art& art, const std::string& icon, Vec3 at, float size, Color tint,
                  SoundPreview* preview) {
  Node* n = SpriteAt(w, "Button " + icon, parent, *art.icons, "button_round", at, size, kUi);
  n->GetComponent<engine::SpriteRenderer>()->color = tint;
  // The icon is a child of the scaled base, so 0.8 is a share of the button: at size 1.05 it comes
  // out at 0.84. It needs the higher order to show above the base.
  SpriteAt(w, "Icon", n, *art.icons, icon, {0, 0.03f, 0}, 0.8f, kUiTop);
  Tappable(n, {1, 1}, preview);
  return n;
}

void BuildTopBar(engine::World& w, Node* ui, const Art& art, SoundPreview* preview) {
  const Color violet = Color::Rgb(124, 92, 255), teal = Color::Rgb(38, 190, 170);
  RoundButton(w, ui, art, "pause", {-4.3f, kTop - 0.75f, 0}, 1.05f, violet, preview);
  RoundButton(w, ui, art, "sound_on", {3.1f, kTop - 0.75f, 0}, 1.05f, teal, preview);
  RoundButton(w, ui, art, "music_on", {4.3f, kTop - 0.75f, 0}, 1.05f, teal, preview);
  SpriteAt(w, "Crown", ui, *art.icons, "crown", {-1.25f, kTop - 0.72f, 0}, 0.62f, kUi)
      ->GetComponent<engine::SpriteRenderer>()
      ->color = Color::Rgb(255, 214, 64);
  Number(w, ui, *art.digitsYellow, "2048", {0.35f, kTop - 0.72f, 0}, 0.85f);
  Number(w, ui, *art.digitsWhite, "1280", {0, kTop - 1.85f, 0}, 1.35f);
}

// The panel, 64 cells and a few pieces already placed; a row about to clear is previewed.
void BuildBoard(engine::World& w, Node* root, const Art& art, SoundPreview* preview) {
  SpriteAt(w, "Board Panel", root, *art.board, "board", {0, kBoardCentreY, 0}, 1, kPanel);
  Node* grid = w.CreateNode("Board", root);
  grid->localPosition = {-3.5f, kBoardCentreY - 3.5f, 0};
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      SpriteAt(w, "Cell", grid, *art.board, "cell", {static_cast<float>(x), static_cast<float>(y), 0}, 1, kCells);
  // (x, y, sprite) of the blocks on the board.
  struct Placed {
    int x, y;
    const char* sprite;
  };
  static constexpr Placed kPlaced[] = {{0, 0, "kc_0"},   {1, 0, "kc_1"},   {2, 0, "kc_2"}, {3, 0, "kc_3_2"}, {4, 0, "kc_4"},
                                       {5, 0, "kc_5"},   {6, 0, "kc_6"},   {0, 1, "kc_7"}, {1, 1, "kc_7"},   {2, 1, "kc_8"},
                                       {5, 1, "kc_9"},   {6, 1, "kc_9_2"}, {7, 1, "kc_9"}, {0, 2, "kc_7"},   {6, 2, "kc_1"},
                                       {7, 2, "kc_1"},   {0, 3, "kc_4_2"}, {7, 3, "kc_1"}, {3, 5, "kc_6"},   {4, 5, "kc_6"},
                                       {4, 6, "kc_6_2"}, {0, 7, "kc_2"},   {1, 7, "kc_2"}, {7, 7, "kc_8"}};
  for (const Placed& p : kPlaced) {
    Node* b =
        SpriteAt(w, "Block", grid, *art.blocks, p.sprite, {static_cast<float>(p.x), static_cast<float>(p.y), 0}, 1, kBlocks);
    Tappable(b, {1, 1}, preview);
  }
  // A dragged piece would land on (7, 0): its ghost, and the row it completes glows.
  SpriteAt(w, "Hint", grid, *art.board, "hint", {7, 0, 0}, 1, kHints)->GetComponent<engine::SpriteRenderer>()->color =
      Color::Rgb(120, 200, 255);
  for (int x = 0; x < 7; ++x)
    SpriteAt(w, "Line Preview", grid, *art.board, "line_preview", {static_cast<float>(x), 0, 0}, 1, kHints)
        ->GetComponent<engine::SpriteRenderer>()
        ->color = Color{1, 1, 1, 0.4f};
}

// Three slots, each holding a piece at tray scale.
void BuildTray(engine::World& w, Node* root, const Art& art) {
  struct Piece {
    std::vector<std::array<int, 2>> cells;
    const char* sprite;
  };
  const Piece pieces[3] = {{{{0, 0}, {1, 0}, {0, 1}, {0, 2}}, "kc_1"},
                           {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}, "kc_8_2"},
                           {{{0, 0}, {1, 0}, {2, 0}}, "kc_bomb"}};
  // Works down from the board: the slot's half height at its 0.95 scale and a gap of 0.15 are
  // taken off, so the tray moves along when kBoardCentreY changes.
  const float y = kBoardCentreY - 4.3f - art::kTraySlotUnits / 2 * 0.95f - 0.15f, scale = 0.55f;
  for (int i = 0; i < 3; ++i) {
    const float x = (i - 1) * 3.2f;
    Node* slot = SpriteAt(w, "Tray Slot", root, *art.board, "tray_slot", {x, y, 0}, 0.95f, kPanel);
    int maxX = 0, maxY = 0;
    // The largest column and row give the piece's extent, as its cells start at 0. Halving them as
    // floats centres even sizes too: a piece two cells wide gets -0.5 and 0.5.
    for (const auto& c : pieces[i].cells) maxX = std::max(maxX, c[0]), maxY = std::max(maxY, c[1]);
    // The slot is itself scaled by 0.95, so offsets and sizes are divided by it to end up at
    // exactly 0.55. The bar of three then has its blocks at -0.55, 0 and 0.55 from the slot's
    // centre.
    for (const auto& c : pieces[i].cells)
      SpriteAt(w, "Block", slot, *art.blocks, pieces[i].sprite,
               {(c[0] - maxX / 2.f) * scale / 0.95f, (c[1] - maxY / 2.f) * scale / 0.95f, 0}, scale / 0.95f, kBlocks);
  }
}

// Every block, digit and icon sprite, and the sound button.
void BuildShowcase(engine::World& w, Node* root, const Art& art, SoundPreview* preview) {
  float y = -5.35f;
  for (int i = 0; i < 10; ++i) {
    Node* b = SpriteAt(w, "Block", root, *art.blocks, "kc_" + std::to_string(i), {(i - 4.5f) * 0.92f, y, 0}, 0.84f, kBlocks);
    Tappable(b, {1, 1}, preview);
  }
  y -= 0.92f;
  for (int i = 0; i <= 10; ++i) {
    const std::string sprite = i < 10 ? "kc_" + std::to_string(i) + "_2" : "kc_bomb";
    Node* b = SpriteAt(w, "Block", root, *art.blocks, sprite, {(i - 5) * 0.86f, y, 0}, 0.8f, kBlocks);
    Tappable(b, {1, 1}, preview);
  }
  y -= 0.92f;
  Number(w, root, *art.digitsYellow, "0123456789", {-2.45f, y, 0}, 0.62f);
  Number(w, root, *art.digitsWhite, "0123456789", {2.45f, y, 0}, 0.62f);
  y -= 0.95f;
  const char* combos[] = {"2", "3", "5", "8", "10", "15", "20"};
  for (int i = 0; i < 7; ++i) SpriteAt(w, "Combo", root, *art.combo, combos[i], {(i - 3) * 1.35f, y, 0}, 0.62f, kUi);
  y -= 1.0f;
  const Color tints[] = {Color::Rgb(124, 92, 255), Color::Rgb(38, 190, 170), Color::Rgb(255, 138, 30), Color::Rgb(240, 75, 168)};
  constexpr std::size_t kPerRow = 13;
  for (std::size_t i = 0; i < art::kIconNames.size(); ++i) {
    const std::string icon(art::kIconNames[i]);
    const Vec3 at{(static_cast<float>(i % kPerRow) - 6) * 0.76f, y - static_cast<float>(i / kPerRow) * 0.98f, 0};
    if (icon == "gift") {
      Tappable(SpriteAt(w, "Icon gift", root, *art.icons, icon, at, 0.72f, kUi), {1, 1}, preview);
      continue;
    }
    RoundButton(w, root, art, icon, at, 0.7f, tints[i % 4], preview);
  }
  // The sound button shares the last row of icons, on its right.
  y -= 0.98f * static_cast<float>((art::kIconNames.size() - 1) / kPerRow);
  Node* play = SpriteAt(w, "Sound Button", root, *art.icons, "button_rect", {2.6f, y, 0}, 0.85f, kUi);
  play->localScale = {1.1f, 0.85f, 1};
  play->GetComponent<engine::SpriteRenderer>()->color = Color::Rgb(90, 200, 80);
  Tappable(play, {2.5f, 1}, preview);
  preview->label = Label(w, play, "Play a sound", {0, 0.04f, 0}, 0.36f, Color::White());
}

void BuildGallery(engine::World& w) {
  const Art& art = GetArt();
  GetSounds();  // starts making the sounds while the scene is built

  Node* backdrop = w.CreateNode("Background");
  auto* bg = backdrop->AddComponent<engine::ScreenImage>();
  bg->sprite = art.board->Get("background");
  bg->sortingOrder = kBackdrop;

  Node* cameraNode = w.CreateNode("Main Camera");
  auto* camera = cameraNode->AddComponent<engine::Camera>();
  camera->backgroundColor = Color::Rgb(11, 13, 34);
  auto* fit = cameraNode->AddComponent<SafeAreaFit>();
  fit->contentSize = {kContentWidth, kContentHeight};
  fit->camera = camera;
  fit->backdrop = bg;

  Node* root = w.CreateNode("Gallery");
  // Made before the builders run, because the buttons keep this pointer in their click handlers.
  // It sits on the root above them all.
  auto* preview = root->AddComponent<SoundPreview>();
  preview->source = root->AddComponent<engine::AudioSource>();
  preview->source->volume = 0.8f;
  BuildTopBar(w, root, art, preview);
  BuildBoard(w, root, art, preview);
  BuildTray(w, root, art);
  BuildShowcase(w, root, art, preview);
}

}  // namespace

void RegisterGalleryScene(engine::World& world) { world.RegisterScene("Gallery", BuildGallery); }

}  // namespace app
