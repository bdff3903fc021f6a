#pragma once

#include "client/Prelude.h"
#include "platform/engine/scene/Installer.h"

namespace tandemere::client {

/// Binds the `Service` in a new copy of its authored "template", made at once. Content names a subclass.
template <class Service>
class TemplateInstaller : public Installer {
 public:
  static void Describe(Fields<TemplateInstaller>& fields) {
    fields.Required("template", &TemplateInstaller::template_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<Service>().From(FromTemplate{template_}).Eager();
  }

  TemplateRef template_;
};

}  // namespace tandemere::client
