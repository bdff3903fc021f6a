#pragma once

#include <vector>

#include "platform/console/ToolPanel.h"

namespace tandemere::console {

/// Shows the frame rate, a graph of the latest frames' times, the memory in use and the renderer's work, for as long as
/// its object is active. Fingers pass through it.
class StatisticsOverlay final : public ToolPanel {
 public:
  /// The listener that sound is heard through, which the overlay names.
  engine::Handle<engine::Component> AudioListener;

 private:
  void Compose() override;

  std::vector<float> frame_milliseconds_;
  double memory_read_at_ = -1;
  double resident_megabytes_ = 0;
};

}  // namespace tandemere::console
