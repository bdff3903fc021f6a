/*
 * Makes reports out of log lines and writes them as JSON by joining text. FromLog gives an
 * UnhandledException, From copies it into a Report stamped with the present time, and ToJson turns
 * the fields into JSON values that JsonObject puts together.
 */
#include "platform/crash/Report.h"

#include "platform/core/Format.h"
#include "platform/core/Node.h"
#include "platform/core/Text.h"

namespace tandemere::crash {
namespace {

using Members = std::map<std::string, std::string>;

/// The values are JSON already.
std::string JsonObject(const Members& members) {
  std::vector<std::string> pairs;
  // The map sorts by name, so members come out in alphabetical order, whatever order ToJson gives
  // them in.
  for (const auto& [name, value] : members) pairs.push_back(core::QuoteJson(name) + ":" + value);
  return "{" + core::Join(pairs, ",") + "}";
}

}  // namespace

UnhandledException UnhandledException::FromLog(const core::LogLine& line) {
  const bool is_exception = line.Kind == core::LogKind::Exception;
  // "IOException: disk full" gives "IOException". Without a colon find answers npos, and the whole
  // text becomes the classifier.
  return {line.Text, line.Trace, line.Kind, is_exception ? line.Text.substr(0, line.Text.find(':')) : "error"};
}

int64_t Report::Now() { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); }

Report Report::From(const UnhandledException& exception) {
  return {.Message = exception.Message, .Classifier = exception.Classifier, .StackTrace = exception.StackTrace};
}

std::string Report::ToJson() const {
  Members attributes;
  // Only the values are quoted here, since JsonObject quotes the names.
  for (const auto& [name, value] : Attributes) attributes[name] = core::QuoteJson(value);
  return JsonObject({{"message", core::QuoteJson(Message)},
                     {"classifier", core::QuoteJson(Classifier)},
                     {"stackTrace", core::QuoteJson(StackTrace)},
                     {"attributes", JsonObject(attributes)},
                     {"log", core::QuoteJson(RecentLog)},
                     {"timestamp", core::Format("{0}", Timestamp)}});
}

}  // namespace tandemere::crash
