#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tandemere::realtime {

/// A running `tandemere-service`, with nothing in its environment but what is given. It is killed if still alive at the
/// end.
class ServiceProcess {
 public:
  explicit ServiceProcess(std::vector<std::string> arguments, std::vector<std::string> environment = {});
  ~ServiceProcess();
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;

  /// The next line of its standard output, without the line break; empty at the end.
  std::string ReadLine();
  void Signal(int signal) const;
  /// Waits for it to end. Answers -1 when a signal ended it.
  int ExitStatus();

 private:
  pid_t id_ = 0;
  std::FILE* output_ = nullptr;
};

}  // namespace tandemere::realtime
