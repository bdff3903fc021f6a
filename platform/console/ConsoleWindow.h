#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>

#include "platform/console/ToolPanel.h"
#include "platform/core/Log.h"

struct ImGuiInputTextCallbackData;

namespace tandemere::console {

class Console;

/// Shows the log and a command line while the console is visible. The back-quote key shows and hides it, Tab completes
/// a name, the up and down arrows go through the history, and matching commands can be tapped.
class ConsoleWindow final : public ToolPanel {
 public:
  static void Describe(engine::Fields<ConsoleWindow>& fields) { fields.Injected(&ConsoleWindow::console_); }

  bool HidesTree() const override;
  bool IsHitAt(engine::Vec2 point) const override { return Area().Contains(point); }

 private:
  struct Entry {
    core::LogKind Kind = core::LogKind::Log;
    std::string Text;
  };

  void OnAttached() override;
  void OnFrame() override;
  void Compose() override;

  void Append(core::LogKind kind, std::string text);
  void ComposeLog();
  void ComposeSuggestions();
  void ComposeCommandLine();
  int OnEdit(ImGuiInputTextCallbackData& edit);
  std::string Completed(const std::string& prefix) const;
  std::string StepThroughHistory(int step);

  Console* console_ = nullptr;
  std::deque<Entry> entries_;
  std::array<char, 512> line_{};
  /// A tapped suggestion, which the command line takes once it has the focus again.
  std::optional<std::string> suggested_;
  /// A line that has been entered. It runs in the next frame hook, outside ImGui's frame.
  std::optional<std::string> entered_;
  /// How many lines back in the history the command line is.
  int history_steps_ = 0;
  bool wants_focus_ = true;
  core::Subscription log_;
};

}  // namespace tandemere::console
