/*
 * Checks that the bridge's message models agree with the FlatBuffers schemas in both directions. A
 * test writes a payload in a short JSON dialect, which Expand turns into real JSON and Envelope
 * into the bytes of an envelope. Decode fills a model from those bytes, Encode writes a model back
 * through TableWriter, and ExpectWrites compares the two envelopes after both are printed as JSON.
 * Round trips cover the bulk of the messages. Further tests look at single members, at enum
 * numbers, at damaged buffers, and at tables that break the schema's rules, which DecodeRaw builds
 * slot by slot.
 */
#include <gmock/gmock.h>

#include "client/Avatars/Actions/FlatBuffers/ActionsMessages.h"
#include "client/Avatars/AudioManager/FlatBuffers/AudioMessages.h"
#include "client/Avatars/Capture/FlatBuffers/CaptureMessages.h"
#include "client/Avatars/ClubCache/FlatBuffers/SpaceMetadataMessages.h"
#include "client/Avatars/LocalUserDataManager/FlatBuffers/GameSelectedMessages.h"
#include "client/Avatars/PartyCache/FlatBuffers/PartyMessages.h"
#include "client/Avatars/TuvletBuilder/FlatBuffers/AvatarEditorMessages.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/KestryBridge/FlatBuffers/Analytics/FBRequestAnalyticEvent.h"
#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"
#include "client/KestryBridge/FlatBuffers/BridgeMessages.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Play/Backpack/FlatBuffers/EquipmentMessages.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Shell/Logging/FlatBuffers/LogMessages.h"
#include "client/Space/BreakoutParty/FlatBuffers/PartyRequestMessages.h"
#include "client/Space/Interactables/FlatBuffers/InteractableMessages.h"
#include "client/Space/Onboarding/FlatBuffers/OnboardingMessages.h"
#include "client/Space/PointOfInterest/FlatBuffers/PositionMessages.h"
#include "client/Space/PopUpInteractions/FlatBuffers/PopUpMessages.h"
#include "client/Space/Portals/FlatBuffers/PortalMessages.h"
#include "client/Space/SpaceCustomization/FlatBuffers/CustomizationMessages.h"
#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "schemas/EnvelopeJson.h"
#include "tests/support/LogCapture.h"

