/*
 * Turns log lines and crash reports into time-stamped text, and keeps the latest texts in a
 * bounded queue guarded by a mutex. The text is complete once a message is constructed, so the
 * queue holds plain strings and later only joins them.
 */
#include "client/Shell/Crash/CrashReportLogManager.h"

#include <fmt/chrono.h>

#include "platform/core/Format.h"

namespace tandemere::client {
namespace {

using core::LogKind;

std::string WithoutLastLineBreak(std::string text) {
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

core::LogLine AsLogLine(const crash::Report& report) {
  if (report.IsFromException()) return {LogKind::Exception, report.Message, report.StackTrace};
  // A warning never counts as an unhandled exception, so its text gets no stack trace section.
  return {LogKind::Warning, report.Message};
}

}  // namespace

CrashReportEngineMessage::CrashReportEngineMessage(const crash::Report& report)
    : CrashReportEngineMessage(AsLogLine(report), "(CrashReport)") {}

CrashReportEngineMessage::CrashReportEngineMessage(const core::LogLine& line, std::string_view marker)
    : Message(line.Text), StackTrace(WithoutLastLineBreak(line.Trace)), Type(line.Kind) {
  // The stamp is in UTC and is the moment of construction, not a time carried by the line.
  const std::string time = fmt::format("{:%m/%d/%Y %H:%M:%S}", fmt::gmtime(crash::Report::Now()));
  formatted_message_ = core::Format("[{0}] {1}<{2}>: {3}", time, marker, Type, Message);
  if (!IsUnhandledException()) return;
  formatted_message_ += '\n';
  formatted_message_ += StackTrace.empty() ? "No stack trace available" : StackTrace;
}

bool CrashReportEngineMessage::IsUnhandledException() const {
  return (Type == LogKind::Error || Type == LogKind::Exception) && !Message.empty();
}

bool CrashReportLogManager::Enqueue(const CrashReportEngineMessage& message) {
  if (Disabled()) return false;
  const std::lock_guard lock(mutex_);
  log_queue_.push_back(message.ToString());
  // One line is added per call, so one removal restores the bound: with a limit of 3, the fourth
  // line pushes out the first.
  if (log_queue_.size() > limit_) log_queue_.pop_front();
  return true;
}

size_t CrashReportLogManager::Size() const {
  const std::lock_guard lock(mutex_);
  return log_queue_.size();
}

std::string CrashReportLogManager::ToSourceCode() const {
  const std::lock_guard lock(mutex_);
  std::string text;
  for (const std::string& line : log_queue_) text += line + '\n';
  return text;
}

}  // namespace tandemere::client
