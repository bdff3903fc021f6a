#pragma once

#include "client/Prelude.h"

namespace tandemere::engine {
class Renderer;
}

namespace tandemere::client {

class PlayerInstance;

/// Tints the circle under a player's avatar, and the part of it that shows through things, with that player's colour.
class TuvletCircleView final : public Component {
 public:
  static void Describe(Fields<TuvletCircleView>& fields);

 private:
  void OnCreate() override;
  void OnDestroy() override { color_updates_.Reset(); }
  void SetColor(Color color);

  Handle<PlayerInstance> instance_;
  Handle<Renderer> mesh_renderer_;
  Subscription color_updates_;
};

}  // namespace tandemere::client
