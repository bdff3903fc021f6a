/*
 * Builds the baker's basic solids and sheets as surfaces of quads and triangles. Round shapes are
 * made as rings of points that Bridge joins in pairs: Lathe turns a profile into rings, Tube
 * places them along a path, and Shell lowers them from a pole. Extrusion, Fence and Sheet start
 * from a flat outline instead, which they first make anticlockwise so that insets and caps come
 * out the right way round. The order of points decides which way a face looks, so lower and upper
 * rings cannot be exchanged freely. Band and patch numbers are passed along with each face.
 */
#include "tools/bake/Geometry/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tandemere::bake {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

Vec2 InwardNormal(Vec2 from, Vec2 to) { return Vec2(Direction(Vec3(from.y - to.y, to.x - from.x, 0))); }

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
  return glm::distance(point, Vec2(NearestOnSegment(Vec3(point, 0), Vec3(from, 0), Vec3(to, 0))));
}

/// Whether a corner can be cut off: it is convex and no remaining corner lies in it.
bool IsEar(const Outline& outline, const std::vector<int>& remaining, const std::array<int, 3>& corners) {
  const Vec2 a = outline[corners[0]], b = outline[corners[1]], c = outline[corners[2]];
  // A corner on a straight line has a zero cross product and is refused, as cutting it would give
  // a triangle without area.
  if (Cross(b - a, c - b) <= 0) return false;
  return std::ranges::none_of(remaining, [&](int index) {
    const Vec2 p = outline[index];
    if (p == a || p == b || p == c) return false;
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
  });
}

}  // namespace

// The sum is twice the signed area, negative for a clockwise outline. Reversing changes the corner
// indices, so callers must index the returned outline, not their own.
Outline Anticlockwise(Outline outline) {
  float area = 0;
  for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  if (area < 0) std::ranges::reverse(outline);
  return outline;
}

// Each corner stays at its index, which lets Extrusion join two insets of one outline side by
// side. The floor of 0.25 limits a corner's move to about 2.83 times `distance`.
Outline Inset(const Outline& outline, float distance) {
  const size_t count = outline.size();
  Outline inset;
  for (size_t i = 0; i < count; ++i) {
    const Vec2 before = InwardNormal(outline[(i + count - 1) % count], outline[i]);
    const Vec2 after = InwardNormal(outline[i], outline[(i + 1) % count]);
    // The floor keeps a needle-sharp corner from shooting across the shape.
    inset.push_back(outline[i] + (before + after) * distance / std::max(1 + glm::dot(before, after), 0.25f));
  }
  return inset;
}

Outline Star(int points, float outer_radius, float inner_radius) {
  Outline outline;
  for (int i = 0; i < 2 * points; ++i) {
    // Corners alternate between the radii at half the spacing of the points: five points give ten
    // corners, 36 degrees apart, running anticlockwise from the top.
    const float angle = kPi * static_cast<float>(i) / static_cast<float>(points);
    outline.push_back(Vec2(-std::sin(angle), std::cos(angle)) * (i % 2 == 0 ? outer_radius : inner_radius));
  }
  return outline;
}

// A simple outline of n corners gives n - 2 triangles, each listed as previous, cut and next
// corner and so anticlockwise like the outline. For a unit square both diagonals tie, the first
// corner wins, and the result is {3, 0, 1} and {3, 1, 2}.
std::vector<std::array<int, 3>> Triangulate(const Outline& outline) {
  std::vector<int> remaining(outline.size());
  std::iota(remaining.begin(), remaining.end(), 0);
  std::vector<std::array<int, 3>> triangles;
  while (remaining.size() >= 3) {
    const size_t count = remaining.size();
    const auto corners_at = [&](size_t i) {
      return std::array{remaining[(i + count - 1) % count], remaining[i], remaining[(i + 1) % count]};
    };
    // Taking the ear with the shortest cut avoids slivers, which shade badly.
    size_t best = 0;
    float shortest = kInfinity;
    for (size_t i = 0; i < count; ++i) {
      const auto corners = corners_at(i);
      const float cut = glm::distance(outline[corners[0]], outline[corners[2]]);
      if (cut >= shortest || !IsEar(outline, remaining, corners)) continue;
      best = i;
      shortest = cut;
    }
    if (shortest < kInfinity) triangles.push_back(corners_at(best));
    remaining.erase(remaining.begin() + static_cast<ptrdiff_t>(best));
  }
  return triangles;
}

