#pragma once

#include <string>

#include "platform/lockstep/assets/AssetObject.h"
#include "platform/lockstep/ecs/Record.h"

namespace tandemere::lockstep {

/// Names the object template that shows an entity. The simulation only carries it.
class View final : public AssetObject {
 public:
  std::string Template;
  TD_RECORD(View, Template)
};

/// The client shows this entity with the view's template.
struct ViewRef {
  AssetRef<View> Value;
  TD_RECORD(ViewRef, Value)
};

}  // namespace tandemere::lockstep
