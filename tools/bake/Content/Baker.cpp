/*
 * Brings an output folder up to date with a source folder, redoing only what has changed.
 * BakeContent lists the sources, picks those whose recorded stamps or outputs no longer hold, and
 * runs them on several threads. Each source's file ending decides whether it is baked, copied or
 * merely read by other recipes. Back on one thread, the results go into the ledger and the report,
 * and then files that no remaining source accounts for are deleted. The ledger is saved both
 * before the work and after it.
 */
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
#include "platform/core/Node.h"
#include "tools/bake/Gltf/GltfWriter.h"
#include "tools/bake/Image/Image.h"
#include "tools/bake/Map/MapAssets.h"
#include "tools/bake/Model/Model.h"
#include "tools/bake/Model/PartAssembler.h"
#include "tools/bake/Sound/Sound.h"

namespace tandemere::bake {

namespace {

// Write time and size stand in for the contents, which are not read. An absent file has a stamp of
// its own, so its appearing later counts as a change.
std::string StampOf(const std::string& path) {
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
      // The entry is made only when an input is read, so a source saved with no inputs counts as
      // never baked.
      for (const core::Node& input : source.Members()) stamps_[source.Key()][input.Key()] = input.AsText();
    }
  } catch (const core::ContentError&) {
    // Drops whatever was read before the damage, so that no partial list of inputs can pass as
    // current.
    stamps_.clear();
  }
}

bool Ledger::IsCurrent(const std::string& source) const {
  const auto found = stamps_.find(source);
  if (found == stamps_.end()) return false;
  return std::ranges::all_of(found->second, [](const auto& input) { return StampOf(input.first) == input.second; });
}

void Ledger::Record(const std::string& source, const std::vector<std::string>& inputs) {
  // The old list is replaced, not added to, so a file that the recipe no longer reads stops
  // triggering bakes.
  stamps_[source].clear();
  for (const std::string& input : inputs) stamps_[source][input] = StampOf(input);
}

void Ledger::Save(const std::vector<std::string>& sources) const {
  std::vector<std::string> lines;
  for (const std::string& source : sources) {
    // A source that has not been baked yet has no stamps, and leaving it out keeps it out of date
    // for the next run.
    if (!stamps_.contains(source)) continue;
    std::vector<std::string> inputs;
    for (const auto& [input, stamp] : stamps_.at(source)) {
      inputs.push_back(fmt::format("{}: {}", core::QuoteJson(input), core::QuoteJson(stamp)));
    }
    lines.push_back(fmt::format("{}: {{{}}}", core::QuoteJson(source), fmt::join(inputs, ", ")));
  }
  core::WriteFile(path_, fmt::format("{{\n{}\n}}\n", fmt::join(lines, ",\n")));
}