float SignedDistance(const Outline& outline, Vec2 point) {
  float distance = kInfinity;
  bool inside = false;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()];
    distance = std::min(distance, DistanceToSegment(point, from, to));
    const bool spans = (from.y > point.y) != (to.y > point.y);
    if (spans && (Cross(to - from, point - from) > 0) == (to.y > from.y)) inside = !inside;
  }
  return inside ? -distance : distance;
}

// The line is open: nothing joins the last point to the first. Fewer than two points give
// infinity.
float DistanceToLine(const std::vector<Vec2>& points, Vec2 point) {
  float distance = kInfinity;
  for (size_t i = 1; i < points.size(); ++i) {
    distance = std::min(distance, DistanceToSegment(point, points[i - 1], points[i]));
  }
  return distance;
}

namespace {

using Ring = std::vector<Vec3>;

float Share(size_t part, size_t whole) { return static_cast<float>(part) / static_cast<float>(whole); }

/// The point at an angle from +z towards +x.
Vec3 Around(float angle, float radius, float height) {
  return {std::sin(angle) * radius, height, std::cos(angle) * radius};
}

/// Fills the gap between two rings of equal length. Seen from outside, they run left to right with `upper` above.
void Bridge(Surface& surface, const Ring& lower, const Ring& upper, bool closed, int band, int patch) {
  // An open strip stops one point early, while a closed one wraps from the last point back to the
  // first. The quad goes lower left, lower right, upper right, upper left, which is anticlockwise
  // from outside.
  for (size_t i = 0; i + (closed ? 0 : 1) < lower.size(); ++i) {
    const size_t next = (i + 1) % lower.size();
    surface.AddQuad(lower[i], lower[next], upper[next], upper[i], band, static_cast<int>(i), patch);
  }
}

// Compares cosines, so a smaller dot product means a larger turn. With a limit of 50 degrees, a
// right angle (0 against 0.64) is sharp and a 45 degree turn (0.71) is not.
bool TurnsSharply(Vec2 before, Vec2 corner, Vec2 after, float degrees) {
  const Vec3 in = Direction(Vec3(corner - before, 0)), out = Direction(Vec3(after - corner, 0));
  return glm::dot(in, out) < std::cos(glm::radians(degrees));
}

/// (inset, offset from the middle) across a slab of the given thickness whose two rims are rounded.
std::vector<Vec2> RoundedSlab(float thickness, float rounding, int steps) {
  // Callers limit `rounding` to half the thickness, or the two rims would overlap. Thickness 2,
  // rounding 0.5 and one step give (0.5, -1), (0, -0.5), (0, 0.5), (0.5, 1).
  if (rounding <= 0) return {{0, -thickness / 2}, {0, thickness / 2}};
  std::vector<Vec2> levels;
  for (const int half : {0, 1}) {
    const float centre = (thickness / 2 - rounding) * (half ? 1.0f : -1.0f);
    for (int step = 0; step <= steps; ++step) {
      const float angle = (static_cast<float>(half) + Share(step, steps)) * kPi / 2;
      levels.emplace_back(rounding * (1 - std::sin(angle)), centre - rounding * std::cos(angle));
    }
  }
  return levels;
}

void Cap(Surface& surface, const Outline& outline, float z, bool front, int band, int patch) {
  for (auto [a, b, c] : Triangulate(outline)) {
    // Triangulate's triangles face +z; exchanging two corners turns the back cap towards -z.
    if (!front) std::swap(b, c);
    surface.AddTriangle(Vec3(outline[a], z), Vec3(outline[b], z), Vec3(outline[c], z), band, 0, patch);
  }
}

/// One cross-section of a tube.
struct Section {
  Vec3 Centre;
  Vec3 Along;
  Vec3 Facing;
  float Radius;
};

// Needs at least two points, as the radius is read at i / (count - 1) of the way along. The facing
// starts from the options and is then carried from one section to the next.
std::vector<Section> Sections(const std::vector<Vec3>& path, const TubeOptions& options) {
  const size_t count = path.size();
  std::vector<Section> sections;
  Vec3 facing = options.Facing;
  for (size_t i = 0; i < count; ++i) {
    const Vec3 before = path[i > 0 ? i - 1 : options.Closed ? count - 1 : 0];
    const Vec3 after = path[i + 1 < count ? i + 1 : options.Closed ? 0 : i];
    // Adds unit directions, so a long segment does not outweigh a short one. At an open end the
    // missing neighbour is the point itself, whose zero direction leaves just the one real segment
    // to decide.
    const Vec3 along = Direction(Direction(path[i] - before, Vec3(0)) + Direction(after - path[i], Vec3(0)));
    // Carrying the last section's facing forward keeps the tube from twisting.
    facing = Direction(facing - along * glm::dot(facing, along), Perpendicular(along));
    sections.push_back({path[i], along, facing, Ramp<float>(options.Radii, Share(i, count - 1))});
  }
  return sections;
}

// Side 0 lies towards the section's facing. `advance` shifts the ring along the path in units of
// the radius, and `Flatten` scales just the facing direction, so the width across is unaffected.
Ring RingOf(const Section& section, const TubeOptions& options, float scale = 1, float advance = 0) {
  const Vec3 centre = section.Centre + section.Along * (advance * section.Radius);
  const Vec3 across = glm::cross(section.Along, section.Facing);
  Ring ring;
  for (int side = 0; side < options.Sides; ++side) {
    const Vec3 unit = Around(kTau * Share(side, options.Sides), section.Radius * scale, 0);
    ring.push_back(centre + across * unit.x + section.Facing * (unit.z * options.Flatten));
  }
  return ring;
}

/// Closes a tube at its start (`outward` -1) or its end (+1).
void CloseTube(Surface& surface, const Section& section, const TubeOptions& options, float outward, int band) {
  const TubeEnd end = options.Ends[outward > 0];
  if (end == TubeEnd::Open) return;
  const bool round = end == TubeEnd::Round;
  // A round end takes a quarter of the sides as steps: 12 sides give rings at 30, 60 and 90
  // degrees. A flat end is a single step straight to the centre.
  const int steps = round ? std::max(1, options.Sides / 4) : 1;
  Ring inner = RingOf(section, options);
  for (int step = 1; step <= steps; ++step) {
    const float angle = Share(step, steps) * kPi / 2;
    // Exactly 0 at the last step, so that the ring's points coincide; the cosine of a rounded
    // right angle would leave a tiny hole.
    const float scale = step == steps ? 0 : std::cos(angle);
    Ring outer = RingOf(section, options, scale, round ? outward * std::sin(angle) : 0);
    // At the start of the tube the new ring lies before the old one, so the two swap roles to keep
    // the faces outward. A flat end gets a patch other than the wall's 0.
    Bridge(surface, outward > 0 ? inner : outer, outward > 0 ? outer : inner, true, band, round ? 0 : 1);
    inner = std::move(outer);
  }
}

float EdgeAt(const ShellOptions& options, int side) {
  // One entry for each side is read directly. Otherwise the entries are stops from front to back,
  // mirrored on both halves: with 8 sides, sides 2 and 6 both read the middle of the ramp.
  if (std::ssize(options.Edge) == options.Sides) return glm::radians(options.Edge[side]);
  return glm::radians(Ramp<float>(options.Edge, 1 - std::abs(1 - 2 * Share(side, options.Sides))));
}

Ring ShellRing(const ShellOptions& options, float descent, float scale) {
  Ring ring;
  for (int side = 0; side < options.Sides; ++side) {
    const float polar = EdgeAt(options, side) * descent;
    Vec2 point(std::sin(polar), std::cos(polar));
    // Below the equator the sphere is blended with a straight drop at radius 1 that is as long as
    // the arc it replaces. At 120 degrees the sphere gives (0.87, -0.5) and a full `Hang` gives
    // (1, -0.52). Both agree at the equator, so there is no step.
    if (polar > kPi / 2) point = glm::mix(point, Vec2(1, kPi / 2 - polar), options.Hang);
    ring.push_back(Around(kTau * Share(side, options.Sides), point.x, point.y) * scale);
  }
  return ring;
}

}  // namespace

