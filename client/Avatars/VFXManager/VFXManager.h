#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/scene/ObjectBuilder.h"

namespace tandemere::console {
class Console;
}  // namespace tandemere::console

namespace tandemere::client {

class VFXManager;

/// No effect has this id; 0 is a real one.
inline constexpr int kNoVfxId = -1;

/// Play places the object and restarts its particles; Emit adds particles to a system that is always active.
enum class VFXInstanceModeEnum : int32_t { Play, Emit };
TD_ENUM_NAMES(VFXInstanceModeEnum, Play, Emit)

enum class PositionModeEnum : int32_t { WorldSpace, AttachToTransform };
TD_ENUM_NAMES(PositionModeEnum, WorldSpace, AttachToTransform)

/// One pooled copy of an effect, which drives the particle system on its object. A subclass that overrides OnCreate
/// must call this class's.
class VFXInstance : public Component {
 public:
  static void Describe(Fields<VFXInstance>& fields);

  int VfxID() const { return vfx_id_; }
  /// Gives it its id and its place in the pool, where a Play-mode effect waits hidden.
  void SetID(int id);

  virtual void Play(const EmitParams& emit_params, int count, SceneObject* attach_to);
  /// Also happens when the particles of an attached effect have run out.
  virtual void Stop();

  /// How often the manager has handed it out, which tells one play from the next.
  uint32_t PlayCount = 0;

 protected:
  void OnCreate() override;
  ParticleSystem* Particles() const { return Object().Get<ParticleSystem>(); }

 private:
  VFXInstanceModeEnum vfx_instance_mode_ = VFXInstanceModeEnum::Play;
  PositionModeEnum position_mode_ = PositionModeEnum::WorldSpace;
  Handle<SceneObject> pool_parent_;
  int vfx_id_ = kNoVfxId;
  Subscription stopped_;
};

/// Names an effect, leaving it to the loaded bank what it looks like.
class VFXEvent final : public DataAsset {
 public:
  const std::string& EventName() const { return Name(); }
};

using VFXEventRef = std::shared_ptr<VFXEvent>;

/// The template of each effect (its own, and those of the banks that it includes) and a fixed pool of its instances.
class VFXBank final : public DataAsset {
 public:
  static void Describe(Fields<VFXBank>& fields);

  /// Makes all the instances anew, in `scene`, with ids that it has never given before. Throws for an event listed
  /// twice.
  void Init(Scene& scene);
  void ClearInstances();

  /// Takes the event's instances in turn, playing or not. Null for an unknown event, or once the scene has gone.
  VFXInstance* TryGetVFXInstanceFromEvent(const VFXEvent* event);
  VFXInstance* TryGetVFXInstanceFromID(int id) const;

 private:
  struct Element {
    static void Describe(Fields<Element>& fields);
    VFXEventRef Event;
    TemplateRef Source;
    int PoolSize = 1;
  };
  /// An event's instances have consecutive ids.
  struct InstancePool {
    const Element* Effect;
    int FirstId;
    int Next = 0;
  };

  void AddPools(const VFXBank& bank);
  VFXInstance& MakeInstance(const Element& element, int id);

  std::string container_object_name_ = "VFXBankInstances";
  std::vector<std::shared_ptr<VFXBank>> include_;
  std::vector<Element> elements_;
  std::map<std::string, InstancePool> pools_;
  std::map<int, Handle<VFXInstance>> instances_;
  Handle<SceneObject> bank_instances_parent_;
  int vfx_id_counter_ = 0;
};

/// The bank that a scene brings along.
class VFXBankReference final : public Component {
 public:
  static void Describe(Fields<VFXBankReference>& fields) { fields.Required("vfxBank", &VFXBankReference::Bank); }

  std::shared_ptr<VFXBank> Bank;
};

/// Plays every particle effect, from the pools of the bank that was loaded last.
///
///     effect_ = vfx_->PlayVFXEvent(splash_, {.Position = at}, 0, nullptr);
class VFXManager final : public Component {
 public:
  /// What PlayVFXEvent answers instead of an id.
  static constexpr int kNoBank = -1;
  static constexpr int kEventNotFound = -2;

