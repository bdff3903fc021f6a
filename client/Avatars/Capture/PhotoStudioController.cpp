/*
 * Ties the photo studio to the app around it: it binds the authored fields, follows the party
 * through cache events, asks the host to lock or unlock the party, and undoes its effects when the
 * studio closes. OnEnable subscribes to the caches, and OnStart fills the stage before it wires up
 * the controls and tells the host. On the way out, Dispose returns the borrowed avatars, while
 * OnDestroy resets the local user's look and sends the matching dismissal. The rest registers the
 * studio's types, and reads and checks the library of choices.
 */
#include "client/Avatars/Capture/PhotoStudioController.h"

#include "client/Avatars/Actions/ActionLibrary.h"
#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/Capture/FlatBuffers/CaptureMessages.h"
#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/PartyCache/LocalPartyCircle.h"
#include "client/Avatars/PartyCache/PartyCache.h"
#include "client/Avatars/UserCache/UserCache.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "platform/engine/assets/Preferences.h"
#include "platform/engine/input/InputState.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/engine/ui/Controls.h"

namespace tandemere::client {
namespace {

// In pixels.
constexpr float SAFE_MARGIN_TOP = 15;
constexpr float SAFE_MARGIN_BOTTOM = 15;

/// The open map's, or none. The studio is a scene of its own, which can't have the map's injected.
Handle<ILocalPartyCircle> FindLocalPartyCircle(const Scenes& scenes) {
  ILocalPartyCircle* circle = scenes.FindComponent<ILocalPartyCircle>();
  if (!circle) return nullptr;
  // The handle needs the Component behind the interface, so an implementation that isn't one makes
  // the cast throw.
  return Handle<ILocalPartyCircle>(circle, dynamic_cast<Component&>(*circle));
}

}  // namespace

void PhotoStudioController::Describe(Fields<PhotoStudioController>& fields) {
  using Self = PhotoStudioController;
  fields.Required("photoStudioLibrary", &Self::photo_studio_library_);
  fields.Required("commonViewRectTransform", &Self::common_view_rect_transform_);
  fields.Required("doneButton", &Self::done_button_);
  fields.Required("partyButton", &Self::party_button_);
  fields.Required("partyButtonBackgroundImage", &Self::party_button_background_image_);
  fields.Required("partyButtonIcon", &Self::party_button_icon_);
  fields.Authored("partyLocked", &Self::party_locked_);
  fields.Required("unlockedSprite", &Self::unlocked_sprite_);
  fields.Authored("unlockedBackgroundColor", &Self::unlocked_background_color_);
  fields.Authored("unlockedTextAndIconColor", &Self::unlocked_text_and_icon_color_);
  fields.Required("lockedSprite", &Self::locked_sprite_);
  fields.Authored("lockedBackgroundColor", &Self::locked_background_color_);
  fields.Authored("lockedTextAndIconColor", &Self::locked_text_and_icon_color_);
  fields.Injected(&Self::party_cache_);
  fields.Injected(&Self::user_cache_);
  fields.Injected(&Self::local_user_data_manager_);
  fields.Injected(&Self::kestry_bridge_system_);
  fields.Injected(&Self::local_user_action_controller_);
  fields.Injected(&Self::preferences_);
  fields.Injected(&Self::scenes_);
  fields.Injected(&Self::screen_);
  DescribeStage(fields);
  DescribeChoices(fields);
  DescribeCapture(fields);
}

void PhotoStudioController::OnEnable() {
  party_events_ += party_cache_->OnUpdateParticipants.Subscribe([this](const std::string& party_id, auto) {
    // The local party's id is looked up at each event, so a change of party needs no new
    // subscription.
    if (party_id == local_user_data_manager_->PartyID()) HandleUpdateParticipants();
  });
  party_events_ += party_cache_->OnUpdatePrivacyMode.Subscribe(this, &PhotoStudioController::HandleUpdatePrivacyMode);
  // A member's look can arrive after they do. Their view, which hears of it first, has an avatar to copy by now.
  party_events_ += user_cache_->OnUpdateUserAvatar.Subscribe([this](const auto&, const auto&) { UpdateStage(); });
}

void PhotoStudioController::OnStart() {
  has_started_ = true;
  // Must come before InitializeButtons, since the pages take their width from a view that is
  // fitted here.
  FitSafeArea();
  HandleUpdateParticipants();
  const PartyPrivacyMode* mode = party_cache_->TryGetPartyPrivacyMode(local_user_data_manager_->PartyID());
  // While the privacy mode is unknown, the authored party_locked_ decides how the button looks.
  SetPartyButtonStatus(mode ? *mode == PartyPrivacyMode::Locked : party_locked_);

  breakout_party_manager_ = FindLocalPartyCircle(*scenes_);
  if (breakout_party_manager_) breakout_party_manager_->RegisterPhotoboothController(*this);

  InitializeButtons();
  InitializeSlider();
  InitializeCapture();
  kestry_bridge_system_->SendRequestToNative(FBRequestShowPhotoboothRequest{});
}

void PhotoStudioController::Dispose() {
  // The events go first, as an update that came later could borrow copies anew. ReleaseMirror
  // removes the entry it is given, which is what ends the loop below.
  party_events_.Reset();
  while (!mirrors_.empty()) ReleaseMirror(mirrors_.begin()->first);
}

void PhotoStudioController::OnDestroy() {
  controls_.Reset();
  // Without OnStart there was no registration and no request to show the studio, so there is
  // nothing to undo.
  if (!has_started_) return;
  SavePendingPhoto();
  // The pose comes second because an emote ends the pose.
  PlayAction(*photo_studio_library_->EmotesArray.front());
  PlayAction(*photo_studio_library_->PosesArray.front());
  if (breakout_party_manager_) breakout_party_manager_->UnregisterPhotoboothController();
  kestry_bridge_system_->SendRequestToNative(FBRequestDismissPhotoboothRequest{});
}

void PhotoStudioController::OnPause(bool /*paused*/) {
  // Written on pausing and on resuming alike, so it holds the state at the latest of either.
  preferences_->SetInt(PHOTOSTUDIO_SHOWING_SHARE_VIEW, share_view_canvas_->IsEnabled() ? 1 : 0);
}

void PhotoStudioController::FitSafeArea() {
  // Kept at 1 or more, because the anchors below divide by it. They are fractions of the screen:
  // an area that begins 100 pixels up a screen of 2000 gets a lower anchor of 0.05.
  const Vec2 size = glm::max(screen_->Size(), 1.0f);
  Rect area = screen_->SafeArea();
  if (area.Y <= 0) area.Y += SAFE_MARGIN_BOTTOM;
  if (area.Max().y >= size.y) area.Height -= SAFE_MARGIN_TOP;
  for (UiRect* view : {common_view_rect_transform_.Get(), capture_safe_area_.Get()}) {
    view->SetAnchors(area.Min() / size, area.Max() / size);
  }
}

void PhotoStudioController::InitializeButtons() {
  controls_ += party_button_->Clicked.Subscribe(this, &PhotoStudioController::OnClickParty);
  controls_ += done_button_->Clicked.Subscribe(this, &PhotoStudioController::OnClickExit);
  InitializeChoices();
}

// Called by the done button and by OnQuit, so the choices are there to restore only after the
// studio has ended in some other way. A new preference key must be added to this list, or it would
// outlive both.
void PhotoStudioController::DeleteStoredValues() {
  for (const char* key : {PHOTOSTUDIO_LAST_CATEGORY, PHOTOSTUDIO_LAST_EMOTE_INDEX, PHOTOSTUDIO_LAST_BACKGROUND_INDEX,
                          PHOTOSTUDIO_LAST_POSE_INDEX, PHOTOSTUDIO_ZOOM_LEVEL, PHOTOSTUDIO_SHOWING_SHARE_VIEW}) {
    preferences_->Delete(key);
  }
}

void PhotoStudioController::HandleUpdateParticipants() {
  // Comes first, because AutoZoom counts the party_participants_ that this refreshes.
  UpdateStage();
  AutoZoom();
}

void PhotoStudioController::HandleUpdatePrivacyMode(const std::string& party_id, PartyPrivacyMode mode) {
  if (party_id == local_user_data_manager_->PartyID()) SetPartyButtonStatus(mode == PartyPrivacyMode::Locked);
}

void PhotoStudioController::SetPartyButtonStatus(bool locked) {
  // Remembered because OnClickParty asks for the opposite.
  party_locked_ = locked;
  party_button_icon_->SetSprite(locked ? locked_sprite_ : unlocked_sprite_);
  party_button_icon_->SetColor(locked ? locked_text_and_icon_color_ : unlocked_text_and_icon_color_);
  party_button_background_image_->SetColor(locked ? locked_background_color_ : unlocked_background_color_);
}

// Changes nothing here but asks the host. The button and party_locked_ follow when the cache
// reports the new mode, so two clicks before that ask for the same mode twice.
void PhotoStudioController::OnClickParty() {
  const PartyPrivacyMode wanted = party_locked_ ? PartyPrivacyMode::Unlocked : PartyPrivacyMode::Locked;
  kestry_bridge_system_->SendRequestToNative(FBRequestPartyUpdateRequest{local_user_data_manager_->PartyID(), wanted});
}

void PhotoStudioController::OnClickExit() {
  // A zoom that is still running would store its level again.
  camera_slider_tweener_.Kill();
  DeleteStoredValues();
  if (breakout_party_manager_) breakout_party_manager_->LeaveLocalParty();
}

namespace {

// Puts the controller that stands in the scene into the container, bound by its interfaces too.
// One of them is IDisposable, through which Dispose can be reached.
class PhotoStudioInstaller final : public Installer {
 public:
  static void Describe(Fields<PhotoStudioInstaller>& fields) {
    fields.Required("photoStudioController", &PhotoStudioInstaller::photo_studio_controller_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<PhotoStudioController>().FromInstance(photo_studio_controller_).WithInterfaces().Eager();
  }

  Handle<PhotoStudioController> photo_studio_controller_;
};

}  // namespace

void RegisterPhotoStudio(Engine& engine) {
  engine.Register<PhotoStudioInstaller, PhotoStudioController, PhotoStudioElementButton>();
  // PhotoStudioAction isn't listed, since the library holds actions as one of its two subclasses.
  engine.Register<PhotoStudioLibrary, PhotoStudioEmote, PhotoStudioPose, PhotoStudioBackgroundColor>();
}

// Serves PhotoStudioEmote and PhotoStudioPose, which inherit it. The animation isn't a required
// field, and PlayAction skips an entry without one.
void PhotoStudioAction::Describe(Fields<PhotoStudioAction>& fields) {
  fields.Required("Sprite", &PhotoStudioAction::Sprite);
  fields.Authored("ActionStateAnimationAsset", &PhotoStudioAction::ActionStateAnimationAsset);
}

void PhotoStudioBackgroundColor::Describe(Fields<PhotoStudioBackgroundColor>& fields) {
  fields.Authored("Color", &PhotoStudioBackgroundColor::Color);
}

void PhotoStudioLibrary::Describe(Fields<PhotoStudioLibrary>& fields) {
  fields.Required("kestryLogo", &PhotoStudioLibrary::KestryLogo);
  fields.Required("elementButtonTemplate", &PhotoStudioLibrary::ElementButtonTemplate);
  fields.Required("emotes", &PhotoStudioLibrary::EmotesArray);
  fields.Required("poses", &PhotoStudioLibrary::PosesArray);
  fields.Required("backgroundColors", &PhotoStudioLibrary::BackgroundColorsArray);
}

void PhotoStudioLibrary::OnLoaded(const Node& json) {
  // Other methods rely on this: OnDestroy calls front() on the emotes and poses, and
  // OnClickShuffle takes a remainder by the number of buttons, which must not be 0.
  if (EmotesArray.empty() || PosesArray.empty() || BackgroundColorsArray.empty()) {
    json.Fail("the studio needs at least one emote, one pose and one background colour");
  }
}

// The three are required because AddButton and CreateElementButtons use them without testing for
// null.
void PhotoStudioElementButton::Describe(Fields<PhotoStudioElementButton>& fields) {
  fields.Required("toggle", &PhotoStudioElementButton::Toggle);
  fields.Required("icon", &PhotoStudioElementButton::Icon);
  fields.Required("background", &PhotoStudioElementButton::Background);
}

}  // namespace tandemere::client
