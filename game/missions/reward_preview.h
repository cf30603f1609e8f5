#pragma once
// A reward piece shown as a picture (a mission row, the completion pop-up): no star children, no
// animation, drawn on the given sorting order so it sits above its card.
namespace engine {
class Node;
}

namespace game {

void ShowAsPreview(engine::Node& piece, int sortingOrder);

}  // namespace game
