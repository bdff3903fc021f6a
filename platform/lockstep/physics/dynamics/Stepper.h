#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/lockstep/physics/dynamics/ContactSolver.h"

namespace tandemere::lockstep {

/// Moves spheres through scenery and among each other for one tick. It carries nothing from one step to the next but
/// the memory of its lists.
class Stepper {
 public:
  /// The map's static colliders and the immovable entities.
  using Surroundings = std::array<const Scenery*, 2>;

  Stepper();

  /// The movers' velocities already include this step's forces and gravity. Returns the contacts that touch, valid
  /// until the next step.
  std::span<const Contact> Step(std::span<Mover> movers, const Surroundings& surroundings, FP delta_time,
                                const FPVector3& gravity);

 private:
  /// A piece of scenery that a mover could reach in this step, as seen from where the mover starts.
  struct Neighbor {
    const Scenery::Piece* Piece;
    geometry::Proximity Nearest;
  };

  /// A mover's journey in this step.
  struct Trip {
    Mover* Body;
    FPVector3 Move;
    /// How far in any direction it may go without leaving `Bounds`.
    FP Range;
    Aabb Bounds;
    size_t FirstNeighbor = 0;
    size_t NeighborCount = 0;

    void Plan(const FPVector3& move);
  };

  struct Obstruction {
    const Surface* Owner;
    geometry::Impact Impact;
  };

  void FindContactsAmongMovers();
  void AddContactIfMeeting(const Trip& a, const Trip& b);
  void FindNeighbors(Trip& trip, const Surroundings& surroundings);
  void AddContactsWithScenery(const Trip& trip);
  void Travel(const Trip& trip, ContactSolver& solver);
  std::optional<Obstruction> FirstObstruction(const Trip& trip, const FPVector3& traveled, const FPVector3& move,
                                              FP radius) const;
  std::span<const Neighbor> NeighborsOf(const Trip& trip) const;

  std::vector<Trip> trips_;
  /// The left end of each trip's bounds, with the trip's index.
  std::vector<std::pair<int64_t, size_t>> from_left_;
  std::vector<Neighbor> neighbors_;
  std::vector<Contact> contacts_;
};

}  // namespace tandemere::lockstep
