#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "apps/answers/StockAnswers.h"
#include "apps/host/LineReader.h"
#include "apps/host/Outbox.h"
#include "apps/library/tandemere.h"
#include "platform/core/Clocks.h"

namespace tandemere::host {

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
