/*
 * Turns single values into text and appends them to one growing string. The `TextOf` overloads
 * give plain values a one-line form, which `Line` puts after the name at the current indentation.
 * `Begin` opens a block and deepens the indentation for what is appended until `End`.
 */
#include "platform/lockstep/ecs/FramePrinter.h"

#include "platform/core/Format.h"
#include "platform/lockstep/math/Button.h"
#include "platform/lockstep/math/ColorRGBA.h"
#include "platform/lockstep/math/FPQuaternion.h"
#include "platform/lockstep/math/FPVector3.h"
#include "platform/lockstep/math/RNG.h"

namespace tandemere::lockstep {

using core::Format;

void FramePrinter::Line(std::string_view name, std::string_view text) {
  // Two spaces for each open block, so a line inside two blocks starts with four.
  text_.append(depth_ * size_t{2}, ' ').append(name).append(": ").append(text).append("\n");
}

void FramePrinter::Begin(std::string_view name) {
  text_.append(depth_ * size_t{2}, ' ').append(name).append(":\n");
  ++depth_;
}

void FramePrinter::PrintNumber(std::string_view name, int64_t value) { Line(name, std::to_string(value)); }

std::string FramePrinter::IndexName(size_t index) { return Format("[{}]", index); }

std::string FramePrinter::TextOf(Bool32 value) {
  // A peer's record can carry any word here, and two dumps must differ wherever their checksums do.
  return value.Value == 0 || value.Value == 1 ? Format("{}", value.Value == 1) : Format("True ({})", value.Value);
}

std::string FramePrinter::TextOf(const Button& value) {
  return Format("released {}, pressed {}, now {}", value.ReleaseTick, value.PressTick, value.CurrentTick);
}

std::string FramePrinter::TextOf(const ColorRGBA& value) {
  // Each channel is padded to two digits, so 10 gives "0A" and the text keeps its length.
  return Format("#{:02X}{:02X}{:02X}{:02X}", value.R, value.G, value.B, value.A);
}

std::string FramePrinter::TextOf(const FPBounds3& value) {
  return Format("center {}, extents {}", TextOf(value.Center), TextOf(value.Extents));
}

std::string FramePrinter::TextOf(const FPQuaternion& value) {
  return Format("({}, {}, {}, {})", value.X, value.Y, value.Z, value.W);
}

std::string FramePrinter::TextOf(const FPVector2& value) { return Format("({}, {})", value.X, value.Y); }

std::string FramePrinter::TextOf(const FPVector3& value) { return Format("({}, {}, {})", value.X, value.Y, value.Z); }

// Padded hexadecimal with the highest layer on the left: layer 0 alone gives 00000001.
std::string FramePrinter::TextOf(LayerMask value) { return Format("{:08X}", value.Bits); }

std::string FramePrinter::TextOf(PlayerSet value) { return Format("{:016X}", value.Bits); }

std::string FramePrinter::TextOf(const RNG& value) { return Format("{:016X} {:016X}", value.State, value.Increment); }

}  // namespace tandemere::lockstep
