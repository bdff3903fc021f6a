#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene/Template.h"

namespace tandemere::engine {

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
