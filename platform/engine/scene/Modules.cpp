// The engine's modules, each registered by its own Register<Name> function. The order matters: it is the order in
// which the registrations make their modules, and the engine tears its modules down in the reverse order.

namespace tandemere::engine {

class Engine;

void RegisterAnimation(Engine& engine);
void RegisterAssets(Engine& engine);
void RegisterAudio(Engine& engine);
void RegisterCamera(Engine& engine);
void RegisterInput(Engine& engine);
void RegisterParticles(Engine& engine);
void RegisterPhysics(Engine& engine);
void RegisterRender(Engine& engine);
void RegisterUi(Engine& engine);

void RegisterModules(Engine& engine) {
  RegisterAnimation(engine);
  RegisterAssets(engine);
  RegisterAudio(engine);
  RegisterCamera(engine);
  RegisterInput(engine);
  RegisterParticles(engine);
  RegisterPhysics(engine);
  RegisterRender(engine);
  RegisterUi(engine);
}

}  // namespace tandemere::engine
