#pragma once

#include "client/Prelude.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

/// The console's fishing cheats. They exist only in a build with TD_FISHING_CHEATS, which no preset sets.
class FishingCommands final : public Component {
 public:
  static void Describe(Fields<FishingCommands>& fields);

 private:
  void OnEnable() override;
  void OnDisable() override { commands_.Reset(); }

  console::Console* console_ = nullptr;
  Subscriptions commands_;
};

}  // namespace tandemere::client
