#pragma once
// The consent panel (personalised ads and analytics, each a yes / no, the privacy page link and
// the save button). Built hidden; it opens itself whenever the SDK asks for the choices.
namespace engine {
class World;
class Node;
}  // namespace engine

namespace game::UI {
class Consent;
}

namespace app {

game::UI::Consent* MakeConsentPanel(engine::World& w, engine::Node* parent);

}  // namespace app