// The profile must run upwards along its outer side, since each point's ring becomes the lower one
// for the next. A crease in the profile starts a new patch.
Surface Lathe(const Profile& profile, const LatheOptions& options) {
  const bool closed = options.Arc >= 360;
  const float arc = glm::radians(options.Arc);
  const auto ring_at = [&](Vec2 point) {
    Ring ring;
    // An open arc needs one more point than it has sides and is centred on +z: 180 degrees with 4
    // sides gives -90, -45, 0, 45 and 90.
    for (int side = 0; side < options.Sides + (closed ? 0 : 1); ++side) {
      ring.push_back(Around(arc * (Share(side, options.Sides) - (closed ? 0 : 0.5f)), point.x, point.y));
    }
    return ring;
  };
  Surface surface;
  int patch = 0;
  for (size_t i = 1; i < profile.size(); ++i) {
    if (i > 1 && TurnsSharply(profile[i - 2], profile[i - 1], profile[i], options.Crease)) ++patch;
    const int band = static_cast<int>(i - 1) / options.StepsPerBand;
    Bridge(surface, ring_at(profile[i - 1]), ring_at(profile[i]), closed, band, patch);
  }
  return surface;
}

// Starts and ends on the axis, so that Lathe closes the bottom and top as well. Radii of 1, height
// 2 and no rounding give (0, -1), (1, -1), (1, 1), (0, 1).
Profile CylinderProfile(float bottom_radius, float top_radius, float height, float rounding, int steps) {
  Profile profile{{0, -height / 2}};
  for (const Vec2 level : RoundedSlab(height, std::min(rounding, height / 2), steps)) {
    const float radius = glm::mix(bottom_radius, top_radius, level.y / height + 0.5f);
    const Vec2 point(std::max(radius - level.x, 0.0f), level.y);
    // Coinciding points are dropped, because a leg without length has no direction for the crease
    // test to compare.
    if (glm::distance(point, profile.back()) > 1e-5f) profile.push_back(point);
  }
  profile.emplace_back(0, height / 2);
  return profile;
}

