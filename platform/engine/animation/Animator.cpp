/*
 * Poses objects from controllers and timelines. At each animation stage an animator steps its
 * controller, samples it over the rest pose, lays the newest timeline track and any running fade
 * on top, and writes the result. A director moves its own time and raises signals in the frame
 * hook. It hands its tracks to animators when it starts and takes them back when it stops; in
 * between, the animators read its playback time whenever they sample.
 */
#include "platform/engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Numeric.h"
#include "platform/engine/animation/AnimationFiles.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/animation/ControllerPlayer.h"
#include "platform/engine/animation/PoseBinding.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {
namespace {

/// How far a figure, and the shadow it throws, may reach from its feet at scale 1.
constexpr float kFigureReach = 3;

}  // namespace

void Animator::Describe(Fields<Animator>& fields) {
  fields.Authored("controller", &Animator::controller_);
  fields.Authored("rig", &Animator::rig_);
  fields.Authored("cullsOffScreen", &Animator::CullsOffScreen);
}

void Animator::OnEnable() {
  each_frame_ = GetEngine().At(Stage::Animation, [this] {
    if (!IsCulled()) Evaluate(DeltaTime());
  });
}

void Animator::OnDisable() {
  each_frame_.Reset();
  player_.reset();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The next call to `Player` makes a new one from the new controller.
  player_.reset();
  Rebind();
}

void Animator::SetRig(std::shared_ptr<const HumanoidRig> rig) {
  rig_ = std::move(rig);
  Rebind();
}

SceneObject* Animator::Bone(HumanoidBone bone) { return Binding()->Bone(bone); }

// Poses are indexed by the old binding's slots, so the last pose and any fade are dropped with it.
// The member is cleared before the write because hooks that run during the write may ask for a
// binding, and must get a new one.
void Animator::Rebind() {
  clips_bound_ = false;
  fade_left_ = 0;
  pose_.clear();
  if (const auto old = std::exchange(binding_, nullptr)) old->Write(old->RestPose());
}

int Animator::GetInt(ParameterId id) const { return core::ToInt(Get(id)); }

bool Animator::IsInState(std::string_view name, int layer) const {
  return Player() && Player()->CurrentState(layer) == name;
}

float Animator::LayerWeight(int layer) const { return core::Require(Player(), "controller").LayerWeight(layer); }

void Animator::SetLayerWeight(int layer, float weight) {
  core::Require(Player(), "controller").SetLayerWeight(layer, weight);
}

void Animator::Set(ParameterId id, ParameterType type, double value) {
  if (ControllerPlayer* player = Player()) player->Set(id, type, value);
}

double Animator::Get(ParameterId id) const { return Player() ? Player()->Get(id) : 0; }

ControllerPlayer* Animator::Player() const {
  if (!player_ && controller_) player_ = std::make_shared<ControllerPlayer>(controller_);
  return player_.get();
}

const std::shared_ptr<PoseBinding>& Animator::Binding() {
  if (!binding_) binding_ = std::make_shared<PoseBinding>(Object(), rig_);
  return binding_;
}

void Animator::BeginTrack(const TimelineDirector& director, std::shared_ptr<const Timeline::Track> track) {
  // The fade starts from the last pose shown, so a track that begins in the middle of another fade
  // doesn't jump.
  BeginFade(track->FadeSeconds);
  tracks_.push_back({&director, std::move(track)});
  clips_bound_ = false;
}

void Animator::EndTrack(const Timeline::Track& track, const TimelineDirector& director) {
  BeginFade(track.FadeSeconds);
  std::erase_if(tracks_, [&](const PlayingTrack& playing) {
    // Both must match, since two directors may play the same timeline on this animator.
    return playing.Director == &director && playing.Track.get() == &track;
  });
}

void Animator::BeginFade(float seconds) {
  // Nothing has been posed since the last rebind, so there is nothing to fade from.
  if (pose_.empty()) return;
  fade_from_ = pose_;
  fade_seconds_ = fade_left_ = seconds;
}

bool Animator::IsCulled() const {
  if (!CullsOffScreen) return false;
  // The length of the matrix's second column is the world scale along the object's y axis: a scale
  // of 2 gives a reach of 6.
  const float reach = kFigureReach * glm::length(Object().LocalToWorld()[1]);
  return !GetEngine().Get<RenderSystem>().IsInView(Object().Position(), reach, Object().Layer());
}

