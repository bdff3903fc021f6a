#pragma once

#include <string_view>
#include <vector>

#include "client/Prelude.h"

namespace tandemere::client {

/// Gives each account one of a few colours, the same on every device.
class AccountIDColorPicker final : public DataAsset {
 public:
  static void Describe(Fields<AccountIDColorPicker>& fields) {
    fields.Authored("colors", &AccountIDColorPicker::colors_);
  }

  /// Decided by the id's first ASCII letter or digit.
  Color GetColor(std::string_view account_id) const;

 private:
  void OnLoaded(const Node& json) override;

  std::vector<Color> colors_{{0.2f, 0.8f, 0.75f, 1}, {0.24f, 0.77f, 1, 1}, {0.3f, 0.53f, 1, 1},
                             {0.73f, 0.53f, 1, 1},   {1, 0.55f, 1, 1},     {1, 0.55f, 0.8f, 1}};
};

}  // namespace tandemere::client
