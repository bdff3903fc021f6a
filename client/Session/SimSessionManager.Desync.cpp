#include "client/Session/SimSessionManager.h"

#include <fmt/format.h>

#include "client/KestryBridge/HostServices.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/Logging/Log.h"
#include "platform/core/Files.h"
#include "platform/crash/CrashClient.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/runner/SimCallbacks.h"

namespace tandemere::client {
namespace {

constexpr char kEventNameDesync[] = "desync";
constexpr char kPropertyNameSpaceInstanceId[] = "spaceInstanceId";
constexpr double kFrameDumpTimeout = 2;

/// Two ids of this length, the frame number and the extension stay below the 255 bytes of a file name.
constexpr size_t kMaxIdBytes = 100;

/// The host's ids are opaque text, which must not steer a path nor outgrow a file name. A long id keeps its start and
/// ends in a hash of the whole, so that ids that share a long start still name different files.
std::string ForFileName(const std::string& id) {
  const auto is_unsafe = [](char c) {
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-');
  };
  std::string name = id;
  std::ranges::replace_if(name, is_unsafe, '_');
  if (name.size() <= kMaxIdBytes) return name;
  const std::string hash = fmt::format("_{:016x}", std::hash<std::string>()(id));
  name.resize(kMaxIdBytes - hash.size());
  return name + hash;
}

}  // namespace

void SimSessionManager::OnSimulationDesync(const runner::ChecksumErrorCallback&) {
  // A game that no join started, as an offline one, or one that outlives its request, has no space to report.
  if (!current_join_request_) return;
  const SpaceId& space = current_join_request_->SpaceInstanceID;
  bridge_->SendRequestToNative(FBSpaceDesyncEvent{FBID(space)});
  analytics_->Send(kEventNameDesync, {{kPropertyNameSpaceInstanceId, space}});
}

void SimSessionManager::OnSimulationDesyncFrameDump(const runner::ChecksumErrorFrameDumpCallback& callback) {
  if (!current_join_request_) return;
  // The ids are taken now, since the user may be in another space by the time the dump is written.
  const SSMRequest& request = *current_join_request_;
  frame_dump_.StopAll();
  frame_dump_.Start(LogFrameDumpAfterTimeout(request.SpaceInstanceID.value_or(""), request.AccountID.value_or(""),
                                             callback.FrameNumber));
}

Task<> SimSessionManager::LogFrameDumpAfterTimeout(std::string space, std::string account, int frame_number) {
  co_await Delay(kFrameDumpTimeout);
  TD_LOG_FORCE(LogType::Error, "DESYNC FRAME DUMP");
  const std::optional<std::string> state = GetEngine().Get<runner::FrameDiffer>().StateAsJson();
  const std::string& folder = GetEngine().Settings().DataFolder;
  if (!state || folder.empty()) co_return;
  const std::string path =
      Format("{0}/{1}-{2}-{3}.json", folder, ForFileName(space), ForFileName(account), frame_number);
  WriteFile(path, *state);
  auto* reports = GetEngine().GetScenes().Persistent().FindComponent<crash::CrashClient>();
  Require(reports, "crash client")
      .Send({.Message = kEventNameDesync,
             .Attributes = {{kPropertyNameSpaceInstanceId, space}},
             .AttachmentPaths = {path}});
}

}  // namespace tandemere::client
