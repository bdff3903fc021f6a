#pragma once

#include <filesystem>
#include <string>

#include "client/Avatars/Capture/FlatBuffers/CaptureMessages.h"
#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "platform/core/Files.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

class AvatarGenerator;
class KestryBridgeSystem;
class PlayerInstanceManager;
class TuvletAssetLibrary;

/// Answers the host's requests for a portrait of an avatar, within the frame in which they arrive.
class CaptureTuvletSnapshotSystem final : public Component {
 public:
  /// In pixels.
  static constexpr int kSide = 512;

  static void Describe(Fields<CaptureTuvletSnapshotSystem>& fields);

  /// On a transparent background, and lit alike wherever the user is. However it ends, it leaves the scenes' objects
  /// and lights and the pool as it found them.
  Image DoCaptureAvatarSnapshot(const AvatarDefinition& definition);

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  void HandleGetAvatarSnapshotRequest(const FBGetAvatarSnapshotRequest& request, const RequestId& id);

  void CaptureTestAvatar();
  void CaptureRandomAvatars(int quantity);
  /// The local player's part and colour, or else the library's first model in any colour.
  FBAvatarComponent TestComponent(ComponentType type) const;

  /// Null for the avatar library's default.
  TuvletInstance::Controller tuvlet_animator_controller_;
  /// Together they crop the figure to its head and shoulders.
  float padding_ = -0.33f;
  float y_offset_ = 0.4f;

  KestryBridgeSystem* bridge_ = nullptr;
  TuvletInstance::Pool* tuvlet_instance_pool_ = nullptr;
  TuvletAssetLibrary* asset_library_ = nullptr;
  AvatarGenerator* avatar_generator_ = nullptr;
  PlayerInstanceManager* players_ = nullptr;
  console::Console* console_ = nullptr;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client

namespace tandemere::client::CaptureUtilityExtensions {

/// The folder for captures that are kept on the device. It is made when it is missing.
inline std::string GetCaptureDirectory(const engine::EngineSettings& settings) {
  std::string folder = core::JoinPath(settings.DataFolder, "Capture");
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace tandemere::client::CaptureUtilityExtensions
