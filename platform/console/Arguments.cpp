/*
 * Turns a console line into words and the words into typed values. SplitWords cuts the line, and
 * Arguments then takes words off the front of its span, with ReadText as the one place that
 * consumes them. The other readers build on it, so a missing word fails the same way everywhere.
 * Bad input leaves as a UsageError. Arguments doesn't own the words, which must outlive it.
 */
#include "platform/console/Arguments.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace tandemere::console {
namespace {

constexpr std::string_view kSpaces = " \t\r\n";

// Being noreturn, it lets callers use a parsed value right after the check, and lets ReadBool end
// without a return.
[[noreturn]] void Refuse(std::string_view word, std::string_view expected) {
  throw UsageError(core::Format("'{0}' is not {1}", word, expected));
}

/// Takes the quoted word off the front of `rest`.
std::string TakeQuoted(std::string_view& rest) {
  std::string word;
  // The opening quote at index 0 also decides which character closes the word, so "it's" in double
  // quotes stays whole.
  for (size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] == rest.front()) {
      rest.remove_prefix(i + 1);
      return word;
    }
    // Skips the backslash and keeps the next character, so an escaped quote doesn't close the
    // word.
    if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
    word += rest[i];
  }
  throw UsageError("A quote is left open");
}

std::string TakeBare(std::string_view& rest) {
  // Without a space ahead, find_first_of gives npos and substr takes the whole rest. Quotes and
  // backslashes inside a bare word are ordinary characters.
  std::string word(rest.substr(0, rest.find_first_of(kSpaces)));
  rest.remove_prefix(word.size());
  return word;
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  // Each pass removes at least one character, so the loop ends. A blank line gives no words, while
  // "" gives one empty word.
  for (size_t start = 0; (start = line.find_first_not_of(kSpaces)) != line.npos;) {
    line.remove_prefix(start);
    words.push_back(line.front() == '"' || line.front() == '\'' ? TakeQuoted(line) : TakeBare(line));
  }
  return words;
}

void Arguments::ExpectEnd() const {
  if (!AtEnd()) throw UsageError(core::Format("'{0}' is one argument too many", words_.front()));
}

std::string Arguments::ReadText() {
  if (AtEnd()) throw UsageError("An argument is missing");
  const std::string& word = words_.front();
  words_ = words_.subspan(1);
  return word;
}

bool Arguments::ReadBool() {
  const std::string word = core::ToLowerAscii(ReadText());
  if (word == "on" || word == "true" || word == "yes" || word == "1") return true;
  if (word == "off" || word == "false" || word == "no" || word == "0") return false;
  Refuse(word, "on or off");
}

int64_t Arguments::ReadInteger(int64_t min, int64_t max) {
  const std::string word = ReadText();
  const std::optional<int64_t> value = core::ParseInt(word);
  // Both limits are inclusive. They let Parameter<T> narrow the result without loss: for an
  // int8_t, 127 passes and 128 is refused.
  if (!value || *value < min || *value > max) Refuse(word, core::Format("an integer from {0} to {1}", min, max));
  return *value;
}

double Arguments::ReadNumber() {
  const std::string word = ReadText();
  const std::optional<double> value = core::ParseNumber(word);
  // Written as a negated <= so that NaN, which fails every ordering comparison, is refused along
  // with infinity. The limit is float's because callers narrow to float; 1e39 is refused.
  if (!value || !(std::abs(*value) <= std::numeric_limits<float>::max())) Refuse(word, "a number");
  return *value;
}

int64_t Arguments::ReadEnum(const core::EnumTable& table, int64_t min, int64_t max) {
  const std::string word = ReadText();
  int64_t combined = 0;
  for (std::string_view name : core::Split(word, '|')) {
    // A name wins over a number. Each part is checked by itself and then OR-ed in, so "1|4" gives
    // 5. A number must fit the range but needn't belong to a member.
    std::optional<int64_t> value = table.Value(name);
    if (!value) value = core::ParseInt(name);
    if (!value || *value < min || *value > max) Refuse(name, "one of " + table.AllNames());
    combined |= *value;
  }
  return combined;
}

engine::Vec3 Arguments::ReadPosition() {
  engine::Vec3 position;
  for (int axis = 0; axis < 3; ++axis) position[axis] = static_cast<float>(ReadNumber());
  return position;
}

engine::Color Arguments::ReadColor() {
  // AtEnd comes first because front() on an empty span is undefined.
  if (!AtEnd() && words_.front().starts_with('#')) {
    const std::string word = ReadText();
    const std::optional<engine::Color> color = engine::Color::Parse(word);
    if (!color) Refuse(word, "a colour");
    return *color;
  }
  const engine::Vec3 rgb = ReadPosition();
  // Any word left after the three numbers is read as alpha, so a parameter that follows a colour
  // in this form would be taken for it.
  return {rgb.x, rgb.y, rgb.z, AtEnd() ? 1 : static_cast<float>(ReadNumber())};
}

}  // namespace tandemere::console