Profile CapsuleProfile(float radius, float height, int rings) {
  // Half the length of the straight wall. A height of no more than twice the radius leaves 0, and
  // the result is a plain sphere of the given radius.
  const float shift = std::max(height / 2 - radius, 0.0f);
  // An even count puts a ring on the equator, which is then added twice, once for each end of the
  // wall. Radius 1, height 4 and 4 rings give heights -2, -1.71, -1, 1, 1.71 and 2.
  if (shift > 0) rings += rings % 2;
  Profile profile;
  for (int ring = 0; ring <= rings; ++ring) {
    const float angle = kPi * Share(ring, rings);
    const Vec2 point(ring == rings ? 0 : radius * std::sin(angle), -radius * std::cos(angle));
    if (shift > 0 && 2 * ring == rings) profile.push_back(point - Vec2(0, shift));
    profile.push_back(point + Vec2(0, 2 * ring < rings ? -shift : shift));
  }
  return profile;
}

Profile TorusProfile(float radius, float thickness, int rings) {
  Profile profile;
  for (int ring = 0; ring <= rings; ++ring) {
    // The remainder makes the last point exactly equal to the first, so the seam closes. The
    // circle starts at the hole and goes under first, which makes the outer side rise as Lathe
    // needs.
    const float angle = kTau * Share(ring % rings, rings);
    profile.emplace_back(radius - thickness * std::cos(angle), -thickness * std::sin(angle));
  }
  return profile;
}

Surface RoundedBox(Vec3 size, float rounding, int steps) {
  rounding = std::min({rounding, size.x / 2, size.y / 2, size.z / 2});
  const Vec3 inner = size / 2.0f - rounding;
  // In the order that Around sweeps: corner 0 covers +z to +x, corner 1 covers +x to -z, and so
  // on. Another order would make the rings cross themselves.
  const std::array<Vec3, 4> corners{
      {{inner.x, 0, inner.z}, {inner.x, 0, -inner.z}, {-inner.x, 0, -inner.z}, {-inner.x, 0, inner.z}}};
  Surface surface;
  Ring lower;
  for (const Vec2 level : RoundedSlab(size.y, rounding, steps)) {
    Ring ring;
    for (int corner = 0; corner < 4; ++corner) {
      for (int step = 0; step <= steps; ++step) {
        const float angle = (static_cast<float>(corner) + Share(step, steps)) * kPi / 2;
        // The corner radius falls to 0 at the outermost levels, where the ring shrinks onto the
        // four points that the top and bottom quads use.
        ring.push_back(corners[corner] + Around(angle, rounding - level.x, level.y));
      }
    }
    if (!lower.empty()) Bridge(surface, lower, ring, true, 1, 0);
    lower = std::move(ring);
  }
  const Vec3 top = kUp * size.y / 2.0f;
  // Listed in reverse of the top quad so that this one faces down.
  surface.AddQuad(corners[3] - top, corners[2] - top, corners[1] - top, corners[0] - top, 0, 0, 0);
  surface.AddQuad(corners[0] + top, corners[1] + top, corners[2] + top, corners[3] + top, 2, 0, 0);
  if (rounding <= 0) surface.Facet();
  return surface;
}

