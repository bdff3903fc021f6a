/*
 * Awaits work and turns how it ended into a result code.
 */
#include "client/Shell/Utility/ResultOf.h"

#include "client/Shell/Logging/Log.h"
#include "platform/core/Errors.h"

namespace tandemere::client {

tasks::Task<ResultCode> ResultOf(tasks::Task<> work) {
  try {
    co_await work;
  } catch (const core::CancelledError&) {
    // Caught ahead of std::exception, so a cancellation isn't answered as an `Error`.
    throw;
  } catch (const std::exception& error) {
    TD_LOG_EXCEPTION(error);
    co_return ResultCode::Error;
  }
  co_return ResultCode::OK;
}

}  // namespace tandemere::client
