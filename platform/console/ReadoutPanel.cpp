/*
 * Keeps a short run of values for each caption and draws it as a line graph below an optional
 * text. Plot feeds the graphs and Compose reads them.
 */
#include "platform/console/ReadoutPanel.h"

#include <imgui.h>

namespace tandemere::console {
namespace {

constexpr size_t kValuesShown = 120;
constexpr float kGraphHeightInLines = 1.5f;

}  // namespace

void ReadoutPanel::Plot(std::string_view caption, float value, float full_scale) {
  auto graph = std::ranges::find(graphs_, caption, &Graph::Caption);
  if (graph == graphs_.end()) graph = graphs_.insert(graph, {std::string(caption)});
  graph->FullScale = full_scale;
  graph->Values.push_back(value);
  if (graph->Values.size() > kValuesShown) graph->Values.erase(graph->Values.begin());
}

void ReadoutPanel::Compose() {
  if (!Text.empty()) ImGui::TextUnformatted(Text.c_str());
  for (const auto& [caption, full_scale, values] : graphs_) {
    // Neither max nor back() may see an empty list; Plot adds a value in the same call that
    // creates a graph.
    const float peak = std::ranges::max(values);
    ImGui::Text("%s: %.1f, peak %.1f", caption.c_str(), values.back(), peak);
    // The "##" prefix makes the caption an ID without showing it again.
    ImGui::PlotLines(("##" + caption).c_str(), values.data(), static_cast<int>(values.size()), 0, nullptr, 0,
                     std::max(full_scale, peak),
                     {ImGui::GetContentRegionAvail().x, kGraphHeightInLines * ImGui::GetFontSize()});
  }
}

}  // namespace tandemere::console
