/*
 * Drives a complete client from a test: Enter joins a map, Ask plays a request from the host, and
 * Count tells how many messages of a type the client has sent back. The other helpers tap,
 * teleport and look things up in the scene that Enter has set. Time moves on only as these helpers
 * run frames, so each of them waits for its own effect to settle.
 */
#pragma once

#include <gmock/gmock.h>

#include "client/Avatars/Actions/FlatBuffers/ActionsMessages.h"
#include "client/Avatars/Cameras/Cameras.h"
#include "client/Avatars/PlayerInstances/PlayerInstance.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/Space/SpaceCustomization/FlatBuffers/CustomizationMessages.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationRoomController.h"
#include "client/Space/SpaceCustomization/SpaceCustomizationSlot.h"
#include "platform/engine/render/Renderer.h"
#include "schemas/EnvelopeJson.h"
#include "tests/client/TouchScreen.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {

/// The whole client in a map with props, under a host that a test plays.
class RoomFixture : public testing_support::TouchScreen {
 protected:
  // Any failure left in the log fails the test, so a test that provokes one has to clear the log
  // before it ends.
  void TearDown() override { EXPECT_THAT(log_.Failures(), testing::IsEmpty()); }

  /// Joins, answers every experiment with that variant, and waits until swaps are animated.
  void Enter(std::string_view map = "Home_Room", const char* variant = "on") {
    client_.Join(map);
    client_.Introduce(testing_support::TestClient::kAccount);
    // Set again on each call, so that lookups go to the map just entered.
    scene_ = &client_.MapScene();
    for (const auto& request : client_.Host.Sent<FBRequestExperimentVariantRequest>()) {
      testing_support::RecordingHost::Deliver(schemas::EnvelopeFromJson(
          Format(R"({{payload_type: experiments_request_variant_Response, payload: {{variant: "{0}"}},
                      associated_request_id: {{uuidString: "{1}"}}}})",
                 variant, request.Id)));
    }
    // Longer than the 2 seconds for which a slot leaves its swaps unanimated.
    Seconds(2.5);
  }

  template <class Request>
  void Ask(const Request& request) {
    testing_support::RecordingHost::Deliver(request);
    Frames(2);
  }
  template <class Message>
  size_t Count() const {
    return client_.Host.Sent<Message>().size();
  }

  void Edit() {
    Ask(FBShowEditSpaceModeRequest{"home"});
    Seconds(1);
  }
  void TapAt(Vec3 point, int taps = 1) {
    // Worked out once, so that all taps hit the same pixel even if the camera moves. Two taps
    // three frames apart make a double tap.
    const Vec2 pixel = Find<CamRig>().PrimaryCamera->WorldToScreen(point);
    for (int i = 0; i < taps; ++i) {
      Press(0, pixel);
      Lift(0, pixel);
      Frames(3);
    }
    Seconds(0.3);
  }
  /// Runs until the camera has caught up.
  void GoTo(Vec3 point) {
    // The height is dropped: the player is put at 0 whatever the point's y is.
    client_.Console(Format("local.teleport-to-position {0} 0 {1}", point.x, point.z));
    Seconds(3.5);
  }

  SpaceCustomizationSlot& Slot(std::string_view id) {
    return Require(Find<SpaceCustomizationRoomController>().FindSlot(id), "slot");
  }
  PlayerInstance& Player(std::string_view account) {
    return Require(client_.Resolve<PlayerInstanceManager>().Find(account), "player");
  }
  /// What the first renderer of a model lays over its material.
  static Color Override(const SceneObject& model, const char* property) {
    return Require(model.GetInChildren<Renderer>(), "renderer").GetPropertyBlock().GetColor(property);
  }
  // Looks at the red part only, so an added colour without red would count as no highlight.
  static bool IsHighlighted(const SceneObject& model) { return Override(model, "_ColortoAdd").R > 0; }

  testing_support::LogCapture log_;
};

}  // namespace tandemere::client
