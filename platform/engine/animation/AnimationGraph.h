#pragma once

#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/engine/animation/AnimationClip.h"

namespace tandemere::engine {

class Animator;
class PoseBinding;

/// A node of an `AnimationGraph`, which owns it.
class GraphNode : public core::Trackable {
 public:
  virtual ~GraphNode() = default;

 private:
  friend class AnimationGraph;
  friend class MixerNode;
  friend class LayerMixerNode;

  virtual void BindClips(PoseBinding&) const {}
  virtual bool Reaches(const GraphNode& node) const { return &node == this; }
  /// Adds the node's output to a blend that will be laid over `beneath`.
  virtual void AddTo(PoseBlend& blend, float weight, const PoseBinding& binding, const Pose& beneath) = 0;
};

/// Shows one moment of a clip. Without a clip it shows the pose beneath.
class ClipNode final : public GraphNode {
 public:
  explicit ClipNode(std::shared_ptr<const AnimationClip> clip) : clip_(std::move(clip)) {}

  const std::shared_ptr<const AnimationClip>& Clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AnimationClip> clip) { clip_ = std::move(clip); }
  double Time() const { return time_; }
  /// Seconds, without bound: a looping clip repeats and any other holds its ends.
  void SetTime(double time) { time_ = time; }

 private:
  void BindClips(PoseBinding& binding) const override;
  void AddTo(PoseBlend& blend, float weight, const PoseBinding& binding, const Pose& beneath) override;

  std::shared_ptr<const AnimationClip> clip_;
  double time_ = 0;
};

/// Averages its inputs by weight. Inputs start empty with weight 0, and a bad input number throws.
class MixerNode : public GraphNode {
 public:
  explicit MixerNode(int input_count) : inputs_(input_count) {}

  /// Replaces the input's source and keeps its weight. Throws if that would make a loop.
  void Connect(int input, GraphNode& source);
  float Weight(int input) const { return inputs_.at(input).Layer.Weight; }
  void SetWeight(int input, float weight) { inputs_.at(input).Layer.Weight = weight; }

 protected:
  struct Input {
    core::Handle<GraphNode> Source;
    LayerSettings Layer{.Weight = 0};
  };

  std::vector<Input> inputs_;

 private:
  bool Reaches(const GraphNode& node) const override;
  void AddTo(PoseBlend& blend, float weight, const PoseBinding& binding, const Pose& beneath) override;
};

/// Lays each input over the ones before it, as far as its weight and mask say.
class LayerMixerNode final : public MixerNode {
 public:
  using MixerNode::MixerNode;

  void SetMask(int input, BodyMask mask) { inputs_.at(input).Layer.Mask = mask; }
  /// An additive input adds its clips' difference from their first frame.
  void SetAdditive(int input, bool additive) { inputs_.at(input).Layer.Additive = additive; }

 private:
  void AddTo(PoseBlend& blend, float weight, const PoseBinding& binding, const Pose& beneath) override;

  PoseBlend layer_blend_;
  Pose pose_;
};

/// A tree of clips and mixers that poses an animator's objects when told to. Nothing in it advances by itself.
class AnimationGraph {
 public:
  explicit AnimationGraph(Animator& animator);

  ClipNode& AddClip(std::shared_ptr<const AnimationClip> clip = nullptr);
  MixerNode& AddMixer(int input_count);
  LayerMixerNode& AddLayerMixer(int input_count);
  void SetOutput(GraphNode& node) { output_ = &node; }

  /// Poses the objects now. Allocates only the first time that the animator meets a clip.
  void Evaluate();

 private:
  template <class T>
  T& Own(std::unique_ptr<T> node);

  core::Handle<Animator> animator_;
  std::vector<std::unique_ptr<GraphNode>> nodes_;
  core::Handle<GraphNode> output_;
  PoseBlend blend_;
  Pose pose_;
};

}  // namespace tandemere::engine
