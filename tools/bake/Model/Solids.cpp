/*
 * Chooses the collider for a part and builds its triangles. FormOf looks at the recipe fields
 * alone; its answer goes into MakeSolid, which adds the placement, the style and the scaled size.
 * ChooseForm then has the last word on the form, and for a box or pillar Placed swaps the part's
 * own triangles for those of the simple form.
 */
#include "tools/bake/Model/Solids.h"

#include "tools/bake/Geometry/Primitives.h"
#include "tools/bake/Model/PartMesh.h"

namespace tandemere::bake {
namespace {

/// Beyond this width, players would notice that a round thing collides as an octagon.
constexpr float kWidestPillar = 3;

bool KeepsRightAngles(const Mat4& placement) {
  const Vec3 x = Direction(placement[0]), y = Direction(placement[1]), z = Direction(placement[2]);
  return std::abs(glm::dot(x, y)) + std::abs(glm::dot(y, z)) + std::abs(glm::dot(z, x)) < 1e-3f;
}

Solid::Form ChooseForm(Solid::Form natural, const Style& style, Vec3 size) {
  // A form named in the recipe is taken before the limits on roundness and width below, so a
  // pillar 5 wide stays a pillar if it was asked for.
  if (style.Solid == Style::Solidity::Box) return Solid::Form::Box;
  if (style.Solid == Style::Solidity::Pillar) return Solid::Form::Pillar;
  // A ball of few sides is a little narrower than it is tall.
  const bool round = glm::all(glm::lessThan(glm::abs(size / size.y - 1.0f), Vec3(0.1f)));
  if (natural == Solid::Form::Sphere && !round) return Solid::Form::Mesh;
  if (natural == Solid::Form::Pillar && std::max(size.x, size.z) > kWidestPillar) return Solid::Form::Mesh;
  return natural;
}

std::vector<Triangle> Placed(const Surface& surface, const Solid& solid, Quat turn = kNoRotation) {
  std::vector<Triangle> triangles;
  for (const Surface::Face& face : surface.Faces) {
    Triangle& triangle = triangles.emplace_back();
    // Works from right to left: the turn comes first, in the solid's own space, then its rotation,
    // then its position.
    for (int i = 0; i < 3; ++i) triangle[i] = solid.Position + solid.Rotation * turn * surface.Points[face.Corners[i]];
  }
  return triangles;
}

}  // namespace

Solid::Form FormOf(const ShapeKind& kind, const Value& part) {
  // These fields count by being present, so even an "arc" of 360 gives a mesh.
  const bool bent = part["bulges"] || part["rough"] || part["arc"] || part["boxy"] || part["top"];
  const bool angular = kind.Collider == Solid::Form::Pillar && part["sides"].Float(8) < 8;
  return bent || angular ? Solid::Form::Mesh : kind.Collider;
}

Solid MakeSolid(Solid::Form form, const Style& style, const Bounds& extent, const Mat4& placement, const Mesh& mesh) {
  // The column lengths are the scale along each axis: an extent 2 wide, scaled by 3, is 6 wide.
  const Vec3 scale(glm::length(placement[0]), glm::length(placement[1]), glm::length(placement[2]));
  Solid solid{.Position = TransformPoint(placement, extent.Centre()),
              .Rotation = RotationOf(placement),
              .Size = extent.Size() * scale,
              .Triangles = TrianglesOf(mesh),
              .Layer = style.Layer,
              .Trigger = style.Trigger,
              .Ground = style.Ground};
  if (KeepsRightAngles(placement)) solid.Shape = ChooseForm(form, style, solid.Size);
  // Needs Size, Position and Rotation, so it comes after they are filled in.
  if (solid.Shape == Solid::Form::Box) solid.Triangles = Placed(RoundedBox(solid.Size, 0, 1), solid);
  if (solid.Shape == Solid::Form::Pillar) {
    solid.Triangles = Placed(Extrusion(PillarCorners(solid), solid.Size.y, 0, 1), solid, FromEuler({90, 0, 0}));
  }
  return solid;
}

std::vector<Vec2> PillarCorners(const Solid& pillar) {
  Outline corners = Star(4, 0.5f, 0.5f);
  for (Vec2& corner : corners) corner *= Vec2(pillar.Size.x, pillar.Size.z);
  return corners;
}

}  // namespace tandemere::bake
