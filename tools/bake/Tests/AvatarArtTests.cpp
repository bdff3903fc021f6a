/*
 * Bakes the avatar parts in the content folder and checks the finished meshes for size and fit.
 * The tests share one wardrobe, built on first use and only read afterwards.
 */
#include <gmock/gmock.h>

#include <map>

#include "platform/core/Files.h"
#include "tests/support/TestFiles.h"
#include "tools/bake/Model/Model.h"
#include "tools/bake/Model/PartAssembler.h"
#include "tools/bake/Model/PartMesh.h"
#include "tools/bake/Recipe/Value.h"

namespace tandemere::bake {
namespace {

/// The project's own avatar parts, by folder.
const std::map<std::string, std::vector<Model>>& Wardrobe() {
  static const auto wardrobe = [] {
    const std::string root = testing_support::SourcePath("content");
    // Ends with this lambda, so what is kept is built models and not values, which must not
    // outlive it.
    Library library(root);
    std::map<std::string, std::vector<Model>> parts;
    for (const std::string& path : core::ListFiles(root + "/avatars")) {
      const size_t slash = path.find('/');
      // Files directly under the avatars folder belong to no part and are skipped.
      if (slash == std::string::npos || !path.ends_with(".model.json")) continue;
      parts[path.substr(0, slash)].push_back(BuildModel(Value(library, "avatars/" + path), path));
    }
    return parts;
  }();
  return wardrobe;
}

TEST(AvatarArt, TheHeaviestOutfitIsUnderTwoThousandTriangles) {
  const auto triangles = [](const Model& model) { return Merged(model).Indices.size() / 3; };
  ASSERT_EQ(Wardrobe().size(), 15u);
  size_t total = 0;
  // Adds up the heaviest choice of each folder: one with models of 90 and 120 triangles counts
  // 120.
  for (const auto& [folder, choices] : Wardrobe()) total += triangles(std::ranges::max(choices, {}, triangles));
  EXPECT_LT(total, 2000u);
}

TEST(AvatarArt, NoBuildMovesTheHeadFromUnderTheFace) {
  const Model& body = Wardrobe().at("body").at(0);
  // Without this, a body that lost its shapes would pass with nothing compared.
  ASSERT_EQ(body.BlendShapes.size(), 7u);
  for (const Vertex& vertex : Merged(body).Vertices) {
    if (body.Rig.Bones[vertex.Joints[0]].Name != "Head") continue;
    for (const BlendShape& shape : body.BlendShapes) {
      ASSERT_LT(glm::distance(Reshaped(vertex, shape, body.Rig).Position, vertex.Position), 1e-4f) << shape.Name;
    }
  }
}

TEST(AvatarArt, ShoesAndGlovesFollowTheLimbOnTheirOwnSide) {
  for (const char* folder : {"shoes", "gloves"}) {
    for (const Model& model : Wardrobe().at(folder)) {
      for (const Vertex& vertex : Merged(model).Vertices) {
        // The product is positive only when bone and vertex lie on the same side of x = 0; a
        // vertex exactly in the middle fails too.
        ASSERT_GT(model.Rig.Bones[vertex.Joints[0]].Position.x * vertex.Position.x, 0) << model.Nodes[0].Name;
      }
    }
  }
}

}  // namespace
}  // namespace tandemere::bake
