/*
 * Checks that JSON parsing reports failure through its return value and optional error string, and
 * that compact writing gives one line in insertion order. Neither direction may throw on bad
 * bytes.
 */
#include <gtest/gtest.h>

#include "engine/store/json.h"

namespace engine {
namespace {

TEST(JsonTest, ParsesARecord) {
  Json out;
  std::string error;
  ASSERT_TRUE(ParseJson(R"({"score": 12, "cells": [1, 0], "name": "Tut_1"})", out, &error));
  EXPECT_EQ(out["score"], 12);
  EXPECT_EQ(out["cells"], Json::array({1, 0}));
  EXPECT_TRUE(error.empty());
}

TEST(JsonTest, BadTextFailsWithoutThrowingAndKeepsTheOutput) {
  for (const char* text : {"", "{", R"({"a":})", "[1, 2", "nul", "{} trailing", "\xff"}) {
    Json out = {{"kept", true}};
    std::string error;
    EXPECT_FALSE(ParseJson(text, out, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(out, Json({{"kept", true}})) << text;
    // The error pointer may be left out, and bad text must still come back as plain false.
    EXPECT_FALSE(ParseJson(text, out)) << "without an error string: " << text;
  }
}

TEST(JsonTest, WriteCompactKeepsMemberOrderOnOneLine) {
  OrderedJson record;
  record["zeta"] = 1;
  record["alpha"] = {true, nullptr, 2.5};
  record["mid"] = "a\"b";
  EXPECT_EQ(WriteCompact(record), R"({"zeta":1,"alpha":[true,null,2.5],"mid":"a\"b"})");
}

TEST(JsonTest, WriteCompactReplacesInvalidUtf8InsteadOfThrowing) {
  OrderedJson record;
  record["name"] = std::string("ok\xff");
  // The lone 0xFF byte becomes U+FFFD, the three bytes EF BF BD, so the output is valid UTF-8.
  EXPECT_EQ(WriteCompact(record), "{\"name\":\"ok\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace engine
