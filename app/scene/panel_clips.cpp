#include "app/scene/panel_clips.h"

#include "app/scene/dialog_motion.h"
#include "engine/gfx/animation.h"
#include "engine/scene/node.h"
#include "game/flow/setting.h"

namespace app {

using engine::AnimatedProperty;

void PanelClips::Set(engine::Animation& anim, bool calm) {
  const float dim = DialogMotion::kDim.a;
  if (calm) {
    const float t = kCalmSeconds;
    anim.AddClip({"FadeIn",
                  t,
                  false,
                  {{"Dimmer", AnimatedProperty::Alpha, {{0, 0}, {t, dim}}},
                   {"Frame/Card", AnimatedProperty::ScaleX, {{0, 1}}},
                   {"Frame/Card", AnimatedProperty::ScaleY, {{0, 1}}},
                   {"Frame/Card", AnimatedProperty::PositionY, {{0, 0}}}}});
    anim.AddClip({"FadeOut", t, false, {{"Dimmer", AnimatedProperty::Alpha, {{0, dim}, {t, 0}}}}});
  } else {
    const float in = DialogMotion::kInSeconds, out = DialogMotion::kOutSeconds, rise = DialogMotion::kRise;
    anim.AddClip({"FadeIn",
                  in,
                  false,
                  {{"Dimmer", AnimatedProperty::Alpha, {{0, 0}, {in * 0.8f, dim}}},
                   {"Frame/Card", AnimatedProperty::ScaleX, {{0, 0.82f}, {in * 0.7f, 1.04f}, {in, 1}}},
                   {"Frame/Card", AnimatedProperty::ScaleY, {{0, 0.82f}, {in * 0.7f, 1.04f}, {in, 1}}},
                   {"Frame/Card", AnimatedProperty::PositionY, {{0, -rise}, {in, 0}}}}});
    anim.AddClip({"FadeOut",
                  out,
                  false,
                  {{"Dimmer", AnimatedProperty::Alpha, {{0, dim}, {out, 0}}},
                   {"Frame/Card", AnimatedProperty::ScaleX, {{0, 1}, {out, 0.85f}}},
                   {"Frame/Card", AnimatedProperty::ScaleY, {{0, 1}, {out, 0.85f}}},
                   {"Frame/Card", AnimatedProperty::PositionY, {{0, 0}, {out, -rise * 0.4f}}}}});
  }
  anim.defaultClip = "FadeIn";
}

void PanelClips::OnEnable() {
  if (auto* anim = node()->GetComponent<engine::Animation>()) Set(*anim, game::Setting::ReducedMotion());
}

}  // namespace app
