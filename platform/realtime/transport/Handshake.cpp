/*
 * Builds and parses the handshake's datagrams and bakes the cookies in them. The service answers a
 * knock through `CookieJar::Answer`, whose cookie is a keyed hash of sender and tag; the client
 * takes it out with `ReadCookie` and shows it through `MakePrefix`, and `Fits` hashes again to
 * compare. `Bake` and `Fits` both bring the jar's two secrets up to date before hashing.
 */
#include "platform/realtime/transport/Handshake.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>

namespace tandemere::realtime::handshake {
namespace {

void EnsureSodium() {
  // `sodium_init` gives 1 when it has already run, so only a negative result is a failure. The
  // result is kept, so after a failure each later call throws too.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium could not be initialised");
}

void Append(Bytes& bytes, const void* data, size_t size) {
  const auto* begin = static_cast<const uint8_t*>(data);
  bytes.insert(bytes.end(), begin, begin + size);
}

Tag ReadTag(ByteView bytes) {
  Tag tag = 0;
  std::memcpy(&tag, bytes.data(), sizeof tag);
  return tag;
}

Cookie ReadCookieBytes(ByteView bytes) {
  Cookie cookie;
  std::memcpy(cookie.data(), bytes.data(), cookie.size());
  return cookie;
}

}  // namespace

Tag NewTag() {
  EnsureSodium();
  Tag tag = 0;
  while (tag == 0) randombytes_buf(&tag, sizeof tag);
  return tag;
}

Bytes MakeKnock(Tag tag) {
  Bytes knock{static_cast<uint8_t>(Kind::Knock)};
  Append(knock, &tag, sizeof tag);
  // Fills the 9 bytes of kind and tag up with zeros to 32; the answer has 25.
  knock.resize(kKnockBytes);
  return knock;
}

std::optional<Cookie> ReadCookie(ByteView datagram, Tag tag) {
  if (datagram.size() != kCookieBytes || datagram[0] != static_cast<uint8_t>(Kind::Cookie)) return std::nullopt;
  if (ReadTag(datagram.subspan(1)) != tag) return std::nullopt;
  return ReadCookieBytes(datagram.subspan(1 + sizeof(Tag)));
}

Bytes MakePrefix(Tag tag, const std::optional<Cookie>& cookie) {
  Bytes prefix{static_cast<uint8_t>(cookie ? Kind::Open : Kind::Bound)};
  Append(prefix, &tag, sizeof tag);
  if (cookie) Append(prefix, cookie->data(), cookie->size());
  return prefix;
}

std::optional<Prefix> ReadPrefix(ByteView datagram) {
  if (datagram.empty()) return std::nullopt;
  const auto kind = static_cast<Kind>(datagram[0]);
  const size_t size = kind == Kind::Knock   ? kKnockBytes
                      : kind == Kind::Open  ? kOpenPrefixBytes
                      : kind == Kind::Bound ? kBoundPrefixBytes
                                            : 0;
  // A size of 0 marks any other kind, `Cookie` included. A `Bound` datagram of 50 bytes gets a
  // `Length` of 41, and one of just 9 bytes passes with 0.
  if (size == 0 || datagram.size() < size) return std::nullopt;
  Prefix prefix{.Type = kind, .Connection = ReadTag(datagram.subspan(1)), .Length = datagram.size() - size};
  if (kind == Kind::Knock) prefix.Length = 0;
  if (kind == Kind::Open) prefix.Proof = ReadCookieBytes(datagram.subspan(1 + sizeof(Tag)));
  if (prefix.Connection == 0) return std::nullopt;
  return prefix;
}

CookieJar::CookieJar(Time now) {
  EnsureSodium();
  randombytes_buf(current_.data(), current_.size());
  randombytes_buf(previous_.data(), previous_.size());
  rotated_ = now;
}

// Runs on use, not on a timer. After a change at 0 s, a call at 31 s moves the secret to
// `previous_`, so a cookie baked at 29 s passes until a call at 61 s or later.
void CookieJar::Rotate(Time now) {
  if (now - rotated_ < kSecretLife) return;
  previous_ = current_;
  randombytes_buf(current_.data(), current_.size());
  // After a long pause both secrets are stale, and no cookie baked before it may pass.
  if (now - rotated_ >= 2 * kSecretLife) randombytes_buf(previous_.data(), previous_.size());
  rotated_ = now;
}

Cookie CookieJar::Hash(const Secret& secret, const Sender& sender, Tag tag) {
  // The fields are packed one by one into 14 bytes, as hashing `Sender` whole would take in
  // padding bytes of no fixed value.
  std::array<uint8_t, sizeof sender.Host + sizeof sender.Port + sizeof tag> input;
  std::memcpy(input.data(), &sender.Host, sizeof sender.Host);
  std::memcpy(input.data() + sizeof sender.Host, &sender.Port, sizeof sender.Port);
  std::memcpy(input.data() + sizeof sender.Host + sizeof sender.Port, &tag, sizeof tag);
  Cookie cookie;
  crypto_generichash(cookie.data(), cookie.size(), input.data(), input.size(), secret.data(), secret.size());
  return cookie;
}

Cookie CookieJar::Bake(const Sender& sender, Tag tag, Time now) {
  Rotate(now);
  return Hash(current_, sender, tag);
}

bool CookieJar::Fits(const Cookie& cookie, const Sender& sender, Tag tag, Time now) {
  Rotate(now);
  const Cookie current = Hash(current_, sender, tag);
  const Cookie previous = Hash(previous_, sender, tag);
  // Compares in constant time, so that the time taken does not tell how many bytes matched.
  return sodium_memcmp(cookie.data(), current.data(), cookie.size()) == 0 ||
         sodium_memcmp(cookie.data(), previous.data(), cookie.size()) == 0;
}

Bytes CookieJar::Answer(const Sender& sender, Tag tag, Time now) {
  const Cookie cookie = Bake(sender, tag, now);
  Bytes answer{static_cast<uint8_t>(Kind::Cookie)};
  Append(answer, &tag, sizeof tag);
  Append(answer, cookie.data(), cookie.size());
  return answer;
}

}  // namespace tandemere::realtime::handshake
