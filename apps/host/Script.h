#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "apps/answers/StockAnswers.h"
#include "apps/library/tandemere.h"
#include "platform/core/Clocks.h"

namespace tandemere::host {

/// Reads standard input by lines without ever blocking, so that frames keep running.
class LineReader {
 public:
  /// The next line, if a whole one has come.
  std::optional<std::string> TryRead();

  /// Whether the input has ended and every line has been read.
  bool IsAtEnd() const { return ended_ && buffer_.empty(); }

 private:
  /// Appends what has come to the buffer; false when nothing has.
  bool Fill();

  std::string buffer_;
  bool ended_ = false;
};

/// Prints the client's envelopes, one line each, and counts them for `await`. Usable from any thread.
class Outbox {
 public:
  /// Takes over standard output: whatever else the process prints there goes to standard error instead.
  Outbox();
  ~Outbox();

  /// Throws when the envelope doesn't follow the schemas.
  void Publish(std::span<const uint8_t> envelope);

  /// Claims one envelope of a kind that no earlier call has claimed.
  bool TryClaim(uint8_t kind);

 private:
  std::mutex mutex_;
  std::FILE* output_;
  std::array<int64_t, 256> unclaimed_{};
};

/// Runs the commands on standard input against a client. It takes one command a frame, so each sees the effect of
/// those before it.
class Script {
 public:
  Script(TandemereClient& client, Outbox& outbox, StockAnswers& answers)
      : client_(client), outbox_(outbox), answers_(answers) {}

  /// Call before each frame. Returns false once the script is over; throws, naming the line, when a line is bad or an
  /// `await` times out.
  bool Advance();

 private:
  /// Whether the latest `wait` or `await` still holds the script back.
  bool IsWaiting();
  void Run(std::string_view line);

  void Send(std::string_view arguments);
  void SendHex(std::string_view arguments);
  void Await(std::string_view arguments);
  void Wait(std::string_view arguments);
  void Console(std::string_view arguments);
  void Key(std::string_view arguments);
  void Touch(std::string_view arguments);
  void Screenshot(std::string_view arguments);
  void Answers(std::string_view arguments);

  TandemereClient& client_;
  Outbox& outbox_;
  StockAnswers& answers_;
  LineReader input_;
  int line_number_ = 0;
  core::SteadyClock clock_;
  double deadline_ = 0;
  std::optional<uint8_t> awaited_kind_;
};

}  // namespace tandemere::host
