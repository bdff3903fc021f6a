#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clocks.h"
#include "platform/core/Enum.h"
#include "platform/di/Binder.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/scene/SceneObject.h"

namespace tandemere::engine {

/// `NativeWindow` draws into a window that the host made, and follows its size.
enum class DisplayMode : uint8_t { None, Offscreen, Window, NativeWindow };

/// Loopback mixes into memory, for tests that listen.
enum class SoundMode : uint8_t { None, Loopback, Device };

/// Whether a host app drives the engine, or it runs by itself.
enum class RuntimePlatform : uint8_t { Hosted, Desktop };
TD_ENUM_NAMES(RuntimePlatform, Hosted, Desktop)

/// What an engine is started with.
struct EngineSettings {
  /// The baked content; by default the folder that the build made.
  std::string ContentFolder;
  /// Where preferences, reports and dumps are kept. When empty, preferences last only as long as the engine.
  std::string DataFolder;
  std::string Title;
  /// In pixels.
  int Width = 540;
  int Height = 960;
  DisplayMode Display = DisplayMode::None;
  /// For `DisplayMode::NativeWindow`, the host's window, which must outlive the engine: an X11 window's id or an
  /// `ANativeWindow*`. For X11 also the `Display*` that it belongs to, or null for the one that $DISPLAY names.
  void* NativeWindow = nullptr;
  void* NativeDisplay = nullptr;
  SoundMode Sound = SoundMode::None;
  RuntimePlatform Platform = RuntimePlatform::Hosted;
  /// The command line, without the program's name.
  std::vector<std::string> Arguments;
  /// For tools that show content without the game: components of unregistered classes are left out, not refused.
  bool SkipUnknownComponents = false;
  /// Replaces the machine's clock; it must outlive the engine.
  const core::RealClock* Clock = nullptr;
};

class HookLists;
class Scenes;

/// The points of a frame at which modules do their work, in order. Components' hooks run in between, as noted.
enum class Stage : uint8_t {
  /// After pending scene loads and unloads.
  Window,
  Input,
  /// UI events.
  Pointer,
  /// After OnPhysicsStep; as often as fixed steps are due.
  PhysicsStep,
  /// The containers tick next, then OnFrame of negative orders runs.
  Network,
  /// The other OnFrame hooks and the Update waits come next.
  Simulation,
  Tweens,
  /// OnPreLate and OnLate come next, each with its waits.
  Animation,
  Cameras,
  Particles,
  /// The PostLate waits and deferred destruction come next.
  Audio,
  Layout,
  Render,
  EndOfFrame,
};

/// A part of the engine or of a platform layer, such as the renderer: made by Engine::Get from an `Engine&`, injectable
/// everywhere, and destroyed after all scenes in the reverse order of construction.
class Module {
 public:
  Module() = default;
  virtual ~Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
};

/// Owns the scenes, the assets and the modules, and runs the frame. A thread has at most one at a time.
class Engine {
 public:
  /// The seconds of scaled time that one physics step stands for.
  static constexpr float kPhysicsStep = 0.02f;

  /// Registers the engine's own modules. Register the game's types next, then call Boot.
  explicit Engine(EngineSettings settings);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// Throws when the thread has none.
  static Engine& Current();

  /// Builds the root container from the project's root scene, and loads the first scene. Throws on bad content.
  void Boot();
  void RunFrame();
  /// Tells components and modules that the app has left or regained the foreground.
  void SetPaused(bool paused);

  /// Lets JSON name these component and data-asset classes, by their class names.
  template <class... Types>
  void Register() {
    (RegisterOne<Types>(), ...);
  }
  const ComponentType* FindComponentType(std::string_view name) const;

  /// The module of a type, made on first use.
  template <class T>
  T& Get() {
    if (Module* module = FindModule(di::kKeyOf<T>)) return static_cast<T&>(*module);
    auto& module = static_cast<T&>(AddModule(di::kKeyOf<T>, std::make_unique<T>(*this)));
    Services().Bind<T>().FromInstance(&module);
    return module;
  }
  /// Calls `work` at that stage of every frame; what it throws is logged.
  Subscription At(Stage stage, std::function<void()> work);

  const EngineSettings& Settings() const;
  core::Clocks& Time() const { return *clocks_; }
  Assets& Content() const;
  Scenes& GetScenes() const;
  /// The parent of the root container. It holds the engine, its clocks, assets, scenes and modules.
  di::Container& Services() const;

  /// For whoever drives the frames to act on.
  bool QuitRequested = false;
  /// Frames a second; not above 0 for the driver's default.
  int TargetFrameRate = -1;
  Signal<bool> Paused;
  /// After the components' OnQuit, while every scene is still whole.
  Signal<> Quitting;

 private:
  friend class Component;
  friend class SceneObject;
  friend class Scenes;
  struct State;

  template <class T>
  void RegisterOne() {
    if constexpr (std::is_base_of_v<Component, T>) {
      AddComponentType(ComponentTypeOf<T>());
    } else {
      Content().AddDataAssetType(DataAssetTypeOf<T>());
    }
  }
  void AddComponentType(const ComponentType& type);
  Module* FindModule(const di::TypeKey& key) const;
  Module& AddModule(const di::TypeKey& key, std::unique_ptr<Module> module);
  void TearDown();
  void RunStage(Stage stage);
  void RunPhysicsSteps();
  void ForEachCreated(const std::function<void(Component&)>& visit);

  HookLists& Hooks() const;
  void DestroyLater(SceneObject& object);
  void DestroyLater(Component& component);
  void DestroyDue();
  /// Takes over what has been destroyed, and frees it when nothing can still be running inside it.
  void Bury(std::shared_ptr<void> remains);
  void FreeBuried();

  std::unique_ptr<State> state_;
  core::Clocks* clocks_;
};

}  // namespace tandemere::engine
