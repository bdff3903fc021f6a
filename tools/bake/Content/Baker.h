#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/bake/Recipe/Value.h"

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

/// What baking one source gave.
struct Product {
  std::vector<std::string> Files;  ///< The bytes of each of its outputs, in order.
  std::string Summary;             ///< Such as "312 triangles"; empty for a copy.
};

/// The paths that a source turns into: a recipe's results, none for a file that only other recipes read, and for
/// anything else its own.
std::vector<std::string> OutputsOf(const std::string& source);

bool IsRecipe(const std::string& source);

Product BakeRecipe(const std::string& source, Library& library);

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
