/*
 * Keeps the object tree consistent while its hierarchy, poses, active states and components
 * change. Switching, reparenting and destroying all lead to RefreshActive, which first updates the
 * flags of the subtree and then runs the hooks of the components affected. World matrices are
 * computed on demand and marked stale downwards. Destruction marks the subtree, runs its hooks,
 * empties its handles and then hands the memory to the engine.
 */
#include "platform/engine/scene/SceneObject.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::engine {
namespace {

/// Divides axis by axis, leaving an axis alone where the divisor is zero.
Vec3 Divided(Vec3 value, Vec3 divisor) { return value / glm::mix(divisor, kOne, glm::equal(divisor, kZero)); }

}  // namespace

SceneObject::SceneObject(Scene& scene, SceneObject* parent, std::string name)
    : active_(!parent || parent->active_),
      building_(parent && parent->building_),
      layer_(parent ? parent->layer_ : 0),
      scene_(&scene),
      parent_(parent),
      name_(std::move(name)) {
  // Thrown before the object is linked, so no list is left with a pointer to it.
  if (parent && parent->destroying_) throw core::InvalidOperationError("The parent is being destroyed.");
  Siblings().push_back(this);
}

SceneObject::~SceneObject() {
  for (SceneObject* child : children_) delete child;
  // Components go in the reverse of the order they were added, and each is off the list before its
  // destructor runs.
  while (!components_.empty()) {
    const std::unique_ptr<Component> last(components_.back());
    components_.pop_back();
  }
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + '/' + name_ : name_; }

Engine& SceneObject::GetEngine() const { return Engine::Current(); }

void SceneObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (SceneObject* child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
  switched_on_ = active;
  RefreshActive();
}

void SceneObject::RefreshActive() {
  // Hooks run only after the whole subtree has its new flags, so none of them sees it half
  // switched.
  std::vector<Component*> affected;
  PropagateActive(affected);
  for (Component* component : affected) component->CreateIfDue();
  for (Component* component : affected) component->MatchObject();
}

void SceneObject::PropagateActive(std::vector<Component*>& affected) {
  const bool active = switched_on_ && !building_ && !destroying_ && (!parent_ || parent_->active_);
  // An object whose state stays the same can't change its descendants' state, so the walk stops
  // here. Switching on an object below an inactive parent therefore affects nothing yet.
  if (active == std::exchange(active_, active)) return;
  affected.insert(affected.end(), components_.begin(), components_.end());
  for (SceneObject* child : children_) child->PropagateActive(affected);
}

std::vector<SceneObject*>& SceneObject::Siblings() const { return parent_ ? parent_->children_ : scene_->roots_; }

SceneObject& SceneObject::Child(size_t index) const {
  if (index >= children_.size()) throw core::OutOfRangeError(core::Format("\"{0}\" has no child {1}.", Path(), index));
  return *children_[index];
}

void SceneObject::SetParent(SceneObject* parent, KeepPose keep) {
  // IsBelow is true for the object itself, so this also refuses making it its own parent.
  if (parent && parent->IsBelow(*this)) throw core::ArgumentError("An object can't be put below itself.");
  if (parent != parent_) Attach(parent ? *parent->scene_ : *scene_, parent, keep);
}

void SceneObject::MoveToScene(Scene& scene) { Attach(scene, nullptr, KeepPose::World); }

void SceneObject::Attach(Scene& scene, SceneObject* parent, KeepPose keep) {
  // What is being destroyed can't be rescued, and takes nothing more with it.
  if (destroying_ || (parent && parent->destroying_)) return;
  // The world pose has to be read while the old parent is still in place.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = WorldScale();
  // Siblings() follows parent_ and scene_, so the object must leave its old list before either
  // changes and join the new one after both have.
  std::erase(Siblings(), this);
  parent_ = parent;
  AdoptScene(scene);
  Siblings().push_back(this);
  // The local values are unchanged, but the cached matrix was built with the old parent.
  MarkWorldStale();
  if (keep == KeepPose::World) {
    SetPose(position, rotation);
    // A world scale of 6 below a parent of scale 2 becomes a local 3. On an axis where the
    // parent's scale is 0, it stays 6.
    SetLocalScale(parent ? Divided(scale, parent->WorldScale()) : scale);
  }
  RefreshActive();
  for (Component* component : ComponentsBelow(Search::IncludeInactive)) {
    if (component->created_) core::Guarded([&] { component->OnParentChanged(); });
  }
}

void SceneObject::AdoptScene(Scene& scene) {
  // A subtree lies in one scene, so when this object is already there its children are too.
  if (std::exchange(scene_, &scene) == &scene) return;
  for (SceneObject* child : children_) child->AdoptScene(scene);
}

bool SceneObject::IsBelow(const SceneObject& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsBelow(ancestor));
}

SceneObject& SceneObject::AddChild(std::string name) { return *new SceneObject(*scene_, this, std::move(name)); }

SceneObject* SceneObject::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const auto child = std::ranges::find(children_, path.substr(0, slash), &SceneObject::name_);
  if (child == children_.end()) return nullptr;
  // "Arm/Hand" finds the child "Arm" and asks it for "Hand". Only the first child named "Arm" is
  // tried.
  return slash == std::string_view::npos ? *child : (*child)->Find(path.substr(slash + 1));
}

