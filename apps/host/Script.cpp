/*
 * Reads commands from standard input and carries them out on a client, while the envelopes that
 * the client sends are printed and counted. Advance asks IsWaiting first, then takes a line from
 * LineReader; Run looks up its first word in a table and hands the rest to that command's method.
 * `wait` and `await` only set `deadline_` and `awaited_kind_`, which later calls of Advance check.
 * Outbox links the two sides: Publish counts an envelope, and TryClaim lets an `await` use it up.
 */
#include "apps/host/Script.h"

#include <poll.h>
#include <unistd.h>
#include <limits>
#include <map>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "schemas/EnvelopeJson.h"
#include "schemas/envelope_generated.h"

namespace tandemere::host {

// Loops because one read may bring only part of a line. Lines that come together stay in the
// buffer and go out one a call.
std::optional<std::string> LineReader::TryRead() {
  while (buffer_.find('\n') == std::string::npos) {
    if (!Fill()) return std::nullopt;
  }
  const size_t end = buffer_.find('\n');
  std::string line = buffer_.substr(0, end);
  buffer_.erase(0, end + 1);
  return line;
}

bool LineReader::Fill() {
  pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
  if (ended_ || poll(&input, 1, 0) <= 0) return false;
  char chunk[65536];
  const ssize_t count = TEMP_FAILURE_RETRY(read(STDIN_FILENO, chunk, sizeof chunk));
  // A failed read counts as the end too.
  ended_ = count <= 0;
  if (!ended_) {
    buffer_.append(chunk, count);
  } else if (!buffer_.empty()) {
    buffer_ += '\n';  // The last line needn't end with a line break.
  }
  return true;
}

Outbox::Outbox() : output_(fdopen(dup(STDOUT_FILENO), "w")) {
  if (output_ == nullptr) throw core::FileError("Standard output is not open.");
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

Outbox::~Outbox() { std::fclose(output_); }

void Outbox::Publish(std::span<const uint8_t> envelope) {
  // This verifies the buffer, which makes the unchecked accessor below safe.
  const std::string json = schemas::EnvelopeToJson(envelope);
  const auto kind = static_cast<uint8_t>(v1::GetMessageEnvelope(envelope.data())->payload_type());
  const std::string line =
      core::Format(R"({{"kind":{0},"hex":"{1}","envelope":{2}}})", kind, core::ToHex(envelope), json);

  // The lock covers the print and the count together: lines from two threads don't mix, and an
  // envelope that can be claimed has already been printed.
  const std::lock_guard lock(mutex_);
  std::fprintf(output_, "%s\n", line.c_str());
  std::fflush(output_);
  ++unclaimed_[kind];
}

bool Outbox::TryClaim(uint8_t kind) {
  const std::lock_guard lock(mutex_);
  // An `await` also takes an envelope that came before it. Two of a kind satisfy two awaits; a
  // third has to wait for another.
  if (unclaimed_[kind] == 0) return false;
  --unclaimed_[kind];
  return true;
}

namespace {

constexpr double kDefaultAwaitSeconds = 30;

/// Takes the words of a line one by one. Each operation throws when the next word isn't what it reads.
class Words {
 public:
  // Keeps views into `text`, which must outlive it. `rest_` stays trimmed, so it is empty exactly
  // when no word is left.
  explicit Words(std::string_view text) : rest_(core::Trim(text)) {}

  std::string_view Rest() const { return rest_; }

  std::string_view Next() {
    if (rest_.empty()) throw core::ArgumentError("an argument is missing");
    const std::string_view word = rest_.substr(0, rest_.find_first_of(" \t"));
    rest_ = core::Trim(rest_.substr(word.size()));
    return word;
  }

  template <class Int>
  Int Integer() {
    const std::string_view word = Next();
    const std::optional<int64_t> value = core::ParseInt(word);
    if (!value || !std::in_range<Int>(*value)) Refuse(word);
    return static_cast<Int>(*value);
  }

  float Number(double least = std::numeric_limits<float>::lowest()) {
    const std::string_view word = Next();
    const std::optional<double> value = core::ParseNumber(word);
    // Negated as a whole so that NaN, which fails each comparison, is refused. `wait -1` is
    // refused here too, as Wait passes a least value of 0.
    if (!value || !(least <= *value && *value <= std::numeric_limits<float>::max())) Refuse(word);
    return static_cast<float>(*value);
  }

  template <class T>
  T OneOf(const std::map<std::string_view, T>& choices) {
    const std::string_view word = Next();
    if (!choices.contains(word)) Refuse(word);
    return choices.at(word);
  }

  void End() const {
    if (!rest_.empty()) Refuse(rest_);
  }

 private:
  [[noreturn]] static void Refuse(std::string_view word) {
    throw core::ArgumentError(core::Format("\"{0}\" is not understood here", word));
  }

  std::string_view rest_;
};

void Deliver(const std::vector<uint8_t>& envelope) {
  tandemere_receive(envelope.data(), static_cast<int32_t>(envelope.size()));
}

}  // namespace

bool Script::Advance() {
  try {
    while (!IsWaiting()) {
      const std::optional<std::string> line = input_.TryRead();
      // Without a whole line the frames go on; the script is over only when the input has ended
      // and is used up.
      if (!line) return !input_.IsAtEnd();
      ++line_number_;
      // A blank line takes up no frame, but it has been counted, so errors still name the right
      // line.
      if (core::IsBlank(*line)) continue;
      Run(*line);
      break;
    }
    return true;
  } catch (const core::Error& error) {
    throw core::ArgumentError(core::Format("line {0}: {1}", line_number_, error.what()));
  }
}

bool Script::IsWaiting() {
  // Tried before the clock is read, so an envelope that came in time isn't mistaken for a timeout
  // when the deadline has passed since.
  if (awaited_kind_ && outbox_.TryClaim(*awaited_kind_)) {
    awaited_kind_.reset();
    deadline_ = 0;
  }
  if (clock_.Now() < deadline_) return true;
  // A `wait` that has run out leaves no kind here and simply ends; an unmet `await` ends the
  // script.
  if (awaited_kind_) throw core::TimeoutError(core::Format("no envelope of kind {0} came in time", *awaited_kind_));
  return false;
}

void Script::Run(std::string_view line) {
  Words words(line);
  const auto command = words.OneOf<void (Script::*)(std::string_view)>({
      {"send", &Script::Send},
      {"send-hex", &Script::SendHex},
      {"await", &Script::Await},
      {"wait", &Script::Wait},
      {"console", &Script::Console},
      {"key", &Script::Key},
      {"touch", &Script::Touch},
      {"screenshot", &Script::Screenshot},
      {"answers", &Script::Answers},
  });
  // No command goes without an argument, so this also covers those that pass their text on
  // unparsed, such as `console`.
  if (words.Rest().empty()) throw core::ArgumentError("an argument is missing");
  (this->*command)(words.Rest());
}

void Script::Send(std::string_view arguments) { Deliver(schemas::EnvelopeFromJson(std::string(arguments))); }

void Script::SendHex(std::string_view arguments) {
  const std::optional<std::vector<uint8_t>> bytes = core::FromHex(arguments);
  if (!bytes) throw core::ArgumentError("the envelope must be pairs of hexadecimal digits");
  Deliver(*bytes);
}

void Script::Await(std::string_view arguments) {
  Words words(arguments);
  awaited_kind_ = words.Integer<uint8_t>();
  // `await 7` allows 30 seconds from now, and `await 7 2` allows 2.
  deadline_ = clock_.Now() + (words.Rest().empty() ? kDefaultAwaitSeconds : words.Number(0));
  words.End();
}

void Script::Wait(std::string_view arguments) {
  Words words(arguments);
  deadline_ = clock_.Now() + words.Number(0);
  words.End();
}

void Script::Console(std::string_view arguments) {
  if (!tandemere_console(&client_, std::string(arguments).c_str())) {
    throw core::ArgumentError(core::Format("the console refused \"{0}\"", arguments));
  }
}

void Script::Key(std::string_view arguments) {
  Words words(arguments);
  const std::string name(words.Next());
  const bool down = words.OneOf<bool>({{"down", true}, {"up", false}});
  // Checked before the client is called, so a line with a word too many presses nothing.
  words.End();
  if (!tandemere_key(&client_, name.c_str(), down)) throw core::ArgumentError("there is no key \"" + name + "\"");
}

void Script::Touch(std::string_view arguments) {
  Words words(arguments);
  const auto finger = words.Integer<int32_t>();
  const auto action = words.OneOf<TandemereTouchAction>(
      {{"down", TANDEMERE_TOUCH_DOWN}, {"move", TANDEMERE_TOUCH_MOVE}, {"up", TANDEMERE_TOUCH_UP}});
  const float x = words.Number();
  const float y = words.Number();
  words.End();
  if (!tandemere_touch(&client_, finger, action, x, y)) throw core::ArgumentError("the client refused the touch");
}

void Script::Screenshot(std::string_view arguments) {
  if (!tandemere_screenshot(&client_, std::string(arguments).c_str())) {
    throw core::FileError(core::Format("cannot save a screenshot as {0}", arguments));
  }
}

void Script::Answers(std::string_view arguments) {
  Words words(arguments);
  answers_.Enabled = words.OneOf<bool>({{"on", true}, {"off", false}});
  words.End();
}

}  // namespace tandemere::host
