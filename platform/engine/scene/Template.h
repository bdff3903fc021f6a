#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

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

}  // namespace tandemere::engine