Surface Extrusion(const Outline& outline, float depth, float rounding, int steps) {
  constexpr float kCrease = 50;
  rounding = std::min(rounding, depth / 2);
  const Outline corners = Anticlockwise(outline);
  const size_t count = corners.size();
  const std::vector<Vec2> levels = RoundedSlab(depth, rounding, steps);
  Surface surface;
  // Both insets come from the same corners, so equal indices belong together. Without rounding
  // there is a single pass, and a square outline's sides get patches 2 to 5.
  for (size_t level = 1; level < levels.size(); ++level) {
    const Outline back = Inset(corners, levels[level - 1].x), front = Inset(corners, levels[level].x);
    const float back_z = levels[level - 1].y, front_z = levels[level].y;
    // Rounded rims blend into the caps, which are patch 0; square ones keep their edges and their sharp corners.
    int patch = rounding > 0 ? 0 : 1;
    for (size_t i = 0; i < count; ++i) {
      const size_t next = (i + 1) % count;
      if (patch > 0 && TurnsSharply(corners[(i + count - 1) % count], corners[i], corners[next], kCrease)) ++patch;
      surface.AddQuad(Vec3(back[i], back_z), Vec3(back[next], back_z), Vec3(front[next], front_z),
                      Vec3(front[i], front_z), 1, static_cast<int>(i), patch);
    }
  }
  // The first and last levels have the same inset, so one outline serves both caps.
  const Outline cap = Inset(corners, levels.front().x);
  Cap(surface, cap, -depth / 2, false, 0, 0);
  Cap(surface, cap, depth / 2, true, 2, 0);
  return surface;
}

// Lays the outline's y along z and raises a wall on each edge. Each wall has its own patch, and
// the ends stay open.
Surface Fence(const Outline& outline, float height) {
  const Outline corners = Anticlockwise(outline);
  Surface surface;
  for (int i = 0; i < std::ssize(corners); ++i) {
    const Vec2 from = corners[i], to = corners[(i + 1) % corners.size()];
    surface.AddQuad({from.x, 0, from.y}, {to.x, 0, to.y}, {to.x, height, to.y}, {from.x, height, from.y}, 0, i, i);
  }
  return surface;
}

Surface Sheet(const Outline& outline) {
  Surface surface;
  Cap(surface, Anticlockwise(outline), 0, true, 0, 0);
  return surface;
}

Surface Ribbon(const std::vector<Vec3>& path, const std::vector<float>& widths, int steps_per_band) {
  Surface surface;
  Ring last;
  int segment = 0;
  for (const Section& section : Sections(path, {.Radii = widths})) {
    // The section's radius carries the full width here, hence the half. The cross product keeps
    // the ribbon level from side to side; a vertical path has no such direction and uses +x.
    const Vec3 half = Direction(glm::cross(section.Along, kUp), kRight) * (section.Radius / 2);
    Ring ring{section.Centre - half, section.Centre, section.Centre + half};
    if (!last.empty()) Bridge(surface, last, ring, false, segment++ / steps_per_band, 0);
    last = std::move(ring);
  }
  return surface;
}

// Needs at least two points in the path. On a closed path the last ring is joined to the first and
// no ends are made; otherwise the end cap continues the last segment's band.
Surface Tube(const std::vector<Vec3>& path, const TubeOptions& options) {
  const std::vector<Section> sections = Sections(path, options);
  const size_t segments = options.Closed ? path.size() : path.size() - 1;
  Surface surface;
  int band = 0;
  for (size_t i = 0; i < segments; ++i) {
    band = static_cast<int>(i) / options.StepsPerBand;
    Bridge(surface, RingOf(sections[i], options), RingOf(sections[(i + 1) % path.size()], options), true, band, 0);
  }
  if (!options.Closed) {
    CloseTube(surface, sections.front(), options, -1, 0);
    CloseTube(surface, sections.back(), options, 1, band);
  }
  return surface;
}

// Works down from the pole, where the first ring shrinks to a point, so the ring further down is
// the lower one.
Surface Shell(const ShellOptions& options) {
  Surface surface;
  for (int ring = 0; ring < options.Rings; ++ring) {
    Bridge(surface, ShellRing(options, Share(ring + 1, options.Rings), 1),
           ShellRing(options, Share(ring, options.Rings), 1), true, ring, 0);
  }
  if (options.Rim > 0) {
    // Joins the edge to a copy of itself drawn towards the origin, giving the border a visible
    // thickness with a band number of its own.
    Bridge(surface, ShellRing(options, 1, 1 - options.Rim), ShellRing(options, 1, 1), true, options.Rings, 0);
  }
  return surface;
}

// Divides by the length that the point's direction has under a higher power, so axis points stay
// put and diagonal ones move out. An amount of 0 gives power 2 and changes nothing; 0.5 gives
// power 4 and pushes an even x-y diagonal out by about 1.19. The amount must stay below 1, where
// the power would be infinite.
Vec3 Boxy(Vec3 point, float amount) {
  const float power = 2 / (1 - amount);
  const Vec3 terms = glm::pow(glm::abs(Direction(point)), Vec3(power));
  return point / std::pow(terms.x + terms.y + terms.z, 1 / power);
}

}  // namespace tandemere::bake
