#pragma once

#include <string>
#include <vector>

namespace tandemere::bake {

struct BakeOptions {
  std::string SourceFolder;
  /// Belongs to the baker, which deletes whatever in it has no source. Its ledger is kept beside it.
  std::string OutputFolder;
  /// The baker's own program, if recipes should be baked again when it changes.
  std::string Program;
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
