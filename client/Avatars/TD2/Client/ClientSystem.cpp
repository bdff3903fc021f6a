/*
 * Holds the local player's record and announces its changes. A setter checks the account and,
 * except for voice chat, the value; it then stores the value and schedules a dispatch, which waits
 * for a late phase of the frame and raises the event with a copy of the whole record. Storing an
 * account id different from the current one cancels that dispatch and starts a new record. The
 * installers at the end bind the system and its sender into the container.
 */
#include "client/Avatars/TD2/Client/ClientSystem.h"

#include "client/Avatars/TD2/Client/AccountIDColorPicker.h"
#include "client/Avatars/TD2/Client/SendPlayerDataSystem.h"
#include "client/Avatars/TD2/Presentation/ClientPresentationExtensions.h"
#include "client/Session/SceneComponentInstaller.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

void ClientSystem::Describe(Dependencies<ClientSystem>& needs) {
  needs.Injected(&ClientSystem::color_picker_);
  needs.Injected(&ClientSystem::console_);
}

void ClientSystem::Initialize() {
  RegisterCommands();
  SetPresets();
}

void ClientSystem::SetPresets() {
  // Written straight to the record, without a dispatch, so presets alone raise no event. The
  // account id and the name are not touched.
  data_.AvatarState = sim::AvatarState::Fallback();
  data_.OverlayState = sim::OverlayState::None();
  data_.VoiceChatState = sim::VoiceChatState::None();
}

void ClientSystem::Dispose() {
  commands_.Reset();
  // A waiting Dispatch would resume on this object after its disposal.
  pending_dispatch_.StopAll();
}

bool ClientSystem::IsValidAccountID(std::string_view account_id) const {
  // The id must be valid as well as equal, so an invalid stored id matches nothing, not even
  // itself. The short setters pass the stored id and therefore depend on the first check alone.
  return PlayerDataParams::ValidateAccountID(account_id) && account_id == data_.AccountID;
}

bool ClientSystem::TrySetAccountID(std::string_view account_id) {
  if (!PlayerDataParams::ValidateAccountID(account_id)) return false;
  // Setting the same id again keeps the record and any waiting dispatch. It also means that a
  // caller passing AccountID() itself returns before the reset below replaces the string its view
  // points into.
  if (data_.AccountID == account_id) return true;
  // Another user: nothing of the previous one may reach the peers in this one's record.
  pending_dispatch_.StopAll();
  data_ = PlayerDataParams{};
  data_.AccountID = account_id;
  // The presets must follow the reset, which would otherwise overwrite them.
  SetPresets();
  return true;
}

bool ClientSystem::TrySetDisplayName(std::string_view account_id, std::string_view display_name) {
  if (!IsValidAccountID(account_id) || !PlayerDataParams::ValidateDisplayName(display_name)) return false;
  data_.DisplayName = display_name;
  ScheduleDispatch();
  return true;
}

bool ClientSystem::TrySetAvatarState(std::string_view account_id, const sim::AvatarState& state) {
  if (!IsValidAccountID(account_id) || !PlayerDataParams::ValidateAvatarState(state)) return false;
  data_.AvatarState = state;
  ScheduleDispatch();
  return true;
}

bool ClientSystem::TrySetOverlayState(std::string_view account_id, const sim::OverlayState& state) {
  if (!IsValidAccountID(account_id) || !PlayerDataParams::ValidateOverlayState(state)) return false;
  data_.OverlayState = state;
  ScheduleDispatch();
  return true;
}

bool ClientSystem::TrySetVoiceChatState(std::string_view account_id, sim::VoiceChatState state) {
  // Only the account is checked here; the voice state has no validation of its own.
  if (!IsValidAccountID(account_id)) return false;
  data_.VoiceChatState = state;
  ScheduleDispatch();
  return true;
}

std::optional<PlayerDataParams> ClientSystem::TryGetPlayerDataParams() {
  // Fills in the stored overlay, not a copy, and does so before the validation, so the change
  // stays even when nothing is returned. It is repeated at each call because a setter may have
  // replaced the overlay since.
  ClientPresentationExtensions::SetDefaultAccountIDSettings(data_.OverlayState, data_.AccountID, *color_picker_);
  return data_.Validate() ? std::optional(data_) : std::nullopt;
}

void ClientSystem::ScheduleDispatch() {
  // Stopping the waiting task first leaves at most one. Three setters called in a row start three
  // tasks, of which the last survives and raises one event.
  pending_dispatch_.StopAll();
  pending_dispatch_.Start(Dispatch());
}

Task<> ClientSystem::Dispatch() {
  co_await Yield(Phase::PreLate);
  // The record is read after the wait, so the event carries the values as they are now and not as
  // they were when it was scheduled. Incomplete data raises nothing; the next accepted change
  // tries again.
  if (const std::optional<PlayerDataParams> params = TryGetPlayerDataParams()) PlayerDataParamsUpdated.Raise(*params);
}

namespace {

class ClientSystemInstaller final : public Installer {
 public:
  static void Describe(Fields<ClientSystemInstaller>& fields) {
    fields.Required("accountIDColorPicker", &ClientSystemInstaller::color_picker_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<AccountIDColorPicker>().FromInstance(color_picker_);
    // Also bound as IJoinAccount, the interface that TrySetAccountID implements, so code that
    // hands over an account needn't know this class.
    container.Bind<ClientSystem>().WithInterfaces<IJoinAccount>().Eager();
  }

  std::shared_ptr<AccountIDColorPicker> color_picker_;
};

class SendPlayerDataSystemInstaller final : public SceneComponentInstaller<SendPlayerDataSystem> {
  // Offered through its interfaces and not under its own type.
  void Refine(Binder<SendPlayerDataSystem>& binding) override { binding.WithInterfaces().WithoutSelf(); }
};

}  // namespace

void RegisterClientSystem(Engine& engine) {
  engine.Register<AccountIDColorPicker, ClientSystemInstaller, SendPlayerDataSystem, SendPlayerDataSystemInstaller>();
}

}  // namespace tandemere::client
