/*
 * Builds pools of inactive effect instances and deals them out by event. Init clears the old ones,
 * adds a container object and lets AddPools fill two maps: event name to a range of ids, and id to
 * instance. A play looks up the range, picks the next id in it and then the instance.
 */
#include "client/Avatars/VFXManager/VFXBank.h"

#include "platform/engine/scene/Scene.h"

namespace tandemere::client {

void VFXBank::Element::Describe(Fields<Element>& fields) {
  fields.Authored("vfxEvent", &Element::Event);
  fields.Required("vfxTemplate", &Element::Source);
  fields.Custom("poolSize", [](Element& element, const Node& size, const FieldContext&) {
    // At least one, since the turn is taken modulo the pool size.
    element.PoolSize = std::max(size.As<int>(), 1);
  });
}

void VFXBank::Describe(Fields<VFXBank>& fields) {
  fields.Authored("containerObjectName", &VFXBank::container_object_name_);
  fields.Authored("include", &VFXBank::include_);
  fields.Authored("elements", &VFXBank::elements_);
}

void VFXBank::Init(Scene& scene) {
  ClearInstances();
  bank_instances_parent_ = &scene.AddObject(container_object_name_);
  AddPools(*this);
}

void VFXBank::AddPools(const VFXBank& bank) {
  // Included banks add their pools to this bank's maps, so an event listed both here and in an
  // included bank also counts as twice.
  for (const auto& included : bank.include_) AddPools(Require(included, "effect bank"));
  for (const Element& element : bank.elements_) {
    if (!element.Event) continue;
    // The pool points into the bank's elements_, which must not change while pools_ is in use.
    // FirstId is the counter before the loop below moves it on.
    if (!pools_.emplace(element.Event->EventName(), InstancePool{&element, vfx_id_counter_}).second) {
      throw ContentError(Format("The effect bank {0} has the event {1} twice.", Name(), element.Event->EventName()));
    }
    for (int i = 0; i < element.PoolSize; ++i) MakeInstance(element, vfx_id_counter_++);
  }
}

VFXInstance& VFXBank::MakeInstance(const Element& element, int id) {
  SceneObject& object =
      Require(element.Source, "effect template").Instantiate({.Parent = bank_instances_parent_, .Active = false});
  VFXInstance& instance = object.Require<VFXInstance>();
  instances_[id] = &instance;
  instance.SetID(id);
  return instance;
}

void VFXBank::ClearInstances() {
  if (bank_instances_parent_) bank_instances_parent_->Destroy();
  // Attached instances may no longer be under the container, so each one that still exists is
  // destroyed by itself.
  for (const auto& [id, instance] : instances_) {
    if (instance) instance->Object().Destroy();
  }
  bank_instances_parent_.Reset();
  instances_.clear();
  pools_.clear();
}

VFXInstance* VFXBank::TryGetVFXInstanceFromEvent(const VFXEvent* event) {
  const auto found = event && bank_instances_parent_ ? pools_.find(event->EventName()) : pools_.end();
  if (found == pools_.end()) return nullptr;
  InstancePool& pool = found->second;
  // Takes the current turn and stores the next: with FirstId 4 and a pool of 2, the ids run 4, 5,
  // 4.
  const int id = pool.FirstId + std::exchange(pool.Next, (pool.Next + 1) % pool.Effect->PoolSize);
  // An attached instance is destroyed along with what it was attached to.
  VFXInstance* instance = TryGetVFXInstanceFromID(id);
  // The replacement takes over the same id, so the pool's range stays whole.
  return instance ? instance : &MakeInstance(*pool.Effect, id);
}

VFXInstance* VFXBank::TryGetVFXInstanceFromID(int id) const {
  const auto found = instances_.find(id);
  return found == instances_.end() ? nullptr : found->second.Get();
}

}  // namespace tandemere::client
