/*
 * Fills three side-by-side pages with toggle buttons for the library's emotes, poses and backdrop
 * colours, and acts on the one that is picked. The stored choices are applied at the start through
 * the same handlers that clicks use. Those handlers record the choice in its Choices and in the
 * preferences, then play an action or tint the backdrop. An entry is known throughout by its
 * position in the library's list, which serves as its button's index, as Current and as the stored
 * value.
 */
#include <cmath>

#include "client/Avatars/Actions/ActionLibrary.h"
#include "client/Avatars/Actions/LocalUserActionController.h"
#include "client/Avatars/Capture/PhotoStudioController.h"
#include "platform/engine/assets/Preferences.h"
#include "platform/engine/math/Math.h"
#include "platform/engine/ui/UiTweens.h"

namespace tandemere::client {
namespace {

constexpr float kPageTurnSeconds = 0.25f;

/// The side of the square cells that fill a row exactly, as many as fit at the grid's own size.
float FittedCellSize(const UiGrid& grid, float width) {
  // N cells have N - 1 gaps between them, so one gap is added to the room and a column counts as
  // cell plus gap. With width 320, padding 20, spacing 10 and cells of 70, the room is 310, which
  // holds 3 columns of 80, and the cells grow to 310 / 3 - 10 = 93.3. At least one column is kept,
  // so that a narrow page doesn't divide by zero.
  const float room = width - grid.Padding.Total().x + grid.Spacing.x;
  const float columns = std::max(std::floor(room / (grid.CellSize.x + grid.Spacing.x)), 1.0f);
  return room / columns - grid.Spacing.x;
}

}  // namespace

void PhotoStudioController::DescribeChoices(Fields<PhotoStudioController>& fields) {
  using Self = PhotoStudioController;
  fields.Required("backgroundRenderer", &Self::background_renderer_);
  fields.Authored("backgroundColorPropertyName", &Self::background_color_property_name_);
  fields.Required("shuffleButton", &Self::shuffle_button_);
  fields.Required("buttonElementsContentRectTransform", &Self::button_elements_content_rect_transform_);
  fields.Authored("categoryTextColor_Selected", &Self::category_text_color_selected_);
  fields.Authored("categoryTextColor_Unselected", &Self::category_text_color_unselected_);

  fields.Required("emoteCategoryToggle", &Self::emote_category_toggle_);
  fields.Required("emoteText", &Self::emote_text_);
  fields.Required("emotesScrollRectTransform", &Self::emotes_scroll_rect_transform_);
  fields.Required("emotesContainer", &Self::emotes_container_);
  fields.Required("emotesToggleGroup", &Self::emotes_toggle_group_);
  fields.Authored("defaultEmoteIndex", &Self::default_emote_index_);

  fields.Required("poseCategoryToggle", &Self::pose_category_toggle_);
  fields.Required("poseText", &Self::pose_text_);
  fields.Required("posesScrollRectTransform", &Self::poses_scroll_rect_transform_);
  fields.Required("posesContainer", &Self::poses_container_);
  fields.Required("posesToggleGroup", &Self::poses_toggle_group_);
  fields.Authored("defaultPoseIndex", &Self::default_pose_index_);

  fields.Required("backgroundCategoryToggle", &Self::background_category_toggle_);
  fields.Required("backgroundText", &Self::background_text_);
  fields.Required("backgroundScrollRectTransform", &Self::background_scroll_rect_transform_);
  fields.Required("backgroundsContainer", &Self::backgrounds_container_);
  fields.Required("backgroundToggleGroup", &Self::background_toggle_group_);
  fields.Authored("defaultBackgroundIndex", &Self::default_background_index_);
}

void PhotoStudioController::InitializeChoices() {
  controls_ += shuffle_button_->Clicked.Subscribe(this, &PhotoStudioController::OnClickShuffle);
  const auto add_tab = [this](UiToggle& toggle, Category category) {
    controls_ += toggle.Changed.Subscribe([this, category](bool on) {
      if (on) OnClickCategory(category);
    });
  };
  add_tab(*emote_category_toggle_, Category::Emote);
  add_tab(*pose_category_toggle_, Category::Pose);
  add_tab(*background_category_toggle_, Category::Background);

  // The order matters: RestoreChoices slides to a page that LayOutPages has placed, and selects
  // buttons that CreateElementButtons has added.
  LayOutPages();
  CreateElementButtons();
  RestoreChoices();
}

// Puts the pages in a row on the strip: emotes, poses, backdrops. The strip is held by its left
// edge and the pages by their middles, so at width 300 they are centred at 150, 450 and 750.
// OnClickCategory counts on both pivots.
void PhotoStudioController::LayOutPages() {
  const float width = common_view_rect_transform_->Width();
  UiRect& strip = *button_elements_content_rect_transform_;
  strip.SetWidth(3 * width);
  strip.SetPivot({0, 0.5f});
  strip.SetAnchoredPosition({0, strip.AnchoredPosition().y});

  float middle = width / 2;
  for (const auto& page :
       {emotes_scroll_rect_transform_, poses_scroll_rect_transform_, background_scroll_rect_transform_}) {
    page->SetWidth(width);
    page->SetPivot({0.5f, 1});
    page->SetAnchoredPosition({middle, 0});
    middle += width;
  }

  // The emote grid's padding, spacing and cell size decide for all three pages.
  const Vec2 cell(FittedCellSize(*emotes_container_, width));
  for (const auto& grid : {emotes_container_, poses_container_, backgrounds_container_}) grid->CellSize = cell;
}

void PhotoStudioController::CreateElementButtons() {
  using Self = PhotoStudioController;
  for (const auto& emote : photo_studio_library_->EmotesArray) {
    AddButton(emotes_, *emotes_container_, *emotes_toggle_group_, &Self::OnClickEmoteElement)
        .Icon->SetSprite(emote->Sprite);
  }
  for (const auto& pose : photo_studio_library_->PosesArray) {
    AddButton(poses_, *poses_container_, *poses_toggle_group_, &Self::OnClickPoseElement).Icon->SetSprite(pose->Sprite);
  }
  for (const auto& background : photo_studio_library_->BackgroundColorsArray) {
    const PhotoStudioElementButton& button =
        AddButton(backgrounds_, *backgrounds_container_, *background_toggle_group_, &Self::OnClickBackgroundElement);
    button.Icon->SetEnabled(false);
    button.Background->SetColor(background->Color);
  }
}

PhotoStudioElementButton& PhotoStudioController::AddButton(Choices& choices, UiGrid& container, UiToggleGroup& group,
                                                           void (PhotoStudioController::*on_click)(int index)) {
  SceneObject& object = photo_studio_library_->ElementButtonTemplate->Instantiate(container.Object());
  auto& button = object.Require<PhotoStudioElementButton>();
  button.Toggle->SetGroup(&group);
  // Taken before the toggle is added, so the first button gets 0. It matches the library's list as
  // long as buttons are added in that order and none is removed.
  const auto index = static_cast<int>(choices.Toggles.size());
  choices.Toggles.push_back(button.Toggle);
  controls_ += button.Toggle->Changed.Subscribe([this, on_click, index](bool on) {
    if (on) (this->*on_click)(index);
  });
  return button;
}

void PhotoStudioController::RestoreChoices() {
  const auto category = static_cast<Category>(preferences_->GetInt(PHOTOSTUDIO_LAST_CATEGORY));
  // Any stored value other than Pose or Background, None included, opens the emotes.
  OnClickCategory(category == Category::Pose || category == Category::Background ? category : Category::Emote);
  // While the emote is restored, poses_.Current is still -1, and replaying that pose would index
  // the list with it. The flag may go up once a pose has been selected.
  reset_pose_after_emote_ = false;
  OnClickEmoteElement(StoredIndex(emotes_, default_emote_index_));
  OnClickPoseElement(StoredIndex(poses_, default_pose_index_));
  reset_pose_after_emote_ = true;
  OnClickBackgroundElement(StoredIndex(backgrounds_, default_background_index_));
}

// A stored index outside the list gives way to the default: with 5 buttons, 4 is kept but 5 and -1
// are not. The default isn't checked here and must be a valid index, or at() in Select throws.
int PhotoStudioController::StoredIndex(const Choices& choices, int default_index) const {
  const int index = preferences_->GetInt(choices.PreferenceKey, default_index);
  return index >= 0 && index < std::ssize(choices.Toggles) ? index : default_index;
}

void PhotoStudioController::Select(Choices& choices, int index) {
  choices.Toggles.at(index)->SetOnSilently(true);
  choices.Current = index;
  preferences_->SetInt(choices.PreferenceKey, index);
}

void PhotoStudioController::OnClickCategory(Category category) {
  // Stores the new category and tests the old one in one step, so picking the open tab again
  // neither writes the preference nor restarts the slide. The first call passes, as the field
  // starts as None.
  if (std::exchange(previous_category_selected_, category) == category) return;
  preferences_->SetInt(PHOTOSTUDIO_LAST_CATEGORY, static_cast<int>(category));

  const auto update_tab = [&](Category own, UiText& text, UiToggle& toggle, const UiRect& page) {
    text.SetColor(own == category ? category_text_color_selected_ : category_text_color_unselected_);
    if (own != category) return;
    toggle.SetOnSilently(true);
    UiRect& strip = *button_elements_content_rect_transform_;
    // The strip moves left by the page's left edge: for a page centred at 450 with width 300 that
    // is 300, so the strip goes to x = -300. A slide still running is stopped first, or both would
    // move it.
    const float left_edge = page.AnchoredPosition().x - page.Width() / 2;
    tween::KillAll(strip);
    tween::Slide(strip, {-left_edge, strip.AnchoredPosition().y}, kPageTurnSeconds);
  };
  update_tab(Category::Emote, *emote_text_, *emote_category_toggle_, *emotes_scroll_rect_transform_);
  update_tab(Category::Pose, *pose_text_, *pose_category_toggle_, *poses_scroll_rect_transform_);
  update_tab(Category::Background, *background_text_, *background_category_toggle_, *background_scroll_rect_transform_);
}

void PhotoStudioController::OnClickEmoteElement(int index) {
  Select(emotes_, index);
  PlayAction(*photo_studio_library_->EmotesArray[index]);
  if (reset_pose_after_emote_) PlayAction(*photo_studio_library_->PosesArray[poses_.Current]);
}

void PhotoStudioController::OnClickPoseElement(int index) {
  Select(poses_, index);
  PlayAction(*photo_studio_library_->PosesArray[index]);
}

void PhotoStudioController::OnClickBackgroundElement(int index) {
  Select(backgrounds_, index);
  // Starts from the renderer's current block, so that setting the colour leaves its other
  // properties as they are.
  PropertyBlock block = background_renderer_->GetPropertyBlock();
  block.SetColor(PropertyId(background_color_property_name_),
                 photo_studio_library_->BackgroundColorsArray[index]->Color);
  background_renderer_->SetPropertyBlock(block);
}

void PhotoStudioController::OnClickShuffle() {
  const auto choose_another = [](const Choices& choices) {
    const auto count = static_cast<int>(choices.Toggles.size());
    const int index = RandomRange(0, count);
    // Drawing the current entry moves on to the next and wraps around: with 5 entries and 4
    // current, a draw of 4 gives 5 % 5 = 0. A lone entry gives itself again. SetOn isn't silent,
    // so the toggle's Changed handler does the choosing.
    choices.Toggles[index == choices.Current ? (index + 1) % count : index]->SetOn(true);
  };
  reset_pose_after_emote_ = false;
  choose_another(emotes_);
  choose_another(poses_);
  reset_pose_after_emote_ = true;
  choose_another(backgrounds_);
}

void PhotoStudioController::PlayAction(const PhotoStudioAction& action) {
  // An entry may have no animation, and the handle to the action controller can be empty, also
  // when OnDestroy calls this.
  if (!action.ActionStateAnimationAsset || !local_user_action_controller_) return;
  local_user_action_controller_->RequestActionByTriggerID(action.ActionStateAnimationAsset->Name());
}

}  // namespace tandemere::client
