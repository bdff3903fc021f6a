#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/render/Batch.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/render/Lighting.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::engine {

/// What a quality level spends on a picture.
struct QualitySettings {
  static constexpr int kHighestLevel = 2;

  /// Level 0 has neither shadows nor smooth edges, 1 has plain shadows, and 2 has soft ones and smooth edges.
  static constexpr QualitySettings OfLevel(int level) {
    if (level <= 0) return {};
    return level == 1 ? QualitySettings{0, 1024, 1} : QualitySettings{4, 1024, 4};
  }

  /// For each pixel; 0 turns anti-aliasing off.
  int Samples = 0;
  /// Texels a side; 0 turns shadows off.
  int ShadowMapSize = 0;
  uint8_t ShadowTaps = 0;
};

/// The work that went into the last picture, shadows included.
struct RenderStatistics {
  size_t DrawCalls = 0;
  size_t Triangles = 0;
};

class Environment;
class Light;
class Renderer;
struct Screen;

/// Owns the window and draws each frame: the enabled cameras in order, then the overlays.
///
/// With `DisplayMode::None` all components still work and nothing is drawn; pictures then come back of the right size
/// and show only their background.
class RenderSystem final : public Module {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  bool IsDrawing() const { return device_ != nullptr; }
  /// In pixels, and never zero.
  Vec2 ScreenSize() const;

  /// The enabled cameras, in the order in which they draw.
  std::vector<Camera*> Cameras() const;
  /// The enabled renderers.
  std::span<Renderer* const> Renderers() const { return renderers_; }
  /// The enabled lights. A copy, so that they can be switched off one by one.
  std::vector<Light*> Lights() const { return lights_; }
  /// Whether a camera took in that sphere on that layer when the screen was last drawn; true before it ever was.
  bool IsInView(Vec3 center, float radius, int layer) const;
  /// What lights a view. One that has no camera takes the light and the environment that were enabled last.
  Lighting LightingFor(const View& view) const;

  /// From 0 to 2; see QualitySettings. Other values are clamped.
  int QualityLevel() const { return quality_level_; }
  void SetQualityLevel(int level);
  /// Above 1, only one frame in so many is drawn.
  int RenderInterval = 1;

  // These draw at once, off screen, and wait for the result. All but Screenshot always use the highest quality.

  /// What one camera sees, enabled or not, with `stamp` drawn over the whole picture.
  Image Capture(const Camera& camera, int width, int height, const Material* stamp = nullptr);
  /// What all the enabled cameras see, without the overlays.
  Image CaptureCameras(int width, int height);
  /// Just these renderers.
  Image Capture(const View& view, const Lighting& lighting, std::span<Renderer* const> renderers, int width,
                int height);
  /// The screen as it would be drawn now.
  Image Screenshot();

  /// Of the last frame or picture.
  RenderStatistics Statistics() const;

  /// Raised after the cameras have drawn, for batches whose positions are screen pixels.
  Signal<BatchList&> DrawingOverlay;

 private:
  friend class Camera;
  friend class Environment;
  friend class Light;
  friend class Renderer;
  struct Device;
  struct Sight {
    Frustum Volume;
    LayerMask Layers;
  };

  void PumpWindow();
  void DrawFrame();
  void DrawScreen();
  void Begin(int width, int height, int quality_level);
  void DrawCamera(const Camera& camera, float aspect);
  void DrawOverlay();
  /// Runs `draw` for a picture of that size, or with no device answers with one of the background colour.
  Image TakePicture(int width, int height, const Color& background, const std::function<void()>& draw);
  float Seconds() const;

  Engine& engine_;
  Screen& screen_;
  std::unique_ptr<Device> device_;
  int quality_level_ = QualitySettings::kHighestLevel;
  // Each in the order of enabling.
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Environment*> environments_;
  std::optional<std::vector<Sight>> sights_;
  Subscriptions stages_;
};

}  // namespace tandemere::engine
