/*
 * Runs one bake from the command line and reports it: results go to standard output, errors to
 * standard error. The exit code is 2 for wrong arguments, 1 if anything failed and 0 otherwise.
 */
#include <fmt/core.h>

#include <exception>
#include <filesystem>

#include "tools/bake/Content/Baker.h"

int main(int argc, char** argv) {
  // Two folders and whole pairs make argc odd: 5 is one import, while 4 lacks a file.
  if (argc < 3 || argc % 2 == 0) {
    fmt::print(stderr, "Usage: tandemere-bake SOURCE_FOLDER OUTPUT_FOLDER [OUTPUT_PATH IMPORTED_FILE]...\n");
    return 2;
  }
  try {
    // Inside the try because canonical throws if the path can't be resolved.
    tandemere::bake::BakeOptions options{argv[1], argv[2], std::filesystem::canonical("/proc/self/exe")};
    for (int i = 3; i < argc; i += 2) options.Imports[argv[i]] = argv[i + 1];
    const auto report = tandemere::bake::BakeContent(options);
    for (const std::string& line : report.Baked) fmt::print("{}\n", line);
    for (const std::string& line : report.Errors) fmt::print(stderr, "error: {}\n", line);
    fmt::print("{} baked, {} copied, {} removed, {} failed\n", report.Baked.size(), report.Copied.size(),
               report.Removed.size(), report.Errors.size());
    return report.Errors.empty() ? 0 : 1;
  } catch (const std::exception& error) {
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
  }
}
