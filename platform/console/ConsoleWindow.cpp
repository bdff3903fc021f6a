/*
 * Shows the log, a row of matching command names and a command line, and runs what is entered. Log
 * lines arrive through a subscription and are kept in a bounded queue, which Compose draws. Enter
 * or the Run button only stores the line; the next OnFrame echoes and executes it. Changes to the
 * text being edited, such as completion, history and tapped names, go through ImGui's edit
 * callback.
 */
#include "platform/console/ConsoleWindow.h"

#include <imgui.h>

#include "platform/console/Console.h"
#include "platform/engine/input/InputState.h"

namespace tandemere::console {
namespace {

constexpr size_t kKeptEntries = 200;
// Together the two limits hold the log to 200 entries of 20000 bytes, about 4 MB of text.
constexpr size_t kLongestEntry = 20000;

ImVec4 ColorOf(core::LogKind kind) {
  if (kind == core::LogKind::Log) return {1, 0.98f, 0.95f, 1};
  return kind == core::LogKind::Warning ? ImVec4(1, 0.85f, 0.3f, 1) : ImVec4(1, 0.48f, 0.4f, 1);
}

// ImGui edits its own copy of an active field, so the change must go through the callback's data.
// Inserting at 0 after deleting everything also leaves the cursor behind the new text.
void ReplaceText(ImGuiInputTextCallbackData& edit, const std::string& text) {
  edit.DeleteChars(0, edit.BufTextLen);
  edit.InsertChars(0, text.c_str());
}

/// Lets a finger move the current child window's content.
void ScrollByDragging() {
  // A pressed button is the active item and would block the hover test; the flag lets a drag that
  // starts on a suggestion scroll the row.
  if (!ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) || !ImGui::IsMouseDragging(0)) return;
  const ImVec2 delta = ImGui::GetIO().MouseDelta;
  ImGui::SetScrollX(ImGui::GetScrollX() - delta.x);
  ImGui::SetScrollY(ImGui::GetScrollY() - delta.y);
}

}  // namespace

bool ConsoleWindow::HidesTree() const { return !console_->IsVisible(); }

void ConsoleWindow::OnAttached() {
  log_ = core::Log::SubscribeMainThread([this](const core::LogLine& line) { Append(line.Kind, line.Text); });
}

void ConsoleWindow::Append(core::LogKind kind, std::string text) {
  text.resize(std::min(text.size(), kLongestEntry));
  entries_.push_back({kind, std::move(text)});
  if (entries_.size() > kKeptEntries) entries_.pop_front();
}

void ConsoleWindow::OnFrame() {
  if (GetEngine().Get<engine::InputState>().WasCapturedKeyPressed(engine::Key::BackQuote)) {
    console_->SetVisible(!console_->IsVisible());
  }
  // Asked for all the while the window is hidden, so the command line takes the focus as soon as
  // it shows.
  if (!console_->IsVisible()) wants_focus_ = true;
  // The exchange empties `entered_` before the command runs, so a line runs once. The echo is
  // appended first and stands above whatever the command logs.
  if (const std::optional<std::string> line = std::exchange(entered_, std::nullopt)) {
    Append(core::LogKind::Log, "> " + *line);
    console_->Execute(*line);
  }
}

void ConsoleWindow::Compose() {
  ComposeLog();
  ComposeSuggestions();
  ComposeCommandLine();
}

void ConsoleWindow::ComposeLog() {
  // The negative height leaves two rows free below the log, for the suggestions and the command
  // line.
  ImGui::BeginChild("Log", {0, -2 * ImGui::GetFrameHeightWithSpacing()}, false, ImGuiWindowFlags_NoScrollbar);
  ImGui::PushTextWrapPos();
  for (const Entry& entry : entries_) {
    ImGui::PushStyleColor(ImGuiCol_Text, ColorOf(entry.Kind));
    ImGui::TextUnformatted(entry.Text.c_str());
    ImGui::PopStyleColor();
  }
  ImGui::PopTextWrapPos();
  // Follows new entries only while the view is at the bottom already. The wheel test lets a turn
  // of the wheel leave the bottom.
  if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() && ImGui::GetIO().MouseWheel == 0) ImGui::SetScrollHereY(1);
  ScrollByDragging();
  ImGui::EndChild();
}

