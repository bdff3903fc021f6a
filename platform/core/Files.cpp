#include "platform/core/Files.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/Errors.h"
#include "platform/core/Guid.h"

namespace tandemere::core {
namespace fs = std::filesystem;
namespace {

template <class Bytes>
Bytes ReadAll(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  Bytes bytes(error ? 0 : size, 0);
  std::ifstream file(path, std::ios::binary);
  if (error || !file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) {
    throw FileError("Cannot read " + path);
  }
  return bytes;
}

}  // namespace

std::string ReadFile(const std::string& path) { return ReadAll<std::string>(path); }

std::vector<uint8_t> ReadFileBytes(const std::string& path) { return ReadAll<std::vector<uint8_t>>(path); }

void WriteFile(const std::string& path, std::string_view contents) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  const std::string partial = path + '.' + Guid::New().ToString().substr(0, 8);
  std::ofstream file(partial, std::ios::binary);
  file.write(contents.data(), std::ssize(contents));
  file.close();
  if (file) fs::rename(partial, path, error);
  if (!file || error) {
    fs::remove(partial, error);
    throw FileError("Cannot write " + path);
  }
}

void WriteFile(const std::string& path, std::span<const uint8_t> contents) {
  WriteFile(path, std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size()));
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool RemoveFile(const std::string& path) {
  std::error_code error;
  const bool removed = fs::remove(path, error);
  if (error) throw FileError("Cannot remove " + path);
  return removed;
}

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path().lexically_relative(folder));
  }
  std::ranges::sort(files);
  return files;
}

std::string JoinPath(std::string_view folder, std::string_view relative) { return fs::path(folder) / relative; }

std::string_view FileStem(std::string_view path) {
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  return name.substr(0, name.find_last_of('.'));
}

std::string ProgramFolder() {
  Dl_info info{};
  const bool found = dladdr(reinterpret_cast<void*>(&ProgramFolder), &info) != 0;
  // For a program, the loader knows only the name that it was started by. A library may be known by its versioned name.
  const std::string name = found ? fs::path(info.dli_fname).filename().string() : "";
  const bool in_library = name.ends_with(".so") || name.find(".so.") != std::string::npos;
  return fs::canonical(in_library ? info.dli_fname : "/proc/self/exe").parent_path();
}

std::string DefaultContentFolder() {
  const fs::path prefix = fs::path(ProgramFolder()).parent_path();
  // Beside the build's bin folder, or where `cmake --install` puts it.
  const fs::path installed = prefix / "share/tandemere/content";
  return !fs::exists(prefix / "content") && fs::exists(installed) ? installed : prefix / "content";
}

}  // namespace tandemere::core
