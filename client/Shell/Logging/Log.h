#pragma once

#include "client/Shell/Logging/LogSystem.h"

// How the client logs. Each macro takes a text, a core::Format pattern with its values, or an exception:
//
//     TD_LOG_WARNING("No avatar for {0}", account_id);    // [UserCache Find] No avatar for 7c1e…
//     TD_LOG_EXCEPTION(error);
//
// The arguments are evaluated only when the line is written, so they must have no side effects. A build without the
// matching switch has no code for the call at all.

#ifdef TD_LOGGING
#define TD_HAS_INFO_LOG true
#else
#define TD_HAS_INFO_LOG false
#endif

#ifdef TD_LOGGING_FORCE
#define TD_HAS_FORCED_LOG true
#else
#define TD_HAS_FORCED_LOG false
#endif

#define TD_HAS_PROBLEM_LOG (TD_HAS_INFO_LOG || TD_HAS_FORCED_LOG)

/// An info line, for the engine log and the host. Off until verbose logging is enabled.
#define TD_LOG(...) TD_LOG_IF(TD_HAS_INFO_LOG, TD_CALL_SITE, TD_LOG_TYPE(Log), __VA_ARGS__)
/// A warning, for the engine log and the host. Off until verbose logging is enabled.
#define TD_LOG_WARNING(...) TD_LOG_FROM(TD_CALL_SITE, TD_LOG_TYPE(Warning), __VA_ARGS__)
/// A line for the host alone.
#define TD_LOG_ASSERTION(...) TD_LOG_IF(TD_HAS_INFO_LOG, TD_CALL_SITE, TD_LOG_TYPE(Assert), __VA_ARGS__)
/// An error for the engine log, which passes it on to the host with a stack trace.
#define TD_LOG_ERROR(...) TD_LOG_FROM(TD_CALL_SITE, TD_LOG_TYPE(Error), __VA_ARGS__)
/// The same for a caught `std::exception`.
#define TD_LOG_EXCEPTION(error) TD_LOG_FROM(TD_CALL_SITE, TD_LOG_TYPE(Exception), error)

/// A line that is written even while its level is off: `TD_LOG_FORCE(LogType::Warning, "…")`.
#define TD_LOG_FORCE(type, ...)                                                                              \
  do {                                                                                                       \
    if constexpr (TD_HAS_FORCED_LOG) {                                                                       \
      ::tandemere::client::LogSystem::Force(type, ::tandemere::client::LogValue(__VA_ARGS__), TD_CALL_SITE); \
    }                                                                                                        \
  } while (false)

/// A line at any level, on behalf of a given `CallSite`.
#define TD_LOG_FROM(site, type, ...) TD_LOG_IF(TD_HAS_PROBLEM_LOG, site, type, __VA_ARGS__)

// A call that is switched off still names its arguments, so it is checked in every build and leaves nothing unused.
#define TD_LOG_IF(present, site, type, ...)                                                              \
  do {                                                                                                   \
    if constexpr (present) {                                                                             \
      if (::tandemere::client::LogSystem::IsLogTypeEnabled(type)) {                                      \
        ::tandemere::client::LogSystem::Execute(::tandemere::client::LogValue(__VA_ARGS__), type, site); \
      }                                                                                                  \
    }                                                                                                    \
  } while (false)

#define TD_LOG_TYPE(name) ::tandemere::client::LogType::name
