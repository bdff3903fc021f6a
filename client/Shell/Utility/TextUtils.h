#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client/Prelude.h"
#include "platform/core/Format.h"
#include "platform/engine/text/TextLayout.h"
#include "platform/engine/ui/Label.h"

namespace tandemere::client::TextUtils {

inline constexpr std::string_view ELLIPSIS = "...";

/// Shortens a name to `max_length` characters as a reader counts them, plus an ellipsis. A name that fits only loses
/// its outer white space.
std::string TrimText(std::string_view text_to_trim, int max_length);

/// Whether the text has a character outside the basic multilingual plane, as most emoji are.
bool ContainsEmoji(std::string_view text);

}  // namespace tandemere::client::TextUtils

namespace tandemere::client::DebugLogExtensions {

/// A table as text for developers: `{a : 1, b : 2}`. A value that is a list of texts reads `[x, y, ]`.
template <class Table>
std::string ToDebugString(const Table& table) {
  std::string text = "{";
  for (const auto& [key, value] : table) {
    text += key + " : ";
    if constexpr (requires { std::string(*value.begin()); }) {
      text += "[";
      for (const std::string& item : value) text += item + ", ";
      text += "], ";
    } else {
      text += core::Format("{0}, ", value);
    }
  }
  return text.substr(0, text.find_last_not_of(", ") + 1) + "}";
}

}  // namespace tandemere::client::DebugLogExtensions

namespace tandemere::client {

/// A text that users wrote, which may run right to left. `Text()` is what it shows, still in logical order: layout
/// joins and reverses the letters. A changed option takes effect in the next frame.
template <class Base>
class RightToLeftLabel : public Base {
 public:
  static void Describe(Fields<RightToLeftLabel>& fields) {
    fields.template Inherit<Base>();
    fields.Authored("preserveNumbers", &RightToLeftLabel::preserve_numbers_);
    fields.Authored("farsi", &RightToLeftLabel::farsi_);
    fields.Authored("fixTags", &RightToLeftLabel::fix_tags_);
    fields.Authored("forceFix", &RightToLeftLabel::force_fix_);
  }

  const std::string& OriginalText() const { return original_text_ ? *original_text_ : this->Text(); }
  void SetText(std::string text) override {
    if (text == original_text_) return;
    original_text_ = std::move(text);
    UpdateText();
  }

  bool PreserveNumbers() const { return preserve_numbers_; }
  void SetPreserveNumbers(bool on) { SetOption(preserve_numbers_, on); }
  bool Farsi() const { return farsi_; }
  void SetFarsi(bool on) { SetOption(farsi_, on); }
  bool FixTags() const { return fix_tags_; }
  void SetFixTags(bool on) { SetOption(fix_tags_, on); }
  /// Treats the text as right to left even when it has no such letter.
  bool ForceFix() const { return force_fix_; }
  void SetForceFix(bool on) { SetOption(force_fix_, on); }

  void UpdateText() {
    if (!original_text_) original_text_ = this->Text();
    const bool right_to_left = force_fix_ || ContainsRightToLeft(*original_text_);
    this->SetRightToLeft(right_to_left);
    Base::SetText(right_to_left ? GetFixedText(*original_text_) : *original_text_);
    stale_ = false;
  }

  std::string GetFixedText(std::string_view input) const {
    return PrepareRightToLeft(input, {.Farsi = farsi_, .FixTags = fix_tags_, .PreserveNumbers = preserve_numbers_});
  }

 private:
  void OnFrame() override {
    if (stale_) UpdateText();
  }

  void SetOption(bool& option, bool on) { stale_ |= std::exchange(option, on) != on; }

  /// Absent while the label still holds its authored text untouched.
  std::optional<std::string> original_text_;
  bool preserve_numbers_ = false;
  bool farsi_ = true;
  bool fix_tags_ = true;
  bool force_fix_ = false;
  bool stale_ = true;
};

/// In the world.
class RTLEmojiText final : public RightToLeftLabel<WorldText> {};
/// On a canvas.
class RTLEmojiTextUI final : public RightToLeftLabel<UiText> {};

}  // namespace tandemere::client
