/*
 * Reports a simulation whose checksum doesn't match. The checksum error goes to the host and
 * analytics at once; the frame dump error starts a delayed task that saves the state as JSON and
 * sends it with a crash report.
 */
#include "client/Shell/Net/Sim/Runtime/SimSessionManager.h"
#include "client/KestryBridge/Runtime/AnalyticsSystem.h"
#include "client/KestryBridge/Runtime/KestryBridgeSystem.h"
#include "client/Shell/Logging/Runtime/Log.h"
#include "platform/core/Files.h"
#include "platform/crash/CrashClient.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/runner/FrameDiffer.h"
#include "platform/runner/SimCallbacks.h"

namespace tandemere::client {
namespace {

constexpr char kEventNameDesync[] = "desync";
constexpr char kPropertyNameSpaceInstanceId[] = "spaceInstanceId";
constexpr double kFrameDumpTimeout = 2;

/// The host's ids are opaque text, which must not steer a path.
std::string ForFileName(std::string id) {
  // An allow-list, so separators and dots go too: "a/b.c" becomes "a_b_c".
  const auto is_unsafe = [](char c) {
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-');
  };
  std::ranges::replace_if(id, is_unsafe, '_');
  return id;
}

}  // namespace

void SimSessionManager::OnSimulationDesync(const runner::ChecksumErrorCallback&) {
  const SpaceId& space = CurrentJoinRequest().SpaceInstanceID;
  bridge_->SendRequestToNative(FBSpaceDesyncEvent{FBID(space)});
  analytics_->Send(kEventNameDesync, {{kPropertyNameSpaceInstanceId, space}});
}

void SimSessionManager::OnSimulationDesyncFrameDump(const runner::ChecksumErrorFrameDumpCallback& callback) {
  // The ids are taken now, since the user may be in another space by the time the dump is written.
  const SSMRequest& request = CurrentJoinRequest();
  // A newer dump replaces one still waiting, so errors in quick succession leave only the last.
  frame_dump_.StopAll();
  frame_dump_.Start(LogFrameDumpAfterTimeout(request.SpaceInstanceID.value_or(""), request.AccountID.value_or(""),
                                             callback.FrameNumber));
}

// The ids are taken by value because the task outlives the callback that starts it.
Task<> SimSessionManager::LogFrameDumpAfterTimeout(std::string space, std::string account, int frame_number) {
  co_await Delay(kFrameDumpTimeout);
  // Written even if the error level is switched off, and before the early return, so it appears
  // without a dump too.
  TD_LOG_FORCE(LogType::Error, "DESYNC FRAME DUMP");
  const std::optional<std::string> state = GetEngine().Get<runner::FrameDiffer>().StateAsJson();
  const std::string& folder = GetEngine().Settings().DataFolder;
  if (!state || folder.empty()) co_return;
  // Space "a/b", account "7" and frame 12 give "a_b-7-12.json" in the data folder.
  const std::string path =
      Format("{0}/{1}-{2}-{3}.json", folder, ForFileName(space), ForFileName(account), frame_number);
  // The file has to exist before the report that names its path is sent.
  WriteFile(path, *state);
  auto* reports = GetEngine().GetScenes().Persistent().FindComponent<crash::CrashClient>();
  Require(reports, "crash client")
      .Send({.Message = kEventNameDesync,
             .Attributes = {{kPropertyNameSpaceInstanceId, space}},
             .AttachmentPaths = {path}});
}

}  // namespace tandemere::client
