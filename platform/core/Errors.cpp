#include "platform/core/Errors.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/core/Text.h"

namespace tandemere::core {

Error::Error(const std::string& message) : std::runtime_error(message), trace_(StackTrace::Capture(1)) {}

std::string TypeName(const std::type_info& type) {
  const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                        std::free);
  const std::string full = Replace(readable ? readable.get() : type.name(), "(anonymous namespace)::", "");
  std::string name;
  for (size_t i = 0; i < full.size(); ++i) {
    if (full.compare(i, 2, "::") != 0) {
      name += full[i];
      continue;
    }
    while (!name.empty() && (std::isalnum(static_cast<unsigned char>(name.back())) || name.back() == '_')) {
      name.pop_back();
    }
    ++i;
  }
  return name;
}

std::string Describe(const std::exception& error) { return TypeName(typeid(error)) + ": " + error.what(); }

void ThrowMissing(const char* what) { throw InvalidOperationError(std::string("A required ") + what + " is missing."); }

}  // namespace tandemere::core
