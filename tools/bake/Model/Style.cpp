/*
 * Works out how a part looks and collides from its own fields and the style it inherits. With
 * copies the inherited style and lets ReadPattern and ReadSolidity change the copy, so one group
 * style can serve many parts. StripeOf and PaintAt read the finished style to choose a paint for a
 * face or a corner.
 */
#include "tools/bake/Model/Style.h"

#include <algorithm>

namespace tandemere::bake {
namespace {

void ReadPattern(const Value& part, Style& style) {
  for (const auto& [key, pattern] : {std::pair{"color", Style::Pattern::AlongY},
                                     {"bands", Style::Pattern::Bands},
                                     {"wedges", Style::Pattern::Wedges}}) {
    if (!part[key]) continue;
    style.Paints = ReadGradient(part[key]);
    style.Spread = pattern;
  }
  if (part["fade"]) style.Spread = static_cast<Style::Pattern>(part["fade"].Choice({"y", "x", "z", "out", "radial"}));
}

void ReadSolidity(const Value& part, Style& style) {
  // The inherited value is the fallback, so a part that leaves the field out keeps it.
  style.Ground = part["ground"].Bool(style.Ground);
  style.Trigger = part["trigger"].Bool(style.Trigger);
  if ((style.Ground || style.Trigger) && style.Solid == Style::Solidity::None) style.Solid = Style::Solidity::Exact;
  if (const Value solid = part["solid"]; solid.IsText()) {
    style.Solid = solid.Choice({"box", "pillar"}) == 0 ? Style::Solidity::Box : Style::Solidity::Pillar;
  } else if (solid) {
    style.Solid = solid.Bool(false) ? Style::Solidity::Exact : Style::Solidity::None;
    if (style.Solid == Style::Solidity::None) style.Ground = style.Trigger = false;
  }
  style.Layer = part["layer"].Text(style.Layer);
}

}  // namespace

Style Style::With(const Value& part, const Rig& rig) const {
  Style style = *this;
  ReadPattern(part, style);
  ReadSolidity(part, style);
  style.Material = part["material"].Text(Material);
  style.Shade = part["shade"].Float(Shade);
  style.Faceted = part["faceted"].Bool(Faceted);
  style.Hidden = part["hidden"].Bool(Hidden);
  // A rigged recipe can also be used in a model without a rig, where it is simply rigid.
  if (const Value bones = part["bones"]; bones && !rig.Bones.empty()) {
    // Named bones replace the inherited ones instead of joining them.
    style.Bones.clear();
    for (const Value& name : bones.OneOrMany()) style.Bones.push_back(rig.Find(name.Text(), name));
  }
  return style;
}

int Style::StripeOf(const Surface::Face& face) const {
  const int turn = Spread == Pattern::Bands ? face.Band : Spread == Pattern::Wedges ? face.Wedge : 0;
  return static_cast<int>(std::ranges::find(Paints, Paints[turn % Paints.size()]) - Paints.begin());
}

Paint Style::PaintAt(Vec3 point, const Surface::Face& face, const Bounds& extent) const {
  // The floor keeps a flat shape from dividing by zero: its share on that axis is 0.
  const Vec3 share = (point - extent.Min) / glm::max(extent.Size(), 1e-6f);
  const Vec3 outwards = point / glm::max(glm::max(-extent.Min, extent.Max), 1e-6f);
  switch (Spread) {
    case Pattern::AlongY: return Ramp<Paint>(Paints, share.y);
    case Pattern::AlongX: return Ramp<Paint>(Paints, share.x);
    case Pattern::AlongZ: return Ramp<Paint>(Paints, share.z);
    // The corner of a square extent centred on the axis gives hypot(1, 1) = 1.41, so shares above
    // 1 can reach Ramp.
    case Pattern::FromY: return Ramp<Paint>(Paints, std::hypot(outwards.x, outwards.z));
    case Pattern::FromZ: return Ramp<Paint>(Paints, std::hypot(outwards.x, outwards.y));
    case Pattern::Bands:
    case Pattern::Wedges: break;
  }
  // Stripes get one paint for the whole face, whatever the point, which keeps their edges sharp.
  return Paints[StripeOf(face)];
}

}  // namespace tandemere::bake
