#pragma once

#include <set>
#include <string>
#include <vector>

#include "apps/answers/StockAnswers.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
class MessageEnvelope;
}

namespace tandemere::desktop {

/// As much of a host app as the desktop client needs. It gives the stock answers, keeps photos in a folder, and names
/// and dresses everyone by their account id alone, so that all desktops show a person alike.
class MinimalHost final : public client::HostCommunicator {
 public:
  explicit MinimalHost(std::string photo_folder);

  void Connect() override;
  void Send(std::span<const uint8_t> envelope) override;
  /// Call it after each of the client's frames.
  void Update(engine::Engine& engine);

  /// An id that somebody typed is its own name; a GUID gets a made-up one.
  static std::string NameOf(const std::string& account_id);

 private:
  void Observe(const client::MessageEnvelope& envelope);
  void IntroduceSelf(di::Container& services);
  void IntroduceNewcomers(di::Container& services);
  bool SavePhoto(const host::StockAnswers::Picture& picture) const;

  host::StockAnswers answers_{std::nullopt};
  std::string photo_folder_;
  // Only log lines are sent from other threads, so the rest needs no lock.
  bool join_has_begun_ = false;
  bool connected_ = false;
  double next_poll_ = 0;
  std::set<std::string> known_accounts_;
  std::vector<std::string> newcomers_;
};

}  // namespace tandemere::desktop
