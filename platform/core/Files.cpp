#include "platform/core/Files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>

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

// A write in progress is named like its file, with a mark and a short random id after it.
constexpr char kPartialMark = '.';
constexpr size_t kPartialIdLength = 8;

bool WriteAndSync(const std::string& path, std::string_view contents) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) return false;
  bool written = true;
  for (size_t done = 0; written && done < contents.size();) {
    const ssize_t count = ::write(file, contents.data() + done, contents.size() - done);
    if (count < 0 && errno == EINTR) continue;
    written = count > 0;
    if (written) done += static_cast<size_t>(count);
  }
  written = written && ::fsync(file) == 0;
  return ::close(file) == 0 && written;
}

/// Makes a rename in the folder last. Some file systems can't sync a folder; the file itself is whole there anyway.
void SyncFolder(const std::string& folder) {
  const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return;
  ::fsync(handle);
  ::close(handle);
}

}  // namespace

std::string ReadFile(const std::string& path) { return ReadAll<std::string>(path); }

std::vector<uint8_t> ReadFileBytes(const std::string& path) { return ReadAll<std::vector<uint8_t>>(path); }

void WriteFile(const std::string& path, std::string_view contents) {
  std::error_code error;
  const fs::path folder = fs::path(path).parent_path();
  fs::create_directories(folder, error);
  const std::string partial = path + kPartialMark + Guid::New().ToString().substr(0, kPartialIdLength);
  // The new contents are on the disk before they take the name, and the folder's new entry right after, so that a power
  // loss leaves the old file or the new one but never a torn or empty one.
  const bool written = WriteAndSync(partial, contents);
  if (written) fs::rename(partial, path, error);
  if (!written || error) {
    fs::remove(partial, error);
    throw FileError("Cannot write " + path);
  }
  SyncFolder(folder.empty() ? "." : folder.string());
}

void RemovePartialWrites(const std::string& path) {
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string start = target.filename().string() + kPartialMark;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::string_view id = std::string_view(name).substr(std::min(start.size(), name.size()));
    const bool is_partial =
        name.starts_with(start) && id.size() == kPartialIdLength &&
        std::ranges::all_of(id, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (is_partial && entry.is_regular_file(error)) fs::remove(entry.path(), error);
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
