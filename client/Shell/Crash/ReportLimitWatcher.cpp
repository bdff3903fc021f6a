/*
 * Rations crash reports with a sliding window: a check first drops timestamps that are 60 seconds
 * old, then compares the number left with the limit, and a passed report adds its own. A refusal
 * lets the warning out, and the next pass arms it again. One mutex guards the queue, the limit and
 * both flags.
 */
#include "client/Shell/Crash/ReportLimitWatcher.h"

#include "platform/core/Format.h"

namespace tandemere::client {
namespace {

constexpr int64_t kQueueReportTime = 60;

}  // namespace

bool ReportLimitWatcher::WatchReport(int64_t timestamp, bool display_message_on_limit_hit) {
  if (TryCount(timestamp)) return true;
  if (display_message_on_limit_hit) DisplayReportLimitHitMessage();
  return false;
}

void ReportLimitWatcher::SetClientReportLimit(int report_per_min) {
  const std::lock_guard lock(mutex_);
  report_per_min_ = report_per_min;
}

bool ReportLimitWatcher::ShouldDisplayMessage() const {
  const std::lock_guard lock(mutex_);
  return limit_hit_ && display_message_;
}

void ReportLimitWatcher::DisplayReportLimitHitMessage() {
  std::unique_lock lock(mutex_);
  if (!limit_hit_ || !std::exchange(display_message_, false)) return;
  const int limit = report_per_min_;
  // The log's listeners may be waiting for this lock.
  lock.unlock();
  core::Log::Warning(core::Format("CrashReport report limit hit({0}/min) – Ignoring errors for 1 minute", limit));
}

void ReportLimitWatcher::Reset() {
  const std::lock_guard lock(mutex_);
  report_queue_.clear();
}

bool ReportLimitWatcher::TryCount(int64_t timestamp) {
  const std::lock_guard lock(mutex_);
  // Returns before the queue is touched, so reports passed without a limit aren't counted later.
  if (report_per_min_ == 0) return true;
  Clear();
  limit_hit_ = std::ssize(report_queue_) >= report_per_min_;
  if (limit_hit_) return false;
  display_message_ = true;
  report_queue_.push_back(timestamp);
  return true;
}

// The caller must hold the lock. Age is taken from the clock, not from the new report: an entry of
// 100 goes once the clock shows 160.
void ReportLimitWatcher::Clear() {
  const int64_t now = now_();
  while (!report_queue_.empty() && now - report_queue_.front() >= kQueueReportTime) report_queue_.pop_front();
}

}  // namespace tandemere::client
