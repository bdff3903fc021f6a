/*
 * Starts the service and learns its address from the first line that it prints, which also serves
 * as the sign that it is up.
 */
#include "tests/harness/ServiceProcess.h"

#include "platform/core/Errors.h"

namespace tandemere::testing_support {
namespace {

constexpr double kStartSeconds = 30;

std::vector<std::string> ArgumentsOf(const ServiceProcess::Options& options) {
  std::vector<std::string> arguments = options.Arguments;
  arguments.insert(arguments.end(), {"--listen", options.Listen});
  return arguments;
}

}  // namespace

ServiceProcess::ServiceProcess(const Options& options)
    : process_("tandemere-service", ArgumentsOf(options), options.Variables) {
  const std::optional<std::string> line = process_.Output().Line(0, Deadline(kStartSeconds));
  if (!line) throw core::InvalidOperationError("The service did not start:\n" + process_.Errors().Text());
  // The address is the last word of the line. Without a space, rfind gives npos, and npos + 1
  // wraps to 0, which takes the whole line.
  address_ = line->substr(line->rfind(' ') + 1);
}

}  // namespace tandemere::testing_support
