#pragma once

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderer.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/components/HexagonComponents.h"

namespace tandemere::lockstep {
class SimGame;
}  // namespace tandemere::lockstep

namespace tandemere::runner {
class SimCallbackDispatcher;
}  // namespace tandemere::runner

namespace tandemere::client {

class AudioManager;
class InjectingEntityViewUpdater;

/// The look and sound of a tile in a state that lasts.
struct HexagonViewState {
  static void Describe(Fields<HexagonViewState>& fields);

  /// Added to the tile's own.
  engine::Color Color;
  /// 0 is whole and 1 is gone.
  float Squash = 0;
  bool HasSound = false;
  /// It begins with the state.
  std::shared_ptr<AudioClip> Clip;
};

/// The look of a tile in a state that passes. The curves run over its progress, from 0 to 1.
struct HexagonViewTransition {
  static void Describe(Fields<HexagonViewTransition>& fields);

  bool HasColor = false;
  engine::Color Color;
  /// From the colour of the state before (0) to this one's (1).
  Curve ColorCurve;
  bool HasSquash = false;
  Curve SquashCurve;
};

/// How tiles look. The lengths of the transitions are the simulation's, in `Settings()`.
class HexagonDataAsset final : public runner::ClientAssetOf<sim::HexagonData> {
 public:
  static void Describe(Fields<HexagonDataAsset>& fields);

  /// Null for a state that passes.
  const HexagonViewState* FindSteadyState(sim::HexagonState state) const;
  /// Sets "_Squash" and "_ColortoAdd" for a tile that has been in a state for so many ticks. What a transition doesn't
  /// animate stays as it is.
  void Paint(sim::HexagonState state, int ticks, const sim::HexagonData& lengths, PropertyBlock& block) const;

  HexagonViewState On;
  HexagonViewState Off;
  HexagonViewState Disabled;
  HexagonViewTransition DisableToOff;
  HexagonViewTransition OffToOnTransition;
  HexagonViewTransition OnToDisable;
};

/// Gives every tile the look and the sound of its state. It reads the predicted frame, so that a tile answers the local
/// player's step at once.
class HexagonVisualsUpdater final : public Component {
 public:
  static void Describe(Fields<HexagonVisualsUpdater>& fields);

 private:
  void OnCreate() override;
  void OnDestroy() override {
    subscriptions_.Reset();
    observing_.Reset();
  }

  void OnGameStarted(lockstep::SimGame& game);
  /// Waits a frame, for the tiles' views to be made.
  Task<> Observe(lockstep::SimGame& game);
  void ReleaseGame();
  void OnObservedGameUpdated(const lockstep::SimGame& game);
  /// Null for a tile that had no view when the game was bound.
  Renderer* FindRenderer(int tile_id) const;
  /// Keeps the clip playing at the point that it would have reached, had it begun with the tile's state.
  void UpdateSound(int tile_id, const std::shared_ptr<AudioClip>& clip, float elapsed, SceneObject& tile);

  std::shared_ptr<HexagonDataAsset> data_asset_;
  float sfx_volume_ = 0.3f;
  InjectingEntityViewUpdater* entity_view_updater_ = nullptr;
  AudioManager* audio_manager_ = nullptr;
  runner::SimCallbackDispatcher* callbacks_ = nullptr;

  const lockstep::SimGame* observed_game_ = nullptr;
  const sim::HexagonData* data_ = nullptr;
  PropertyBlock material_property_block_;
  /// Both by tile id.
  std::unordered_map<int, int64_t> sounds_playing_;
  std::vector<Handle<Renderer>> renderers_;
  Subscriptions subscriptions_;
  /// The observed game's frames.
  Subscription observing_;
};

/// The simulation's seconds from a tick to a frame; 0 for a tick that is still to come.
inline float SecondsSince(int tick, const lockstep::Frame& frame) {
  return runner::ToFloat(frame.DeltaTime * std::max(frame.Number - tick, 0));
}

}  // namespace tandemere::client
