/*
 * Turns text into characters with one style each, keeping both lists the same length. Markup is
 * read in one pass: a "<" that is not doubled is offered to OpenTags as the start of a tag, and
 * shown as text if refused. Each character kept takes the style of the tags open at that point.
 */
#include "platform/engine/text/RichText.h"

#include "platform/core/Text.h"

namespace tandemere::engine {
namespace {

// Counts the "<" and ">" too; a colour tag with alpha needs 17. The limit keeps the search short
// when no ">" follows.
constexpr size_t kLongestTag = 24;

/// The tags that are open at a point of the text.
class OpenTags {
 public:
  /// Takes what stands between "<" and ">". Answers false, changing nothing, when it is no tag.
  bool Apply(std::string_view tag) {
    if (tag == "b") return Open(bold_, true);
    if (tag == "i") return Open(italic_, true);
    if (tag.starts_with("color=")) return Open(colors_, Color::Parse(tag.substr(6)));
    if (tag.starts_with("size=")) return Open(scales_, ParsePercentage(tag.substr(5)));
    if (tag == "/b") return Close(bold_);
    if (tag == "/i") return Close(italic_);
    if (tag == "/color") return Close(colors_);
    if (tag == "/size") return Close(scales_);
    return false;
  }

  CharacterStyle Style() const {
    // The innermost tag wins and sizes do not multiply: 200% inside 50% gives 2.
    return {.Tint = colors_.empty() ? std::nullopt : std::optional(colors_.back()),
            .Scale = scales_.empty() ? 1 : scales_.back(),
            .Bold = !bold_.empty(),
            .Italic = !italic_.empty()};
  }

 private:
  static std::optional<float> ParsePercentage(std::string_view text) {
    if (!text.ends_with('%')) return std::nullopt;
    const std::optional<int64_t> percent = core::ParseInt(text.substr(0, text.size() - 1));
    if (!percent || *percent < 1 || *percent > 1000) return std::nullopt;
    return static_cast<float>(*percent) / 100;
  }

  template <class T>
  static bool Open(std::vector<T>& stack, std::type_identity_t<std::optional<T>> value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }

  // Each kind of tag has its own stack, so bold may close before an italic that was opened inside
  // it.
  template <class T>
  static bool Close(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }

  std::vector<bool> bold_;
  std::vector<bool> italic_;
  std::vector<Color> colors_;
  std::vector<float> scales_;
};

}  // namespace

StyledText ParsePlainText(std::string_view text) {
  StyledText plain{.Characters = core::ToUtf32(text)};
  plain.Styles.resize(plain.Characters.size());
  return plain;
}

StyledText ParseRichText(std::string_view text) {
  const std::u32string characters = core::ToUtf32(text);
  StyledText styled;
  OpenTags tags;
  for (std::u32string_view rest = characters; !rest.empty(); rest.remove_prefix(1)) {
    if (rest.starts_with(U"<<")) {
      // Drops the first of the pair; the second is added below without being tried as a tag.
      rest.remove_prefix(1);
    } else if (rest.front() == U'<') {
      const size_t end = rest.substr(0, kLongestTag).find(U'>');
      if (end != rest.npos && tags.Apply(core::ToUtf8(rest.substr(1, end - 1)))) {
        // Leaves the ">" for the loop's own step to remove.
        rest.remove_prefix(end);
        continue;
      }
    }
    styled.Characters += rest.front();
    styled.Styles.push_back(tags.Style());
  }
  return styled;
}

}  // namespace tandemere::engine
