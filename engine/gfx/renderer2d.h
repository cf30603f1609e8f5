#pragma once
// Base of everything drawn: a colour (RGBA tint), a sorting order and visibility (the component's
// enabled flag). The scene renderer asks each visible one to add its triangles.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class DrawList;

class Renderer2D : public Component {
 public:
  Color color = Color::White();
  int sortingOrder = 0;

  bool Visible() const { return Enabled(); }
  void SetVisible(bool visible) { SetEnabled(visible); }

  bool Draws() const final { return true; }
  virtual void Collect(DrawList& list, const Camera& camera) = 0;
  // The world-space box this renderer covers (for hit tests and layout), as its local rectangle.
  virtual bool LocalBounds(Vec2& min, Vec2& max) const {
    (void)min, (void)max;
    return false;
  }
};

// The component as a renderer, or none: renderers alone draw, so no cast is needed.
inline Renderer2D* AsRenderer(Component* c) { return c->Draws() ? static_cast<Renderer2D*>(c) : nullptr; }

// Adds a textured rectangle given in the node's local units to the list, in screen pixels.
class Node;
struct Sprite;
void AddLocalRect(DrawList& list, const Camera& camera, const Node& node, Vec2 min, Vec2 max, const Sprite* sprite, Vec2 uvMin,
                  Vec2 uvMax, Color color, int sortingOrder);

}  // namespace engine
