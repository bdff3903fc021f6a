/*
 * Measures and draws one frame's statistics each time it is composed. Frame times go into a
 * sliding window, memory is read at intervals, and the renderer's counts are fetched anew.
 */
#include "platform/console/StatisticsOverlay.h"

#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <numeric>

#include "platform/engine/render/RenderSystem.h"

namespace tandemere::console {
namespace {

constexpr size_t kFramesShown = 120;
constexpr float kGraphMilliseconds = 50;
constexpr double kSecondsBetweenMemoryReads = 0.5;

// The file counts in pages: 25600 pages of 4096 bytes are 100 MB. If it can't be read, the result
// is 0.
double ResidentMegabytes() {
  double mapped_pages = 0;
  double resident_pages = 0;
  std::ifstream("/proc/self/statm") >> mapped_pages >> resident_pages;
  return resident_pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

void StatisticsOverlay::Compose() {
  const core::FrameClock& clock = Time().Unscaled();
  std::vector<float>& times = frame_milliseconds_;
  times.push_back(clock.Delta * 1000);
  if (times.size() > kFramesShown) times.erase(times.begin());
  // The stored time starts at -1, so even a clock at 0 reads memory in the first frame.
  if (clock.Now - memory_read_at_ >= kSecondsBetweenMemoryReads) {
    memory_read_at_ = clock.Now;
    resident_megabytes_ = ResidentMegabytes();
  }

  const float average = std::accumulate(times.begin(), times.end(), 0.0f) / static_cast<float>(times.size());
  const engine::RenderStatistics work = GetEngine().Get<engine::RenderSystem>().Statistics();
  // The rate comes from the mean time, not from a mean of rates: 20 ms on average shows as 50 fps.
  ImGui::Text("%.0f fps, %.1f ms, worst %.0f", average > 0 ? 1000 / average : 0, average, std::ranges::max(times));
  ImGui::PlotLines("##Frames", times.data(), static_cast<int>(times.size()), 0, nullptr, 0, kGraphMilliseconds,
                   {ImGui::GetContentRegionAvail().x, 2.5f * ImGui::GetFontSize()});
  ImGui::Text("Memory: %.0f MB", resident_megabytes_);
  ImGui::Text("%zu draws, %zu triangles", work.DrawCalls, work.Triangles);
  ImGui::Text("Listener: %s", AudioListener ? AudioListener->Object().Name().c_str() : "none");
}

}  // namespace tandemere::console
