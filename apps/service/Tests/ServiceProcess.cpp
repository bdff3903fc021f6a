/*
 * Spawns the service with its standard output on a pipe, reads that line by line, and reaps the
 * process. A nonzero id_ means a child not yet waited for; ExitStatus zeroes it, after which
 * Signal and the destructor send it nothing more.
 */
#include "apps/service/Tests/ServiceProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <utility>

#include "platform/core/Files.h"

namespace tandemere::realtime {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  // posix_spawn finds the end of either list by this null.
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ServiceProcess::ServiceProcess(std::vector<std::string> arguments, std::vector<std::string> environment) {
  const std::string program = core::JoinPath(core::ProgramFolder(), "tandemere-service");
  arguments.insert(arguments.begin(), program);
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("Cannot make a pipe");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  const int error =
      posix_spawn(&id_, program.c_str(), &actions, nullptr, Pointers(arguments).data(), Pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  // With this copy open, ReadLine would never see the end of the output after the child exits.
  close(ends[1]);
  output_ = fdopen(ends[0], "r");
  if (error != 0) throw std::runtime_error("Cannot start " + program);
}

ServiceProcess::~ServiceProcess() {
  if (id_ != 0) {
    Signal(SIGKILL);
    ExitStatus();
  }
  std::fclose(output_);
}

std::string ServiceProcess::ReadLine() {
  std::string line;
  for (int letter; (letter = std::fgetc(output_)) != EOF && letter != '\n';) line.push_back(static_cast<char>(letter));
  return line;
}

void ServiceProcess::Signal(int signal) const {
  // With 0, kill would signal the caller's whole process group.
  if (id_ != 0) kill(id_, signal);
}

int ServiceProcess::ExitStatus() {
  int status = 0;
  // Call it once per process: with id_ at 0, waitpid would take any child of the group.
  waitpid(std::exchange(id_, 0), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tandemere::realtime
