/*
 * Runs one HTTP exchange on libcurl without blocking the caller's thread. Fetch keeps a Transfer
 * in its coroutine and polls Advance until the exchange is over; during those polls curl passes
 * the answer to Receive, which gathers it up to the limit. TakeBody then turns the outcome into a
 * body or a RequestError.
 */
#include "platform/http/Http.h"

#include <curl/curl.h>

#include <memory>

#include "platform/core/Format.h"
#include "platform/tasks/Waits.h"

namespace tandemere::http {
namespace {

constexpr char kProtocols[] = "http,https";
constexpr long kMaxRedirects = 5;

// The freeing function is part of the type, so an owner stores nothing but its pointer.
template <auto Free>
struct Freeing {
  void operator()(auto* object) const { Free(object); }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, Freeing<Free>>;

void Check(CURLcode code) {
  if (code != CURLE_OK) throw RequestError(curl_easy_strerror(code));
}

/// One request on its way. Destroying it closes the connection.
class Transfer {
 public:
  explicit Transfer(const Request& request) : max_body_bytes_(request.MaxBodyBytes) {
    // Runs once in the process; every later transfer checks the same stored result.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    Check(started);
    driver_.reset(curl_multi_init());
    handle_.reset(curl_easy_init());
    if (!driver_ || !handle_) Check(CURLE_FAILED_INIT);
    Configure(request);
    if (curl_multi_add_handle(driver_.get(), handle_.get()) != CURLM_OK) Check(CURLE_FAILED_INIT);
  }
  // The handle must leave the driver before either is cleaned up, which the members' destructors
  // do afterwards.
  ~Transfer() { curl_multi_remove_handle(driver_.get(), handle_.get()); }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  /// Does what can be done without waiting, and answers whether the exchange is over.
  bool Advance() {
    int running = 0;
    const CURLMcode code = curl_multi_perform(driver_.get(), &running);
    if (code != CURLM_OK) throw RequestError(curl_multi_strerror(code));
    return running == 0;
  }

  std::string TakeBody() {
    // Comes first because curl reports a refused body only as a failed write, which would hide the
    // reason.
    if (too_long_) throw RequestError(core::Format("The answer is longer than {0} bytes", max_body_bytes_));
    int remaining = 0;
    // Curl hands out the outcome once, and only after the exchange is over, so call this once,
    // after Advance has returned true.
    Check(core::Require(curl_multi_info_read(driver_.get(), &remaining), "outcome").data.result);
    long status = 0;
    Check(curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &status));
    // Integer division keeps the first digit: 204 gives 2 and passes, 302 gives 3 and fails.
    if (status / 100 != 2) throw RequestError(core::Format("HTTP status {0}", status), static_cast<int>(status));
    return std::move(body_);
  }

 private:
  template <class Value>
  void Set(CURLoption option, Value value) {
    Check(curl_easy_setopt(handle_.get(), option, value));
  }

  void Configure(const Request& request) {
    Set(CURLOPT_URL, request.Url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_MAXREDIRS, kMaxRedirects);
    // Curl takes 0 as no time limit at all.
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.Timeout.count()));
    // The process's signals are the host's, and a cancelled name look-up must not hold up the frame.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);
    Set(CURLOPT_WRITEFUNCTION, &Receive);
    // Curl keeps this address, so a transfer must stay where it was built.
    Set(CURLOPT_WRITEDATA, this);
    // A redirected POST turns into a GET, whose success would say that a form arrived which never did.
    Set(CURLOPT_FOLLOWLOCATION, request.Form.empty() ? 1L : 0L);
    if (!request.Form.empty()) Attach(request.Form);
  }

  void Attach(const std::vector<FormPart>& form) {
    form_.reset(curl_mime_init(handle_.get()));
    for (const FormPart& field : form) {
      curl_mimepart* part = curl_mime_addpart(form_.get());
      Check(curl_mime_name(part, field.Name.c_str()));
      // Passing the size lets the content hold zero bytes.
      Check(curl_mime_data(part, field.Content.data(), field.Content.size()));
      if (!field.FileName.empty()) Check(curl_mime_filename(part, field.FileName.c_str()));
    }
    Set(CURLOPT_MIMEPOST, form_.get());
  }

  static size_t Receive(char* bytes, size_t /*always_one*/, size_t count, void* context) {
    auto& self = *static_cast<Transfer*>(context);
    // The body never exceeds the limit, so the subtraction can't wrap. With a limit of 10 and 8
    // bytes held, 2 more are taken and 3 are refused.
    self.too_long_ = count > self.max_body_bytes_ - self.body_.size();
    if (self.too_long_) return CURL_WRITEFUNC_ERROR;
    self.body_.append(bytes, count);
    return count;
  }

  size_t max_body_bytes_;
  std::string body_;
  bool too_long_ = false;
  // In this order, so that each outlives what refers to it.
  Owned<CURLM, curl_multi_cleanup> driver_;
  Owned<curl_mime, curl_mime_free> form_;
  Owned<CURL, curl_easy_cleanup> handle_;
};

}  // namespace

// The request and the token are taken by value because the coroutine can outlive the caller's
// arguments.
tasks::Task<std::string> Fetch(Request request, tasks::CancellationToken token) {
  Transfer transfer(request);
  co_await tasks::WaitUntil([&transfer] { return transfer.Advance(); }, token);
  co_return transfer.TakeBody();
}

}  // namespace tandemere::http
