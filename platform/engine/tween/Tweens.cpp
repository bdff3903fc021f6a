/*
 * Creates the tweens that callers ask for and plays them once a frame. Each starter wraps a getter
 * and a setter, or a begin and an apply callback, and passes them to `StartTween`, which registers
 * a state with the engine's `TweenPlayer` and returns a weak handle. The player calls `Advance` on
 * the states it holds and then drops those that died or joined a sequence. Value tweens share a
 * `Motion` between the handle and the apply callback, which is how `From` and `Relative` still
 * reach a tween that is already registered.
 */
#include "platform/engine/tween/Tweens.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/core/Numeric.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/tween/Tween.h"

namespace tandemere::engine {
namespace {

// Bounds the list of offsets that a long or fast shake builds up front.
constexpr int kMaxJolts = 1000;

/// Owns the tweens that aren't part of a sequence, and plays them.
class TweenPlayer final : public Module {
 public:
  explicit TweenPlayer(Engine& engine)
      : each_frame_(engine.At(Stage::Tweens, [this, &engine] { Advance(engine.Time().Scaled().Delta); })) {}

  std::shared_ptr<TweenState> Add(const core::Trackable& target) {
    const auto state = std::make_shared<TweenState>();
    state->Target = &target;
    return tweens_.emplace_back(state);
  }

  void KillAll(const core::Trackable& target) const {
    for (const auto& tween : tweens_) tween->KillIfOn(target);
  }

 private:
  // Adding a tween may move the vector's storage but not the states, which live behind shared
  // pointers, so the reference in the loop stays good. Nothing is erased until the loop is over,
  // which keeps the indices valid.
  void Advance(float seconds) {
    // Callbacks may add tweens; those wait for the next frame.
    for (size_t i = 0, count = tweens_.size(); i < count; ++i) {
      TweenState& tween = *tweens_[i];
      if (!tween.InSequence) tween.Advance(seconds);
    }
    // A tween that joined a sequence lives on through the sequence's steps, so dropping it here
    // only stops it from being advanced a second time.
    std::erase_if(tweens_, [](const auto& tween) { return !tween->IsAlive() || tween->InSequence; });
  }

  std::vector<std::shared_ptr<TweenState>> tweens_;
  // Declared after the list, so it is set up once the list exists and destroyed before it.
  Subscription each_frame_;
};

Tween StartTween(TweenTarget target, float seconds, std::function<void(float)> apply, std::function<void()> begin) {
  const std::shared_ptr<TweenState> state = target.Host.Get<TweenPlayer>().Add(target.Owner);
  state->Duration = std::max(0.0f, seconds);
  state->Shape = Ease::OutQuad;
  state->Begin = std::move(begin);
  state->Apply = std::move(apply);
  return Tween(state);
}

/// Goes beyond the ends for eases that overshoot.
template <class T>
T Between(const T& from, const T& to, float progress) {
  // Returns the end itself, since interpolating could miss it by a rounding error.
  return progress == 1 ? to : LerpUnclamped(from, to, progress);
}

Quat Between(const Quat& from, const Quat& to, float progress) {
  return progress == 1 ? to : glm::normalize(glm::slerp(from, to, progress));
}

/// Adds the share of a change that lies between two progresses.
template <class T>
T Changed(const T& value, const T& change, float from, float to) {
  // A change of 10 going from progress 0.2 to 0.5 adds 3; going back from 0.5 to 0.2 takes the
  // same 3 away.
  return value + change * (to - from);
}

Quat Changed(const Quat& value, const Quat& change, float from, float to) {
  // Multiplying on the right turns about the value's own axes. A falling progress gives a negative
  // share, which turns back.
  return value * Between(kIdentity, change, to - from);
}

/// The offsets that a shake passes through, from zero back to zero.
std::vector<Vec3> PlanJolts(const Shake& shake) {
  // Counts the legs between offsets, the return included. With 3 legs there are two jolts and four
  // offsets, and when fading out the jolts reach 1 and 2/3 of the strength.
  const int count = std::clamp(core::ToInt(shake.Seconds * static_cast<float>(shake.Vibrato)), 2, kMaxJolts);
  std::vector<Vec3> offsets{kZero};
  Vec3 direction = RandomOnSphere();
  for (int jolt = 0; jolt < count - 1; ++jolt) {
    const float reach = shake.FadesOut ? 1 - static_cast<float>(jolt) / static_cast<float>(count) : 1;
    offsets.push_back(direction * shake.Strength * reach);
    // Each jolt goes to the opposite side of the last one, strayed by a random angle within
    // `Randomness`.
    direction = AngleAxis(RandomRange(-shake.Randomness, shake.Randomness), RandomOnSphere()) * -direction;
  }
  offsets.push_back(kZero);
  return offsets;
}

Tween StartShake(SceneObject& object, const Shake& shake, const Vec3& (SceneObject::*get)() const,
                 void (SceneObject::*set)(Vec3)) {
  // Shared because `begin` fills it in when the delay is over and `apply` reads it on each call.
  const auto center = std::make_shared<Vec3>();
  const auto apply = [&object, set, center, offsets = PlanJolts(shake)](float progress) {
    // With four offsets, progress 0.5 lies at 1.5: halfway from offset 1 to offset 2. The clamp
    // keeps overshooting eases inside the list.
    const float along = Clamp01(progress) * static_cast<float>(offsets.size() - 1);
    // At progress 1 `along` equals the last index, so the leg is held to the last one and `within`
    // becomes 1, which lands exactly on the centre.
    const size_t jolt = std::min(static_cast<size_t>(along), offsets.size() - 2);
    const float within = Eased(Ease::InOutSine, along - static_cast<float>(jolt));
    (object.*set)(*center + Between(offsets[jolt], offsets[jolt + 1], within));
  };
  const auto begin = [&object, get, center] { *center = (object.*get)(); };
  // Replaces the default `OutQuad`, which would crowd the jolts into the start of the shake.
  return StartTween(object, shake.Seconds, apply, begin).WithEase(Ease::Linear);
}

template <class T, class Getter>
ValueTween<T> StartPose(SceneObject& object, Getter get, void (SceneObject::*set)(T), const T& end, float seconds) {
  return tween::Value<T>(
      object, [&object, get] { return (object.*get)(); }, [&object, set](const T& value) { (object.*set)(value); }, end,
      seconds);
}

}  // namespace

template <class T>
struct ValueTween<T>::Motion {
  void Apply(float progress) {
    // Reads the current value each time and adds only the share since the last call, so changes
    // made by others survive.
    if (IsRelative) {
      Set(Changed(Get(), End, std::exchange(Applied, progress), progress));
      return;
    }
    // Read at the first `Apply`, so after the delay, and kept for later passes. A start given by
    // `From` takes precedence.
    if (!Start) Start = Get();
    Set(Between(*Start, End, progress));
  }

