#pragma once

#include <string>
#include <vector>

#include "tests/harness/ChildProcess.h"

namespace tandemere::testing_support {

/// A running `tandemere-service`. It is listening by the time the constructor returns.
class ServiceProcess {
 public:
  struct Options {
    /// Port 0 picks a free one; pass an earlier service's address to bring it back.
    std::string Listen = "127.0.0.1:0";
    std::vector<std::string> Arguments;
    Environment Variables;
  };

  ServiceProcess() : ServiceProcess(Options()) {}
  explicit ServiceProcess(const Options& options);

  /// HOST:PORT, for a host's `Service` option.
  const std::string& Address() const { return address_; }
  /// For signals and the log.
  ChildProcess& Process() { return process_; }

 private:
  ChildProcess process_;
  std::string address_;
};

}  // namespace tandemere::testing_support
