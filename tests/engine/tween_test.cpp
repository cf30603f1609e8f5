#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/gfx/animation.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/gfx/tween.h"

using namespace engine;

namespace {

class Owner : public Component {};

void StepSeconds(World& w, double seconds) {
  // Counts 60 frames to a second; adding 0.5 rounds to the nearest frame, so 0.1 s gives 6.5, cut
  // to 6.
  const int frames = static_cast<int>(seconds * 60 + 0.5);
  for (int i = 0; i < frames; ++i) w.Step();
}

TEST(Tween, MoveScaleAndFadeReachTheirTargetsThenCallBack) {
  World w;
  Node* n = w.CreateNode("n");
  auto* sprite = n->AddComponent<SpriteRenderer>();
  sprite->color.a = 0;
  int done = 0;
  Tweens::Move(n, {3, 4, 0}, 0.5f).SetEase(Ease::OutQuad).OnComplete([&] { ++done; });
  Tweens::Scale(n, {2, 2, 1}, 0.2f);
  Tweens::Fade(n, 1, 0.2f);
  StepSeconds(w, 0.1);
  EXPECT_GT(n->WorldPosition().x, 0);
  EXPECT_LT(n->WorldPosition().x, 3);
  EXPECT_EQ(done, 0);
  // Brings the total to 0.6 s, past the longest tween of 0.5 s.
  StepSeconds(w, 0.5);
  EXPECT_EQ(n->WorldPosition(), (Vec3{3, 4, 0}));
  EXPECT_EQ(n->localScale, (Vec3{2, 2, 1}));
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  EXPECT_EQ(done, 1);
}

TEST(Tween, DelayedPathStartsFromWhereTheNodeIsAfterTheDelay) {
  World w;
  Node* n = w.CreateNode("n");
  const std::array<Vec3, 4> path{Vec3{0, 0}, Vec3{1, 2}, Vec3{2, 2}, Vec3{3, 0}};
  Tweens::Path(n, path, 0.6f).SetDelay(0.1f);
  StepSeconds(w, 0.1);
  EXPECT_EQ(n->WorldPosition(), (Vec3{0, 0, 0}));
  // After the 0.1 s delay this is 0.3 s into a 0.6 s path. Halfway along the curve y is 0.375 * 2
  // + 0.375 * 2 = 1.5, though both ends lie at 0.
  StepSeconds(w, 0.3);
  const Vec3 mid = n->WorldPosition();
  EXPECT_GT(mid.y, 1) << "a Bezier path bulges toward its control points";
  StepSeconds(w, 0.4);
  EXPECT_EQ(n->WorldPosition(), (Vec3{3, 0, 0}));
}

TEST(Tween, EndsQuietlyWhenItsTargetIsDestroyed) {
  World w;
  Node* n = w.CreateNode("n");
  bool called = false;
  Tweens::Move(n, {1, 1}, 0.2f).OnComplete([&] { called = true; });
  // One frame lets the move get under way, so the node is destroyed in the middle of it.
  w.Step();
  w.Destroy(n);
  StepSeconds(w, 0.5);
  EXPECT_FALSE(called);
  EXPECT_EQ(TweenRunner::Of(w).Count(), 0u);
}

TEST(Tween, DelayCallsBackOnce) {
  World w;
  int calls = 0;
  Tweens::Delay(*w.CreateNode("owner"), 0.25f, [&] { ++calls; });
  StepSeconds(w, 0.2);
  EXPECT_EQ(calls, 0);
  StepSeconds(w, 0.2);
  EXPECT_EQ(calls, 1);
}

TEST(Tween, DelayEndsQuietlyWithItsOwner) {
  const std::pair<const char*, void (*)(World&, Owner*)> cases[] = {
      {"owner destroyed", [](World& w, Owner* owner) { w.Destroy(owner); }},
      {"owner's node destroyed", [](World& w, Owner* owner) { w.Destroy(owner->node()); }},
  };
  for (const auto& [how, end] : cases) {
    World w;
    auto* owner = w.CreateNode("n")->AddComponent<Owner>();
    int calls = 0;
    Tweens::Delay(*owner, 0.25f, [&] { ++calls; });
    w.Step();
    end(w, owner);
    StepSeconds(w, 0.5);
    EXPECT_EQ(calls, 0) << how;
    EXPECT_EQ(TweenRunner::Of(w).Count(), 0u) << how;
  }
}

TEST(Animation, ClipPlaysByNameAndRestsOnItsLastFrame) {
  World w;
  Node* n = w.CreateNode("n");
  Node* child = w.CreateNode("hand", n);
  auto* anim = n->AddComponent<Animation>();
  // The track names the child "hand", so playing on the parent moves the child's y from 0 to 2 in
  // half a second.
  anim->AddClip({"MoveUp", 0.5f, false, {{"hand", AnimatedProperty::PositionY, {{0, 0}, {0.5f, 2}}}}});
  int finished = 0;
  anim->onFinished.Bind([&] { ++finished; });
  EXPECT_FALSE(anim->Play("Missing"));
  ASSERT_TRUE(anim->Play("MoveUp"));
  StepSeconds(w, 0.25);
  // Half of the clip has played, so y is near 1; the tolerance covers about a frame of difference.
  EXPECT_NEAR(child->localPosition.y, 1, 0.1);
  StepSeconds(w, 0.5);
  EXPECT_FLOAT_EQ(child->localPosition.y, 2);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(finished, 1);
}

TEST(Animation, DefaultClipLoops) {
  World w;
  Node* n = w.CreateNode("n");
  auto* anim = n->AddComponent<Animation>();
  anim->AddClip({"Idle", 1, true, {{"", AnimatedProperty::Rotation, {{0, 0}, {1, 360}}}}});
  anim->defaultClip = "Idle";
  // defaultClip is set after the component was added, so the node is switched off and on to start
  // it without a call to Play.
  n->SetActive(false);
  n->SetActive(true);
  StepSeconds(w, 1.5);
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  // 1.5 s is half a turn into the second pass. One frame turns 6 degrees, so a tolerance of 8
  // allows for one frame.
  EXPECT_NEAR(n->localRotation, 180, 8);
}

}  // namespace
