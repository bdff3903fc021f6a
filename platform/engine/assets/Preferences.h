#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

/// Small values that this device keeps between runs. Every change is written at once, and replaces the file in one
/// step.
class Preferences final : public Module {
 public:
  explicit Preferences(Engine& engine);

  bool Has(std::string_view key) const { return values_.contains(key); }
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void Delete(std::string_view key);

 private:
  void Set(std::string_view key, double value);
  void Save() const;

  std::string path_;
  std::map<std::string, double, std::less<>> values_;
};

}  // namespace tandemere::engine
