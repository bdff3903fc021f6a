/*
 * Finds the clip to play for an audio event. Init() flattens the bank and the banks it includes
 * into one dictionary keyed by event name, and lookups then use that dictionary alone, so it must
 * run before the first lookup. Each entry also remembers the index it used last.
 */
#include "client/Avatars/AudioManager/AudioBank.h"

#include "platform/engine/math/Random.h"

namespace tandemere::client {

void AudioBank::Element::Describe(Fields<Element>& fields) {
  fields.Authored("audioEvent", &Element::Event);
  fields.Authored("audioClip", &Element::Clips);
}

void AudioBank::Describe(Fields<AudioBank>& fields) {
  fields.Authored("include", &AudioBank::include_);
  fields.Authored("elements", &AudioBank::elements_);
}

void AudioBank::Init() {
  bank_dictionary_.clear();
  Index(*this);
}

void AudioBank::Index(const AudioBank& bank) {
  for (const auto& included : bank.include_) Index(Require(included, "audio bank"));
  for (const Element& element : bank.elements_) {
    if (!element.Event || bank_dictionary_.emplace(element.Event->EventName(), Entry{&element}).second) continue;
    throw ContentError(Format("The audio bank {0} has the event {1} twice.", Name(), element.Event->EventName()));
  }
}

std::shared_ptr<AudioClip> AudioBank::TryGetAudioClipFromEvent(const AudioEvent* event, GetAudioOrder order) {
  const auto found = event ? bank_dictionary_.find(event->EventName()) : bank_dictionary_.end();
  if (found == bank_dictionary_.end() || found->second.Source->Clips.empty()) return nullptr;
  // Bound by reference, so the new index is stored in the entry and the next cyclic lookup goes on
  // from it.
  auto& [source, index] = found->second;
  const int count = static_cast<int>(source->Clips.size());
  switch (order) {
    case GetAudioOrder::Random: index = RandomRange(0, count); break;
    case GetAudioOrder::Cyclic: index = (index + 1) % count; break;
    default: index = 0; break;
  }
  return source->Clips[index];
}

}  // namespace tandemere::client
