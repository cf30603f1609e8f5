#pragma once
// The pause panel's row of languages: one pill per shipped text table, each named in its own
// language, the one in force lit. A tap switches every text of the game at once and keeps the
// choice for later starts.
#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/screen_image.h"

namespace app {

class LanguageChooser : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ScreenImage>> pills;  // by language index

  void Choose(int lang);

 protected:
  void OnEnable() override;

 private:
  void Light() const;
};

// The row at height y of the card, centred.
LanguageChooser* MakeLanguageChooser(engine::Node* card, float y, int order);

}  // namespace app
