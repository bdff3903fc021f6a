/*
 * Turns the engine's start arguments into typed values that are looked up by option name. The
 * installer passes the authored options and the arguments to the system, which walks them once on
 * initialisation. Each argument that names an option is parsed by that option's type and stored
 * under its lower-case name. Lookups lower the case in the same way, then compare the stored type
 * with the wanted one. Arguments that match no option are passed over without a log entry.
 */
#include "client/Session/CmdLine/CmdLineSystem.h"

#include "client/Shell/Logging/Log.h"
#include "platform/core/Text.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

std::string CmdLineArg::Name() const { return ToLowerAscii(AssetName()); }

// Only an option that takes a value shows its type in angle brackets; a Boolean is a bare flag.
std::string CmdLineArg::FormatUsage() const {
  return RequiresValue() ? Format("-{0} <{1}>", AssetName(), type_) : "-" + AssetName();
}

std::string CmdLineArg::GetHelpText() const { return "Usage:\n" + FormatUsage() + "\n\nDescription:\n" + description_; }

const CmdLineArg* CmdLineArgsContainer::TryGetCmdLineArg(std::string_view arg) const {
  // Turns away an empty argument and a lone dash, so that front() and substr(1) have something to
  // work on. "-Map" is then looked up as "map".
  if (arg.size() < 2 || arg.front() != '-') return nullptr;
  // If two assets' names differ only in case, the first in the list is found.
  const auto option = std::ranges::find(Args, ToLowerAscii(arg.substr(1)), &CmdLineArg::Name);
  return option == Args.end() ? nullptr : option->get();
}

// A value isn't skipped after it has been read. The loop comes to it next, but it matches no
// option, because an accepted value can't start with a dash.
void CmdLineSystem::ParseCmdLineArgs(std::span<const std::string> args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const CmdLineArg* option = container_->TryGetCmdLineArg(args[i]);
    if (!option) continue;
    // The first value that parses is kept, and a repeat is logged without being parsed. A failed
    // attempt stores nothing, so a later repeat of that option can still succeed.
    if (const auto earlier = parsed_.find(option->Name()); earlier != parsed_.end()) {
      const auto describe = [&](const auto& value) { return Format("({0}, {1})", option->Type(), value); };
      TD_LOG_ERROR("{0} -{1} was already parsed with {2} {3}", "cmdLineArg", option->AssetName(), "typeAndValue",
                   std::visit(describe, earlier->second));
    } else if (auto value = ParseValue(*option, args.subspan(i + 1))) {
      parsed_.emplace(option->Name(), std::move(*value));
    }
  }
}

std::optional<CmdLineSystem::Value> CmdLineSystem::ParseValue(const CmdLineArg& option,
                                                              std::span<const std::string> following) {
  // Being present is what makes a Boolean true. The argument after it isn't read, so "-flag false"
  // also gives true.
  if (!option.RequiresValue()) return true;
  if (following.empty()) {
    TD_LOG_ERROR("{0} -{1} is missing value of type {2}", "cmdLineArg", option.AssetName(), option.Type());
    return std::nullopt;
  }
  const std::string& text = following.front();
  if (text.empty()) {
    TD_LOG_ERROR("argValue for cmdLineArg -{0} cannot be null or empty", option.AssetName());
    return std::nullopt;
  }
  // Keeps the next option from being taken as this one's value. The rule holds for numbers too:
  // "-5" is refused for an Integer.
  if (text.front() == '-') {
    TD_LOG_ERROR("argValue {0} for cmdLineArg -{1} cannot start with -", text, option.AssetName());
    return std::nullopt;
  }

  if (option.Type() == CmdLineArgType::String) return text;
  if (option.Type() == CmdLineArgType::Float) {
    // Text that is no number falls through to the error below, as does an Integer outside 32 bits,
    // such as 3000000000.
    if (const auto number = ParseNumber(text)) return static_cast<float>(*number);
  } else if (const auto number = ParseInt(text); number && std::in_range<int32_t>(*number)) {
    return static_cast<int32_t>(*number);
  }
  TD_LOG_ERROR("{0} {1} for {2} -{3} must be of type {4}", "argValue", text, "cmdLineArg", option.AssetName(),
               option.Type());
  return std::nullopt;
}

// The pointer leads into parsed_, so it is good only until Dispose clears the map.
const CmdLineSystem::Value* CmdLineSystem::Find(std::string_view option_name, CmdLineArgType type) const {
  const auto entry = parsed_.find(ToLowerAscii(option_name));
  if (entry == parsed_.end()) return nullptr;
  if (TypeOf(entry->second) == type) return &entry->second;
  TD_LOG_ERROR("Tried to get value for {0} {1} as {2}, but expected {3}", "cmdLineArg", option_name, type,
               TypeOf(entry->second));
  return nullptr;
}

namespace {

class CmdLineInstaller final : public Installer {
 public:
  static void Describe(Fields<CmdLineInstaller>& fields) {
    fields.Required("cmdLineArgsContainer", &CmdLineInstaller::options_);
  }

 private:
  void InstallBindings(Container& container) override {
    // Nothing is parsed at this point; that waits for Initialize.
    const auto system = std::make_shared<CmdLineSystem>(options_, GetEngine().Settings().Arguments);
    container.Bind<CmdLineSystem>().WithInterfaces().FromInstance(system).Eager();
  }

  std::shared_ptr<CmdLineArgsContainer> options_;
};

}  // namespace

void RegisterCmdLine(Engine& engine) { engine.Register<CmdLineArg, CmdLineArgsContainer, CmdLineInstaller>(); }

}  // namespace tandemere::client
