#pragma once

#include <functional>
#include <optional>

#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/UiElement.h"

namespace tandemere::engine {

class Renderer;

enum class CanvasMode : uint8_t {
  /// Over everything that the cameras draw. Its objects' world positions are screen pixels.
  Overlay,
  /// Fills the view of its camera; without one it is an overlay.
  Camera,
  /// A flat object in the world, whose size is its rectangle's.
  World,
};
TD_ENUM_NAMES(CanvasMode, Overlay, Camera, World)

/// The root of a tree of UI objects, which it lays out and draws, parents first. Disabling it hides the tree while its
/// components go on running. A canvas below another is only such a switch.
class Canvas final : public UiElement {
 public:
  Canvas() { UiRect::NoteHoldersChanged(); }
  ~Canvas() override { UiRect::NoteHoldersChanged(); }
  static void Describe(Fields<Canvas>& fields);

  CanvasMode Mode = CanvasMode::Overlay;
  /// The camera that shows a camera canvas, or through which a world canvas is touched (by default the main one).
  Handle<engine::Camera> Camera;
  /// Higher ones are drawn later and touched first.
  int Order = 0;
  /// While this is off, fingers pass through.
  bool TakesPointer = true;
  /// The screen size at which a canvas unit is a pixel.
  Vec2 ReferenceResolution{1080, 1920};
  /// From 0, which scales with the screen's width, to 1, which scales with its height. When absent, the canvas is as
  /// large as it can be with all of the reference resolution on the screen.
  std::optional<float> MatchHeight;
  /// How far in front of its camera a camera canvas stands.
  float PlaneDistance = 1;
  /// Whether nearer things hide it. When absent, only a world canvas is hidden.
  std::optional<bool> Occluded;
  /// Has a camera canvas hide the overlays of a lower order, for as long as its camera is the last to draw.
  bool Covers = false;

  /// The topmost canvas at or above an object, which is the one that draws it. Throws when there is none.
  static Canvas& RootOf(const SceneObject& object);
  bool IsRoot() const;
  /// True for a root in overlay or camera mode.
  bool FillsScreen() const { return Mode != CanvasMode::World && IsRoot(); }
  bool IsOverlay() const { return Mode == CanvasMode::Overlay || (Mode == CanvasMode::Camera && !Camera); }
  /// The pixels to a canvas unit.
  float Scale() const;
  /// The screen in canvas units, around its centre.
  Rect ScreenArea() const;

  // These two are for a root.

  /// The pixel at which a world point of this canvas shows.
  Vec2 WorldToScreen(Vec3 point) const;
  /// The point of an object's own plane that shows at a pixel; nothing when the plane can't be seen there.
  std::optional<Vec2> ScreenToLocal(const SceneObject& object, Vec2 pixel) const;

  // For the UI system.

  bool HidesTree() const override { return !IsEnabled(); }
  void Influence(UiContext& context) const override;

  using Visitor = std::function<void(UiElement&, const UiContext&)>;
  /// Places the canvas, and lays out its tree.
  void Refresh();
  /// Visits the elements that show, in the order that they are drawn.
  void VisitShown(const Visitor& visit) const;
  void DrawTree(UiTarget& target) const;
  /// The camera through which it is seen and touched; null for an overlay.
  const engine::Camera* ViewingCamera() const;

 private:
  void OnAttached() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnParentChanged() override { root_.reset(); }

  void PlaceOnScreen();
  static void Visit(const SceneObject& object, UiContext context, const Visitor& visit);

  /// What cameras see of it.
  Handle<Renderer> renderer_;
  mutable std::optional<bool> root_;
};

/// Fades its object and everything below it, and can switch their controls off.
class UiGroup final : public UiElement {
 public:
  static void Describe(Fields<UiGroup>& fields);

  /// At 0 nothing in the group is drawn or touched.
  float Alpha = 1;
  bool Interactable = true;
  /// While this is off, fingers pass through the group.
  bool TakesPointer = true;

  void Influence(UiContext& context) const override;
};

/// Hides, and keeps fingers from, whatever of its object and its descendants lies outside its rectangle.
class UiClip : public UiElement {
 public:
  void Influence(UiContext& context) const override;
};

}  // namespace tandemere::engine
