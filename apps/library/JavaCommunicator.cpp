#include "apps/library/JavaCommunicator.h"

namespace tandemere::library {
namespace {

constexpr char kCommunicatorClass[] = "tandemere/engine/AndroidEngineCommunicator";
constexpr char kCallbackClass[] = "tandemere/engine/EngineAndroidCallback";
constexpr java::Method kGetInstance{"getInstance", "()Ltandemere/engine/AndroidEngineCommunicator;"};
constexpr java::Method kSetCallback{"setCallback", "(Ltandemere/engine/EnginePluginCallback;)V"};
constexpr java::Method kSend{"engineSendEventMessageBytes", "([B)V"};

}  // namespace

JavaCommunicator::JavaCommunicator() {
  java::JavaScope scope;
  java_object_.emplace(scope, scope.CallStatic(kCommunicatorClass, kGetInstance));
}

void JavaCommunicator::Connect() {
  java::JavaScope scope;
  scope.Call(java_object_->Get(), kSetCallback, scope.New(kCallbackClass));
}

void JavaCommunicator::Send(std::span<const uint8_t> envelope) {
  java::JavaScope scope;
  scope.Call(java_object_->Get(), kSend, scope.NewByteArray(envelope));
}

}  // namespace tandemere::library
