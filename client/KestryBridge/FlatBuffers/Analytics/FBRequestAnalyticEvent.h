#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"

namespace tandemere::client {

/// One named value of an analytics event. Only text, `int32_t`, `float` and `bool` travel; nothing is converted to fit,
/// so a `double` or a `size_t` is reported in the log and left out.
struct AnalyticProperty {
  /// Stands for a value that cannot travel.
  struct Unsupported {
    const std::type_info* Type;

    bool operator==(const Unsupported&) const = default;
  };

  std::string Name;
  std::variant<std::string, int32_t, float, bool, Unsupported> Value;

  AnalyticProperty(std::string name, const std::optional<std::string>& text);

  template <class T>
  AnalyticProperty(std::string name, [[maybe_unused]] const T& value) : Name(std::move(name)) {
    if constexpr (std::convertible_to<T, std::string_view>) {
      Value = std::string(value);
    } else if constexpr (std::same_as<T, int32_t> || std::same_as<T, float> || std::same_as<T, bool>) {
      Value = value;
    } else {
      Value = Unsupported{&typeid(T)};
    }
  }

  bool operator==(const AnalyticProperty&) const = default;
};

/// An event's properties, in the order in which they travel.
using AnalyticProperties = std::vector<AnalyticProperty>;

/// An analytics event for the host to record.
struct FBRequestAnalyticEvent {
  static constexpr auto kPayload = MessagePayload::analytics_request_analytic_event_RequestAnalyticEvent;

  std::string Name;
  AnalyticProperties Properties;

  FBRequestAnalyticEvent() = default;
  /// Logs an error for each unsupported value.
  explicit FBRequestAnalyticEvent(std::string name, AnalyticProperties properties = {});

  void FromFlatBuffer(const TableView& table);
  /// Leaves out, and logs again, each unsupported value.
  void ToFlatBuffer(TableWriter& table) const;
};

}  // namespace tandemere::client
