#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/signal.h"
#include "engine/core/world.h"
#include "tests/engine/recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {

class RoutineRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  // Resumes twice: after render in the frame that started it, then in the next frame after the
  // frame steps and before render.
  Routine EndOfFrameThenNext() {
    co_await EndOfFrame();
    Note("end-of-frame");
    co_await NextFrame();
    Note("routine");
  }

 protected:
  void OnStart() override {
    // The base call comes first so that "start" is still recorded ahead of anything from the
    // routine.
    Recorder::OnStart();
    StartRoutine(EndOfFrameThenNext());
  }
};

TEST(Lifecycle, OneFrameRunsItsPhasesInOrder) {
  Journal j;
  World w;
  w.pollInput = [&] { j.push_back("input"); };
  w.render = [&] { j.push_back("render"); };
  Node* n = w.CreateNode("a");
  n->AddComponent<RoutineRecorder>(&j, "a");
  // Create and enable run inside AddComponent, before any step; start waits for the next Step.
  EXPECT_EQ(j, (Journal{"a:create", "a:enable"}));
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"input", "a:start", "a:frame", "render", "a:end-of-frame"}));
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"input", "a:frame", "a:routine", "render"}));
}

TEST(Lifecycle, CreationOfABatchPrecedesEveryStartAndFrameStepsFollowCreationOrder) {
  Journal j;
  World w;
  // While the batch is open no hook runs, so a component created by EndBatch can already find all
  // the others.
  w.BeginBatch();
  Node* a = w.CreateNode("a");
  a->AddComponent<Recorder>(&j, "a");
  w.CreateNode("b", a)->AddComponent<Recorder>(&j, "b");
  EXPECT_TRUE(j.empty());
  w.EndBatch();
  w.Step();
  EXPECT_EQ(j, (Journal{"a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:frame", "b:frame"}));
}

TEST(Lifecycle, ComponentMadeDuringAFrameStartsOnTheNextFrame) {
  Journal j;
  World w;
  // A step first, so that the node joins a world that is already running.
  w.Step();
  w.CreateNode("late")->AddComponent<Recorder>(&j, "late");
  EXPECT_EQ(j, (Journal{"late:create", "late:enable"}));
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"late:start", "late:frame"}));
}

// A start skipped for a disabled component or an inactive node waits, frame after frame, for the
// enable or the activation, and comes on the frame after it; those started are not started again.
TEST(Lifecycle, AStartWaitingForAnEnableOrAnActivationComesOnTheNextFrame) {
  Journal j;
  World w;
  Recorder* off = w.CreateNode("off")->AddComponent<Recorder>(&j, "off");
  Node* hidden = w.CreateNode("hidden");
  hidden->AddComponent<Recorder>(&j, "hidden");
  w.Step();
  off->SetEnabled(false);
  hidden->SetActive(false);
  w.BeginBatch();  // created disabled
  Recorder* late = w.CreateNode("late")->AddComponent<Recorder>(&j, "late");
  late->SetEnabled(false);
  w.EndBatch();
  w.Step();
  w.Step();
  j.clear();
  late->SetEnabled(true);
  w.Step();
  EXPECT_EQ(j, (Journal{"late:enable", "late:start", "late:frame"}));
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"late:frame"}));
  j.clear();
  off->SetEnabled(true);
  hidden->SetActive(true);
  w.Step();
  EXPECT_EQ(j, (Journal{"off:enable", "hidden:enable", "off:frame", "hidden:frame", "late:frame"}));
}

// Start steps that waited through many passes still come in creation order, and one that an earlier
// start step enables comes in the same pass.
class StartEnabler : public Recorder {
 public:
  using Recorder::Recorder;
  Component* target = nullptr;

 protected:
  void OnStart() override {
    Recorder::OnStart();
    target->SetEnabled(true);
  }
};

