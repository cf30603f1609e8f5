/*
 * Checks that a node outlives one step of its world.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

TEST(Smoke, Builds) {
  engine::World w;
  auto* n = w.CreateNode("a");
  w.Step();
  EXPECT_TRUE(n->IsAlive());
}
