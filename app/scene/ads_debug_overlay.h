#pragma once
// The ads debug overlay for the game's maker: the scheduler's state as text above the board (over
// the top bar), redrawn twice a second while shown. --ads-debug shows it from the start; F2 in the
// window toggles it.
#include "engine/core/component.h"
#include "engine/gfx/text_label.h"

namespace app {

class AdsDebugOverlay : public engine::Component {
 public:
  static constexpr int kSortingOrder = 300;
  static constexpr float kRefreshSeconds = 0.5f;
  static constexpr float kFontSize = 0.13f;  // the line height, where the room allows
  static constexpr float kMargin = 0.1f;

  void Toggle() { SetShown(!shown_); }
  void SetShown(bool shown);
  bool Shown() const { return shown_; }

 protected:
  void OnFrame() override;

 private:
  void Refresh();
  float BoardTop(float fallback) const;

  bool shown_ = false;
  float untilRefresh_ = 0;
  engine::Ref<engine::Node> panel_;
  engine::Ref<engine::TextLabel> text_;
};

}  // namespace app
