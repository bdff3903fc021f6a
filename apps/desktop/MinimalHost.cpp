/*
 * Plays the host for the desktop client: it answers requests, and tells the client what everyone
 * is called and looks like. Send handles what the client sends, delivering the stock answer if
 * there is one and letting Observe note connection changes and unseen accounts. Update acts on
 * those notes after the frame: it introduces the local user, then newcomers, and then asks for
 * positions again, whose response brings Observe the next accounts.
 */
#include "apps/desktop/MinimalHost.h"

#include <array>
#include <chrono>

#include "client/Avatars/AudioManager/FlatBuffers/AudioMessages.h"
#include "client/Avatars/LocalUserDataManager/LocalUserDataManager.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/UserCache/FlatBuffers/UserUpdateMessages.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "client/Session/FlatBuffers/SessionMessages.h"
#include "client/Space/PointOfInterest/FlatBuffers/PositionMessages.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::desktop {
namespace {

using namespace client;

constexpr float kVolume = 0.8f;
/// How often it asks who is there, and so how long a newcomer may go without a name and a look.
constexpr double kPollSeconds = 0.25;

// Short words, since a name tag shows ten characters.
constexpr std::array kAdjectives{"Amber", "Bold",  "Brave", "Cosy",  "Dizzy", "Fuzzy", "Happy", "Jolly",
                                 "Lucky", "Merry", "Minty", "Peppy", "Rosy",  "Shy",   "Sunny", "Witty"};
// The longest pair has 5 + 1 + 4 = 10 characters, so longer words would be cut off. Names are
// picked by position and list length, so any change to either list renames people, and desktops
// with different lists would disagree.
constexpr std::array kAnimals{"Bear", "Bee",  "Crab", "Deer", "Duck", "Fox",  "Frog", "Hare",
                              "Lynx", "Mole", "Moth", "Newt", "Owl",  "Seal", "Wren", "Yak"};

void Deliver(const std::vector<uint8_t>& envelope) {
  KestryBridgeSystem::ReceiveFlatBufferBytes(envelope.data(), static_cast<int32_t>(envelope.size()));
}

// Each request gets a fresh id. Nothing here waits for the response by that id; Observe recognises
// the ones it wants by their kind.
template <MessageModel Model>
void Request(const Model& model) {
  Deliver(MessageEnvelope::Write(Model::kPayload, MessageType::Request, TableWriter::FillFrom(model),
                                 Guid::New().ToString()));
}

template <MessageModel Model>
std::optional<Model> TryRead(const MessageEnvelope& envelope) {
  // The kind is checked first, because the payload's bytes can be read only as the table they were
  // written as.
  if (envelope.PayloadType() != Model::kPayload) return std::nullopt;
  Model model;
  model.FromFlatBuffer(envelope.Payload());
  return model;
}

FBAvatarAppearance LookOf(const std::string& account_id, Container& services) {
  return AvatarDefinition::ToFBAvatarAppearance(services.Resolve<AvatarGenerator>().GetSeededAvatar(account_id));
}

}  // namespace

MinimalHost::MinimalHost(std::string photo_folder) : photo_folder_(std::move(photo_folder)) {
  // The bound pointer stays good because answers_ is a member, and its atomic keeps the host from
  // being copied or moved.
  answers_.Store = std::bind_front(&MinimalHost::SavePhoto, this);
}

std::string MinimalHost::NameOf(const std::string& account_id) {
  const std::optional<Guid> guid = Guid::TryParse(account_id);
  if (!guid) return account_id;
  // Unsigned, so that the remainders below are valid indices.
  const auto hash = static_cast<uint32_t>(guid->Hash());
  // The hash's remainder picks the adjective and its quotient the animal. For a hash of 37, 37 %
  // 16 = 5 gives Fuzzy and 37 / 16 = 2 gives Crab.
  return Format("{0} {1}", kAdjectives[hash % kAdjectives.size()],
                kAnimals[hash / kAdjectives.size() % kAnimals.size()]);
}