TEST(Lifecycle, StartsThatWaitedLongForAnEnableComeInCreationOrder) {
  Journal j;
  World w;
  w.BeginBatch();
  Recorder* a = w.CreateNode("a")->AddComponent<Recorder>(&j, "a");
  Recorder* b = w.CreateNode("b")->AddComponent<Recorder>(&j, "b");
  StartEnabler* c = w.CreateNode("c")->AddComponent<StartEnabler>(&j, "c");
  Recorder* d = w.CreateNode("d")->AddComponent<Recorder>(&j, "d");
  for (Component* off : std::initializer_list<Component*>{a, b, c, d}) off->SetEnabled(false);
  c->target = d;
  w.EndBatch();
  for (int i = 0; i < 3; ++i) {  // passes that each find them still waiting
    w.CreateNode("filler")->AddComponent<Recorder>(&j, "filler");
    w.Step();
  }
  j.clear();
  c->SetEnabled(true);
  b->SetEnabled(true);
  a->SetEnabled(true);
  w.Step();
  Journal starts;
  for (const auto& entry : j)
    if (entry.ends_with(":start") || entry == "d:enable") starts.push_back(entry);
  EXPECT_EQ(starts, (Journal{"a:start", "b:start", "c:start", "d:enable", "d:start"}));
}

// A component switched off and on again steps in its place of creation, not at the end; one
// switched on by a frame step is stepped in the same frame when it comes later in creation order,
// from the next frame when it came earlier.
class Enabler : public Recorder {
 public:
  using Recorder::Recorder;
  void EnableOnNextFrame(std::vector<Component*> targets) { targets_ = std::move(targets); }

 protected:
  void OnFrame() override {
    Recorder::OnFrame();
    for (Component* c : std::exchange(targets_, {})) c->SetEnabled(true);
  }

 private:
  std::vector<Component*> targets_;
};

TEST(Lifecycle, FrameStepsKeepCreationOrderAcrossDisableAndEnable) {
  Journal j;
  World w;
  Recorder* a = w.CreateNode("a")->AddComponent<Recorder>(&j, "a");
  Recorder* b = w.CreateNode("b")->AddComponent<Recorder>(&j, "b");
  Enabler* s = w.CreateNode("s")->AddComponent<Enabler>(&j, "s");
  Recorder* c = w.CreateNode("c")->AddComponent<Recorder>(&j, "c");
  w.Step();
  b->SetEnabled(false);
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"a:frame", "s:frame", "c:frame"}));
  b->SetEnabled(true);
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"a:frame", "b:frame", "s:frame", "c:frame"}));

  a->SetEnabled(false);
  c->SetEnabled(false);
  s->EnableOnNextFrame({a, c});
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"b:frame", "s:frame", "a:enable", "c:enable", "c:frame"}));
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"a:frame", "b:frame", "s:frame", "c:frame"}));
}

// A frame step that has nothing to do leaves the steps; woken, it comes back in its place.
class Dozer : public Recorder {
 public:
  using Recorder::Recorder;
  void Wake() { SetFrameStepIdle(false); }
  bool dozes = false;      // idle after each of its frame steps
  Dozer* wakes = nullptr;  // woken in the next frame step of this one

 protected:
  void OnFrame() override {
    Recorder::OnFrame();
    if (wakes) std::exchange(wakes, nullptr)->Wake();
    if (dozes) SetFrameStepIdle(true);
  }
};

TEST(Lifecycle, AnIdleFrameStepWokenComesBackInItsPlaceInCreationOrder) {
  Journal j;
  World w;
  Dozer* a = w.CreateNode("a")->AddComponent<Dozer>(&j, "a");
  Dozer* d = w.CreateNode("d")->AddComponent<Dozer>(&j, "d");
  Dozer* c = w.CreateNode("c")->AddComponent<Dozer>(&j, "c");
  d->dozes = true;
  w.Step();
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"a:frame", "c:frame"}));
  // Woken by one before it: stepped in the same frame. By one after it: from the next frame.
  a->wakes = d;
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"a:frame", "d:frame", "c:frame"}));
  c->wakes = d;
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"a:frame", "c:frame"}));
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"a:frame", "d:frame", "c:frame"}));
  // Woken while disabled: it comes back with its enable.
  d->SetEnabled(false);
  d->Wake();
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"a:frame", "c:frame"}));
  d->SetEnabled(true);
  j.clear();
  w.Step();
  EXPECT_EQ(j, (Journal{"a:frame", "d:frame", "c:frame"}));
}

