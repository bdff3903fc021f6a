#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/realtime/transport/Transport.h"

// How credentials cross the wire: in a box that only the service can open, together with that connection's challenge.
namespace tandemere::realtime {

using PostData = std::map<std::string, std::string>;

/// Sealed credentials longer than this are refused.
inline constexpr size_t kMaxSealedBytes = 8192;

/// The service's X25519 key pair. Keys are written as 64 hexadecimal digits.
class ServiceKey {
 public:
  static ServiceKey Generate();
  /// None unless the text is a key.
  static std::optional<ServiceKey> FromSecretText(std::string_view text);

  std::string SecretText() const;
  /// What clients are configured with.
  std::string PublicText() const;

  /// The post data in a box that was sealed to this key with this challenge; none for any other box.
  std::optional<PostData> Open(ByteView box, ByteView challenge) const;

 private:
  ServiceKey() = default;

  std::array<uint8_t, 32> secret_{};
  std::array<uint8_t, 32> public_{};
};

Bytes MakeChallenge();

/// None when `public_key` is not a key.
std::optional<Bytes> Seal(const PostData& post_data, ByteView challenge, std::string_view public_key);

}  // namespace tandemere::realtime
