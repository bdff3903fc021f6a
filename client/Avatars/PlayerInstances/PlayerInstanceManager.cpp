/*
 * Keeps the register of player instances by account id and feeds them from two sources: the user
 * cache, for names, avatars and statuses, and simulation events, for what the characters do. An
 * instance enters through AddInstance, which catches up from the cache; later updates are looked
 * up by account and handed to its setters. Test avatars get their name and looks through a
 * simulated bridge message. The view updater near the end connects this with the pool: player
 * views are lent from it, and their return unregisters them.
 */
#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"

#include <algorithm>

#include "client/Avatars/PlayerInstances/CameraSimPredictionCulling.h"
#include "client/Avatars/PlayerInstances/PlayerIndicators.h"
#include "client/Avatars/PlayerInstances/PlayerTuvletInstance.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/Avatars/UserCache/UserCache.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/SceneComponentInstaller.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/engine/scene/Engine.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/runner/SimCallbacks.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/events/SpaceEvents.h"

namespace tandemere::client {
namespace {

/// Asks the simulation for a test avatar beside the local character, or at the origin when there is none.
void SpawnTuvlet(const std::string& account_id, sim::CustomPlayerComponents components) {
  if (IsFlagSet(components, sim::CustomPlayerComponents::TeleportDetailsType)) {
    TD_LOG_ERROR("Invalid {0} {1}", "customPlayerComponents", components);
    return;
  }
  lockstep::SimGame* game = SimRunnerExtensions::TryGetSimDefaultGame();
  if (!game) return;

  sim::SpawnTuvletCmd command;
  command.Data.AccountID = account_id;
  command.Data.CustomPlayerComponents = components;
  // Without a local character, or when it has no transform, the command keeps its default
  // position. No offset is added, so the avatar is asked for at the character's very point.
  if (const auto local = SimRunnerExtensions::TryGetLocalVerifiedEntity()) {
    if (const auto* pose = local->Frame.TryGet<lockstep::Transform3D>(local->Entity))
      command.Data.Position = pose->Position;
  }
  game->SendCommand(command);
}

void DeleteSpawnedTuvlets() { SimRunnerExtensions::SendIfPlaying(sim::DeleteSpawnedTuvletsCmd()); }

}  // namespace

void PlayerInstanceManager::Describe(Fields<PlayerInstanceManager>& fields) {
  fields.Injected(&PlayerInstanceManager::bridge_);
  fields.Injected(&PlayerInstanceManager::user_cache_);
  fields.Injected(&PlayerInstanceManager::avatar_generator_);
  fields.Injected(&PlayerInstanceManager::events_);
  fields.Injected(&PlayerInstanceManager::console_);
}

void PlayerInstanceManager::OnCreate() {
  FollowSimulation();
  FollowUserCache();
  AddCommands();
}

PlayerInstance* PlayerInstanceManager::Find(std::string_view account_id) const {
  const auto entry = by_account_.find(account_id);
  return entry == by_account_.end() ? nullptr : entry->second;
}

// Compares addresses and not account ids: after a replacement two instances can hold the same id,
// while just the newer one is in the list.
bool PlayerInstanceManager::IsRegistered(const PlayerInstance& instance) const {
  return std::ranges::find(instances_, &instance) != instances_.end();
}

// Keeps one instance for an account. An older one under the same id is taken out first, and so is
// this very instance when it is added again, which would otherwise put it in the list twice.
void PlayerInstanceManager::AddInstance(PlayerInstance& instance) {
  if (PlayerInstance* old = Find(instance.KestryID())) {
    TD_LOG_FORCE(LogType::Warning,
                 "Adding player instance which is already added: old PlayerRef: {0}; old entityRef: {1}; "
                 "new PlayerRef: {2}; new entityRef: {3}; same SceneObject: {4}",
                 old->PlayerRef().ToString(), old->EntityRef().ToString(), instance.PlayerRef().ToString(),
                 instance.EntityRef().ToString(), old == &instance);
    // An instance that is merely added again stays the local player. When the new instance is
    // itself local, RefreshPlayerInfo has already put it in the old one's place, so nothing is
    // cleared then either.
    if (old == local_player_ && old != &instance) ClearLocalPlayer();
    RemoveInstance(*old);
  }
  // Registered before it is filled and announced last, so that listeners to OnPlayerInstantiated
  // get an instance that can be found and already has its colour and cached data.
  instances_.push_back(&instance);
  by_account_[instance.KestryID()] = &instance;
  instance.SetPlayerColor(instance.KestryID());
  FillFromCache(instance);
  OnPlayerInstantiated.Raise(instance);
}

// Erases whichever entry the id leads to, so a caller must know that it belongs to this instance:
// CleanUp asks IsRegistered first, and AddInstance has just looked it up.
void PlayerInstanceManager::RemoveInstance(PlayerInstance& instance) {
  std::erase(instances_, &instance);
  by_account_.erase(instance.KestryID());
}

void PlayerInstanceManager::SetAsLocalPlayer(PlayerInstance& instance) {
  local_player_ = &instance;
  OnLocalPlayerInstanceChanged.Raise(local_player_);
}

void PlayerInstanceManager::ClearLocalPlayer() {
  local_player_ = nullptr;
  OnLocalPlayerInstanceChanged.Raise(nullptr);
}

// Updates for an account without an instance reach nobody, so an instance that comes later catches
// up here. Null means that the cache holds nothing; the setter is then skipped, and a missing name
// or avatar still counts as missing in the timeout check.
void PlayerInstanceManager::FillFromCache(PlayerInstance& instance) {
  const std::string& id = instance.KestryID();
  if (const auto* avatar = user_cache_->TryGetUserAvatar(id)) instance.SetPlayerAvatar(*avatar);
  if (const auto* name = user_cache_->TryGetUserDisplayName(id)) instance.SetPlayerDisplayName(*name);
  if (const auto* sending = user_cache_->TryGetUserSendingAudioStatus(id))
    instance.SetPlayerSendingAudioStatus(*sending);
  if (const auto* speaking = user_cache_->TryGetUserSpeakingStatus(id)) instance.SetPlayerSpeakingStatus(*speaking);
  if (const auto* muted = user_cache_->TryGetUserMutedStatus(id)) instance.SetMutedStatus(*muted);
  if (const auto* blocked = user_cache_->TryGetUserBlockedStatus(id)) instance.SetBlockedStatus(*blocked);
}

void PlayerInstanceManager::FollowUserCache() {
  const auto relay = [this](auto& updates, auto setter) {
    // An update takes the account off the made-up list even when it has no instance, because from
    // then on its data may be the host's.
    subscriptions_ += updates.Subscribe([this, setter](const std::string& account_id, const auto& value) {
      made_up_accounts_.erase(account_id);
      if (PlayerInstance* instance = Find(account_id)) (instance->*setter)(value);
    });
  };
  relay(user_cache_->OnUpdateUserAvatar, &PlayerInstance::SetPlayerAvatar);
  relay(user_cache_->OnUpdateUserDisplayName, &PlayerInstance::SetPlayerDisplayName);
  relay(user_cache_->OnUpdateUserSendingAudioStatus, &PlayerInstance::SetPlayerSendingAudioStatus);
  relay(user_cache_->OnUpdateUserSpeakingStatus, &PlayerInstance::SetPlayerSpeakingStatus);
  relay(user_cache_->OnUpdateUserMutedStatus, &PlayerInstance::SetMutedStatus);
  relay(user_cache_->OnUpdateUserBlockedStatus, &PlayerInstance::SetBlockedStatus);
}

void PlayerInstanceManager::FollowSimulation() {
  // Calls RefreshPlayerInfo and not GetPlayerInfo, so that the instance isn't registered a second
  // time.
  subscriptions_ += events_->Subscribe<sim::EventPlayerDataUpdate>([this](const auto& event) {
    if (PlayerInstance* instance = Find(event.accountID.ToString())) instance->RefreshPlayerInfo(*event.Game);
  });
  // The parameter type of each method decides which event it receives.
  subscriptions_ += events_->Subscribe(this, &PlayerInstanceManager::OnActionStateChanged);
  subscriptions_ += events_->Subscribe(this, &PlayerInstanceManager::OnAvatarModsUpdated);
  subscriptions_ += events_->Subscribe(this, &PlayerInstanceManager::OnSetTuvletAvatar);
  subscriptions_ += events_->Subscribe(this, &PlayerInstanceManager::OnFlagsUpdated);
  subscriptions_ += events_->Subscribe(this, &PlayerInstanceManager::OnPlayerEntityDestroyed);
}

void PlayerInstanceManager::OnActionStateChanged(const sim::EventActionStateChanged& event) {
  const std::string account_id = event.PlayerInfo.AccountID.ToString();
  // The event carries a reference, which is resolved through the verified frame. A null result is
  // passed on as it is, and appears in the warning as an empty path.
  const sim::ActionState* state = event.Game->Frames().Verified->FindAsset(event.ActionPerformer.CurrentState);
  if (PlayerInstance* instance = Find(account_id)) return instance->SetNewActionState(state);
  TD_LOG_WARNING("Trying to update action state for player no longer registered: AccountID {0}; new state: '{1}'",
                 account_id, state ? state->Path : "");
}

void PlayerInstanceManager::OnAvatarModsUpdated(const sim::EventAvatarModsComponentsUpdated& event) {
  const std::string account_id = event.PlayerInfo.AccountID.ToString();
  if (PlayerInstance* instance = Find(account_id)) return instance->SetAvatarMods(event.AvatarMods);
  TD_LOG_FORCE(LogType::Error, "Trying to update avatar mods for player no longer registered: AccountID {0}",
               account_id);
}

void PlayerInstanceManager::OnFlagsUpdated(const sim::EventCharacterFlagsUpdated& event) {
  const std::string account_id = event.PlayerInfo.AccountID.ToString();
  if (PlayerInstance* instance = Find(account_id)) return instance->SetChangedFlags(event.CharacterFlagSet.Flags);
  TD_LOG_WARNING("Trying to update flags for player no longer registered: AccountID {0}.", account_id);
}

void PlayerInstanceManager::OnPlayerEntityDestroyed(const sim::EventPlayerEntityDestroyed& event) {
  // The account may already have a newer character, whose instance must stay.
  PlayerInstance* instance = Find(event.PlayerInfo.AccountID.ToString());
  if (!instance || instance->EntityRef() != event.PlayerInfo.EntityRef) return;
  // A prediction raises it too, and a rollback may keep the character after all. While the verified frame still has
  // it, its view stays registered; the view's return to the pool unregisters it once the character is truly gone.
  if (event.Game->Frames().Verified->Exists(event.PlayerInfo.EntityRef)) return;
  // When the view goes back to the pool later, the second CleanUp finds the instance unregistered
  // and does nothing.
  instance->CleanUp();
}

void PlayerInstanceManager::OnSetTuvletAvatar(const sim::EventSetTuvletAvatar& event) {
  // Any peer can spawn a test avatar under any id, and must not rename, redress or unblock a real user that way.
  const std::string account_id = event.AccountID.ToString();
  // An account already on the made-up list gets past this test, so a repeated event gives the test
  // avatar a new random look.
  if (IsSuppliedByHost(account_id)) return;

  FBParticipantsChangedRequest request;
  // Goes in as a message from the host would, so the instance needs no special case for test
  // avatars. With audio marked as sending, the status view shows no icon for a silent player.
  request.AddedParticipants.push_back({
      .AccountId = FBID(account_id),
      .DisplayName = account_id,
      .MediaStatus = {.IsSendingAudio = true, .IsSpeaking = false},
      .Appearance = AvatarDefinition::ToFBAvatarAppearance(avatar_generator_->GetRandomAvatar()),
  });
  bridge_->SimulateIncomingMessage(request);
  // Listed after the message and not before: cache updates raised during that call pass through
  // the relay in FollowUserCache, which would take the account off the list again.
  made_up_accounts_.insert(account_id);
}

bool PlayerInstanceManager::IsSuppliedByHost(const std::string& account_id) const {
  // Tested first, because a made-up account has its name and avatar in the cache too.
  if (made_up_accounts_.contains(account_id)) return false;
  // These test for an entry and not for its value: a blocked status of false counts as well.
  return user_cache_->TryGetUserDisplayName(account_id) || user_cache_->TryGetUserAvatar(account_id) ||
         user_cache_->TryGetUserBlockedStatus(account_id);
}

void PlayerInstanceManager::AddCommands() {
  subscriptions_ += console_->Add("spawn.tuvlet behaviourType", "Spawns a Tuvlet",
                                  [](sim::CustomPlayerComponents behaviour) { SpawnTuvlet("", behaviour); });
  subscriptions_ += console_->Add("spawn.set-tuvlet accountID", "Spawns a Tuvlet with a set accountID",
                                  [](const std::string& id) { SpawnTuvlet(id, sim::CustomPlayerComponents::None); });
  subscriptions_ += console_->Add("spawn.delete-tuvlets", "Deletes all spawned tuvlets via test commands",
                                  [] { DeleteSpawnedTuvlets(); });
}

// The view updater.

runner::EntityView& InjectingEntityViewUpdater::CreateEntityViewInstance(const TemplateRef& source,
                                                                         std::optional<Vec3> position,
                                                                         std::optional<Quat> rotation) {
  if (source != player_pool_->Source()) return EntityViewUpdater::CreateEntityViewInstance(source, position, rotation);
  // The pool wants a full pose, so a missing position becomes the origin and a missing rotation
  // the identity.
  return player_pool_->Spawn(position.value_or(kZero), rotation.value_or(kIdentity))
      .Object()
      .Require<runner::EntityView>();
}

void InjectingEntityViewUpdater::DestroyEntityViewInstance(runner::EntityView& view) {
  // The component is the mark of a pooled view. A template that the base class instantiates must
  // therefore not carry a PlayerInstance, or its view would be given to a pool that never lent it.
  // The pool's CleanUp then unregisters the player.
  if (auto* player = view.Object().Get<PlayerInstance>()) return player_pool_->Despawn(*player);
  EntityViewUpdater::DestroyEntityViewInstance(view);
}

namespace {

/// For the root, where the action controller and others need the manager whether or not a map is open.
class PlayerInstanceManagerInstaller final : public Installer {
  static constexpr const char* PLAYER_INST_MGR_OBJ = "Player Instance Manager";

