#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/gfx/camera.h"

using namespace engine;

namespace {

// Only the component that claims the instance is counted, so a duplicate leaves the counter alone.
class Service : public Component, public ProcessSingleton<Service> {
 public:
  static inline int created = 0;

 protected:
  void OnCreate() override {
    if (ClaimInstance(this)) ++created;
  }
};

class Plain : public Component {};

void BuildLevel(World& w) {
  w.CreateNode("Board")->AddComponent<Plain>();
  w.CreateNode("Services")->AddComponent<Service>();
}

TEST(Scene, ReloadKeepsTheSurvivorsAndRebuildsTheRest) {
  // The counter is static and keeps its value between tests in one process.
  Service::created = 0;
  World w;
  w.RegisterScene("Gameplay", BuildLevel);
  w.LoadScene("Gameplay");
  Ref<Node> board(w.FindNode("Board"));
  Ref<Service> service(Service::Instance());
  ASSERT_TRUE(board);
  ASSERT_TRUE(service);

  w.Step();
  // The builder runs again and adds a second Service, which fails to claim the instance and so
  // does not raise the counter.
  w.LoadScene("Gameplay");  // outside a frame: at once
  EXPECT_FALSE(board) << "scene objects are rebuilt";
  EXPECT_TRUE(w.FindNode("Board"));
  EXPECT_EQ(Service::Instance(), service.Get()) << "the first singleton survives";
  EXPECT_EQ(Service::created, 1);
  EXPECT_EQ(w.FindObjects<Service>(true).size(), 1u) << "the duplicate destroyed itself";
  EXPECT_EQ(w.ActiveScene(), "Gameplay");
}

class Reloader : public Component {
 protected:
  void OnFrame() override { world().LoadScene("Gameplay"); }
};

TEST(Scene, ALoadRequestedDuringAFrameHappensAtItsEnd) {
  World w;
  int builds = 0;
  w.RegisterScene("Gameplay", [&builds](World& world) {
    ++builds;
    world.CreateNode("Board")->AddComponent<Reloader>();
  });
  w.LoadScene("Gameplay");
  Ref<Node> first(w.FindNode("Board"));
  w.Step();
  // The first load builds once and the step once more. The new Board has a Reloader too, but its
  // load would come only in a further step.
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(first);
}

Routine CountNextFrame(int& runs) {
  co_await NextFrame();
  ++runs;
}

class Restarter : public Component {
 public:
  bool armed = false;
  int* runs = nullptr;
  RoutineId* late = nullptr;

 protected:
  void OnFrame() override {
    if (!armed) return;
    world().LoadScene("Gameplay");
    *late = StartRoutine(CountNextFrame(*runs));
  }
};

// From the request on, the leaving scene neither resumes nor starts a routine, even in the rest of
// that frame; what survives the load goes on.
TEST(Scene, ALoadRequestedDuringAFrameEndsTheLeavingScenesRoutinesAtOnce) {
  World w;
  w.RegisterScene("Gameplay", [](World& world) { world.CreateNode("Board")->AddComponent<Restarter>(); });
  w.LoadScene("Gameplay");
  Node* services = w.CreateNode("Services");
  w.KeepAcrossScenes(services);
  Plain* service = services->AddComponent<Plain>();
  w.Step();

  int leaving = 0, kept = 0;
  RoutineId late = 1;
  Restarter* restarter = w.FindObject<Restarter>();
  restarter->StartRoutine(CountNextFrame(leaving));
  service->StartRoutine(CountNextFrame(kept));
  restarter->runs = &leaving;
  restarter->late = &late;
  restarter->armed = true;
  w.Step();
  EXPECT_EQ(leaving, 0) << "the routine due in the frame of the request";
  EXPECT_EQ(late, 0u) << "a routine started after the request";
  EXPECT_EQ(kept, 1);
  EXPECT_FALSE(w.FindObject<Restarter>()->armed) << "the scene was loaded again";
}

TEST(Scene, UnknownSceneIsLoggedAndChangesNothing) {
  World w;
  w.CreateNode("kept");
  w.LoadScene("Nowhere");
  EXPECT_TRUE(w.FindNode("kept"));
}

TEST(Scene, FindObjectSkipsInactiveUnlessAsked) {
  World w;
  Node* n = w.CreateNode("n");
  n->AddComponent<Plain>();
  n->SetActive(false);
  EXPECT_EQ(w.FindObject<Plain>(), nullptr);
  EXPECT_NE(w.FindObject<Plain>(true), nullptr);
}

// The main camera is kept between look-ups: activations (a disabled camera's too), a later camera
// and a destroy must all show through.
TEST(Scene, TheMainCameraFollowsActivationCreationAndDestruction) {
  World w;
  Node* first = w.CreateNode("first");
  Camera* a = first->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), a);
  a->SetEnabled(false);
  first->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* b = w.CreateNode("second")->AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), b);
  first->SetActive(true);
  EXPECT_EQ(Camera::Main(), a);
  w.Destroy(first);
  EXPECT_EQ(Camera::Main(), b);
  {
    World inner;
    EXPECT_EQ(Camera::Main(), nullptr);
  }
  EXPECT_EQ(Camera::Main(), b);
}

