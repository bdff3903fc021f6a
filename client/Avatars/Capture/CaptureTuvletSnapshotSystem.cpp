/*
 * Turns the description of an avatar into a PNG portrait for the host. A request from the bridge
 * becomes a definition, the pool spawns an avatar from it on a temporary stand, the avatar is
 * rendered under a light of its own, and the picture goes back under the request's id. Guards tied
 * to scope undo the changes to the scene, whether the capture succeeds or throws. Two console
 * commands send simulated requests through the same bridge, so they exercise the same handler as
 * the host does.
 */
#include "client/Avatars/Capture/CaptureTuvletSnapshotSystem.h"

#include <algorithm>

#include "client/Avatars/Capture/FlatBuffers/CaptureMessages.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"
#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Shell/Logging/Log.h"
#include "client/Shell/Utility/SceneObjectExtensions.h"
#include "platform/console/Console.h"
#include "platform/core/Errors.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/render/Model.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/Engine.h"
#include "schemas/avatar_generated.h"

namespace tandemere::client {
namespace {

// Bounds the work of one console command, as each snapshot needs an avatar built and rendered.
constexpr int kMaxRandomSnapshots = 100;

/// While it lives, its light is the only one that is on.
class CaptureLighting {
 public:
  explicit CaptureLighting(Scene& scene) : own_(scene.AddObject("Capture light")) {
    // The others are listed before this object gets its own light; listed afterwards, it would be
    // among them and be switched off too. Whole objects are switched, so whatever else sits on a
    // light's object pauses with it.
    for (const Light* light : scene.GetEngine().Get<RenderSystem>().Lights()) others_.emplace_back(&light->Object());
    SetOthersActive(false);
    own_.SetRotation(Euler({29.7f, 133.3f, 0}));
    own_.Add<Light>().CastsShadows = false;
  }
  // A copy would destroy the same light and switch the others back on a second time.
  CaptureLighting(const CaptureLighting&) = delete;
  CaptureLighting& operator=(const CaptureLighting&) = delete;
  ~CaptureLighting() {
    // The own light goes before the others return, so they don't shine together.
    own_.DestroyNow();
    SetOthersActive(true);
  }

 private:
  void SetOthersActive(bool active) const {
    for (SceneObject* object : others_) {
      if (object) object->SetActive(active);
    }
  }

