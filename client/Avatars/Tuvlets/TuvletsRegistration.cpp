/*
 * Makes the avatar types known to the engine and wires their services into a container. The
 * installer's assets and settings come from authored fields and are bound as ready instances,
 * while the generator and the utility are bound by type alone. Avatars are lent out by a pool that
 * is built on the authored template.
 */
#include "client/Avatars/Tuvlets/AvatarGenerator.h"
#include "client/Avatars/Tuvlets/AvatarUtility.h"
#include "client/Avatars/Tuvlets/Blinker.h"
#include "client/Avatars/Tuvlets/TuvletAnimator.h"
#include "client/Avatars/Tuvlets/TuvletAssetLibrary.h"
#include "client/Avatars/Tuvlets/TuvletAttachmentConfig.h"
#include "client/Avatars/Tuvlets/TuvletCircleView.h"
#include "client/Avatars/Tuvlets/TuvletInstance.h"
#include "client/Avatars/Tuvlets/TuvletPartFilters.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

class TuvletInstaller final : public Installer {
 public:
  static void Describe(Fields<TuvletInstaller>& fields) {
    fields.Required("assetLibrary", &TuvletInstaller::asset_library_);
    fields.Required("attachmentConfig", &TuvletInstaller::attachment_config_);
    fields.Required("avatarGeneratorSettings", &TuvletInstaller::avatar_generator_settings_);
    fields.Required("avatarTemplate", &TuvletInstaller::avatar_template_);
    fields.Authored("desiredPoolSize", &TuvletInstaller::desired_pool_size_);
  }

 private:
  void InstallBindings(Container& container) override {
    // The library has an `Init` step of its own, which is hooked to its instantiation; the other
    // two bound assets need none here.
    container.Bind<TuvletAssetLibrary>().FromInstance(asset_library_).OnInstantiated(&TuvletAssetLibrary::Init);
    container.Bind<TuvletAttachmentConfig>().FromInstance(attachment_config_);
    container.Bind<AvatarGeneratorSettings>().FromInstance(avatar_generator_settings_);
    container.Bind<AvatarGenerator>();
    container.Bind<AvatarUtility>();
    // One setting feeds both size arguments, so with the default both are 16.
    BindPool<TuvletInstance::Pool>(container,
                                   {avatar_template_, desired_pool_size_, desired_pool_size_, "Tuvlet Instances"});
  }

  std::shared_ptr<TuvletAssetLibrary> asset_library_;
  std::shared_ptr<TuvletAttachmentConfig> attachment_config_;
  std::shared_ptr<AvatarGeneratorSettings> avatar_generator_settings_;
  TemplateRef avatar_template_;
  size_t desired_pool_size_ = 16;
};

}  // namespace

// The first call takes the authored data types, the second the components and the installer. A new
// type that authored data names has to be added here.
void RegisterTuvlets(Engine& engine) {
  engine.Register<AvatarGeneratorSettings, AvatarTemplate, TuvletAssetLibrary, TuvletAttachmentConfig,
                  TuvletPartFilters>();
  engine
      .Register<Blinker, TuvletAnimator, TuvletCircleView, TuvletInstaller, TuvletInstance, TuvletInstanceReference>();
}

}  // namespace tandemere::client
