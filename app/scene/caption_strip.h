#pragma once
// A line of instruction in the strip between the score and the board, on a soft plate so that it
// reads over whatever the top of the screen shows: the tutorial's caption and change mode's hint.
#include <string>

#include "engine/gfx/screen_image.h"
#include "engine/gfx/text_label.h"
#include "engine/scene/node.h"

namespace app {

struct CaptionStrip {
  engine::Node* node;
  engine::TextLabel* label;
  engine::ScreenImage* plate;
};

// Under the board's frame (board units); `text` and `key` as for any label.
CaptionStrip MakeCaptionStrip(engine::Node* board, const std::string& name, const std::string& text, const std::string& key);

}  // namespace app
