// The native methods of the classes in java/tandemere/engine.

#include "apps/library/EmbeddedClient.h"
#include "apps/library/JavaCommunicator.h"
#include "client/KestryBridge/Runtime/KestryBridgeSystem.h"
#include "platform/core/Log.h"

using namespace tandemere;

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
    return scope.Bytes(scope.ByteArrayField(wrapper, "data"));
  });
}

JNIEXPORT void Java_tandemere_engine_EngineAndroidCallback_receiveFlatBufferBytes(JNIEnv*, jobject, jbyteArray bytes) {
  client::KestryBridgeSystem::Receive("receiveFlatBufferBytes", [bytes] { return java::JavaScope().Bytes(bytes); });
}

JNIEXPORT jlong Java_tandemere_engine_TandemereEngine_create(JNIEnv*, jclass, jstring content_folder,
                                                             jstring data_folder, jstring service,
                                                             jstring service_public_key, jint width, jint height,
                                                             jint display) {
  TandemereClient* client = nullptr;
  core::Guarded([&] {
    const std::string content = TextOf(content_folder);
    const std::string data = TextOf(data_folder);
    const std::string address = TextOf(service);
    const std::string key = TextOf(service_public_key);
    const TandemereOptions options{content.c_str(), data.c_str(), address.c_str(), key.c_str(), width, height, display};
    client = library::CreateClient(options, std::make_unique<library::JavaCommunicator>());
  });
  return reinterpret_cast<jlong>(client);
}

JNIEXPORT void Java_tandemere_engine_TandemereEngine_destroy(JNIEnv*, jclass, jlong handle) {
  tandemere_destroy(ClientOf(handle));
}

JNIEXPORT jboolean Java_tandemere_engine_TandemereEngine_frame(JNIEnv*, jclass, jlong handle) {
  return tandemere_frame(ClientOf(handle));
}

JNIEXPORT jint Java_tandemere_engine_TandemereEngine_frameRate(JNIEnv*, jclass, jlong handle) {
  return tandemere_frame_rate(ClientOf(handle));
}

JNIEXPORT jboolean Java_tandemere_engine_TandemereEngine_resize(JNIEnv*, jclass, jlong handle, jint width,
                                                                jint height) {
  return tandemere_resize(ClientOf(handle), width, height);
}

JNIEXPORT jboolean Java_tandemere_engine_TandemereEngine_describeScreen(JNIEnv*, jclass, jlong handle, jfloat dpi,
                                                                        jint left, jint bottom, jint right, jint top,
                                                                        jint keyboard_height) {
  return tandemere_describe_screen(ClientOf(handle), dpi, left, bottom, right, top, keyboard_height);
}

JNIEXPORT jboolean Java_tandemere_engine_TandemereEngine_pause(JNIEnv*, jclass, jlong handle, jboolean paused) {
  return tandemere_pause(ClientOf(handle), paused);
}

JNIEXPORT jboolean Java_tandemere_engine_TandemereEngine_touch(JNIEnv*, jclass, jlong handle, jint finger, jint action,
                                                               jfloat x, jfloat y) {
  return tandemere_touch(ClientOf(handle), finger, action, x, y);
}

JNIEXPORT jboolean Java_tandemere_engine_TandemereEngine_key(JNIEnv*, jclass, jlong handle, jstring name,
                                                             jboolean down) {
  return tandemere_key(ClientOf(handle), TextOf(name).c_str(), down);
}

}  // extern "C"
