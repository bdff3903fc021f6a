/*
 * Spawns props from their skins' templates and destroys them by id, keeping only handles to their
 * views.
 */
#include "client/Avatars/presentation-layer/PropPresentation.h"

#include "client/Avatars/presentation-layer/Skins.h"
#include "platform/core/Log.h"

namespace tandemere::client {

bool PropPresentation::Spawn(int32_t id, const PropSkin& skin, const PropFrameState&, const PropAnimationState&,
                             const PropAttachmentState&) {
  if (instances_.contains(id)) return false;
  // The view must be on the template's top object, or the spawn fails and the id stays unknown.
  PropView* view = Require(skin.PropView, "prop view template").Instantiate().Get<PropView>();
  if (!view) {
    Log::Error("Prop view template does not contain TuvletSkin component at root object.");
    return false;
  }
  instances_.emplace(id, view);
  return true;
}

bool PropPresentation::Despawn(int32_t id) {
  const auto removed = instances_.extract(id);
  // An entry can outlast its object, hence the second check.
  if (removed && removed.mapped()) removed.mapped()->Object().Destroy();
  return !removed.empty();
}

}  // namespace tandemere::client
