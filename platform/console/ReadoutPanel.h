#pragma once

#include <string>
#include <vector>

#include "platform/console/ToolPanel.h"

namespace tandemere::console {

/// Shows a text and graphs that another component feeds. Fingers pass through it.
class ReadoutPanel final : public ToolPanel {
 public:
  /// Adds a value to the graph with that caption, which shows the latest values from 0 up to at least `full_scale`.
  void Plot(std::string_view caption, float value, float full_scale);

  /// Latin letters only.
  std::string Text;

 private:
  struct Graph {
    std::string Caption;
    float FullScale = 0;
    std::vector<float> Values;
  };

  void Compose() override;

  std::vector<Graph> graphs_;
};

}  // namespace tandemere::console
