#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/AssetRefs.h"

namespace tandemere::client {

/// The client's side of one action state; `SimAssets::FindClientAsset` finds it by the state's guid.
class ActionStateAsset : public runner::ClientAssetOf<sim::ActionState> {};

/// The client's side of an animated action state. Its name is its trigger id.
class ActionStateAnimationAsset final : public ActionStateAsset {};

/// Says which action state each trigger id starts, and which timeline shows each playable id.
class ActionLibrary final : public DataAsset {
 public:
  struct TriggerableActionState {
    static void Describe(Fields<TriggerableActionState>& fields);

    std::string TriggerID;
    sim::AssetRefActionState ActionState;
  };

  struct PlayableAssetLinks {
    static void Describe(Fields<PlayableAssetLinks>& fields);

    int32_t PlayableID = 0;
    /// Its top object has an `ActionPlayable`.
    TemplateRef ActionPlayable;
  };

  static void Describe(Fields<ActionLibrary>& fields);

  /// Builds the look-ups. Throws for a repeated id.
  void Init();

  /// In authored order.
  const std::vector<std::string>& AllIDs() const { return all_ids_; }
  /// Whether the simulation would let a character in `state`, which may be null, start the trigger's action.
  bool IsTriggerAvailableFromState(std::string_view trigger_id, const sim::ActionState* state) const;
  std::optional<sim::AssetRefActionState> TryGetActionAssetRef(std::string_view trigger_id) const;
  /// Null for an unknown id.
  TemplateRef TryGetActionPlayable(int32_t playable_id) const;

  /// For authoring tools; the new link has no template.
  void AddNewPlayableAssetLink(int32_t playable_id) { playable_asset_links_.push_back({playable_id, nullptr}); }
  const std::vector<PlayableAssetLinks>& GetPlayableAssetLinks() const { return playable_asset_links_; }

 private:
  std::vector<TriggerableActionState> triggerable_action_states_;
  std::vector<PlayableAssetLinks> playable_asset_links_;

  std::map<std::string, sim::AssetRefActionState, std::less<>> action_states_by_trigger_id_;
  std::vector<std::string> all_ids_;
  std::map<int32_t, TemplateRef> action_playables_by_id_;
};

}  // namespace tandemere::client
