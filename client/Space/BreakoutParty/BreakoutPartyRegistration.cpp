/*
 * Makes the breakout party types known to the engine and binds them in a container. The manager
 * and the test commands each come from a template, and the party circles come from a pool built on
 * a third one.
 */
#include "client/Space/BreakoutParty/BreakoutPartyManager.h"
#include "client/Space/BreakoutParty/BreakoutPartyTestCommands.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

/// For each map with one character for each player.
class BreakoutPartyManagerInstaller final : public Installer {
 public:
  static void Describe(Fields<BreakoutPartyManagerInstaller>& fields) {
    using Self = BreakoutPartyManagerInstaller;
    fields.Required("managerTemplate", &Self::manager_template_);
    fields.Required("circleTemplate", &Self::circle_template_);
    fields.Required("testCommandsTemplate", &Self::test_commands_template_);
    // These two have defaults, 16 circles and a group name, whereas the templates above have none
    // and are declared as required.
    fields.Authored("desiredPoolSize", &Self::pool_size_);
    fields.Authored("partyInstanceGroup", &Self::group_);
  }

 private:
  void InstallBindings(Container& container) override {
    container.Bind<BreakoutPartyManager>().From(FromTemplate{manager_template_}).Eager();
    // Both sizes handed to the pool are the same field, so changing desiredPoolSize moves the two
    // together.
    BindPool<BreakoutPartyInstance::Pool>(container, {circle_template_, pool_size_, pool_size_, group_});
    container.Bind<BreakoutPartyTestCommands>().From(FromTemplate{test_commands_template_}).Eager();
  }

  TemplateRef manager_template_;
  TemplateRef circle_template_;
  TemplateRef test_commands_template_;
  size_t pool_size_ = 16;
  std::string group_ = "Breakout Party Instances";
};

}  // namespace

void RegisterBreakoutParty(Engine& engine) {
  engine.Register<BreakoutPartyManagerInstaller, BreakoutPartyManager, BreakoutPartyInstance>();
  engine.Register<BreakoutPartyTestCommands>();
}

}  // namespace tandemere::client
