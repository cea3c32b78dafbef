/*
 * Checks which base numbers are read out of a check line, so that a tap on the line can lead to a
 * base.
 */
#include "editor/LevelCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LevelCheck, TheBasesALineNamesComeFromItsPointers) {
  // A base named twice counts once, in order of first mention: 7, 0, 7 gives {7, 0}. A number must
  // be whole, so "2x" and "-1" give nothing.
  const struct {
    const char* line;
    std::vector<size_t> bases;
  } cases[] = {
      {"level a.json: /bases/3/radius must be > 0, got -1", {3}},
      {"level a.json: /bases/12 \"X\" overlaps /bases/4 \"Y\" (centres 1 apart)", {12, 4}},
      {"level a.json: /bases/7 \"X\" overlaps 3 bases: /bases/0 \"A\", /bases/7 \"B\"", {7, 0}},
      {"level a.json: /bases/5", {5}},
      {"level a.json: /bases must not be empty", {}},
      {"level a.json: /teams/1 \"IA1\" starts at \"B\"", {}},
      {"level a.json: /bases/2x is odd", {}},
      {"level a.json: /bases/-1/name", {}},
  };
  for (const auto& test : cases) EXPECT_EQ(editor::BasesNamed(test.line), test.bases) << test.line;
}

}  // namespace
