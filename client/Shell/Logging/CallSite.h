#pragma once

#include <string_view>

/// The place where this macro is written.
#define TD_CALL_SITE (::tandemere::client::CallSite{__FILE__, __PRETTY_FUNCTION__})

namespace tandemere::client {

/// Where a log line comes from.
struct CallSite {
  std::string_view FilePath;
  /// A function's signature as the compiler prints it, or just a name.
  std::string_view Function;

  /// The function's bare name. Inside a lambda it is that of the function around it.
  std::string_view MemberName() const;
};

}  // namespace tandemere::client
