/*
 * Plays pooled particle effects by event, and holds the trigger and texture-animation components
 * that go with them. Loading a bank builds a pool for each event; playing an event takes the next
 * instance of its pool, counts the play, starts it and answers its id, by which it can be stopped.
 * The bank has to be loaded first, which an installer does once the scene's container has made the
 * bank reference. The texture animators work apart from the manager, writing renderer property
 * blocks in their late updates.
 */
#include "client/Avatars/VFXManager/VFXManager.h"

#include "client/Shell/Logging/Log.h"
#include "platform/console/Console.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/physics/ClientPhysics.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::client {

void VFXManager::Describe(Fields<VFXManager>& fields) {
  fields.Authored("verboseLogging", &VFXManager::verbose_logging_);
  fields.Injected(&VFXManager::console_);
}

void VFXManager::OnCreate() {
  command_ = console_->Add("vfx.verbose on", "Sets Verbose logging for events", this, &VFXManager::SetVerboseLogging);
}

void VFXManager::LoadVFXBank(std::shared_ptr<VFXBank> bank, Scene& scene) {
  vfx_bank_ = std::move(bank);
  Require(vfx_bank_, "effect bank").Init(scene);
}

int VFXManager::PlayVFXEvent(const VFXEventRef& vfx_event, const EmitParams& emit_params, int count,
                             SceneObject* attach_to) {
  if (!vfx_bank_) {
    if (verbose_logging_) TD_LOG_WARNING("No VFX Bank loaded!");
    return kNoBank;
  }
  VFXInstance* instance = vfx_bank_->TryGetVFXInstanceFromEvent(vfx_event.get());
  if (!instance) {
    if (verbose_logging_) TD_LOG_WARNING("VFX Event \"{0}\" not found!", vfx_event ? vfx_event->EventName() : "");
    return kEventNotFound;
  }
  // Counted before the id is answered, so that an OwnedEffect made from that id holds this play's
  // number, while one kept from an earlier play of the same instance stops matching.
  ++instance->PlayCount;
  instance->Play(emit_params, count, attach_to);
  return instance->VfxID();
}

// The negative codes that PlayVFXEvent answers may be passed here: bank ids count up from 0, so
// such a code finds no instance and nothing happens.
void VFXManager::StopVFXEventByID(int vfx_id) {
  if (VFXInstance* instance = TryGetVFXInstanceByID(vfx_id)) instance->Stop();
}

VFXInstance* VFXManager::TryGetVFXInstanceByID(int vfx_id) const {
  return vfx_bank_ ? vfx_bank_->TryGetVFXInstanceFromID(vfx_id) : nullptr;
}

namespace {

class VFXManagerInstaller final : public Installer {
 public:
  static void Describe(Fields<VFXManagerInstaller>& fields) {
    fields.Required("vfxManagerTemplate", &VFXManagerInstaller::template_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<VFXManager>().From(FromTemplate{template_}).Eager();
  }

  TemplateRef template_;
};

/// Loads its scene's bank into the root's manager.
class VFXBankInstaller final : public Installer {
 public:
  static void Describe(Fields<VFXBankInstaller>& fields) {
    fields.Required("vfxBankReference", &VFXBankInstaller::reference_);
    fields.Injected(&VFXBankInstaller::vfx_manager_);
  }

 private:
  // Waits until the container is built, so that the effects can be given any of the scene's services.
  void InstallBindings(Container& container) override {
    container.Bind<VFXBankReference>()
        .FromInstance(reference_)
        .Eager()
        .OnInstantiated(
            [this](VFXBankReference& reference) { vfx_manager_->LoadVFXBank(reference.Bank, Object().GetScene()); });
  }

