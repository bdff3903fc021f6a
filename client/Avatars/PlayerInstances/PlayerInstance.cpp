/*
 * Ties one character of the simulation to the pooled object that shows it. When the entity's view
 * reports that it is instantiated, the instance reads its player from the verified frame, raises
 * what it found and registers with the manager, which from then on calls the setters. These pass
 * values on as signals and store little besides the avatar and the account's colour. A routine
 * started at each enabling reports a name or avatar that never came, and CleanUp ends the
 * registration.
 */
#include "client/Avatars/PlayerInstances/PlayerInstance.h"

#include "client/Avatars/PlayerInstances/PlayerInstanceManager.h"
#include "client/KestryBridge/HostServices.h"
#include "client/Session/SimRunnerExtensions.h"
#include "client/Shell/Logging/Log.h"
#include "platform/runner/EntityViewUpdater.h"
#include "simulation/model/Frame.h"
#include "simulation/model/assets/ActionState.h"
#include "simulation/model/components/CharacterComponents.h"
#include "simulation/model/components/PlayerComponents.h"

namespace tandemere::client {
namespace {

constexpr std::string_view CHARS = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr float kDataTimeoutSeconds = 8;

/// The id's first letter or digit, in lower case.
char GetFirstValidChar(std::string_view kestry_id) {
  for (const char written : kestry_id) {
    const char lower = written >= 'A' && written <= 'Z' ? static_cast<char>(written - 'A' + 'a') : written;
    if (CHARS.find(lower) != std::string_view::npos) return lower;
  }
  return CHARS.front();
}

}  // namespace

void PlayerInstance::Describe(Fields<PlayerInstance>& fields) {
  fields.Custom("playerColors", [](PlayerInstance& instance, const Node& node, const FieldContext& context) {
    ReadField(node, instance.player_colors_, context);
    if (instance.player_colors_.empty()) node.Fail("needs at least one colour");
  });
  fields.Injected(&PlayerInstance::manager_);
  fields.Injected(&PlayerInstance::analytics_);
}

void PlayerInstance::OnCreate() {
  entity_view_ = &Object().Require<runner::EntityView>();
  instantiated_ = entity_view_->Instantiated.Subscribe(this, &PlayerInstance::GetPlayerInfo);
}

void PlayerInstance::OnEnable() {
  // The object serves one player after another, and what the last one received mustn't count for
  // the next.
  has_name_ = false;
  has_avatar_ = false;
  Start(CheckForDataRoutine());
}

void PlayerInstance::GetPlayerInfo(lockstep::SimGame& game) {
  // The refresh comes first because AddInstance registers the instance under the account id read
  // here.
  RefreshPlayerInfo(game);
  manager_->AddInstance(*this);
}

void PlayerInstance::RefreshPlayerInfo(lockstep::SimGame& game) {
  const sim::Frame& frame = sim::Frame::Of(*game.Frames().Verified);
  entity_ = entity_view_->Entity();
  // Events are delivered after all of an engine frame's ticks, by when the character can be gone.
  const auto* info = frame.TryGet<sim::PlayerInfo>(entity_);
  if (!info) return;

  const lockstep::SimGame* default_game = _SimRunnerExtensions::TryGetSimGame();
  player_ = info->Player;
  is_local_ = default_game && default_game->PlayerIsLocal(player_);
  kestry_id_ = info->AccountID.ToString();
  const int player_num = player_.IsValid() ? player_.Slot() + 1 : 0;
  // Done before the signal is raised, so that its listeners already find the local player in the
  // manager.
  if (is_local_) manager_->SetAsLocalPlayer(*this);
  if (kestry_id_.empty()) TD_LOG_FORCE(LogType::Error, "Player {0} has no Kestry ID set.", player_num);

  OnPlayerInfoFound.Raise(is_local_, player_num, entity_, frame.GetPlayerData(player_));
  if (const auto* performer = frame.TryGet<sim::ActionPerformer>(entity_)) {
    SetNewActionState(frame.FindAsset(performer->CurrentState));
  }
  if (const auto* flags = frame.TryGet<sim::CharacterFlagsSet>(entity_)) SetChangedFlags(flags->Flags);
}

void PlayerInstance::CleanUp() {
  // Entity destruction, the return to the pool and OnDestroy all lead here, so a repeated call
  // must do nothing. The test also stops an instance that was replaced under its account from
  // erasing its successor's entry, since RemoveInstance erases by id.
  if (!manager_ || !manager_->IsRegistered(*this)) return;
  StopAllRoutines();
  OnPlayerCleanup.Raise();
  if (manager_->LocalPlayer() == this) manager_->ClearLocalPlayer();
  manager_->RemoveInstance(*this);
}

void PlayerInstance::SetPlayerAvatar(const client::AvatarDefinition& custom_avatar) {
  avatar_ = custom_avatar;
  has_avatar_ = true;
  OnAvatarUpdated.Raise(avatar_);
}

void PlayerInstance::SetPlayerDisplayName(const std::string& display_name) {
  has_name_ = true;
  OnDisplayNameUpdated.Raise(display_name);
}

void PlayerInstance::SetPlayerColor(std::string_view kestry_id) {
  // An id of "K7" yields 'k', which is index 10; with 4 colours that picks 10 % 4 = 2. The search
  // can't fail, as GetFirstValidChar falls back to a character of CHARS, and Describe refuses an
  // empty colour list, so the remainder is defined.
  player_color_ = player_colors_[CHARS.find(GetFirstValidChar(kestry_id)) % player_colors_.size()];
  ResetPlayerColor();
}

Task<> PlayerInstance::CheckForDataRoutine() {
  co_await Delay(kDataTimeoutSeconds);
  if (has_name_ && has_avatar_) co_return;
  ReportMissingData();
}

void PlayerInstance::ReportMissingData() const {
  analytics_->Send("missingTuvlet", {{"hasName", has_name_}, {"hasAvatar", has_avatar_}});
  // The text spells out the 8 seconds, so it has to change together with kDataTimeoutSeconds.
  const LogValue message(
      "PlayerInstance for accountID '{0}' failed to get essential data after 8s. hasName={1}; "
      "hasAvatar={2}",
      kestry_id_, has_name_, has_avatar_);
  LogSystem::Force(LogType::Error, message, {"PlayerInstance.TimeoutNotifier.cpp", "CheckForDataRoutine"});
}

}  // namespace tandemere::client
