/*
 * Dresses the two offered avatars and works out which of them a new touch landed on. Spawning
 * fills the avatar handles that dressing goes through, so it has to come first. The stored
 * appearances double as the sign that taps may count.
 */
#include "client/Space/Onboarding/ShufflerView.h"

#include "client/Shell/Utility/PointerBehaviours.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/render/Camera.h"

namespace tandemere::client::onboarding {
namespace {

constexpr size_t kMaxHits = 5;
constexpr float kMaxTapDistance = 50;

}  // namespace

void ShufflerView::Describe(Fields<ShufflerView>& fields) {
  fields.Required("mainCamera", &ShufflerView::main_camera_);
  fields.Required("instanceLocation", &ShufflerView::instance_location_);
  fields.Required("layerMaskRaycast", &ShufflerView::layer_mask_raycast_);
  fields.Injected(&ShufflerView::tuvlet_instance_pool_);
  fields.Injected(&ShufflerView::physics_);
}

void ShufflerView::SpawnAvatars(const TuvletInstance::Controller& controller) {
  for (size_t place = 0; place < kPlaces; ++place)
    tuvlet_instance_[place] = &tuvlet_instance_pool_->Spawn(Place(place), {}, controller);
}

void ShufflerView::RefreshInstance(const FBAvatarAppearance& left, const FBAvatarAppearance& right) {
  // Stored before the avatars are dressed, since the loop reads them from here and a later tap
  // reports the same entry.
  appearances_ = {left, right};
  for (size_t place = 0; place < kPlaces; ++place) {
    Avatar(place).SetUserCustomisations(AvatarDefinition::FromFBAvatarAppearance((*appearances_)[place]));
    Avatar(place).Rebuild();
  }
}

std::vector<size_t> ShufflerView::TappedPlaces() const {
  // The camera is off while another scene, such as the avatar editor, covers this one.
  if (!appearances_ || !main_camera_->IsActiveAndEnabled()) return {};
  const std::vector<Touch> touches = TouchHandler::GetTouches();
  if (touches.empty() || touches.front().Phase != TouchPhase::Began) return {};

  std::vector<size_t> tapped;
  std::array<CastHit, kMaxHits> hits;
  const Ray ray = main_camera_->ScreenToRay(touches.front().Position);
  for (const CastHit& hit : physics_->RaycastAll(ray, kMaxTapDistance, layer_mask_raycast_, hits)) {
    for (size_t place = 0; place < kPlaces; ++place) {
      // Only the direct parent is compared, so a collider nested deeper under the place doesn't
      // count. A place is added once for each of its colliders that the ray meets.
      if (hit.Collider->Object().Parent() == &Place(place)) tapped.push_back(place);
    }
  }
  return tapped;
}

}  // namespace tandemere::client::onboarding