  Handle<VFXBankReference> reference_;
  VFXManager* vfx_manager_ = nullptr;
};

}  // namespace

void RegisterVFXManager(Engine& engine) {
  engine.Register<ScrollUV, ShowVFXOnHit, UVScreenAnimation, VFXBank, VFXBankInstaller, VFXBankReference, VFXEvent,
                  VFXInstance, VFXManager, VFXManagerInstaller>();
}

void VFXBank::Element::Describe(Fields<Element>& fields) {
  fields.Authored("vfxEvent", &Element::Event);
  fields.Required("vfxTemplate", &Element::Source);
  fields.Custom("poolSize", [](Element& element, const Node& size, const FieldContext&) {
    // At least one, because the pool size is the divisor when instances are taken in turn.
    element.PoolSize = std::max(size.As<int>(), 1);
  });
}

void VFXBank::Describe(Fields<VFXBank>& fields) {
  fields.Authored("containerObjectName", &VFXBank::container_object_name_);
  fields.Authored("include", &VFXBank::include_);
  fields.Authored("elements", &VFXBank::elements_);
}

void VFXBank::Init(Scene& scene) {
  // Has to come first: event names left in the pools by an earlier load would make AddPools throw
  // for a duplicate.
  ClearInstances();
  bank_instances_parent_ = &scene.AddObject(container_object_name_);
  AddPools(*this);
}

// Works depth first, included banks before the bank's own elements, and puts everything into the
// pools and id counter of the bank being initialised. With the counter at 0 and pool sizes of 3
// and 2, the first event gets ids 0 to 2 and the second 3 and 4. A bank reached by two include
// paths counts as a duplicate too, if it has any events.
void VFXBank::AddPools(const VFXBank& bank) {
  for (const auto& included : bank.include_) AddPools(Require(included, "effect bank"));
  for (const Element& element : bank.elements_) {
    if (!element.Event) continue;
    // The pool keeps a pointer into the bank's element list, so that list must not change while
    // the pool is in use.
    if (!pools_.emplace(element.Event->EventName(), InstancePool{&element, vfx_id_counter_}).second) {
      throw ContentError(Format("The effect bank {0} has the event {1} twice.", Name(), element.Event->EventName()));
    }
    for (int i = 0; i < element.PoolSize; ++i) MakeInstance(element, vfx_id_counter_++);
  }
}

// The object starts inactive, and SetID then switches it on only in Emit mode. A replacement is
// made under the id of the instance that was lost, which overwrites the dead handle and keeps the
// pool's ids consecutive.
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
  // An instance that is attached at this moment hangs under its target and not under the
  // container, so it has to be destroyed by itself.
  for (const auto& [id, instance] : instances_) {
    if (instance) instance->Object().Destroy();
  }
  bank_instances_parent_.Reset();
  instances_.clear();
  pools_.clear();
}

VFXInstance* VFXBank::TryGetVFXInstanceFromEvent(const VFXEvent* event) {
  // With the container gone there is no parent for a replacement, so the event counts as unknown
  // although its pool entry is still there.
  const auto found = event && bank_instances_parent_ ? pools_.find(event->EventName()) : pools_.end();
  if (found == pools_.end()) return nullptr;
  InstancePool& pool = found->second;
  // Hands out the current slot and moves on to the next: with a first id of 5 and a pool size of
  // 3, the ids go 5, 6, 7, 5. An instance that is still playing is taken again when its turn
  // comes.
  const int id = pool.FirstId + std::exchange(pool.Next, (pool.Next + 1) % pool.Effect->PoolSize);
  // An attached instance is destroyed along with what it was attached to.
  VFXInstance* instance = TryGetVFXInstanceFromID(id);
  return instance ? instance : &MakeInstance(*pool.Effect, id);
}

VFXInstance* VFXBank::TryGetVFXInstanceFromID(int id) const {
  const auto found = instances_.find(id);
  return found == instances_.end() ? nullptr : found->second.Get();
}

void VFXInstance::Describe(Fields<VFXInstance>& fields) {
  fields.Authored("vfxInstanceMode", &VFXInstance::vfx_instance_mode_);
  fields.Authored("positionMode", &VFXInstance::position_mode_);
}

void VFXInstance::OnCreate() {
  ParticleSystem* particles = Particles();
  if (!particles) return;
  // Has the system report its own end through Stopped, so that an attached effect leaves its
  // target without anybody calling Stop.
  if (position_mode_ == PositionModeEnum::AttachToTransform) particles->WhenStopped = StopAction::Callback;
  stopped_ = particles->Stopped.Subscribe([this] { Stop(); });
}

void VFXInstance::SetID(int id) {
  vfx_id_ = id;
  // Read while the object still hangs under the bank's container; after an attached Play its
  // parent would be the target.
  pool_parent_ = Object().Parent();
  Object().SetActive(vfx_instance_mode_ == VFXInstanceModeEnum::Emit);
}

void VFXInstance::Play(const EmitParams& emit_params, int count, SceneObject* attach_to) {
  ParticleSystem* particles = Particles();
  if (!particles) return;
  // Emit mode leaves the placing to the emit parameters and ignores attach_to. The count matters
  // only here, as the other mode restarts the whole system.
  if (vfx_instance_mode_ == VFXInstanceModeEnum::Emit) return particles->Emit(emit_params, count);

  const bool attached = position_mode_ == PositionModeEnum::AttachToTransform && attach_to;
  Object().SetParent(attached ? attach_to : pool_parent_.Get(), KeepPose::Local);
  Object().SetLocalPose(kZero, kIdentity, kOne);
  if (!attached) Object().SetPosition(emit_params.Position.value_or(kZero));
  Object().SetActive(true);
  particles->Stop();
  particles->Play();
}

