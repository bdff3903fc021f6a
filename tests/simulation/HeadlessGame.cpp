/*
 * Drives one simulation for tests, with a verified frame that Tick advances and a second frame in
 * which Predict looks ahead. Join, Steer, Hold, Send and Disconnect change only the slots; InputOf
 * then turns the slots into the input that Simulate takes. Tick uses up each slot's record and its
 * first command, whereas Predict leaves the slots alone, so the same commands are simulated again
 * when their tick is confirmed. TickInLockstep feeds the same slots to a second simulation and
 * compares checksums after each tick.
 */
#include "tests/simulation/HeadlessGame.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/assets/AssetLoader.h"
#include "platform/lockstep/ecs/Simulation.h"
#include "simulation/model/components/PlayerComponents.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::sim {
namespace {

/// Each text of further assets is loaded once for the whole test program.
std::shared_ptr<const AssetDatabase> ShippedAssetsWith(const std::string& further, const GameDefinition& game) {
  static const auto shipped = AssetDatabase::ReadFolder(core::JoinPath(core::DefaultContentFolder(), kAssetFolder));
  static std::map<std::pair<std::string, const GameDefinition*>, std::shared_ptr<const AssetDatabase>> loaded;
  // The key holds the address of the game, not its contents, so a game must outlive this static
  // map. If loading throws, the entry stays null and the next call tries again.
  std::shared_ptr<const AssetDatabase>& assets = loaded[{further, &game}];
  if (!assets) {
    // A copy, so that the further assets of one test don't end up in the list that the others
    // start from.
    std::vector<AssetFile> files = shipped;
    files.push_back({"Test", core::Node::Parse(further, "Test.json")});
    assets = std::make_shared<AssetDatabase>(game, files);
  }
  return assets;
}

testing::AssertionResult FirstDifference(const lockstep::Frame& ours, const lockstep::Frame& theirs) {
  const std::string ourDump = ours.Dump();
  const std::string theirDump = theirs.Dump();
  const auto ourLines = core::Split(ourDump, '\n');
  const auto theirLines = core::Split(theirDump, '\n');
  const auto [our, their] = std::ranges::mismatch(ourLines, theirLines);
  return testing::AssertionFailure() << "At tick " << ours.Number << ", line " << our - ourLines.begin() + 1 << " is \""
                                     << (our == ourLines.end() ? "" : *our) << "\" here and \""
                                     << (their == theirLines.end() ? "" : *their) << "\" on the other device";
}

}  // namespace

std::shared_ptr<const AssetDatabase> HeadlessOptions::LoadAssets() const {
  return ShippedAssetsWith(Assets, Rules ? *Rules : Game());
}

RuntimeConfig HeadlessOptions::ToConfig() const {
  RuntimeConfig config;
  config.Seed = Seed;
  config.Map = AssetRef<lockstep::Map>::FromPath(Map);
  config.SimulationConfig = AssetRef<SimulationConfig>::FromPath(kSimulationConfigPath);
  config.GameMode = Mode;
  config.FeatureFlags.Portals = Portals;
  return config;
}

// `buttons` may combine several flags. A button whose flag isn't set keeps its state.
void SetButtons(Input& input, InputButtons buttons, bool down) {
  if (IsFlagSet(buttons, InputButtons::Button0)) input.Button0 = Button::FromState(down);
  if (IsFlagSet(buttons, InputButtons::Button1)) input.Button1 = Button::FromState(down);
  if (IsFlagSet(buttons, InputButtons::ReservedButton0)) input.ReservedButton0 = Button::FromState(down);
}

// The members are initialized in the order in which the header declares them: the simulation needs
// the assets and the config, and both frames need the simulation.
HeadlessGame::HeadlessGame(const HeadlessOptions& options)
    : assets_(options.LoadAssets()),
      config_(RuntimeConfig::ToByteArray(options.ToConfig())),
      simulation_(std::make_unique<lockstep::Simulation>(*assets_, config_)),
      frame_(simulation_->CreateFrame()),
      predicted_(simulation_->CreateFrame()) {
  simulation_->Context().LocalPlayers.Set(PlayerRef::FromSlot(0), true);
}

// Defined here because the header only declares `Simulation`, and the `unique_ptr` needs the whole
// type to delete it.
HeadlessGame::~HeadlessGame() = default;

EntityRef HeadlessGame::Create(std::string_view path) { return frame_->Create(assets_->Get<EntityPrototype>(path)); }

EntityRef HeadlessGame::CreateBareCharacter(PlayerRef player, std::string_view accountID) {
  const EntityRef entity = frame_->Create();
  frame_->Add(entity, PlayerInfo{player, entity, FixedString<128>(accountID)});
  return entity;
}

PlayerRef HeadlessGame::Join(int slot, const RuntimePlayer& record) {
  return JoinWithBytes(slot, RuntimePlayer::ToByteArray(record));
}

