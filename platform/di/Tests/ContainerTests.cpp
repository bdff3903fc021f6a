/*
 * Exercises the container through its public calls: services that need each other, failed lookups,
 * and the order in which services are driven. Hen and Egg form the cycle, while Service writes
 * each call to a list shared by all its instances, so that one comparison checks the whole
 * sequence.
 */
#include <gmock/gmock.h>

#include "platform/di/Binder.h"
#include "tests/support/LogCapture.h"

namespace tandemere::di {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

struct Egg;
// Never defined, since a lookup needs only the type of a pointer to it.
struct Unbound;

struct Hen {
  static void Describe(Dependencies<Hen>& fields) {
    fields.Injected(&Hen::Laid);
    fields.InjectedIfBound(&Hen::Extra);
  }
  Egg* Laid = nullptr;
  Unbound* Extra = nullptr;
};

struct Egg {
  static void Describe(Dependencies<Egg>& fields) { fields.Injected(&Egg::Hatched); }
  Hen* Hatched = nullptr;
};

struct Named {
  std::string Name;
};

// Named follows three polymorphic bases, so its address normally differs from the object's, and
// resolving it relies on the binding's cast.
struct Service final : IInitializable, ITicking, IDisposable, Named {
  Service(std::string name, std::vector<std::string>& calls) : Named{std::move(name)}, Calls(calls) {}
  void Initialize() override { Calls.push_back("initialize " + Name); }
  void Tick() override {
    Calls.push_back("tick " + Name);
    if (Name == "a") throw core::ArgumentError("no");
  }
  void Dispose() override { Calls.push_back("dispose " + Name); }
  std::vector<std::string>& Calls;
};

TEST(Container, ServicesMayInjectEachOther) {
  Container container;
  bool whole = false;
  container.Bind<Hen>();
  // Laid is assigned only after Egg has been resolved. A callback run as soon as Egg was made
  // would still find it null.
  container.Bind<Egg>().OnInstantiated([&](Egg& egg) { whole = egg.Hatched->Laid == &egg; });
  Hen& hen = container.Resolve<Hen>();
  EXPECT_EQ(hen.Laid->Hatched, &hen);
  EXPECT_EQ(hen.Extra, nullptr);
  EXPECT_TRUE(whole);
}

TEST(Container, RefusesWhatIsMissingOrAmbiguous) {
  Container container;
  container.Bind<Hen>();
  EXPECT_THAT([&] { container.Resolve<Hen>(); },
              ThrowsMessage<core::InvalidOperationError>(StrEq("There is no binding of Egg, which Hen needs.")));
  container.Bind<Named>();
  container.Bind<Named>();
  EXPECT_THROW(container.Resolve<Named>(), core::InvalidOperationError);
  // Both bindings of Named are single by default, so Build refuses them before making anything.
  EXPECT_THROW(container.Build(), core::InvalidOperationError);
}

TEST(Container, DrivesItsOwnServicesInOrderWhateverTheyThrow) {
  const testing_support::LogCapture log;
  std::vector<std::string> calls;
  Container root;
  root.Bind<Service>().WithInterfaces<Named>().FromInstance(std::make_shared<Service>("root", calls));
  {
    Container child(&root);
    for (const char* name : {"a", "b"}) {
      // Cached allows two bindings of one type. WithoutSelf leaves the child no binding for
      // Service itself, so resolving that falls back on the root's.
      child.Bind<Service>().Cached().WithInterfaces<Named>().WithoutSelf().FromInstance(
          std::make_shared<Service>(name, calls));
    }
    child.Build();
    child.Initialize();
    child.Tick();
    EXPECT_EQ(child.Resolve<Service>().Name, "root");
    const std::vector<Named*> all = child.ResolveAll<Named>();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->Name + all[1]->Name + all[2]->Name, "abroot");
  }
  // The root was never built, so its service is missing here. "tick b" shows that the exception
  // from "a" stopped nothing, and it accounts for the one logged failure.
  EXPECT_THAT(calls, ElementsAre("initialize a", "initialize b", "tick a", "tick b", "dispose b", "dispose a"));
  EXPECT_EQ(log.Failures().size(), 1u);
}

}  // namespace
}  // namespace tandemere::di