namespace {

std::string Triangles(const Model& model) { return fmt::format("{} triangles", Merged(model).Indices.size() / 3); }

Product BakeModel(const Value& recipe, const std::string& name) {
  const Model model = BuildModel(recipe, name);
  return {{ToGlb(model)}, Triangles(model)};
}

Product BakeMap(const Value& recipe, const std::string& name) {
  const Model model = BuildModel(recipe, name);
  const SpawnGrid grid = BuildSpawnGrid(recipe["spawn"], model.Solids);
  // The files must stand in the order of this kind's endings in kKinds, because Run pairs the two
  // by index.
  return {{ToGlb(model), CollidersJson(model.Solids), EnvironmentJson(grid), ToGlb(GroundModel(model.Solids))},
          fmt::format("{}, {} colliders, {} of {} cells usable", Triangles(model), model.Solids.size(),
                      std::ranges::count(grid.Cells, true, &SpawnGrid::Cell::Usable), grid.Cells.size())};
}

Product BakeClip(const Value& recipe, const std::string& name) {
  const Clip clip = BuildClip(recipe.Expanded(), name);
  return {{ToGlb(clip)}, fmt::format("{:.2f} s", clip.Times.back())};
}

Product BakeImage(const Value& recipe, const std::string&) {
  const Image image = DrawImage(recipe);
  return {{ToPng(image)}, fmt::format("{} x {}", image.Width, image.Height)};
}

Product BakeSound(const Value& recipe, const std::string&) {
  const std::vector<float> samples = SynthesiseSound(recipe.Expanded());
  return {{ToWav(samples)}, fmt::format("{:.2f} s", static_cast<float>(samples.size()) / kSampleRate)};
}

// How sources with a given ending are handled. A null Bake with no output endings marks a file
// that only other recipes read.
struct RecipeKind {
  std::string_view Ending;
  std::vector<std::string_view> OutputEndings;
  Product (*Bake)(const Value& recipe, const std::string& name);
};

// No ending here is the tail of another, so the order of the rows does not matter. A .json file
// that matches none of them is copied like any other file.
const std::vector<RecipeKind> kKinds{
    {".model.json", {".glb"}, BakeModel},
    {".map.json", {".glb", ".colliders.json", ".environment.json", ".ground.glb"}, BakeMap},
    {".clip.json", {".glb"}, BakeClip},
    {".image.json", {".png"}, BakeImage},
    {".sound.json", {".wav"}, BakeSound},
    {".rig.json", {}, nullptr},
    {".parts.json", {}, nullptr},
};

const RecipeKind* KindOf(const std::string& source) {
  const auto found =
      std::ranges::find_if(kKinds, [&](const RecipeKind& kind) { return source.ends_with(kind.Ending); });
  return found == kKinds.end() ? nullptr : &*found;
}

// The source must end with the kind's ending, since only the length is used to cut it off.
std::string WithoutEnding(const std::string& source, const RecipeKind& kind) {
  return source.substr(0, source.size() - kind.Ending.size());
}

}  // namespace

// For example, "maps/yard.map.json" gives "maps/yard.glb" and three more beside it, while
// "notes.txt" gives itself.
std::vector<std::string> OutputsOf(const std::string& source) {
  const RecipeKind* kind = KindOf(source);
  if (!kind) return {source};
  std::vector<std::string> outputs;
  outputs.reserve(kind->OutputEndings.size());
  for (const std::string_view ending : kind->OutputEndings)
    outputs.push_back(WithoutEnding(source, *kind).append(ending));
  return outputs;
}

bool IsRecipe(const std::string& source) {
  const RecipeKind* kind = KindOf(source);
  return kind && kind->Bake;
}

Product BakeRecipe(const std::string& source, Library& library) {
  // Callers must check IsRecipe first: KindOf may return null, and so may the kind's Bake.
  const RecipeKind& kind = *KindOf(source);
  const std::string path = WithoutEnding(source, kind);
  // The name is the last part of the path, "crate" for "props/crate.model.json". Without a slash,
  // rfind's npos plus one wraps to 0 and the whole path is kept.
  return kind.Bake(Value(library, source), path.substr(path.rfind('/') + 1));
}

