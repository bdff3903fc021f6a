#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/tasks/Task.h"

namespace tandemere::http {

/// One field of a posted form. With a file name it is sent as a file.
struct FormPart {
  std::string Name;
  std::string FileName;
  std::string Content;
};

/// A GET, or with a form a POST. Only http and https are spoken, so a URL from outside can't reach files or other
/// services' protocols, not even through a redirect.
struct Request {
  std::string Url;
  std::vector<FormPart> Form;
  /// A longer answer fails the request.
  size_t MaxBodyBytes = 1 << 20;
  /// For the whole exchange, in the machine's time.
  std::chrono::milliseconds Timeout = std::chrono::seconds(30);
};

/// A request got no answer, or one that isn't a success. The message never holds the URL, which may be secret.
class RequestError : public core::Error {
 public:
  explicit RequestError(const std::string& message, int status = 0) : Error(message), Status(status) {}

  /// 0 when the server gave no whole answer.
  int Status;
};

/// The body of a successful answer; throws RequestError otherwise. A GET follows a few redirects and a POST none. The
/// exchange advances once a frame without blocking, and is dropped when the token is cancelled or the task stopped.
tasks::Task<std::string> Fetch(Request request, tasks::CancellationToken token = {});

}  // namespace tandemere::http
