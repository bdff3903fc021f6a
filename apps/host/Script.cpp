#include "apps/host/Script.h"

#include <limits>
#include <map>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "schemas/EnvelopeJson.h"

namespace tandemere::host {
namespace {

constexpr double kDefaultAwaitSeconds = 30;

/// Takes the words of a line one by one. Each operation throws when the next word isn't what it reads.
class Words {
 public:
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
      if (!line) return !input_.IsAtEnd();
      ++line_number_;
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
  if (awaited_kind_ && outbox_.TryClaim(*awaited_kind_)) {
    awaited_kind_.reset();
    deadline_ = 0;
  }
  if (clock_.Now() < deadline_) return true;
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
