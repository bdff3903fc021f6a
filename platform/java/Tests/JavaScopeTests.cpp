/*
 * Creates a Java virtual machine inside the test process and exercises scopes on it: calls from a
 * second thread, Java failures turned into C++ exceptions, and the release of references. The
 * suite shares one machine, held in a static pointer, while each test opens its own scope.
 */
#include <gmock/gmock.h>

#include <thread>

#include "platform/java/JavaScope.h"

namespace tandemere::java {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

constexpr char kStreamClass[] = "java/io/ByteArrayOutputStream";
constexpr Method kWriteBytes{"writeBytes", "([B)V"};

class JavaScopeTest : public ::testing::Test {
 protected:
  /// A process can start one virtual machine, once. Its small heap makes leaked references show.
  static void SetUpTestSuite() {
    // When the suite is set up again in the same process, as with `--gtest_repeat`, the running
    // machine is kept.
    if (machine_ != nullptr) return;
    // `JavaVMOption` takes a non-const `char*`, so the options are arrays rather than string
    // literals.
    char heap[] = "-Xmx32m";
    char checks[] = "-Xcheck:jni";
    JavaVMOption options[] = {{heap}, {checks}};
    JavaVMInitArgs arguments{.version = JNI_VERSION_1_6, .nOptions = std::size(options), .options = options};
    void* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&machine_, &env, &arguments), JNI_OK);
    BindVirtualMachine(machine_);
  }

  static inline JavaVM* machine_ = nullptr;
};

TEST_F(JavaScopeTest, ANativeThreadCanCallAnObjectWithAnyBytes) {
  JavaScope scope;
  const JavaObject stream(scope, scope.New(kStreamClass));
  // A JNI local reference is valid only on its own thread, so the stream crosses over as a
  // `JavaObject`.
  std::thread([&stream] {
    JavaScope attached;
    const uint8_t bytes[] = {1, 200, 255};
    attached.Call(stream.Get(), kWriteBytes, attached.NewByteArray(bytes));
  }).join();

  std::vector<uint8_t> written = scope.Bytes(scope.ByteArrayField(stream.Get(), "buf"));
  // `buf` is the stream's whole backing array, with spare room behind the three bytes written.
  written.resize(3);
  EXPECT_THAT(written, ElementsAre(1, 200, 255));
}

TEST_F(JavaScopeTest, JavaFailuresBecomeExceptionsAndLeaveTheScopeUsable) {
  JavaScope scope;
  const jobject stream = scope.New(kStreamClass);
  EXPECT_THAT([&] { scope.Call(stream, kWriteBytes, nullptr); }, ThrowsMessage<JavaError>(HasSubstr("NullPointer")));
  EXPECT_THAT([&] { scope.ByteArrayField(stream, "data"); }, ThrowsMessage<JavaError>(HasSubstr("NoSuchField")));
  EXPECT_THAT([&] { scope.New("no/Such"); }, ThrowsMessage<JavaError>(HasSubstr("no/Such")));
  EXPECT_THROW(scope.ByteArrayField(nullptr, "data"), core::ArgumentError);
  EXPECT_THROW(scope.Bytes(nullptr), core::ArgumentError);
}

TEST_F(JavaScopeTest, ReferencesAreReleasedAlsoWhenAScopeIsLeftByAnException) {
  // A hundred rounds of 1 MiB come to about three times the 32 MiB heap.
  const std::vector<uint8_t> megabyte(1 << 20);
  const auto allocate_and_fail = [&megabyte] {
    JavaScope scope;
    const JavaObject kept(scope, scope.NewByteArray(megabyte));
    scope.Bytes(nullptr);
  };
  // Running out of heap would be a JavaError instead.
  for (int round = 0; round < 100; ++round) ASSERT_THROW(allocate_and_fail(), core::ArgumentError);
}

}  // namespace
}  // namespace tandemere::java