void Animator::Evaluate(float seconds) {
  // State behaviours run inside the step and may destroy this animator or replace its controller.
  // Hence the handle, checked before any member is touched again, and the copy that keeps the
  // player alive.
  const Handle<Animator> self = this;
  if (Player()) std::shared_ptr(player_)->Step(self, seconds);
  if (!self) return;
  std::erase_if(tracks_, [](const PlayingTrack& playing) { return !playing.Director; });
  if (!player_ && tracks_.empty() && !settling_) return;

  const std::shared_ptr<PoseBinding> binding = Binding();
  if (!clips_bound_) BindClips(*binding);
  pose_ = binding->RestPose();
  const PlayingTrack* shown = tracks_.empty() ? nullptr : &tracks_.back();
  // A track that covers the whole body saves sampling the controller, which has still been stepped
  // and so keeps its time.
  const bool controller_hidden = shown && shown->Track->Mask == BodyMask::Everything();
  if (player_ && !controller_hidden) player_->Sample(*binding, blend_, pose_);
  if (shown) SampleTrack(*binding, *shown->Track, shown->Director->PlaybackTime());
  SampleFade(*binding, seconds);
  // This buys another evaluation after the last track ends. Without it, an animator with no
  // controller would return early and leave its objects in the track's final pose.
  settling_ = shown || fade_left_ > 0;
  binding->Write(pose_);
}

void Animator::BindClips(PoseBinding& binding) {
  if (Player()) Player()->BindClips(binding);
  for (const PlayingTrack& playing : tracks_) {
    for (const Timeline::Placement& placement : playing.Track->Clips) binding.Bind(placement.Clip);
  }
  clips_bound_ = true;
}

void Animator::SampleTrack(const PoseBinding& binding, const Timeline::Track& track, double time) {
  const auto add = [&](const Timeline::Placement& placement, float weight) {
    // Outside its placement a clip holds its first or last moment. With start 2, end 5, offset 1
    // and speed 2, time 4 has played 2 seconds and shows the clip at 5.
    const double played = std::clamp(time, placement.Start, placement.End) - placement.Start;
    binding.AddClip(blend_, *placement.Clip, placement.Offset + played * placement.Speed, weight);
  };
  // Needs at least one clip, and clips sorted by start. Searching from the second makes `next[-1]`
  // valid even before the first clip starts.
  const auto next =
      std::ranges::upper_bound(track.Clips.begin() + 1, track.Clips.end(), time, {}, &Timeline::Placement::Start);
  const Timeline::Placement& current = next[-1];

  blend_.Begin(binding.Slots(), {.Mask = track.Mask});
  float weight = 1;
  // Overlapping clips crossfade. If the previous one ends at 5 and this one starts at 4, time 4.25
  // gives them 0.75 and 0.25. The divisor is above 0, because time has reached this start but not
  // that end.
  if (&current != &track.Clips.front() && time < next[-2].End) {
    weight = static_cast<float>((time - current.Start) / (next[-2].End - current.Start));
    add(next[-2], 1 - weight);
  }
  add(current, weight);
  blend_.ApplyTo(pose_);
}

void Animator::SampleFade(const PoseBinding& binding, float seconds) {
  fade_left_ = std::max(0.0f, fade_left_ - seconds);
  // Also covers a fade of 0 seconds, which would otherwise divide by zero below.
  if (fade_left_ == 0) return;
  // Slots that were bound after the fade began were at rest then.
  const Pose& rest = binding.RestPose();
  fade_from_.insert(fade_from_.end(), rest.begin() + std::ssize(fade_from_), rest.end());
  // The old pose is laid over the new one with a weight that falls to 0: after 0.1 of 0.4 seconds,
  // the eased ratio is 0.75.
  blend_.Begin(binding.Slots(), {.Weight = SmoothStep(0, 1, fade_left_ / fade_seconds_)});
  blend_.Add(fade_from_, pose_, 1);
  blend_.ApplyTo(pose_);
}