// A second record before the next tick replaces the first. Throws `std::out_of_range` for a slot
// outside the array.
PlayerRef HeadlessGame::JoinWithBytes(int slot, Bytes record) {
  slots_.at(slot).Connected = true;
  slots_.at(slot).Record = std::move(record);
  return PlayerRef::FromSlot(slot);
}

// Resets the whole slot, so a record or commands still waiting are dropped, and a later join
// doesn't inherit the held input.
void HeadlessGame::Disconnect(PlayerRef player) { SlotOf(player) = {}; }

// Direction and buttons share one `Input`, which is encoded anew as a whole; steering therefore
// doesn't release a held button.
void HeadlessGame::Steer(PlayerRef player, FPVector2 direction) {
  Slot& slot = SlotOf(player);
  slot.Input.Direction = direction;
  slot.InputBytes = slot.Input.ToByteArray();
}

void HeadlessGame::Hold(PlayerRef player, InputButtons buttons, bool down) {
  Slot& slot = SlotOf(player);
  SetButtons(slot.Input, buttons, down);
  slot.InputBytes = slot.Input.ToByteArray();
}

// `Encode` wants a mutable command; the cast lets a test pass a temporary. The bytes are made now,
// so changing the command afterwards has no effect on what is sent.
void HeadlessGame::Send(PlayerRef player, const Command& command) {
  SendBytes(player, core::Require(simulation_->Commands().Encode(const_cast<Command&>(command)), "registered command"));
}

void HeadlessGame::SendBytes(PlayerRef player, Bytes command) { SlotOf(player).Commands.push_back(std::move(command)); }

// Only the command depends on `ahead`. With two commands queued, 0 and 1 get one each and 2 gets
// none, while the held input is the same for all three.
TickInput HeadlessGame::InputOf(size_t ahead, bool verified) const {
  TickInput tick{.Verified = verified};
  for (int index = 0; index < kMaxPlayers; ++index) {
    const Slot& slot = slots_[index];
    tick.Players[index] = {.Connected = slot.Connected, .Input = slot.InputBytes, .Record = slot.Record};
    if (ahead < slot.Commands.size()) tick.Players[index].Command = slot.Commands[ahead];
  }
  return tick;
}

void HeadlessGame::Tick(int count) {
  for (int tick = 0; tick < count; ++tick) {
    simulation_->Simulate(*frame_, InputOf(0, true));
    // Only after the tick has read them: the record goes out once, and one command leaves each
    // queue. Three queued commands and `Tick(2)` leave one.
    for (Slot& slot : slots_) {
      slot.Record.clear();
      if (!slot.Commands.empty()) slot.Commands.pop_front();
    }
  }
}

// Asks `done` before each tick and once more after the last, so a condition that already holds
// costs no tick. With a limit of 2 it asks three times and ticks twice.
bool HeadlessGame::TickUntil(const std::function<bool()>& done, int limit) {
  for (; !done(); Tick()) {
    if (limit-- == 0) return false;
  }
  return true;
}

// Each call starts again from the verified frame and overwrites the frame that the previous call
// returned.
const Frame& HeadlessGame::Predict(int count) {
  predicted_->CopyFrom(*frame_);
  for (int tick = 0; tick < count; ++tick) simulation_->Simulate(*predicted_, InputOf(tick, false));
  return sim::Frame::Of(*predicted_);
}

testing::AssertionResult HeadlessGame::TickInLockstep(int count) {
  lockstep::Simulation other(*assets_, config_);
  other.Context().LocalPlayers.Set(PlayerRef::FromSlot(1), true);
  const auto verified = other.CreateFrame();
  const auto predicted = other.CreateFrame();
  verified->Restore(frame_->Snapshot());

  // Differs from the real input unless a player happens to hold just this, so the prediction below
  // usually goes astray.
  const Bytes wrongGuess = Input{.Button0 = Button::FromState(true), .Direction = {1, 0}}.ToByteArray();
  for (int tick = 0; tick < count; ++tick) {
    // Both inputs of the second device must be taken before `Tick` below, which uses up the
    // records and commands in the slots.
    TickInput guess = InputOf(0, false);
    for (PlayerTick& player : guess.Players) player.Input = wrongGuess;
    predicted->CopyFrom(*verified);
    other.Simulate(*predicted, guess);
    other.Simulate(*verified, InputOf(0, true));
    other.Events().Clear();
    Tick();
    if (verified->Checksum() != frame_->Checksum()) return FirstDifference(*frame_, *verified);
  }
  return testing::AssertionSuccess();
}

// The pointers don't own the events and are of no use after `ClearEvents`; `Events` copies what
// they point to at once. Its cast relies on the filter by id.
std::vector<const EventBase*> HeadlessGame::Raised(int id) const {
  std::vector<const EventBase*> events;
  for (const auto& event : simulation_->Events().Raised()) {
    if (event->Id == id) events.push_back(event.get());
  }
  return events;
}

void HeadlessGame::ClearEvents() { simulation_->Events().Clear(); }

}  // namespace tandemere::sim
