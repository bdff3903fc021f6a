#pragma once

#include <vector>

#include "client/Prelude.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"

namespace tandemere::engine {
class Scenes;
}

namespace tandemere::client {

/// Switches its object's camera or canvas on only while its scene is the active one, which hides those below it too.
/// When the scene is active again, they come back as they last were.
template <class View>
class SceneViewController : public Component {
 public:
  static void Describe(Fields<SceneViewController>& fields) { fields.Injected(&SceneViewController::scenes_); }

 private:
  struct State {
    Handle<View> Target;
    bool Enabled;
  };

  void OnCreate() override;
  void OnDestroy() override { active_scene_.Reset(); }
  /// Runs only while the scene isn't active.
  void OnLate() override;
  void LoadStates(Scene& active_scene);

  Scenes* scenes_ = nullptr;
  Handle<View> root_;
  /// Of every camera or canvas below the root.
  std::vector<State> states_;
  Subscription active_scene_;
};

/// On a scene's root camera.
class SceneCameraController final : public SceneViewController<Camera> {};
/// On each of a scene's root canvases.
class SceneUIController final : public SceneViewController<Canvas> {};

/// Lets fingers land on its object's canvas only while its scene is the active one, or is the one that outlives all.
class GraphicRaycasterController final : public Component {
 public:
  static void Describe(Fields<GraphicRaycasterController>& fields);

 private:
  void OnEnable() override;
  void OnDisable() override { active_scene_.Reset(); }
  void CheckGraphicRaycasterEnabled(Scene& active_scene);

  Scenes* scenes_ = nullptr;
  Subscription active_scene_;
};

}  // namespace tandemere::client