SceneObject* SceneObject::FindBelow(std::string_view name) {
  if (name_ == name) return this;
  for (SceneObject* child : children_) {
    if (SceneObject* found = child->FindBelow(name)) return found;
  }
  return nullptr;
}

void SceneObject::MarkWorldStale() {
  world_stale_ = true;
  for (SceneObject* child : children_) {
    // A stale child has only stale descendants, so its branch can be skipped. This keeps repeated
    // moves cheap.
    if (!child->world_stale_) child->MarkWorldStale();
  }
}

void SceneObject::UpdateWorld() const {
  world_ = ComposeMatrix(local_position_, local_rotation_, local_scale_);
  // Asking the parent brings all the ancestors up to date first, so no object becomes fresh below
  // a stale one. MarkWorldStale relies on that.
  if (parent_) world_ = parent_->LocalToWorld() * world_;
  world_stale_ = false;
}

// Multiplied up the chain of parents, because the cached matrix has scale mixed into its axes.
Quat SceneObject::Rotation() const { return parent_ ? parent_->Rotation() * local_rotation_ : local_rotation_; }

Vec3 SceneObject::WorldScale() const { return parent_ ? parent_->WorldScale() * local_scale_ : local_scale_; }

// Undoes one level at a time instead of inverting a matrix, which a scale of zero would turn into NaNs.
Vec3 SceneObject::ToLocal(Vec3 world_point) const {
  // Below an unrotated parent at x = 10 with scale 2, a world x of 16 becomes (16 - 10) / 2 = 3
  // here.
  const Vec3 in_parent = parent_ ? parent_->ToLocal(world_point) : world_point;
  // The conjugate undoes a rotation only for a quaternion of unit length, which local rotations
  // therefore need to have.
  return Divided(glm::conjugate(local_rotation_) * (in_parent - local_position_), local_scale_);
}

void SceneObject::SetPosition(Vec3 position) { SetLocalPosition(parent_ ? parent_->ToLocal(position) : position); }

void SceneObject::SetRotation(Quat rotation) {
  SetLocalRotation(glm::normalize(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation));
}

void SceneObject::SetPose(Vec3 position, Quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Component& SceneObject::Add(const ComponentType& type, const std::function<void(Component&)>& set_up) {
  if (destroying_) throw core::InvalidOperationError("The object is being destroyed.");
  Component& component = *components_.emplace_back(type.Create());
  component.object_ = this;
  component.type_ = &type;
  try {
    // While the tree is being built, injection is left to the builder, which does it after the
    // authored fields have been read.
    if (!building_) component.Inject(scene_->Services());
    if (set_up) set_up(component);
  } catch (...) {
    // Searches would find it, half made.
    component.DestroyNow();
    throw;
  }
  component.CreateIfDue();
  component.MatchObject();
  return component;
}

std::vector<Component*> SceneObject::ComponentsBelow(Search search) const {
  std::vector<Component*> components;
  CollectComponents(search, components);
  return components;
}

void SceneObject::CollectComponents(Search search, std::vector<Component*>& components) const {
  // The object's own components are taken whatever its switch says; the search only filters those
  // below it. Parents come before their children.
  components.insert(components.end(), components_.begin(), components_.end());
  for (const SceneObject* child : children_) {
    if (child->IsSearched(search)) child->CollectComponents(search, components);
  }
}

void SceneObject::ThrowMissingComponent(const std::type_info& type) const {
  throw core::InvalidOperationError(core::Format("\"{0}\" has no {1}.", Path(), core::TypeName(type)));
}

void SceneObject::Destroy() { GetEngine().DestroyLater(*this); }

void SceneObject::DestroyNow() {
  // A hook may ask for destruction again, of this object or one below it; both are marked by then,
  // so the call ends here.
  if (destroying_) return;
  // Marks the whole subtree ahead of any hook, so that hooks can't add components or children to
  // it or move parts of it away.
  MarkDestroying();
  // The tree stays whole, and handles into it valid, until the last of its hooks has run.
  const std::vector<Component*> components = ComponentsBelow(Search::IncludeInactive);
  for (Component* component : components) component->CancelTasks();
  // With destroying_ set, PropagateActive finds the objects inactive, so those that were active go
  // through the usual switching off before FinishDestruction.
  RefreshActive();
  for (Component* component : components) component->FinishDestruction();
  Expire();
  // Has to happen while parent_ is still set, since Siblings() uses it to find the list.
  std::erase(Siblings(), this);
  parent_ = nullptr;
  // Ownership passes to the engine here. Deleting this one object later deletes the rest of the
  // subtree through the destructor.
  GetEngine().Bury(std::shared_ptr<SceneObject>(this));
}

void SceneObject::MarkDestroying() {
  destroying_ = true;
  for (Component* component : components_) component->destroying_ = true;
  for (SceneObject* child : children_) child->MarkDestroying();
}

void SceneObject::Expire() {
  ExpireHandles();
  for (Component* component : components_) component->ExpireHandles();
  for (SceneObject* child : children_) child->Expire();
}

}  // namespace tandemere::engine
