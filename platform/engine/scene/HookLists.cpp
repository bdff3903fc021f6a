/*
 * Keeps a list of components per frame hook that stays usable while hooks add and remove
 * components. Adding appends and removing nulls the slot; both mark the list untidy, and the next
 * Run compacts and sorts it before calling the hook. A component stores its index in each list, so
 * code that moves items must rewrite those slots.
 */
#include "platform/engine/scene/HookLists.h"

#include "platform/core/Log.h"

namespace tandemere::engine {

void HookLists::Add(Component& component) {
  if (!component.started_) starting_.emplace_back(&component);
  for (size_t hook = 0; hook < lists_.size(); ++hook) {
    if (component.unused_hooks_ & (1 << hook)) continue;
    component.slots_[hook] = static_cast<int>(lists_[hook].Items.size());
    lists_[hook].Items.push_back(&component);
    lists_[hook].Untidy = true;
  }
}

void HookLists::Remove(Component& component) {
  for (size_t hook = 0; hook < lists_.size(); ++hook) Unlist(component, hook);
}

void HookLists::Decline(Component& component, FrameHook hook) {
  component.unused_hooks_ |= 1 << static_cast<int>(hook);
  Unlist(component, static_cast<size_t>(hook));
}

void HookLists::Unlist(Component& component, size_t hook) {
  // -1 means unlisted, so removing twice does nothing.
  const int slot = std::exchange(component.slots_[hook], -1);
  if (slot < 0) return;
  lists_[hook].Items[slot] = nullptr;
  lists_[hook].Untidy = true;
}

void HookLists::RunStarts() {
  // By index: a start may enable more components, which then start too.
  for (size_t i = 0; i < starting_.size(); ++i) {
    Component* component = starting_[i];
    // Marked before the call, so a start that throws isn't repeated, nor one that was queued
    // twice. A component that isn't running stays unstarted until Add queues it again.
    if (!component || !component->running_ || std::exchange(component->started_, true)) continue;
    core::Guarded([&] { component->OnStart(); });
  }
  starting_.clear();
}

void HookLists::Tidy(size_t hook) {
  if (!std::exchange(lists_[hook].Untidy, false)) return;
  std::vector<Component*>& items = lists_[hook].Items;
  std::erase(items, nullptr);
  std::ranges::stable_sort(items, {}, [](const Component* component) { return component->type_->Order; });
  for (size_t i = 0; i < items.size(); ++i) items[i]->slots_[hook] = static_cast<int>(i);
}

void HookLists::Run(FrameHook hook, int first_order, int last_order) {
  // In the order of FrameHook's values, which pick both the list and the method.
  static constexpr std::array kMethods = {&Component::OnPhysicsStep, &Component::OnFrame, &Component::OnPreLate,
                                          &Component::OnLate};
  const auto index = static_cast<size_t>(hook);
  // Starts come before tidying, so components that they enable join this run.
  RunStarts();
  Tidy(index);
  const std::vector<Component*>& items = lists_[index].Items;
  // The count is fixed first: components that a hook adds wait for the next run.
  for (size_t i = 0, count = items.size(); i < count; ++i) {
    Component* component = items[i];
    if (!component || component->type_->Order < first_order || component->type_->Order > last_order) continue;
    core::Guarded([&] { (component->*kMethods[index])(); });
  }
}

}  // namespace tandemere::engine
