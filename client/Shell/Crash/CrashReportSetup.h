#pragma once

#include <memory>

#include "client/Prelude.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::crash {
class CrashClient;
}

namespace tandemere::client {

/// Sets the crash client up for production when its scene starts: the sampling rate, a filter that drops quick repeats
/// of a stack trace, and the delivery of what earlier runs have stored.
class CrashReportSetup final : public Component {
 public:
  /// Starts ahead of the front end, which copies the filter.
  static constexpr int kOrder = -1;
  static constexpr double PRODUCTION_SAMPLING = 0;
  static constexpr double MIN_SECONDS_BETWEEN_LOGS = 5;

  static void Describe(Fields<CrashReportSetup>& fields);

  void SetProductionSampling();

 private:
  void OnStart() override;

  Handle<crash::CrashClient> client_;
  Subscription each_frame_;
};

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
