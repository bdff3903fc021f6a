/*
 * Steps the runners once per simulation stage and takes each through its scene's load, its
 * session's end and the scene's unload. SimRunners::Update calls SimRunner::Update, which settles
 * a pending scene operation, then either shuts down or advances the session and has the views
 * placed. The session calls back into its runner, which passes input requests, events and errors
 * to the dispatchers. A runner leaves the list when its Update answers true, which takes a
 * shutdown request.
 */
#include "platform/runner/SimRunner.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/Frame.h"
#include "platform/runner/EntityViewUpdater.h"
#include "platform/runner/SimAssets.h"
#include "platform/runner/SimCallbacks.h"

namespace tandemere::runner {
namespace {

SimRunners& Runners() { return engine::Engine::Current().Get<SimRunners>(); }

}  // namespace

SimRunner* SimRunner::Default() { return Runners().runners_.empty() ? nullptr : Runners().runners_.front().get(); }

int SimRunner::ActiveRunnerCount() { return static_cast<int>(Runners().runners_.size()); }

SimRunner& SimRunner::StartGame(std::string id, const StartParameters& parameters) {
  // The constructor throws on bad player counts; as the runner joins the list only afterwards, a
  // refused start leaves no entry.
  std::unique_ptr<SimRunner> runner(new SimRunner(engine::Engine::Current(), std::move(id), parameters));
  return *Runners().runners_.emplace_back(std::move(runner));
}

void SimRunner::ShutdownAll() {
  for (const auto& runner : Runners().runners_) runner->Shutdown();
}

SimRunner::SimRunner(engine::Engine& engine, std::string id, const StartParameters& parameters)
    : engine_(engine),
      callbacks_(engine.Get<SimCallbackDispatcher>()),
      events_(engine.Get<EventDispatcher>()),
      id_(std::move(id)),
      player_count_(parameters.PlayerCount),
      local_player_count_(parameters.LocalPlayerCount),
      recording_(parameters.Recording),
      instant_replay_(parameters.InstantReplay) {
  // A device plays one player of the game's slots.
  if (local_player_count_ != 1) throw core::ArgumentError("A game has exactly one local player");
  if (player_count_ < local_player_count_ || player_count_ > lockstep::kMaxPlayers) {
    throw core::ArgumentError(core::Format("A game has room for 1 to {0} players", lockstep::kMaxPlayers));
  }
  const lockstep::AssetDatabase& assets = engine.Get<SimAssets>().Database();
  if (parameters.NetworkClient) {
    session_ =
        lockstep::Session::StartOnline(assets, parameters.Config, *this, *parameters.NetworkClient, parameters.Tuning);
  } else {
    session_ = lockstep::Session::StartLocal(assets, parameters.Config, *this, parameters.FrameData);
  }
}

SimRunner::~SimRunner() = default;

bool SimRunner::Update() {
  // Comes first, so that the shutdown branch below sees a load or unload that has ended since the
  // last frame.
  FinishSceneOperation();
  if (shutdown_requested_) {
    EndSession();
    // A scene that is still loading is left alone: this answers false until a later frame finds it
    // Loaded and unloads it. With no scene, or one that the runner doesn't own, the runner
    // finishes in this same call.
    if (scene_state_ == SceneState::Loaded) BeginSceneUnload();
    return scene_state_ == SceneState::None;
  }
  const std::chrono::duration<double> elapsed(engine_.Time().Unscaled().Delta);
  // Takes the unscaled delta, so the engine's time scale doesn't slow the session. It is read as
  // seconds: 0.0166667 becomes 16667 microseconds.
  session_->Update(std::chrono::round<std::chrono::microseconds>(elapsed));
  if (!IsRunning()) return false;
  if (scene_name_.empty()) BeginSceneLoad();
  core::Guarded([this] { Runners().PlacingViews.Raise(*this); });
  callbacks_.Publish(UpdateViewCallback{&Game()});
  return false;
}

void SimRunner::EndSession() {
  // Each frame of a shutdown comes here, and so does quitting; the flag lets only the first call
  // through, so the game is announced as destroyed once.
  if (std::exchange(ended_, true)) return;
  session_->Shutdown();
  callbacks_.Publish(GameDestroyedCallback{&Game()});
}

void SimRunner::BeginSceneLoad() {
  scene_name_ = Game().Frames().Verified->Map().Scene;
  if (scene_name_.empty()) return;
  // Has to be asked before a load starts. A scene that is already open isn't the runner's, and
  // BeginSceneUnload leaves it open.
  owns_scene_ = !engine_.GetScenes().Find(scene_name_);
  scene_state_ = SceneState::Loading;
  SceneLoadBeginCallback begin{&Game(), scene_name_};
  callbacks_.Publish(begin);
  // A handler's operation takes precedence. An open scene without one gets no operation, which
  // FinishSceneOperation counts as done in the next frame.
  scene_operation_ = begin.Operation || !owns_scene_ ? begin.Operation : engine_.GetScenes().Load(scene_name_);
}

void SimRunner::BeginSceneUnload() {
  scene_state_ = owns_scene_ ? SceneState::Unloading : SceneState::None;
  if (!owns_scene_) return;
  SceneUnloadBeginCallback begin{&Game(), scene_name_};
  callbacks_.Publish(begin);
  scene_operation_ = begin.Operation ? begin.Operation : engine_.GetScenes().Unload(scene_name_);
}

void SimRunner::FinishSceneOperation() {
  if (scene_operation_ && !scene_operation_->IsDone()) return;
  scene_operation_.reset();
  if (scene_state_ == SceneState::Loading) {
    // Success means that the scene is open now, whoever loaded it. After a failure the name stays
    // set, so Update doesn't try again.
    const bool loaded = engine_.GetScenes().Find(scene_name_) != nullptr;
    if (!loaded) core::Log::Error(core::Format("The map's scene \"{0}\" could not be loaded.", scene_name_));
    scene_state_ = loaded ? SceneState::Loaded : SceneState::None;
    callbacks_.Publish(SceneLoadDoneCallback{&Game(), scene_name_, loaded});
  } else if (scene_state_ == SceneState::Unloading) {
    scene_state_ = SceneState::None;
    callbacks_.Publish(SceneUnloadDoneCallback{&Game(), scene_name_});
  }
}

std::vector<uint8_t> SimRunner::PollInput(lockstep::SimGame& game) {
  PollInputCallback poll{&game};
  callbacks_.Publish(poll);
  // Empty input passes without the mark, and nothing is logged.
  if (poll.Input.empty() || poll.Repeatable) return std::move(poll.Input);
  if (!std::exchange(refused_input_, true)) {
    core::Log::Error("The local input is not marked repeatable, as a game repeats all input; it is left out.");
  }
  return {};
}

void SimRunner::OnGameStarted(lockstep::SimGame& game) { callbacks_.Publish(GameStartedCallback{&game}); }

void SimRunner::OnGameResynced(lockstep::SimGame& game) { callbacks_.Publish(GameResyncedCallback{&game}); }

void SimRunner::OnEvent(const lockstep::EventBase& event) { events_.Publish(event); }

void SimRunner::OnChecksumError(lockstep::SimGame& game, const lockstep::ChecksumError& error) {
  // Handlers of this first callback still find the previous error, if any, in FrameDiffer; those
  // of the second find this one.
  callbacks_.Publish(ChecksumErrorCallback{&game, error.Tick});
  engine_.Get<FrameDiffer>().Record(error);
  callbacks_.Publish(ChecksumErrorFrameDumpCallback{&game, error.DumpTick});
}

SimRunners::SimRunners(engine::Engine& engine) {
  subscriptions_ += engine.At(engine::Stage::Simulation, [this] { Update(); });
  // A session must leave its room while the realtime client, which a scene's container owns, still exists.
  subscriptions_ += engine.Quitting.Subscribe([this] {
    for (const auto& runner : runners_) runner->EndSession();
  });
}

void SimRunners::Update() {
  // By index: a callback may start another game.
  for (size_t i = 0; i < runners_.size(); ++i) {
    // Stepping back makes the loop visit the runner that moved into the gap. Erasing index 0 wraps
    // `i` to the largest size_t, and ++i brings it back to 0.
    if (runners_[i]->Update()) runners_.erase(runners_.begin() + static_cast<ptrdiff_t>(i--));
  }
}

void RegisterRunner(engine::Engine& engine) {
  engine.Register<EntityView, EntityViewUpdater, MapData>();
  // The runners come last, so that they go before the assets and dispatchers that they use.
  engine.Get<SimAssets>();
  engine.Get<SimCallbackDispatcher>();
  engine.Get<EventDispatcher>();
  engine.Get<FrameDiffer>();
  engine.Get<SimRunners>();
}

core::Subscription Dispatcher::Add(intptr_t kind, Handler handler, GameFilter filter) {
  return signals_[kind].Subscribe(
      [handler = std::move(handler), filter = std::move(filter)](const lockstep::SimGame* game, void* message) {
        // Each handler has a guard of its own, so an exception ends that handler's call and not
        // the whole Raise.
        core::Guarded([&] {
          if (!filter || filter(game)) handler(message);
        });
      });
}

void Dispatcher::Send(intptr_t kind, const lockstep::SimGame* game, void* message) {
  if (const auto signal = signals_.find(kind); signal != signals_.end()) signal->second.Raise(game, message);
}

std::optional<std::string> FrameDiffer::StateAsJson() const {
  if (!error_) return std::nullopt;
  std::vector<std::string> checksums;
  for (const auto& [player, checksum] : error_->Checksums) {
    checksums.push_back(core::Format(R"("{0}": "{1:016x}")", player.Slot(), checksum));
  }
  std::vector<std::string> lines;
  // A dump of two lines becomes two quoted strings, each on its own line of the "frame" array.
  for (const std::string_view line : core::Split(error_->FrameDump, '\n')) lines.push_back(core::QuoteJson(line));
  // Doubled braces stand for literal ones, so {{{1}}} puts the joined checksums inside a single
  // pair.
  return core::Format(
      "{{\n\"tick\": {0},\n\"checksumsBySlot\": {{{1}}},\n\"frameNumber\": {2},\n\"frame\": [\n{3}\n]\n}}\n",
      error_->Tick, core::Join(checksums, ", "), error_->DumpTick, core::Join(lines, ",\n"));
}

}  // namespace tandemere::runner
