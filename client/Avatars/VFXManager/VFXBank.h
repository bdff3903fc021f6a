#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/Avatars/VFXManager/VFXInstance.h"
#include "platform/engine/scene/Template.h"

namespace tandemere::client {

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

}  // namespace tandemere::client
