#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whole-file access. Failures throw FileError with the path.
namespace tandemere::core {

std::string ReadFile(const std::string& path);
std::vector<uint8_t> ReadFileBytes(const std::string& path);

/// Creates missing folders and replaces the file in one step, so that a reader never sees half of it, and a power loss
/// leaves either the old contents or the new. Returns once both are on the disk.
void WriteFile(const std::string& path, std::string_view contents);
void WriteFile(const std::string& path, std::span<const uint8_t> contents);
/// Removes the temporaries that writes of this file left behind when they were cut short. For the file's owner to call
/// at start, before anything writes it.
void RemovePartialWrites(const std::string& path);

bool FileExists(const std::string& path);
/// Answers whether there was such a file.
bool RemoveFile(const std::string& path);
/// Every file below a folder, as sorted paths relative to it; none when the folder doesn't exist.
std::vector<std::string> ListFiles(const std::string& folder);

std::string JoinPath(std::string_view folder, std::string_view relative);
/// "a/b.c.json" gives "b.c".
std::string_view FileStem(std::string_view path);

/// The folder of the program or shared library that this code is linked into.
std::string ProgramFolder();
/// Where the build puts the baked content: "content" beside the programs' folder, or, when there is none, the
/// "share/tandemere/content" of the installed tree.
std::string DefaultContentFolder();

}  // namespace tandemere::core
