#pragma once

#include <map>
#include <string>

#include "client/KestryBridge/FlatBuffers/AvatarAppearance.h"
#include "client/Prelude.h"

namespace tandemere::console {
class Console;
}

namespace tandemere::client {

struct AvatarDefinition;
class KestryBridgeSystem;
class LocalUserDataManager;
class TuvletAssetLibrary;
class TuvletBuilder;

/// The console commands that stand in for the host's editing screen.
class TuvletBuilderCommands final : public IInitializable, public IDisposable {
 public:
  static void Describe(Dependencies<TuvletBuilderCommands>& fields);

  void Initialize() override;
  void Dispose() override { commands_.Reset(); }

 private:
  /// As the host does: it saves the look, and then closes the editor.
  void SaveAndHide();
  void SelectComponentType(ComponentType type);
  /// -1 takes the part off, -2 steps to the next model, and -3 picks at random.
  void SetModel(const std::string& category, int index);
  void SetColor(const std::string& color_id, Color color);
  void SetFloat(const std::string& float_id, float value);
  void SetAll(int model_index);
  void SetMarketing(int index);

  int ResolveModelIndex(const std::string& category, int index, int count);
  void SendEdit(FBAvatarComponent component);
  void SendLocalAppearance(const AvatarDefinition& definition);

  TuvletBuilder* tuvlet_builder_ = nullptr;
  TuvletAssetLibrary* asset_library_ = nullptr;
  LocalUserDataManager* local_user_ = nullptr;
  KestryBridgeSystem* bridge_ = nullptr;
  console::Console* console_ = nullptr;

  std::map<std::string, int> previous_indexes_;
  Subscriptions commands_;
};

}  // namespace tandemere::client
