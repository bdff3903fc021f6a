#pragma once

#include <map>
#include <string>
#include <vector>

#include "client/Avatars/Cameras/RoomEditSignals.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Prelude.h"

namespace tandemere::client {

class AmbienceSystem;
class SpaceCustomizationObject;
class SpaceCustomizationSlot;
struct FBSlotDetails;
struct FBSpaceCustomization;
struct FBSpaceCustomizationsChangedRequest;

/// Answers the host's requests about the room: it keeps the edit mode, lists the room's pieces and applies their
/// customisations. Who may edit is the host's to decide. Every map with one character for each player has one, with or
/// without pieces, and it can be injected in that map's scene.
class SpaceCustomizationRoomController final : public Component, public RoomEditSignals {
 public:
  static void Describe(Fields<SpaceCustomizationRoomController>& fields);

  bool IsInEditSpaceMode() const { return is_in_edit_space_mode_; }

  /// For the pieces themselves. The first to register under an id keeps it, until any piece of that id leaves.
  void RegisterSlot(SpaceCustomizationSlot& slot);
  void UnRegisterSlot(SpaceCustomizationSlot& slot);
  void RegisterObject(SpaceCustomizationObject& object);
  void UnRegisterObject(SpaceCustomizationObject& object);

  /// Null when no slot has that id.
  SpaceCustomizationSlot* FindSlot(std::string_view id) const;
  /// The furniture slots in the order they registered, and then the five pieces that every room has.
  std::vector<FBSlotDetails> GetAllSlotDetails() const;

  /// OnEntireRoomSelected, OnShowEditSpaceMode and OnHideEditSpaceMode come from RoomEditSignals.
  Signal<SpaceCustomizationSlot&> OnSlotClick;
  Signal<SpaceCustomizationSlot&> OnSlotModelUpdated;

 private:
  struct RegisteredSlot {
    SpaceCustomizationSlot* Slot;
    Subscription Clicked;
    Subscription ModelUpdated;
  };

  void OnStart() override;
  void OnDestroy() override { requests_.Reset(); }

  void ShowEditSpaceMode();
  void HideEditSpaceMode();
  void HandleSlotClick(SpaceCustomizationSlot& slot);
  void HandleCustomizationsChanged(const FBSpaceCustomizationsChangedRequest& request, const RequestId& id);
  void Apply(const FBSpaceCustomization& entry);

  KestryBridgeSystem* bridge_ = nullptr;
  AmbienceSystem* ambience_ = nullptr;

  std::vector<RegisteredSlot> all_slots_;
  std::map<std::string, SpaceCustomizationSlot*, std::less<>> all_slots_by_id_;
  std::map<std::string, SpaceCustomizationObject*, std::less<>> all_objects_by_id_;
  bool is_in_edit_space_mode_ = false;
  Subscriptions requests_;
};

class TDModel;

/// A fixed piece of the room that is recoloured as a whole: its walls, or its floor.
class SpaceCustomizationObject final : public Component {
 public:
  static void Describe(Fields<SpaceCustomizationObject>& fields);

  const std::string& SlotID() const { return slot_id_; }
  void SetColor(const Color& colour);
  void Reset() { SetColor(default_color_); }

 private:
  void OnEnable() override;
  void OnDisable() override;

  Handle<SpaceCustomizationRoomController> room_controller_;
  std::string slot_id_;
  Handle<TDModel> td_model_;
  Color default_color_{1, 0, 0, 1};
};

}  // namespace tandemere::client
