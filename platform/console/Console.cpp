/*
 * Turns typed lines into calls of registered functions, and their outcome into a reply.
 * Registering lists a command under its name and hands back a token that removes it again. A line
 * is trimmed and remembered first, then split into words; the newest command of that name gets the
 * words after the first as its arguments. Refusals and results are logged on the way back, while
 * an exception is logged where it is caught.
 */
#include "platform/console/Console.h"

#include <algorithm>

#include "platform/console/ConsoleWindow.h"
#include "platform/console/ToolPanel.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace tandemere::console {
namespace {

constexpr size_t kHistoryLength = 100;

/// "tb.set-all <model: integer>" from the signature's words and the parameters' kinds.
std::string Usage(const std::vector<std::string>& words, const std::vector<std::string>& kinds) {
  std::string usage = words.front();
  for (size_t i = 0; i < kinds.size(); ++i) {
    // A signature may name fewer words than there are parameters: "session.join map mode" with
    // four kinds labels the first two and shows the others by their kind alone.
    const std::string label = i + 1 < words.size() ? words[i + 1] + ": " : "";
    usage += " <" + label + kinds[i] + ">";
  }
  return usage;
}

}  // namespace

struct Console::Command {
  std::string Usage;
  std::string Help;
  Body Run;
};

// Both sides are lowered, so names that differ only in case are one key and share one list of
// commands.
bool Console::NameOrder::operator()(const std::string& a, const std::string& b) const {
  return core::ToLowerAscii(a) < core::ToLowerAscii(b);
}

Console::Console() {
  help_ = Add("help prefix", "Lists the commands",
              [this](std::optional<std::string> prefix) { return Help(prefix.value_or("")); });
}

// `help_` is declared last and so destroyed first, while the map that its token's callback may
// touch still exists.
Console::~Console() = default;

core::Subscription Console::Register(std::string_view signature, std::string_view help, std::vector<std::string> kinds,
                                     Body body) {
  const std::vector<std::string> words = SplitWords(signature);
  if (words.empty()) throw core::ArgumentError("A console command needs a name");
  const auto command =
      std::make_shared<const Command>(Command{Usage(words, kinds), std::string(help), std::move(body)});
  commands_[words.front()].push_back(command);

  // The handle is empty once the console is gone, so a token may outlive it. The erase compares
  // pointers, which leaves other commands of the same name in place, and an emptied entry goes
  // too, since Run and Help call back() on the list.
  return core::Subscription([console = core::Handle<Console>(this), name = words.front(), command] {
    if (!console) return;
    const auto entry = console->commands_.find(name);
    std::erase(entry->second, command);
    if (entry->second.empty()) console->commands_.erase(entry);
  });
}

Reply Console::Execute(std::string_view line) {
  line = core::Trim(line);
  if (line.empty()) return {};
  // Remembered before it runs, so a refused or failing line can be recalled and corrected.
  Remember(line);
  Reply reply = Run(line);
  if (reply.Result == Outcome::Refused) core::Log::Warning(reply.Text);
  if (reply.Result == Outcome::Ran && !reply.Text.empty()) core::Log::Info(reply.Text);
  return reply;
}

void Console::Remember(std::string_view line) {
  // Only a repeat of the latest line is dropped: a, a, b, a is kept as a, b, a.
  if (!history_.empty() && history_.back() == line) return;
  history_.emplace_back(line);
  if (history_.size() > kHistoryLength) history_.erase(history_.begin());
}

Reply Console::Run(std::string_view line) {
  // Held here, since a command may well destroy the object that registered it.
  std::shared_ptr<const Command> command;
  try {
    const std::vector<std::string> words = SplitWords(line);
    const auto entry = commands_.find(words.at(0));
    if (entry == commands_.end()) throw UsageError(core::Format("There is no command '{0}'", words.front()));
    command = entry->second.back();
    Arguments arguments{std::span(words).subspan(1)};
    return {Outcome::Ran, command->Run(arguments)};
  } catch (const UsageError& error) {
    // `command` is still null when the name is unknown, so there is no usage to add.
    return {Outcome::Refused, command ? core::Format("{0}. Usage: {1}", error.what(), command->Usage) : error.what()};
  } catch (...) {
    core::Log::Exception(std::current_exception());
    return {Outcome::Failed, ""};
  }
}

std::vector<std::string> Console::Names(std::string_view prefix) const {
  std::vector<std::string> names;
  for (const auto& [name, commands] : commands_) {
    // substr stops at the end of a shorter name, and an empty prefix matches every name.
    if (core::EqualsIgnoringCase(std::string_view(name).substr(0, prefix.size()), prefix)) names.push_back(name);
  }
  return names;
}

std::string Console::Help(std::string_view prefix) const {
  std::vector<std::string> lines;
  for (const std::string& name : Names(prefix)) {
    const Command& command = *commands_.at(name).back();
    lines.push_back(command.Help.empty() ? command.Usage : command.Usage + " - " + command.Help);
  }
  return lines.empty() ? core::Format("No command starts with '{0}'", prefix) : core::Join(lines, "\n");
}

void RegisterConsole(engine::Engine& engine) {
  engine.Register<ConsoleWindow, ReadoutPanel, StatisticsOverlay>();
  engine.Get<Console>();
}

}  // namespace tandemere::console