TEST(Scene, ChildrenByIndexAndPath) {
  World w;
  Node* root = w.CreateNode("Root");
  Node* a = w.CreateNode("A", root);
  Node* b = w.CreateNode("B", root);
  w.CreateNode("Leaf", b);
  EXPECT_EQ(root->Child(0), a);
  EXPECT_EQ(root->Child(1), b);
  EXPECT_EQ(root->Child(2), nullptr);
  EXPECT_EQ(w.FindNode("Root/B/Leaf")->Parent(), b);
  a->SetAsLastSibling();
  // Moving A to the end turns the order A, B into B, A, so index 1 is now A.
  EXPECT_EQ(root->Child(1), a);
}

}  // namespace

// What is kept of the tree (the draw order) follows its tree version; what depends on what is
// active (start steps, look-ups of active objects) follows the structure version.
TEST(Scene, ShowingOrHidingMovesTheStructureVersionButNotTheTreeVersion) {
  World w;
  Node* parent = w.CreateNode("parent");
  Node* child = w.CreateNode("child", parent);
  Plain* plain = child->AddComponent<Plain>();
  struct Step {
    const char* name;
    std::function<void()> change;
    bool movesTree;
  };
  const Step steps[] = {
      {"hidden", [&] { child->SetActive(false); }, false},
      {"shown", [&] { child->SetActive(true); }, false},
      {"disabled", [&] { plain->SetEnabled(false); }, false},
      {"added", [&] { w.CreateNode("other", parent); }, true},
      {"moved", [&] { child->SetParent(nullptr); }, true},
      {"killed", [&] { w.Destroy(child); }, true},
  };
  for (const Step& s : steps) {
    const std::uint64_t tree = w.TreeVersion(), structure = w.StructureVersion();
    s.change();
    EXPECT_EQ(w.TreeVersion() != tree, s.movesTree) << s.name;
    EXPECT_NE(w.StructureVersion(), structure) << s.name;
  }
}

namespace {

// A node's world matrix made afresh from the local values of it and its parents.
Affine2 FreshWorldMatrix(const Node& n) {
  const Affine2 local = Affine2::Trs(n.localPosition.xy(), n.localRotation, n.localScale.xy());
  return n.Parent() ? FreshWorldMatrix(*n.Parent()) * local : local;
}

bool SameBits(const Affine2& x, const Affine2& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

}  // namespace

TEST(Scene, AKeptWorldMatrixFollowsEveryChangeOfTheNodeOrItsParents) {
  World w;
  Node* root = w.CreateNode("root");
  Node* mid = w.CreateNode("mid", root);
  Node* leaf = w.CreateNode("leaf", mid);
  Node* other = w.CreateNode("other");
  other->localPosition = {-4, 1, 0};
  other->localRotation = 15;
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root moves", [&] { root->localPosition = {3, -2, 0}; }},
      {"mid turns", [&] { mid->localRotation = 30; }},
      {"leaf grows", [&] { leaf->localScale = {2, 0.5f, 1}; }},
      {"root's turn becomes minus zero", [&] { root->localRotation = -0.f; }},
      {"mid moves to another parent", [&] { mid->SetParent(other, false); }},
      {"the other parent moves", [&] { other->localPosition = {7, 7, 0}; }},
      {"mid becomes a root", [&] { mid->SetParent(nullptr, false); }},
  };
  EXPECT_TRUE(SameBits(leaf->WorldMatrix(), FreshWorldMatrix(*leaf)));
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(SameBits(leaf->WorldMatrix(), FreshWorldMatrix(*leaf))) << what;
    EXPECT_TRUE(SameBits(mid->LocalMatrix(), Affine2::Trs(mid->localPosition.xy(), mid->localRotation, mid->localScale.xy())))
        << what;
  }
}
