#include "tools/bake/Model/Repetition.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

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

}  // namespace tandemere::bake
