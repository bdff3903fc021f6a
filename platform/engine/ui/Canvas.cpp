/*
 * Places canvases on the screen or in the world and walks their trees of elements. `Refresh` poses
 * a root canvas that fills the screen and then lays it out; the hidden `CanvasView` beside it
 * feeds world and camera canvases to the renderer. Drawing goes through `VisitShown`, which
 * carries a `UiContext` down the tree and lets the elements narrow its tint, clip and input flags
 * on the way. Nested canvases have no view switched on, as the root's walk reaches their elements.
 */
#include "platform/engine/ui/Canvas.h"

#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/UiSystem.h"

namespace tandemere::engine {
namespace {

/// Shows a world or camera canvas to the cameras.
class CanvasView final : public BatchRenderer {
 public:
  Handle<Canvas> Source;

 private:
  void BuildBatches(const View& view, BatchList& batches) override {
    const bool in_world = Source->Mode == CanvasMode::World;
    // A world canvas shows in each view, a camera canvas only in that of its own camera.
    if (!in_world && view.Source != Source->Camera.Get()) return;
    const UiSystem& ui = GetEngine().Get<UiSystem>();
    // An explicit `Occluded` wins; otherwise world canvases are occluded and camera canvases
    // aren't.
    UiTarget target{batches, ui.Materials(Source->Occluded.value_or(in_world)), Object().LocalToWorld()};
    Source->DrawTree(target);
  }

