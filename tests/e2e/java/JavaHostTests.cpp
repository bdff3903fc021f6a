/*
 * Runs Java programs on the library in virtual machines of their own and checks what they print.
 * The sample host reports its progress as steps and the client's envelopes as hex, which Finish
 * sorts into an Outcome once the process has ended; AwaitStep reads the same output while it still
 * runs. RunChecks starts a second program, whose lines pair the name of a case with its result.
 * The tests cover a meeting of two hosts, envelopes that cannot be read, calls that are refused,
 * and a start with an unsuitable class.
 */
#include <gmock/gmock.h>

#include "apps/library/tandemere.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/engine/render/Image.h"
#include "schemas/EnvelopeJson.h"
#include "tests/harness/HostProcess.h"
#include "tests/harness/ServiceProcess.h"

namespace tandemere::testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The jars are looked for beside the test program, where the build is expected to leave them.
std::string Built(const std::string& name) { return core::JoinPath(core::ProgramFolder(), name); }

/// A virtual machine with the library's folder. The checks of -Xcheck:jni would print to standard error.
std::unique_ptr<ChildProcess> Java(const std::vector<std::string>& arguments) {
  // Options for the virtual machine must precede -jar or the main class, since words after those
  // go to the program. The caller's arguments therefore follow these two.
  std::vector<std::string> words{"-Xcheck:jni", "-Djava.library.path=" + core::ProgramFolder()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return std::make_unique<ChildProcess>(TD_JAVA, words, Environment{});
}

std::unique_ptr<ChildProcess> SampleHost(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{"-jar", Built("tandemere-java-host.jar")};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return Java(words);
}

/// What the sample host printed after "step ", and the envelopes that it got from the client, once it has ended.
struct Outcome {
  std::vector<std::string> Steps;
  std::vector<core::Node> Envelopes;
};

Outcome Finish(ChildProcess& java) {
  // Waiting comes first, so the output can then be read with a deadline of zero. A failure prints
  // both streams, as the exit code alone would say little.
  EXPECT_EQ(java.Wait(HostProcess::kPatienceSeconds), 0) << java.Output().Text() << java.Errors().Text();
  Outcome outcome;
  while (const auto line = java.Output().Line(outcome.Steps.size() + outcome.Envelopes.size(), Deadline(0))) {
    if (line->starts_with("step ")) {
      // Drops the five characters of "step ", so "step met bob at" is kept as "met bob at"; the
      // nine of "envelope " go the same way below.
      outcome.Steps.push_back(line->substr(5));
    } else if (line->starts_with("envelope ")) {
      const std::optional<std::vector<uint8_t>> bytes = core::FromHex(line->substr(9));
      // Broken hex is an error of the sample host itself, so it ends the test instead of being
      // skipped.
      if (!bytes) throw core::InvalidOperationError("Not an envelope: " + *line);
      // As JSON, an envelope's fields can be asked for by name.
      outcome.Envelopes.push_back(core::Node::Parse(schemas::EnvelopeToJson(*bytes)));
    }
  }
  return outcome;
}

/// Waits until the sample host prints the step that begins with `prefix`.
void AwaitStep(const ChildProcess& java, const std::string& prefix) {
  // One deadline covers the whole wait, however many other lines come in between.
  const auto deadline = Deadline(HostProcess::kPatienceSeconds);
  // Reads from the first line each time, so a step printed before the call is found as well.
  for (size_t index = 0;; ++index) {
    const std::optional<std::string> line = java.Output().Line(index, deadline);
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(line) << "No step " << prefix << " came:\n" << java.Output().Text() << java.Errors().Text();
    if (line->starts_with("step " + prefix)) return;
  }
}

std::vector<core::Node> OfKind(const std::vector<core::Node>& envelopes, const std::string& kind) {
  std::vector<core::Node> found;
  for (const core::Node& envelope : envelopes) {
    // Compares the end of the type's name, so "_LogEvent" is enough to find a longer name that
    // ends so. The envelopes keep the order in which they came.
    if (envelope["payload_type"].AsText().ends_with(kind)) found.push_back(envelope);
  }
  return found;
}

core::Node First(const std::vector<core::Node>& envelopes, const std::string& kind) {
  const std::vector<core::Node> found = OfKind(envelopes, kind);
  // Throws because there is no node to return; an EXPECT would let the caller go on without one.
  if (found.empty()) throw core::InvalidOperationError("The client sent no " + kind);
  return found.front();
}

TEST(JavaHost, TwoHostsOnTheGeneratedClassesMeetInThePlazaAndLogOut) {
  const ServiceProcess service;
  const TemporaryFolder folder;
  const std::vector<std::pair<std::string, std::string>> accounts{{"ann", "bob"}, {"bob", "ann"}};
  std::vector<std::unique_ptr<ChildProcess>> hosts;
  hosts.reserve(accounts.size());
  // Both hosts must be running before either is waited for, since each looks for the other.
  for (const auto& [account, other] : accounts) {
    hosts.push_back(
        SampleHost({"--service", service.Address(), "--account", account, "--meet", other, "--room", "java-meeting",
                    "--snapshot", core::JoinPath(folder.Path(), account + ".png"), "--stay"}));
  }
  // Each stays in the plaza until both have seen the other.
  for (const auto& host : hosts) AwaitStep(*host, "met ");
  // Closing the input lets a host that was started with --stay go on to log out. Doing so before
  // both have met could take one away while the other is still looking.
  for (const auto& host : hosts) host->CloseInput();

  for (size_t i = 0; i < hosts.size(); ++i) {
    const auto& [account, other] = accounts[i];
    const Outcome outcome = Finish(*hosts[i]);
    // An ASSERT, because the steps are read by index below.
    ASSERT_EQ(outcome.Steps.size(), 9u) << hosts[i]->Output().Text();
    EXPECT_EQ(outcome.Steps[0], "started version " TANDEMERE_VERSION_STRING);
    EXPECT_EQ(outcome.Steps[1], "handshake");
    EXPECT_EQ(outcome.Steps[2], "joined java-meeting");
    EXPECT_EQ(outcome.Steps[3], "named and dressed");
    EXPECT_THAT(outcome.Steps[4], StartsWith("snapshot of "));
    // "walked " is cut off and stod reads the number at the front of the rest, so "walked 2.5
    // units" would give 2.5.
    EXPECT_GT(std::stod(outcome.Steps[5].substr(std::string("walked ").size())), 1.0) << outcome.Steps[5];
    EXPECT_THAT(outcome.Steps[6], StartsWith("met " + other + " at "));
    EXPECT_EQ(outcome.Steps[7], "logged out");
    EXPECT_EQ(outcome.Steps[8], "closed");

    EXPECT_FALSE(First(outcome.Envelopes, "join_space_Response")["payload"].Has("result"))
        << "OK is stored as no field";
    const std::vector<core::Node> states = OfKind(outcome.Envelopes, "ConnectionStatusChangedEvent");
    // Guards back(), which must not be called on an empty list.
    ASSERT_FALSE(states.empty());
    EXPECT_FALSE(states.back()["payload"].Has("state")) << "Idle is stored as no field";
    const engine::Image picture =
        engine::Image::Decode(core::ReadFileBytes(core::JoinPath(folder.Path(), account + ".png")));
    EXPECT_EQ(picture.Width(), 512);
    EXPECT_EQ(picture.Height(), 512);
    // Read after Finish, so whatever was written while closing is included.
    EXPECT_THAT(hosts[i]->Errors().Text(), ::testing::Not(HasSubstr("[Exception]")));
  }
}

TEST(JavaHost, TheHandshakeIsAnsweredThroughEitherEntryPointBesideAnUnreadableEnvelope) {
  const TemporaryFolder folder;
  // The same two bytes, too short for an envelope, go through both entry points; the log message
  // must name the one that was used.
  for (const bool as_bytes : {false, true}) {
    std::vector<std::string> arguments{"--deliver", folder.Write("short.bin", "ab")};
    if (as_bytes) arguments.emplace_back("--bytes");
    // The process is a temporary that lives until the end of this statement, which is long enough
    // for Finish to wait for it and copy its output.
    const Outcome outcome = Finish(*SampleHost(arguments));

    // The list must match exactly: the handshake is done despite the bad envelope, and the host
    // closes in the ordinary way.
    EXPECT_THAT(outcome.Steps, ElementsAre(StartsWith("started"), "handshake", "closed"));
    const std::string entry_point = as_bytes ? "receiveFlatBufferBytes" : "receiveFlatBufferWrapperObject";
    EXPECT_THAT(
        First(outcome.Envelopes, "_LogEvent")["payload"]["message"].AsText(),
        StartsWith("[EngineError] [KestryBridgeSystem " + entry_point + "] Engine Had an error when receiving"));
  }
}

TEST(JavaHost, UndecodableEnvelopesGetAnErrorAndTheNextIsServed) {
  const TemporaryFolder folder;
  std::vector<std::string> arguments;
  // Writes a request with an empty payload to a file named by its id and adds it to the host's
  // arguments, so the order of the calls is the order of the arguments. `bytes_lost` cuts that
  // many bytes off the end.
  const auto deliver = [&](int kind, const std::string& id, size_t bytes_lost = 0) {
    const std::vector<uint8_t> bytes = client::MessageEnvelope::Write(
        static_cast<client::MessagePayload>(kind), client::MessageType::Request, [](client::TableWriter&) {}, id);
    arguments.insert(arguments.end(),
                     {"--deliver", folder.Write(id, std::string(bytes.begin(), bytes.end() - bytes_lost))});
  };
  deliver(44, "refused");
  deliver(200, "unknown");
  // This one and the next are of the same kind and differ in their ids and the cut, so the error
  // can be put down to the four bytes lost.
  deliver(61, "truncated", 4);
  deliver(61, "next");
  const Outcome outcome = Finish(*SampleHost(arguments));

  std::vector<std::string> failed;
  for (const core::Node& envelope : OfKind(outcome.Envelopes, "common_ErrorResponse")) {
    failed.push_back(envelope["associated_request_id"]["uuidString"].AsText());
  }
  // Exact and in order, so this also proves that "next" got no error.
  EXPECT_THAT(failed, ElementsAre("refused", "unknown", "truncated"));
  std::vector<std::string> answered;
  for (const core::Node& envelope : OfKind(outcome.Envelopes, "set_engine_config_Response")) {
    answered.push_back(envelope["associated_request_id"]["uuidString"].AsText());
  }
  // Other answers of this kind may be among them, so only the one to "next" is asked for.
  EXPECT_THAT(answered, ::testing::Contains("next"));
}

/// The cases of EngineChecks.java, by name, with what each printed.
std::map<std::string, std::string> RunChecks(const std::vector<std::string>& class_path,
                                             const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> jars;
  jars.reserve(class_path.size());
  for (const std::string& jar : class_path) jars.push_back(Built(jar));
  // Java searches the class path from left to right, so the order of the jars decides which of two
  // classes with one name is loaded. The colon is the separator on Unix systems.
  std::vector<std::string> words{"-cp", core::Join(jars, ":"), "tandemere.checks.EngineChecks"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  const std::unique_ptr<ChildProcess> java = Java(words);
  EXPECT_EQ(java->Wait(HostProcess::kPatienceSeconds), 0) << java->Errors().Text();
  std::map<std::string, std::string> outcomes;
  for (size_t index = 0; const auto line = java->Output().Line(index, Deadline(0)); ++index) {
    // Splits at the first ": " only, as a reason may hold more of them: "no options:
    // java.lang.IllegalArgumentException: The engine needs options." is filed under "no options"
    // with the rest intact. Lines without a separator are passed over.
    const size_t colon = line->find(": ");
    if (colon != std::string::npos) outcomes[line->substr(0, colon)] = line->substr(colon + 2);
  }
  return outcomes;
}

const std::vector<std::string> kLibraryJars{"e2e_java_checks.jar", "tandemere.jar", TD_FLATBUFFERS_JAR};

TEST(JavaHost, RefusedCallsThrowWithTheReason) {
  const std::string refused = "java.lang.IllegalStateException: ";
  const std::string not_started = refused + "The client did not start: ";
  const std::string wrong_thread = "Only the thread that created the client";
  // A plain string among the matchers must equal the whole outcome; StartsWith and HasSubstr are
  // for texts that vary or are only partly fixed.
  const std::vector<std::pair<std::string, ::testing::Matcher<std::string>>> cases{
      {"no options", "java.lang.IllegalArgumentException: The engine needs options."},
      {"no listener", "java.lang.IllegalArgumentException: The options need a listener for the client's envelopes."},
      {"no display", "java.lang.IllegalArgumentException: The options need a display."},
      {"width 0", not_started + "The screen cannot be 0 by 960 pixels."},
      {"missing content", StartsWith(not_started + "The content folder")},
      {"second engine", refused + "The process already has a client."},
      {"frame on another thread", AllOf(StartsWith(refused), HasSubstr(wrong_thread))},
      {"resize on another thread", AllOf(StartsWith(refused), HasSubstr(wrong_thread))},
      {"resize to 0", refused + "The screen cannot be 0 by 100 pixels."},
      {"an unknown key", refused + "There is no key \"Nope\"."},
      {"frame", "nothing"},
      {"close on another thread", AllOf(StartsWith(refused), HasSubstr(wrong_thread))},
      {"frame after close", refused + "The client has been closed."},
      {"a new engine after close", "nothing"},
  };
  // One process runs all the cases, so the last one shows that a closed client can be followed by
  // another in the same process.
  const std::map<std::string, std::string> outcomes = RunChecks(kLibraryJars);
  for (const auto& [name, expected] : cases) {
    // Without this, at() would throw for a missing case and its name would not be reported.
    ASSERT_TRUE(outcomes.contains(name)) << name;
    EXPECT_THAT(outcomes.at(name), expected) << name;
  }
}

TEST(JavaHost, ACommunicatorWithAWrongSignatureFailsTheStartAndSaysWhy) {
  // Put in front of the library's jars, so its classes win over those of the same name behind it.
  std::vector<std::string> class_path{"e2e_java_impostor.jar"};
  class_path.insert(class_path.end(), kLibraryJars.begin(), kLibraryJars.end());
  // If no such case was printed, the index yields an empty text, and the comparison fails instead
  // of throwing.
  EXPECT_EQ(RunChecks(class_path, {"start"})["start"],
            "java.lang.IllegalStateException: The client did not start: The app's "
            "tandemere.engine.AndroidEngineCommunicator or the library's classes beside it cannot be used: "
            "java.lang.NoSuchMethodError: setCallback");
}

}  // namespace
}  // namespace tandemere::testing_support
