/*
 * Carries a component through its life and keeps the lists from which frame hooks are called.
 * MatchObject works out from the component's flags and its object whether it should run, then
 * lists or unlists it and calls OnEnable or OnDisable. HookLists::Run first starts what is due,
 * then tidies the hook's list and walks it by class order. DestroyNow ends the life but leaves the
 * memory to the engine, which frees it later.
 */
#include "platform/engine/scene/Component.h"

#include "platform/core/Log.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

/// Kept apart because most components never wait for anything.
struct Component::Tasks {
  tasks::CancellationSource Destruction;
  tasks::TaskScope Lasting;
  tasks::TaskScope Routines;
};

Component::Component() = default;

// Defined here because the unique_ptr needs the complete Tasks to delete it.
Component::~Component() = default;

Engine& Component::GetEngine() const { return Engine::Current(); }

const core::Clocks& Component::Time() const { return GetEngine().Time(); }

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  MatchObject();
}

Component::Tasks& Component::OwnTasks() {
  if (!tasks_) tasks_ = std::make_unique<Tasks>();
  return *tasks_;
}

tasks::TaskId Component::Start(tasks::TaskBase&& routine) {
  const tasks::TaskId id = OwnTasks().Routines.Start(std::move(routine));
  // Stopped after starting instead of being refused, so the caller gets an id either way.
  if (destroying_ || !object_->IsActive()) Stop(id);
  return id;
}

void Component::Stop(tasks::TaskId routine) {
  if (tasks_) tasks_->Routines.Stop(routine);
}

void Component::StopAllRoutines() {
  if (tasks_) tasks_->Routines.StopAll();
}

bool Component::IsRunning(tasks::TaskId routine) const { return tasks_ && tasks_->Routines.IsRunning(routine); }

void Component::Run(tasks::TaskBase&& task) {
  const tasks::TaskId id = OwnTasks().Lasting.Start(std::move(task));
  if (destroying_) tasks_->Lasting.Stop(id);
}

tasks::CancellationToken Component::DestructionToken() {
  // CancelTasks passes over a component that had no tasks yet, so a token first asked for during
  // destruction is cancelled here.
  if (destroying_) OwnTasks().Destruction.Cancel();
  return OwnTasks().Destruction.Token();
}

void Component::Destroy() { GetEngine().DestroyLater(*this); }

void Component::DestroyNow() {
  // Lets a hook that runs below call DestroyNow again without harm. The flag also makes
  // MatchObject switch the component off.
  if (std::exchange(destroying_, true)) return;
  CancelTasks();
  MatchObject();
  FinishDestruction();
  ExpireHandles();
  std::erase(object_->components_, this);
  // Takes over ownership. The component may be in the middle of one of its own methods, so it
  // isn't deleted on the spot.
  GetEngine().Bury(std::shared_ptr<Component>(this));
}

void Component::OnPhysicsStep() { GetEngine().Hooks().Decline(*this, FrameHook::PhysicsStep); }
void Component::OnFrame() { GetEngine().Hooks().Decline(*this, FrameHook::Frame); }
void Component::OnPreLate() { GetEngine().Hooks().Decline(*this, FrameHook::PreLate); }
void Component::OnLate() { GetEngine().Hooks().Decline(*this, FrameHook::Late); }

void Component::Inject(di::Container& container) {
  if (injected_) return;
  type_->Describe(*this, nullptr, &container);
  // Set last, so a Describe that throws leaves the component uninjected, and CreateIfDue passes
  // over it.
  injected_ = true;
}

void Component::CreateIfDue() {
  if (created_ || !injected_ || destroying_ || !object_->IsActive()) return;
  // Set before the hook, so that OnCreate can't be entered twice.
  created_ = true;
  core::Guarded([this] { OnCreate(); });
}

// Compares states instead of reacting to a change, so it stays right when a hook switches things again.
void Component::MatchObject() {
  // Comes before the comparison because a disabled component can still have routines, though its
  // running state doesn't change.
  if (!object_->IsActive()) StopAllRoutines();
  const bool should_run = created_ && enabled_ && !destroying_ && object_->IsActive();
  if (should_run == running_) return;
  // Updated before the hook, so an OnEnable that disables its component gets its OnDisable from
  // the nested call.
  running_ = should_run;
  if (running_) {
    GetEngine().Hooks().Add(*this);
    core::Guarded([this] { OnEnable(); });
  } else {
    GetEngine().Hooks().Remove(*this);
    core::Guarded([this] { OnDisable(); });
  }
}

void Component::CancelTasks() {
  if (!tasks_) return;
  tasks_->Destruction.Cancel();
  tasks_->Routines.StopAll();
  tasks_->Lasting.StopAll();
}

void Component::FinishDestruction() {
  if (std::exchange(created_, false)) core::Guarded([this] { OnDestroy(); });
}

void HookLists::Add(Component& component) {
  if (!component.started_) starting_.emplace_back(&component);
  for (size_t hook = 0; hook < lists_.size(); ++hook) {
    // Each hook has the bit of its index: a class without OnFrame, hook 1, has the value 2 set
    // here after its first call.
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
  // A slot of -1 means not listed, which makes a second removal do nothing.
  const int slot = std::exchange(component.slots_[hook], -1);
  if (slot < 0) return;
  // Blanked instead of erased, so the other slots stay right and a Run that is walking this list
  // doesn't skip anyone.
  lists_[hook].Items[slot] = nullptr;
  lists_[hook].Untidy = true;
}

void HookLists::RunStarts() {
  // By index: a start may enable more components, which then start too.
  for (size_t i = 0; i < starting_.size(); ++i) {
    Component* component = starting_[i];
    // A component disabled before its start keeps started_ false, and Add queues it again when it
    // is next enabled.
    if (!component || !component->running_ || std::exchange(component->started_, true)) continue;
    core::Guarded([&] { component->OnStart(); });
  }
  starting_.clear();
}

void HookLists::Tidy(size_t hook) {
  if (!std::exchange(lists_[hook].Untidy, false)) return;
  std::vector<Component*>& items = lists_[hook].Items;
  std::erase(items, nullptr);
  // Stable, so components of equal order keep the sequence in which they were enabled.
  std::ranges::stable_sort(items, {}, [](const Component* component) { return component->type_->Order; });
  for (size_t i = 0; i < items.size(); ++i) items[i]->slots_[hook] = static_cast<int>(i);
}

void HookLists::Run(FrameHook hook, int first_order, int last_order) {
  // Indexed by FrameHook, so the order must match that enum.
  static constexpr std::array kMethods = {&Component::OnPhysicsStep, &Component::OnFrame, &Component::OnPreLate,
                                          &Component::OnLate};
  const auto index = static_cast<size_t>(hook);
  RunStarts();
  Tidy(index);
  const std::vector<Component*>& items = lists_[index].Items;
  // The count is taken beforehand: components enabled during the walk are appended and wait for
  // the next run. Indexing stays valid when the vector grows.
  for (size_t i = 0, count = items.size(); i < count; ++i) {
    Component* component = items[i];
    if (!component || component->type_->Order < first_order || component->type_->Order > last_order) continue;
    core::Guarded([&] { (component->*kMethods[index])(); });
  }
}

}  // namespace tandemere::engine
