#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "client/Prelude.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

class KestryBridgeSystem;
class LocalUserDataManager;

/// The `users.*` console commands, each of which fakes a message from the host.
class UserCacheCommands final : public IInitializable {
 public:
  static void Describe(Dependencies<UserCacheCommands>& fields);
  void Initialize() override;

 private:
  /// Left out or empty, it stands for the local account, or for a new one while there is none.
  using Account = std::optional<std::string>;

  FBID Resolve(const Account& account) const;
  void AddParticipant(const Account& account);
  void UpdateMediaStatus(int sending_audio, int speaking, bool muted, const Account& account);
  void UpdateAvatarAppearance(const Account& account);
  void SetBlocked(bool blocked, const Account& account);
  void UpdateLocalDisplayName(const std::optional<std::string>& name);

  KestryBridgeSystem* bridge_ = nullptr;
  LocalUserDataManager* local_user_ = nullptr;
  console::Console* console_ = nullptr;
  Subscriptions commands_;
};

}  // namespace tandemere::client
