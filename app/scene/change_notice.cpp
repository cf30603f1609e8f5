#include "app/scene/change_notice.h"

#include "app/art/change_art.h"
#include "app/scene/dialog_motion.h"
#include "app/scene/change_parts.h"
#include "app/scene/scene_parts.h"
#include "engine/core/world.h"

namespace app {

using engine::Color;
using namespace change_ui;

namespace {
constexpr int kOrder = 160;  // over the dialogs it follows
}

void ChangeNotice::OnFrame() {
  // Once the count has run out this returns early, so Close() is asked for a single time per
  // showing.
  if (left_ <= 0) return;
  left_ -= world().time.deltaTime;
  if (left_ <= 0 && motion) motion->Close();
}

engine::Node* MakeChangeNotice(engine::Node* parent) {
  engine::Node* root = AddChild(parent, "NoVideo", {0, -1.2f, 0});
  root->SetActive(false);
  engine::Node* card = AddChild(root, "Card");
  AddImage(*card, art::ChangeArt()->Get("notice"), {5.f, 1.5f}, kOrder);
  AddImage(*AddChild(card, "Icon", {-1.85f, 0.02f, 0}), art::ChangeArt()->Get("video"), {0.7f, 0.7f}, kOrder + 1,
           Color::White().WithAlpha(0.55f));
  AddLabel(*AddChild(card, "Title", {0.35f, 0.2f, 0}), "No video available", 0.27f, Color::Rgb(255, 214, 90), kOrder + 1, true,
           "no_video_title");
  AddLabel(*AddChild(card, "Text", {0.35f, -0.2f, 0}), "Check your connection and try again.", 0.18f, Color::Rgb(190, 198, 235),
           kOrder + 1, false, "no_video_text");
  auto* motion = root->AddComponent<DialogMotion>();
  motion->card = card;
  root->AddComponent<ChangeNotice>()->motion = motion;
  return root;
}

}  // namespace app
