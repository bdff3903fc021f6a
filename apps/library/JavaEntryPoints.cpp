// The native methods of the classes in java/tandemere/engine. Nothing is thrown into Java but the
// IllegalStateException through which a refused call gives its reason.

#include <optional>
#include <string>

#include "apps/library/EmbeddedClient.h"
#include "client/KestryBridge/KestryBridgeSystem.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/java/JavaScope.h"

using namespace tandemere;

namespace tandemere::library {

/// The host app's `AndroidEngineCommunicator`.
class JavaCommunicator final : public client::HostCommunicator {
 public:
  /// Fetches the communicator and checks that it, and the client's callback class, have every method that the client
  /// calls; throws a `java::JavaError` that names what is missing. Call it on a Java thread: only those see the app's
  /// classes.
  JavaCommunicator();

  /// Registers a new `EngineAndroidCallback` with the host.
  void Connect() override;
  void Send(std::span<const uint8_t> envelope) override;

  /// Why the registration failed, or nothing once it has succeeded. Before `Connect` it says that it hasn't run.
  const std::optional<std::string>& ConnectFailure() const { return connect_failure_; }

 private:
  std::optional<java::JavaObject> java_object_;
  std::optional<std::string> connect_failure_ = "The client never registered its callback with the communicator.";
};

namespace {

constexpr char kCommunicatorClass[] = "tandemere/engine/AndroidEngineCommunicator";
constexpr char kCallbackClass[] = "tandemere/engine/EngineAndroidCallback";
constexpr java::Method kGetInstance{"getInstance", "()Ltandemere/engine/AndroidEngineCommunicator;"};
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
    connect_failure_ = failure.what();
    throw;
  }
}

void JavaCommunicator::Send(std::span<const uint8_t> envelope) {
  java::JavaScope scope;
  scope.Call(java_object_->Get(), kSend, scope.NewByteArray(envelope));
}

}  // namespace tandemere::library

