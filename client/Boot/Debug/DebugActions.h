#pragma once

#include "client/Prelude.h"
#include "platform/engine/scene/AuthoredEvent.h"

// The debug overlay's buttons that make something happen.
namespace tandemere::client {

/// Spawns a test avatar beside the local one, and more and more for as long as its button is held.
class SpawnTuvlets final : public Component, public EventTarget {
 public:
  static void Describe(Fields<SpawnTuvlets>& fields);

  void StartSpawning();
  void StopSpawning() { StopAllRoutines(); }

 private:
  void ListMethods(Methods& methods) override;
  Task<> KeepSpawning();
  void SpawnOne() const;

  // In seconds of real time.
  float delay_first_ = 1;
  float delay_contd_ = 0.1f;
  bool include_wander_ = false;
};

class DeleteTuvlets final : public Component, public EventTarget {
 public:
  void DeleteAllTuvlets();

 private:
  void ListMethods(Methods& methods) override;
};

/// Crashes the process when it is tapped three times within a second.
class NukeIt final : public Component, public EventTarget {
 public:
  static constexpr int REQUIRED_TAPS = 3;

  void Tap2Nuke();

 private:
  void ListMethods(Methods& methods) override { methods.Add("Tap2Nuke", this, &NukeIt::Tap2Nuke); }
  Task<> ForgetTap();

  int tap_count_ = 0;
};

}  // namespace tandemere::client
