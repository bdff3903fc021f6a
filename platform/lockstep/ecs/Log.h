#pragma once

#include <string_view>

#include "platform/core/Format.h"
#include "platform/core/Log.h"

/// The simulation's log, which goes to the engine log. Only the pattern is a pattern: text from players is safe as an
/// argument. By convention a line starts with "Class::Method: ".
namespace tandemere::lockstep::Log {

template <class... Arguments>
void Info(std::string_view pattern, const Arguments&... arguments) {
  core::Log::Info(core::Format(pattern, arguments...));
}

template <class... Arguments>
void Warning(std::string_view pattern, const Arguments&... arguments) {
  core::Log::Warning(core::Format(pattern, arguments...));
}

template <class... Arguments>
void Error(std::string_view pattern, const Arguments&... arguments) {
  core::Log::Error(core::Format(pattern, arguments...));
}

}  // namespace tandemere::lockstep::Log
