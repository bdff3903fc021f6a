#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace tandemere::testing_support {

/// A web server on a free loopback port and a thread of its own, which keeps what it is asked. It answers 404 for paths
/// that it hasn't been given.
///
///     server.Serve("/logo.png", Image(4, 4, Color32{}).EncodePng());
///     downloader.SetImage(server.Url("/logo.png"));
///     ASSERT_TRUE(PumpUntil([&] { return image.GetTexture() != nullptr; }, [&] { engine.RunFrames(); }));
class LocalHttpServer {
 public:
  struct Request {
    std::string Method;
    std::string Path;
    std::string Body;
  };
  struct Answer {
    int Status = 200;
    std::string Body;
    /// Where a redirect leads.
    std::string Location;
    /// Says nothing, and keeps the connection open.
    bool Hangs = false;
  };

  LocalHttpServer();
  ~LocalHttpServer();

  std::string Url(const std::string& path) const;
  void Serve(const std::string& path, Answer answer);
  void Serve(const std::string& path, std::span<const uint8_t> file);
  /// Oldest first.
  std::vector<Request> Requests() const;

 private:
  void Listen();
  void Respond(int connection, const Request& request);

  int listener_ = -1;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::vector<Request> requests_;
  std::vector<int> hanging_;
  std::thread thread_;
};

/// Repeats `step` until the condition holds, and answers whether it did within half a minute of the machine's time. For
/// waits on real sockets, which a manual clock doesn't hurry.
bool PumpUntil(const std::function<bool()>& condition, const std::function<void()>& step);

}  // namespace tandemere::testing_support
