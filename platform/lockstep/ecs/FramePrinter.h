/*
 * Walks a simulation value by its static type and builds the text of a dump. `Print` picks the
 * form at compile time: leaves go to `Line`, while composites go through `PrintRecord` or
 * `PrintElements`, which call `Print` again for their children between `Begin` and `End`. The heap
 * resolves collection handles and has to outlive the printer.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Enum.h"
#include "platform/lockstep/ecs/FrameHeap.h"
#include "platform/lockstep/ecs/Record.h"

namespace tandemere::lockstep {

/// Writes a frame as indented text, one value a line, so that the dumps of two devices can be compared line by line.
class FramePrinter {
 public:
  explicit FramePrinter(const FrameHeap& heap) : heap_(heap) {}

  /// "name: text".
  void Line(std::string_view name, std::string_view text);
  /// "name:", and what follows is indented until the matching `End`.
  void Begin(std::string_view name);
  // Needs an open block: a negative depth would become a huge count of spaces in `Line`.
  void End() { --depth_; }
  // Moves the text out, so it belongs after the last `Print`.
  std::string TakeText() { return std::move(text_); }

  /// A value with a `ToString` is one line; records, arrays and collections are blocks.
  template <class T>
  void Print(std::string_view name, const T& value) {
    // The order of the tests matters: a record that has a `ToString` stops here and isn't opened
    // up into fields.
    if constexpr (requires { value.ToString(); }) {
      Line(name, value.ToString());
    } else if constexpr (Record<T>) {
      PrintRecord(name, value);
    } else if constexpr (kIsFixedArray<T>) {
      PrintElements(name, value);
    } else if constexpr (kIsInstanceOf<T, FrameHeapRef>) {
      // The handle is tested before its elements are fetched, and one that isn't live prints as
      // "None".
      heap_.IsLive(value.Raw) ? PrintElements(name, heap_.Elements(value)) : Line(name, "None");
    } else if constexpr (core::NamedEnum<T>) {
      Line(name, core::EnumName(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      Line(name, TextOf(Bool32(value)));
    } else if constexpr (PlainValue<T>) {
      Line(name, TextOf(value));
    } else {
      // The rest is widened to a signed 64-bit number, so an unsigned value from 2^63 up prints as
      // negative: UINT64_MAX gives -1.
      PrintNumber(name, static_cast<int64_t>(value));
    }
  }

 private:
  template <Record T>
  void PrintRecord(std::string_view name, const T& record) {
    Begin(name);
    record.VisitFields([this](const auto&... fields) {
      // Names and fields are paired by position, so `kFieldList` has to follow the order of
      // `VisitFields`.
      [[maybe_unused]] static constexpr auto kNames = SplitFieldList<sizeof...(fields)>(T::kFieldList);
      // The comma fold runs from left to right, which keeps the index in step with the fields. A
      // record without fields uses neither variable.
      [[maybe_unused]] size_t index = 0;
      (this->Print(kNames[index++], fields), ...);
    });
    End();
  }

  template <class Range>
  void PrintElements(std::string_view name, const Range& elements) {
    Begin(name);
    for (size_t index = 0; index < elements.size(); ++index) Print(IndexName(index), elements[index]);
    End();
  }

  void PrintNumber(std::string_view name, int64_t value);
  static std::string IndexName(size_t index);
  static std::string TextOf(Bool32 value);
  static std::string TextOf(const Button& value);
  static std::string TextOf(const ColorRGBA& value);
  static std::string TextOf(const FPBounds3& value);
  static std::string TextOf(const FPQuaternion& value);
  static std::string TextOf(const FPVector2& value);
  static std::string TextOf(const FPVector3& value);
  static std::string TextOf(LayerMask value);
  static std::string TextOf(PlayerSet value);
  static std::string TextOf(const RNG& value);

  const FrameHeap& heap_;
  std::string text_;
  int depth_ = 0;
};

}  // namespace tandemere::lockstep
