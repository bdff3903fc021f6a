/*
 * Seals post data in a libsodium box and opens it again. `MakeChallenge` draws random bytes,
 * `Seal` writes them ahead of the entries and encrypts both to a public key, and `Open` decrypts
 * the box and hands out the entries only if the challenge inside equals its own. Both ends
 * therefore need the same challenge. Bad keys and boxes give an empty optional, whereas a failed
 * start of libsodium throws.
 */
#include "platform/realtime/protocol/Sealing.h"

#include <sodium.h>

#include <algorithm>

#include "platform/realtime/protocol/Wire.h"

namespace tandemere::realtime {
namespace {

using Key = std::array<uint8_t, crypto_box_PUBLICKEYBYTES>;
constexpr size_t kChallengeBytes = 32;

struct Entry {
  std::string Name;
  std::string Value;

  static void Fields(auto& self, auto& wire) { wire(self.Name, self.Value); }
};

void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::optional<Key> ParseKey(std::string_view text) {
  Key key;
  size_t length = 0;
  const int error = sodium_hex2bin(key.data(), key.size(), text.data(), text.size(), nullptr, &length, nullptr);
  // A text that is too short can still parse without an error, so the length decides as well: 62
  // digits give 31 bytes.
  if (error != 0 || length != key.size()) return std::nullopt;
  return key;
}

std::string KeyText(const Key& key) {
  // Two digits a byte, and one character for the null that `sodium_bin2hex` puts at the end.
  std::array<char, 2 * sizeof(Key) + 1> text;
  return sodium_bin2hex(text.data(), text.size(), key.data(), key.size());
}

std::optional<PostData> ReadContents(ByteView contents, ByteView challenge) {
  try {
    WireReader wire(contents);
    if (!std::ranges::equal(wire.Next<Bytes>(), challenge)) return std::nullopt;
    PostData post_data;
    // More than `kMaxListLength` entries throw and so end as none. When a name comes twice, the
    // later value wins.
    for (Entry& entry : wire.Next<std::vector<Entry>>()) post_data[entry.Name] = std::move(entry.Value);
    wire.ExpectEnd();
    return post_data;
  } catch (const ProtocolError&) {
    return std::nullopt;
  }
}

}  // namespace

ServiceKey ServiceKey::Generate() {
  StartSodium();
  ServiceKey key;
  crypto_box_keypair(key.public_.data(), key.secret_.data());
  return key;
}

std::optional<ServiceKey> ServiceKey::FromSecretText(std::string_view text) {
  StartSodium();
  const std::optional<Key> secret = ParseKey(text);
  if (!secret) return std::nullopt;
  ServiceKey key;
  key.secret_ = *secret;
  if (crypto_scalarmult_base(key.public_.data(), key.secret_.data()) != 0) return std::nullopt;
  return key;
}

std::string ServiceKey::SecretText() const { return KeyText(secret_); }
std::string ServiceKey::PublicText() const { return KeyText(public_); }

std::optional<PostData> ServiceKey::Open(ByteView box, ByteView challenge) const {
  // A box must be longer than the seal's own overhead; for a shorter one the subtraction below
  // would wrap to a huge size.
  if (box.size() <= crypto_box_SEALBYTES || box.size() > kMaxSealedBytes) return std::nullopt;
  Bytes contents(box.size() - crypto_box_SEALBYTES);
  if (crypto_box_seal_open(contents.data(), box.data(), box.size(), public_.data(), secret_.data()) != 0) {
    return std::nullopt;
  }
  return ReadContents(contents, challenge);
}

Bytes MakeChallenge() {
  StartSodium();
  Bytes challenge(kChallengeBytes);
  randombytes_buf(challenge.data(), challenge.size());
  return challenge;
}

std::optional<Bytes> Seal(const PostData& post_data, ByteView challenge, std::string_view public_key) {
  StartSodium();
  const std::optional<Key> key = ParseKey(public_key);
  if (!key) return std::nullopt;

  std::vector<Entry> entries;
  for (const auto& [name, value] : post_data) entries.push_back({name, value});
  WireWriter wire;
  wire(Bytes(challenge.begin(), challenge.end()), entries);
  const Bytes contents = wire.Take();

  Bytes box(contents.size() + crypto_box_SEALBYTES);
  if (crypto_box_seal(box.data(), contents.data(), contents.size(), key->data()) != 0) return std::nullopt;
  return box;
}

}  // namespace tandemere::realtime