  static void Describe(Fields<VFXManager>& fields);

  /// Its instances live in `scene`.
  void LoadVFXBank(std::shared_ptr<VFXBank> bank, Scene& scene);

  /// Answers the instance's id. Instances are reused in turn, so an old id may come to name somebody else's effect:
  /// keep an OwnedEffect to stop it by.
  int PlayVFXEvent(const VFXEventRef& vfx_event, const EmitParams& emit_params, int count, SceneObject* attach_to);
  int PlayVFXEvent(const VFXEventRef& vfx_event, SceneObject* attach_to) {
    return PlayVFXEvent(vfx_event, {}, 0, attach_to);
  }
  void StopVFXEventByID(int vfx_id);
  VFXInstance* TryGetVFXInstanceByID(int vfx_id) const;

  bool VerboseLogging() const { return verbose_logging_; }
  void SetVerboseLogging(bool on) { verbose_logging_ = on; }

 private:
  void OnCreate() override;
  void OnDestroy() override { command_.Reset(); }

  console::Console* console_ = nullptr;
  bool verbose_logging_ = false;
  std::shared_ptr<VFXBank> vfx_bank_;
  Subscription command_;
};

/// One play of an effect, kept by whoever is to stop it. Pooled instances are reused in turn, so a bare id may have
/// come to name somebody else's effect; this stops only the play that it was made for.
///
///     ripples_ = OwnedEffect(*vfx_, vfx_->PlayVFXEvent(ripples, {.Position = at}, 1, nullptr));
class OwnedEffect {
 public:
  OwnedEffect() = default;
  /// `vfx_id` is what PlayVFXEvent has just answered, which may be that nothing plays.
  OwnedEffect(const VFXManager& manager, int vfx_id)
      : instance_(manager.TryGetVFXInstanceByID(vfx_id)), play_(instance_ ? instance_->PlayCount : 0) {}

  /// Null once it has been stopped through this, or its instance has been played again or destroyed.
  VFXInstance* Instance() const { return instance_ && instance_->PlayCount == play_ ? instance_.Get() : nullptr; }

  void Stop() {
    if (VFXInstance* instance = Instance()) instance->Stop();
    instance_.Reset();
  }

 private:
  Handle<VFXInstance> instance_;
  uint32_t play_ = 0;
};

/// Plays an effect when something on one of its layers enters the trigger on its object.
class ShowVFXOnHit final : public Component {
 public:
  static void Describe(Fields<ShowVFXOnHit>& fields);

 private:
  void OnEnable() override;
  void OnDisable() override { entered_.Reset(); }

  VFXEventRef vfx_event_;
  Handle<SceneObject> attach_to_;
  LayerMask object_layer_;
  VFXManager* vfx_manager_ = nullptr;
  Subscription entered_;
};

/// Flips through the cells of a texture atlas on its object's renderer, left to right and from the top row down.
class UVScreenAnimation final : public Component {
 public:
  static void Describe(Fields<UVScreenAnimation>& fields);

 private:
  void OnEnable() override;
  void OnLate() override;
  void ShowNextFrame();

  size_t material_index_ = 0;
  std::string material_uv_property_name_ = "_MainTex_ST";
  /// Columns and rows.
  std::array<int, 2> atlas_grid_size_{1, 1};
  bool randomize_first_frame_ = true;
  float framerate_ = 1;

  Handle<Renderer> renderer_;
  PropertyBlock property_block_;
  int total_frames_ = 1;
  int current_frame_ = 0;
  float elapsed_time_ = 0;
};

/// Slides a renderer's texture by a fixed step in every frame.
class ScrollUV final : public Component {
 public:
  static void Describe(Fields<ScrollUV>& fields);

 private:
  void OnEnable() override { target_renderer_->SetPropertyBlock({}); }
  void OnLate() override;

  Handle<Renderer> target_renderer_;
  Vec2 tiling_{1};
  Vec2 scroll_speed_{0};
  PropertyBlock property_block_;
};

}  // namespace tandemere::client
