#pragma once

#include <map>
#include <string>
#include <vector>

namespace tandemere::bake {

/// Remembers, between runs, which files each source was last baked from and what state they were in.
class Ledger {
 public:
  /// Reads the ledger at `path`. A missing or damaged one is empty, which only means baking everything.
  explicit Ledger(std::string path);

  /// Whether the source has been baked, and none of the files it was baked from has changed since.
  bool IsCurrent(const std::string& source) const;

  void Record(const std::string& source, const std::vector<std::string>& inputs);

  /// Saves what is known about `sources` and drops the rest.
  void Save(const std::vector<std::string>& sources) const;

 private:
  std::string path_;
  std::map<std::string, std::map<std::string, std::string>> stamps_;  ///< By source, then by input.
};

}  // namespace tandemere::bake
