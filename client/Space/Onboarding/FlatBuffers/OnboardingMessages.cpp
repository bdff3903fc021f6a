/*
 * Ties the plain message structs to the FlatBuffers tables they travel in, pairing each member
 * with its slot in the table.
 */
#include "client/Space/Onboarding/FlatBuffers/OnboardingMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/onboarding_generated.h"
#include "schemas/onboarding_v2_generated.h"

namespace tandemere::client::onboarding {

namespace wire = tandemere::v1::onboarding;
namespace wire_v2 = tandemere::v2::onboarding;

// The requests of both generations derive from this struct, so the first generation's table serves
// for the second as well.
TD_MESSAGE_FIELDS(AvatarPair, wire::shuffle_avatars::Request, TD_APPEARANCE(LeftAvatarAppearance, VT_LEFT_APPEARANCE),
                  TD_APPEARANCE(RightAvatarAppearance, VT_RIGHT_APPEARANCE));

TD_MESSAGE_FIELDS(AvatarPick, wire::request_avatar_selected::Request,
                  TD_APPEARANCE(AvatarSelected, VT_AVATAR_SELECTED));

TD_MESSAGE_FIELDS(v2::FBSetOnboardingStepRequest, wire_v2::set_onboarding_step::Request, TD_FIELD(Step, VT_STEP));

}  // namespace tandemere::client::onboarding
