/*
 * Gives the bake tests a temporary content folder and a library reading from it, and turns JSON
 * text into a recipe value by way of a real file.
 */
#pragma once

#include <gmock/gmock.h>

#include "tests/support/TestFiles.h"
#include "tools/bake/Recipe/Value.h"

namespace tandemere::bake {

/// A content folder with a small palette and a two-legged rig, in which a test writes its recipes.
class Workshop : public testing::Test {
 protected:
  Workshop() {
    folder_.Write("palette.json", R"({"red": "#ff0000", "dim": "red*0.5"})");
    // Only the left leg is written; the tests expect its right twin as well. The leg hangs
    // straight from 1 to 0 in two pieces of 0.5, so lowering the hips is what lets a foot step
    // out.
    folder_.Write("legs.rig.json", R"({
      "bones": {
        "Hips": {"at": [0, 1, 0]},
        "LeftThigh": {"parent": "Hips", "at": [-0.2, 1, 0]},
        "LeftShin": {"parent": "LeftThigh", "at": [-0.2, 0.5, 0]},
        "LeftFoot": {"parent": "LeftShin", "at": [-0.2, 0, 0], "tip": [-0.2, 0, 0.2], "bend": [0, 0, 1]}},
      "blendShapes": {"Stout": [{"bones": "LeftShin", "girth": 2}]}})");
  }

  Value Recipe(std::string_view json) {
    // A fresh name for each call lets one test make several recipes without overwriting an earlier
    // one.
    const std::string name = "recipe" + std::to_string(++count_) + ".json";
    folder_.Write(name, json);
    return Value(library_, name);
  }

  testing_support::TemporaryFolder folder_;
  // Built from the folder's path, so folder_ must stay declared before it.
  Library library_{folder_.Path()};
  int count_ = 0;
};

MATCHER_P(IsNear, expected, "") { return glm::distance(arg, expected) < 2e-3f; }

}  // namespace tandemere::bake
