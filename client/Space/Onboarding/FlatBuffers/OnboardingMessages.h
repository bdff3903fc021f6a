#pragma once

#include <cstdint>

#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"
#include "client/KestryBridge/FlatBuffers/CommonModels.h"
#include "platform/core/Enum.h"

namespace tandemere::client::onboarding {

/// The two avatars to offer side by side. Both generations of the protocol lay this table out alike.
struct AvatarPair {
  FBAvatarAppearance LeftAvatarAppearance;
  FBAvatarAppearance RightAvatarAppearance;

  TD_MESSAGE_MODEL;
};

/// The avatar that the user picked. Both generations of the protocol lay this table out alike.
struct AvatarPick {
  FBAvatarAppearance AvatarSelected;

  TD_MESSAGE_MODEL;
};

/// The first generation shows and hides the shuffler with messages of its own.
namespace v1 {

using FBShowOnboardingRequest = EmptyMessage<MessagePayload::onboarding_show_onboarding_Request>;
using FBShowOnboardingResponse = ResultMessage<MessagePayload::onboarding_show_onboarding_Response>;

using FBHideOnboardingRequest = EmptyMessage<MessagePayload::onboarding_hide_onboarding_Request>;
using FBHideOnboardingResponse = ResultMessage<MessagePayload::onboarding_hide_onboarding_Response>;

using FBShowAvatarShuffleRequest = EmptyMessage<MessagePayload::onboarding_show_avatar_shuffler_Request>;
using FBShowAvatarShuffleResponse = ResultMessage<MessagePayload::onboarding_show_avatar_shuffler_Response>;

using FBHideAvatarShuffleRequest = EmptyMessage<MessagePayload::onboarding_hide_avatar_shuffler_Request>;
using FBHideAvatarShuffleResponse = ResultMessage<MessagePayload::onboarding_hide_avatar_shuffler_Response>;

struct FBShuffleAvatarsRequest : AvatarPair {
  static constexpr auto kPayload = MessagePayload::onboarding_shuffle_avatars_Request;
};
using FBShuffleAvatarsResponse = ResultMessage<MessagePayload::onboarding_shuffle_avatars_Response>;

struct FBAvatarSelectedRequest : AvatarPick {
  static constexpr auto kPayload = MessagePayload::onboarding_request_avatar_selected_Request;
};
using FBAvatarSelectedResponse = ResultMessage<MessagePayload::onboarding_request_avatar_selected_Response>;

}  // namespace v1

/// The second generation moves between steps instead.
namespace v2 {

using FBShowOnboardingRequest = EmptyMessage<MessagePayload::v2_onboarding_show_onboarding_Request>;
using FBShowOnboardingResponse = ResultMessage<MessagePayload::v2_onboarding_show_onboarding_Response>;

using FBHideOnboardingRequest = EmptyMessage<MessagePayload::v2_onboarding_hide_onboarding_Request>;
using FBHideOnboardingResponse = ResultMessage<MessagePayload::v2_onboarding_hide_onboarding_Response>;

struct FBShuffleAvatarsRequest : AvatarPair {
  static constexpr auto kPayload = MessagePayload::v2_onboarding_shuffle_avatars_Request;
};
using FBShuffleAvatarsResponse = ResultMessage<MessagePayload::v2_onboarding_shuffle_avatars_Response>;

struct FBAvatarSelectedRequest : AvatarPick {
  static constexpr auto kPayload = MessagePayload::v2_onboarding_request_avatar_selected_Request;
};
using FBAvatarSelectedResponse = ResultMessage<MessagePayload::v2_onboarding_request_avatar_selected_Response>;

enum class Step : int8_t { Shuffler, Editor, Complete };
TD_ENUM_NAMES(Step, Shuffler, Editor, Complete)
enum class SetOnboardingStepResult : int8_t { OK, AlreadyOnStep, UnableToReachStep };

/// The host moves the onboarding to another step.
struct FBSetOnboardingStepRequest {
  static constexpr auto kPayload = MessagePayload::v2_onboarding_set_onboarding_step_Request;

  v2::Step Step = v2::Step::Shuffler;

  TD_MESSAGE_MODEL;
};

using FBSetOnboardingStepResponse =
    ResultMessage<MessagePayload::v2_onboarding_set_onboarding_step_Response, SetOnboardingStepResult>;

}  // namespace v2

}  // namespace tandemere::client::onboarding
