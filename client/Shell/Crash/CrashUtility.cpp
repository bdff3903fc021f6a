/*
 * Adds one console command per crash category, and running a command forces that crash at once.
 * The subscriptions are collected in commands_, which OnDestroy resets.
 */
#include "client/Shell/Crash/CrashUtility.h"

#include "platform/console/Console.h"
#include "platform/crash/NativeCrashes.h"

namespace tandemere::client {

void CrashUtility::OnCreate() {
  using enum crash::CrashCategory;
  const auto add = [this](std::string_view name, std::string_view help, crash::CrashCategory category) {
    // Captures just the category, by value, so the command holds no pointer to this component.
    commands_ += console_->Add(name, help, [category] { crash::ForceCrash(category); });
  };
  add("crash.abort", "Forces an abort crash", Abort);
  add("crash.access-violation", "Forces an access-violation crash", AccessViolation);
  add("crash.fatal-error", "Forces a fatal-error crash", FatalError);
  add("crash.pure-virtual-function", "Forces a pure-virtual-function crash", PureVirtualFunction);
  add("crash.runtime-abort", "Forces a runtime-abort crash", RuntimeAbort);
}

}  // namespace tandemere::client