// The envelopes here are made and printed by FlatBuffers' own parser from the schemas, independently of the models.
namespace tandemere::client {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;

/// JSON with single quotes, "#name" for an id, and "$LOOK" and "$USER" for a full appearance and a participant.
std::string Expand(std::string json) {
  // The order of these replacements matters, because a text put in may hold names that are
  // replaced later: $USER brings in $LOOK, $LOOK brings in $NINE and $BARE, and $NINE brings in
  // $BARE and $RGBA. Moving one up would leave its name standing in the result.
  json = core::Replace(
      json, "$USER",
      "{account_id:#u1,display_name:'Ana',media_status:{is_sending_audio:True,"
      "is_speaking:False,is_muted:true},avatar_appearance_type:AppearanceV1,avatar_appearance:$LOOK,is_blocked:true}");
  // Six parts follow the nine of $NINE. They are kept apart so that a test can leave them out by
  // asking for {$NINE} alone.
  json = core::Replace(
      json, "$LOOK",
      "{$NINE,hair:{type:Hair,$BARE},eyebrows:{type:Eyebrows,$BARE},"
      "beard:{type:Beard,$BARE},glasses:{type:Glasses,$BARE},hat:{type:Hat,$BARE},earrings:{type:Earrings,$BARE}}");
  json = core::Replace(
      json, "$NINE",
      "body:{type:Body,model_id:#body,colors:[{color_key:'skin',color:$RGBA}],"
      "scalars:[{scalar_key:'size',value:0.5}]},eyes:{type:Eyes,$BARE},nose:{type:Nose,$BARE},mouth:{type:Mouth,$BARE},"
      "ears:{type:Ears,$BARE},clothing_top:{type:ClothingTop,$BARE},clothing_bottom:{type:ClothingBottom,$BARE},"
      "shoes:{type:Shoes,$BARE},gloves:{type:Gloves,$BARE}");
  json = core::Replace(json, "$BARE", "colors:[],scalars:[]");
  // The four channels all differ, so a model that swaps two of them fails the comparison.
  json = core::Replace(json, "$RGBA", "{R:1,G:0.5,B:0.25,A:0.75}");
  // Ids are expanded after the names above, since those texts contain ids too. Each pass removes
  // one '#' and puts none back, so the loop ends.
  for (size_t at; (at = json.find('#')) != std::string::npos;) {
    // An id runs up to the next comma or closing bracket, and the length counts the '#'. For
    // "#u1," it is 3, so the two characters after the '#' are taken and the result is
    // {uuidString:'u1'}.
    const size_t length = json.find_first_of(",]}", at) - at;
    json.replace(at, length, "{uuidString:'" + json.substr(at + 1, length - 1) + "'}");
  }
  // Quotes are turned last so that those added around the ids are turned as well. No payload can
  // therefore contain an apostrophe as text.
  return core::Replace(json, "'", "\"");
}

// Wraps a payload in an envelope whose type comes from the model's own kPayload, so one text can
// serve many models. The request id is the same "id" that Encode passes; otherwise no comparison
// would succeed.
template <class Model>
std::vector<uint8_t> Envelope(const std::string& payload) {
  return schemas::EnvelopeFromJson(
      Expand("{payload_type:" + PayloadName(Model::kPayload) + ",payload:" + payload + ",associated_request_id:#id}"));
}

// The envelope is a temporary that lasts until the end of its statement, so its table can be read
// only while FromFlatBuffer runs. The model that is returned outlives the bytes and must not point
// into them.
template <class Model>
Model Decode(std::vector<uint8_t> bytes) {
  Model model;
  model.FromFlatBuffer(MessageEnvelope(std::move(bytes)).Payload());
  return model;
}

// Takes the payload as JSON. A string selects this overload and a byte vector the one above.
template <class Model>
Model Decode(const std::string& payload) {
  return Decode<Model>(Envelope<Model>(payload));
}

// Type, message kind and id are set to what Envelope produces, which leaves the payload as the
// part that can differ.
template <class Model>
std::vector<uint8_t> Encode(const Model& model) {
  return MessageEnvelope::Write(Model::kPayload, MessageType::Request, TableWriter::FillFrom(model), "id");
}

// Compares printed JSON instead of bytes, because FlatBuffers allows the same content to be laid
// out in different ways.
template <class Model>
void ExpectWrites(const Model& model, const std::string& payload) {
  EXPECT_EQ(schemas::EnvelopeToJson(Encode(model)), schemas::EnvelopeToJson(Envelope<Model>(payload)));
}

// Uses one text as both input and expected output, once for each model listed. It notices a field
// that is dropped or altered, but not two members that are swapped alike in reading and writing;
// AJoinReachesTheRightMembers looks at those.
template <class... Models>
void ExpectRoundTrip(const std::string& payload) {
  (ExpectWrites(Decode<Models>(payload), payload), ...);
}

/// Decodes a table that the schema's parser would refuse to write.
template <class Model>
Model DecodeRaw(const TableWriter::Fill& fill) {
  // The fill stands in for a model's ToFlatBuffer: it picks the slots itself and can leave out
  // whatever it likes.
  return Decode<Model>(MessageEnvelope::Write(Model::kPayload, MessageType::Request, fill, "id"));
}

// A vtable begins with two 16-bit sizes, and then has one 16-bit entry per field. Index 0 is
// therefore offset 4 and index 1 is offset 6, the numbers that the error messages in
// RequiredFieldsBindWritersOnly show. A union takes two indexes, its tag first and its value next.
constexpr FieldSlot Slot(int index) { return static_cast<FieldSlot>(4 + 2 * index); }

TEST(MessageModels, BareMessagesKeepTheirShape) {
  // These messages have no content beyond their type, so the test is that the right payload type
  // comes back with an empty table.
  ExpectRoundTrip<FBHideEditSpaceModeRequest, FBShowPreStartBreakoutPartyRequest, FBHidePreStartBreakoutPartyRequest,
                  FBRequestShowPhotoboothRequest, FBRequestDismissPhotoboothRequest, FBHideAvatarEditorRequest,
                  FBShowEquipmentSelectorRequest, FBHideEquipmentSelectorRequest, FBKestryTokenRequest, FBLogoutEvent,
                  FBInteractableShowGamesTabEvent, FBInteractableShowExploreTabEvent,
                  FBInteractableShowTuvletEditorScreenEvent, onboarding::v1::FBShowOnboardingRequest,
                  onboarding::v1::FBHideOnboardingRequest, onboarding::v1::FBShowAvatarShuffleRequest,
                  onboarding::v1::FBHideAvatarShuffleRequest, onboarding::v2::FBShowOnboardingRequest,
                  onboarding::v2::FBHideOnboardingRequest, FBGetTuvletPositionsRequest>("{}");
  // The result is tried both absent and set. It is given as a number because the responses don't
  // all share one enum: the onboarding step response has a SetOnboardingStepResult.
  for (const char* payload : {"{}", "{result:1}"}) {
    ExpectRoundTrip<
        FBShowEditSpaceModeResponse, FBHideEditSpaceModeResponse, FBShowPreStartBreakoutPartyResponse,
        FBHidePreStartBreakoutPartyResponse, FBSetEngineAudioVolumeResponse, FBRequestShowPhotoboothResponse,
        FBRequestDismissPhotoboothResponse, FBShowAvatarEditorResponse, FBHideAvatarEditorResponse,
        FBComponentTypeSelectedResponse, FBSetEditedAvatarComponentsResponse, FBSetEngineConfigResponse,
        FBSetSimAppConfigResponse, FBRequestSaveImageResponse, FBRequestShareImageResponse,
        FBRequestPartyUpdateResponse, FBRequestPermissionResponse, FBShowEquipmentSelectorResponse,
        FBHideEquipmentSelectorResponse, FBSelectEquipmentResponse, FBRequestStartPartyResponse,
        FBRequestInviteToPartyResponse, FBRequestLeaveOrEndPartyResponse, FBUpdateSelfGameSelectedResponse,
        onboarding::v1::FBShowOnboardingResponse, onboarding::v1::FBHideOnboardingResponse,
        onboarding::v1::FBShowAvatarShuffleResponse, onboarding::v1::FBHideAvatarShuffleResponse,
        onboarding::v1::FBShuffleAvatarsResponse, onboarding::v1::FBAvatarSelectedResponse,
        onboarding::v2::FBShowOnboardingResponse, onboarding::v2::FBHideOnboardingResponse,
        onboarding::v2::FBShuffleAvatarsResponse, onboarding::v2::FBAvatarSelectedResponse,
        onboarding::v2::FBSetOnboardingStepResponse, FBBreakoutPartiesChangedResponse, FBShowUserProfileResponse,
        FBHideUserProfileResponse, FBRequestShowJoinBreakoutPartyResponse, FBRequestHideJoinBreakoutPartyResponse,
        FBRequestJoinPortalResponse, FBRequestEditSpaceCustomizationResponse, FBSpaceCustomizationsChangedResponse,
        FBCategorySelectedResponse, FBParticipantsChangedResponse, FBUpdateAvatarAppearanceResponse,
        FBUpdateMediaStatusResponse, FBUpdateDisplayNameResponse, FBUpdateBlockedStatusesResponse>(payload);
  }
}

TEST(MessageModels, ServiceMessagesKeepEveryField) {
  ExpectRoundTrip<FBErrorResponse>("{reason:'why'}");
  ExpectRoundTrip<FBSetEngineConfigRequest>("{buildType:Prod}");
  ExpectRoundTrip<FBSetSimAppConfigRequest>("{sim_app_id:'app',requires_custom_auth:true}");
  ExpectRoundTrip<FBKestryTokenResponse>("{result:Error,token:'t'}");
  // A missing, an empty and a filled message are three different things on the wire, and the
  // models must not fold one into another.
  for (const char* payload : {"{}", "{message:''}", "{message:'line'}"}) {
    ExpectRoundTrip<FBLogEvent, FBNonFatalCrashLogEvent>(payload);
  }
  ExpectRoundTrip<FBRequestPermissionStateRequest, FBRequestPermissionRequest>("{permission:WriteStorage}");
  ExpectRoundTrip<FBRequestPermissionStateResponse>("{result:Error,permission_state:Denied}");
  // The bytes include a zero and two values above 127, which would be lost or changed if the data
  // were handled as text or as signed numbers.
  ExpectRoundTrip<FBRequestSaveImageRequest>("{image:{image_type:Png,data:[0,200,255]},directory_name:'album'}");
  ExpectRoundTrip<FBRequestGetLatestImageRequest>("{directory_name:'album'}");
  // An image with an empty data list must keep that list and must not gain a type on the way.
  ExpectRoundTrip<FBRequestGetLatestImageResponse>("{result:Error,image:{data:[]}}");
  ExpectRoundTrip<FBRequestShareImageRequest>("{image:{data:[7]},text:'look'}");
  ExpectRoundTrip<FBRequestExperimentVariantRequest, FBRequestExperimentExposureEvent>("{experiment_id:#e}");
  // The number is given without a name, and the model has to hand the byte on as it came.
  ExpectRoundTrip<FBSelectEquipmentRequest>("{equipment:99}");
  ExpectRoundTrip<FBInteractableCreatePartyGameSelectedEvent>("{game_id:#g}");
  // 0.25 is exact in binary, like the other fractions in these payloads, so rounding can't make
  // two printed envelopes differ.
  ExpectRoundTrip<FBSetEngineAudioVolumeRequest>("{volume:0.25}");
}

TEST(MessageModels, SpaceMessagesKeepEveryField) {
  // An empty account_id is an id table without its string. It has to come back in that form, and
  // the empty list of participants has to stay as well.
  ExpectRoundTrip<FBJoinSpaceRequest>("{instance_id:#i,map_id:#m,participants:[],account_id:{}}");
  ExpectRoundTrip<FBJoinSpaceResponse>("{result:Canceled,error:'late'}");
  // Two removed ids show that the order of a list is kept, and $USER takes a complete participant
  // with its appearance through the nested tables.
  ExpectRoundTrip<FBParticipantsChangedRequest>("{removed_account_ids:[#a,#b],added_participants:[$USER]}");
  ExpectRoundTrip<FBUpdateMediaStatusRequest>("{account_media_status:[{media_status:{},account_id:#a}]}");
  ExpectRoundTrip<FBUpdateDisplayNameRequest>("{account_display_names:[{display_name:'Bo',account_id:#a}]}");
  ExpectRoundTrip<FBUpdateBlockedStatusesRequest>("{account_blocked_status:[{is_blocked:true,account_id:#a}]}");
  // With nothing set, the update must not start to write a name, a logo or a colour of its own.
  ExpectRoundTrip<FBUpdateSpace>("{}");
  ExpectRoundTrip<FBUpdateSpace>("{display_name:'Club',emoji_logo:'x',emoji_logo_background_color:$RGBA}");
  ExpectRoundTrip<FBGetTuvletPositionsResponse>("{positions:[{account_id:#a,position:{X:1,Y:2,Z:3}}]}");
  ExpectRoundTrip<FBUpdateSelfGameSelectedRequest>("{show_game_console:true}");
  ExpectRoundTrip<FBShowUserProfileRequest, FBHideUserProfileRequest>("{account_id:#a}");
  ExpectRoundTrip<FBRequestShowJoinBreakoutPartyRequest, FBRequestHideJoinBreakoutPartyRequest,
                  FBRequestInviteToPartyRequest, FBRequestLeaveOrEndPartyRequest>("{party_id:#p}");
  ExpectRoundTrip<FBRequestPartyUpdateRequest>("{party_id:#p,privacyMode:Locked}");
  ExpectRoundTrip<FBRequestJoinPortalRequest>("{session_id:#s,destination_space_id:#d,numAccounts:3}");
  ExpectRoundTrip<FBConnectionStatusChanged>("{instance_id:#i,state:Connected}");
  ExpectRoundTrip<FBSpaceDesyncEvent>("{space_instance_id:#i}");
  ExpectRoundTrip<FBSimulationStateChangedEvent>("{instance_id:{},state:Stalling}");
  // The cases are no selection at all and then each of three kinds. A photobooth selection is an
  // empty table, so only the union's tag sets it apart from the others.
  for (const char* payload : {"{}", "{activity_selection_type:GameSelection,activity_selection:{game_id:#g}}",
                              "{activity_selection_type:YoutubeSelection,activity_selection:{video_id:#v}}",
                              "{activity_selection_type:PhotoboothSelection,activity_selection:{}}"}) {
    ExpectRoundTrip<FBRequestStartPartyRequest>(payload);
  }
}

TEST(MessageModels, AvatarAndRoomMessagesKeepEveryField) {
  // The union shows up as two fields in the JSON, appearance_type for the tag and appearance for
  // the table, and the model has to write both.
  ExpectRoundTrip<FBUpdateAvatarAppearanceRequest>(
      "{account_appearances:[{appearance_type:AppearanceV1,appearance:$LOOK,account_id:#a}]}");
  ExpectRoundTrip<FBComponentTypeSelectedRequest>("{component_type:Hat}");
  ExpectRoundTrip<FBGetAvatarSnapshotRequest>("{avatar_appearance_type:AppearanceV1,avatar_appearance:$LOOK}");
  ExpectRoundTrip<FBGetAvatarSnapshotResponse>("{result:Error,avatar_image:[]}");
  // The first component has an id table without a string, while the second has neither a type nor
  // an id. Both forms must survive in the same list.
  ExpectRoundTrip<FBSetEditedAvatarComponentsRequest>("{avatar_components:[{type:Hat,model_id:{},$BARE},{$BARE}]}");
  ExpectRoundTrip<FBShowAvatarEditorRequest>("{vertical_space_from_bottom:12.5}");
  ExpectRoundTrip<onboarding::v1::FBShuffleAvatarsRequest, onboarding::v2::FBShuffleAvatarsRequest>(
      "{left_appearance_type:AppearanceV1,left_appearance:$LOOK,right_appearance_type:AppearanceV1,right_appearance:$"
      "LOOK}");
  ExpectRoundTrip<onboarding::v1::FBAvatarSelectedRequest, onboarding::v2::FBAvatarSelectedRequest>(
      "{avatar_selected_type:AppearanceV1,avatar_selected:$LOOK}");
  ExpectRoundTrip<onboarding::v2::FBSetOnboardingStepRequest>("{step:Complete}");
  ExpectRoundTrip<FBShowEditSpaceModeRequest, FBGetSpaceSlotIdsRequest>("{instance_id:#i}");
  ExpectRoundTrip<FBCategorySelectedRequest>("{category:SKYBOX}");
  const std::string slot = "{slot_id:#s,slot_type_tags:[#t],customization_categories:[FX,FURNITURE,FLOORING]}";
  ExpectRoundTrip<FBRequestEditSpaceCustomizationRequest>("{slot_details:" + slot + "}");
  ExpectRoundTrip<FBGetSpaceSlotIdsResponse>("{slot_details:[" + slot + "]}");
  // Slot details without categories differ from an empty list, and cannot be written back.
  const auto empty = Decode<FBRequestEditSpaceCustomizationRequest>(
      "{slot_details:{slot_id:#s,slot_type_tags:[],customization_categories:[]}}");
  // The list was present in the table, so the optional holds a value, and that value is an empty
  // vector.
  EXPECT_THAT(empty.SlotDetails.CustomizationCategories.value(), IsEmpty());
  // Slot(0) of the request is its slot details, and Slot(0) of the details is the slot id. The
  // tags and the categories are never written.
  const auto none = DecodeRaw<FBRequestEditSpaceCustomizationRequest>([](TableWriter& request) {
    request.Write(Slot(0), request.BuildTable([](TableWriter& details) { details.Write(Slot(0), FBID("s")); }));
  });
  EXPECT_EQ(none.SlotDetails.CustomizationCategories, std::nullopt);
  EXPECT_THROW(Encode(none), core::InvalidOperationError);
  // The three customizations have no data, data with a colour, and data with a model. Each must
  // come back without the fields it lacked.
  ExpectRoundTrip<FBSpaceCustomizationsChangedRequest>(
      "{instance_id:#i,space_customizations:[{slot_id:#a},{slot_id:#b,customization_data:{color:$RGBA}},{slot_id:#c,"
      "customization_data:{model_asset_id:#m}}]}");
}

// The models declare their own enums, and a round trip would carry a wrong number unnoticed. A value that is added or
// lost on one side moves the last one.
TEST(MessageModels, EnumsEndOnTheSameNumberAsTheirSchemas) {
  using onboarding::v2::SetOnboardingStepResult;
  // The model supplies the number of the C++ enum, while the text supplies a name that the parser
  // looks up in the schema. If one side gained a value ahead of Prod, the two numbers would be one
  // apart and the envelopes would differ. A new last value needs its line here changed to match.
  ExpectWrites(FBSetEngineConfigRequest{BuildType::Prod}, "{buildType:Prod}");
  ExpectWrites(FBRequestPermissionRequest{Permission::WriteStorage}, "{permission:WriteStorage}");
  ExpectWrites(FBRequestPermissionStateResponse{ResultCode::Error, HostPermissionState::Denied},
               "{result:Error,permission_state:Denied}");
  ExpectWrites(FBRequestShareImageRequest{{ImageType::Png, std::vector<uint8_t>()}},
               "{image:{image_type:Png,data:[]}}");
  ExpectWrites(FBSelectEquipmentRequest{Equipment::Dice}, "{equipment:Dice}");
  ExpectWrites(FBComponentTypeSelectedRequest{ComponentType::Earrings}, "{component_type:Earrings}");
  ExpectWrites(FBCategorySelectedRequest{CustomizationCategory::FX}, "{category:FX}");
  ExpectWrites(FBJoinSpaceResponse(JoinSpaceResult::Canceled, ""), "{result:Canceled,error:''}");
  ExpectWrites(FBConnectionStatusChanged{"i", ConnectionState::Connected}, "{instance_id:#i,state:Connected}");
  ExpectWrites(FBSimulationStateChangedEvent{"i", SimulationState::Stalling}, "{instance_id:#i,state:Stalling}");
  ExpectWrites(FBRequestPartyUpdateRequest{"p", PartyPrivacyMode::Locked}, "{party_id:#p,privacyMode:Locked}");
  ExpectWrites(onboarding::v2::FBSetOnboardingStepRequest{onboarding::v2::Step::Complete}, "{step:Complete}");
  ExpectWrites(onboarding::v2::FBSetOnboardingStepResponse{SetOnboardingStepResult::UnableToReachStep},
               "{result:UnableToReachStep}");
}

// A join with its optional fields filled in as well. It serves as input, as expected output, and
// as the buffer that the damage test cuts and flips.
constexpr const char* kJoin =
    "{instance_id:#room,map_id:#map,participants:[$USER],account_id:#me,party_id:#party,friend_id:#friend,type:Open,"
    "display_name:'Club',emoji_logo:'x',emoji_logo_background_color:$RGBA}";

TEST(MessageModels, AJoinReachesTheRightMembers) {
  const auto join = Decode<FBJoinSpaceRequest>(kJoin);
  // Each of the five ids has its own text, so a model that stores one in another's member fails
  // here even if its round trip succeeds.
  EXPECT_THAT((std::vector{join.InstanceId, join.MapId, join.AccountId, *join.PartyId, *join.FriendId}),
              ElementsAre("room", "map", "me", "party", "friend"));
  EXPECT_EQ(join.Type, SpaceType::Open);
  EXPECT_EQ(join.DisplayName, "Club");
  EXPECT_EQ(join.EmojiLogoBackgroundColor, (FBColor{1, 0.5f, 0.25f, 0.75f}));
  const FBSpaceInstanceParticipant& user = join.Participants.at(0);
  EXPECT_EQ(user.MediaStatus.IsSendingAudio, true);
  EXPECT_EQ(user.MediaStatus.IsSpeaking, false);
  EXPECT_EQ(user.Appearance.Body.Colors.at(0).ColorKey, "skin");
  // The parts of an appearance share one shape, so the type shows whether a part landed in its own
  // member.
  EXPECT_EQ(user.Appearance.ClothingBottom.Type, ComponentType::ClothingBottom);
  ExpectWrites(join, kJoin);
  // A missing error is written as an empty string, not left out. An OK result matches a payload
  // that names no result.
  ExpectWrites(FBJoinSpaceResponse(JoinSpaceResult::OK, std::nullopt), "{error:''}");
}

TEST(MessageModels, NoDamageToAJoinReadsOutsideIt) {
  const std::vector<uint8_t> whole = Envelope<FBJoinSpaceRequest>(kJoin);
  int refused = 0;
  // Only OutOfRangeError counts as a refusal; another exception would leave the lambda and fail
  // the test. A decode that succeeds is accepted too, because damage may hit nothing but a value
  // or padding.
  const auto try_decode = [&refused](std::vector<uint8_t> bytes) {
    try {
      Decode<FBJoinSpaceRequest>(std::move(bytes));
    } catch (const core::OutOfRangeError&) {
      ++refused;
    }
  };
  // Five attempts are made for each byte position: one cut just before it and four flips of the
  // byte itself.
  for (size_t at = 0; at < whole.size(); ++at) {
    // The cut buffers run from empty to one byte short of the whole.
    try_decode({whole.begin(), whole.begin() + at});
    // In the low byte of an offset, 0x01 shifts the target by one byte and spoils its alignment,
    // while 0x04 shifts it by a whole word. 0x80 flips the top bit, which is the sign in the high
    // byte of a signed number, and 0xff inverts the byte.
    for (const uint8_t flip : {0x01, 0x04, 0x80, 0xff}) {
      std::vector<uint8_t> damaged = whole;
      damaged[at] ^= flip;
      try_decode(std::move(damaged));
    }
  }
  // The cuts number exactly whole.size(), so a larger count proves that some of the flips were
  // refused too.
  EXPECT_GT(refused, static_cast<int>(whole.size()));
}

TEST(MessageModels, AnAppearanceIsReadWhateverItsTagAndGetsItsOptionalParts) {
  // Only the nine parts of $NINE are present. Hair, eyebrows, beard, glasses, hat and earrings are
  // missing.
  const auto sparse =
      Decode<FBGetAvatarSnapshotRequest>("{avatar_appearance_type:AppearanceV1,avatar_appearance:{$NINE}}");
  // The six missing parts are written with their own types and empty lists, which is just what
  // $LOOK adds to $NINE.
  ExpectWrites(sparse, "{avatar_appearance_type:AppearanceV1,avatar_appearance:$LOOK}");

  // Slot(1) is the union's value and Slot(0), its tag, stays unwritten. The appearance must be
  // read all the same.
  const auto untagged = [&](TableWriter& table) { table.Write(Slot(1), sparse.AvatarAppearance); };
  EXPECT_EQ(DecodeRaw<FBGetAvatarSnapshotRequest>(untagged).AvatarAppearance.Body.ModelId, FBID("body"));

  // Here the appearance exists but has none of its parts. Unlike the six optional ones, the others
  // have no substitute, so reading fails.
  const auto without_parts = [](TableWriter& table) { table.Write(Slot(1), EmptyTable<0>{}); };
  EXPECT_THROW(DecodeRaw<FBGetAvatarSnapshotRequest>(without_parts), core::OutOfRangeError);
  EXPECT_THROW(Decode<FBGetAvatarSnapshotRequest>("{}"), core::OutOfRangeError);
}

TEST(MessageModels, RequiredFieldsBindWritersOnly) {
  const auto nothing = [](TableWriter&) {};
  EXPECT_EQ(DecodeRaw<FBSetSimAppConfigRequest>(nothing).SimAppId, std::nullopt);
  // Lists that are missing from the table read as empty, and are then written as empty lists.
  ExpectWrites(DecodeRaw<FBBreakoutPartiesChangedRequest>(nothing), "{removed:[],added:[],changed:[]}");
  // Not every gap is filled in: a join that lacks everything is refused by the reader as well.
  EXPECT_THROW(DecodeRaw<FBJoinSpaceRequest>(nothing), core::OutOfRangeError);

  // The 4 in the message is a vtable offset, not a count. It equals Slot(0), the first field of
  // the table.
  EXPECT_THAT([] { Encode(FBSetSimAppConfigRequest{}); },
              ThrowsMessage<core::Error>("FlatBuffers: field 4 must be set"));
  // The inner braces make one participant with nothing set, so the list is not empty. Offset 6 is
  // Slot(1), the second field of the table that refuses.
  const FBParticipantsChangedRequest nameless{.AddedParticipants = {{}}};
  EXPECT_THAT([&] { Encode(nameless); }, ThrowsMessage<core::Error>("FlatBuffers: field 6 must be set"));
  EXPECT_THROW(Encode(FBRequestSaveImageRequest{}), core::InvalidOperationError);
}

TEST(MessageModels, AnUnknownOptionalBooleanIsFalseFromTheWireAndTrueFromACaller) {
  // 3 is none of the enum's named values. The speaking flag is left out altogether, which is a
  // separate case and decodes to no value.
  const auto update =
      Decode<FBUpdateMediaStatusRequest>("{account_media_status:[{media_status:{is_sending_audio:3},account_id:#a}]}");
  EXPECT_EQ(update.AccountMediaStatuses.at(0).MediaStatus.IsSendingAudio, false);
  EXPECT_EQ(update.AccountMediaStatuses.at(0).MediaStatus.IsSpeaking, std::nullopt);
  // From takes the same 3 as true, so reading from the wire and building in code can't share one
  // conversion.
  EXPECT_EQ(FBMediaStatus::From(OptionalBoolean{3}, OptionalBoolean::Unknown, false).IsSendingAudio, true);
}

TEST(MessageModels, ASelectedGameOverridesAPartysActivity) {
  // Builds a change with one added party and puts the given fields at its end. They must not end
  // in a comma, and several are joined with one.
  const auto change = [](const std::string& fields) {
    return "{removed:[#r],changed:[],added:[{party_id:#p,space_instance_id:#i,participants:[#a],privacy_mode:Locked,"
           "guest_participants:[#g]," +
           fields + "}]}";
  };
  const std::string game = "selected_game:{game_id:#chess,name:'Chess',image_url:'u'}";
  const std::string video =
      "activity:{activity_type:Youtube,activity_details_type:YouTubeActivityDetails,activity_details:{}}";
  ExpectRoundTrip<FBBreakoutPartiesChangedRequest>(change(video));
  // The party arrives with both a selected game and a Youtube activity. What is written is a Game
  // activity whose details repeat the selected game, while the selected game itself stays in
  // place.
  ExpectWrites(
      Decode<FBBreakoutPartiesChangedRequest>(change(game + "," + video)),
      change(game + ",activity:{activity_type:Game,activity_details_type:GameActivityDetails,activity_details:{" +
             game + "}}"));

  // The type decides how the details are read, not the union's tag.
  const auto mistagged = Decode<FBBreakoutPartiesChangedRequest>(
      change("activity:{activity_type:Photobooth,activity_details_type:YouTubeActivityDetails,activity_details:{}}"));
  EXPECT_TRUE(mistagged.Added.at(0).Activity.PhotoboothActivityDetails);

  // Details that hold nothing need no table, and a game without details plays the selected one, or else the default.
  const auto bare = [&](const std::string& type, const std::string& more = "") {
    // The extra fields go before the activity, so a caller has to end them with a comma, as the
    // selected game does below.
    return Decode<FBBreakoutPartiesChangedRequest>(change(more + "activity:{activity_type:" + type + "}")).Added.at(0);
  };
  EXPECT_TRUE(bare("Photobooth").Activity.PhotoboothActivityDetails);
  EXPECT_TRUE(bare("Youtube").Activity.YouTubeActivityDetails);
  // The activity has no details of its own, so the name can only come from the party's selected
  // game.
  EXPECT_EQ(bare("Game", game + ",").Activity.GameActivityDetails.value().Game.Name, "Chess");
  EXPECT_EQ(bare("Game").Activity.GameActivityDetails.value().Game.GameId, FBID(""));
  // A party without an activity keeps the type None and needs no details.
  EXPECT_EQ(bare("None").Activity.ActivityType, ActivityType::None);
}

TEST(MessageModels, AnalyticPropertiesKeepTheirOrderAndKinds) {
  // The capture has to exist before the event is made, or complaints logged before it would be
  // missed.
  const testing_support::LogCapture log;
  // The two halves differ only in type: a float is accepted and a double is not. The literal is
  // there because a pointer to characters also converts to bool, and it has to end up as a string.
  const FBRequestAnalyticEvent event("joined", {{"n", 3}, {"t", 0.5f}, {"wide", 0.5}, {"ok", true}, {"literal", ""}});
  ExpectWrites(event,
               "{name:'joined',properties:[{name:'n',value_type:PropertyIntValue,value:{value:3}},"
               "{name:'t',value_type:PropertyFloatValue,value:{value:0.5}},{name:'ok',value_type:PropertyBoolValue,"
               "value:{value:true}},"
               "{name:'literal',value_type:PropertyStringValue,value:{value:''}}]}");
  const auto complaint = HasSubstr("Invalid value double passed for property wide in event joined");
  // Two complaints are due after making the event and writing it once. The next Encode comes after
  // this check so that it can't add to them.
  EXPECT_THAT(log.Failures(), ElementsAre(complaint, complaint));

  // The same list without "wide": the refused property is dropped, and the rest keep their order
  // and their kinds.
  const AnalyticProperties accepted{{"n", 3}, {"t", 0.5f}, {"ok", true}, {"literal", ""}};
  EXPECT_EQ(Decode<FBRequestAnalyticEvent>(Encode(event)).Properties, accepted);
  ExpectWrites(FBRequestAnalyticEvent("opened"), "{name:'opened',properties:[]}");
}

}  // namespace
}  // namespace tandemere::client
