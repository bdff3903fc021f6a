/*
 * Keeps the tiles of one game at a time looking and sounding like their simulated state.
 * OnGameStarted picks the game, Observe maps tile IDs to renderers and then subscribes to view
 * updates, and each update paints the tiles and tends their sounds. ReleaseGame undoes all of
 * this, so that another game can be bound. The asset's methods further down choose between a
 * steady look and a transition and write it to a property block.
 */
#include "client/Play/HexagonJump/HexagonVisualsUpdater.h"

#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "platform/runner/SimCallbacks.h"

namespace tandemere::client {

void HexagonVisualsUpdater::Describe(Fields<HexagonVisualsUpdater>& fields) {
  fields.Required("dataAsset", &HexagonVisualsUpdater::data_asset_);
  fields.Authored("sfxVolume", &HexagonVisualsUpdater::sfx_volume_);
  fields.Injected(&HexagonVisualsUpdater::entity_view_updater_);
  fields.Injected(&HexagonVisualsUpdater::audio_manager_);
  fields.Injected(&HexagonVisualsUpdater::callbacks_);
}

void HexagonVisualsUpdater::OnCreate() {
  data_ = &data_asset_->Settings();
  // Any of three callbacks may be the first to bring a game, so all lead to OnGameStarted, which
  // ignores those that come after.
  const auto started = [this](const auto& callback) { OnGameStarted(*callback.Game); };
  subscriptions_ += callbacks_->Subscribe<runner::GameStartedCallback>(started);
  subscriptions_ += callbacks_->Subscribe<runner::GameResyncedCallback>(started);
  subscriptions_ += callbacks_->Subscribe<runner::SceneLoadDoneCallback>(started);
  subscriptions_ += callbacks_->Subscribe<runner::GameDestroyedCallback>([this](const auto& ended) {
    // The end of a game other than the observed one must leave the bindings alone.
    if (ended.Game == observed_game_) ReleaseGame();
  });
}

void HexagonVisualsUpdater::OnGameStarted(lockstep::SimGame& game) {
  // Until ReleaseGame clears this, further callbacks for the same game, or for another, change
  // nothing.
  if (observed_game_) return;
  observed_game_ = &game;
  Start(Observe(game));
}

Task<> HexagonVisualsUpdater::Observe(lockstep::SimGame& game) {
  co_await NextFrame();
  const lockstep::Frame& frame = *game.Frames().Verified;
  // A tile's ID is its index here, and there are as many places as tiles: with 3 tiles, IDs 0 to 2
  // have a place and an ID of 3 is left out. A tile without a view keeps an empty handle and is
  // skipped in updates.
  renderers_.resize(frame.ComponentCount<sim::Hexagon>());
  for (const auto [entity, tile] : frame.Filter<sim::Hexagon>()) {
    const runner::EntityView* view = entity_view_updater_->GetView(entity);
    const bool has_place = tile.ID >= 0 && tile.ID < std::ssize(renderers_);
    if (view && has_place) renderers_[tile.ID] = view->Object().GetInChildren<Renderer>();
  }
  // Subscribes last, so that no update meets a half-filled list.
  observing_ = callbacks_->Subscribe<runner::UpdateViewCallback>([this](const auto& update) {
    if (update.Game == observed_game_) OnObservedGameUpdated(*update.Game);
  });
}

// The scene can outlive its game, when it was open before the game began; the next game is then bound like the first.
void HexagonVisualsUpdater::ReleaseGame() {
  // Observe may still be waiting for its frame, and would go on to use a game that is gone.
  StopAllRoutines();
  observing_.Reset();
  // Lets OnGameStarted accept the next game.
  observed_game_ = nullptr;
  renderers_.clear();
  // The sounds are pooled, and would be destroyed with the views that they follow.
  for (const auto& [tile_id, sound] : sounds_playing_) audio_manager_->StopAudio(sound);
  sounds_playing_.clear();
}

void HexagonVisualsUpdater::OnObservedGameUpdated(const lockstep::SimGame& game) {
  // Paints from the predicted frame, so tiles react without waiting for the verified one.
  const lockstep::Frame& frame = *game.Frames().Predicted;
  for (const auto [entity, tile] : frame.Filter<sim::Hexagon>()) {
    Renderer* renderer = FindRenderer(tile.ID);
    // A tile without a renderer gets no sound either, as the sound is attached to the renderer's
    // object.
    if (!renderer) continue;
    const HexagonViewState* steady = data_asset_->FindSteadyState(tile.State);
    // Only steady states carry sounds. During a transition UpdateSound isn't called, so a sound
    // that is still playing is left to go on.
    if (steady && steady->HasSound && steady->Clip) {
      UpdateSound(tile.ID, steady->Clip, SecondsSince(tile.Frame, frame), renderer->Object());
    }
    // Starts from the renderer's present block, so that properties which Paint doesn't set keep
    // their values.
    material_property_block_ = renderer->GetPropertyBlock();
    // The look goes by whole ticks, like the lengths in the settings, while the sound above goes
    // by seconds.
    data_asset_->Paint(tile.State, frame.Number - tile.Frame, *data_, material_property_block_);
    renderer->SetPropertyBlock(material_property_block_);
  }
}

Renderer* HexagonVisualsUpdater::FindRenderer(int tile_id) const {
  // Also gives null for every ID before Observe has filled the list and after ReleaseGame has
  // emptied it.
  return tile_id >= 0 && tile_id < std::ssize(renderers_) ? renderers_[tile_id].Get() : nullptr;
}

// Runs on each update of a steady tile and keeps at most one sound per tile, under an ID that is
// reserved once and reused until the clip's time is over. For a 2 second clip, a tile first seen
// 0.5 seconds into its state starts the clip at 0.5, and at 2.1 seconds the sound is stopped and
// forgotten.
void HexagonVisualsUpdater::UpdateSound(int tile_id, const std::shared_ptr<AudioClip>& clip, float elapsed,
                                        SceneObject& tile) {
  auto sound = sounds_playing_.find(tile_id);
  if (elapsed < clip->Length()) {
    if (sound == sounds_playing_.end()) sound = sounds_playing_.emplace(tile_id, audio_manager_->NextId()).first;
    const int64_t id = sound->second;
    // Without this, the clip would be started anew on every update.
    if (audio_manager_->IsPlaying(id)) return;
    audio_manager_->PlayAudio(
        clip,
        {.Position = tile.Position(), .TransformToAttach = &tile, .Volume = sfx_volume_, .Id = id, .Time = elapsed});
  } else if (elapsed > clip->Length() && sound != sounds_playing_.end()) {
    audio_manager_->StopAudio(sound->second);
    // Once the entry is gone, the tile's next sound gets a fresh ID.
    sounds_playing_.erase(sound);
  }
}

namespace {

using sim::HexagonState;

const PropertyId kSquash("_Squash");
const PropertyId kColortoAdd("_ColortoAdd");

/// A transition of no length is over at once.
float Progress(int ticks, int length) {
  // Ticks past the end stay at 1, so 12 ticks of 10 look the same as 10 of 10, and the test of the
  // length avoids a division by zero.
  return length > 0 ? Clamp01(static_cast<float>(ticks) / static_cast<float>(length)) : 1;
}

// A part that the transition doesn't have isn't written, so the block keeps the value it came
// with.
void PaintTransition(const HexagonViewState& source, const HexagonViewTransition& transition, float progress,
                     PropertyBlock& block) {
  if (transition.HasSquash) block.SetFloat(kSquash, transition.SquashCurve.Evaluate(progress));
  if (transition.HasColor) {
    block.SetColor(kColortoAdd, Lerp(source.Color, transition.Color, transition.ColorCurve.Evaluate(progress)));
  }
}

}  // namespace

void HexagonViewState::Describe(Fields<HexagonViewState>& fields) {
  fields.Required("Color", &HexagonViewState::Color);
  fields.Authored("Squash", &HexagonViewState::Squash);
  fields.Authored("HasSound", &HexagonViewState::HasSound);
  fields.Authored("Clip", &HexagonViewState::Clip);
}

void HexagonViewTransition::Describe(Fields<HexagonViewTransition>& fields) {
  fields.Authored("HasColor", &HexagonViewTransition::HasColor);
  fields.Authored("Color", &HexagonViewTransition::Color);
  fields.Authored("ColorCurve", &HexagonViewTransition::ColorCurve);
  fields.Authored("HasSquash", &HexagonViewTransition::HasSquash);
  fields.Authored("SquashCurve", &HexagonViewTransition::SquashCurve);
}

void HexagonDataAsset::Describe(Fields<HexagonDataAsset>& fields) {
  fields.Inherit<runner::ClientAsset>();
  fields.Required("On", &HexagonDataAsset::On);
  fields.Required("Off", &HexagonDataAsset::Off);
  fields.Required("Disabled", &HexagonDataAsset::Disabled);
  fields.Required("DisableToOff", &HexagonDataAsset::DisableToOff);
  fields.Required("OffToOnTransition", &HexagonDataAsset::OffToOnTransition);
  fields.Required("OnToDisable", &HexagonDataAsset::OnToDisable);
}

// Every state without a lasting look falls to null, which sends Paint on to its transitions and
// keeps the updater from playing a sound.
const HexagonViewState* HexagonDataAsset::FindSteadyState(HexagonState state) const {
  switch (state) {
    case HexagonState::Off: return &Off;
    case HexagonState::On: return &On;
    case HexagonState::Disabled: return &Disabled;
    default: return nullptr;
  }
}

void HexagonDataAsset::Paint(HexagonState state, int ticks, const sim::HexagonData& lengths,
                             PropertyBlock& block) const {
  // A steady look sets both properties outright, which also clears whatever the last transition
  // left behind.
  if (const HexagonViewState* steady = FindSteadyState(state)) {
    block.SetFloat(kSquash, steady->Squash);
    block.SetColor(kColortoAdd, steady->Color);
  } else if (state == HexagonState::DisabledToOff) {
    PaintTransition(Disabled, DisableToOff, Progress(ticks, lengths.DisableToOff), block);
  } else if (state == HexagonState::OffToOn) {
    // Going from Off to On at 3 of 12 ticks, the curves are read at 0.25 and the colour is blended
    // from Off's.
    PaintTransition(Off, OffToOnTransition, Progress(ticks, lengths.OffToOnTransition), block);
  } else if (state == HexagonState::OnToDisable) {
    PaintTransition(On, OnToDisable, Progress(ticks, lengths.OnToDisable), block);
  }
}

}  // namespace tandemere::client
