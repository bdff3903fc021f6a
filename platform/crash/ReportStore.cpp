/*
 * Builds reports and their JSON, and keeps them on disk, one folder to a report, until they are
 * removed. The constructor makes the store's folder and turns crash files left there into reports.
 * Add writes the attachments, then report.json, then trims; Ids lists only folders that have that
 * file. Ids begin with the time, which Trim relies on to drop the oldest first.
 */
#include "platform/crash/ReportStore.h"

#include <filesystem>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Guid.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"

namespace tandemere::crash {

namespace {

using Members = std::map<std::string, std::string>;

/// The values are JSON already.
std::string JsonObject(const Members& members) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : members) pairs.push_back(core::QuoteJson(name) + ":" + value);
  return "{" + core::Join(pairs, ",") + "}";
}

}  // namespace

UnhandledException UnhandledException::FromLog(const core::LogLine& line) {
  const bool is_exception = line.Kind == core::LogKind::Exception;
  return {line.Text, line.Trace, line.Kind, is_exception ? line.Text.substr(0, line.Text.find(':')) : "error"};
}

int64_t Report::Now() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

Report Report::From(const UnhandledException& exception) {
  // Timestamp isn't named, so its default, Now(), applies.
  return {.Message = exception.Message, .Classifier = exception.Classifier, .StackTrace = exception.StackTrace};
}

std::string Report::ToJson() const {
  Members attributes;
  for (const auto& [name, value] : Attributes) attributes[name] = core::QuoteJson(value);
  return JsonObject({{"message", core::QuoteJson(Message)},
                     {"classifier", core::QuoteJson(Classifier)},
                     {"stackTrace", core::QuoteJson(StackTrace)},
                     {"attributes", JsonObject(attributes)},
                     {"log", core::QuoteJson(RecentLog)},
                     {"timestamp", core::Format("{0}", Timestamp)}});
}

namespace {

namespace fs = std::filesystem;
using core::JoinPath;

constexpr std::string_view kReportFile = "report.json";
constexpr std::string_view kAttachmentFolder = "attachments";
constexpr std::string_view kCrashEnding = ".crash";

/// Ids sort by age.
std::string NewId() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  // Padding to 20 digits makes the order of the text that of the numbers; without it "12" would
  // come before "5". The GUID tells apart ids made at the same instant.
  return fmt::format("{:020}-{}", std::chrono::nanoseconds(now).count(), core::Guid::New().ToString());
}

/// 0 for a file that another process has just removed.
size_t SizeOf(const std::string& path) {
  std::error_code gone;
  const size_t size = fs::file_size(path, gone);
  return gone ? 0 : size;
}

int64_t TimeOf(const std::string& path) {
  const auto time = std::chrono::file_clock::to_sys(fs::last_write_time(path));
  return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace

ReportStore::ReportStore(std::string folder, StoreLimits limits) : folder_(std::move(folder)), limits_(limits) {
  std::error_code failure;
  fs::create_directories(folder_, failure);
  if (failure) throw core::FileError(core::Format("Can't create {0}: {1}", folder_, failure.message()));
  ImportCrashes();
}

void ReportStore::Add(const Report& report) {
  const std::string folder = JoinPath(folder_, NewId());
  const std::string json = report.ToJson();
  size_t bytes = json.size();
  for (const std::string& path : report.AttachmentPaths) {
    // With MaxBytes at 100, JSON of 40 bytes and files of 50, 30 and 10, the first file makes 90,
    // the second would make 120 and is left out, and the third makes exactly 100 and still goes.
    if (!core::FileExists(path) || bytes + SizeOf(path) > limits_.MaxBytes) {
      core::Log::Warning(core::Format("A crash report goes without {0}, which is missing or too large.", path));
      continue;
    }
    bytes += SizeOf(path);
    core::WriteFile(fs::path(folder) / kAttachmentFolder / fs::path(path).filename(), core::ReadFile(path));
  }
  // Last, since this file is what makes the folder count as a report.
  core::WriteFile(JoinPath(folder, kReportFile), json);
  Trim();
}

std::vector<std::string> ReportStore::Ids() const {
  std::vector<std::string> ids;
  for (const std::string& file : core::ListFiles(folder_)) {
    std::string id = *fs::path(file).begin();
    // The whole path is compared, so a loose crash file, or an attachment that is itself called
    // report.json, doesn't count.
    if (file == JoinPath(id, kReportFile)) ids.push_back(std::move(id));
  }
  return ids;
}

StoredReport ReportStore::Read(const std::string& id) const {
  const std::string folder = JoinPath(folder_, id);
  const std::string attachments = JoinPath(folder, kAttachmentFolder);
  StoredReport report{core::ReadFile(JoinPath(folder, kReportFile))};
  for (const std::string& name : core::ListFiles(attachments)) {
    report.Attachments[name] = core::ReadFile(JoinPath(attachments, name));
  }
  return report;
}

void ReportStore::Remove(const std::string& id) {
  std::error_code failure;
  // remove_all doesn't treat a missing folder as a failure, so a report that Trim took while it
  // was being posted can be removed again.
  fs::remove_all(JoinPath(folder_, id), failure);
  if (failure) throw core::FileError(core::Format("Can't remove the report {0}: {1}", id, failure.message()));
}

// This only makes up a name. The file has to lie directly in the store's folder, where
// ImportCrashes looks.
std::string ReportStore::NewCrashFilePath() const { return JoinPath(folder_, NewId().append(kCrashEnding)); }

void ReportStore::ImportCrashes() {
  for (const std::string& file : core::ListFiles(folder_)) {
    if (!file.ends_with(kCrashEnding) || fs::path(file).has_parent_path()) continue;
    const std::string path = JoinPath(folder_, file);
    const std::string text = core::ReadFile(path);
    // Without a newline find answers npos, and min makes the whole text the message. The min for
    // the stack trace likewise keeps substr from starting past the end, which would throw.
    const size_t reason_end = std::min(text.find('\n'), text.size());
    Add({.Message = text.substr(0, reason_end),
         .Classifier = "Crash",
         .StackTrace = text.substr(std::min(reason_end + 1, text.size())),
         .Timestamp = TimeOf(path)});
    // This comes after Add, so a process that ends between the two imports the crash twice rather
    // than losing it.
    core::RemoveFile(path);
  }
}

void ReportStore::Trim() {
  // Folders that a dying process left without their report count too, so that they go in their turn.
  std::map<std::string, size_t, std::greater<>> newest_first;
  for (const std::string& file : core::ListFiles(folder_)) {
    // Loose files have no parent path, so crash files still to be imported don't count.
    if (fs::path(file).has_parent_path()) newest_first[*fs::path(file).begin()] += SizeOf(JoinPath(folder_, file));
  }
  size_t reports = 0;
  size_t bytes = 0;
  for (const auto& [id, size] : newest_first) {
    bytes += size;
    // The sum also includes the folders being dropped, so once it is over the limit everything
    // older goes. With MaxBytes at 100, sizes of 60, 50 and 10 add up to 60, 110 and 120, and only
    // the newest stays.
    if (++reports > limits_.MaxReports || bytes > limits_.MaxBytes) Remove(id);
  }
}

}  // namespace tandemere::crash
