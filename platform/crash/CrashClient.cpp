#include "platform/crash/CrashClient.h"

#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/crash/NativeCrashes.h"
#include "platform/engine/scene/Engine.h"
#include "platform/http/Http.h"

namespace tandemere::crash {
namespace {

/// Whether a status says that the report itself is at fault (malformed, too large), so that sending it again can't
/// help and it would hold up all later ones.
bool IsRefusal(int status) { return status == 400 || status == 413 || status == 415 || status == 422; }

}  // namespace

void Configuration::Describe(engine::Fields<Configuration>& fields) {
  fields.Authored("endpoint", &Configuration::Endpoint);
  fields.Authored("sampling", &Configuration::Sampling);
  fields.Authored("reportsPerMinute", &Configuration::ReportsPerMinute);
  fields.Authored("numberOfLogs", &Configuration::NumberOfLogs);
  fields.Authored("reportFilter", &Configuration::ReportFilter);
}

void CrashClient::Describe(engine::Fields<CrashClient>& fields) {
  fields.Authored("configuration", &CrashClient::configuration_);
}

Configuration CrashClient::GetConfiguration() const {
  const std::lock_guard lock(configuration_mutex_);
  return configuration_;
}

void CrashClient::Configure(Configuration configuration) {
  const std::lock_guard lock(configuration_mutex_);
  configuration_ = std::move(configuration);
}

void CrashClient::Send(const Report& report) {
  if (!store_) return;
  store_->Add(report);
  Flush();
}

void CrashClient::Flush() {
  if (store_ && !IsFlushing() && !GetConfiguration().Endpoint.empty()) flush_ = Start(PostAll());
}

void CrashClient::OnCreate() {
  const std::string& data_folder = GetEngine().Settings().DataFolder;
  if (data_folder.empty()) return;
  store_.emplace(core::JoinPath(data_folder, "CrashReports"));
  native_crashes_ = CaptureNativeCrashes(store_->NewCrashFilePath());
}

tasks::Task<> CrashClient::PostAll() {
  for (auto ids = store_->Ids(); !ids.empty(); ids = store_->Ids()) {
    const bool dealt_with = co_await Post(store_->Read(ids.front()));
    if (!dealt_with) break;
    store_->Remove(ids.front());
  }
}

tasks::Task<bool> CrashClient::Post(StoredReport report) {
  http::Request request{.Url = GetConfiguration().Endpoint};
  request.Form.push_back({"report", "report.json", std::move(report.Json)});
  for (auto& [name, content] : report.Attachments) request.Form.push_back({"attachment", name, std::move(content)});
  try {
    co_await http::Fetch(std::move(request));
    co_return true;
  } catch (const http::RequestError& error) {
    // Only a warning: an error would be reported in its turn.
    core::Log::Warning(core::Format("A crash report was not delivered: {0}", error.what()));
    co_return IsRefusal(error.Status);
  }
}

}  // namespace tandemere::crash
