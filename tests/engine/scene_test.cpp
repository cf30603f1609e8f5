/*
 * Checks scene loading and node lookup in a World. Scenes are registered as builder functions
 * under a name, and a load clears the old scene's objects and runs the builder. Refs taken before
 * a reload show which objects were destroyed and which survived.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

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
