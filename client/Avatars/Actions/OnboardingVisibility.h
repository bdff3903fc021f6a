#pragma once

#include "client/Prelude.h"

namespace tandemere::client {

/// An onboarding flow as the local user's actions follow it. Both onboarding generations, which lie above the actions,
/// derive from it and answer to it in the root container.
class OnboardingVisibility {
 public:
  /// Raised with true once the onboarding's scene is shown, and with false once it is hidden.
  Signal<bool> OnShowOnboarding;

 protected:
  ~OnboardingVisibility() = default;
};

}  // namespace tandemere::client
