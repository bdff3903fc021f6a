#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/HostServices.h"
#include "client/Prelude.h"
#include "platform/di/Container.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/Layouts.h"

namespace tandemere::engine {
class Material;
class Preferences;
class RenderSystem;
class Scenes;
class UiImage;
class UiToggle;
struct Screen;
struct Sprite;
}  // namespace tandemere::engine

namespace tandemere::client {

class ActionStateAnimationAsset;
class ILocalPartyCircle;
class KestryBridgeSystem;
class LocalUserActionController;
class LocalUserDataManager;
class PartyCache;
class PermissionsManager;
class PhotosHelper;
class PlayerInstanceManager;
class PlayerTuvletInstance;
class ShareHelper;
class TuvletInstance;
class UserCache;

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

/// Runs the photo studio's scene: it stands copies of the local party's avatars on a stage, offers emotes, poses and
/// backdrops, and takes, saves and shares photos. Copies that have no place on the stage wait at its own object, which
/// must therefore lie out of sight.
class PhotoStudioController final : public Component, public IDisposable {
 public:
  enum class Category : int32_t { None, Emote, Pose, Background };

  // The keys of the stored preferences. Devices already hold the misspelt one.
  static constexpr char PHOTOSTUDIO_LAST_CATEGORY[] = "PhotoStudio_LastCatagory";
  static constexpr char PHOTOSTUDIO_LAST_EMOTE_INDEX[] = "PhotoStudio_LastEmoteIndex";
  static constexpr char PHOTOSTUDIO_LAST_BACKGROUND_INDEX[] = "PhotoStudio_LastBackgroundIndex";
  static constexpr char PHOTOSTUDIO_LAST_POSE_INDEX[] = "PhotoStudio_LastPoseIndex";
  static constexpr char PHOTOSTUDIO_ZOOM_LEVEL[] = "PhotoStudio_ZoomLevel";
  static constexpr char PHOTOSTUDIO_SHOWING_SHARE_VIEW[] = "PhotoStudio_ShowingShareView";

  static void Describe(Fields<PhotoStudioController>& fields);

  /// Gives the copies back. By OnDestroy they would have been destroyed with the stage, and be lost to their pool.
  void Dispose() override;

 private:
  /// A copy of a member's avatar, on loan from their view.
  struct Mirror {
    std::string Guid;
    Handle<PlayerTuvletInstance> Lender;
    Handle<TuvletInstance> Instance;
    Subscription Recalled;
  };

  /// The buttons of one category, in the library's order.
  struct Choices {
    const char* PreferenceKey;
    std::vector<Handle<UiToggle>> Toggles{};
    int Current = -1;
  };

  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override { party_events_.Reset(); }
  void OnDestroy() override;
  void OnPause(bool paused) override;
  void OnQuit() override { DeleteStoredValues(); }

  void FitSafeArea();
  void InitializeButtons();
  void DeleteStoredValues();
  void HandleUpdateParticipants();
  void HandleUpdatePrivacyMode(const std::string& party_id, PartyPrivacyMode mode);
  void SetPartyButtonStatus(bool locked);
  void OnClickParty();
  void OnClickExit();

  // In PhotoStudioController.Stage.cpp.
  static void DescribeStage(Fields<PhotoStudioController>& fields);
  void UpdateStage();
  void UpdateMirrorTuvlets();
  void BorrowMirror(const std::string& account_id);
  void ReleaseMirror(const std::string& account_id);
  void UpdateTuvletPositions();
  void RecentralizeCamera();
  void InitializeSlider();
  void UpdateCamera();
  void UpdateCameraZoom(float zoom);
  void AutoZoom();
  void HandleSliderDown();
  void HandleSliderUp() { is_manually_zooming_ = false; }

  // In PhotoStudioController.Choices.cpp.
  static void DescribeChoices(Fields<PhotoStudioController>& fields);
  void InitializeChoices();
  void LayOutPages();
  void CreateElementButtons();
  PhotoStudioElementButton& AddButton(Choices& choices, UiGrid& container, UiToggleGroup& group,
                                      void (PhotoStudioController::*on_click)(int index));
  void RestoreChoices();
  int StoredIndex(const Choices& choices, int default_index) const;
  void Select(Choices& choices, int index);
  void OnClickCategory(Category category);
  void OnClickEmoteElement(int index);
  void OnClickPoseElement(int index);
  void OnClickBackgroundElement(int index);
  void OnClickShuffle();
  void PlayAction(const PhotoStudioAction& action);

  // In PhotoStudioController.Capture.cpp.
  static void DescribeCapture(Fields<PhotoStudioController>& fields);
  void InitializeCapture();
  Task<> InitializeLatestImageIfPossibleAsync();
  void InitializeShareView();
  void OnClickCapture() { Run(DoOnClickCapture()); }
  void OnClickGallery() { ShowShareView(false); }
  void OnClickSharePreview() { Run(ShareImageFromTextureAsync()); }
  void OnClickSharePreviewDone() { share_view_canvas_->SetEnabled(false); }
  Task<> DoOnClickCapture();
  void CaptureScreenshot();
  void ShowPhoto(Image photo);
  void ShowShareView(bool play_animations);
  void AnimateShareView();
  void SavePendingPhoto();
  Task<> ShareImageFromTextureAsync();

