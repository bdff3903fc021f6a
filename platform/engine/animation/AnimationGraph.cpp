/*
 * Poses an animator's objects from a tree of nodes. Evaluation starts at the output node and
 * recurses through the inputs, each node adding its share to the blend it is given. The result is
 * laid over the rest pose and written to the objects.
 */
#include "platform/engine/animation/AnimationGraph.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/PoseBinding.h"

namespace tandemere::engine {

void ClipNode::BindClips(PoseBinding& binding) const {
  if (clip_) binding.Bind(clip_);
}

void ClipNode::AddTo(PoseBlend& blend, float weight, const PoseBinding& binding, const Pose&) {
  if (clip_) binding.AddClip(blend, *clip_, time_, weight);
}

// The check comes before the link is stored, so the graph never holds a loop and the recursion in
// `Reaches` and `AddTo` ends.
void MixerNode::Connect(int input, GraphNode& source) {
  if (source.Reaches(*this)) throw core::ArgumentError("A graph node can't feed itself.");
  inputs_.at(input).Source = &source;
}

bool MixerNode::Reaches(const GraphNode& node) const {
  const auto reaches = [&](const Input& input) { return input.Source && input.Source->Reaches(node); };
  return &node == this || std::ranges::any_of(inputs_, reaches);
}

void MixerNode::AddTo(PoseBlend& blend, float weight, const PoseBinding& binding, const Pose& beneath) {
  float total = 0;
  // Weights are scaled down only when they sum to more than 1: for a `weight` of 1, inputs of 1
  // and 3 become 0.25 and 0.75, while 0.2 and 0.3 stay. An input without a source still counts.
  for (const Input& input : inputs_) total += std::max(0.0f, input.Layer.Weight);
  const float scale = weight / std::max(total, 1.0f);
  for (const auto& [source, layer] : inputs_) {
    if (layer.Weight > 0 && source) source->AddTo(blend, layer.Weight * scale, binding, beneath);
  }
}

void LayerMixerNode::AddTo(PoseBlend& blend, float weight, const PoseBinding& binding, const Pose& beneath) {
  // Each input gets the result of the ones before it as its pose beneath, so input order matters.
  pose_ = beneath;
  for (const auto& [source, layer] : inputs_) {
    if (!(layer.Weight > 0 && source)) continue;
    layer_blend_.Begin(binding.Slots(), layer);
    source->AddTo(layer_blend_, 1, binding, pose_);
    layer_blend_.ApplyTo(pose_);
  }
  blend.Add(pose_, beneath, weight);
}

AnimationGraph::AnimationGraph(Animator& animator) : animator_(&animator) {}

template <class T>
T& AnimationGraph::Own(std::unique_ptr<T> node) {
  return static_cast<T&>(*nodes_.emplace_back(std::move(node)));
}

ClipNode& AnimationGraph::AddClip(std::shared_ptr<const AnimationClip> clip) {
  return Own(std::make_unique<ClipNode>(std::move(clip)));
}

MixerNode& AnimationGraph::AddMixer(int input_count) { return Own(std::make_unique<MixerNode>(input_count)); }

LayerMixerNode& AnimationGraph::AddLayerMixer(int input_count) {
  return Own(std::make_unique<LayerMixerNode>(input_count));
}

void AnimationGraph::Evaluate() {
  if (!animator_ || !output_) return;
  const std::shared_ptr<PoseBinding> binding = animator_->Binding();
  // Binding can add slots, so it comes before the rest pose and the slots are read.
  for (const auto& node : nodes_) node->BindClips(*binding);

  pose_ = binding->RestPose();
  blend_.Begin(binding->Slots(), {});
  output_->AddTo(blend_, 1, *binding, pose_);
  blend_.ApplyTo(pose_);
  binding->Write(pose_);
}

}  // namespace tandemere::engine
