/*
 * Carries envelopes from the client to the host app's Java object through JNI. The constructor
 * finds that object and tries the names that later calls rely on, so a mismatch shows up there and
 * not in the middle of a session. Connect then hands over a callback object, and Send passes bytes
 * on. Each method opens its own JavaScope, while java_object_ outlives them.
 */
#include "apps/library/JavaCommunicator.h"

#include "platform/core/Format.h"

namespace tandemere::library {
namespace {

constexpr char kCommunicatorClass[] = "tandemere/engine/AndroidEngineCommunicator";
constexpr char kCallbackClass[] = "tandemere/engine/EngineAndroidCallback";
constexpr java::Method kGetInstance{"getInstance", "()Ltandemere/engine/AndroidEngineCommunicator;"};
// The parameter is an EnginePluginCallback but the argument an EngineAndroidCallback, so that
// class must be a subtype.
constexpr java::Method kSetCallback{"setCallback", "(Ltandemere/engine/EnginePluginCallback;)V"};
constexpr java::Method kSend{"engineSendEventMessageBytes", "([B)V"};

}  // namespace

JavaCommunicator::JavaCommunicator() {
  try {
    java::JavaScope scope;
    java_object_.emplace(scope, scope.CallStatic(kCommunicatorClass, kGetInstance));
    scope.RequireMethod(java_object_->Get(), kSetCallback);
    scope.RequireMethod(java_object_->Get(), kSend);
    // Made here only to show that it can be: a shrinker may have removed or renamed it.
    scope.New(kCallbackClass);
  } catch (const java::JavaError& failure) {
    throw java::JavaError(
        core::Format("The app's tandemere.engine.AndroidEngineCommunicator or the library's classes beside it cannot "
                     "be used: {0}",
                     failure.what()));
  }
}

void JavaCommunicator::Connect() {
  try {
    java::JavaScope scope;
    scope.Call(java_object_->Get(), kSetCallback, scope.New(kCallbackClass));
    connect_failure_.reset();
  } catch (const std::exception& failure) {
    // Kept as well as rethrown, so ConnectFailure can still tell the reason after a caller has
    // swallowed the exception.
    connect_failure_ = failure.what();
    throw;
  }
}

void JavaCommunicator::Send(std::span<const uint8_t> envelope) {
  java::JavaScope scope;
  scope.Call(java_object_->Get(), kSend, scope.NewByteArray(envelope));
}

}  // namespace tandemere::library
