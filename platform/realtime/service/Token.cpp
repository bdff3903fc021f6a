#include "platform/realtime/service/Token.h"

#include <sodium.h>

#include <algorithm>
#include <jwt/jwt.hpp>

namespace tandemere::realtime {
namespace {

constexpr char kMalformed[] = "The token is malformed.";
constexpr char kExpired[] = "The token has expired.";
constexpr char kBadSignature[] = "The token's signature is not valid.";

/// The library indexes a table with whatever bytes it is given, so it only ever sees these.
bool IsWellFormed(const std::string& token) {
  constexpr char kAllowed[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.";
  return token.find_first_not_of(kAllowed) == std::string::npos && std::ranges::count(token, '.') == 2;
}

/// The library's own comparison stops at the first difference, which would let a signature be found by timing.
bool HasSharedSignature(const std::string& token, const std::string& key) {
  const size_t dot = token.rfind('.');
  const auto [expected, error] = jwt::HMACSign<jwt::algo::HS256>::sign(key, token.substr(0, dot));
  const std::string given = jwt::base64_uri_decode(token.data() + dot + 1, token.size() - dot - 1);
  return !error && given.size() == expected.size() && sodium_memcmp(given.data(), expected.data(), given.size()) == 0;
}

bool HasPublicKeySignature(const std::string& token, const std::string& key) {
  const size_t dot = token.rfind('.');
  const std::string content = token.substr(0, dot);
  const std::string signature = token.substr(dot + 1);
  return jwt::PEMSign<jwt::algo::RS256>::verify(key, content, signature).first ||
         jwt::PEMSign<jwt::algo::ES256>::verify(key, content, signature).first;
}

std::string DescribeFault(const std::error_code& error) {
  if (error == jwt::VerificationErrc::TokenExpired) return kExpired;
  if (error == jwt::VerificationErrc::ImmatureSignature) return "The token is not valid yet.";
  if (error == jwt::VerificationErrc::InvalidSubject) return "The token is for another user.";
  return kBadSignature;
}

}  // namespace

std::optional<std::string> FindTokenFault(const std::string& token, const std::string& key,
                                          const std::string& user_id) {
  if (token.empty()) return "The token is missing.";
  if (!IsWellFormed(token)) return kMalformed;

  // The key decides the algorithm, never the token: a public key must not be accepted as a shared secret.
  const bool is_public_key = key.find("-----BEGIN") != std::string::npos;
  // The signature comes first because the library reads the claims before it, and aborts on some crafted names.
  const bool is_signed = is_public_key ? HasPublicKeySignature(token, key) : HasSharedSignature(token, key);
  if (!is_signed) return kBadSignature;
  const auto algorithms =
      is_public_key ? std::vector<std::string>{"RS256", "ES256"} : std::vector<std::string>{"HS256"};

  try {
    std::error_code error;
    const jwt::jwt_object decoded = jwt::decode(token, jwt::params::algorithms(algorithms), error,
                                                jwt::params::secret(key), jwt::params::sub(user_id));
    if (error) return DescribeFault(error);
    if (!decoded.has_claim("exp")) return "The token has no expiry.";
    // The library reads the expiry as unsigned, which puts a negative one into the far future.
    if (decoded.payload().get_claim_value<int64_t>("exp") < 0) return kExpired;
    return std::nullopt;
  } catch (const std::exception&) {
    return kMalformed;
  }
}

}  // namespace tandemere::realtime
