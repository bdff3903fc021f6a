#pragma once

#include <map>

#include "client/Prelude.h"

namespace tandemere::client {

class PropSkin;

struct PropFrameState {
  Vec3 Position{0};
  Quat Rotation = kIdentity;
  Vec3 Scale{1};
};

struct PropAnimationState {
  int32_t Animation = 0;
  float StartingTime = 0;
  float PlaybackSpeed = 1;
};

struct PropAttachmentState {
  int32_t TuvletInstanceId = 0;
  int32_t AttachmentPointId = 0;
  bool IsAttached = false;
};

/// On the top object of a prop's template. A prop stays as it was authored, whatever its states say.
class PropView final : public Component {
 public:
  void SetFrame(const PropFrameState&) {}
  void SetAnimation(const PropAnimationState&) {}
  void SetAttachment(const PropAttachmentState&) {}
};

/// Keeps one view for each prop id. The views belong to their scene, and outlive it.
class PropPresentation {
 public:
  /// False for an id that is known already. The states are not applied.
  bool Spawn(int32_t id, const PropSkin& skin, const PropFrameState&, const PropAnimationState&,
             const PropAttachmentState&);
  bool Despawn(int32_t id);

  // These answer whether the id is known.
  bool SetFrame(int32_t id, const PropFrameState&) const { return instances_.contains(id); }
  bool SetAnimation(int32_t id, const PropAnimationState&) const { return instances_.contains(id); }
  bool SetAttachment(int32_t id, const PropAttachmentState&) const { return instances_.contains(id); }

 private:
  std::map<int32_t, Handle<PropView>> instances_;
};

}  // namespace tandemere::client
