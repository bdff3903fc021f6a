#pragma once

#include <vector>

#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetObject.h"

namespace tandemere::lockstep {

/// An asset to which other parts of the framework attach data of their own, as assets of their own classes.
class ModularAsset : public AssetObject {
 public:
  std::vector<AssetRef<AssetObject>> Modules;

  /// The first module of class `T`, or null.
  template <class T>
  const T* Module() const {
    for (const AssetObject* module : modules_) {
      if (const auto* found = dynamic_cast<const T*>(module)) return found;
    }
    return nullptr;
  }

  void Loaded(const AssetDatabase& assets) override {
    for (const AssetRef<AssetObject> module : Modules) modules_.push_back(&assets.Get(module));
  }

 private:
  std::vector<const AssetObject*> modules_;
};

}  // namespace tandemere::lockstep
