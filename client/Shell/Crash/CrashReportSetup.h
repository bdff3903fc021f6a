#pragma once

#include <memory>

#include "client/Prelude.h"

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

}  // namespace tandemere::client