  SceneObject& own_;
  // Handles, so that a light destroyed in the meantime tests as null and is skipped when the rest
  // come back.
  std::vector<Handle<SceneObject>> others_;
};

/// Empty for the parts that have no colour of their own.
const char* ColorKeyOf(ComponentType type) {
  // The keys don't follow the names of the enum: `ClothingTop` gives "Shirt" and `Glasses` gives
  // "Glasses_Frames". A new coloured part needs a case here, or it falls to the default.
  switch (type) {
    case ComponentType::Body: return "Skin";
    case ComponentType::Eyes: return "Eyes_Pupils";
    case ComponentType::ClothingTop: return "Shirt";
    case ComponentType::ClothingBottom: return "Bottoms";
    case ComponentType::Shoes: return "Shoes";
    case ComponentType::Gloves: return "Gloves";
    case ComponentType::Hair: return "Hair";
    case ComponentType::Eyebrows: return "Eyebrows";
    case ComponentType::Beard: return "Beard";
    case ComponentType::Glasses: return "Glasses_Frames";
    case ComponentType::Earrings: return "Earring_Metal";
    default: return "";
  }
}

const TuvletInstance* AvatarOf(const PlayerInstance* player) {
  // Null carries through each stage: no player, no `PlayerTuvletInstance` on its object, or no
  // avatar in that view. The caller has only the result to test.
  const auto* view = player ? player->Object().Get<PlayerTuvletInstance>() : nullptr;
  return view ? view->TuvletInstance() : nullptr;
}

}  // namespace

TD_MESSAGE_FIELDS(FBGetAvatarSnapshotRequest, v1::avatar::get_avatar_snapshot::Request,
                  TD_APPEARANCE(AvatarAppearance, VT_AVATAR_APPEARANCE));

TD_MESSAGE_FIELDS(FBGetAvatarSnapshotResponse, v1::avatar::get_avatar_snapshot::Response, TD_FIELD(Result, VT_RESULT),
                  TD_FIELD(AvatarImage, VT_AVATAR_IMAGE));

void CaptureTuvletSnapshotSystem::Describe(Fields<CaptureTuvletSnapshotSystem>& fields) {
  fields.Authored("tuvletAnimatorController", &CaptureTuvletSnapshotSystem::tuvlet_animator_controller_);
  fields.Authored("padding", &CaptureTuvletSnapshotSystem::padding_);
  fields.Authored("YOffset", &CaptureTuvletSnapshotSystem::y_offset_);
  fields.Injected(&CaptureTuvletSnapshotSystem::bridge_);
  fields.Injected(&CaptureTuvletSnapshotSystem::tuvlet_instance_pool_);
  fields.Injected(&CaptureTuvletSnapshotSystem::asset_library_);
  fields.Injected(&CaptureTuvletSnapshotSystem::avatar_generator_);
  fields.Injected(&CaptureTuvletSnapshotSystem::players_);
  fields.Injected(&CaptureTuvletSnapshotSystem::console_);
}

void CaptureTuvletSnapshotSystem::OnCreate() {
  // The bridge and the console both keep a pointer to this component, so the subscriptions are
  // held and then released in `OnDestroy`.
  subscriptions_ += bridge_->SubscribeToTask(this, &CaptureTuvletSnapshotSystem::HandleGetAvatarSnapshotRequest);
  subscriptions_ += console_->Add("cap.avatar-snapshot", "Takes a snapshot of a new avatar", this,
                                  &CaptureTuvletSnapshotSystem::CaptureTestAvatar);
  subscriptions_ +=
      console_->Add("cap.random-avatar-snapshot quantity", "Takes snapshots of many random avatars, at most 100", this,
                    &CaptureTuvletSnapshotSystem::CaptureRandomAvatars);
}

void CaptureTuvletSnapshotSystem::HandleGetAvatarSnapshotRequest(const FBGetAvatarSnapshotRequest& request,
                                                                 const RequestId& id) {
  // Starts out as a success with no image. If decoding the request, rendering or encoding throws,
  // the image is never assigned, so the handler only has to change the result. The reply is sent
  // after the `catch`, so both paths answer under the same id.
  FBGetAvatarSnapshotResponse response;
  try {
    const AvatarDefinition definition = AvatarDefinition::FromFBAvatarAppearance(request.AvatarAppearance);
    response.AvatarImage = DoCaptureAvatarSnapshot(definition).EncodePng();
  } catch (const std::exception& error) {
    TD_LOG_EXCEPTION(error);
    response.Result = ResultCode::Error;
  }
  bridge_->SendResponseToNative(response, id);
}

Image CaptureTuvletSnapshotSystem::DoCaptureAvatarSnapshot(const AvatarDefinition& definition) {
  Scene& scene = Object().GetScene();
  // Without a display every picture is its background alone, which the host would take for a portrait.
  if (!scene.GetEngine().Get<RenderSystem>().IsDrawing()) {
    throw InvalidOperationError("The client draws nothing, so it cannot picture an avatar");
  }
  // The order of these locals matters, because C++ destroys them in reverse: the stand is cleared
  // first, and only then do the scene's other lights come back.
  const CaptureLighting lighting(scene);
  SceneObject& stand = scene.AddObject("Capture stand");
  const ScopeExit clear_stand([&] {
    // Looked up, because an avatar whose build failed is here without `Spawn` having returned it.
    if (auto* avatar = stand.GetInChildren<TuvletInstance>()) tuvlet_instance_pool_->Despawn(*avatar);
    // Comes after the despawn, because destroying the stand first would take the pooled avatar,
    // its child, along with it.
    stand.DestroyNow();
  });

  const TuvletInstance& avatar = tuvlet_instance_pool_->Spawn(stand, definition, tuvlet_animator_controller_);
  // The picture is complete before the guards above run, since a return value is built before the
  // locals are destroyed.
  return ModelPreview{.Padding = padding_, .Offset = {0, y_offset_}}.Render(avatar.Object(), kSide, kSide);
}

void CaptureTuvletSnapshotSystem::CaptureTestAvatar() {
  FBGetAvatarSnapshotRequest request;
  // Each entry of the table pairs a component type with a pointer to the member that holds it, so
  // a slot added to the table is filled here without further code.
  for (const auto& [type, slot] : kAppearanceSlots) request.AvatarAppearance.*slot = TestComponent(type);
  bridge_->SimulateIncomingMessage(request);
}

FBAvatarComponent CaptureTuvletSnapshotSystem::TestComponent(ComponentType type) const {
  const std::string category = EnumName(type);
  const std::string color_key = ColorKeyOf(type);
  std::optional<std::string> model_id;
  // Used only when there is no local avatar; otherwise it is overwritten below.
  Color color{RandomValue(), RandomValue(), RandomValue(), 1};
  if (const TuvletInstance* local = AvatarOf(players_->LocalPlayer())) {
    model_id = local->GetUserCustomisations().GetModel(category);
    color = local->GetUserCustomisations().GetColor(color_key);
  } else if (const auto& models = asset_library_->GetModelsByCategory(category); !models.empty()) {
    model_id = models.front();
  }
  // With no local avatar and models A and B in the category, the id is A and the colour random.
  // With no models either, the id stays unset.
  return {.Type = type, .ModelId = FBID(model_id), .Colors = {{color_key, {color.R, color.G, color.B, color.A}}}};
}

void CaptureTuvletSnapshotSystem::CaptureRandomAvatars(int quantity) {
  // The clamp turns 0 or a negative quantity into one snapshot, and 250 into 100.
  for (int i = 0; i < std::clamp(quantity, 1, kMaxRandomSnapshots); ++i) {
    bridge_->SimulateIncomingMessage(
        FBGetAvatarSnapshotRequest{AvatarDefinition::ToFBAvatarAppearance(avatar_generator_->GetRandomAvatar())});
  }
}

namespace {

class CaptureInstaller final : public TemplateInstaller<CaptureTuvletSnapshotSystem> {};

}  // namespace

void RegisterSnapshot(Engine& engine) { engine.Register<CaptureInstaller, CaptureTuvletSnapshotSystem>(); }

}  // namespace tandemere::client
