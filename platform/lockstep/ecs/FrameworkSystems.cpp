/*
 * Creates the map's entities at the start, and later turns changes in the player sets into
 * signals. The sets live in the frame, so they are copied and restored with it, and the system
 * itself keeps no state.
 */
#include "platform/lockstep/ecs/FrameworkSystems.h"

#include <bit>
#include <utility>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/System.h"

namespace tandemere::lockstep {

void EntityPrototypeSystem::OnStart(Frame& frame) {
  const auto& prototypes = frame.Map().Entities;
  // All of them exist before any is filled in, so that a link may point forwards.
  std::vector<EntityRef> entities;
  // Identifiers count from 1, so the prototype at index 0 belongs to `MapEntity` 1.
  for (int id = 1; id <= std::ssize(prototypes); ++id) {
    entities.push_back(frame.Create());
    frame.Add(entities.back(), MapEntity{id});
  }
  for (size_t index = 0; index < entities.size(); ++index) {
    frame.Asset(prototypes[index]).Materialize(frame, entities[index], entities);
  }
}

namespace {

template <class Signal>
void Announce(Frame& frame, uint64_t slots, void (Signal::*method)(Frame&, PlayerRef)) {
  // Each step clears the lowest set bit: 0b1010 announces slot 1, then slot 3.
  for (; slots != 0; slots &= slots - 1) frame.Notify<Signal>(method, PlayerRef::FromSlot(std::countr_zero(slots)));
}

}  // namespace

void PlayerConnectedSystem::Update(Frame& frame) {
  // Returns before the sets are touched, so a change seen in a predicted frame is still pending
  // for the verified one.
  if (frame.IsPredicted()) return;
  const uint64_t now = frame.connected_.Bits;
  // With 0b011 announced and 0b110 connected, slot 2 has joined and slot 0 has left.
  const uint64_t before = std::exchange(frame.announced_, frame.connected_).Bits;
  Announce(frame, now & ~before, &ISignalOnPlayerConnected::OnPlayerConnected);
  Announce(frame, before & ~now, &ISignalOnPlayerDisconnected::OnPlayerDisconnected);
  // The set is emptied before the signals go out, so each record is announced once.
  Announce(frame, std::exchange(frame.new_records_, {}).Bits, &ISignalOnPlayerDataSet::OnPlayerDataSet);
}

}  // namespace tandemere::lockstep
