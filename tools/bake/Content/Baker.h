#pragma once

#include <map>
#include <string>
#include <vector>

namespace tandemere::bake {

struct BakeOptions {
  std::string SourceFolder;
  /// Belongs to the baker, which deletes whatever in it has no source. Its ledger is kept beside it.
  std::string OutputFolder;
  /// The baker's own program, if recipes should be baked again when it changes.
  std::string Program;
  /// Files that are copied from elsewhere, such as the system's fonts: each output's path, and where it comes from.
  std::map<std::string, std::string> Imports;
};

/// What a run did. Paths are relative to the two folders, and in order.
struct BakeReport {
  std::vector<std::string> Baked;  ///< "source: summary".
  std::vector<std::string> Copied;
  std::vector<std::string> Removed;
  std::vector<std::string> Errors;
};

/// Brings the output folder up to date with the sources. A bad recipe is reported and loses its outputs; the rest are
/// still baked. Throws if the folders themselves are unusable.
BakeReport BakeContent(const BakeOptions& options);

}  // namespace tandemere::bake
