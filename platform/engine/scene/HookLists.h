#pragma once

#include <array>
#include <limits>
#include <vector>

#include "platform/engine/scene/Component.h"

namespace tandemere::engine {

/// The enabled components that each frame hook is called on, by their class's order and then by when they were enabled.
class HookLists {
 public:
  void Add(Component& component);
  void Remove(Component& component);
  /// Takes a component that doesn't override the hook off its list for good.
  void Decline(Component& component, FrameHook hook);

  /// Runs OnStart for those that are due, then the hook for the components whose order lies in the range.
  void Run(FrameHook hook, int first_order = std::numeric_limits<int>::min(),
           int last_order = std::numeric_limits<int>::max());

 private:
  struct List {
    /// A removed component leaves a null behind until the next run.
    std::vector<Component*> Items;
    bool Untidy = false;
  };

  void RunStarts();
  void Tidy(size_t hook);
  void Unlist(Component& component, size_t hook);

  std::array<List, 4> lists_;
  std::vector<Handle<Component>> starting_;
};

}  // namespace tandemere::engine
