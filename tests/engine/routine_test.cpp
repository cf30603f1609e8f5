#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/engine/recorder.h"

using namespace engine;
using enginetest::Journal;

namespace {

// Lives as a local inside a coroutine, so its destructor runs when the coroutine's frame is
// destroyed, even if the body never finishes. The flag must outlive the routine.
struct Probe {
  bool* freed;
  ~Probe() { *freed = true; }
};

class Waiter : public Component {
 public:
  // Zero means not resumed yet; the stepping loop in the wait test relies on it.
  std::uint64_t resumedAt = 0;
  int steps = 0;

  Routine WaitOnce(double seconds) {
    co_await Wait(seconds);
    resumedAt = world().time.frame;
  }
  Routine Tagged(Journal* j, std::string tag) {
    co_await NextFrame();
    j->push_back(tag);
  }
  // Never returns, so only an outside end can free it; steps counts its resumes.
  Routine Forever(bool* freed) {
    Probe p{freed};
    for (;;) {
      co_await NextFrame();
      ++steps;
    }
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine RunsAtOnce() {
    ++steps;
    co_await Wait(1);
    ++steps;
  }
  Routine DestroysOwnNode() {
    co_await NextFrame();
    world().Destroy(node());
    ++steps;  // the routine runs on to its next wait, then ends
    co_await NextFrame();
    ++steps;
  }
};

struct WaitCase {
  double seconds;
  std::uint64_t framesLater;
};

TEST(Routine, WaitResumesOnTheFirstFrameAtOrPastItsTime) {
  // At 60 fps a frame lasts 0.016667 s.
  const WaitCase cases[] = {{0, 1}, {1.0 / 60, 1}, {0.017, 2}, {0.05, 3}, {1.0, 60}};
  // A wait of 0.017 s is just over one frame and so takes two, while 0.05 s is exactly three and
  // must not slip to a fourth through rounding.
  for (const auto& c : cases) {
    World w;
    auto* waiter = w.CreateNode("w")->AddComponent<Waiter>();
    w.Step();
    const std::uint64_t startFrame = w.time.frame;
    waiter->StartRoutine(waiter->WaitOnce(c.seconds));
    // The bound of 70 leaves room for the longest wait, 60 frames, and keeps a routine that never
    // resumes from hanging the test.
    for (int i = 0; i < 70 && waiter->resumedAt == 0; ++i) w.Step();
    EXPECT_EQ(waiter->resumedAt - startFrame, c.framesLater) << "wait of " << c.seconds << " s";
  }
}

TEST(Routine, StartingRunsAtOnceToTheFirstWait) {
  World w;
  auto* waiter = w.CreateNode("w")->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->RunsAtOnce());
  EXPECT_EQ(waiter->steps, 1);
}

TEST(Routine, RoutinesDueInOneFrameResumeInStartOrder) {
  Journal j;
  World w;
  auto* a = w.CreateNode("a")->AddComponent<Waiter>();
  auto* b = w.CreateNode("b")->AddComponent<Waiter>();
  // Node a was created before b, yet b's routine starts first: start order decides, not the order
  // of components.
  b->StartRoutine(b->Tagged(&j, "first"));
  a->StartRoutine(a->Tagged(&j, "second"));
  b->StartRoutine(b->Tagged(&j, "third"));
  w.Step();
  EXPECT_EQ(j, (Journal{"first", "second", "third"}));
}

struct EndCase {
  const char* how;
  void (*end)(World&, Waiter*);
};

TEST(Routine, EndsAndIsFreedWithItsComponent) {
  const EndCase cases[] = {
      {"node destroyed", [](World& w, Waiter* c) { w.Destroy(c->node()); }},
      {"component destroyed", [](World& w, Waiter* c) { w.Destroy(c); }},
      {"node deactivated", [](World&, Waiter* c) { c->node()->SetActive(false); }},
      {"parent deactivated", [](World&, Waiter* c) { c->node()->Parent()->SetActive(false); }},
      {"component disabled", [](World&, Waiter* c) { c->SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    World w;
    Node* parent = w.CreateNode("parent");
    auto* waiter = w.CreateNode("w", parent)->AddComponent<Waiter>();
    bool freed = false;
    waiter->StartRoutine(waiter->Forever(&freed));
    w.Step();
    c.end(w, waiter);
    // No step runs between the end and this check, so the routine must be freed within the call
    // itself.
    EXPECT_TRUE(freed) << c.how;
    EXPECT_EQ(w.routines.RunningCount(), 0u) << c.how;
  }
}

// One component runs another's routine: whichever of the two goes first ends it, so the routine
// never resumes on a dead object.
TEST(Routine, StartedOnAnotherComponentEndsWhenEitherIsDestroyed) {
  using Pair = void (*)(World&, Waiter * owner, Waiter * subject);
  const std::pair<const char*, Pair> cases[] = {
      {"owner destroyed", [](World& w, Waiter* owner, Waiter*) { w.Destroy(owner); }},
      {"subject destroyed", [](World& w, Waiter*, Waiter* subject) { w.Destroy(subject); }},
      {"subject's node destroyed", [](World& w, Waiter*, Waiter* subject) { w.Destroy(subject->node()); }},
  };
  for (const auto& [how, end] : cases) {
    World w;
    auto* owner = w.CreateNode("owner")->AddComponent<Waiter>();
    auto* subject = w.CreateNode("subject")->AddComponent<Waiter>();
    bool freed = false;
    owner->StartRoutine(subject->Forever(&freed));
    w.Step();
    end(w, owner, subject);
    EXPECT_TRUE(freed) << how;
    EXPECT_EQ(w.routines.RunningCount(), 0u) << how;
    w.Step();
  }
}

TEST(Routine, DestroyingItsOwnerFromInsideEndsItSafely) {
  World w;
  auto* waiter = w.CreateNode("w")->AddComponent<Waiter>();
  waiter->StartRoutine(waiter->DestroysOwnNode());
  w.Step();
  EXPECT_EQ(w.routines.RunningCount(), 0u);
  // One more step shows that nothing tries to resume the routine that has ended.
  w.Step();
}

TEST(Routine, AnErrorEndsOnlyThatRoutineAndIsLogged) {
  LogCapture log;
  World w;
  auto* waiter = w.CreateNode("w")->AddComponent<Waiter>();
  bool freed = false;
  waiter->StartRoutine(waiter->Throws());
  waiter->StartRoutine(waiter->Forever(&freed));
  w.Step();
  w.Step();
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(w.routines.RunningCount(), 1u);
  // The endless routine resumed in both steps, including the one in which its neighbour threw.
  EXPECT_EQ(waiter->steps, 2);
}

TEST(Routine, InactiveComponentStartsNone) {
  World w;
  Node* n = w.CreateNode("w");
  auto* waiter = n->AddComponent<Waiter>();
  n->SetActive(false);
  // The id 0 means nothing was started. Calling RunsAtOnce only creates the coroutine; its body
  // waits for StartRoutine, so steps stays 0.
  EXPECT_EQ(waiter->StartRoutine(waiter->RunsAtOnce()), 0u);
  EXPECT_EQ(waiter->steps, 0);
}

}  // namespace
