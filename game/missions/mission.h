#pragma once
// One row of the mission list: title, description, progress (a bar and a percentage) or, once the
// threshold is reached, the use button that switches the reward piece into or out of the spawn
// pool; a badge while the completed entry is new; a preview of the reward piece.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/gfx/screen_image.h"
#include "engine/gfx/sprite.h"
#include "engine/gfx/text_label.h"

namespace game {

class AchievementCtrl;
class BlockSpawner;

class Mission : public engine::Component {
 public:
  static constexpr int kGiftSortingOrder = 202;
  static constexpr std::size_t kRegularPieces = 18;  // the spawner's list starts with these

  int _index = 0;
  engine::Ref<engine::TextLabel> _name, _info, _fillText;
  engine::Ref<engine::Node> _new;         // the new-entry badge
  engine::Ref<engine::Node> _giftParent;  // holds the reward piece's preview
  engine::Ref<engine::ScreenImage> _userBtn;
  engine::Ref<engine::TextLabel> _usertxt;
  engine::Ref<engine::ScreenImage> _fill;     // progress bar; its parent is the whole bar
  std::array<engine::SpritePtr, 2> _sprites;  // use button: 0 while in the pool, 1 while not
  engine::Ref<AchievementCtrl> _achievementCtrl;
  engine::Ref<BlockSpawner> _blockSpawner;

  void CreateMission(int index, int id, const std::string& name, const std::string& info, engine::Node* gift, bool isComplete,
                     bool isUser, bool isGet);
  void UserBlock();

 protected:
  void OnCreate() override;

 private:
  // The title, description and use label in the language in force (again at each change).
  void ShowTexts();
  void ShowUseButton(bool inPool);
  void ShowProgress(int progress, std::optional<int> threshold);
  void PlaceGift(engine::Node* gift);
  std::string GiftName() const;
  void AddGiftToPool();
  void RemoveGiftFromPool();

  int id_ = 0;
  std::string name_, info_;
  bool inPool_ = false;
};

}  // namespace game
