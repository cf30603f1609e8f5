#pragma once
// One piece: its shape as cell offsets, the blocks that may carry a star, its bomb state.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class BlockObj;

enum class BombState : std::int32_t { None = 0, Bomb = 1 };

class BlockController : public engine::Component {
 public:
  std::vector<engine::Ref<BlockObj>> ListBlockStar;
  std::vector<std::int32_t> IndexX;  // column offset of each block from the origin
  std::vector<std::int32_t> IndexY;  // row offset, same order
  bool IsBomb = false;               // offered as a bomb
  bool BombActive = false;           // the offer was taken
  BombState bombState = BombState::None;

  void SetChildColor(engine::Color cl);
  void SetStar(bool check);
  void ShowRewardBtn();
};

}  // namespace game
