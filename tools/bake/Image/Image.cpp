/*
 * Paints an image from a recipe of nested parts and encodes it as PNG. A part becomes a Figure,
 * which gives the distance of any point from its edge, and a Brush, which carries placement and
 * paint down from the enclosing group. Canvas visits every pixel for each figure, turns the
 * distance into coverage and blends the colour over what is there, so later parts cover earlier
 * ones. Coordinates start at the image's centre with y upwards, and row 0 is the bottom row until
 * ToPng.
 */
#include "tools/bake/Image/Image.h"

#include <png.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Errors.h"
#include "tools/bake/Geometry/Primitives.h"
#include "tools/bake/Model/PartAssembler.h"
#include "tools/bake/Model/Shapes.h"

namespace tandemere::bake {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kDeepestNesting = 48;

/// A flat shape, as the distance from its edge (negative inside) and the box that its gradient spans.
struct Figure {
  std::function<float(Vec2)> Distance;
  Vec2 Min;
  Vec2 Max;
};

// The margin is the amount by which `distance` reaches beyond the points, so that the gradient
// spans the whole figure.
Figure Around(const std::vector<Vec2>& points, float margin, std::function<float(Vec2)> distance) {
  Bounds bounds;
  for (const Vec2 point : points) bounds.Add(Vec3(point, 0));
  return {std::move(distance), Vec2(bounds.Min) - margin, Vec2(bounds.Max) + margin};
}

Figure Ellipse(Vec2 radii) {
  const auto distance = [radii](Vec2 point) {
    const float scaled = glm::length(point / radii), slope = glm::length(point / (radii * radii));
    // Exact for a circle and along the axes, an estimate elsewhere. With radii (2, 1), the point
    // (4, 0) gives 2 * (2 - 1) / 1 = 2. The slope is zero at the centre, which therefore has its
    // own case.
    return slope > 0 ? scaled * (scaled - 1) / slope : -std::min(radii.x, radii.y);
  };
  return {distance, -radii, radii};
}

Figure Rectangle(Vec2 half, float rounding) {
  const auto distance = [=](Vec2 point) {
    // Measures from a box shrunk by the rounding, then grows it back, so the outer size stays the
    // same. For half (2, 1), rounding 0.5 and the point (3, 0), `beyond` is (1.5, -0.5) and the
    // result 1.5 - 0.5 = 1.
    const Vec2 beyond = glm::abs(point) - half + rounding;
    return glm::length(glm::max(beyond, 0.0f)) + std::min(std::max(beyond.x, beyond.y), 0.0f) - rounding;
  };
  return {distance, -half, half};
}

std::optional<Figure> ReadFigure(const Value& part) {
  const float rounding = part["round"].Float(0);
  if (part["circle"]) return Ellipse(part["circle"].Pair());
  if (part["box"]) return Rectangle(part["box"].Pair() / 2.0f, rounding);
  if (part["polygon"]) {
    const Outline outline = ReadOutline(part["polygon"], part["smooth"]);
    // Unlike a box, a polygon grows outwards by its rounding. The lambda copies the outline, as it
    // outlives this function.
    return Around(outline, rounding, [=](Vec2 point) { return SignedDistance(outline, point) - rounding; });
  }
  if (!part["line"]) return std::nullopt;
  const std::vector<Vec2> points = Spline(part["line"].Pairs(2), part["smooth"].Int(1, 32, 1), false);
  const float radius = part["width"].Positive() / 2;
  return Around(points, radius, [=](Vec2 point) { return DistanceToLine(points, point) - radius; });
}

/// How a figure is put on the image. A group hands it down to the parts in it.
struct Brush {
  // Leads from the figure's own coordinates to pixels from the image's centre.
  Mat4 Placement{1};
  std::vector<Paint> Paints{Paint()};
  int Fade = 0;  ///< Upwards, rightwards or outwards.
  float Stroke = 0;
  float Softness = 0;
  bool Erases = false;

  // The last factor acts first: a point is scaled, turned, put in its copy's place and then moved
  // by `at`. A paint field that the part leaves out keeps the group's value.
  Brush With(const Value& part, const Mat4& copy) const {
    Brush brush = *this;
    brush.Placement = glm::translate(Placement, Vec3(part["at"].Pair(Vec2(0)), 0)) * copy;
    brush.Placement = glm::rotate(brush.Placement, glm::radians(part["rotate"].Float(0)), kForward);
    brush.Placement = glm::scale(brush.Placement, Vec3(Vec2(part["scale"].Positive(1)), 1));
    if (part["color"]) brush.Paints = ReadGradient(part["color"]);
    if (part["fade"]) brush.Fade = part["fade"].Choice({"y", "x", "out"});
    brush.Stroke = part["stroke"].Float(Stroke);
    brush.Softness = part["soft"].Float(Softness);
    brush.Erases = part["erase"].Bool(Erases);
    return brush;
  }

  Vec4 ColorAt(Vec2 point, const Figure& figure) const {
    const Vec2 share = (point - figure.Min) / (figure.Max - figure.Min);
    // The share runs from 0 to 1 across the box. Outwards, the centre gives 0 and the middle of a
    // side 1.
    return Ramp<Paint>(Paints, std::array{share.y, share.x, glm::length(2.0f * share - 1.0f)}[Fade]).Color;
  }
};

class Canvas {
 public:
  Canvas(int width, int height)
      : image_{width, height, std::vector(static_cast<size_t>(width) * height, Vec4(0))},
        nearest_(image_.Pixels.size(), kInfinity) {}

