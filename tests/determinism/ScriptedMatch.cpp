/*
 * Steps a lockstep simulation with bots as its players. In each tick the bots decide from the last
 * verified frame, their input is held against what a prediction would have repeated, the verified
 * frame advances, its events are counted and the walking is measured; on some ticks a copy of the
 * frame then runs ahead. The bots share one random generator and draw from it in slot order, so
 * one draw more or less shifts the later ones, and with them the checksums.
 */
#include "tests/determinism/ScriptedMatch.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/lockstep/ecs/Transform3D.h"
#include "platform/lockstep/math/FP.h"
#include "simulation/model/commands/BackpackCommands.h"
#include "simulation/model/commands/FishingCommands.h"
#include "simulation/model/commands/GeneralCommands.h"
#include "simulation/model/components/MatchComponents.h"
#include "simulation/model/helpers/FrameExtensions.h"
#include "simulation/model/helpers/PlayerControllerExtensions.h"
#include "simulation/model/setup/Game.h"
#include "tests/simulation/PlayerNamed.h"

namespace tandemere::sim {
namespace {

Bytes ConfigOf(const ScriptedMatch::Setup& setup) {
  RuntimeConfig config;
  config.Seed = 2024;
  config.Map = AssetRef<Map>::FromPath(setup.Map);
  config.SimulationConfig = AssetRef<SimulationConfig>::FromPath(kSimulationConfigPath);
  config.GameMode = setup.Mode;
  config.FeatureFlags.Portals = true;
  return RuntimeConfig::ToByteArray(config);
}

}  // namespace

ScriptedMatch::ScriptedMatch(const AssetDatabase& assets, const Setup& setup)
    : setup_(setup),
      simulation_(assets, ConfigOf(setup)),
      frame_(simulation_.CreateFrame()),
      predicted_(simulation_.CreateFrame()) {
  // Play sends the record with the first tick only, since it clears it afterwards.
  for (int slot = 0; slot < kBots; ++slot)
    bots_[slot].Record = RuntimePlayer::ToByteArray(PlayerNamed(core::Format("bot {0}", slot)));
}

void ScriptedMatch::Play(int ticks) {
  for (int i = 0; i < ticks; ++i) {
    TickInput tick{.Verified = true};
    bool guessed_wrong = false;
    for (int slot = 0; slot < kBots; ++slot) {
      Bot& bot = bots_[slot];
      Think(slot, bot);
      Bytes input = bot.Input.ToByteArray();
      // InputBytes still holds the last tick's input here, the same bytes that Predict repeats. A
      // command or a record makes the guess wrong too, since a guess carries neither.
      guessed_wrong |= input != bot.InputBytes || !bot.Command.empty() || !bot.Record.empty();
      bot.InputBytes = std::move(input);
      tick.Players[slot] = {.Connected = true, .Input = bot.InputBytes, .Command = bot.Command, .Record = bot.Record};
    }
    // Predict runs at the end of a tick, so the flag still speaks of the tick before. Several bots
    // who differ make one rollback.
    if (predicted_past_ && guessed_wrong) ++rollbacks_;
    simulation_.Simulate(*frame_, tick);
    for (const auto& event : simulation_.Events().Raised()) ++events_[event->Id];
    simulation_.Events().Clear();
    // Commands and records go out once, while the input stays, to be compared and repeated.
    for (Bot& bot : bots_) bot.Command = bot.Record = {};
    Track();
    Predict();
  }
}

int ScriptedMatch::Movers() const {
  return static_cast<int>(std::ranges::count_if(bots_, [](const Bot& bot) { return bot.Walked >= FP(kWalked); }));
}

std::optional<EntityRef> ScriptedMatch::CharacterOf(int slot) const {
  const Frame& frame = Frame::Of(*frame_);
  // In TD2 the character is reached through the player's controller, which may control nothing at
  // the moment.
  if (setup_.Mode != GameMode::TD2) return FrameExtensions::TryGetEntityByPlayer(frame, PlayerRef::FromSlot(slot));
  const auto controller = PlayerControllerExtensions::TryGetPlayerControllerByPlayer(frame, PlayerRef::FromSlot(slot));
  return controller ? controller->Controller.TryGetControlledEntity(frame) : std::nullopt;
}

void ScriptedMatch::Track() {
  for (int slot = 0; slot < kBots; ++slot) {
    const auto character = CharacterOf(slot);
    const auto* transform = character ? frame_->TryGet<Transform3D>(*character) : nullptr;
    if (!transform) continue;
    Bot& bot = bots_[slot];
    // A step longer than a unit is a respawn or a teleport, not walking.
    const FP step = bot.Last ? FPVector3::Distance(*bot.Last, transform->Position) : FP();
    // A step of 0.1 is added and one of 12 is left out, but Last moves along in both cases, so the
    // next step is measured from the new place.
    if (step < FP(1)) bot.Walked += step;
    bot.Last = transform->Position;
  }
}

void ScriptedMatch::Predict() {
  // Checksums cost more than ticks, so only some ticks are predicted past, which keeps the emulated build quick.
  predicted_past_ = frame_->Number % kPredictEvery == 0;
  if (!predicted_past_) return;
  predicted_->CopyFrom(*frame_);
  TickInput guess{.Verified = false};
  for (int slot = 0; slot < kBots; ++slot) guess.Players[slot] = {.Connected = true, .Input = bots_[slot].InputBytes};
  // The depth cycles through 1 to 4: tick 5 is predicted 2 ahead, tick 10 by 3, tick 15 by 4 and
  // tick 20 by 1.
  const int ahead = 1 + frame_->Number / kPredictEvery % kAhead;
  for (int i = 0; i < ahead; ++i) simulation_.Simulate(*predicted_, guess);
  // Multiplying after each XOR makes the order of the frames count; the unsigned product simply
  // wraps.
  predicted_checksum_ = (predicted_checksum_ ^ predicted_->Checksum()) * 0x100000001b3;
  // A device shows what predicted ticks raise, but only verified ones count here.
  simulation_.Events().Clear();
}

void ScriptedMatch::Think(int slot, Bot& bot) {
  // Comes first, because what a mode does below may overwrite the direction or the buttons.
  Wander(bot);
  if (setup_.Mode == GameMode::TD2) return;
  const auto character = CharacterOf(slot);
  if (!character) return;
  if (setup_.Mode == GameMode::Standard) UseItems(slot, bot);
  if (setup_.Mode == GameMode::Tag) Chase(*character, bot);
  if (setup_.Mode == GameMode::Fishing) Fish(*character, bot);
  // Asks again each tick until the singleton is in the frame. Coming last, it replaces any command
  // chosen above.
  if (slot == 0 && setup_.Match && !frame_->TryGetSingleton<MatchDataReference>()) {
    CreateEntityCmd create;
    create.EntityPrototype = AssetRefEntityPrototype::FromPath(setup_.Match);
    Send(bot, std::move(create));
  }
}

void ScriptedMatch::Wander(Bot& bot) {
  if (random_.Next(0, 90) == 0) {
    const FP heading = random_.Next(FP(), FPMath::kTwoPi);
    bot.Input.Direction = {FPMath::Sin(heading), FPMath::Cos(heading)};
  }
  if (random_.Next(0, 40) == 0) bot.Input.Button0 = Button::FromState(random_.Next(0, 3) == 0);
}

void ScriptedMatch::UseItems(int slot, Bot& bot) {
  constexpr std::array kItems = {"Backpack/Items#Coin", "Backpack/Items#Dice", "Backpack/Items#BeachBall"};
  EquipBackpackItemCmd equip;
  // Slots 0, 3 and 6 take the coin, 1, 4 and 7 the dice, 2 and 5 the beach ball.
  equip.BackpackItemData = AssetRefBackpackItemData::FromPath(kItems[slot % kItems.size()]);
  switch (random_.Next(0, 400)) {
    case 0: return Send(bot, std::move(equip));
    case 1: return Send(bot, FlipCoinCmd());
    case 2: return Send(bot, StartDiceRollCmd());
    case 3: return Send(bot, EndDiceRollCmd());
    default: return;
  }
}

void ScriptedMatch::Chase(EntityRef character, Bot& bot) {
  if (!frame_->Has<TagGameIt>(character)) return;
  // The loop runs to its end, so the bot heads for the last player that the filter yields. With
  // nobody left to tag, the wandering direction stands.
  for (const auto [other, info, transform] : frame_->Filter<PlayerInfo, Transform3D>().Without<TagGameIt>()) {
    const FPVector3 way = transform.Position - frame_->Get<Transform3D>(character).Position;
    bot.Input.Direction = FPVector2{way.X, way.Z}.Normalized();
  }
}

void ScriptedMatch::Fish(EntityRef character, Bot& bot) {
  const auto* detector = frame_->TryGet<FishingSpotDetector>(character);
  const auto* fishing = frame_->TryGet<Fishing>(character);
  const bool at_water = detector && detector->State == FishingSpotDetectorState::Found;
  // Stops the bot at the water. The direction stays zero afterwards, until Wander draws a new one.
  if (at_water || fishing) bot.Input = {};
  if (at_water) {
    SetFishingRodCastProgressCmd cast;
    cast.Enabled = true;
    Send(bot, std::move(cast));
  }
  if (fishing && fishing->State == FishingState::Luring) Send(bot, FishingRodHookCmd());
  if (const auto* hook = frame_->TryGet<FishingRodHook>(character)) {
    // Holds the button while the hook is below the fish's position and releases it once level or
    // past.
    bot.Input.Button1 = Button::FromState(hook->Position < frame_->Get<HookedFish>(character).Position);
  }
}

// A bot has room for one command per tick, so a later Send replaces an earlier one.
void ScriptedMatch::Send(Bot& bot, Command&& command) { bot.Command = simulation_.Commands().Encode(command).value(); }

}  // namespace tandemere::sim
