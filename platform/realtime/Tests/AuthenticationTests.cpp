/*
 * Connects callers with good, faulty and absent tokens and checks the exact sequence of events
 * that each one hears. The fixture's service has keys and demands a token for one app, while
 * ConnectAda and ExpectRefusal carry a token through a whole connection attempt. One test uses
 * RawPeers to handle the challenge and the sealed box directly, and the last one calls
 * FindTokenFault without a service.
 */
#include "platform/core/Files.h"
#include "platform/realtime/Tests/ServiceFixture.h"
#include "platform/realtime/service/RealtimeService.h"
#include "tests/sessions/TestTokens.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestFiles.h"

namespace tandemere::realtime {
namespace {

using namespace testing_support;
using testing::ElementsAre;

constexpr char kSecret[] = "a secret that only this test knows";
constexpr char kHeader[] = R"({"alg":"HS256"})";
constexpr char kClaims[] = R"({"sub":"ada","exp":4102444800})";
constexpr char kBadSignature[] = "The token's signature is not valid.";

class Authentication : public ServiceFixture {
 protected:
  Authentication()
      : ServiceFixture({.Keys = AuthenticationKeys{kSecret, ServiceKey::Generate()}, .AppsRequiringToken = {"app"}}) {}

  // No value means that the caller is given no token at all. This differs from an empty token,
  // which is sent and refused for a different reason.
  Caller& ConnectAda(const std::optional<std::string>& token) {
    Caller& ada = Add("ada");
    if (token) UseToken(ada, *token);
    ada.ConnectUsingSettings(app_);
    Run(500ms);
    return ada;
  }

