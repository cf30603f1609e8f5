#pragma once
// The drag controller's process-wide flag: while the board is being built no piece can be
// picked up.
namespace game {

class BlockMoveController {
 public:
  static inline bool IsInitGame = true;
};

}  // namespace game