void VFXInstance::Stop() {
  ParticleSystem* particles = Particles();
  if (!particles) return;
  particles->Stop();
  Object().SetActive(false);
  Object().SetParent(pool_parent_);
}

void ShowVFXOnHit::Describe(Fields<ShowVFXOnHit>& fields) {
  fields.Required("vfxEvent", &ShowVFXOnHit::vfx_event_);
  fields.Authored("attachTo", &ShowVFXOnHit::attach_to_);
  fields.Authored("objectLayer", &ShowVFXOnHit::object_layer_);
  fields.Injected(&ShowVFXOnHit::vfx_manager_);
}

// The subscription lasts from enable to disable, so a disabled component plays nothing.
void ShowVFXOnHit::OnEnable() {
  entered_ = Object().Require<Collider>().TriggerEntered.Subscribe([this](Collider& other) {
    if (object_layer_.Contains(other.Object().Layer())) vfx_manager_->PlayVFXEvent(vfx_event_, attach_to_);
  });
}

void UVScreenAnimation::Describe(Fields<UVScreenAnimation>& fields) {
  fields.Authored("materialIndex", &UVScreenAnimation::material_index_);
  fields.Authored("materialUVPropertyName", &UVScreenAnimation::material_uv_property_name_);
  fields.Custom("atlasGridSize", [](UVScreenAnimation& animation, const Node& size, const FieldContext& context) {
    ReadField(size, animation.atlas_grid_size_, context);
    // Both numbers serve as divisors in ShowNextFrame, so neither may be zero.
    if (std::ranges::min(animation.atlas_grid_size_) < 1) size.Fail("an atlas has at least one column and one row");
  });
  fields.Authored("randomizeFirstFrame", &UVScreenAnimation::randomize_first_frame_);
  fields.Authored("framerate", &UVScreenAnimation::framerate_);
}

void UVScreenAnimation::OnEnable() {
  renderer_ = &Object().Require<Renderer>();
  total_frames_ = atlas_grid_size_[0] * atlas_grid_size_[1];
  elapsed_time_ = 0;
  // Without the random start, an animation that is enabled again goes on with the frame after the
  // last one shown.
  if (randomize_first_frame_) current_frame_ = RandomRange(1, total_frames_);
  ShowNextFrame();
}

void UVScreenAnimation::OnLate() {
  if (!renderer_->IsVisible() || framerate_ <= 0) return;
  elapsed_time_ += DeltaTime();
  if (elapsed_time_ < 1 / framerate_) return;
  // The remainder carries over: at 10 frames a second, 0.13 seconds shows one new frame and leaves
  // 0.03 towards the next.
  elapsed_time_ -= 1 / framerate_;
  ShowNextFrame();
}

void UVScreenAnimation::ShowNextFrame() {
  const auto [columns, rows] = atlas_grid_size_;
  const int frame = current_frame_ % total_frames_;
  current_frame_ = frame + 1;
  const Vec2 size = 1.f / Vec2(columns, rows);
  // Frames count from the top row while texture offsets count from the bottom, hence the flipped
  // row. With 4 columns and 2 rows, frame 5 is cell (1, 0), which gives a size of (0.25, 0.5) and
  // an offset of (0.25, 0).
  const Vec2 cell(frame % columns, rows - 1 - frame / columns);
  property_block_.SetVector(material_uv_property_name_, Vec4(size, size * cell));
  renderer_->SetPropertyBlock(property_block_, material_index_);
}

void ScrollUV::Describe(Fields<ScrollUV>& fields) {
  fields.Required("targetRenderer", &ScrollUV::target_renderer_);
  fields.Authored("tiling", &ScrollUV::tiling_);
  fields.Authored("scrollSpeed", &ScrollUV::scroll_speed_);
}

// The renderer's property block holds the scroll position, so each update reads it back, adds the
// step and writes it again, leaving the block's other properties as they were. Taking the
// remainder keeps the offset small: a step of 0.4 goes 0.4, 0.8, 0.2.
void ScrollUV::OnLate() {
  static const PropertyId kTilingAndOffset = "_MainTex_ST";
  property_block_ = target_renderer_->GetPropertyBlock();
  const Vec4 last = property_block_.GetVector(kTilingAndOffset);
  property_block_.SetVector(kTilingAndOffset, Vec4(tiling_, std::fmod(last.z + scroll_speed_.x, 1.f),
                                                   std::fmod(last.w + scroll_speed_.y, 1.f)));
  target_renderer_->SetPropertyBlock(property_block_);
}

}  // namespace tandemere::client
