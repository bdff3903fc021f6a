/*
 * Takes the studio's photos and runs the share view. A capture settles the permission, saves a
 * photo that is still waiting, renders the camera and opens the share view; the new photo is
 * encoded and saved when the card's fade ends, or sooner if the view is shown again or another
 * capture begins. One texture, `capture_buffer_`, serves both the gallery button and the share
 * card, so a new photo replaces the last one's pixels. `is_photo_pending_` says that the buffer
 * holds an unsaved photo, and `last_image_` keeps the encoded one that sharing sends.
 */
#include "client/Avatars/Capture/PhotoStudioController.h"
#include "client/KestryBridge/HostServices.h"
#include "client/Shell/Logging/Log.h"
#include "client/Shell/Utility/CameraUtilities.h"
#include "platform/core/Errors.h"
#include "platform/engine/assets/Preferences.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/ui/UiTweens.h"

namespace tandemere::client {
namespace {

constexpr int kPhotoSize = 1024;
/// The host's share sheet takes a moment to cover the button.
constexpr double kShareCooldownSeconds = 0.5;

// The share view opens with a flash, out of which the card drops into place.
constexpr Color kFlash{1, 1, 1, 0.25f};
constexpr Color kDimmed{0, 0, 0, 0.5f};
constexpr float kFlashSeconds = 0.1f;
constexpr float kDimSeconds = 0.9f;
// Counted from the start of the flash, so the card sets off 0.1 seconds after the flash has
// peaked.
constexpr float kCardDelay = 0.2f;
constexpr float kCardSeconds = 0.5f;
constexpr float kCardStartScale = 2;
constexpr float kCardStartDegrees = 45;

bool IsGranted(const Result<PermissionState>& answer) {
  // Success is tested first, because a failed answer has no value to read; it counts as not
  // granted.
  return answer.IsSuccess() && answer.Value() == PermissionState::GRANTED;
}

/// Switches a button off for as long as the result lives, so that it comes back however its task ends.
[[nodiscard]] auto Suspend(const Handle<UiButton>& button) {
  // The result must be kept in a named local, as a discarded one would switch the button back on
  // at once. The guard holds its own copy of the handle and tests it, because the button may be
  // gone by the time a task ends.
  button->SetInteractable(false);
  return ScopeExit([button] {
    if (button) button->SetInteractable(true);
  });
}

/// Shows a loading indicator for as long as the result lives.
[[nodiscard]] auto Spin(const Handle<SceneObject>& indicator) {
  indicator->SetActive(true);
  return ScopeExit([indicator] {
    if (indicator) indicator->SetActive(false);
  });
}

std::optional<Image> TryDecode(std::span<const uint8_t> bytes) {
  // No bytes means that there is no photo, which deserves no warning; bytes that can't be decoded
  // are logged. Both give an empty result.
  if (bytes.empty()) return std::nullopt;
  try {
    return Image::Decode(bytes);
  } catch (const std::exception& error) {
    TD_LOG_WARNING("The latest photo can't be shown: {0}", error.what());
    return std::nullopt;
  }
}

}  // namespace

void PhotoStudioController::DescribeCapture(Fields<PhotoStudioController>& fields) {
  using Self = PhotoStudioController;
  fields.Required("captureCameraArea", &Self::capture_camera_area_);
  fields.Required("captureSafeArea", &Self::capture_safe_area_);
  fields.Required("captureButton", &Self::capture_button_);
  fields.Required("galleryButton", &Self::gallery_button_);
  fields.Required("galleryButtonLoadingSpinning", &Self::gallery_button_loading_spinning_);
  fields.Required("galleryButtonCaptureBufferImage", &Self::gallery_button_capture_buffer_image_);
  fields.Required("shareButton", &Self::share_button_);
  fields.Required("sharePreviewDoneButton", &Self::share_preview_done_button_);
  fields.Required("shareViewCanvas", &Self::share_view_canvas_);
  fields.Required("shareBackgroundImage", &Self::share_background_image_);
  fields.Required("sharePhotoPanel", &Self::share_photo_panel_);
  fields.Required("sharePhotoPanelCanvasGroup", &Self::share_photo_panel_canvas_group_);
  fields.Required("sharePhotoImage", &Self::share_photo_image_);
  fields.Required("shareLoadingSpinning", &Self::share_loading_spinning_);
  fields.Injected(&Self::permissions_manager_);
  fields.Injected(&Self::photos_helper_);
  fields.Injected(&Self::share_helper_);
  fields.Injected(&Self::render_system_);
}

void PhotoStudioController::InitializeCapture() {
  capture_buffer_ = std::make_shared<Texture>(Image(kPhotoSize, kPhotoSize));
  controls_ += capture_button_->Clicked.Subscribe(this, &PhotoStudioController::OnClickCapture);
  controls_ += gallery_button_->Clicked.Subscribe(this, &PhotoStudioController::OnClickGallery);
  controls_ += share_button_->Clicked.Subscribe(this, &PhotoStudioController::OnClickSharePreview);
  controls_ += share_preview_done_button_->Clicked.Subscribe(this, &PhotoStudioController::OnClickSharePreviewDone);
  // The buffer is blank at first, so the button stays off and its image hidden until `ShowPhoto`
  // has something to show.
  gallery_button_->SetInteractable(false);
  gallery_button_capture_buffer_image_->SetEnabled(false);

  // Started after the two lines above, because its `ShowPhoto` undoes both. The share view doesn't
  // wait for it.
  Run(InitializeLatestImageIfPossibleAsync());
  InitializeShareView();
}

void PhotoStudioController::InitializeShareView() {
  share_view_canvas_->SetEnabled(false);
  // A stored value other than zero reopens the view without its animation. `ShowShareView` deletes
  // the preference, so one stored request works once.
  if (preferences_->GetInt(PHOTOSTUDIO_SHOWING_SHARE_VIEW) != 0) ShowShareView(false);
}

Task<> PhotoStudioController::InitializeLatestImageIfPossibleAsync() {
  // Both indicators go out when the coroutine ends, whichever exit it takes.
  const auto gallery_loading = Spin(gallery_button_loading_spinning_);
  const auto share_loading = Spin(share_loading_spinning_);
  const auto permission = co_await permissions_manager_->WritePhotosStoragePermissionState(DestructionToken());
  if (!IsGranted(permission)) co_return;

  const auto latest = co_await photos_helper_->GetLatestImage(DestructionToken());
  // Worked out after the wait, because the user can take a photo while the latest one is being
  // fetched, and the older photo must not replace it. The flag covers a photo that is still
  // unsaved, `last_image_` one that has been saved.
  const bool has_newer_photo = is_photo_pending_ || last_image_;
  if (latest.IsFailure() || has_newer_photo) co_return;
  if (std::optional<Image> photo = TryDecode(latest.Value().ImageBytes)) {
    // Kept only once it has been decoded, so a photo that can't be shown isn't offered for sharing
    // either.
    last_image_ = latest.Value();
    ShowPhoto(std::move(*photo));
  }
}

Task<> PhotoStudioController::DoOnClickCapture() {
  // Lasts through the permission prompts too, so a second click can't start another capture
  // meanwhile.
  const auto busy = Suspend(capture_button_);
  auto permission = co_await permissions_manager_->WritePhotosStoragePermissionState(DestructionToken());
  if (!IsGranted(permission)) {
    // The user is asked only when the permission isn't there yet; a refusal ends the task without
    // a photo.
    permission = co_await permissions_manager_->RequestPhotosWriteStoragePermission(DestructionToken());
  }
  if (!IsGranted(permission)) co_return;

  // Must come before the capture, which overwrites the buffer from which the waiting photo is
  // encoded.
  SavePendingPhoto();
  CaptureScreenshot();
  ShowShareView(true);
}

void PhotoStudioController::CaptureScreenshot() {
  // The frame's canvas must catch up with the camera, and then stay out of the picture.
  Canvas& viewfinder = Canvas::RootOf(capture_camera_area_->Object());
  viewfinder.Refresh();
  // Measured from the capture area, so it relies on the refresh above and must come before the
  // canvas is switched off.
  main_camera_->SetProjection(CameraUtilities::GetCroppedProjection(*main_camera_, *capture_camera_area_));
  viewfinder.SetEnabled(false);
  // Restores the projection and the canvas even if the rendering throws.
  const ScopeExit restore([&] {
    main_camera_->ResetProjection();
    viewfinder.SetEnabled(true);
  });
  ShowPhoto(render_system_->Capture(*main_camera_, capture_buffer_->Width(), capture_buffer_->Height(),
                                    photo_studio_library_->KestryLogo.get()));
}

void PhotoStudioController::ShowPhoto(Image photo) {
  capture_buffer_->SetPixels(std::move(photo));
  gallery_button_capture_buffer_image_->SetTexture(capture_buffer_);
  gallery_button_capture_buffer_image_->SetEnabled(true);
  share_photo_image_->SetTexture(capture_buffer_);
  share_photo_image_->SetColor(kWhite);
  gallery_button_->SetInteractable(true);
}

void PhotoStudioController::ShowShareView(bool play_animations) {
  preferences_->Delete(PHOTOSTUDIO_SHOWING_SHARE_VIEW);
  // The fade that is stopped here would have ended by saving its photo.
  SavePendingPhoto();
  // Running tweens must stop before the values below are set, or they would go on overwriting
  // them.
  tween::KillAll(*share_background_image_);
  tween::KillAll(*share_photo_panel_);
  tween::KillAll(*share_photo_panel_canvas_group_);

  share_view_canvas_->SetEnabled(true);
  // These values are the finished look, and the animations end on the same ones, so the view is
  // complete without them.
  share_background_image_->SetColor(kDimmed);
  share_photo_panel_->SetLocalScale(kOne);
  share_photo_panel_->SetLocalRotation(kIdentity);
  share_photo_panel_canvas_group_->Alpha = 1;
  if (play_animations) AnimateShareView();
}

void PhotoStudioController::AnimateShareView() {
  UiImage& backdrop = *share_background_image_;
  const auto dim = [&backdrop] { tween::Tint(backdrop, kDimmed, kDimSeconds).WithEase(Ease::OutExpo); };
  // The flash takes 0.1 seconds and then starts the dimming, which takes 0.9, so the backdrop
  // settles after about one second.
  tween::Tint(backdrop, kFlash, kFlashSeconds).From(kFlash.WithAlpha(0)).WithEase(Ease::InExpo).WhenDone(dim);

  const auto drop = [](const Tween& motion) { return motion.WithDelay(kCardDelay).WithEase(Ease::OutExpo); };
  // The card shrinks from twice its size to its own between 0.2 and 0.7 seconds, while it turns
  // upright from 45 degrees and fades in.
  drop(tween::Scale(*share_photo_panel_, kOne, kCardSeconds).From(Vec3(kCardStartScale)));
  drop(tween::RotateLocal(*share_photo_panel_, kIdentity, kCardSeconds).From(Euler(0, 0, kCardStartDegrees)));
  // Raised only here, after `ShowShareView` has made its own call to `SavePendingPhoto`, so the
  // new photo's encoding waits until the card has landed. If the fade is cut short, the flag is
  // still up for the next call to find.
  is_photo_pending_ = true;
  drop(tween::Fade(*share_photo_panel_canvas_group_, 1, kCardSeconds).From(0)).WhenDone([this] { SavePendingPhoto(); });
}

void PhotoStudioController::SavePendingPhoto() {
  // Reads and clears the flag in one step, so of several calls for the same photo only the first
  // saves it.
  if (!std::exchange(is_photo_pending_, false)) return;
  last_image_ = ImageModel{capture_buffer_->Pixels().EncodeJpeg(), MimeType::JPEG};
  // Another member can end the party, and so close the studio, at any moment.
  photos_helper_->SaveImageInBackground(*last_image_);
}

Task<> PhotoStudioController::ShareImageFromTextureAsync() {
  // There is nothing to share until a photo has been saved or the latest one loaded.
  if (!last_image_) co_return;
  const auto busy = Suspend(share_button_);
  // The host tells the user of its own failures.
  co_await share_helper_->ShareImage(*last_image_, std::nullopt, DestructionToken());
  // The button is still off during this wait, as `busy` lives until the coroutine ends.
  co_await Delay(kShareCooldownSeconds);
}

}  // namespace tandemere::client
