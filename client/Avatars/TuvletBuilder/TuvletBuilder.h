#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/Avatars/TuvletBuilder/FlatBuffers/AvatarEditorMessages.h"
#include "client/Avatars/Tuvlets/AvatarDefinition.h"
#include "client/Prelude.h"

namespace tandemere::client {

class KestryBridgeSystem;
class SceneManager;
class TransitionCanvasController;
class TuvletBuilderView;
class TuvletInstance;

/// Where the editor finds its view.
struct TuvletBuilderConfig {
  static void Describe(Fields<TuvletBuilderConfig>& fields) {
    fields.Required("ViewSceneName", &TuvletBuilderConfig::ViewSceneName);
  }

  std::string ViewSceneName;
};

/// The 3D half of the host's avatar editor. It keeps the edited look, also while hidden, and shows it on whichever
/// view registered last: that of its own scene, or the one in the second onboarding. The host saves the result.
class TuvletBuilder final : public Component {
 public:
  /// How many seconds a request that needs the view waits for one.
  static constexpr double kAwaitShowViewTimeout = 3;

  static void Describe(Fields<TuvletBuilder>& fields);

  /// True from when a view is created, which is before it is shown.
  bool IsShowing() const { return !views_.empty(); }
  /// Null when it isn't showing.
  TuvletBuilderView* View() const { return IsShowing() ? views_.back() : nullptr; }
  /// Shows the edited look on the view at once.
  void RegisterView(TuvletBuilderView& view);
  /// The view that this one covered, if any, takes over with the edited look.
  void UnregisterView(const TuvletBuilderView& view);
  /// Goes on editing from this avatar's look, and on this avatar, which the view in its scene takes. Throws without
  /// such a view.
  void SetTuvletInstance(TuvletInstance& instance);

  /// Both work behind the transition overlay.
  Task<> ShowAsync();
  Task<> HideAsync();

 private:
  void OnCreate() override;
  void OnDestroy() override { subscriptions_.Reset(); }

  Task<> HandleShowAvatarEditorRequestAsync(RequestId id);
  Task<> HandleHideAvatarEditorRequestAsync(RequestId id);
  Task<> HandleSetEditedAvatarComponentsRequest(FBSetEditedAvatarComponentsRequest request, RequestId id);
  Task<> HandleComponentTypeSelectedRequest(FBComponentTypeSelectedRequest request, RequestId id);

  /// Null when that scene has none.
  TuvletBuilderView* ViewIn(std::string_view scene_name) const;
  Task<> LoadView();
  Task<> UnloadView();
  /// False when none came in time.
  Task<bool> AwaitView();

  KestryBridgeSystem* bridge_ = nullptr;
  TuvletBuilderConfig* config_ = nullptr;
  SceneManager* scene_manager_ = nullptr;
  TransitionCanvasController* transition_ = nullptr;

  AvatarDefinition avatar_definition_;
  /// In the order they registered. There are two while the second onboarding is open over the editor.
  std::vector<TuvletBuilderView*> views_;
  Subscriptions subscriptions_;
};

/// How the editor presents one component type. The trigger and the camera may be empty.
struct ComponentTypeMapping {
  static void Describe(Fields<ComponentTypeMapping>& fields);

  std::string ComponentType;
  std::string AnimTrigger;
  std::string AssociatedCamera;
};

/// The camera that frames each component type, and the avatar's reaction when it changes. A type that is listed twice
/// fails the load.
class TuvletBuilderMapping final : public DataAsset {
 public:
  static void Describe(Fields<TuvletBuilderMapping>& fields);

  /// Both are empty for a type that has none.
  std::string GetAnimationTrigger(std::string_view component_type) const;
  std::string GetAssociatedCamera(std::string_view component_type) const;

 private:
  void OnLoaded(const Node& json) override;
  const ComponentTypeMapping* Find(std::string_view component_type) const;

  std::vector<ComponentTypeMapping> mappings_;
};

}  // namespace tandemere::client
