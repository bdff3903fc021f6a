#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "client/Prelude.h"

namespace tandemere::client {

enum class CmdLineArgType : int32_t { Boolean, Float, Integer, String };
TD_ENUM_NAMES(CmdLineArgType, Boolean, Float, Integer, String)

/// One option of standalone runs. The asset's name is what follows the dash, in any case.
class CmdLineArg final : public DataAsset {
 public:
  static void Describe(Fields<CmdLineArg>& fields) {
    fields.Required("valueType", &CmdLineArg::type_);
    fields.Authored("description", &CmdLineArg::description_);
  }

  const std::string& AssetName() const { return DataAsset::Name(); }
  /// The option's key: its name in lower case.
  std::string Name() const;
  CmdLineArgType Type() const { return type_; }
  const std::string& Description() const { return description_; }
  bool RequiresValue() const { return type_ != CmdLineArgType::Boolean; }
  std::string FormatUsage() const;
  std::string GetHelpText() const;

 private:
  CmdLineArgType type_ = CmdLineArgType::Boolean;
  std::string description_;
};

/// The options that the build knows.
class CmdLineArgsContainer final : public DataAsset {
 public:
  static void Describe(Fields<CmdLineArgsContainer>& fields) { fields.Required("args", &CmdLineArgsContainer::Args); }

  /// The option that an argument such as "-map" names, or null.
  const CmdLineArg* TryGetCmdLineArg(std::string_view arg) const;

  std::vector<std::shared_ptr<CmdLineArg>> Args;
};

/// The typed options that the engine was started with, parsed when the root container is initialised. A bad option is
/// logged and skipped.
class CmdLineSystem final : public IInitializable, public IDisposable {
 public:
  CmdLineSystem(std::shared_ptr<CmdLineArgsContainer> container, std::vector<std::string> args)
      : container_(std::move(container)), args_(std::move(args)) {}

  void Initialize() override { ParseCmdLineArgs(args_); }
  void Dispose() override { parsed_.clear(); }

  /// T is bool, float, int32_t or std::string. Nothing when the option wasn't given, or (with an error) is of another
  /// type.
  template <class T>
  std::optional<T> TryGetValue(std::string_view option_name) const {
    const Value* value = Find(option_name, TypeOf(Value(std::in_place_type<T>)));
    return value ? std::optional(std::get<T>(*value)) : std::nullopt;
  }
  template <class T>
  std::optional<T> TryGetValue(const CmdLineArg& option) const {
    return TryGetValue<T>(option.Name());
  }

 private:
  /// In the order of CmdLineArgType.
  using Value = std::variant<bool, float, int32_t, std::string>;

  static CmdLineArgType TypeOf(const Value& value) { return static_cast<CmdLineArgType>(value.index()); }
  static std::optional<Value> ParseValue(const CmdLineArg& option, std::span<const std::string> following);
  void ParseCmdLineArgs(std::span<const std::string> args);
  const Value* Find(std::string_view option_name, CmdLineArgType type) const;

  std::shared_ptr<CmdLineArgsContainer> container_;
  std::vector<std::string> args_;
  std::map<std::string, Value> parsed_;
};

}  // namespace tandemere::client
