#pragma once

#include <array>
#include <optional>
#include <vector>

#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "client/Space/Onboarding/FlatBuffers/OnboardingMessages.h"

namespace tandemere::engine {
class Camera;
class ClientPhysics;
}  // namespace tandemere::engine

namespace tandemere::client::onboarding {

/// What the views of both onboardings share: two avatars side by side, of which the user taps one. Place 0 is on the
/// left; a place is tapped on the colliders of its children.
class ShufflerView : public Component {
 public:
  static constexpr size_t kPlaces = 2;

  static void Describe(Fields<ShufflerView>& fields);

  /// Dresses the two avatars. Taps count only from the first call on.
  void RefreshInstance(const FBAvatarAppearance& left, const FBAvatarAppearance& right);

  /// With the tapped avatar's appearance as the host sent it.
  Signal<const FBAvatarAppearance&> OnTuvletClicked;

 protected:
  /// Both start as the bare base avatar, and go with the scene rather than back to the pool.
  void SpawnAvatars(const TuvletInstance::Controller& controller);
  /// The place of each collider under a first finger that landed in this frame, nearest first.
  std::vector<size_t> TappedPlaces() const;
  void RaiseTuvletClicked(size_t place) const { OnTuvletClicked.Raise(appearances_.value().at(place)); }

  SceneObject& Place(size_t place) const { return *instance_location_.at(place); }
  TuvletInstance& Avatar(size_t place) const { return *tuvlet_instance_.at(place); }

 private:
  Handle<Camera> main_camera_;
  std::array<Handle<SceneObject>, kPlaces> instance_location_;
  LayerMask layer_mask_raycast_;

  TuvletInstance::Pool* tuvlet_instance_pool_ = nullptr;
  ClientPhysics* physics_ = nullptr;

  std::array<Handle<TuvletInstance>, kPlaces> tuvlet_instance_;
  std::optional<std::array<FBAvatarAppearance, kPlaces>> appearances_;
};

}  // namespace tandemere::client::onboarding