  PartyCache* party_cache_ = nullptr;
  LocalUserDataManager* local_user_data_manager_ = nullptr;
  KestryBridgeSystem* kestry_bridge_system_ = nullptr;
  Handle<LocalUserActionController> local_user_action_controller_;
  PlayerInstanceManager* player_instance_manager_ = nullptr;
  UserCache* user_cache_ = nullptr;
  PermissionsManager* permissions_manager_ = nullptr;
  PhotosHelper* photos_helper_ = nullptr;
  ShareHelper* share_helper_ = nullptr;
  Preferences* preferences_ = nullptr;
  RenderSystem* render_system_ = nullptr;
  Scenes* scenes_ = nullptr;
  Screen* screen_ = nullptr;
  /// The map's, which may be unloaded before the studio is.
  Handle<ILocalPartyCircle> breakout_party_manager_;

  std::shared_ptr<PhotoStudioLibrary> photo_studio_library_;
  Handle<UiRect> common_view_rect_transform_;
  Handle<UiButton> done_button_;
  bool has_started_ = false;

  // The party button.
  Handle<UiButton> party_button_;
  Handle<UiImage> party_button_background_image_;
  Handle<UiImage> party_button_icon_;
  bool party_locked_ = false;
  std::shared_ptr<Sprite> unlocked_sprite_;
  Color unlocked_background_color_ = kWhite;
  Color unlocked_text_and_icon_color_ = kBlack;
  std::shared_ptr<Sprite> locked_sprite_;
  Color locked_background_color_ = kBlack;
  Color locked_text_and_icon_color_ = kWhite;

  // The stage. The far and near cameras only mark the two ends of the zoom.
  Handle<Camera> main_camera_;
  Handle<Camera> far_camera_;
  Handle<Camera> near_camera_;
  Handle<UiSlider> camera_slider_;
  /// The first is the local user's.
  std::vector<Handle<SceneObject>> participant_positions_;
  std::vector<Handle<Renderer>> participant_shadows_;
  std::vector<std::string> party_participants_;
  /// By account id.
  std::map<std::string, Mirror> mirrors_;
  bool is_manually_zooming_ = false;
  Tween camera_slider_tweener_;

  // The choices.
  Handle<Renderer> background_renderer_;
  std::string background_color_property_name_ = "Color";
  Handle<UiButton> shuffle_button_;
  Handle<UiRect> button_elements_content_rect_transform_;
  Handle<UiRect> emotes_scroll_rect_transform_, poses_scroll_rect_transform_, background_scroll_rect_transform_;
  Handle<UiToggle> emote_category_toggle_, pose_category_toggle_, background_category_toggle_;
  Handle<UiGrid> emotes_container_, poses_container_, backgrounds_container_;
  Handle<UiToggleGroup> emotes_toggle_group_, poses_toggle_group_, background_toggle_group_;
  Handle<UiText> emote_text_, pose_text_, background_text_;
  Color category_text_color_selected_{0.14f, 0.14f, 0.15f, 1};
  Color category_text_color_unselected_{0.55f, 0.56f, 0.63f, 1};
  int default_emote_index_ = 0;
  int default_pose_index_ = 0;
  int default_background_index_ = 0;
  Choices emotes_{PHOTOSTUDIO_LAST_EMOTE_INDEX};
  Choices poses_{PHOTOSTUDIO_LAST_POSE_INDEX};
  Choices backgrounds_{PHOTOSTUDIO_LAST_BACKGROUND_INDEX};
  Category previous_category_selected_ = Category::None;
  /// An emote ends the pose, so it is followed by that pose again, unless another is about to be chosen.
  bool reset_pose_after_emote_ = false;

  // The photos.
  /// On a canvas of the main camera.
  Handle<UiRect> capture_camera_area_;
  Handle<UiRect> capture_safe_area_;
  Handle<UiButton> capture_button_;
  Handle<UiButton> gallery_button_;
  Handle<SceneObject> gallery_button_loading_spinning_;
  Handle<UiImage> gallery_button_capture_buffer_image_;
  Handle<UiButton> share_button_;
  Handle<UiButton> share_preview_done_button_;
  Handle<Canvas> share_view_canvas_;
  Handle<UiImage> share_background_image_;
  Handle<SceneObject> share_photo_panel_;
  Handle<UiGroup> share_photo_panel_canvas_group_;
  Handle<UiImage> share_photo_image_;
  Handle<SceneObject> share_loading_spinning_;
  /// The photo on show. The next one is taken at its size.
  std::shared_ptr<Texture> capture_buffer_;
  /// From a capture until its card has faded in, so that encoding doesn't make the animation stutter.
  bool is_photo_pending_ = false;
  /// What the share button sends.
  std::optional<ImageModel> last_image_;

  Subscriptions party_events_;
  Subscriptions controls_;
};

}  // namespace tandemere::client
