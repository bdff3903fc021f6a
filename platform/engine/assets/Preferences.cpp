/*
 * Keeps numbers by key in a sorted map and mirrors it to preferences.json in the data folder. The
 * constructor fills the map from that file, the getters read only the map, and a set or delete
 * that changes it rewrites the whole file through Save.
 */
#include "platform/engine/assets/Preferences.h"

#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "platform/core/Text.h"

namespace tandemere::engine {

Preferences::Preferences(Engine& engine) {
  // Without a data folder the path stays empty, so values last only as long as this object and
  // Save does nothing.
  if (engine.Settings().DataFolder.empty()) return;
  path_ = core::JoinPath(engine.Settings().DataFolder, "preferences.json");
  // What a write that a power loss cut short left beside the file.
  core::Guarded([this] { core::RemovePartialWrites(path_); });
  if (!core::FileExists(path_)) return;
  // A damaged file costs the stored values, not the start-up.
  core::Guarded([this] {
    for (const core::Node& member : core::Node::Load(path_).Members()) values_[member.Key()] = member.AsDouble();
  });
}

int Preferences::GetInt(std::string_view key, int fallback) const {
  const auto value = values_.find(key);
  return value == values_.end() ? fallback : core::ToInt(value->second);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  const auto value = values_.find(key);
  return value == values_.end() ? fallback : static_cast<float>(value->second);
}

void Preferences::Set(std::string_view key, double value) {
  // JSON has no form for infinity or NaN, and NaN differs from itself, so the change test below
  // would never settle.
  if (!std::isfinite(value)) throw core::ArgumentError(core::Format("The preference {0} must be finite.", key));
  const auto [entry, added] = values_.emplace(key, value);
  // Setting 3 over a stored 3 writes nothing; a new key is saved even when its value is 0.
  if (added || std::exchange(entry->second, value) != value) Save();
}

void Preferences::Delete(std::string_view key) {
  if (values_.erase(std::string(key)) > 0) Save();
}

void Preferences::Save() const {
  if (path_.empty()) return;
  std::vector<std::string> members;
  members.reserve(values_.size());
  for (const auto& [key, value] : values_) members.push_back(core::Format("  {0}: {1}", core::QuoteJson(key), value));
  core::Guarded([&] { core::WriteFile(path_, "{\n" + core::Join(members, ",\n") + "\n}\n"); });
}

void RegisterAssets(Engine& engine) { engine.Get<Preferences>(); }

}  // namespace tandemere::engine
