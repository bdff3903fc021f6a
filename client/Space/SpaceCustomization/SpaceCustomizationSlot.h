#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/Avatars/VFXManager/VFXManager.h"
#include "client/Shell/Utility/SceneObjectExtensions.h"
#include "platform/engine/tween/Tween.h"

namespace tandemere::client {

/// How a slot's new model wobbles in, and the effect that goes with it.
struct SpaceCustomizationSwapAnimation final : DataAsset {
  static void Describe(Fields<SpaceCustomizationSwapAnimation>& fields) {
    using Self = SpaceCustomizationSwapAnimation;
    fields.Authored("modelScaleDuration", &Self::ModelScaleDuration);
    fields.Authored("vibrato", &Self::Vibrato);
    fields.Authored("wobblyStrength", &Self::WobblyStrength);
    fields.Authored("vfxEvent", &Self::VFXEvent);
  }

  /// In seconds.
  float ModelScaleDuration = 0.2f;
  int Vibrato = 15;
  Vec3 WobblyStrength{0.4f, 0, 0.4f};
  /// May be null.
  VFXEventRef VFXEvent;
};

}  // namespace tandemere::client

namespace tandemere::engine {
class Collider;
}

namespace tandemere::client {

class InteractableFX;
class SpaceCustomizationAssetLibrary;
class SpaceCustomizationRoomController;
class TDModel;

/// A place in the room that holds one piece of furniture, which can be swapped and recoloured. It owns that model.
class SpaceCustomizationSlot final : public Component {
 public:
  static void Describe(Fields<SpaceCustomizationSlot>& fields);

  const std::string& SlotID() const { return slot_id_; }
  /// The first is its type, as the host is told it.
  const std::vector<std::string>& Tags() const { return tags_; }
  SceneObject& ModelContainer() const { return *model_container_; }
  /// Empty and null while it shows nothing.
  const std::string& CurrentModelUUID() const { return current_model_uuid_; }
  client::TDModel* TDModel() const;

  /// Throws ArgumentError, and keeps what it shows, when the library has no such model.
  void SetModel(std::string uuid, Color colour, bool play_vfx_animation);
  /// Keeps the colour.
  void SetModel(std::string uuid, bool play_vfx_animation);
  /// Shows the default model in the default colour.
  void Reset() { SetModel(default_model_uuid_, default_color_, false); }
  void RemoveModel();

  // Its three looks in edit mode. Only an available slot can be tapped.
  void SetAvailable();
  void SetSelected();
  void SetDisabled();

  void SendClick() { OnClick.Raise(*this); }

  Signal<SpaceCustomizationSlot&> OnClick;
  /// It shows another model.
  Signal<SpaceCustomizationSlot&> OnModelUpdate;
  /// Its renderers are new ones, as they are after a change of colour too.
  Signal<> OnModelRebuilt;

 private:
  void OnStart() override { started_at_ = Time().Real().Now(); }
  void OnEnable() override;
  void OnDisable() override;

  void InitializeFXs();
  void SetColliders(bool enabled);
  bool IsVFXAllowed() const;
  void PlaySwapModelVFX(SceneObject& target);

  std::string default_model_uuid_;
  Color default_color_ = kWhite;
  std::string slot_id_;
  std::vector<std::string> tags_;
  Handle<SceneObject> model_container_;
  std::vector<Handle<Collider>> clickable_colliders_;
  Handle<InteractableFX> available_fx_;
  Handle<InteractableFX> selected_fx_;
  /// May be null.
  std::shared_ptr<SpaceCustomizationSwapAnimation> swap_animation_;

  SpaceCustomizationAssetLibrary* asset_library_ = nullptr;
  Handle<SpaceCustomizationRoomController> room_controller_;
  VFXManager* vfx_manager_ = nullptr;

  std::string current_model_uuid_;
  std::optional<Color> current_color_;
  Handle<client::TDModel> td_model_;
  OwnedEffect swap_effect_;
  /// In seconds of real time.
  double started_at_ = 0;
  Sequence sequence_;
};

/// Beside a collider, it makes a tap on that collider a tap on a slot.
class SpaceCustomizationSlotReference final : public ComponentReference<SpaceCustomizationSlot> {};

/// Paints a piece of the room in a colour, and its meshes of the colour id "Custom" also in a darker shade of it.
void ColourRoomModel(TDModel& model, const Color& colour);

}  // namespace tandemere::client
