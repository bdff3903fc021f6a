#include "client/Shell/CmdLine/CmdLineArg.h"

#include "platform/core/Text.h"

namespace tandemere::client {

std::string CmdLineArg::Name() const { return ToLowerAscii(AssetName()); }

std::string CmdLineArg::FormatUsage() const {
  return RequiresValue() ? Format("-{0} <{1}>", AssetName(), type_) : "-" + AssetName();
}

std::string CmdLineArg::GetHelpText() const { return "Usage:\n" + FormatUsage() + "\n\nDescription:\n" + description_; }

const CmdLineArg* CmdLineArgsContainer::TryGetCmdLineArg(std::string_view arg) const {
  if (arg.size() < 2 || arg.front() != '-') return nullptr;
  const auto option = std::ranges::find(Args, ToLowerAscii(arg.substr(1)), &CmdLineArg::Name);
  return option == Args.end() ? nullptr : option->get();
}

}  // namespace tandemere::client
