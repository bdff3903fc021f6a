#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tandemere::host {

/// Plays an obliging host app: it hands out a token, turns every experiment on, grants every permission, shares
/// anything, and remembers the last picture saved to each album.
class StockAnswers {
 public:
  struct Picture {
    /// An `ImageType` of the schemas.
    int8_t Type;
    std::vector<uint8_t> Bytes;
  };

  /// Without a token, token requests are answered with an error.
  explicit StockAnswers(std::optional<std::string> token) : token_(std::move(token)) {}

  /// The answer to a verified envelope, when answers are on and it is one of those requests. Any thread may call this;
  /// the image requests come from the client's own only.
  std::optional<std::vector<uint8_t>> AnswerTo(std::span<const uint8_t> envelope);

  std::atomic<bool> Enabled = true;
  /// If set, it is given each picture to save, and says whether it could.
  std::function<bool(const Picture&)> Store;

 private:
  std::optional<std::string> token_;
  std::map<std::string, Picture> latest_by_album_;
};

}  // namespace tandemere::host
