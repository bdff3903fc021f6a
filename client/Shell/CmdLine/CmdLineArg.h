#pragma once

#include <memory>
#include <string>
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

}  // namespace tandemere::client