// Outside a batch the creation step runs inside AddComponent: a field it reads is set in the
// configure step, which comes first.
TEST(Lifecycle, AddComponentOutsideABatchCreatesAfterConfigureButBeforeTheCallerCanSetAField) {
  struct Sized : Component {
    int size = 0;
    int sizeAtCreation = -1;
    void OnCreate() override { sizeAtCreation = size; }
  };
  World w;
  Node* n = w.CreateNode("n");
  auto* plain = n->AddComponent<Sized>();
  plain->size = 3;
  EXPECT_EQ(plain->sizeAtCreation, 0);
  auto* configured = n->AddComponent<Sized>([](Sized& s) {
    EXPECT_NE(s.node(), nullptr);
    s.size = 3;
  });
  EXPECT_EQ(configured->sizeAtCreation, 3);
}

TEST(Lifecycle, InactiveNodeDefersCreationUntilActivated) {
  Journal j;
  World w;
  Node* n = w.CreateNode("hidden");
  // Deactivated before the component is added; the other way round, creation would run inside
  // AddComponent.
  n->SetActive(false);
  n->AddComponent<Recorder>(&j, "h");
  w.Step();
  EXPECT_TRUE(j.empty());
  n->SetActive(true);
  // Activation runs the delayed creation at once, without waiting for a step.
  EXPECT_EQ(j, (Journal{"h:create", "h:enable"}));
  n->SetActive(false);
  EXPECT_EQ(j.back(), "h:disable");
}

TEST(Lifecycle, WhatWaitedThroughManyCreationPassesIsCreatedWhenMovedUnderAnActiveNode) {
  Journal j;
  World w;
  Node* off = w.CreateNode("off");
  off->SetActive(false);
  Node* n = w.CreateNode("n", off);
  n->AddComponent<Recorder>(&j, "n");
  for (int i = 0; i < 3; ++i) w.CreateNode("filler")->AddComponent<Recorder>(&j, "filler");  // passes finding it waiting
  j.clear();
  n->SetParent(w.CreateNode("on"));
  EXPECT_EQ(j, (Journal{"n:create", "n:enable"}));
  j.clear();
  w.CreateNode("later")->AddComponent<Recorder>(&j, "later");
  EXPECT_EQ(j, (Journal{"later:create", "later:enable"})) << "created once";
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeButNotWhatWasAlreadyInactive) {
  Journal j;
  World w;
  Node* root = w.CreateNode("root");
  Node* on = w.CreateNode("on", root);
  Node* off = w.CreateNode("off", root);
  on->AddComponent<Recorder>(&j, "on");
  off->AddComponent<Recorder>(&j, "off");
  // "off" keeps its own inactive flag while the parent is switched off and on, so it gets no event
  // from either switch.
  off->SetActive(false);
  j.clear();
  root->SetActive(false);
  EXPECT_EQ(j, (Journal{"on:disable"}));
  j.clear();
  root->SetActive(true);
  EXPECT_EQ(j, (Journal{"on:enable"}));
}

