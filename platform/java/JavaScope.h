#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Errors.h"

namespace tandemere::java {

/// Java code threw. The message is the throwable's own text.
class JavaError : public core::Error {
 public:
  using Error::Error;
};

/// Remembers the virtual machine that loaded the library. Call it from `JNI_OnLoad`.
void BindVirtualMachine(JavaVM* machine);

/// A method's name and JNI signature, such as {"size", "()I"}.
struct Method {
  const char* Name;
  const char* Signature;
};

/// Access to Java for the length of a block, on any thread.
///
/// A thread that the virtual machine doesn't know is attached, and detached when it ends. The references that the
/// operations return are released with the scope, however it is left. A Java exception is cleared and thrown as a
/// `JavaError`; a null object throws `core::ArgumentError`.
class JavaScope {
 public:
  /// Throws when there is no virtual machine.
  JavaScope();
  ~JavaScope();
  JavaScope(const JavaScope&) = delete;
  JavaScope& operator=(const JavaScope&) = delete;

  /// A new object from the constructor without arguments. Class names use slashes: "java/lang/Object".
  jobject New(const char* class_name);
  /// Calls a static method that takes nothing and returns an object.
  jobject CallStatic(const char* class_name, Method method);
  /// Throws unless the object's class has the method.
  void RequireMethod(jobject target, Method method);
  /// Calls a method that takes one object and returns nothing.
  void Call(jobject target, Method method, jobject argument);
  jbyteArray ByteArrayField(jobject target, const char* name);

  /// Bytes keep their bit patterns in both directions: Java's -1 is 255.
  jbyteArray NewByteArray(std::span<const uint8_t> bytes);
  std::vector<uint8_t> Bytes(jbyteArray array);
  /// The same, refusing an array longer than `max_length` before anything is copied.
  std::vector<uint8_t> Bytes(jbyteArray array, size_t max_length);
  /// As UTF-8; empty for null.
  std::string Text(jstring text);

 private:
  friend class JavaObject;

  template <class T>
  T Checked(T result);
  void ThrowIfPending();
  jclass ClassOf(jobject target);

  JNIEnv* env_;
};

/// Keeps a Java object alive beyond a scope. Any thread may use it.
class JavaObject {
 public:
  JavaObject(JavaScope& scope, jobject object);
  ~JavaObject();
  JavaObject(const JavaObject&) = delete;
  JavaObject& operator=(const JavaObject&) = delete;

  jobject Get() const { return reference_; }

 private:
  jobject reference_;
};

}  // namespace tandemere::java
