#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/lockstep/ecs/Simulation.h"
#include "simulation/model/Frame.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::sim {

/// Eight bots who play one game mode on one map. They decide from the frame and from a generator of their own, so the
/// whole match follows from the rules and the content, and any difference between two builds ends in another checksum.
/// Like a device, it also predicts a few ticks past some verified ones, repeating the last input, and throws that away
/// at the next verified tick; prediction must leave the verified frames as they would be without it.
class ScriptedMatch {
 public:
  static constexpr int kBots = 8;

  struct Setup {
    GameMode Mode;
    const char* Map;
    /// The prototype of the mode's match entity, if it has one.
    const char* Match = nullptr;
  };

  ScriptedMatch(const AssetDatabase& assets, const Setup& setup);

  void Play(int ticks);
  /// Of the last verified frame.
  uint64_t Checksum() const { return frame_->Checksum(); }
  /// Of all the predicted frames, mixed in order, since prediction takes paths of its own.
  uint64_t PredictedChecksum() const { return predicted_checksum_; }
  /// How often a device would have rolled back: a verified tick that had been predicted brought other input or a
  /// command.
  int Rollbacks() const { return rollbacks_; }
  /// How many bots' characters walked at least `kWalked` units.
  int Movers() const;
  /// How many events of one class there have been.
  template <class Event>
  int Count() const {
    return events_.contains(Event::kId) ? events_.at(Event::kId) : 0;
  }

 private:
  /// How far predictions reach past the verified tick, at most.
  static constexpr int kAhead = 4;
  static constexpr int kPredictEvery = 5;
  static constexpr int kWalked = 5;

  struct Bot {
    sim::Input Input;
    Bytes InputBytes;
    Bytes Command;
    Bytes Record;
    std::optional<FPVector3> Last;
    FP Walked;
  };

  void Think(int slot, Bot& bot);
  void Wander(Bot& bot);
  void UseItems(int slot, Bot& bot);
  void Chase(EntityRef character, Bot& bot);
  void Fish(EntityRef character, Bot& bot);
  void Send(Bot& bot, Command&& command);
  std::optional<EntityRef> CharacterOf(int slot) const;
  void Track();
  void Predict();

  Setup setup_;
  lockstep::Simulation simulation_;
  std::unique_ptr<lockstep::Frame> frame_;
  std::unique_ptr<lockstep::Frame> predicted_;
  /// Whether the last verified tick was predicted past.
  bool predicted_past_ = false;
  uint64_t predicted_checksum_ = 0;
  int rollbacks_ = 0;
  RNG random_ = RNG::FromSeed(7);
  std::array<Bot, kBots> bots_;
  std::map<int, int> events_;
};

}  // namespace tandemere::sim
