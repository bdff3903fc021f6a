#include "client/Space/PointOfInterest/PointOfInterestSystem.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

/// Lets a scene name a place and the component that stands for it. The system reports only players, not these.
class PointOfInterestRegisterer final : public Component {
 public:
  static void Describe(Fields<PointOfInterestRegisterer>& fields) {
    fields.Authored("ID", &PointOfInterestRegisterer::ID);
    fields.Authored("POIHandler", &PointOfInterestRegisterer::POIHandler);
  }

  std::string ID;
  Handle<Component> POIHandler;
};

class PointOfInterestInstaller final : public Installer {
  void InstallBindings(Container& container) override { container.Bind<PointOfInterestSystem>().Eager(); }
};

}  // namespace

void RegisterPointOfInterest(Engine& engine) { engine.Register<PointOfInterestInstaller, PointOfInterestRegisterer>(); }

}  // namespace tandemere::client
