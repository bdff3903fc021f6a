#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "platform/lockstep/ecs/Simulation.h"
#include "simulation/model/Frame.h"
#include "simulation/model/RuntimeConfig.h"

namespace tandemere::sim {

/// Eight bots who play one game mode on one map. They decide from the frame and from a generator of their own, so the
/// whole match follows from the rules and the content, and any difference between two builds ends in another checksum.
class ScriptedMatch {
 public:
  struct Setup {
    GameMode Mode;
    const char* Map;
    /// The prototype of the mode's match entity, if it has one.
    const char* Match = nullptr;
  };

  ScriptedMatch(const AssetDatabase& assets, const Setup& setup);

  void Play(int ticks);
  uint64_t Checksum() const { return frame_->Checksum(); }
  /// How many events of one class there have been.
  template <class Event>
  int Count() const {
    return events_.contains(Event::kId) ? events_.at(Event::kId) : 0;
  }

 private:
  static constexpr int kBots = 8;

  struct Bot {
    sim::Input Input;
    Bytes InputBytes;
    Bytes Command;
    Bytes Record;
  };

  void Think(int slot, Bot& bot);
  void Wander(Bot& bot);
  void UseItems(int slot, Bot& bot);
  void Chase(EntityRef character, Bot& bot);
  void Fish(EntityRef character, Bot& bot);
  void Send(Bot& bot, Command&& command);

  Setup setup_;
  lockstep::Simulation simulation_;
  std::unique_ptr<lockstep::Frame> frame_;
  RNG random_ = RNG::FromSeed(7);
  std::array<Bot, kBots> bots_;
  std::map<int, int> events_;
};

}  // namespace tandemere::sim
