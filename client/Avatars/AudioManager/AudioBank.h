#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/Prelude.h"
#include "platform/engine/audio/AudioClip.h"

namespace tandemere::client {

/// Names a sound, leaving it to the loaded bank which clips play for it.
class AudioEvent final : public DataAsset {
 public:
  const std::string& EventName() const { return Name(); }
};

using AudioEventRef = std::shared_ptr<AudioEvent>;

/// Which of an event's clips comes next. Default is always the first.
enum class GetAudioOrder : int32_t { Default, Random, Cyclic };
TD_ENUM_NAMES(GetAudioOrder, Default, Random, Cyclic)

/// The clips of each audio event: its own, and those of the banks that it includes.
class AudioBank final : public DataAsset {
 public:
  static void Describe(Fields<AudioBank>& fields);

  /// Starts every cycle afresh. Throws for an event that is listed twice.
  void Init();
  /// Null when the event is missing, unknown or has no clips.
  std::shared_ptr<AudioClip> TryGetAudioClipFromEvent(const AudioEvent* event, GetAudioOrder order);

 private:
  struct Element {
    static void Describe(Fields<Element>& fields);
    AudioEventRef Event;
    std::vector<std::shared_ptr<AudioClip>> Clips;
  };
  struct Entry {
    const Element* Source;
    int LastConsumedIndex = -1;
  };

  void Index(const AudioBank& bank);

  std::vector<std::shared_ptr<AudioBank>> include_;
  std::vector<Element> elements_;
  std::map<std::string, Entry> bank_dictionary_;
};

/// The bank that a scene brings along.
class AudioBankReference final : public Component {
 public:
  static void Describe(Fields<AudioBankReference>& fields) { fields.Required("audioBank", &AudioBankReference::Bank); }

  std::shared_ptr<AudioBank> Bank;
};

}  // namespace tandemere::client
