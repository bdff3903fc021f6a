/*
 * Finds paths relative to the running program, and gives tests a scratch folder that lives as long
 * as its object.
 */
#include "tests/support/TestFiles.h"

#include <cstdlib>
#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"

namespace tandemere::testing_support {

// From /src/build/debug/bin, "tests/a.png" gives /src/tests/a.png.
std::string SourcePath(std::string_view relative) {
  // Test programs are in build/<preset>/bin.
  return (std::filesystem::path(core::ProgramFolder()) / "../../.." / relative).lexically_normal();
}

std::string ScreenshotPath(std::string_view file) {
  return core::JoinPath(core::ProgramFolder(), "../screenshots/" + std::string(file));
}

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / "tandemere-XXXXXX") {
  // mkdtemp replaces the X's inside path_ itself, so path_ holds the real name from here on.
  if (!mkdtemp(path_.data())) throw core::FileError("Cannot create " + path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor, which would end the
  // program.
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::Write(std::string_view relative, std::string_view text) const {
  std::string path = core::JoinPath(path_, relative);
  core::WriteFile(path, text);
  return path;
}

}  // namespace tandemere::testing_support
