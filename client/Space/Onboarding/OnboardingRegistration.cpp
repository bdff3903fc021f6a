/*
 * Makes both onboardings known to the engine: an installer binds the two services, and the two
 * views are registered as components that scene content can name.
 */
#include "client/Space/Onboarding/V1/OnboardingSystem.h"
#include "client/Space/Onboarding/V1/OnboardingView.h"
#include "client/Space/Onboarding/V2/OnboardingSystem.h"
#include "client/Space/Onboarding/V2/OnboardingView.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class OnboardingInstaller final : public Installer {
  void InstallBindings(Container& container) override {
    container.Bind<onboarding::v1::OnboardingSystem>().WithInterfaces().Eager();
    container.Bind<onboarding::v2::OnboardingSystem>().WithInterfaces().Eager();
  }
};

/// Content names components without their namespaces.
class OnboardingViewV2 final : public onboarding::v2::OnboardingView {};

}  // namespace

void RegisterOnboarding(Engine& engine) {
  // Both views are called `OnboardingView` in their own namespaces, so the second goes in under
  // the name of its empty subclass.
  engine.Register<OnboardingInstaller, onboarding::v1::OnboardingView, OnboardingViewV2>();
}

}  // namespace tandemere::client
