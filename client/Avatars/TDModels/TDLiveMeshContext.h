#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math/Color.h"

namespace tandemere::engine {
class Material;
}

namespace tandemere::client {

/// A colour under its id, such as "Skin".
struct TDColorProperty {
  std::string ColorID;
  engine::Color Value = engine::kClear;

  bool operator==(const TDColorProperty&) const = default;
};

/// A number under its id, nominally from 0 to 1.
struct TDFloatProperty {
  std::string FloatID;
  float Value = 0;

  bool operator==(const TDFloatProperty&) const = default;
};

/// A material under its id.
struct TDMaterialProperty {
  std::string MaterialID;
  std::shared_ptr<engine::Material> Value;
};

/// Values by their ids.
template <class T>
using ByID = std::map<std::string, T, std::less<>>;

/// The colours and blend-shape weights to give a model. Fill the lists and call `Init`; meshes read the dictionaries.
struct TDLiveMeshContext {
  std::vector<TDColorProperty> ColorsList;
  std::vector<TDFloatProperty> FloatsList;
  std::vector<TDMaterialProperty> MaterialsList;
  ByID<engine::Color> ColorsDict;
  ByID<float> FloatsDict;
  ByID<std::shared_ptr<engine::Material>> MaterialsDict;

  /// Throws ArgumentError when a list holds an id twice.
  void Init();
};

}  // namespace tandemere::client