  std::optional<Bounds> LocalBounds() const override {
    // Children may reach beyond the canvas's own rectangle, so it is given plenty of room.
    const Rect area = Source->GetRect().LocalRect();
    // A 400 by 300 canvas gets 800 to each side of its origin. One without any size reports no
    // bounds.
    const float reach = 2 * std::max(area.Width, area.Height);
    return reach > 0 ? std::optional(Bounds{kZero, {reach, reach, 0}}) : std::nullopt;
  }
};

Vec2 ScreenSize(const Canvas& canvas) { return canvas.GetEngine().Get<RenderSystem>().ScreenSize(); }

}  // namespace

void Canvas::Describe(Fields<Canvas>& fields) {
  fields.Authored("mode", &Canvas::Mode);
  fields.Authored("camera", &Canvas::Camera);
  fields.Authored("order", &Canvas::Order);
  fields.Authored("takesPointer", &Canvas::TakesPointer);
  fields.Authored("referenceResolution", &Canvas::ReferenceResolution);
  fields.Authored("matchHeight", &Canvas::MatchHeight);
  fields.Authored("planeDistance", &Canvas::PlaneDistance);
  fields.Authored("occluded", &Canvas::Occluded);
  fields.Authored("covers", &Canvas::Covers);
}

Canvas& Canvas::RootOf(const SceneObject& object) {
  Canvas& nearest = core::Require(object.GetInParents<Canvas>(), "canvas");
  // A canvas that isn't a root has a parent with another canvas at or above it, so the parent
  // exists and the recursion ends at the outermost one.
  return nearest.IsRoot() ? nearest : RootOf(*nearest.Object().Parent());
}

bool Canvas::IsRoot() const {
  if (!root_) root_ = !Object().Parent() || !Object().Parent()->GetInParents<Canvas>();
  return *root_;
}

float Canvas::Scale() const {
  const Vec2 ratio = ScreenSize(*this) / ReferenceResolution;
  if (!MatchHeight) return std::min(ratio.x, ratio.y);
  return std::pow(ratio.x, 1 - *MatchHeight) * std::pow(ratio.y, *MatchHeight);
}

Rect Canvas::ScreenArea() const {
  const Vec2 half = ScreenSize(*this) / Scale() / 2.0f;
  return Rect::FromCorners(-half, half);
}

const Camera* Canvas::ViewingCamera() const {
  if (IsOverlay()) return nullptr;
  return Camera ? Camera.Get() : engine::Camera::Main();
}

Vec2 Canvas::WorldToScreen(Vec3 point) const {
  const engine::Camera* camera = ViewingCamera();
  // Without a camera the point passes through as it is, since an overlay is posed in pixels.
  return camera ? camera->WorldToScreen(point) : point;
}

std::optional<Vec2> Canvas::ScreenToLocal(const SceneObject& object, Vec2 pixel) const {
  const engine::Camera* camera = ViewingCamera();
  // A null camera is normal for an overlay; for the other modes it means that there is nothing to
  // look through.
  if (!camera && !IsOverlay()) return std::nullopt;
  const Ray ray = camera ? camera->ScreenToRay(pixel) : Ray{Vec3(pixel, 0), kForward};
  // Solves origin + x · right + y · up = the ray at z.
  const Mat4& plane = object.LocalToWorld();
  // The unknowns are x, y and the distance along the ray, hence the negated direction as third
  // column. The first two columns carry the object's scale, so the result is in its local units:
  // at scale 2 and origin (960, 540), pixel (1000, 560) becomes (20, 10).
  const Mat3 axes{Vec3(plane[0]), Vec3(plane[1]), -ray.Direction};
  const Vec3 solution = glm::inverse(axes) * (ray.Origin - Vec3(plane[3]));
  // A plane seen edge-on or scaled to nothing can't be inverted and gives values that aren't
  // finite. A negative distance puts the plane behind the camera; an overlay has no such side.
  if (!std::isfinite(solution.x + solution.y) || (camera && solution.z < 0)) return std::nullopt;
  return Vec2(solution);
}

void Canvas::OnAttached() {
  renderer_ = &Object().Add<CanvasView>([this](CanvasView& view) {
    view.Source = this;
    // Stays off until `Refresh` has found out whether this canvas is a root that needs it.
    view.SetEnabled(false);
  });
  if (FillsScreen()) PlaceOnScreen();
}

void Canvas::OnEnable() {
  GetEngine().Get<UiSystem>().Add(*this);
  Refresh();
}

void Canvas::OnDisable() {
  GetEngine().Get<UiSystem>().Remove(*this);
  if (renderer_) renderer_->SetEnabled(false);
}

void Canvas::OnDestroy() {
  UiRect::NoteHoldersChanged();
  if (renderer_) renderer_->DestroyNow();
}

void Canvas::Refresh() {
  renderer_->SetEnabled(IsRoot() && !IsOverlay());
  renderer_->SortingOrder = Order;
  if (!IsRoot()) return;
  // Placing comes before the layout, which then runs with the canvas's new pose and scale.
  if (FillsScreen()) PlaceOnScreen();
  GetRect().LayOutNow();
}

void Canvas::PlaceOnScreen() {
  const Vec2 middle = ScreenSize(*this) / 2.0f;
  float scale = Scale();
  if (IsOverlay()) {
    Object().SetPose(Vec3(middle, 0), kIdentity);
  } else {
    // Keeps the plane a little beyond the near plane, where it would otherwise be cut away.
    const float distance = std::max(PlaneDistance, Camera->NearClip * 1.05f);
    const Vec3 centre = Camera->ScreenToWorld(Vec3(middle, distance));
    // Half the view's height in world units over the same half in pixels gives the world size of a
    // pixel at this distance. If 540 pixels span 2.7 units, a pixel is 0.005, and a scale of 1.8
    // becomes 0.009.
    scale *= glm::distance(centre, Camera->ScreenToWorld({middle.x, 0, distance})) / middle.y;
    Object().SetPose(centre, Camera->Object().Rotation());
  }
  const Vec3 inherited = Object().Parent() ? Object().Parent()->WorldScale() : kOne;
  // Divides out the parent's scale so that the canvas gets the intended size in the world. With a
  // zero on any axis that is impossible, and the local scale is left alone.
  if (inherited.x * inherited.y * inherited.z != 0) Object().SetLocalScale(scale / inherited);
}

void Canvas::Influence(UiContext& context) const { context.TakesPointer = context.TakesPointer && TakesPointer; }

void Canvas::VisitShown(const Visitor& visit) const { Visit(Object(), {}, visit); }

// The context is passed by value, so what an element changes reaches its own subtree but not its
// siblings. All influences of a rectangle are gathered before any of its elements is visited,
// which makes their order within it irrelevant to tint and clip. Parents are visited before their
// children.
void Canvas::Visit(const SceneObject& object, UiContext context, const Visitor& visit) {
  if (const UiRect* rect = object.Get<UiRect>()) {
    for (const UiElement* element : rect->elements_) {
      // Asked even of disabled elements, and skips the children too.
      if (element && element->HidesTree()) return;
      if (element && element->IsEnabled()) element->Influence(context);
    }
    // Leaves out the whole subtree, as `UiGroup` can only lower the alpha further.
    if (context.Tint.A <= 0) return;
    for (UiElement* element : rect->elements_) {
      if (element && element->IsEnabled()) visit(*element, context);
    }
  }
  for (const SceneObject* child : object.Children()) {
    if (!child->IsSwitchedOn()) continue;
    const Mat4 local = ComposeMatrix(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
    UiContext inner = context;
    inner.ToCanvas *= local;
    inner.Shown *= local;
    Visit(*child, inner, visit);
  }
}

void Canvas::DrawTree(UiTarget& target) const {
  VisitShown([&](UiElement& element, const UiContext& context) { element.Draw(context, target); });
}

void UiGroup::Describe(Fields<UiGroup>& fields) {
  fields.Authored("alpha", &UiGroup::Alpha);
  fields.Authored("interactable", &UiGroup::Interactable);
  fields.Authored("takesPointer", &UiGroup::TakesPointer);
}

void UiGroup::Influence(UiContext& context) const {
  // Nested groups multiply: 0.5 inside 0.5 shows at 0.25. The two flags can only be switched off
  // on the way down, so an inner group can't undo an outer one.
  context.Tint.A *= Clamp01(Alpha);
  context.TakesPointer = context.TakesPointer && TakesPointer;
  context.Interactable = context.Interactable && Interactable;
}

void UiClip::Influence(UiContext& context) const {
  // The clip is an upright box around the transformed area, so a rotated one lets more through: a
  // square of 100 turned by 45 degrees clips to about 141.
  const Bounds box = Bounds{Vec3(Area().Center(), 0), Vec3(Area().Size() / 2.0f, 0)}.Transformed(context.Shown);
  const Rect clip = Rect::FromCorners(Vec2(box.Min()), Vec2(box.Max()));
  // Nested clips intersect, so an inner one can't show what an outer one cuts off.
  context.Clip = context.Clip ? context.Clip->Intersection(clip) : clip;
}

}  // namespace tandemere::engine
