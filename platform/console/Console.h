#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/console/Arguments.h"
#include "platform/core/Format.h"
#include "platform/core/Handle.h"
#include "platform/core/Signal.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::console {

/// What became of a line.
enum class Outcome : uint8_t {
  Ran,
  /// There is no such command, or its arguments don't parse. Nothing ran.
  Refused,
  /// The command threw, and the exception has been logged.
  Failed,
};

struct Reply {
  Outcome Result = Outcome::Ran;
  /// What the command returned, or why the line was refused.
  std::string Text;
};

/// The developer console's commands. It is a module, so it can be injected anywhere. Main thread only.
///
///     commands_ += console_->Add("audio.set-volume volume", "Sets the volume", this, &AudioManager::SetVolume);
///     commands_ += console_->Add("coin.flip", "", [this] { Flip(); });
///
/// A command lasts as long as its token. Its arguments are parsed by the types of its parameters (see `Parameter`);
/// the words after its name only name them in the help. What it returns is printed.
class Console final : public engine::Module, public core::Trackable {
 public:
  Console();
  explicit Console(engine::Engine&) : Console() {}
  ~Console() override;

  /// Registers a lambda or a function. While two commands have one name, the newer answers.
  template <class Action>
  core::Subscription Add(std::string_view signature, std::string_view help, Action action) {
    return AddTyped(signature, help, std::move(action), static_cast<decltype(std::function(action))*>(nullptr));
  }

  template <class Owner, class Base, class Result, class... Params>
  core::Subscription Add(std::string_view signature, std::string_view help, Owner* owner,
                         Result (Base::*method)(Params...)) {
    return Add(signature, help, [=](Params... values) { return (owner->*method)(std::move(values)...); });
  }

  template <class Owner, class Base, class Result, class... Params>
  core::Subscription Add(std::string_view signature, std::string_view help, Owner* owner,
                         Result (Base::*method)(Params...) const) {
    return Add(signature, help, [=](Params... values) { return (owner->*method)(std::move(values)...); });
  }

  /// Registers a command that sets a value when given an argument, and prints the value either way.
  template <class Getter, class Setter>
  core::Subscription AddProperty(std::string_view name, std::string_view help, Getter get, Setter set) {
    return Add(name, help, [=](std::optional<std::decay_t<decltype(get())>> value) {
      if (value) set(*value);
      return get();
    });
  }

  /// Runs one line, logs its reply and remembers it. Never throws.
  Reply Execute(std::string_view line);

  /// The sorted names of the commands that start with `prefix`.
  std::vector<std::string> Names(std::string_view prefix = {}) const;
  /// The latest lines, oldest first.
  const std::vector<std::string>& History() const { return history_; }

  /// Whether the console's window shows.
  bool IsVisible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

 private:
  struct Command;
  using Body = std::function<std::string(Arguments&)>;
  /// Names match whatever their case.
  struct NameOrder {
    bool operator()(const std::string& a, const std::string& b) const;
  };

  template <class Action, class Result, class... Params>
  core::Subscription AddTyped(std::string_view signature, std::string_view help, Action action,
                              std::function<Result(Params...)>*) {
    const auto body = [action = std::move(action)](Arguments& arguments) {
      // Braces read the arguments from left to right.
      std::tuple<decltype(Parameter<std::decay_t<Params>>::Read(arguments))...> values{
          Parameter<std::decay_t<Params>>::Read(arguments)...};
      arguments.ExpectEnd();
      if constexpr (std::is_void_v<Result>) {
        std::apply(action, std::move(values));
        return std::string();
      } else {
        return core::Format("{0}", std::apply(action, std::move(values)));
      }
    };
    return Register(signature, help, {Parameter<std::decay_t<Params>>::Kind()...}, body);
  }

  core::Subscription Register(std::string_view signature, std::string_view help, std::vector<std::string> kinds,
                              Body body);
  void Remember(std::string_view line);
  Reply Run(std::string_view line);
  std::string Help(std::string_view prefix) const;

  /// Each name's commands, oldest first.
  std::map<std::string, std::vector<std::shared_ptr<const Command>>, NameOrder> commands_;
  std::vector<std::string> history_;
  bool visible_ = false;
  core::Subscription help_;
};

/// Adds the console and the components of its window and of the statistics overlay.
void RegisterConsole(engine::Engine& engine);

}  // namespace tandemere::console
