/*
 * Keeps the drawn avatars in step with the simulation. State events spawn, change and remove
 * single avatars, each view update moves them, and a resync rebuilds the whole picture from the
 * verified frame. All of it goes through the optional presentation_, which is made in OnCreate and
 * dropped when the game is destroyed; while it is absent, these paths do nothing. Failures while
 * spawning, updating or resyncing avatars are logged, so that they don't break the event dispatch.
 */
#include "client/Avatars/TD2/Presentation/SimPresentationSystem.h"

#include "client/Avatars/TD2/Presentation/ClientPresentationExtensions.h"
#include "client/Session/SceneComponentInstaller.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/engine/scene/Engine.h"
#include "platform/runner/Conversions.h"
#include "platform/runner/EntityViewUpdater.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/PresentationState.h"
#include "simulation/model/components/ControllerComponents.h"

namespace tandemere::client {
namespace {

using AvatarStateExtensions::ToTuvletAvatarState;
using ClientPresentationExtensions::GetTuvletOverlayState;
using ClientPresentationExtensions::ToTuvletFrameState;

// Simulated seconds, from the tick count: predicted frame 90 with a step of 0.05 gives 4.5. Before
// there is a predicted frame it is 0.
double ElapsedTime(const lockstep::SimGame& game) {
  const lockstep::Frame* frame = game.Frames().Predicted;
  return frame ? frame->Number * static_cast<double>(runner::ToFloat(frame->DeltaTime)) : 0;
}

TuvletState ToTuvletState(int32_t instance_id, const sim::PresentationFrameState& frame,
                          const sim::PresentationState& presentation, double start_time) {
  // Starts from a neutral state, so whatever the three parts below don't cover has a defined
  // value.
  TuvletState state = TuvletState::Neutral(instance_id, start_time);
  state.FrameState = ToTuvletFrameState(frame);
  state.AvatarState = ToTuvletAvatarState(presentation.AvatarState);
  state.OverlayState = GetTuvletOverlayState(presentation);
  return state;
}

/// An entity's view is interpolated between ticks and hides mispredictions, which its frame state does not.
void PlaceAt(TuvletFrameState& state, const runner::EntityView& view) {
  state.Position = view.Object().Position();
  state.Rotation = view.Object().Rotation();
}

// Only exceptions derived from std::exception are caught. The action stops where it failed, and
// what it had already done stays.
template <class Action>
void LoggingFailure(const Action& action) {
  try {
    action();
  } catch (const std::exception& error) {
    TD_LOG_EXCEPTION(error);
  }
}

}  // namespace

void SimPresentationSystem::Describe(Fields<SimPresentationSystem>& fields) {
  fields.Required("tuvletSkinTemplate", &SimPresentationSystem::tuvlet_skin_template_);
  fields.Injected(&SimPresentationSystem::entity_view_updater_);
  fields.Injected(&SimPresentationSystem::callbacks_);
  fields.Injected(&SimPresentationSystem::events_);
  fields.Injected(&SimPresentationSystem::console_);
}

void SimPresentationSystem::OnCreate() {
  subscriptions_ += console_->Add("presentation.resync resyncMode", "Resync Sim presentation.", this,
                                  &SimPresentationSystem::CMD_API_Resync);
  // Made before the game and its states are followed, because the handlers drop whatever reaches
  // them without a presentation.
  SetPresentation();
  FollowGame();
  FollowStates();
}

void SimPresentationSystem::OnDestroy() {
  // Handlers go first, so that none runs while the presentation is being taken down.
  subscriptions_.Reset();
  DisposePresentation();
}

void SimPresentationSystem::FollowGame() {
  // Each of these moments may replace the game's state as a whole, so single events can't be
  // relied on to have told everything.
  const auto resync = [this](const auto& callback) { Resync(*callback.Game, ResyncMode::Full); };
  subscriptions_ += callbacks_->Subscribe<runner::SceneLoadDoneCallback>(resync);
  subscriptions_ += callbacks_->Subscribe<runner::GameStartedCallback>(resync);
  subscriptions_ += callbacks_->Subscribe<runner::GameResyncedCallback>(resync);
  subscriptions_ +=
      callbacks_->Subscribe<runner::GameDestroyedCallback>([this](const auto&) { DisposePresentation(); });
  subscriptions_ +=
      callbacks_->Subscribe<runner::UpdateViewCallback>([this](const auto& callback) { OnUpdateView(*callback.Game); });
}

void SimPresentationSystem::FollowStates() {
  subscriptions_ += events_->Subscribe<sim::EventPresentationStateCreated>([this](const auto& event) {
    // The result is ignored: an id that a resync has already put on show is simply not spawned
    // again.
    LoggingFailure(
        [&] { TuvletSpawn(event.InstanceID, event.FrameState, event.PresentationState, ElapsedTime(*event.Game)); });
  });
  subscriptions_ += events_->Subscribe<sim::EventPresentationStateDestroyed>([this](const auto& event) {
    if (presentation_) presentation_->TuvletDespawn(event.InstanceID);
  });
  subscriptions_ += events_->Subscribe(this, &SimPresentationSystem::OnStateUpdated);

  // States are made for a viewer, so none is announced before this device has its controller.
  const auto resync = [this](const auto& event) { Resync(*event.Game, ResyncMode::Full); };
  subscriptions_ += events_->Subscribe<sim::EventLocalPlayerControllerCreated>(resync);
  subscriptions_ += events_->Subscribe<sim::EventLocalPlayerControllerUpdated>(resync);
}

void SimPresentationSystem::ResetPresentation() {
  DisposePresentation();
  SetPresentation();
}

bool SimPresentationSystem::TuvletSpawn(int32_t instance_id, const sim::PresentationFrameState& frame,
                                        const sim::PresentationState& state, double start_time) {
  // Without a presentation the state isn't even converted.
  return presentation_ && presentation_->TuvletSpawn(instance_id, ToTuvletState(instance_id, frame, state, start_time));
}

void SimPresentationSystem::OnStateUpdated(const sim::EventPresentationStateUpdated& event) {
  if (!presentation_) return;
  // Avatar and overlay are set in one action, so if the avatar fails, the overlay of this update
  // is skipped too.
  LoggingFailure([&] {
    presentation_->TuvletSetAvatar(event.InstanceID, ToTuvletAvatarState(event.Value.AvatarState));
    presentation_->SetOverlay(event.InstanceID, GetTuvletOverlayState(event.Value));
  });
}

void SimPresentationSystem::OnUpdateView(const lockstep::SimGame& game) {
  if (!presentation_) return;
  presentation_->SetTime(Time().Scaled().Now);
  for (auto [entity, id, frame] : game.Frames().Predicted->Filter<sim::PresentationID, sim::PresentationFrame>()) {
    const runner::EntityView* view = entity_view_updater_->GetView(entity);
    // An entity without a view gets no new frame in this update.
    if (!view) continue;
    TuvletFrameState state = ToTuvletFrameState(frame.Value);
    // Overwrites only position and rotation; velocity and joystick still come from the predicted
    // frame.
    PlaceAt(state, *view);
    presentation_->TuvletSetFrame(id.Value, state);
  }
}

void SimPresentationSystem::Resync(const lockstep::SimGame& game, ResyncMode mode) {
  // The buffer is indexed by record without a check at run time, so its size must follow the
  // simulation's limit. Changing one without the other stops the build here.
  static_assert(std::tuple_size_v<decltype(states_)> == sim::PresentationExtensions::kMaxPresentationStates);
  if (!presentation_ || !game.Frames().Verified) return;
  const auto records = sim::PresentationExtensions::TryGetAllPresentationStates(*game.Frames().Verified);
  // With no records the avatars on show are left as they are, not cleared.
  if (records.empty()) return;

  // Covers only the records of this call: with 3 of them, the other 61 entries may hold states
  // from an earlier resync and must not be passed on.
  const std::span states(states_.data(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const sim::PresentationCompoundState& record = records[i];
    states[i] = ToTuvletState(record.ID, record.Frame, record.Presentation, ElapsedTime(game));
    // The record's own place is used when the entity has no view yet, so the avatar can still be
    // shown.
    if (const runner::EntityView* view = entity_view_updater_->GetView(record.Entity))
      PlaceAt(states[i].FrameState, *view);
  }
  // The conversion above lies outside this guard; only the presentation's own failure is logged
  // here.
  LoggingFailure([&] { presentation_->Resync(states, mode); });
}

void SimPresentationSystem::CMD_API_Resync(ResyncMode mode) {
  const lockstep::SimGame* game = _SimRunnerExtensions::TryGetSimGame();
  // Checked before anything is removed, so without a game the command leaves the scene untouched.
  if (!game) return;
  for (SceneObject* child : Object().Children()) child->Destroy();
  // Must come before the resync, which returns early without a presentation. This also brings the
  // display back after it was disposed of with an earlier game.
  ResetPresentation();
  Resync(*game, mode);
}

namespace {

class SimPresentationSystemInstaller final : public SceneComponentInstaller<SimPresentationSystem> {};

}  // namespace

void RegisterSimPresentation(Engine& engine) {
  engine.Register<SimPresentationSystem, SimPresentationSystemInstaller>();
}

}  // namespace tandemere::client
