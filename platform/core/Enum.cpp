/*
 * Pairs an enum's listed names with its values by position, and looks either up by a linear search
 * in which the first match wins.
 */
#include "platform/core/Enum.h"

#include <algorithm>

#include "platform/core/Text.h"

namespace tandemere::core {

// Takes one name off the front of the list. Entries keep views, so the listed text must outlive
// the table.
void EnumTable::Add(std::string_view& remaining_names, int64_t value) {
  // After the last name there is no comma, and the minimum turns npos into the text's end.
  const size_t end = std::min(remaining_names.find(','), remaining_names.size());
  entries_.push_back({Trim(remaining_names.substr(0, end)), value});
  remaining_names.remove_prefix(std::min(end + 1, remaining_names.size()));
}

std::string EnumTable::Name(int64_t value) const {
  const auto entry = std::ranges::find(entries_, value, &Entry::Value);
  return entry == entries_.end() ? std::to_string(value) : std::string(entry->Name);
}

std::optional<int64_t> EnumTable::Value(std::string_view name) const {
  for (const Entry& entry : entries_) {
    if (EqualsIgnoringCase(entry.Name, name)) return entry.Value;
  }
  return std::nullopt;
}

std::string EnumTable::AllNames() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const Entry& entry : entries_) names.emplace_back(entry.Name);
  return Join(names, ", ");
}

}  // namespace tandemere::core
