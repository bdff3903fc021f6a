/*
 * Turns the bytes of a WAV file into 16-bit samples. DecodeWav checks the file header, looks up
 * the format and data chunks, refuses what it can't decode, and then converts the data sample by
 * sample with ReadSample. Sizes are tested before the bytes are sliced, since a span doesn't
 * promise to check bounds itself.
 */
#include "platform/engine/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string_view>

#include "platform/core/Errors.h"
#include "platform/core/Numeric.h"

namespace tandemere::engine {
namespace {

using Bytes = std::span<const uint8_t>;

constexpr size_t kFileHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFormatSize = 16;
constexpr size_t kExtensibleEncodingOffset = 24;
constexpr uint32_t kMaxSampleRate = 384000;

enum Encoding : uint32_t { kInteger = 1, kFloat = 3, kExtensible = 0xFFFE };

// Takes at most four bytes, the lowest first: 44 AC 00 00 gives 0xAC44, or 44100.
uint32_t LittleEndian(Bytes bytes) {
  uint32_t value = 0;
  for (size_t i = 0; i < bytes.size(); ++i) value |= uint32_t{bytes[i]} << (8 * i);
  return value;
}

bool HasTag(Bytes bytes, std::string_view tag) { return std::ranges::equal(bytes.first(tag.size()), tag); }

/// The body of the first chunk with a tag; none when it is missing or cut short.
std::optional<Bytes> FindChunk(Bytes chunks, std::string_view tag) {
  while (chunks.size() >= kChunkHeaderSize) {
    const size_t size = LittleEndian(chunks.subspan(4, 4));
    const Bytes rest = chunks.subspan(kChunkHeaderSize);
    // A chunk that claims more than is left ends the search, even if it has the wanted tag.
    if (size > rest.size()) break;
    if (HasTag(chunks, tag)) return rest.first(size);
    // Chunks start at even offsets, so a body of 5 bytes takes up 6; the limit lets the last one
    // lack its padding.
    const size_t padded_size = size + size % 2;
    chunks = rest.subspan(std::min(padded_size, rest.size()));
  }
  return std::nullopt;
}

uint32_t ReadEncoding(Bytes format) {
  const uint32_t encoding = LittleEndian(format.first(2));
  // A format chunk too short to hold the real encoding keeps 0xFFFE, which DecodeWav then refuses.
  if (encoding != kExtensible || format.size() < kExtensibleEncodingOffset + 2) return encoding;
  return LittleEndian(format.subspan(kExtensibleEncodingOffset, 2));
}

int16_t ReadSample(Bytes sample, uint32_t encoding) {
  // Full scale becomes 16 bits: 1.0 gives 32767.
  if (encoding == kFloat) return core::ToInt<int16_t>(std::bit_cast<float>(LittleEndian(sample)) * 32767);
  // Only 8-bit samples are unsigned.
  if (sample.size() == 1) return static_cast<int16_t>((sample[0] - 128) * 256);
  // The last two bytes are the highest, so 24 bits of 0x123456 are cut to 0x1234.
  return static_cast<int16_t>(LittleEndian(sample.last(2)));
}

}  // namespace

AudioClip DecodeWav(Bytes bytes, std::string name) {
  const auto require = [&](bool condition, const char* problem) {
    if (!condition) throw core::ContentError(name + ": " + problem);
  };
  require(bytes.size() >= kFileHeaderSize && HasTag(bytes, "RIFF") && HasTag(bytes.subspan(8), "WAVE"),
          "not a WAV file");
  const auto format = FindChunk(bytes.subspan(kFileHeaderSize), "fmt ");
  const auto data = FindChunk(bytes.subspan(kFileHeaderSize), "data");
  require(format && format->size() >= kFormatSize, "the format chunk is missing or cut short");
  require(data.has_value(), "the data chunk is missing or cut short");

  const uint32_t encoding = ReadEncoding(*format);
  const uint32_t channels = LittleEndian(format->subspan(2, 2));
  const uint32_t sample_rate = LittleEndian(format->subspan(4, 4));
  const uint32_t bits = LittleEndian(format->subspan(14, 2));
  require(channels == 1 || channels == 2, "only mono and stereo are supported");
  require(sample_rate > 0 && sample_rate <= kMaxSampleRate, "the sample rate is out of range");
  const bool whole_bytes = bits % 8 == 0 && bits >= 8 && bits <= 32;
  require((encoding == kInteger && whole_bytes) || (encoding == kFloat && bits == 32),
          "the sample encoding is not supported");

  const size_t sample_size = bits / 8;
  // Division drops an incomplete last frame: 10 bytes of 16-bit stereo hold 2 frames, so 4
  // samples.
  const size_t frames = data->size() / (sample_size * channels);
  require(frames > 0, "there are no samples");
  // The name can be moved only here, after the last check, because require reads it by reference.
  AudioClip clip{std::move(name), static_cast<int>(channels), static_cast<int>(sample_rate),
                 std::vector<int16_t>(frames * channels)};
  for (size_t i = 0; i < clip.Samples.size(); ++i) {
    clip.Samples[i] = ReadSample(data->subspan(i * sample_size, sample_size), encoding);
  }
  return clip;
}

}  // namespace tandemere::engine
