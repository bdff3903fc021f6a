/*
 * Converts an analytics event between its C++ form and its FlatBuffers table. A property value is
 * a variant, which travels as a type tag plus a small table holding the value. FBProperty handles
 * one property in both directions, and the event class handles the name and the list. A property
 * whose value has no wire form stays in the event but is reported and left out when writing.
 */
#include "client/KestryBridge/FlatBuffers/Analytics/FBRequestAnalyticEvent.h"

#include "client/Shell/Logging/Log.h"
#include "platform/core/Errors.h"
#include "schemas/analytics_generated.h"

namespace tandemere::client {
namespace {

namespace wire = v1::analytics::request_analytic_event;

/// The four value tables each hold one field, in the same slot.
constexpr FieldSlot kValueField = wire::PropertyIntValue::VT_VALUE;

/// The model of a `Property` table; empty when its tag is unknown.
struct FBProperty {
  std::optional<AnalyticProperty> Property;

  void FromFlatBuffer(const TableView& table) {
    switch (table.Get<wire::PropertyValue>(wire::Property::VT_VALUE_TYPE)) {
      // Read as an optional, so that a missing string reaches the constructor that marks the
      // property as unsupported instead of passing for an empty text.
      case wire::PropertyValue::PropertyStringValue: return ReadAs<std::optional<std::string>>(table);
      case wire::PropertyValue::PropertyIntValue: return ReadAs<int32_t>(table);
      case wire::PropertyValue::PropertyFloatValue: return ReadAs<float>(table);
      case wire::PropertyValue::PropertyBoolValue: return ReadAs<bool>(table);
      case wire::PropertyValue::NONE: return;
    }
  }

  // Needs Property to be set, since the name is read from it unchecked. The variant holds one type
  // at a time, so at most one of the four calls writes. A float of 0.4 gives the tag
  // PropertyFloatValue and a table with 0.4 in its value field.
  void ToFlatBuffer(TableWriter& table) const {
    WriteIf<std::string>(table, wire::PropertyValue::PropertyStringValue);
    WriteIf<int32_t>(table, wire::PropertyValue::PropertyIntValue);
    WriteIf<float>(table, wire::PropertyValue::PropertyFloatValue);
    WriteIf<bool>(table, wire::PropertyValue::PropertyBoolValue);
    table.Write(wire::Property::VT_NAME, Property->Name);
  }

 private:
  template <class T>
  void ReadAs(const TableView& table) {
    const auto name = table.Get<std::optional<std::string>>(wire::Property::VT_NAME);
    Property.emplace(name.value_or(""), table.Table(wire::Property::VT_VALUE).Get<T>(kValueField));
  }

  template <class T>
  void WriteIf(TableWriter& table, wire::PropertyValue tag) const {
    const T* value = std::get_if<T>(&Property->Value);
    if (value == nullptr) return;
    const auto write_value = [value](TableWriter& holder) { holder.Write(kValueField, *value); };
    table.Write(wire::Property::VT_VALUE_TYPE, tag);
    table.Write(wire::Property::VT_VALUE, table.BuildTable(write_value));
  }
};

/// The error line for a property that cannot travel.
std::optional<std::string> Complaint(const AnalyticProperty& property, const std::string& event) {
  const auto* unsupported = std::get_if<AnalyticProperty::Unsupported>(&property.Value);
  if (unsupported == nullptr) return std::nullopt;
  return core::Format("Invalid value {0} passed for property {1} in event {2}", core::TypeName(*unsupported->Type),
                      property.Name, event);
}

}  // namespace

AnalyticProperty::AnalyticProperty(std::string name, const std::optional<std::string>& text)
    : Name(std::move(name)), Value(Unsupported{&typeid(std::nullopt_t)}) {
  // Without a text the value stays Unsupported with the type of nullopt, which is the type that
  // the error line then names.
  if (text) Value = *text;
}

FBRequestAnalyticEvent::FBRequestAnalyticEvent(std::string name, AnalyticProperties properties)
    : Name(std::move(name)), Properties(std::move(properties)) {
  // Reports unsupported values as soon as the event is built, but keeps them in the list;
  // ToFlatBuffer reports them again and drops them.
  for (const AnalyticProperty& property : Properties) {
    if (const auto complaint = Complaint(property, Name)) TD_LOG_ERROR(*complaint);
  }
}

void FBRequestAnalyticEvent::FromFlatBuffer(const TableView& table) {
  using Wire = wire::RequestAnalyticEvent;
  Name = table.Get<std::optional<std::string>>(Wire::VT_NAME).value_or("");
  // Reading replaces the old list, so a model can be filled more than once without piling up
  // properties.
  Properties.clear();
  for (const FBProperty& entry : table.Get<std::vector<FBProperty>>(Wire::VT_PROPERTIES)) {
    // An entry without a value tag is dropped silently and the rest of the event is kept.
    if (entry.Property) Properties.push_back(*entry.Property);
  }
}

void FBRequestAnalyticEvent::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::RequestAnalyticEvent;
  // Only properties with a wire form get in here, which FBProperty relies on when it writes. One
  // bad property costs the event that property alone; the name and the others are still written.
  std::vector<FBProperty> accepted;
  for (const AnalyticProperty& property : Properties) {
    if (const auto complaint = Complaint(property, Name)) {
      TD_LOG_ERROR(*complaint);
    } else {
      accepted.push_back({property});
    }
  }
  table.Write(Wire::VT_NAME, Name);
  table.Write(Wire::VT_PROPERTIES, accepted);
}

}  // namespace tandemere::client
