#include "tools/bake/Model/PartAssembler.h"

#include <fmt/format.h>
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "tools/bake/Model/Shapes.h"

namespace tandemere::bake {

namespace {

constexpr int kMostCopies = 10000;

Mat4 Placed(Vec3 position, float yaw_degrees = 0) {
  return glm::rotate(glm::translate(Mat4(1), position), glm::radians(yaw_degrees), kUp);
}

std::vector<Mat4> Ring(const Value& ring, Vec3 usual_axis) {
  ring.AllowOnly({"count", "radius", "start", "arc", "axis"});
  const int count = ring["count"].Int(1, kMostCopies);
  const float arc = ring["arc"].Float(360);
  // Part of a circle has a copy at both ends; a whole one would have two in the same place.
  const float step = arc / static_cast<float>(std::abs(arc) < 360 ? std::max(count - 1, 1) : count);
  const Vec3 axis = ring["axis"] ? Mat3(1)[ring["axis"].Choice({"x", "y", "z"})] : usual_axis;
  const Mat4 outwards = Placed((axis == kUp ? kForward : kUp) * ring["radius"].Float(0));
  std::vector<Mat4> copies;
  for (int i = 0; i < count; ++i) {
    const float angle = glm::radians(ring["start"].Float(0) + step * static_cast<float>(i));
    copies.push_back(glm::rotate(Mat4(1), angle, axis) * outwards);
  }
  return copies;
}

std::vector<Mat4> Row(const Value& row) {
  row.AllowOnly({"count", "step", "centred"});
  const int count = row["count"].Int(1, kMostCopies);
  const float first = row["centred"].Bool(false) ? static_cast<float>(1 - count) / 2 : 0;
  const Vec3 step = row["step"].Items(2).size() == 2 ? Vec3(row["step"].Pair(), 0) : row["step"].Triple();
  std::vector<Mat4> copies;
  copies.reserve(count);
  for (int i = 0; i < count; ++i) copies.push_back(Placed(step * (first + static_cast<float>(i))));
  return copies;
}

/// A point of the xz plane drawn evenly from the scatter's rectangle or ring.
Vec2 ScatteredPoint(const Value& scatter, uint32_t seed) {
  const Vec2 draw(Random(MixSeed(seed, 1)), Random(MixSeed(seed, 2)));
  if (scatter["size"]) return (draw - 0.5f) * scatter["size"].Pair();
  const Value radius = scatter["radius"];
  const Vec2 radii = radius.IsList() ? radius.Pair() : Vec2(0, radius.Positive());
  const float distance = std::sqrt(glm::mix(radii.x * radii.x, radii.y * radii.y, draw.x));
  return Vec2(std::sin(draw.y * kTau), std::cos(draw.y * kTau)) * distance;
}

std::vector<Mat4> Scatter(const Value& scatter) {
  constexpr int kTriesPerCopy = 200;
  scatter.AllowOnly({"count", "size", "radius", "spacing", "avoid", "seed"});
  const int count = scatter["count"].Int(1, kMostCopies);
  const uint32_t seed = scatter["seed"] ? scatter["seed"].Int(0, 1 << 30) : scatter.Seed();
  std::vector<Vec3> taken;  // Circles of (x, z, radius).
  for (const Value& circle : scatter["avoid"].Items()) taken.push_back(circle.Triple());

  std::vector<Mat4> copies;
  for (int attempt = 0; std::ssize(copies) < count; ++attempt) {
    if (attempt == count * kTriesPerCopy) scatter.Fail(fmt::format("there is room for only {}", copies.size()));
    const uint32_t draw = MixSeed(seed, attempt);
    const Vec2 point = ScatteredPoint(scatter, draw);
    const auto covers = [&](Vec3 circle) { return glm::distance(point, Vec2(circle)) < circle.z; };
    if (std::ranges::any_of(taken, covers)) continue;
    taken.emplace_back(point, scatter["spacing"].Float(0));
    copies.push_back(Placed({point.x, 0, point.y}, Random(draw) * 360));
  }
  return copies;
}

std::vector<Mat4> Places(const Value& places) {
  std::vector<Mat4> copies;
  for (const Value& place : places.Items(1)) {
    const std::vector<float> numbers = place.Floats();
    if (numbers.size() < 3 || numbers.size() > 4) place.Fail("expected [x, y, z] or [x, y, z, yaw]");
    copies.push_back(Placed({numbers[0], numbers[1], numbers[2]}, numbers.size() == 4 ? numbers[3] : 0));
  }
  return copies;
}

}  // namespace

std::vector<Mat4> ReadRepetition(const Value& part, Vec3 ring_axis) {
  const Value ring = part["ring"], row = part["row"], scatter = part["scatter"], places = part["places"];
  if (bool(ring) + bool(row) + bool(scatter) + bool(places) > 1) {
    part.Fail("a part repeats in one way only: put it in a group to repeat it again");
  }
  if (ring) return Ring(ring, ring_axis);
  if (row) return Row(row);
  if (scatter) return Scatter(scatter);
  if (places) return Places(places);
  return {Mat4(1)};
}

std::vector<Vec3> ReadReflections(const Value& part) {
  const Value mirror = part["mirror"];
  std::vector<Vec3> flips{Vec3(1)};
  for (const char letter : mirror.Text("")) {
    if (letter < 'x' || letter > 'z') mirror.Fail("expected some of the letters x, y and z");
    for (Vec3 flip : std::vector(flips)) {
      flip[letter - 'x'] *= -1;
      flips.push_back(flip);
    }
  }
  return flips;
}

namespace {

constexpr int kDeepestNesting = 48;

void CheckFields(const Value& part) {
  std::vector<std::string_view> more{"parts", "use", "with"};
  if (const ShapeKind* kind = FindShapeKind(part)) {
    more = kind->Options;
    more.insert(more.end(), {kind->Key, "divide", "bulges", "rough", "mottle", "twoSided"});
  }
  // A whole recipe can be used as a part; these are the fields that only mean something at its top.
  if (part.IsWholeFile()) more.insert(more.end(), {"define", "rig", "blendShapes", "occlusion", "origin", "spawn"});
  part.AllowOnly({"params", "name",  "at",      "rotate", "scale", "mirror", "ring",    "row",    "scatter",
                  "places", "drop",  "drape",   "wrap",   "color", "fade",   "bands",   "wedges", "material",
                  "shade",  "bones", "faceted", "hidden", "solid", "ground", "trigger", "layer"},
                 more);
}

Mat4 OwnTurnAndScale(const Value& part) {
  const Value rotate = part["rotate"];
  const Vec3 angles = rotate.IsNumber() ? kUp * rotate.Float() : rotate.Triple(Vec3(0));
  const Vec3 scale = part["scale"].Triple(Vec3(1));
  if (scale.x * scale.y * scale.z == 0) part["scale"].Fail("must not be 0");
  return glm::scale(glm::mat4_cast(FromEuler(angles)), scale);
}

}  // namespace

void PartAssembler::AddRepeated(const Value& part, const Context& outer) {
  if (outer.Depth > kDeepestNesting) part.Fail("is nested too deeply: does it use itself?");
  CheckFields(part);
  const std::vector<Mat4> copies = ReadRepetition(part, kUp);
  for (const Vec3 flip : ReadReflections(part)) {
    Context context = outer;
    context.Placement = glm::scale(outer.Placement, flip);
    context.OtherSide = outer.OtherSide != (flip.x < 0);
    ++context.Depth;
    for (size_t i = 0; i < copies.size(); ++i) {
      AddCopy(copies.size() > 1 ? part.ForCopy(static_cast<int>(i)) : part, copies[i], context);
    }
  }
}

void PartAssembler::AddCopy(const Value& part, const Mat4& copy, Context context) {
  context.Placement = glm::translate(context.Placement, part["at"].Triple(Vec3(0))) * copy * OwnTurnAndScale(part);
  context.Style = context.Style.With(part, model_.Rig);
  // Only where the bones are named, so that a mirror within a left shoe doesn't hand half of it to the right foot.
  if (part["bones"] && context.OtherSide) {
    for (int& bone : context.Style.Bones) bone = model_.Rig.Opposite(bone);
  }
  if (part["drop"].Bool(false)) Drop(part, context.Placement);
  if (part["name"]) context.Node = AddNode(part["name"].Text(), context);

  std::shared_ptr<const Underlay> underlay;
  if (part["wrap"]) underlay = std::make_shared<Underlay>(BuildAlone(part["wrap"]));
  if (part["drape"].Bool(false)) underlay = Ground();
  if (underlay) {
    context.Target = underlay.get();
    context.TargetAxis = part["wrap"] ? 2 : 1;
  }
  AddContents(part, context);
}

void PartAssembler::AddContents(const Value& part, const Context& context) {
  if (const ShapeKind* kind = FindShapeKind(part)) AddShape(*kind, part, context);
  if (part["use"]) AddRepeated(part["use"].Follow(part["with"]), context);
  for (const Value& child : part["parts"].Items()) AddRepeated(child, context);
}

void PartAssembler::AddShape(const ShapeKind& kind, const Value& part, const Context& context) {
  const Style& style = context.Style;
  Surface surface = BuildSurface(kind, part);
  if (style.Faceted) surface.Facet();
  Mesh mesh = PaintSurface(surface, style, part, context.Placement);
  if (context.Target && !LayOnto(mesh, context.Target->Surface, context.Target->Caster, context.TargetAxis)) {
    part.Fail("reaches beyond what it is laid on");
  }
  if (style.Solid != Style::Solidity::None) {
    Solid solid = MakeSolid(context.Target ? Solid::Form::Mesh : FormOf(kind, part), style, surface.Extent(),
                            context.Placement, mesh);
    if (context.Node > 0) solid.Name = model_.Nodes[context.Node].Name;
    model_.Solids.push_back(std::move(solid));
  }
  if (style.Ground) {
    Append(ground_, mesh);
    ground_underlay_.reset();
  }
  if (style.Hidden) return;

  if (!model_.Rig.Bones.empty()) {
    if (style.Bones.empty()) part.Fail("a part of a rigged model needs \"bones\"");
    BindToBones(mesh, style.Bones, model_.Rig);
  }
  AddToNode(mesh, context.Node);
}

void PartAssembler::AddToNode(const Mesh& mesh, int node) {
  std::vector<Mesh>& meshes = model_.Nodes[node].Meshes;
  const auto same = std::ranges::find(meshes, mesh.Material, &Mesh::Material);
  if (same == meshes.end()) {
    meshes.push_back(mesh);
  } else {
    Append(*same, mesh);
  }
}

int PartAssembler::AddNode(const std::string& name, const Context& context) {
  const std::string base = context.OtherSide ? OppositeName(name) : name;
  std::string unique = base;
  for (int number = 2; std::ranges::count(model_.Nodes, unique, &ModelNode::Name) > 0; ++number) {
    unique = fmt::format("{}{}", base, number);
  }
  model_.Nodes.push_back({unique, context.Node, context.Placement[3], RotationOf(context.Placement), {}});
  return static_cast<int>(model_.Nodes.size() - 1);
}

void PartAssembler::Drop(const Value& part, Mat4& placement) {
  constexpr float kSky = 500;
  const auto hit = Ground()->Caster.Cast({placement[3].x, kSky, placement[3].z}, -kUp);
  if (!hit) part["drop"].Fail(fmt::format("no ground yet at x {:.2f}, z {:.2f}", placement[3].x, placement[3].z));
  placement[3].y += kSky - hit->Distance;
}

std::shared_ptr<const PartAssembler::Underlay> PartAssembler::Ground() {
  if (!ground_underlay_) ground_underlay_ = std::make_shared<Underlay>(ground_);
  return ground_underlay_;
}

Mesh BuildAlone(const Value& part) {
  Model model;
  model.Nodes.emplace_back();
  PartAssembler(model).Add(part);
  return Merged(model);
}

Mesh Merged(const Model& model) {
  Mesh whole;
  for (const ModelNode& node : model.Nodes) {
    for (const Mesh& mesh : node.Meshes) Append(whole, mesh);
  }
  return whole;
}

}  // namespace tandemere::bake