void RegisterAnimation(Engine& engine) {
  engine.Register<Animator, TimelineDirector>();

  Assets& content = engine.Content();
  for (const char* ending : {".glb", ".gltf"}) {
    content.AddLoader<AnimationClip>(ending, [](Assets& assets, const std::string& path) {
      return std::make_shared<AnimationClip>(ReadGltfClip(assets.FullPath(path), Assets::Fragment(path)));
    });
  }
  content.AddJsonReader<AnimationClip>(
      [](const core::Node& node, const FieldContext&) { return std::make_shared<AnimationClip>(ReadKeyedClip(node)); });
  content.AddJsonReader<HumanoidRig>([](const core::Node& node, const FieldContext&) {
    return std::make_shared<HumanoidRig>(HumanoidRig::Read(node));
  });
  content.AddJsonReader<Timeline>([](const core::Node& node, const FieldContext& context) {
    return std::make_shared<Timeline>(ReadTimeline(node, context));
  });
  content.AddJsonReader<AnimatorController>([&engine](const core::Node& node, const FieldContext& context) {
    return std::make_shared<AnimatorController>(ReadController(node, context, engine.Get<StateBehaviours>()));
  });
}

void TimelineDirector::Describe(Fields<TimelineDirector>& fields) {
  fields.Authored("timeline", &TimelineDirector::timeline_);
  fields.Authored("bindings", &TimelineDirector::bindings_);
  fields.Authored("playOnStart", &TimelineDirector::PlayOnStart);
  fields.Authored("wrap", &TimelineDirector::Wrap);
  fields.Authored("initialTime", &TimelineDirector::InitialTime);
}

void TimelineDirector::SetTimeline(std::shared_ptr<const Timeline> timeline) {
  // Must come first, because `Stop` finds the tracks to end in the old timeline.
  Stop();
  timeline_ = std::move(timeline);
}

Animator* TimelineDirector::Binding(const std::string& track) const {
  const auto found = bindings_.find(track);
  return found == bindings_.end() ? nullptr : found->second.Get();
}

void TimelineDirector::Play() {
  Stop();
  if (!timeline_) return;
  playing_ = true;
  play_frame_ = Time().FrameCount();
  ++play_count_;
  time_ = std::isfinite(InitialTime) ? std::max(InitialTime, 0.0) : 0;
  // With a duration of 3, an initial time of 7 starts at 1.
  if (Wrap == WrapMode::Loop) time_ = std::fmod(time_, timeline_->Duration);
  // Cues must be sorted by time. One exactly at the initial time is still raised.
  next_cue_ = std::ranges::lower_bound(timeline_->Cues, time_, {}, &Timeline::Cue::Time) - timeline_->Cues.begin();

  for (const Timeline::Track& track : timeline_->Tracks) {
    // Unbound tracks get a null entry too, so that indices here match the timeline's tracks in
    // `Stop`.
    Animator* animator = driven_.emplace_back(Binding(track.Name));
    // The pointer refers to one track but shares ownership of the whole timeline.
    if (animator) animator->BeginTrack(*this, {timeline_, &track});
  }
}

void TimelineDirector::Stop() {
  for (size_t track = 0; track < driven_.size(); ++track) {
    if (driven_[track]) driven_[track]->EndTrack(timeline_->Tracks[track], *this);
  }
  driven_.clear();
  playing_ = false;
  time_ = 0;
}

void TimelineDirector::OnStart() {
  if (PlayOnStart && !playing_) Play();
}

void TimelineDirector::OnFrame() {
  if (!playing_) return;
  // The frame in which it was started shows the initial time itself.
  double time = time_ + (play_frame_ == Time().FrameCount() ? 0 : DeltaTime());
  // A long frame may cross the end more than once. With duration 2, going from 1.5 to 2.5 raises
  // the signals up to 2, then starts the cues over and raises those up to 0.5.
  while (time >= timeline_->Duration) {
    if (!RaiseSignals(timeline_->Duration)) return;
    if (Wrap == WrapMode::None) return Stop();
    time -= timeline_->Duration;
    next_cue_ = 0;
  }
  RaiseSignals(time);
}

bool TimelineDirector::RaiseSignals(double until) {
  // A handler may replace the timeline, so this copy keeps the cues and the signal's name alive
  // while it runs.
  const std::shared_ptr<const Timeline> timeline = timeline_;
  const uint32_t play = play_count_;
  time_ = until;
  while (next_cue_ < timeline->Cues.size() && timeline->Cues[next_cue_].Time <= until) {
    // The cue is counted before its handlers run, so a handler that restarts playback leaves
    // `next_cue_` as `Play` set it.
    const std::string& signal = timeline->Cues[next_cue_++].Signal;
    core::Guarded([&] { SignalReached.Raise(signal); });
    // A restart leaves `playing_` true, and only the changed count reveals it.
    if (!playing_ || play != play_count_) return false;
  }
  return true;
}

}  // namespace tandemere::engine
