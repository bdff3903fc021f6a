#pragma once

#include <memory>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/scene/Template.h"

namespace tandemere::engine {
class Material;
class UiImage;
class UiToggle;
struct Sprite;
}  // namespace tandemere::engine

namespace tandemere::client {

class ActionStateAnimationAsset;

/// An action that the studio offers, with the icon of its button.
class PhotoStudioAction : public DataAsset {
 public:
  static void Describe(Fields<PhotoStudioAction>& fields);

  std::shared_ptr<engine::Sprite> Sprite;
  /// Null plays nothing.
  std::shared_ptr<client::ActionStateAnimationAsset> ActionStateAnimationAsset;
};

/// A look on the face, which stays through the poses that follow.
class PhotoStudioEmote final : public PhotoStudioAction {};
/// A way to hold the body.
class PhotoStudioPose final : public PhotoStudioAction {};

/// A colour for the backdrop.
class PhotoStudioBackgroundColor final : public DataAsset {
 public:
  static void Describe(Fields<PhotoStudioBackgroundColor>& fields);

  engine::Color Color{1, 0, 1, 1};
};

/// What can be chosen in the photo studio. No list is empty, and the first emote and pose are the plain look.
class PhotoStudioLibrary final : public DataAsset {
 public:
  static void Describe(Fields<PhotoStudioLibrary>& fields);

  /// Drawn over the whole of every photo.
  std::shared_ptr<Material> KestryLogo;
  /// Its top object has a PhotoStudioElementButton.
  TemplateRef ElementButtonTemplate;
  std::vector<std::shared_ptr<PhotoStudioEmote>> EmotesArray;
  std::vector<std::shared_ptr<PhotoStudioPose>> PosesArray;
  std::vector<std::shared_ptr<PhotoStudioBackgroundColor>> BackgroundColorsArray;

 private:
  void OnLoaded(const Node& json) override;
};

/// The button of one of the library's entries.
class PhotoStudioElementButton final : public Component {
 public:
  static void Describe(Fields<PhotoStudioElementButton>& fields);

  Handle<UiToggle> Toggle;
  Handle<UiImage> Icon;
  Handle<UiImage> Background;
};

}  // namespace tandemere::client
