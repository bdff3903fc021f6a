#pragma once

#include <typeinfo>

#include "platform/lockstep/ecs/Event.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/Hash.h"
#include "simulation/model/Framework.h"

/// The events in the order of their ids, without the prefix "Event". The classes are in events/.
// clang-format off
#define TD_SIM_EVENTS(X) \
  X(ActionStateChanged) \
  X(AvatarModsComponentsUpdated) \
  X(BackpackItemEquipped) \
  X(BackpackItemUnequipped) \
  X(CoinFlipped) \
  X(DiceRollStarted) \
  X(DiceRollComplete) \
  X(DiceRollCanceled) \
  X(RPSSelected) \
  X(CharacterFlagsUpdated) \
  X(CooldownEnded) \
  X(PlayerDataUpdate) \
  X(SetTuvletAvatar) \
  X(PlayerEntityDestroyed) \
  X(FishingRodCastStarted) \
  X(FishingRodCastFinished) \
  X(FishCaught) \
  X(FishingSpotDetectorStateChanged) \
  X(FishingRodHookPositionSet) \
  X(FishingStateChanged) \
  X(FishingCancelledByMovement) \
  X(FishingRodStateChanged) \
  X(OnHexagonGamePlayerLost) \
  X(OnHexagonGamePlayerWon) \
  X(HitStop) \
  X(OnMatchCreated) \
  X(OnMatchDestroyed) \
  X(OnMatchWarmupStarted) \
  X(OnMatchWarmupEnded) \
  X(OnMatchStarted) \
  X(OnMatchEnded) \
  X(OnMatchSummaryStarted) \
  X(OnMatchSummaryEnded) \
  X(PlayerLeftSpace) \
  X(PortalActivated) \
  X(PlayerLeftPortal) \
  X(ScoreAdded) \
  X(ScoreUpdated) \
  X(SpaceCustomizationEditStart) \
  X(SpaceCustomizationEditStop) \
  X(OnPlayerSelectedAsIt) \
  X(OnPlayerLost) \
  X(PlayerControlledEntitySpawned) \
  X(LocalPlayerControlledEntitySpawned) \
  X(PlayerControlledEntityDespawned) \
  X(LocalPlayerControlledEntityDespawned) \
  X(InvalidPlayerDataSent) \
  X(PlayerControllerCreated) \
  X(LocalPlayerControllerCreated) \
  X(PlayerControllerUpdated) \
  X(LocalPlayerControllerUpdated) \
  X(PlayerControllerDestroyed) \
  X(LocalPlayerControllerDestroyed) \
  X(PresentationStateCreated) \
  X(PresentationStateDestroyed) \
  X(PresentationStateUpdated)
// clang-format on

namespace tandemere::sim {

#define TD_DECLARE_EVENT(Name) struct Event##Name;
TD_SIM_EVENTS(TD_DECLARE_EVENT)
#undef TD_DECLARE_EVENT

/// Which frames raise an event.
enum class Delivery {
  /// Verified frames only.
  Synced,
  /// Predicted frames too.
  Any,
  /// Verified frames, and only when its `Player` isn't this device's.
  Remote,
  /// Verified frames, and only when its `Player` is this device's.
  Local,
};

/// Raises events from a frame: `frame.Events.CoinFlipped(state, entity)`. A raiser takes the event's fields in order
/// and returns the event, or null where its `Delivery` declines. The caller includes the event's header.
class FrameEvents {
 public:
  explicit FrameEvents(const lockstep::Frame& frame);

#define TD_DECLARE_RAISER(Name)                \
  template <class... Fields>                   \
  Event##Name* Name(const Fields&... fields) { \
    return Raise<Event##Name>(fields...);      \
  }
  TD_SIM_EVENTS(TD_DECLARE_RAISER)
#undef TD_DECLARE_RAISER

  /// Throws `OutOfRangeError` for an id that no event has.
  static const std::type_info& GetEventType(int eventID);
  /// No event derives from another.
  static constexpr int GetParentEventID(int /*eventID*/) { return -1; }

 private:
  template <class E, class... Fields>
  E* Raise(const Fields&... values) {
    if (E::kDelivery != Delivery::Any && frame_.IsPredicted()) return nullptr;
    if constexpr (E::kDelivery == Delivery::Local || E::kDelivery == Delivery::Remote) {
      const PlayerRef player = std::get<0>(std::tie(values...));
      if (frame_.IsLocalPlayer(player) != (E::kDelivery == Delivery::Local)) return nullptr;
    }
    E& event = queue_.Raise<E>(frame_.Number, frame_.IsVerified());
    event.VisitFields([&](auto&... fields) { ((fields = values), ...); });
    return &event;
  }

  const lockstep::Frame& frame_;
  EventQueue& queue_;
};

/// The `count`-th prime, counting from 1.
constexpr int32_t NthPrime(int count) {
  int32_t number = 1;
  while (count > 0) {
    ++number;
    int32_t divisor = 2;
    while (number % divisor != 0) ++divisor;
    if (divisor == number) --count;
  }
  return number;
}

/// Base of the game's events. `Self` lists its fields with `TD_RECORD`, in the order of its raiser's arguments.
template <class Self, int kEventId, Delivery kEventDelivery = Delivery::Synced>
class Event : public EventBase {
 public:
  static constexpr int kId = kEventId;
  static constexpr Delivery kDelivery = kEventDelivery;

  Event() : EventBase(kId, EventFlags{kDelivery == Delivery::Any ? kServerAndClient : kServerAndClient | kSynced}) {}

  int32_t GetHashCode() const final {
    constexpr int32_t kSeed = NthPrime(kId + 12);
    int32_t hash = kSeed;
    static_cast<const Self&>(*this).VisitFields(
        [&](const auto&... fields) { ((hash = FoldHash(hash, HashOf(fields))), ...); });
    return hash;
  }

 private:
  static constexpr auto kSynced = static_cast<int32_t>(EventFlags::Synced);
  static constexpr auto kServerAndClient =
      static_cast<int32_t>(EventFlags::Server) | static_cast<int32_t>(EventFlags::Client);
};

}  // namespace tandemere::sim
