#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Enum.h"

namespace tandemere::core {

/// One value in a parsed JSON document (comments are allowed). Read-only, cheap to copy, and keeps its document alive.
///
/// Members keep their order, and numbers keep their text so that fixed-point readers lose nothing. Reading a value as
/// what it isn't throws ContentError, naming the file and the field.
class Node {
 public:
  enum class Kind : uint8_t { Null, Bool, Number, Text, Array, Object };

  /// A null that belongs to no document.
  Node();
  /// `source` names the document in errors.
  static Node Parse(std::string_view json, std::string source = "JSON");
  static Node Load(const std::string& path);

  Kind GetKind() const;
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsNumber() const { return GetKind() == Kind::Number; }
  bool IsText() const { return GetKind() == Kind::Text; }
  bool IsArray() const { return GetKind() == Kind::Array; }
  bool IsObject() const { return GetKind() == Kind::Object; }

  bool AsBool() const;
  int64_t AsInt() const;
  double AsDouble() const;
  float AsFloat() const { return static_cast<float>(AsDouble()); }
  const std::string& AsText() const;
  /// The number as the document spells it.
  const std::string& NumberText() const;

  /// Reads a bool, a number that fits T, a string, or an enum by name.
  template <class T>
  T As() const {
    if constexpr (std::is_same_v<T, bool>) {
      return AsBool();
    } else if constexpr (NamedEnum<T>) {
      return static_cast<T>(AsEnum(TableOf(T{})));
    } else if constexpr (std::is_integral_v<T>) {
      if (!std::in_range<T>(AsInt())) Fail("the number is out of range");
      return static_cast<T>(AsInt());
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(AsDouble());
    } else {
      return T(AsText());
    }
  }

  /// The number of an array's items or an object's members.
  size_t Size() const;
  Node At(size_t index) const;
  std::vector<Node> Items() const;
  /// An object's values in order; Key() tells their names.
  std::vector<Node> Members() const;
  /// The name of this value in its object.
  const std::string& Key() const;

  /// A member that must be there.
  Node operator[](std::string_view key) const;
  std::optional<Node> Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key).has_value(); }
  template <class T>
  T Get(std::string_view key, T fallback) const {
    const std::optional<Node> member = Find(key);
    return member ? member->As<T>() : fallback;
  }
  /// Refuses an object with any other member, which is usually a misspelling.
  void AllowOnly(std::initializer_list<std::string_view> keys) const;

  /// The document's name.
  const std::string& Source() const;
  /// "file.json: objects[2].name".
  std::string Where() const;
  [[noreturn]] void Fail(std::string_view problem) const;

  /// The value as compact JSON.
  std::string ToString() const;

 private:
  struct Value;
  class Builder;
  explicit Node(std::shared_ptr<const Value> value) : value_(std::move(value)) {}
  const Value& Expect(Kind kind) const;
  std::vector<Node> Children(Kind kind) const;
  int64_t AsEnum(const EnumTable& table) const;

  std::shared_ptr<const Value> value_;
};

/// The text as a JSON string, with its quotes.
std::string QuoteJson(std::string_view text);

}  // namespace tandemere::core