  std::function<T()> Get;
  std::function<void(const T&)> Set;
  T End;
  std::optional<T> Start;
  bool IsRelative = false;
  float Applied = 0;
};

template <class T>
ValueTween<T> ValueTween<T>::From(const T& start) const {
  if (IsAlive()) motion_->Set(motion_->Start.emplace(start));
  return *this;
}

template <class T>
ValueTween<T> ValueTween<T>::Relative() const {
  // Belongs before the first `Apply`. `Applied` is still 0 until then, so switching at progress
  // 0.4 would add those 0.4 of the change on top of what was already shown.
  motion_->IsRelative = true;
  return *this;
}

namespace tween {

template <class T>
ValueTween<T> Value(TweenTarget target, std::type_identity_t<std::function<T()>> get,
                    std::type_identity_t<std::function<void(const T&)>> set, const T& end, float seconds) {
  using Motion = typename ValueTween<T>::Motion;
  const auto motion = std::make_shared<Motion>(Motion{std::move(get), std::move(set), end});
  return {StartTween(
              target, seconds, [motion](float progress) { motion->Apply(progress); }, nullptr),
          motion};
}

ValueTween<Vec3> Move(SceneObject& object, Vec3 world_position, float seconds) {
  return StartPose(object, &SceneObject::Position, &SceneObject::SetPosition, world_position, seconds);
}

ValueTween<float> MoveLocalY(SceneObject& object, float local_height, float seconds) {
  const auto get = [&object] { return object.LocalPosition().y; };
  const auto set = [&object](float y) {
    // Reads x and z afresh, so other movement along those axes is kept.
    object.SetLocalPosition({object.LocalPosition().x, y, object.LocalPosition().z});
  };
  return Value<float>(object, get, set, local_height, seconds);
}

ValueTween<Vec3> Scale(SceneObject& object, Vec3 local_scale, float seconds) {
  return StartPose(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, local_scale, seconds);
}

ValueTween<Quat> Rotate(SceneObject& object, Quat world_rotation, float seconds) {
  return StartPose(object, &SceneObject::Rotation, &SceneObject::SetRotation, world_rotation, seconds);
}

ValueTween<Quat> RotateLocal(SceneObject& object, Quat local_rotation, float seconds) {
  return StartPose(object, &SceneObject::LocalRotation, &SceneObject::SetLocalRotation, local_rotation, seconds);
}

Tween Spin(SceneObject& object, Vec3 degrees, float seconds) {
  const auto start = std::make_shared<Quat>();
  const auto apply = [&object, start, degrees](float progress) {
    // Scales the angles before making a rotation of them: 720 degrees passes through two full
    // turns, which interpolating between the two end rotations couldn't show.
    object.SetLocalRotation(*start * Euler(degrees * progress));
  };
  return StartTween(object, seconds, apply, [&object, start] { *start = object.LocalRotation(); });
}

Tween ShakePosition(SceneObject& object, const Shake& shake) {
  return StartShake(object, shake, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition);
}

Tween ShakeScale(SceneObject& object, const Shake& shake) {
  return StartShake(object, shake, &SceneObject::LocalScale, &SceneObject::SetLocalScale);
}

// An empty sequence has no length and dies the first time it is advanced, so add its steps before
// then.
Sequence NewSequence(TweenTarget target) { return Sequence(target.Host.Get<TweenPlayer>().Add(target.Owner)); }

void KillAll(TweenTarget target) { target.Host.Get<TweenPlayer>().KillAll(target.Owner); }

}  // namespace tween

// The templates are defined in this source file, so other files can link only against the types
// instantiated here. A new tweenable type needs its own line, as well as fitting `Between` and
// `Changed`.
#define TD_TWEENABLE(T)                                                                                            \
  template class ValueTween<T>;                                                                                    \
  template ValueTween<T> tween::Value<T>(TweenTarget, std::function<T()>, std::function<void(const T&)>, const T&, \
                                         float)
TD_TWEENABLE(float);
TD_TWEENABLE(Vec2);
TD_TWEENABLE(Vec3);
TD_TWEENABLE(Color);
TD_TWEENABLE(Quat);
#undef TD_TWEENABLE

}  // namespace tandemere::engine
