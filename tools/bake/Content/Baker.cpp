#include "tools/bake/Content/Baker.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "tools/bake/Content/Ledger.h"
#include "tools/bake/Content/Recipes.h"

namespace tandemere::bake {
namespace {

namespace fs = std::filesystem;

/// One source that is out of date, and how it went.
struct Job {
  std::string Source;
  std::vector<std::string> Inputs;
  std::string Summary;
  std::string Error;
};

/// Build lists and editors' hidden files are not content.
bool IsContent(const std::string& source) {
  const std::string name = fs::path(source).filename();
  return name != "CMakeLists.txt" && !name.starts_with('.') && !OutputsOf(source).empty();
}

fs::path FullPath(const std::string& folder) { return (fs::weakly_canonical(fs::absolute(folder)) / "").parent_path(); }

/// Guards against a mistyped command, since stale files are deleted.
void CheckFolders(const fs::path& sources, const fs::path& outputs, const std::string& ledger) {
  if (!fs::is_directory(sources)) throw core::FileError(fmt::format("{} is not a folder.", sources.string()));
  const auto [source_rest, output_rest] = std::ranges::mismatch(sources, outputs);
  if (source_rest == sources.end() || output_rest == outputs.end()) {
    throw core::ArgumentError("Neither folder may be inside the other.");
  }
  if (!core::FileExists(ledger) && !core::ListFiles(outputs).empty()) {
    throw core::ArgumentError(fmt::format("{} holds files that were not baked; empty it first.", outputs.string()));
  }
}

void Run(Job& job, const BakeOptions& options) {
  const auto imported = options.Imports.find(job.Source);
  const std::string path =
      imported != options.Imports.end() ? imported->second : core::JoinPath(options.SourceFolder, job.Source);
  try {
    Product product;
    if (IsRecipe(job.Source)) {
      Library library(options.SourceFolder);
      product = BakeRecipe(job.Source, library);
      for (const std::string& input : library.LoadedPaths()) {
        job.Inputs.push_back(core::JoinPath(options.SourceFolder, input));
      }
      if (!options.Program.empty()) job.Inputs.push_back(options.Program);
    } else {
      product.Files = {core::ReadFile(path)};
      job.Inputs = {path};
    }
    const std::vector<std::string> outputs = OutputsOf(job.Source);
    for (size_t i = 0; i < outputs.size(); ++i) {
      core::WriteFile(core::JoinPath(options.OutputFolder, outputs[i]), product.Files[i]);
    }
    job.Summary = product.Summary;
  } catch (const std::exception& error) {
    const std::string_view message = error.what();
    job.Error = message.starts_with(job.Source) ? std::string(message) : fmt::format("{}: {}", job.Source, message);
  }
}

void RunAll(std::vector<Job>& jobs, const BakeOptions& options) {
  std::atomic<size_t> next = 0;
  std::vector<std::jthread> workers(std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u), jobs.size()));
  for (std::jthread& worker : workers) {
    worker = std::jthread([&] {
      for (size_t index = next++; index < jobs.size(); index = next++) Run(jobs[index], options);
    });
  }
}

/// Lists the sources, leaving out with an error any whose output an earlier one already makes.
std::vector<std::string> ListSources(const BakeOptions& options, BakeReport& report) {
  std::vector<std::string> files = core::ListFiles(options.SourceFolder);
  for (const auto& [output, file] : options.Imports) files.push_back(output);
  std::vector<std::string> sources;
  std::map<std::string, std::string> makers;
  for (const std::string& source : files) {
    if (!IsContent(source)) continue;
    const std::vector<std::string> outputs = OutputsOf(source);
    const auto taken =
        std::ranges::find_if(outputs, [&](const std::string& output) { return makers.contains(output); });
    if (taken != outputs.end()) {
      report.Errors.push_back(fmt::format("{}: {} also comes from {}", source, *taken, makers[*taken]));
      continue;
    }
    for (const std::string& output : outputs) makers[output] = source;
    sources.push_back(source);
  }
  return sources;
}

void RemoveStale(const fs::path& folder, const std::vector<std::string>& sources, BakeReport& report) {
  std::set<std::string> wanted;
  for (const std::string& source : sources) {
    for (const std::string& output : OutputsOf(source)) wanted.insert(output);
  }
  for (const std::string& output : core::ListFiles(folder)) {
    if (wanted.contains(output)) continue;
    report.Removed.push_back(output);
    // Takes the folders that this leaves empty too; removing one that isn't empty fails and ends the climb.
    std::error_code not_empty;
    for (fs::path path = output; !path.empty() && fs::remove(folder / path, not_empty);) path = path.parent_path();
  }
}

}  // namespace

BakeReport BakeContent(const BakeOptions& given) {
  const BakeOptions options{FullPath(given.SourceFolder), FullPath(given.OutputFolder), given.Program, given.Imports};
  const std::string ledger_path = options.OutputFolder + ".ledger.json";
  CheckFolders(options.SourceFolder, options.OutputFolder, ledger_path);
  Ledger ledger(ledger_path);
  BakeReport report;
  std::vector<std::string> sources = ListSources(options, report);
  // Claims the folder before anything is written, in case this run is interrupted.
  ledger.Save(sources);

  std::vector<Job> jobs;
  const auto exists = [&](const std::string& output) {
    return core::FileExists(core::JoinPath(options.OutputFolder, output));
  };
  for (const std::string& source : sources) {
    if (!ledger.IsCurrent(source) || !std::ranges::all_of(OutputsOf(source), exists)) jobs.push_back({source});
  }
  RunAll(jobs, options);

  for (const Job& job : jobs) {
    if (!job.Error.empty()) {
      report.Errors.push_back(job.Error);
      std::erase(sources, job.Source);
      continue;
    }
    ledger.Record(job.Source, job.Inputs);
    if (IsRecipe(job.Source)) {
      report.Baked.push_back(fmt::format("{}: {}", job.Source, job.Summary));
    } else {
      report.Copied.push_back(job.Source);
    }
  }
  RemoveStale(options.OutputFolder, sources, report);
  ledger.Save(sources);
  return report;
}

}  // namespace tandemere::bake
