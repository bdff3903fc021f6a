#pragma once

#include <string>

#include "client/Space/PopUpInteractions/PopUpInteractable.h"

// Both kinds of target are pooled, so each remembers whose pop-up it showed: by the time that is hidden, the target may
// stand for somebody else.
namespace tandemere::client {

class KestryBridgeSystem;
class LocalUserDataManager;
class PlayerInstance;

/// Offers the profile of the player instance on its object, unless that is the local user's.
class PlayerInstancePopUpInteractable final : public PopUpInteractable {
 public:
  static void Describe(Fields<PlayerInstancePopUpInteractable>& fields);

  void SendShowMessage() override;
  void SendHideMessage() override;
  bool IsValid() const override;

 private:
  void OnCreate() override;

  KestryBridgeSystem* bridge_ = nullptr;
  const PlayerInstance* player_instance_ = nullptr;
  std::string shown_account_id_;
};

/// Offers the view for joining a party to a local user who is in none.
class PartyCirclePopUpInteractable final : public PopUpInteractable {
 public:
  static void Describe(Fields<PartyCirclePopUpInteractable>& fields);

  void SetPartyID(std::string party_id) { party_id_ = std::move(party_id); }

  void SendShowMessage() override;
  void SendHideMessage() override;
  bool IsValid() const override;

 private:
  KestryBridgeSystem* bridge_ = nullptr;
  LocalUserDataManager* local_user_ = nullptr;
  std::string party_id_;
  std::string shown_party_id_;
};

}  // namespace tandemere::client
