#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

class ObjectBuilder;

/// Where and how a template's copy comes to life.
struct Placement {
  SceneObject* Parent = nullptr;
  /// Used when there is no parent; by default the active scene.
  Scene* InScene = nullptr;
  /// In the world. When absent, the template's own values hold, relative to the parent.
  std::optional<Vec3> Position;
  std::optional<Quat> Rotation;
  /// Overrides the template's own switch.
  std::optional<bool> Active;
  /// What injects it; by default its scene's container.
  di::Container* Services = nullptr;
};

/// An asset that makes a tree of objects: a JSON object template, or a model. See docs/engine/scenes.md.
class Template {
 public:
  virtual ~Template() = default;

  /// Makes a copy whose references point into that copy. Injection and the create and enable hooks happen inside this
  /// call.
  SceneObject& Instantiate(const Placement& placement = {}) const;
  SceneObject& Instantiate(SceneObject& parent) const { return Instantiate({.Parent = &parent}); }

  /// Gives a new object its name, components and children. No hook runs until the whole tree has been made.
  virtual void Build(SceneObject& root, ObjectBuilder& builder) const = 0;
};

using TemplateRef = std::shared_ptr<Template>;

/// Brings trees of objects to life in steps, so that each step finds the one before it done for all of them: make, read
/// the authored fields, inject, activate. Trees that don't get as far as activation are destroyed with the builder.
class ObjectBuilder {
 public:
  explicit ObjectBuilder(Engine& engine) : engine_(engine) {}
  ~ObjectBuilder();
  ObjectBuilder(const ObjectBuilder&) = delete;
  ObjectBuilder& operator=(const ObjectBuilder&) = delete;

  SceneObject& AddRoot(Scene& scene, SceneObject* parent, std::string name = {});
  /// Adds what an object's JSON describes to `object`, overriding what is already there.
  void Apply(SceneObject& object, const core::Node& json);
  void ReadFields();
  /// Injects the trees' installers and lets them bind, in order.
  void Install(di::Container& container);
  void Inject(di::Container& container);
  void Activate();

 private:
  /// A component and the JSON objects that describe it, the outermost template's last.
  struct Authored {
    Component* Target;
    std::string Key;
    std::vector<core::Node> Layers;
  };

  void ApplyPose(SceneObject& object, const core::Node& json) const;
  void ApplyComponent(SceneObject& object, const core::Node& json);
  Component& FindOrAddComponent(SceneObject& object, const core::Node& json);
  std::vector<Component*> AllComponents() const;
  static void FinishBuilding(SceneObject& object);

  Engine& engine_;
  std::vector<SceneObject*> roots_;
  std::vector<Authored> authored_;
  int nesting_ = 0;
};

/// The template that a JSON object describes.
TemplateRef MakeJsonTemplate(core::Node json, std::string name);

}  // namespace tandemere::engine
