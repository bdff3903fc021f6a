#pragma once

#include <string>
#include <string_view>

namespace tandemere::testing_support {

/// A path in the checkout, for fixtures that live beside their tests.
std::string SourcePath(std::string_view relative);

/// Where a test leaves a picture for judging by eye: in the build folder's screenshots/.
std::string ScreenshotPath(std::string_view file);

/// A new empty folder that is deleted with everything in it when this object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& Path() const { return path_; }
  /// Writes a file below the folder and returns its full path.
  std::string Write(std::string_view relative, std::string_view text) const;

 private:
  std::string path_;
};

}  // namespace tandemere::testing_support
