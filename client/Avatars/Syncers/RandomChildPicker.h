#pragma once

#include "client/Prelude.h"

namespace tandemere::client {

/// Keeps one of its object's children active, drawn at random. Devices don't agree on which, so it suits decoration.
class RandomChildPicker final : public Component {
 public:
  static void Describe(Fields<RandomChildPicker>& fields) { fields.Authored("pick", &RandomChildPicker::Pick); }

  /// Answers the child that it chose; null when there are none.
  SceneObject* RandomPick();
  void PickNone() { ShowOnly(nullptr); }

  /// Asks for one pick, in the next frame.
  bool Pick = false;

 private:
  void OnFrame() override;

  void ShowOnly(const SceneObject* chosen);
};

}  // namespace tandemere::client
