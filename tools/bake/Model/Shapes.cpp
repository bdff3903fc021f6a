/*
 * Turns a recipe part into a surface, a style and a collider. FindShapeKind picks a row of
 * kShapeKinds by the part's key, and that row's Build function reads the measurements and calls
 * the geometry primitives. Style::With lays the part's fields over the style handed down to it,
 * and PaintAt and StripeOf pick paints from the result. FormOf proposes a collider from the row
 * and the fields, and MakeSolid settles it once the placement is known.
 */
#include "tools/bake/Model/Shapes.h"

#include <algorithm>

#include "tools/bake/Geometry/Primitives.h"
#include "tools/bake/Model/PartMesh.h"

namespace tandemere::bake {
namespace {

void ReadPattern(const Value& part, Style& style) {
  // A later key wins when a part has several. Each one sets Spread as well, so a new "color" drops
  // a fade inherited from the group.
  for (const auto& [key, pattern] : {std::pair{"color", Style::Pattern::AlongY},
                                     {"bands", Style::Pattern::Bands},
                                     {"wedges", Style::Pattern::Wedges}}) {
    if (!part[key]) continue;
    style.Paints = ReadGradient(part[key]);
    style.Spread = pattern;
  }
  // Runs last to override the pattern set above. The choices stand in the order of the first five
  // Pattern values, because the index is cast: "out" is 3, which is FromY.
  if (part["fade"]) style.Spread = static_cast<Style::Pattern>(part["fade"].Choice({"y", "x", "z", "out", "radial"}));
}

void ReadSolidity(const Value& part, Style& style) {
  style.Ground = part["ground"].Bool(style.Ground);
  style.Trigger = part["trigger"].Bool(style.Trigger);
  // Ground or a trigger needs a collider, so Exact is filled in, while an inherited Box or Pillar
  // stays.
  if ((style.Ground || style.Trigger) && style.Solid == Style::Solidity::None) style.Solid = Style::Solidity::Exact;
  if (const Value solid = part["solid"]; solid.IsText()) {
    style.Solid = solid.Choice({"box", "pillar"}) == 0 ? Style::Solidity::Box : Style::Solidity::Pillar;
  } else if (solid) {
    style.Solid = solid.Bool(false) ? Style::Solidity::Exact : Style::Solidity::None;
    // A plain false also clears the flags, even those set by the same part, so that neither asks
    // for a collider that isn't there.
    if (style.Solid == Style::Solidity::None) style.Ground = style.Trigger = false;
  }
  style.Layer = part["layer"].Text(style.Layer);
}

}  // namespace

Style Style::With(const Value& part, const Rig& rig) const {
  Style style = *this;
  ReadPattern(part, style);
  ReadSolidity(part, style);
  style.Material = part["material"].Text(Material);
  style.Shade = part["shade"].Float(Shade);
  style.Faceted = part["faceted"].Bool(Faceted);
  style.Hidden = part["hidden"].Bool(Hidden);
  // A rigged recipe can also be used in a model without a rig, where it is simply rigid.
  if (const Value bones = part["bones"]; bones && !rig.Bones.empty()) {
    style.Bones.clear();
    for (const Value& name : bones.OneOrMany()) style.Bones.push_back(rig.Find(name.Text(), name));
  }
  return style;
}

int Style::StripeOf(const Surface::Face& face) const {
  const int turn = Spread == Pattern::Bands ? face.Band : Spread == Pattern::Wedges ? face.Wedge : 0;
  // The search returns the first equal paint. With red, white, red, band 5 gives 5 % 3 = 2 and
  // then index 0. Paints must not be empty, as its size is the divisor.
  return static_cast<int>(std::ranges::find(Paints, Paints[turn % Paints.size()]) - Paints.begin());
}

Paint Style::PaintAt(Vec3 point, const Surface::Face& face, const Bounds& extent) const {
  const Vec3 share = (point - extent.Min) / glm::max(extent.Size(), 1e-6f);
  // Measures from the origin, not from the centre of the extent. If x runs from -1 to 3, the
  // longer reach is 3, so a point at -1 gives -0.33.
  const Vec3 outwards = point / glm::max(glm::max(-extent.Min, extent.Max), 1e-6f);
  switch (Spread) {
    case Pattern::AlongY: return Ramp<Paint>(Paints, share.y);
    case Pattern::AlongX: return Ramp<Paint>(Paints, share.x);
    case Pattern::AlongZ: return Ramp<Paint>(Paints, share.z);
    case Pattern::FromY: return Ramp<Paint>(Paints, std::hypot(outwards.x, outwards.z));
    case Pattern::FromZ: return Ramp<Paint>(Paints, std::hypot(outwards.x, outwards.y));
    case Pattern::Bands:
    case Pattern::Wedges: break;
  }
  return Paints[StripeOf(face)];
}

namespace {

int Sides(const Value& part, int fallback) { return part["sides"].Int(3, 256, fallback); }
int Rings(const Value& part, int fallback) { return part["rings"].Int(1, 256, fallback); }
int Steps(const Value& part, int fallback) { return part["steps"].Int(1, 16, fallback); }
int Smoothing(const Value& smooth) { return smooth.Int(1, 32, 1); }

Surface Turned(const Value& part, const Profile& profile, int sides, float crease, int steps_per_band = 1) {
  return Lathe(profile, {Sides(part, sides), part["arc"].Positive(360), part["crease"].Float(crease), steps_per_band});
}

/// Stretches a surface made around the unit sphere to the part's radii.
Surface Stretched(Surface surface, const Value& part, Vec3 radii) {
  const float boxy = glm::clamp(part["boxy"].Float(0), 0.0f, 0.9f);
  for (Vec3& point : surface.Points) point = Boxy(point, boxy) * radii;
  return surface;
}

Surface BuildSphere(const Value& part) {
  // By default 12 sides give 8 rings, and few sides still give at least 2.
  const int rings = Rings(part, std::max(2, Sides(part, 12) * 2 / 3));
  return Stretched(Turned(part, CapsuleProfile(1, 2, rings), 12, 180), part, part["sphere"].Triple());
}

Surface BuildShell(const Value& part) {
  const ShellOptions options{part["edge"] ? part["edge"].Floats() : std::vector{90.0f}, Sides(part, 12), Rings(part, 4),
                             part["rim"].Float(0), part["hang"].Float(0)};
  return Stretched(Shell(options), part, part["shell"].Triple());
}

Surface BuildBox(const Value& part) { return RoundedBox(part["box"].Triple(), part["round"].Float(0), Steps(part, 1)); }

// Builds both cylinder and cone, which differ in the default top radius: a radius of 2 gives 2 or
// 0. A "top" field is a radius of its own, not a share.
Surface BuildTapered(const Value& part, const Value& size, float top_share) {
  const std::vector<Value> measures = size.Items(2);
  const float radius = measures[0].Positive(), rounding = part["round"].Float(0);
  const float top = part["top"].Float(radius * top_share);
  const Profile profile = CylinderProfile(radius, top, measures[1].Positive(), rounding, Steps(part, 1));
  // A rounded rim raises the default crease from 20 to the 180 that spheres and capsules use.
  return Turned(part, profile, 12, rounding > 0 ? 180 : 20);
}

Surface BuildCylinder(const Value& part) { return BuildTapered(part, part["cylinder"], 1); }
Surface BuildCone(const Value& part) { return BuildTapered(part, part["cone"], 0); }

Surface BuildCapsule(const Value& part) {
  const Vec2 size = part["capsule"].Pair();
  return Turned(part, CapsuleProfile(size.x, size.y, Rings(part, 6)), 10, 180);
}

Surface BuildTorus(const Value& part) {
  const Vec2 size = part["torus"].Pair();
  return Turned(part, TorusProfile(size.x, size.y, Rings(part, 6)), 16, 180);
}

Surface BuildLathe(const Value& part) {
  const int steps = Smoothing(part["smooth"]);
  // The same step count goes to the curve and to the lathe, so the steps between two listed points
  // stay one band.
  return Turned(part, Spline(part["lathe"].Pairs(2), steps, false), 12, 50, steps);
}

Surface BuildExtrusion(const Value& part) {
  return Extrusion(ReadOutline(part["extrude"], part["smooth"]), part["depth"].Positive(), part["round"].Float(0),
                   Steps(part, 1));
}

Surface BuildFence(const Value& part) {
  return Fence(ReadOutline(part["fence"], part["smooth"]), part["height"].Positive());
}

Surface BuildSheet(const Value& part) { return Sheet(ReadOutline(part["sheet"], part["smooth"])); }

Surface BuildQuad(const Value& part) {
  const Vec2 half = part["quad"].Pair() / 2.0f;
  Surface surface;
  // Seen from +z the corners run clockwise, and their order decides which side is the front.
  surface.AddQuad({-half.x, -half.y, 0}, {-half.x, half.y, 0}, {half.x, half.y, 0}, {half.x, -half.y, 0}, 0, 0, 0);
  return surface;
}

Surface BuildDisc(const Value& part) {
  const int rings = Rings(part, 1);
  const float dome = part["dome"].Float(0);
  Profile profile;
  for (int ring = rings; ring >= 0; --ring) {
    const float radius = static_cast<float>(ring) / static_cast<float>(rings);
    // The height falls with the square of the radius. With 2 rings and a dome of 0.2, radii 1, 0.5
    // and 0 get heights 0, 0.15 and 0.2.
    profile.emplace_back(radius, dome * (1 - radius * radius));
  }
  Surface surface = Turned(part, profile, 12, 180);
  const Vec2 radii = part["disc"].Pair();
  // Lays the disc, turned around y, into the xy plane with its dome along z. Swapping y and z
  // alone would mirror it and flip its faces; negating x as well makes the change a rotation.
  for (Vec3& point : surface.Points) point = {-point.x * radii.x, point.z * radii.y, point.y};
  return surface;
}

std::vector<Vec3> ReadPath(const Value& path) {
  std::vector<Vec3> points;
  for (const Value& point : path.Items(2)) points.push_back(point.Triple());
  return points;
}

Surface BuildRibbon(const Value& part) {
  const int steps = Smoothing(part["smooth"]);
  return Ribbon(Spline(ReadPath(part["ribbon"]), steps, false), part["width"].Floats(), steps);
}

Surface BuildTube(const Value& part) {
  TubeOptions options{.Radii = part["radius"].Floats(),
                      .Sides = Sides(part, 8),
                      .Flatten = part["flatten"].Positive(1),
                      .Facing = Direction(part["facing"].Triple(kForward)),
                      .Closed = part["closed"].Bool(false),
                      .StepsPerBand = Smoothing(part["smooth"])};
  const std::vector<Value> ends = part["ends"].OneOrMany();
  // The cast relies on these words being in the order of TubeEnd's values.
  const auto end_of = [](const Value& end) { return static_cast<TubeEnd>(end.Choice({"round", "flat", "open"})); };
  // A single entry is both front and back, so it shapes both ends.
  options.Ends = {end_of(ends.front()), end_of(ends.back())};
  return Tube(Spline(ReadPath(part["tube"]), options.StepsPerBand, options.Closed), options);
}

// FindShapeKind takes the first row whose key is present, so the order decides if a part has two
// keys. A row without a form keeps Mesh as its collider.
const std::vector<ShapeKind> kShapeKinds{
    {"sphere", {"sides", "rings", "arc", "boxy"}, BuildSphere, Solid::Form::Sphere},
    {"shell", {"sides", "rings", "edge", "rim", "hang", "boxy"}, BuildShell},
    {"box", {"round", "steps"}, BuildBox, Solid::Form::Box},
    {"cylinder", {"sides", "arc", "round", "steps", "top"}, BuildCylinder, Solid::Form::Pillar},
    {"cone", {"sides", "arc", "round", "steps", "top"}, BuildCone},
    {"capsule", {"sides", "rings"}, BuildCapsule, Solid::Form::Pillar},
    {"torus", {"sides", "rings", "arc"}, BuildTorus},
    {"lathe", {"sides", "arc", "smooth", "crease"}, BuildLathe},
    {"extrude", {"depth", "round", "steps", "smooth"}, BuildExtrusion},
    {"fence", {"height", "smooth"}, BuildFence},
    {"sheet", {"smooth"}, BuildSheet},
    {"quad", {}, BuildQuad},
    {"disc", {"sides", "rings", "arc", "dome"}, BuildDisc},
    {"ribbon", {"width", "smooth"}, BuildRibbon},
    {"tube", {"radius", "sides", "smooth", "flatten", "facing", "closed", "ends"}, BuildTube},
};

Outline ReadCorners(const Value& outline) {
  if (!outline.IsObject()) return outline.Pairs(3);
  outline.AllowOnly({"star", "radii", "half"});
  if (outline["star"]) {
    const Vec2 radii = outline["radii"].Pair();
    return Star(outline["star"].Int(2, 64), radii.x, radii.y);
  }
  Outline corners = outline["half"].Pairs(2);
  // Walks back up the half so that the outline closes as one loop. Corners on the axis are not
  // doubled: (0, 1), (1, 0), (0, -1) gains just (-1, 0).
  for (size_t i = corners.size(); i-- > 0;) {
    if (corners[i].x != 0) corners.push_back(corners[i] * Vec2(-1, 1));
  }
  return corners;
}

}  // namespace

const ShapeKind* FindShapeKind(const Value& part) {
  const auto found = std::ranges::find_if(kShapeKinds, [&](const ShapeKind& kind) { return bool(part[kind.Key]); });
  return found == kShapeKinds.end() ? nullptr : &*found;
}

std::vector<Vec2> ReadOutline(const Value& outline, const Value& smooth) {
  return Spline(ReadCorners(outline), Smoothing(smooth), true);
}

namespace {

/// Beyond this width, players would notice that a round thing collides as an octagon.
constexpr float kWidestPillar = 3;

bool KeepsRightAngles(const Mat4& placement) {
  // Compares unit axes, so scale alone passes. A rotation followed by uneven scaling can skew the
  // axes, and then the test fails.
  const Vec3 x = Direction(placement[0]), y = Direction(placement[1]), z = Direction(placement[2]);
  return std::abs(glm::dot(x, y)) + std::abs(glm::dot(y, z)) + std::abs(glm::dot(z, x)) < 1e-3f;
}

Solid::Form ChooseForm(Solid::Form natural, const Style& style, Vec3 size) {
  if (style.Solid == Style::Solidity::Box) return Solid::Form::Box;
  if (style.Solid == Style::Solidity::Pillar) return Solid::Form::Pillar;
  // A ball of few sides is a little narrower than it is tall.
  const bool round = glm::all(glm::lessThan(glm::abs(size / size.y - 1.0f), Vec3(0.1f)));
  // Size is measured after scaling: 0.95 by 1 by 0.95 passes as a ball, while 0.8 by 1 by 0.8
  // falls back to the mesh.
  if (natural == Solid::Form::Sphere && !round) return Solid::Form::Mesh;
  if (natural == Solid::Form::Pillar && std::max(size.x, size.z) > kWidestPillar) return Solid::Form::Mesh;
  return natural;
}

std::vector<Triangle> Placed(const Surface& surface, const Solid& solid, Quat turn = kNoRotation) {
  std::vector<Triangle> triangles;
  for (const Surface::Face& face : surface.Faces) {
    Triangle& triangle = triangles.emplace_back();
    for (int i = 0; i < 3; ++i) triangle[i] = solid.Position + solid.Rotation * turn * surface.Points[face.Corners[i]];
  }
  return triangles;
}

}  // namespace

Solid::Form FormOf(const ShapeKind& kind, const Value& part) {
  const bool bent = part["bulges"] || part["rough"] || part["arc"] || part["boxy"] || part["top"];
  // Eight stands in when no sides are given, so a plain pillar passes and one of 6 sides does not.
  const bool angular = kind.Collider == Solid::Form::Pillar && part["sides"].Float(8) < 8;
  return bent || angular ? Solid::Form::Mesh : kind.Collider;
}

Solid MakeSolid(Solid::Form form, const Style& style, const Bounds& extent, const Mat4& placement, const Mesh& mesh) {
  const Vec3 scale(glm::length(placement[0]), glm::length(placement[1]), glm::length(placement[2]));
  Solid solid{.Position = TransformPoint(placement, extent.Centre()),
              .Rotation = RotationOf(placement),
              .Size = extent.Size() * scale,
              .Triangles = TrianglesOf(mesh),
              .Layer = style.Layer,
              .Trigger = style.Trigger,
              .Ground = style.Ground};
  // A skewed placement skips this, so Shape keeps its default even if the recipe names a box.
  if (KeepsRightAngles(placement)) solid.Shape = ChooseForm(form, style, solid.Size);
  if (solid.Shape == Solid::Form::Box) solid.Triangles = Placed(RoundedBox(solid.Size, 0, 1), solid);
  if (solid.Shape == Solid::Form::Pillar) {
    // The corners are (x, z) pairs drawn as a flat outline; a quarter turn about x stands the
    // extrusion upright along y.
    solid.Triangles = Placed(Extrusion(PillarCorners(solid), solid.Size.y, 0, 1), solid, FromEuler({90, 0, 0}));
  }
  return solid;
}

std::vector<Vec2> PillarCorners(const Solid& pillar) {
  // Points and notches get the same radius, so they alternate into an octagon, stretched when x
  // and z differ.
  Outline corners = Star(4, 0.5f, 0.5f);
  for (Vec2& corner : corners) corner *= Vec2(pillar.Size.x, pillar.Size.z);
  return corners;
}

}  // namespace tandemere::bake