namespace {

namespace fs = std::filesystem;

/// One source that is out of date, and how it went.
struct Job {
  std::string Source;
  // Full paths of the files that the result depends on, for the ledger to stamp.
  std::vector<std::string> Inputs;
  std::string Summary;
  // Empty if the job succeeded.
  std::string Error;
};

/// Build lists and editors' hidden files are not content.
bool IsContent(const std::string& source) {
  const std::string name = fs::path(source).filename();
  return name != "CMakeLists.txt" && !name.starts_with('.') && !OutputsOf(source).empty();
}

// Adding an empty part and taking the parent strips any trailing slash, so "/a/out/" and "/a/out"
// both give "/a/out". The ledger's name is appended straight to this.
fs::path FullPath(const std::string& folder) { return (fs::weakly_canonical(fs::absolute(folder)) / "").parent_path(); }

/// Guards against a mistyped command, since stale files are deleted.
void CheckFolders(const fs::path& sources, const fs::path& outputs, const std::string& ledger) {
  if (!fs::is_directory(sources)) throw core::FileError(fmt::format("{} is not a folder.", sources.string()));
  // Compares whole path components, so "/w/art" and "/w/art2" count as separate. If either path
  // runs out first, it contains the other or equals it.
  const auto [source_rest, output_rest] = std::ranges::mismatch(sources, outputs);
  if (source_rest == sources.end() || output_rest == outputs.end()) {
    throw core::ArgumentError("Neither folder may be inside the other.");
  }
  // The ledger is the sign that an earlier run claimed this folder; without it, the files there
  // might be someone's own work.
  if (!core::FileExists(ledger) && !core::ListFiles(outputs).empty()) {
    throw core::ArgumentError(fmt::format("{} holds files that were not baked; empty it first.", outputs.string()));
  }
}

// Works on one source and keeps any failure in the job, since an exception that left a worker
// thread would end the whole program.
void Run(Job& job, const BakeOptions& options) {
  const auto imported = options.Imports.find(job.Source);
  const std::string path =
      imported != options.Imports.end() ? imported->second : core::JoinPath(options.SourceFolder, job.Source);
  try {
    Product product;
    if (IsRecipe(job.Source)) {
      Library library(options.SourceFolder);
      product = BakeRecipe(job.Source, library);
      // Asked for after baking, when the library knows every file that the recipe led to.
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
    // Some messages already begin with the source's path, which is then not repeated.
    job.Error = message.starts_with(job.Source) ? std::string(message) : fmt::format("{}: {}", job.Source, message);
  }
}

void RunAll(std::vector<Job>& jobs, const BakeOptions& options) {
  // Declared before the workers, so that it outlives them: their destructors join at the end of
  // this function, and only then does it return.
  std::atomic<size_t> next = 0;
  std::vector<std::jthread> workers(std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u), jobs.size()));
  for (std::jthread& worker : workers) {
    worker = std::jthread([&] {
      // Each index is handed out once, so no two threads share a job and the jobs need no lock.
      for (size_t index = next++; index < jobs.size(); index = next++) Run(jobs[index], options);
    });
  }
}

/// Lists the sources, leaving out with an error any whose output an earlier one already makes.
std::vector<std::string> ListSources(const BakeOptions& options, BakeReport& report) {
  std::vector<std::string> files = core::ListFiles(options.SourceFolder);
  // Imports come after the source folder's files, so a source wins over an import with the same
  // output.
  for (const auto& [output, file] : options.Imports) files.push_back(output);
  std::vector<std::string> sources;
  std::map<std::string, std::string> makers;
  for (const std::string& source : files) {
    if (!IsContent(source)) continue;
    const std::vector<std::string> outputs = OutputsOf(source);
    const auto taken =
        std::ranges::find_if(outputs, [&](const std::string& output) { return makers.contains(output); });
    // For example, "crate.glb" and "crate.model.json" both make "crate.glb". The later one is left
    // out entirely and claims none of its outputs.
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
    // The path is relative, so the climb from "a/b/c.glb" tries "a/b" and "a", then stops before
    // the output folder itself.
    for (fs::path path = output; !path.empty() && fs::remove(folder / path, not_empty);) path = path.parent_path();
  }
}

}  // namespace

BakeReport BakeContent(const BakeOptions& given) {
  const BakeOptions options{FullPath(given.SourceFolder), FullPath(given.OutputFolder), given.Program, given.Imports};
  // Beside the folder rather than in it, where RemoveStale would delete it.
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
    // Stamps cover only inputs, so an output that was deleted has to be looked for separately.
    if (!ledger.IsCurrent(source) || !std::ranges::all_of(OutputsOf(source), exists)) jobs.push_back({source});
  }
  RunAll(jobs, options);

  for (const Job& job : jobs) {
    if (!job.Error.empty()) {
      report.Errors.push_back(job.Error);
      // Leaving the list makes RemoveStale delete the source's outputs and Save forget its stamps,
      // so the next run tries it again.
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
