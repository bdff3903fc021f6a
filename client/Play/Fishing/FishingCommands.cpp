/*
 * Offers console commands that switch fishing cheats in the simulation, provided the build defines
 * TD_FISHING_CHEATS. A console handler wraps its value in a simulation command and passes it to
 * SendIfPlaying. The registrations are kept in one set, which is released when the component is
 * disabled.
 */
#include "client/Play/Fishing/FishingCommands.h"

#include "client/Session/SimRunnerExtensions.h"
#include "platform/console/Console.h"
#include "simulation/model/commands/FishingCommands.h"

namespace tandemere::client {
namespace {

#ifdef TD_FISHING_CHEATS
constexpr bool kCheats = true;
#else
constexpr bool kCheats = false;
#endif

// T must be default-constructible and have a Value that takes a bool. Naming the type is enough to
// make a console handler for it.
template <class T>
void SendAddOrRemoveComponentCmd(bool value) {
  T command;
  command.Value = value;
  SimRunnerExtensions::SendIfPlaying(command);
}

}  // namespace

void FishingCommands::Describe(Fields<FishingCommands>& fields) { fields.Injected(&FishingCommands::console_); }

void FishingCommands::OnEnable() {
  // A plain constant rather than a preprocessor block, so the registrations below are still
  // compiled when cheats are off.
  if (!kCheats) return;
  commands_ += console_->Add("fishing.auto-start-catching value", "Auto start a battle after casting.",
                             SendAddOrRemoveComponentCmd<sim::AutoStartCatchingFishCmd>);
  commands_ += console_->Add("fishing.auto-win value", "Auto win a battle.",
                             SendAddOrRemoveComponentCmd<sim::AutoWinFishingCmd>);
  commands_ += console_->Add("fishing.auto-lose value", "Auto lose a battle.",
                             SendAddOrRemoveComponentCmd<sim::AutoLoseFishingCmd>);
  commands_ +=
      console_->Add("fishing.infinite-battle value", "Remain fishing until this cheat is disabled (won't win or lose).",
                    SendAddOrRemoveComponentCmd<sim::InfiniteFishingCmd>);
  commands_ +=
      console_->Add("fishing.auto-play value", "Make the hook position auto follow the fish position (success area).",
                    SendAddOrRemoveComponentCmd<sim::AutoPlayFishingCmd>);
  // This command takes no argument, so the lambda supplies the true.
  commands_ += console_->Add("fishing.remove-all-cheats", "Remove all cheats for this player entity.",
                             [] { SendAddOrRemoveComponentCmd<sim::RemoveAllFishingCheatsCmd>(true); });
}

}  // namespace tandemere::client
