/*
 * Writes random requests as JSON text by walking the FlatBuffers schema, then has the text turned
 * into an envelope. The constructor loads the schema and collects ids and avatars from the client,
 * which Make needs for its choices. From the payload's table, Record, Member and Value call each
 * other down to single values. The choices draw on one generator, so a run repeats only with the
 * same seed, client content and order of calls.
 */
#include "tests/soak/RandomRequests.h"

#include <flatbuffers/idl.h>

#include "client/Avatars/Capture/FlatBuffers/CaptureMessages.h"
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Session/MapDefinition.h"
#include "platform/core/Text.h"
#include "schemas/EnvelopeJson.h"
#include "schemas/envelope_bfbs_generated.h"
#include "tests/client/TestClient.h"

namespace tandemere::testing_support {
namespace {

using namespace client;

// Values of the schema's payload enum. `Make` dereferences the lookup of each, so a number without
// an entry there must not be added.
constexpr std::array kKinds = {1,  3,  5,  7,  9,  11, 13, 18, 20, 22, 24, 26, 28,  30,  33,  35,  37, 53,
                               55, 57, 70, 77, 80, 82, 84, 86, 92, 94, 96, 98, 121, 123, 127, 129, 131};
constexpr std::array kAccounts = {TestClient::kAccount, "bo", "cy"};
// Plain, empty, with markup, right to left with an emoji, and overlong. The empty one provokes an
// error that the soak expects.
constexpr std::array kTexts = {"Ada", "", "<b>Zoë</b>", "علي 👋",
                               "A name that goes on for far too long to fit on any tag"};
/// An activity's type says what its details are, which the schema can't express.
constexpr std::array kActivities = {
    "{}",
    "{activity_type: Photobooth, activity_details_type: PhotoboothActivityDetails, activity_details: {}}",
    "{activity_type: Game, activity_details_type: GameActivityDetails,"
    " activity_details: {selected_game: {game_id: {uuidString: \"chess\"}, name: \"Chess\", image_url: \"none\"}}}",
};

// Takes a detour to get the schema's own JSON: the look is written into a complete request, the
// envelope is converted, and only the appearance is kept.
std::string AppearanceJson(const AvatarDefinition& look) {
  const FBGetAvatarSnapshotRequest request{AvatarDefinition::ToFBAvatarAppearance(look)};
  const auto envelope =
      MessageEnvelope::Write(request.kPayload, MessageType::Request, TableWriter::FillFrom(request), "id");
  return Node::Parse(schemas::EnvelopeToJson(envelope))["payload"]["avatar_appearance"].ToString();
}

/// Every text that a document holds under a member of that name.
void Collect(const Node& node, std::string_view name, std::vector<std::string>& texts) {
  // Repeated texts are kept, which makes them likelier to be drawn.
  if (node.IsText() && node.Key() == name) texts.push_back(node.AsText());
  if (!node.IsObject() && !node.IsArray()) return;
  for (const Node& child : node.IsObject() ? node.Members() : node.Items()) Collect(child, name, texts);
}

}  // namespace

std::span<const int> RandomRequests::Kinds() { return kKinds; }

RandomRequests::RandomRequests(TestClient& client, uint32_t seed)
    : schemas_(std::make_unique<flatbuffers::Parser>()), random_(seed) {
  schemas_->Deserialize(v1::MessageEnvelopeBinarySchema::data(), v1::MessageEnvelopeBinarySchema::size());
  // The keys are searched for within field names. "removed" gets the parties' ids as well, for a
  // field whose name says only that something was removed.
  ids_ = {{"party", {"picnic", "parade"}}, {"instance", {"elsewhere"}}};
  ids_["removed"] = ids_["party"];
  for (const MapDefinition* map : client.Engine->GetScenes().Persistent().Services().ResolveAll<MapDefinition>()) {
    ids_["map"].push_back(map->UUID);
  }
  Assets& content = client.Engine->Content();
  // Each list must end up with at least one text, because `OneOf` takes the remainder by its size.
  Collect(content.Json("room/Room.json"), "slotID", ids_["slot"]);
  Collect(content.Json("room/Room.json"), "defaultModelUUID", ids_["model_asset"]);
  for (const char* account : kAccounts) {
    appearances_.push_back(AppearanceJson(client.Resolve<AvatarGenerator>().GetSeededAvatar(account)));
  }
  Collect(Node::Parse(appearances_.front()), "uuidString", ids_["model_id"]);
}

RandomRequests::~RandomRequests() = default;

// `kind` must be in the payload enum. The doubled braces are literal ones, so the text reads
// `{payload_type: ..., payload: {...}, associated_request_id: {uuidString: "request-0"}}`.
std::vector<uint8_t> RandomRequests::Make(int kind, const std::string& request_id) {
  const flatbuffers::EnumVal& payload =
      *schemas_->root_struct_def_->fields.Lookup("payload")->value.type.enum_def->FindByValue(std::to_string(kind));
  return schemas::EnvelopeFromJson(
      Format("{{payload_type: {0}, payload: {1}, associated_request_id: {{uuidString: {2}}}}}", payload.name,
             Record(*payload.union_type.struct_def), QuoteJson(request_id)));
}

std::string RandomRequests::Record(const flatbuffers::StructDef& record) {
  if (record.name == "AppearanceV1") return OneOf(appearances_);
  if (record.name == "Activity") return OneOf(kActivities);
  std::vector<std::string> members;
  for (const flatbuffers::FieldDef* field : record.fields.vec) {
    // It would override the party's activity.
    if (field->name == "selected_game") continue;
    // A union's type field is skipped here, since `Member` writes it together with the union and
    // the two must match.
    if (field->value.type.base_type != flatbuffers::BASE_TYPE_UTYPE) members.push_back(Member(*field));
  }
  return '{' + Join(members, ", ") + '}';
}

std::string RandomRequests::Member(const flatbuffers::FieldDef& field) {
  const flatbuffers::Type& type = field.value.type;
  if (type.base_type != flatbuffers::BASE_TYPE_UNION) return field.name + ": " + Value(field.name, type);
  // The first choice of a union is none.
  const flatbuffers::EnumVal& choice = *OneOf(std::span(type.enum_def->Vals()).subspan(1));
  return Format("{0}_type: {1}, {0}: {2}", field.name, choice.name, Record(*choice.union_type.struct_def));
}

std::string RandomRequests::Value(const std::string& field, const flatbuffers::Type& type) {
  if (flatbuffers::IsVector(type)) {
    // None to three items. Each is made under the vector's field name, so ids in a list are chosen
    // like a single one.
    std::vector<std::string> items(random_() % 4);
    for (std::string& item : items) item = Value(field, type.VectorType());
    return '[' + Join(items, ", ") + ']';
  }
  if (type.struct_def && type.struct_def->name == "Id") {
    // Takes the first key, in alphabetical order, that the field name contains: a name with both
    // "instance" and "party" gets an instance. "account" anywhere in the name outweighs them all.
    const auto known =
        std::ranges::find_if(ids_, [&](const auto& entry) { return field.find(entry.first) != field.npos; });
    const bool is_account = known == ids_.end() || field.find("account") != field.npos;
    return Format("{{uuidString: {0}}}", QuoteJson(is_account ? OneOf(kAccounts) : OneOf(known->second)));
  }
  if (type.struct_def) return Record(*type.struct_def);
  // Must precede the numbers, because an enum's base type is an integer too and a random 0 or 1
  // need not be one of its values.
  if (type.enum_def) return OneOf(type.enum_def->Vals())->name;
  if (flatbuffers::IsString(type)) return QuoteJson(OneOf(kTexts));
  // From 0.00 to 1.00 in hundredths; a draw of 37 gives 0.37.
  if (flatbuffers::IsFloat(type.base_type)) return FormatFixed(random_() % 101 / 100., 2);
  // 0 and 1 fit a bool and every integer type.
  return std::to_string(random_() % 2);
}

}  // namespace tandemere::testing_support
