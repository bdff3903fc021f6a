#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/crash/Report.h"

namespace tandemere::client {

/// Lets only so many reports pass in any minute, and warns once for each run of refused ones. For any thread.
class ReportLimitWatcher {
 public:
  /// A limit of 0 lets everything pass. Timestamps are seconds, on the clock that `now` reads.
  explicit ReportLimitWatcher(int report_per_min, std::function<int64_t()> now = crash::Report::Now)
      : report_per_min_(report_per_min), now_(std::move(now)) {}

  /// Answers whether a report may be sent, and then counts it.
  bool WatchReport(int64_t timestamp, bool display_message_on_limit_hit = true);
  bool WatchReport(const crash::Report& report, bool display_message_on_limit_hit = true) {
    return WatchReport(report.Timestamp, display_message_on_limit_hit);
  }
  void SetClientReportLimit(int report_per_min);
  bool ShouldDisplayMessage() const;
  void DisplayReportLimitHitMessage();
  /// Forgets the reports that have been counted.
  void Reset();

 private:
  bool TryCount(int64_t timestamp);
  /// Forgets the reports that are a minute old.
  void Clear();

  mutable std::mutex mutex_;
  int report_per_min_;
  std::function<int64_t()> now_;
  std::deque<int64_t> report_queue_;
  bool limit_hit_ = false;
  bool display_message_ = false;
};

}  // namespace tandemere::client
