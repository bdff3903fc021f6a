/*
 * Wraps JNI so that native code can use Java from any thread and sees failures as C++ exceptions.
 * A JavaScope finds or attaches the thread's environment and opens a frame of local references,
 * which its destructor pops. Its operations check for a pending Java exception after calls that
 * can raise one, and ThrowIfPending turns it into a JavaError. A JavaObject holds a global
 * reference for what must outlast the scope.
 */
#include "platform/java/JavaScope.h"

#include <atomic>
#include <limits>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace tandemere::java {
namespace {

/// A hint only: the virtual machine grows a frame as needed.
constexpr jint kLocalReferences = 16;

// Atomic because one thread binds it and others may read it; null until then, which makes a scope
// throw.
std::atomic<JavaVM*> bound_machine = nullptr;

/// The attachment of a native thread. As a daemon, it doesn't keep the virtual machine from exiting.
class Attachment {
 public:
  explicit Attachment(JavaVM& machine) : machine_(machine) {
#ifdef __ANDROID__
    // Android's JNI header declares this parameter as JNIEnv**, the JDK's as void**.
    JNIEnv** env = &env_;
#else
    void** env = reinterpret_cast<void**>(&env_);
#endif
    if (machine.AttachCurrentThreadAsDaemon(env, nullptr) != JNI_OK) {
      throw core::InvalidOperationError("This thread cannot be attached to the Java virtual machine");
    }
  }
  ~Attachment() { machine_.DetachCurrentThread(); }
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

  JNIEnv* Env() const { return env_; }

 private:
  JavaVM& machine_;
  JNIEnv* env_ = nullptr;
};

JNIEnv* EnvOfThisThread() {
  JavaVM& machine = core::Require(bound_machine.load(), "Java virtual machine");
  void* env = nullptr;
  if (machine.GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
  // Reached only on a thread the machine doesn't know yet. The attachment lasts until the thread
  // ends, so later scopes on it get their environment from GetEnv above.
  thread_local const Attachment attachment(machine);
  return attachment.Env();
}

void RequireObject(jobject object) {
  if (object == nullptr) throw core::ArgumentError("A Java reference is null");
}

}  // namespace

void BindVirtualMachine(JavaVM* machine) { bound_machine = machine; }

// The environment belongs to the current thread, so a scope must not be used from another.
JavaScope::JavaScope() : env_(EnvOfThisThread()) {
  env_->PushLocalFrame(kLocalReferences);
  ThrowIfPending();
}

// Every local reference made in the scope becomes invalid here, including those returned to
// callers.
JavaScope::~JavaScope() { env_->PopLocalFrame(nullptr); }

template <class T>
T JavaScope::Checked(T result) {
  ThrowIfPending();
  return result;
}

void JavaScope::ThrowIfPending() {
  if (!env_->ExceptionCheck()) return;
  const jthrowable thrown = env_->ExceptionOccurred();
  // Must come before the calls below, since JNI allows hardly any call while an exception is
  // pending.
  env_->ExceptionClear();
  const jmethodID to_string = env_->GetMethodID(ClassOf(thrown), "toString", "()Ljava/lang/String;");
  const auto text = static_cast<jstring>(env_->CallObjectMethod(thrown, to_string));
  // Should even that throw, the text is null and the first failure is still reported.
  env_->ExceptionClear();
  throw JavaError(Text(text));
}

jclass JavaScope::ClassOf(jobject target) {
  RequireObject(target);
  return env_->GetObjectClass(target);
}

jobject JavaScope::New(const char* class_name) {
  const jclass type = Checked(env_->FindClass(class_name));
  // The inner check throws when there is no such constructor, before a null method id could reach
  // NewObject.
  return Checked(env_->NewObject(type, Checked(env_->GetMethodID(type, "<init>", "()V"))));
}

jobject JavaScope::CallStatic(const char* class_name, Method method) {
  const jclass type = Checked(env_->FindClass(class_name));
  const jmethodID id = Checked(env_->GetStaticMethodID(type, method.Name, method.Signature));
  return Checked(env_->CallStaticObjectMethod(type, id));
}

void JavaScope::RequireMethod(jobject target, Method method) {
  // Only the look-up matters: a missing method leaves a pending exception, which Checked throws.
  Checked(env_->GetMethodID(ClassOf(target), method.Name, method.Signature));
}

void JavaScope::Call(jobject target, Method method, jobject argument) {
  const jmethodID id = Checked(env_->GetMethodID(ClassOf(target), method.Name, method.Signature));
  // JNI doesn't compare the call with the signature, so it must describe one object and no result,
  // such as "(Ljava/lang/Object;)V".
  env_->CallVoidMethod(target, id, argument);
  ThrowIfPending();
}

jbyteArray JavaScope::ByteArrayField(jobject target, const char* name) {
  // "[B" is JNI's name for byte[]; a field of another type counts as missing and throws. A field
  // that holds null comes back as null, which Bytes refuses.
  const jfieldID id = Checked(env_->GetFieldID(ClassOf(target), name, "[B"));
  return static_cast<jbyteArray>(env_->GetObjectField(target, id));
}

jbyteArray JavaScope::NewByteArray(std::span<const uint8_t> bytes) {
  const auto length = static_cast<jsize>(bytes.size());
  const jbyteArray array = Checked(env_->NewByteArray(length));
  env_->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(bytes.data()));
  return Checked(array);
}

// No Java array can be longer than this limit, so it never refuses one.
std::vector<uint8_t> JavaScope::Bytes(jbyteArray array) { return Bytes(array, std::numeric_limits<jsize>::max()); }

std::vector<uint8_t> JavaScope::Bytes(jbyteArray array, size_t max_length) {
  RequireObject(array);
  const jsize length = env_->GetArrayLength(array);
  if (static_cast<size_t>(length) > max_length) {
    throw core::ArgumentError(
        core::Format("An array of {0} bytes is longer than the {1} that it may hold", length, max_length));
  }
  std::vector<uint8_t> bytes(length);
  env_->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
  ThrowIfPending();
  return bytes;
}

// JNI's own UTF-8 is a variant that splits emoji, so the text crosses as UTF-16.
std::string JavaScope::Text(jstring text) {
  if (text == nullptr) return {};
  // Counts UTF-16 units, not characters: an "a" followed by one emoji outside the basic plane has
  // length 3.
  const jsize length = env_->GetStringLength(text);
  std::u16string units(length, u'\0');
  env_->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return core::ToUtf8(units);
}

JavaObject::JavaObject(JavaScope& scope, jobject object) {
  RequireObject(object);
  // The scope's own reference ends with its frame; a global one lasts until it is deleted and is
  // valid on all threads.
  reference_ = scope.env_->NewGlobalRef(object);
}

JavaObject::~JavaObject() {
  // Asks for the environment anew, as the scope may be gone and this may be another thread. That
  // can throw, which must not leave a destructor.
  core::Guarded([this] { EnvOfThisThread()->DeleteGlobalRef(reference_); });
}

}  // namespace tandemere::java
