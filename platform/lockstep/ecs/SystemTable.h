#pragma once

#include <bitset>
#include <optional>
#include <span>
#include <typeinfo>
#include <vector>

#include "platform/lockstep/ecs/Frame.h"
#include "platform/lockstep/ecs/System.h"

namespace tandemere::lockstep {

/// A simulation's systems, numbered depth first with each group before its members, and who receives which signal.
class SystemTable {
 public:
  struct Entry {
    System* Instance;
    /// The system's own bit and those of the groups around it.
    std::bitset<kMaxSystems> Lineage;
  };

  struct Receiver {
    int System;
    /// The system as the signal's interface.
    void* Interface;
  };

  explicit SystemTable(SystemList roots);

  const SystemList& Roots() const { return roots_; }
  std::span<const Entry> Entries() const { return entries_; }
  /// Both throw for a system that isn't in the table.
  int IndexOf(const std::type_info& type) const;
  int IndexOf(const System& system) const;
  /// The systems that `cast` accepts; worked out on the signal's first raise.
  std::span<const Receiver> Receivers(int signalKey, void* (*cast)(System*));

 private:
  void Number(const SystemList& systems, const std::bitset<kMaxSystems>& groups);

  SystemList roots_;
  std::vector<Entry> entries_;
  /// By signal key. Growing the outer vector leaves the lists in place, which nested raises rely on.
  std::vector<std::optional<std::vector<Receiver>>> receivers_;
};

}  // namespace tandemere::lockstep
