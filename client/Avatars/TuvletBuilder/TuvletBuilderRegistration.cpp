/*
 * Connects the editor to the engine and the dependency container. One installer binds the builder,
 * its configuration and the console commands; the other binds the view and the gesture components
 * that a scene supplies. RegisterTuvletBuilder is the entry point that makes both installers, the
 * view and the mapping known to the engine.
 */
#include "client/Avatars/TuvletBuilder/TuvletBuilder.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilderCommands.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilderMapping.h"
#include "client/Avatars/TuvletBuilder/TuvletBuilderView.h"
#include "client/Play/Input/GestureToPan.h"
#include "client/Play/Input/GestureToRotate.h"
#include "client/Play/Input/GestureToZoom.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {
namespace {

class TuvletBuilderInstaller final : public Installer {
 public:
  static void Describe(Fields<TuvletBuilderInstaller>& fields) {
    fields.Required("tuvletBuilderConfig", &TuvletBuilderInstaller::config_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<TuvletBuilderConfig>().FromInstance(&config_);
    container.Bind<TuvletBuilder>().Eager();
    // WithInterfaces also binds the commands as IInitializable and IDisposable, through which
    // Initialize and Dispose can be reached without naming the class.
    container.Bind<TuvletBuilderCommands>().WithInterfaces().Eager();
  }

  TuvletBuilderConfig config_;
};

/// In each scene that has an editor view.
class TuvletBuilderViewInstaller final : public Installer {
 public:
  static void Describe(Fields<TuvletBuilderViewInstaller>& fields) {
    fields.Required("tuvletBuilderView", &TuvletBuilderViewInstaller::view_);
    fields.Required("gestureToPan", &TuvletBuilderViewInstaller::pan_);
    fields.Required("gestureToZoom", &TuvletBuilderViewInstaller::zoom_);
    fields.Required("gestureToRotate", &TuvletBuilderViewInstaller::rotate_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<TuvletBuilderView>().FromInstance(view_).Eager();
    container.Bind<GestureToPan>().FromInstance(pan_);
    container.Bind<GestureToZoom>().FromInstance(zoom_);
    container.Bind<GestureToRotate>().FromInstance(rotate_);
  }

  Handle<TuvletBuilderView> view_;
  Handle<GestureToPan> pan_;
  Handle<GestureToZoom> zoom_;
  Handle<GestureToRotate> rotate_;
};

}  // namespace

// The types listed here describe authored Fields. TuvletBuilderCommands describes Dependencies
// instead, so it is bound in an installer and is absent from this list.
void RegisterTuvletBuilder(Engine& engine) {
  engine.Register<TuvletBuilderInstaller, TuvletBuilderViewInstaller, TuvletBuilderView, TuvletBuilderMapping>();
}

}  // namespace tandemere::client