void ConsoleWindow::ComposeSuggestions() {
  ImGui::BeginChild("Suggestions", {0, ImGui::GetFrameHeight()}, false, ImGuiWindowFlags_NoScrollbar);
  const float tap_distance = ImGui::GetFontSize();
  // ImGui keeps the distance squared, so the limit is squared too: at a font size of 36, a press
  // that strayed more than 36 units was a scroll and not a tap.
  const bool dragged = ImGui::GetIO().MouseDragMaxDistanceSqr[0] > tap_distance * tap_distance;
  // Once a name is complete and followed by a space, no name starts with the text and the row is
  // empty.
  for (const std::string& name : console_->Names(line_.data())) {
    if (ImGui::Button(name.c_str()) && !dragged) {
      suggested_ = name + " ";
      wants_focus_ = true;
    }
    ImGui::SameLine();
  }
  ScrollByDragging();
  ImGui::EndChild();
}

void ConsoleWindow::ComposeCommandLine() {
  constexpr ImGuiInputTextFlags kFlags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackAlways |
                                         ImGuiInputTextFlags_CallbackCompletion | ImGuiInputTextFlags_CallbackHistory |
                                         ImGuiInputTextFlags_CallbackCharFilter;
  const auto on_edit = [](ImGuiInputTextCallbackData* edit) {
    return static_cast<ConsoleWindow*>(edit->UserData)->OnEdit(*edit);
  };
  // Must come right before the field, as it gives the focus to the next item.
  if (std::exchange(wants_focus_, false)) ImGui::SetKeyboardFocusHere();
  ImGui::SetNextItemWidth(-7 * ImGui::GetFontSize());
  const bool entered = ImGui::InputTextWithHint("##Line", "help", line_.data(), line_.size(), kFlags, on_edit, this);
  ImGui::SameLine();
  // The button stands first in the condition because || would otherwise skip drawing it in the
  // frame Enter is pressed.
  if (ImGui::Button("Run") || entered) {
    entered_ = line_.data();
    line_[0] = '\0';
    history_steps_ = 0;
    wants_focus_ = true;
  }
  ImGui::SameLine();
  if (ImGui::Button("Close")) console_->SetVisible(false);
}

int ConsoleWindow::OnEdit(ImGuiInputTextCallbackData& edit) {
  switch (edit.EventFlag) {
    // Returning 1 discards the character, so the key that toggles the console leaves no back quote
    // in the line.
    case ImGuiInputTextFlags_CallbackCharFilter: return edit.EventChar == '`' ? 1 : 0;
    case ImGuiInputTextFlags_CallbackCompletion: ReplaceText(edit, Completed(edit.Buf)); break;
    case ImGuiInputTextFlags_CallbackHistory:
      ReplaceText(edit, StepThroughHistory(edit.EventKey == ImGuiKey_UpArrow ? 1 : -1));
      break;
    // The remaining event comes in each frame the field is active, which is when a tapped name can
    // be put in.
    default:
      if (suggested_) ReplaceText(edit, *std::exchange(suggested_, std::nullopt));
  }
  return 0;
}

// A single match is finished with a space, ready for arguments. Several yield their common start:
// "audio.mute" and "audio.volume" give "audio.".
std::string ConsoleWindow::Completed(const std::string& prefix) const {
  const std::vector<std::string> names = console_->Names(prefix);
  if (names.empty()) return prefix;
  if (names.size() == 1) return names.front() + " ";
  // The names are sorted, so what the first and the last share, all do.
  return {names.front().begin(), std::ranges::mismatch(names.front(), names.back()).in1};
}

std::string ConsoleWindow::StepThroughHistory(int step) {
  const std::vector<std::string>& history = console_->History();
  // With two remembered lines, Up gives 1, 2 and then stays at 2, the oldest; Down returns to 0,
  // the empty line.
  history_steps_ = std::clamp(history_steps_ + step, 0, static_cast<int>(history.size()));
  return history_steps_ == 0 ? "" : *(history.end() - history_steps_);
}

}  // namespace tandemere::console
