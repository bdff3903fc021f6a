#include "client/Shell/Logging/CallSite.h"

namespace tandemere::client {
namespace {

constexpr std::string_view kUnnamedNamespace = "(anonymous namespace)";

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '~';
}

}  // namespace

// The name is the last word before the first parameter list that lies outside template arguments. A lambda's signature
// begins with that of the function around it, so the same rule finds that function.
std::string_view CallSite::MemberName() const {
  std::string_view name;
  int template_depth = 0;
  for (size_t at = 0; at < Function.size();) {
    if (Function.substr(at).starts_with(kUnnamedNamespace)) {
      at += kUnnamedNamespace.size();
    } else if (template_depth == 0 && IsNameCharacter(Function[at])) {
      const size_t start = at;
      while (at < Function.size() && IsNameCharacter(Function[at])) ++at;
      name = Function.substr(start, at - start);
      if (name == "operator") break;
    } else {
      const char c = Function[at++];
      if (c == '(' && template_depth == 0) break;
      if (c == '<') ++template_depth;
      if (c == '>') --template_depth;
    }
  }
  return name;
}

}  // namespace tandemere::client
