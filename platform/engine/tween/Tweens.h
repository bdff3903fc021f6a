#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "platform/engine/scene/SceneObject.h"
#include "platform/engine/tween/Tween.h"

namespace tandemere::engine {

/// What a tween belongs to and dies with: an object or a component. An object and its components are different targets.
struct TweenTarget {
  TweenTarget(SceneObject& object) : Owner(object), Host(object.GetEngine()) {}
  TweenTarget(Component& component) : Owner(component), Host(component.GetEngine()) {}

  const core::Trackable& Owner;
  Engine& Host;
};

/// A tween of one float, Vec2, Vec3, Color or Quat. Call these two ahead of the operations that it inherits.
template <class T>
class ValueTween : public Tween {
 public:
  struct Motion;

  ValueTween(const Tween& tween, std::shared_ptr<Motion> motion) : Tween(tween), motion_(std::move(motion)) {}

  /// Starts from this value instead of the current one, and sets it at once.
  ValueTween From(const T& start) const;
  /// Takes the end value as a change, which adds to whatever else changes the value meanwhile.
  ValueTween Relative() const;

 private:
  std::shared_ptr<Motion> motion_;
};

/// Jolts back and forth around a value, ending where it began.
struct Shake {
  float Seconds = 0.3f;
  /// The reach along each axis.
  Vec3 Strength{1};
  /// Jolts a second; there are at least two, counting the return.
  int Vibrato = 10;
  /// The degrees by which a jolt may stray from going straight back.
  float Randomness = 90;
  bool FadesOut = true;
};

/// Each of these starts a tween, which first moves after this frame's hooks. Durations are seconds.
namespace tween {

/// Any value: `get` and `set` are called only while the target lives.
template <class T>
ValueTween<T> Value(TweenTarget target, std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(const T&)>> set, const T& end, float seconds);

/// A field of the target itself.
template <class T>
ValueTween<T> Field(TweenTarget target, T& field, const std::type_identity_t<T>& end, float seconds) {
  return Value<T>(
      target, [&field] { return field; }, [&field](const T& value) { field = value; }, end, seconds);
}

ValueTween<Vec3> Move(SceneObject& object, Vec3 world_position, float seconds);
ValueTween<float> MoveLocalY(SceneObject& object, float local_height, float seconds);
ValueTween<Vec3> Scale(SceneObject& object, Vec3 local_scale, float seconds);
/// Both take the shortest way.
ValueTween<Quat> Rotate(SceneObject& object, Quat world_rotation, float seconds);
ValueTween<Quat> RotateLocal(SceneObject& object, Quat local_rotation, float seconds);
/// Turns by Euler angles about the object's own axes, counting full turns.
Tween Spin(SceneObject& object, Vec3 degrees, float seconds);
Tween ShakePosition(SceneObject& object, const Shake& shake);
Tween ShakeScale(SceneObject& object, const Shake& shake);

Sequence NewSequence(TweenTarget target);

/// Kills every tween of a target, those inside sequences included.
void KillAll(TweenTarget target);

}  // namespace tween
}  // namespace tandemere::engine