  void InstallBindings(Container& container) override {
    container.Bind<PlayerInstanceManager>().From(NewObject{PLAYER_INST_MGR_OBJ});
  }
};

/// For each map with one character for each player: the pool, which also knows the template.
class PlayerInstanceInstaller final : public Installer {
 public:
  static void Describe(Fields<PlayerInstanceInstaller>& fields) {
    fields.Required("template", &PlayerInstanceInstaller::template_);
    fields.Authored("playerInstanceGroup", &PlayerInstanceInstaller::group_);
    fields.Authored("desiredPoolSize", &PlayerInstanceInstaller::pool_size_);
  }

 private:
  void InstallBindings(Container& container) override {
    // One authored number fills both size arguments, 16 by default.
    BindPool<PlayerInstance::Pool>(container, {template_, pool_size_, pool_size_, group_});
  }

  TemplateRef template_;
  std::string group_ = "Player Instances";
  size_t pool_size_ = 16;
};

class InjectingEntityViewUpdaterInstaller final : public SceneComponentInstaller<InjectingEntityViewUpdater> {
  // Bound under the base type, so that code which asks for a runner::EntityViewUpdater gets this
  // one and player views come from the pool.
  void Refine(Binder<InjectingEntityViewUpdater>& binding) override { binding.As<runner::EntityViewUpdater>(); }
};

}  // namespace

// BillboardPivot is left out because it is abstract; its two subclasses are what a template can
// hold.
void RegisterPlayerInstances(Engine& engine) {
  engine.Register<PlayerInstanceManagerInstaller, PlayerInstanceInstaller, PlayerInstance, PlayerInstanceReference>();
  engine.Register<PlayerTuvletInstance, PlayerAudioEvents, PlayerDataTimeoutNotifier>();
  engine.Register<PlayerStatusView, PlayerSpeakingIndicator, PlayerPillfolk>();
  engine.Register<PlayerHeadBillboardPivot, PlayerTopBillboardPivot, PlayerFacingPivot>();
  engine.Register<ThoughtBubbleSystem, ThoughtBubbleView>();
  engine.Register<InjectingEntityViewUpdater, InjectingEntityViewUpdaterInstaller>();
  engine.Register<CameraSimPredictionCulling>();
}

}  // namespace tandemere::client