void MinimalHost::Connect() { Request(FBSetEngineAudioVolumeRequest{kVolume}); }

// Log lines may come in from other threads, so for them this must not touch the unlocked members.
// AnswerTo has no case for them, and Observe changes members for two other kinds only.
void MinimalHost::Send(std::span<const uint8_t> envelope) {
  if (const std::optional<std::vector<uint8_t>> answer = answers_.AnswerTo(envelope)) Deliver(*answer);
  Observe(MessageEnvelope({envelope.begin(), envelope.end()}));
}

void MinimalHost::Observe(const MessageEnvelope& envelope) {
  if (const auto status = TryRead<FBConnectionStatusChanged>(envelope)) {
    // Kept until Update takes it, even if Connected follows within the same frame. The line below
    // holds just the newest state.
    join_has_begun_ |= status->ConnectionState == ConnectionState::Connecting;
    connected_ = status->ConnectionState == ConnectionState::Connected;
  }
  if (const auto present = TryRead<FBGetTuvletPositionsResponse>(envelope)) {
    for (const FBTuvletPosition& player : present->Positions) {
      const std::string account_id = player.AccountId.Value.value_or("");
      // The insertion succeeds only the first time an id is seen, so each account is queued once
      // however often it is polled. Ids stay known after their owners leave.
      if (!account_id.empty() && known_accounts_.insert(account_id).second) newcomers_.push_back(account_id);
    }
  }
}

void MinimalHost::Update(Engine& engine) {
  Container& services = engine.GetScenes().Persistent().Services();
  // By now the join has stored the random name and look that it came with, which these replace.
  if (std::exchange(join_has_begun_, false)) IntroduceSelf(services);
  if (!newcomers_.empty()) IntroduceNewcomers(services);
  const double now = engine.Time().Real().Now();
  if (connected_ && now >= next_poll_) {
    // Counted from now rather than from the missed moment, so a long frame isn't followed by a
    // burst of polls.
    next_poll_ = now + kPollSeconds;
    Request(FBGetTuvletPositionsRequest());
  }
}

void MinimalHost::IntroduceSelf(Container& services) {
  const std::string& account_id = services.Resolve<LocalUserDataManager>().LocalAccountID();
  // Marks the local user as known, or the next positions would bring them in as a newcomer. Update
  // therefore calls this before it polls.
  known_accounts_.insert(account_id);
  Request(FBUpdateAvatarAppearanceRequest{{{account_id, LookOf(account_id, services)}}});
  Request(FBUpdateDisplayNameRequest{{{account_id, NameOf(account_id)}}});
}

void MinimalHost::IntroduceNewcomers(Container& services) {
  FBParticipantsChangedRequest change;
  // The list is emptied before the request goes out, so an account noted meanwhile goes into a
  // fresh list and not into the one being walked.
  for (const std::string& account_id : std::exchange(newcomers_, {})) {
    // Sending audio, as the join says of the local user; otherwise everyone else would wear a crossed-out microphone.
    change.AddedParticipants.push_back({.AccountId = account_id,
                                        .DisplayName = NameOf(account_id),
                                        .MediaStatus = {.IsSendingAudio = true},
                                        .Appearance = LookOf(account_id, services)});
  }
  Request(change);
}

// Runs as the Store of answers_, so returning false makes the client's save request fail and
// leaves the album as it was. Types other than Png get the ending jpg.
bool MinimalHost::SavePhoto(const host::StockAnswers::Picture& picture) const {
  const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  const char* ending = static_cast<ImageType>(picture.Type) == ImageType::Png ? "png" : "jpg";
  const std::string path = JoinPath(photo_folder_, Format("photo-{0}.{1}", now.count(), ending));
  return Guarded([&] {
    WriteFile(path, picture.Bytes);
    Log::Info("Saved " + path);
  });
}

}  // namespace tandemere::desktop
