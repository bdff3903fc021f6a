#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "client/Play/HexagonJump/HexagonDataAsset.h"
#include "platform/engine/render/Renderer.h"

namespace tandemere::lockstep {
class SimGame;
}
namespace tandemere::runner {
class SimCallbackDispatcher;
}

namespace tandemere::client {

class AudioManager;
class InjectingEntityViewUpdater;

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

}  // namespace tandemere::client
