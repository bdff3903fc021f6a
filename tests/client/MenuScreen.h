#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"
#include "platform/core/Files.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/client/TouchScreen.h"
#include "tests/support/TestFiles.h"

namespace tandemere::testing_support {

/// A fixture for the scenes that the host opens in front of the space. It draws only when asked for a picture.
class MenuScreen : public TouchScreen {
 protected:
  MenuScreen() : TouchScreen({.Display = engine::DisplayMode::Offscreen}) {
    Rendering().RenderInterval = std::numeric_limits<int>::max();
  }

  /// Sends a request without waiting, and returns its id.
  template <class Request>
  std::string Send(const Request& request) {
    std::string id = "request " + std::to_string(++requests_);
    RecordingHost::Deliver(request, id);
    return id;
  }

  /// Runs until the request is answered. Throws when it isn't.
  template <class Response>
  Response AnswerTo(const std::string& id) {
    std::optional<Response> answer;
    client_.RunUntil([&] {
      for (const auto& message : client_.Host.Sent<Response>()) {
        if (message.Id == id) answer = message.Payload;
      }
      return answer.has_value();
    });
    return answer.value();
  }

  template <class Response, class Request>
  Response Ask(const Request& request) {
    return AnswerTo<Response>(Send(request));
  }

  /// Asks for a scene while its file is missing, and runs until any overlay has had time to clear.
  template <class Response, class Request>
  Response AskWithoutScene(std::string_view scene_name, const Request& request) {
    auto& entry = client_.Engine->Get<engine::Project>().SceneList.at(Scenes().BuildIndexOf(scene_name));
    const std::string path = std::exchange(entry.Path, "scenes/Missing.json");
    const Response answer = Ask<Response>(request);
    entry.Path = path;
    Seconds(0.5);
    return answer;
  }

  /// One of the library's presets, as a host would send it.
  client::FBAvatarAppearance Preset(size_t index) {
    using client::AvatarDefinition;
    const auto& library = client_.Resolve<client::TuvletAssetLibrary>();
    return AvatarDefinition::ToFBAvatarAppearance(AvatarDefinition::Merge(
        library.AvatarBaseTemplate->Definition, library.AvatarsMarketing.at(index)->Definition, false));
  }

  /// Points `Find` and `Object` at an open scene.
  void LookAt(std::string_view scene_name) { scene_ = &core::Require(Scenes().Find(scene_name), "scene"); }
  engine::Scenes& Scenes() { return client_.Engine->GetScenes(); }
  engine::RenderSystem& Rendering() { return client_.Engine->Get<engine::RenderSystem>(); }
  engine::Vec2 PixelOf(engine::Vec3 point) { return Find<engine::Camera>().WorldToScreen(point); }

  /// Whether any of the transition overlay shows.
  bool IsCovered() { return core::Require(Scenes().Persistent().Find("Curtain"), "curtain").IsActive(); }

  /// The names of the open scenes that have a camera or an overlay on the screen.
  std::vector<std::string> ScenesOnScreen() {
    std::vector<std::string> names;
    for (const engine::Scene* scene : Scenes().Open()) {
      if (std::ranges::any_of(scene->Roots(), IsOnScreen)) names.push_back(scene->Name());
    }
    return names;
  }

  void Drag(engine::Vec2 from, engine::Vec2 to) {
    constexpr int kSteps = 20;
    Press(0, from);
    for (int step = 1; step <= kSteps; ++step) {
      Frames(1);
      Move(0, engine::Lerp(from, to, static_cast<float>(step) / kSteps));
    }
    Frames(1);
    Lift(0, to);
    Seconds(1);
  }

  /// Leaves a picture among the build folder's screenshots, for judging the look by eye.
  static void Keep(const engine::Image& picture, const std::string& name) {
    picture.SavePng(testing_support::ScreenshotPath(name + ".png"));
  }
  void KeepScreenshot(const std::string& name) { Keep(Rendering().Screenshot(), name); }

 private:
  static bool IsOnScreen(const engine::SceneObject* root) {
    const auto overlays = [](const engine::Canvas* canvas) {
      const engine::SceneObject* parent = canvas->Object().Parent();
      const bool nested = parent && parent->GetInParents<engine::Canvas>();
      return !nested && canvas->Mode == engine::CanvasMode::Overlay && canvas->IsActiveAndEnabled();
    };
    const engine::Camera* camera = root->GetInChildren<engine::Camera>();
    return (camera && camera->IsActiveAndEnabled()) ||
           std::ranges::any_of(root->GetAllInChildren<engine::Canvas>(), overlays);
  }

  int requests_ = 0;
};

}  // namespace tandemere::testing_support
