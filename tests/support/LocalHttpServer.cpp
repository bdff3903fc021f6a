/*
 * Gives a test canned HTTP answers and keeps each request that it could read. The constructor
 * takes a loopback port and starts a thread in Listen, which passes each accepted connection
 * through ReadRequest to Respond. The test's thread calls Serve and Requests meanwhile, so mutex_
 * guards answers_ and requests_. hanging_ needs no lock, because the server's thread alone touches
 * it until the destructor has joined that thread.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace tandemere::testing_support {
namespace {

bool ReadMore(int connection, std::string& text) {
  std::array<char, 16384> buffer;
  const ssize_t count = recv(connection, buffer.data(), buffer.size(), 0);
  if (count > 0) text.append(buffer.data(), count);
  return count > 0;
}

size_t ContentLength(std::string_view head) {
  constexpr std::string_view kField = "content-length:";
  const std::string lower = core::ToLowerAscii(head);
  const size_t field = lower.find(kField);
  // strtoul skips the blank after the colon and stops at the line's end. A head without the field
  // counts as having no body.
  return field == std::string::npos ? 0 : std::strtoul(&lower[field + kField.size()], nullptr, 10);
}

/// Nothing when the client hangs up first.
std::optional<LocalHttpServer::Request> ReadRequest(int connection) {
  constexpr std::string_view kEndOfHead = "\r\n\r\n";
  std::string head;
  while (head.find(kEndOfHead) == std::string::npos) {
    if (!ReadMore(connection, head)) return std::nullopt;
  }
  // The last read may have brought the start of the body along, so that is kept before the head is
  // cut.
  std::string body = head.substr(head.find(kEndOfHead) + kEndOfHead.size());
  head.resize(head.find(kEndOfHead));
  while (body.size() < ContentLength(head)) {
    if (!ReadMore(connection, body)) return std::nullopt;
  }
  // The first line reads like "GET /logo.png HTTP/1.1", so the first two words are the method and
  // the path.
  const std::vector<std::string_view> words = core::Split(head, ' ');
  if (words.size() < 2) return std::nullopt;
  return LocalHttpServer::Request{std::string(words[0]), std::string(words[1]), std::move(body)};
}

}  // namespace

LocalHttpServer::LocalHttpServer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  auto* generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  // The address leaves the port at 0, which lets the system pick a free one. getsockname then
  // writes the picked port back into it.
  if (bind(listener_, generic, size) != 0 || listen(listener_, SOMAXCONN) != 0 ||
      getsockname(listener_, generic, &size) != 0) {
    throw core::InvalidOperationError("The web server can't listen.");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&LocalHttpServer::Listen, this);
}

LocalHttpServer::~LocalHttpServer() {
  // On Linux this makes accept4 fail in the other thread, which ends Listen. Closing waits for the
  // join, so that the thread can't accept on a descriptor number that has been given out anew.
  shutdown(listener_, SHUT_RDWR);
  thread_.join();
  close(listener_);
  for (const int connection : hanging_) close(connection);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return core::Format("http://127.0.0.1:{0}{1}", port_, path);
}

void LocalHttpServer::Serve(const std::string& path, Answer answer) {
  const std::lock_guard lock(mutex_);
  answers_[path] = std::move(answer);
}

void LocalHttpServer::Serve(const std::string& path, std::span<const uint8_t> file) {
  Serve(path, Answer{.Body = {file.begin(), file.end()}});
}

std::vector<LocalHttpServer::Request> LocalHttpServer::Requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

void LocalHttpServer::Listen() {
  // Connections are served one at a time, so a client that stops half way must not keep the others out for good.
  constexpr timeval kPatience{.tv_sec = 5};
  for (int connection; (connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    // A read that times out makes ReadMore answer false, just as a hang-up does, and the
    // connection is closed unanswered.
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
    setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
    if (const std::optional<Request> request = ReadRequest(connection)) {
      Respond(connection, *request);
    } else {
      close(connection);
    }
  }
}

void LocalHttpServer::Respond(int connection, const Request& request) {
  std::unique_lock lock(mutex_);
  requests_.push_back(request);
  const auto known = answers_.find(request.Path);
  // A copy, so that the lock isn't held during a slow send and Serve may replace the answer
  // meanwhile.
  const Answer answer = known == answers_.end() ? Answer{.Status = 404} : known->second;
  lock.unlock();
  if (answer.Hangs) {
    hanging_.push_back(connection);
    return;
  }
  std::string text = core::Format("HTTP/1.1 {0} -\r\nContent-Length: {1}\r\n", answer.Status, answer.Body.size());
  if (!answer.Location.empty()) text += "Location: " + answer.Location + "\r\n";
  text += "Connection: close\r\n\r\n" + answer.Body;
  // Without the flag, a client that has already gone could end the whole test program with
  // SIGPIPE.
  send(connection, text.data(), text.size(), MSG_NOSIGNAL);
  close(connection);
}

bool PumpUntil(const std::function<bool()>& condition, const std::function<void()>& step) {
  using namespace std::chrono_literals;
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  // A condition that holds at once costs no step, and the last step is still followed by a test
  // before time runs out.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    step();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

}  // namespace tandemere::testing_support
