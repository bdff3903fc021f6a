#pragma once

#include "client/Prelude.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

/// The `crash.*` console commands, each of which crashes the process in its own way.
class CrashUtility final : public Component {
 public:
  static void Describe(Fields<CrashUtility>& fields) { fields.Injected(&CrashUtility::console_); }

 private:
  void OnCreate() override;
  void OnDestroy() override { commands_.Reset(); }

  console::Console* console_ = nullptr;
  Subscriptions commands_;
};

}  // namespace tandemere::client
