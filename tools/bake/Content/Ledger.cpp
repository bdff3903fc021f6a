/*
 * Keeps a stamp for each input of each source and compares it with the file on disk to tell
 * whether the source needs baking. The stamps are loaded on construction, and those passed to Save
 * are written back as a JSON object of objects. Record changes only memory, so it must be followed
 * by Save to last.
 */
#include "tools/bake/Content/Ledger.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Node.h"

namespace tandemere::bake {
namespace {

std::string StampOf(const std::string& path) {
  // The error_code overloads report an absent file without throwing.
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error).time_since_epoch().count();
  const auto size = std::filesystem::file_size(path, error);
  return error ? "missing" : fmt::format("{} {}", written, size);
}

}  // namespace

Ledger::Ledger(std::string path) : path_(std::move(path)) {
  if (!core::FileExists(path_)) return;
  try {
    for (const core::Node& source : core::Node::Load(path_).Members()) {
      for (const core::Node& input : source.Members()) stamps_[source.Key()][input.Key()] = input.AsText();
    }
  } catch (const core::ContentError&) {
    stamps_.clear();
  }
}

bool Ledger::IsCurrent(const std::string& source) const {
  const auto found = stamps_.find(source);
  if (found == stamps_.end()) return false;
  // Inputs are stamped afresh on each call, stopping at the first that differs.
  return std::ranges::all_of(found->second, [](const auto& input) { return StampOf(input.first) == input.second; });
}

void Ledger::Record(const std::string& source, const std::vector<std::string>& inputs) {
  stamps_[source].clear();
  for (const std::string& input : inputs) stamps_[source][input] = StampOf(input);
}

void Ledger::Save(const std::vector<std::string>& sources) const {
  std::vector<std::string> lines;
  for (const std::string& source : sources) {
    if (!stamps_.contains(source)) continue;
    std::vector<std::string> inputs;
    for (const auto& [input, stamp] : stamps_.at(source)) {
      inputs.push_back(fmt::format("{}: {}", core::QuoteJson(input), core::QuoteJson(stamp)));
    }
    lines.push_back(fmt::format("{}: {{{}}}", core::QuoteJson(source), fmt::join(inputs, ", ")));
  }
  // Doubled braces are fmt's escape for single ones; with no lines the result is still a valid,
  // empty object.
  core::WriteFile(path_, fmt::format("{{\n{}\n}}\n", fmt::join(lines, ",\n")));
}

}  // namespace tandemere::bake