  void ExpectRefusal(const std::optional<std::string>& token, const std::string& reason) {
    EXPECT_THAT(ConnectAda(token).Heard(),
                ElementsAre("connected", "refused: " + reason, "disconnected: CustomAuthenticationFailed"));
  }
};

TEST_F(Authentication, AdmitsAGoodToken) {
  EXPECT_THAT(ConnectAda(MakeToken("ada", kSecret)).Heard(), ElementsAre("connected", "proved: ada", "master"));
}

TEST_F(Authentication, RefusesEveryOtherTokenAndLogsNone) {
  const std::string good = MakeToken("ada", kSecret);
  const std::string unsigned_token = SignToken(R"({"alg":"none"})", kClaims, "");
  // Apart from the fault under test, most entries are valid, so that the reason is clear. The one
  // with "nbf" starts at 4000000000, before its expiry at 4102444800, so it is refused as too
  // early and not as expired.
  const std::pair<std::string, std::string> cases[] = {
      {"", "The token is missing."},
      {MakeToken("ada", "another secret"), kBadSignature},
      {MakeToken("ada", kSecret, -5s), "The token has expired."},
      {MakeToken("bo", kSecret), "The token is for another user."},
      {SignToken(kHeader, R"({"exp":4102444800})", kSecret), "The token is for another user."},
      {SignToken(kHeader, R"({"sub":"ada"})", kSecret), "The token has no expiry."},
      {SignToken(kHeader, R"({"sub":"ada","exp":-1})", kSecret), "The token has expired."},
      {SignToken(kHeader, R"({"sub":"ada","exp":"soon"})", kSecret), kBadSignature},
      {SignToken(kHeader, R"({"sub":"ada","exp":4102444800,"nbf":4e9})", kSecret), "The token is not valid yet."},
      {SignToken(R"({"alg":7})", kClaims, kSecret), "The token is malformed."},
      {unsigned_token.substr(0, unsigned_token.rfind('.') + 1), kBadSignature},
      {good + ".more", "The token is malformed."},
      {"\xff" + good, "The token is malformed."},
  };
  LogCapture log;
  for (const auto& [token, reason] : cases) {
    SCOPED_TRACE(token);
    ExpectRefusal(token, reason);
    // Looking for the first 12 characters also notices a token that was logged in shortened form.
    EXPECT_TRUE(token.empty() || !log.Contains(token.substr(0, 12)));
  }
  ExpectRefusal(std::nullopt, "This app requires a token.");
  EXPECT_EQ(service_->ConnectionCount(), 0);
}

TEST_F(Authentication, NeedsTheServicesOwnPublicKey) {
  app_.ServicePublicKey = "";
  ExpectRefusal(MakeToken("ada", kSecret), "The service's public key is not set, so the token cannot be sealed.");
  // A valid key of another service lets the client seal its token, so this refusal comes from the
  // service, which cannot open the box.
  app_.ServicePublicKey = ServiceKey::Generate().PublicText();
  ExpectRefusal(MakeToken("ada", kSecret), "The token was not sealed for this service and connection.");
}

TEST_F(Authentication, ABoxHidesItsTokenAndOpensOnlyTheConnectionThatWasChallenged) {
  RawPeer ada(network_);
  RawPeer eavesdropper(network_);
  for (RawPeer* peer : {&ada, &eavesdropper})
    peer->Send(Hello{.AppId = "app", .UserId = "ada", .HasCredentials = true});
  Run(200ms);

  const std::string token = MakeToken("ada", kSecret);
  // The box is bound to the nonce of ada's own challenge. The other peer sends the very same bytes
  // under the same user id, but was challenged separately, so the box does not open for it.
  const Bytes box = Seal({{"kestryJwt", token}}, ada.Last<Challenge>().value().Nonce, app_.ServicePublicKey).value();
  EXPECT_EQ(std::string(box.begin(), box.end()).find(token.substr(0, 8)), std::string::npos);
  for (RawPeer* peer : {&ada, &eavesdropper}) peer->Send(SealedCredentials{box});
  Run(200ms);
  EXPECT_TRUE(ada.Last<Welcome>());
  EXPECT_FALSE(eavesdropper.Last<Welcome>());
  EXPECT_EQ(eavesdropper.Last<Goodbye>().value().Cause, DisconnectCause::CustomAuthenticationFailed);
}

TEST_F(Authentication, WhereTokensAreOptionalNobodyWithoutOneCanTakeAProvenUsersSeat) {
  // This app is not among those that require a token. A token that is presented is still checked,
  // and a bad one is refused instead of being treated as absent.
  app_.AppId = "open app";
  ExpectRefusal(MakeToken("ada", "another secret"), kBadSignature);

  Caller& ada = ConnectAda(MakeToken("ada", kSecret));
  ada.JoinOrCreateRoom({"plaza"});
  AddInRoom("ada", {"plaza"});
  EXPECT_EQ(ada.State(), ClientState::InRoom);
}

TEST_F(ServiceFixture, AServiceWithoutKeysRefusesATokenInsteadOfIgnoringIt) {
  Caller& ada = Add("ada");
  UseToken(ada, MakeToken("ada", ""));
  ada.ConnectUsingSettings(app_);
  Run(500ms);
  EXPECT_THAT(ada.Heard(), testing::Contains("refused: The service has no keys to check tokens with."));
}

TEST(Tokens, APublicKeyChecksItsOwnAlgorithmAndNeverServesAsASharedSecret) {
  for (const std::string algorithm : {"RS256", "ES256"}) {
    SCOPED_TRACE(algorithm);
    // Made with another library; they are for "ada" and expire in 2100.
    const std::string key = core::ReadFile(SourcePath("platform/realtime/Tests/" + algorithm + ".pem"));
    const std::string token = core::ReadFile(SourcePath("platform/realtime/Tests/" + algorithm + ".jwt"));
    EXPECT_EQ(FindTokenFault(token, key, "ada"), std::nullopt);

    std::string tampered = token;
    // A character near the end belongs to the signature. The last one is avoided because its
    // lowest bits can be unused in base64, so changing it might leave the signature as it was.
    char& digit = tampered[tampered.size() - 10];
    digit = digit == 'A' ? 'B' : 'A';
    EXPECT_EQ(FindTokenFault(tampered, key, "ada"), kBadSignature);
    // Here the text of the public key serves as the shared secret. Anyone can know that text, so a
    // matching signature must prove nothing.
    EXPECT_EQ(FindTokenFault(MakeToken("ada", key), key, "ada"), kBadSignature);

    // Anyone can send these, so nothing in them may be looked at.
    for (const std::string& header : {R"({"alg":")" + algorithm + R"("})", std::string(R"({"alg":"none"})")}) {
      // The claims are an odd name, another user, no object at all, and good ones. All must get
      // the same answer, since a reason such as a wrong user would show that they were read before
      // the signature was checked.
      for (const char* claims : {R"({"exp\u0000":1})", R"({"sub":"bo"})", "7", kClaims}) {
        const std::string forged = SignToken(header, claims, "");
        EXPECT_EQ(FindTokenFault(forged, key, "ada"), kBadSignature);
        EXPECT_EQ(FindTokenFault(forged.substr(0, forged.rfind('.') + 1), key, "ada"), kBadSignature);
      }
    }
  }
}

}  // namespace
}  // namespace tandemere::realtime
