/*
 * Times the user interface's work for 64 name plates: laying out and batching them all, and
 * changing one label's text. The fixture gives each plate a canvas and keeps a pointer to the last
 * label, which the text benchmark then rewrites. Both benchmarks build their plates before the
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include "platform/core/Format.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "platform/engine/scene/Scenes.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Label.h"
#include "platform/engine/ui/UiSystem.h"

namespace tandemere::engine {
namespace {

/// A full room's name plates, each on a world canvas of its own.
class NamePlates {
 public:
  NamePlates() : engine_({}) {
    for (int i = 0; i < 64; ++i) {
      SceneObject& plate = engine_.GetScenes().Active().AddObject("Plate");
      plate.Add<Canvas>().Mode = CanvasMode::World;
      name_ = engine_.Content().Load<Template>("ui/Chip.json")->Instantiate(plate).GetInChildren<UiText>();
      name_->SetText(core::Format("Player {0} 🎣", i));
    }
  }

  UiText& LastName() { return *name_; }

  void LayOutAndBatch() {
    const UiSystem& ui = engine_.Get<UiSystem>();
    // Starts from an empty list, so that an iteration handles one frame's batches and not those of
    // earlier ones too.
    batches_.Clear();
    for (Canvas* canvas : ui.CanvasesBackToFront()) {
      // Refreshing comes before drawing, so that the batches are made from the current layout.
      canvas->Refresh();
      UiTarget target{batches_, ui.Materials(true)};
      canvas->DrawTree(target);
    }
  }

 private:
  Engine engine_;
  UiText* name_ = nullptr;
  BatchList batches_;
};

void NamePlatesLaidOutAndBatched(benchmark::State& state) {
  NamePlates plates;
  for (auto _ : state) plates.LayOutAndBatch();
}
BENCHMARK(NamePlatesLaidOutAndBatched)->Unit(benchmark::kMicrosecond);

void TextChangedAndArranged(benchmark::State& state, const char* pattern) {
  NamePlates plates;
  int number = 0;
  for (auto _ : state) {
    plates.LastName().SetText(core::Format(pattern, ++number));
    benchmark::DoNotOptimize(plates.LastName().TextArea());
  }
}
// The capture passes the pattern as the extra argument. The second pattern mixes right-to-left
// text, an emoji and digits, which takes more arranging than plain Latin.
BENCHMARK_CAPTURE(TextChangedAndArranged, Latin, "Score: {0}")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(TextChangedAndArranged, Mixed, "مرحبا يا علي 👋 {0}")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tandemere::engine
