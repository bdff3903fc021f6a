#include "client/Space/Onboarding/FlatBuffers/OnboardingMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/onboarding_generated.h"
#include "schemas/onboarding_v2_generated.h"

namespace tandemere::client::onboarding {

namespace wire = tandemere::v1::onboarding;
namespace wire_v2 = tandemere::v2::onboarding;
using tandemere::v1::avatar::avatar_appearance::Appearance;

void AvatarPair::FromFlatBuffer(const TableView& table) {
  using Wire = wire::shuffle_avatars::Request;
  table.Read(Wire::VT_LEFT_APPEARANCE, LeftAvatarAppearance);
  table.Read(Wire::VT_RIGHT_APPEARANCE, RightAvatarAppearance);
}

void AvatarPair::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::shuffle_avatars::Request;
  table.Write(Wire::VT_LEFT_APPEARANCE_TYPE, Appearance::AppearanceV1);
  table.Write(Wire::VT_LEFT_APPEARANCE, LeftAvatarAppearance);
  table.Write(Wire::VT_RIGHT_APPEARANCE_TYPE, Appearance::AppearanceV1);
  table.Write(Wire::VT_RIGHT_APPEARANCE, RightAvatarAppearance);
}

void AvatarPick::FromFlatBuffer(const TableView& table) {
  table.Read(wire::request_avatar_selected::Request::VT_AVATAR_SELECTED, AvatarSelected);
}

void AvatarPick::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::request_avatar_selected::Request;
  table.Write(Wire::VT_AVATAR_SELECTED_TYPE, Appearance::AppearanceV1);
  table.Write(Wire::VT_AVATAR_SELECTED, AvatarSelected);
}

void v2::FBSetOnboardingStepRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire_v2::set_onboarding_step::Request::VT_STEP, Step);
}

void v2::FBSetOnboardingStepRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire_v2::set_onboarding_step::Request::VT_STEP, Step);
}

}  // namespace tandemere::client::onboarding