  void Draw(const Value& part, const Brush& outer, int depth) {
    if (depth > kDeepestNesting) part.Fail("is nested too deeply: does it use itself?");
    constexpr std::array<std::string_view, 2> kTopFields{"size", "define"};
    part.AllowOnly(
        {"params", "parts",  "use",   "with",   "circle", "box", "polygon", "line", "round",  "smooth", "width",
         "at",     "rotate", "scale", "mirror", "ring",   "row", "color",   "fade", "stroke", "soft",   "erase"},
        std::span(kTopFields).first(part.IsWholeFile() || depth == 0 ? kTopFields.size() : 0));
    const std::vector<Mat4> copies = ReadRepetition(part, kForward);
    for (const Vec3 flip : ReadReflections(part)) {
      Brush reflected = outer;
      // The flip goes in ahead of the part's own placement, so its position and its row or ring of
      // copies are mirrored as well.
      reflected.Placement = glm::scale(outer.Placement, flip);
      for (int i = 0; i < std::ssize(copies); ++i) {
        const Value copy = copies.size() > 1 ? part.ForCopy(i) : part;
        const Brush brush = reflected.With(copy, copies[i]);
        if (const auto figure = ReadFigure(copy)) {
          // ColorAt divides by the size of this box.
          if (glm::any(glm::lessThanEqual(figure->Max, figure->Min))) copy.Fail("the figure has no area");
          Fill(*figure, brush);
        }
        // The part's own figure is drawn first, then what it uses, then its children on top, all
        // with the same brush.
        if (copy["use"]) Draw(copy["use"].Follow(copy["with"]), brush, depth + 1);
        for (const Value& child : copy["parts"].Items()) Draw(child, brush, depth + 1);
      }
    }
  }

  Image Finish() { return std::move(image_); }

 private:
  void Fill(const Figure& figure, const Brush& brush) {
    const Mat4 inverse = glm::inverse(brush.Placement);
    // One column is enough, as With scales x and y by the same factor.
    const float scale = glm::length(brush.Placement[0]);
    // The edge is at least one pixel wide, which smooths it: with no softness, coverage falls from
    // 1 to 0 between half a pixel inside and half a pixel outside.
    const float half_edge = std::max(brush.Softness * scale, 1.0f) / 2;
    for (int y = 0; y < image_.Height; ++y) {
      for (int x = 0; x < image_.Width; ++x) {
        // Takes the middle of the pixel: in an image 4 wide, x runs over -1.5, -0.5, 0.5 and 1.5.
        const Vec3 pixel = Vec3(2 * x + 1 - image_.Width, 2 * y + 1 - image_.Height, 0) / 2.0f;
        const Vec2 point = TransformPoint(inverse, pixel);
        const float edge = figure.Distance(point);
        // A stroke straddles the edge, half its width to each side. The scale turns the result
        // into pixels, the unit of half_edge and nearest_.
        const float distance = (brush.Stroke > 0 ? std::abs(edge) - brush.Stroke / 2 : edge) * scale;
        const float coverage = 1 - glm::smoothstep(-half_edge, half_edge, distance);
        Blend(y * image_.Width + x, brush.ColorAt(point, figure), coverage, distance, brush.Erases);
      }
    }
  }

  void Blend(int index, Vec4 color, float coverage, float distance, bool erases) {
    Vec4& pixel = image_.Pixels[index];
    const float opacity = color.a * coverage;
    // Colours are not multiplied by alpha. Opacity 0.5 over a pixel of alpha 0.5 gives 0.5 + 0.25
    // = 0.75, and the colour moves 0.5 / 0.75, two thirds of the way, to the new one.
    const float total = opacity + pixel.a * (1 - opacity);
    if (erases) {
      pixel.a *= 1 - opacity;
    } else if (total > 0) {
      pixel = Vec4(glm::mix(Vec3(pixel), Vec3(color), opacity / total), total);
    } else if (distance < nearest_[index]) {
      // Clear pixels take the nearest figure's colour, or filtering would pull a dark fringe in from them.
      nearest_[index] = distance;
      pixel = Vec4(Vec3(color), 0);
    }
  }

  Image image_;
  std::vector<float> nearest_;
};

}  // namespace

Image DrawImage(const Value& recipe) {
  // A single number is both first and last, which makes the image square.
  const std::vector<Value> size = recipe["size"].OneOrMany();
  Canvas canvas(size.front().Int(1, kLargestSide), size.back().Int(1, kLargestSide));
  canvas.Draw(recipe, {}, 0);
  return canvas.Finish();
}

std::string ToPng(const Image& image) {
  std::vector<glm::u8vec4> pixels;
  pixels.reserve(image.Pixels.size());
  for (const Vec4 pixel : image.Pixels) pixels.emplace_back(glm::round(glm::clamp(pixel, 0.0f, 1.0f) * 255.0f));
  png_image header{.version = PNG_IMAGE_VERSION,
                   .width = static_cast<png_uint_32>(image.Width),
                   .height = static_cast<png_uint_32>(image.Height),
                   .format = PNG_FORMAT_RGBA};
  // An upper bound, so one write is enough; libpng then sets `size` to the bytes used and the
  // string is cut to that.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(header);
  std::string bytes(size, '\0');
  // The negative stride tells libpng that the first row in memory is the bottom one.
  const int bottom_up_stride = -4 * image.Width;
  if (!png_image_write_to_memory(&header, bytes.data(), &size, 0, pixels.data(), bottom_up_stride, nullptr)) {
    throw core::FileError(header.message);
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace tandemere::bake