namespace {

// Java keeps the client's address as a long.
TandemereClient* ClientOf(jlong handle) {
  return reinterpret_cast<TandemereClient*>(handle);  // NOLINT(performance-no-int-to-ptr)
}

/// Empty for null, and when the text cannot be read.
std::string TextOf(jstring text) {
  std::string result;
  core::Guarded([&] { result = java::JavaScope().Text(text); });
  return result;
}

/// Makes the native method that is running throw an IllegalStateException with `reason`, unless it already throws.
void Throw(JNIEnv* env, const std::string& reason) {
  if (env->ExceptionCheck()) return;
  const jclass type = env->FindClass("java/lang/IllegalStateException");
  const jmethodID constructor = type ? env->GetMethodID(type, "<init>", "(Ljava/lang/String;)V") : nullptr;
  if (constructor == nullptr) return;
  // Through UTF-16, since the JNI's own UTF-8 spells emoji otherwise.
  const std::u16string units = core::ToUtf16(reason);
  const jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
  const auto thrown = static_cast<jthrowable>(env->NewObject(type, constructor, text));
  if (thrown != nullptr) env->Throw(thrown);
}

/// Passes on the result of a call of tandemere.h, throwing the reason when it reports a failure that has one.
bool Checked(JNIEnv* env, bool result) {
  if (!result) {
    const std::string reason = tandemere_last_error();
    if (!reason.empty()) Throw(env, reason);
  }
  return result;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void*) {
  java::BindVirtualMachine(machine);
  return JNI_VERSION_1_6;
}

JNIEXPORT void Java_tandemere_engine_EngineAndroidCallback_receiveFlatBufferWrapperObject(JNIEnv*, jobject,
                                                                                          jobject wrapper) {
  client::KestryBridgeSystem::Receive("receiveFlatBufferWrapperObject", [wrapper] {
    java::JavaScope scope;
    return scope.Bytes(scope.ByteArrayField(wrapper, "data"), client::KestryBridgeSystem::kMaxEnvelopeBytes);
  });
}

JNIEXPORT void Java_tandemere_engine_EngineAndroidCallback_receiveFlatBufferBytes(JNIEnv*, jobject, jbyteArray bytes) {
  client::KestryBridgeSystem::Receive("receiveFlatBufferBytes", [bytes] {
    return java::JavaScope().Bytes(bytes, client::KestryBridgeSystem::kMaxEnvelopeBytes);
  });
}

JNIEXPORT jstring Java_tandemere_engine_TandemereEngine_nativeVersion(JNIEnv* env, jclass) {
  return env->NewStringUTF(tandemere_version());
}

JNIEXPORT jlong Java_tandemere_engine_TandemereEngine_create(JNIEnv* env, jclass, jstring content_folder,
                                                             jstring data_folder, jstring service,
                                                             jstring service_public_key, jint width, jint height,
                                                             jint display) {
  TandemereClient* client = nullptr;
  try {
    const std::string content = TextOf(content_folder);
    const std::string data = TextOf(data_folder);
    const std::string address = TextOf(service);
    const std::string key = TextOf(service_public_key);
    const TandemereOptions options{content.c_str(), data.c_str(), address.c_str(), key.c_str(), width, height, display};
    auto host = std::make_unique<library::JavaCommunicator>();
    const library::JavaCommunicator& communicator = *host;
    client = library::CreateClient(options, std::move(host));
    // The bridge logs a failure to register and goes on; without the callback no envelope would reach the client.
    if (const auto& failure = communicator.ConnectFailure()) {
      tandemere_destroy(client);
      client = nullptr;
      throw core::InvalidOperationError("The client could not register its callback: " + *failure);
    }
  } catch (...) {
    core::Log::Exception(std::current_exception());
    try {
      throw;
    } catch (const std::exception& failure) {
      Throw(env, core::Format("The client did not start: {0}", failure.what()));
    } catch (...) {
      Throw(env, "The client did not start.");
    }
  }
  return reinterpret_cast<jlong>(client);
}

JNIEXPORT void Java_tandemere_engine_TandemereEngine_destroy(JNIEnv* env, jclass, jlong handle) {
  tandemere_destroy(ClientOf(handle));
  Checked(env, false);
}

JNIEXPORT jboolean Java_tandemere_engine_TandemereEngine_frame(JNIEnv* env, jclass, jlong handle) {
  return Checked(env, tandemere_frame(ClientOf(handle)));
}

JNIEXPORT jint Java_tandemere_engine_TandemereEngine_frameRate(JNIEnv* env, jclass, jlong handle) {
  const int32_t rate = tandemere_frame_rate(ClientOf(handle));
  Checked(env, rate > 0);
  return rate;
}

JNIEXPORT void Java_tandemere_engine_TandemereEngine_resize(JNIEnv* env, jclass, jlong handle, jint width,
                                                            jint height) {
  Checked(env, tandemere_resize(ClientOf(handle), width, height));
}

JNIEXPORT void Java_tandemere_engine_TandemereEngine_describeScreen(JNIEnv* env, jclass, jlong handle, jfloat dpi,
                                                                    jint left, jint bottom, jint right, jint top,
                                                                    jint keyboard_height) {
  Checked(env, tandemere_describe_screen(ClientOf(handle), dpi, left, bottom, right, top, keyboard_height));
}

JNIEXPORT void Java_tandemere_engine_TandemereEngine_pause(JNIEnv* env, jclass, jlong handle, jboolean paused) {
  Checked(env, tandemere_pause(ClientOf(handle), paused));
}

JNIEXPORT void Java_tandemere_engine_TandemereEngine_touch(JNIEnv* env, jclass, jlong handle, jint finger, jint action,
                                                           jfloat x, jfloat y) {
  Checked(env, tandemere_touch(ClientOf(handle), finger, action, x, y));
}

JNIEXPORT void Java_tandemere_engine_TandemereEngine_key(JNIEnv* env, jclass, jlong handle, jstring name,
                                                         jboolean down) {
  Checked(env, tandemere_key(ClientOf(handle), TextOf(name).c_str(), down));
}

}  // extern "C"
