#include "client/Boot/Debug/DebugActions.h"

#include "client/Session/SimRunnerExtensions.h"
#include "platform/crash/CrashClient.h"
#include "platform/engine/math/Math.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/session/Session.h"
#include "platform/runner/Conversions.h"
#include "simulation/model/Frame.h"
#include "simulation/model/commands/GeneralCommands.h"

namespace tandemere::client {
namespace {

constexpr double kSecondsThatATapCounts = 1;

/// The origin when there is no local character.
lockstep::FPVector3 LocalPosition() {
  const auto local = SimRunnerExtensions::TryGetLocalVerifiedEntity();
  const auto* pose = local ? local->Frame.TryGet<lockstep::Transform3D>(local->Entity) : nullptr;
  return pose ? pose->Position : lockstep::FPVector3();
}

}  // namespace

void SpawnTuvlets::Describe(Fields<SpawnTuvlets>& fields) {
  fields.Authored("delayFirst", &SpawnTuvlets::delay_first_);
  fields.Authored("delayContd", &SpawnTuvlets::delay_contd_);
  fields.Authored("includeWander", &SpawnTuvlets::include_wander_);
}

void SpawnTuvlets::StartSpawning() {
  // A second finger on the button must not leave a routine behind.
  StopSpawning();
  Start(KeepSpawning());
}

void SpawnTuvlets::ListMethods(Methods& methods) {
  methods.Add("StartSpawning", this, &SpawnTuvlets::StartSpawning);
  methods.Add("StopSpawning", this, &SpawnTuvlets::StopSpawning);
}

Task<> SpawnTuvlets::KeepSpawning() {
  SpawnOne();
  co_await Delay(delay_first_).In(ClockKind::Real);
  while (true) {
    co_await Delay(delay_contd_).In(ClockKind::Real);
    SpawnOne();
  }
}

void SpawnTuvlets::SpawnOne() const {
  using enum sim::CustomPlayerComponents;
  lockstep::SimGame* game = SimRunnerExtensions::TryGetSimDefaultGame();
  if (!game) return;
  sim::SpawnTuvletCmd command;
  command.Data.AccountID = "";
  command.Data.Position = LocalPosition();
  command.Data.RotationEuler.Y = runner::ToFP(RandomRange(-180.f, 180.f));
  command.Data.CustomPlayerComponents = include_wander_ ? TestTuvletType | BuddyWanderType : TestTuvletType;
  game->SendCommand(command);
}

void DeleteTuvlets::DeleteAllTuvlets() { SimRunnerExtensions::SendIfPlaying(sim::DeleteSpawnedTuvletsCmd()); }

void DeleteTuvlets::ListMethods(Methods& methods) {
  methods.Add("DeleteAllTuvlets", this, &DeleteTuvlets::DeleteAllTuvlets);
}

void NukeIt::Tap2Nuke() {
  if (++tap_count_ >= REQUIRED_TAPS) crash::ForceCrash(crash::CrashCategory::AccessViolation);
  Run(ForgetTap());
}

Task<> NukeIt::ForgetTap() {
  co_await Delay(kSecondsThatATapCounts);
  --tap_count_;
}

}  // namespace tandemere::client
