#pragma once

#include <string>

#include "client/Prelude.h"
#include "client/Space/PartyCache/FlatBuffers/PartyMessages.h"

namespace tandemere::client {

class KestryBridgeSystem;
class PartyCache;
class SimSessionManager;

/// Applies the host's party changes to the cache in open spaces, and empties the cache at every new join request.
class PartyCacheUpdateSystem final : public Component {
 public:
  static void Describe(Fields<PartyCacheUpdateSystem>& fields);

  void ApplyChangesToCache(const FBBreakoutParty& party);
  void RemovePartyFromCache(const std::string& party_id);

 private:
  void OnCreate() override;
  void HandleBreakoutPartyChanged(const FBBreakoutPartiesChangedRequest& request, const RequestId& id);

  PartyCache* party_cache_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  SimSessionManager* session_ = nullptr;
  Subscriptions subscriptions_;
};

}  // namespace tandemere::client