TEST(Lifecycle, DestroyMakesEveryRefReadNoneAtOnce) {
  Journal j;
  World w;
  Node* parent = w.CreateNode("parent");
  Node* child = w.CreateNode("child", parent);
  auto* rec = child->AddComponent<Recorder>(&j, "c");
  Ref<Node> parentRef(parent), childRef(child);
  Ref<Recorder> recRef(rec);
  w.Destroy(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(w.FindNode("parent"), nullptr);
  // The child's hooks ran inside Destroy, disable before destroy; only the memory waits for the
  // end of the frame.
  EXPECT_EQ(j, (Journal{"c:create", "c:enable", "c:disable", "c:destroy"}));
  w.Step();  // reclaimed at the end of the frame; the refs stay none
  EXPECT_FALSE(childRef);
  // A new object in a reused slot is not mistaken for the old one.
  Node* fresh = w.CreateNode("fresh");
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(Ref<Node>(fresh));
}

// A debug build stops at the faulty line; a release build logs it and reads none.
TEST(Lifecycle, DereferencingARefThatReadsNoneIsReported) {
  World w;
  Ref<Node> dead(w.CreateNode("n"));
  w.Destroy(dead.Get());
  const Ref<Node> unset;
  LogCapture log;
  EXPECT_DEBUG_DEATH(EXPECT_EQ(dead.operator->(), nullptr), "reads as none");
  EXPECT_DEBUG_DEATH(EXPECT_EQ(unset.operator->(), nullptr), "reads as none");
#ifdef NDEBUG
  EXPECT_EQ(log.Count("Ref used after its object was destroyed"), 1u);
  EXPECT_EQ(log.Count("Ref used before it was set"), 1u);
#endif
}

TEST(Lifecycle, DelayedDestroyHappensOnTheFirstFrameAtOrPastTheDelay) {
  World w;
  Ref<Node> n(w.CreateNode("n"));
  // 3 x 1/60 = 0.05, so the third step lands on the delay itself, and reaching it is enough.
  w.Destroy(n.Get(), 0.05);  // three steps of 1/60 s
  w.Step();
  w.Step();
  EXPECT_TRUE(n);
  w.Step();
  EXPECT_FALSE(n);
}

TEST(Lifecycle, InstantiateNamesTheCopyAndRunsCreationAfterTheWholeBuild) {
  Journal j;
  World w;
  Template t{"Cell", [&j](Node& root) {
               root.AddComponent<Recorder>(&j, "root");
               root.world().CreateNode("inner", &root)->AddComponent<Recorder>(&j, "inner");
               // Written last in the build function, yet first in the journal: Instantiate holds
               // the hooks back until the build returns.
               j.push_back("built");
             }};
  Node* parent = w.CreateNode("Board");
  Node* copy = w.Instantiate(t, parent, {2, 3, 0});
  EXPECT_EQ(copy->name, "Cell(Clone)");
  EXPECT_EQ(copy->Parent(), parent);
  EXPECT_EQ(parent->Child(0), copy);
  EXPECT_EQ(copy->localPosition, (Vec3{2, 3, 0}));
  EXPECT_EQ(j, (Journal{"built", "root:create", "root:enable", "inner:create", "inner:enable"}));
}

TEST(Lifecycle, ReparentingKeepsTheWorldPosition) {
  World w;
  Node* a = w.CreateNode("a");
  a->localPosition = {1, 2, 0};
  a->localScale = {2, 2, 1};
  Node* b = w.CreateNode("b");
  b->localPosition = {5, 5, 0};
  b->SetParent(a);
  EXPECT_NEAR(b->WorldPosition().x, 5, 1e-5);
  EXPECT_NEAR(b->WorldPosition().y, 5, 1e-5);
  // The parent sits at x = 1 with scale 2, so world 5 becomes local (5 - 1) / 2 = 2, and scale 1
  // becomes 1 / 2 = 0.5.
  EXPECT_NEAR(b->localPosition.x, 2, 1e-5);
  EXPECT_NEAR(b->localScale.x, 0.5, 1e-5);
  // With false the local values stay and the world position moves: local x = 2 is now also world x
  // = 2.
  b->SetParent(nullptr, false);
  EXPECT_NEAR(b->WorldPosition().x, 2, 1e-5);
}

TEST(Lifecycle, SignalSkipsHandlersWhoseTargetIsGone) {
  World w;
  Node* target = w.CreateNode("t");
  int free = 0, bound = 0;
  Signal s;
  // Bound without a target, so it runs on both raises; the other handler stops once its node is
  // destroyed.
  s.Bind([&] { ++free; });
  s.Bind(target, [&] { ++bound; });
  s.Raise();
  w.Destroy(target);
  s.Raise();
  EXPECT_EQ(free, 2);
  EXPECT_EQ(bound, 1);
}

}  // namespace
