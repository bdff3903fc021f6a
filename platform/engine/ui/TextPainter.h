#pragma once

#include "platform/engine/ui/QuadMesh.h"
#include "platform/engine/ui/Styles.h"

namespace tandemere::engine {

class GlyphAtlas;
struct ArrangedText;

/// The look of a text, apart from its colour.
struct TextPaint {
  /// Thickens the letters, as `<b>` does.
  bool Bold = false;
  engine::Gradient Gradient;
  /// At most about a seventh of the font size.
  Stroke Outline;
  engine::Shadow Shadow;
};

/// Adds the quads of a text: all of its shadow, then all of its outline, then its glyphs. The colour is the letters';
/// its alpha also fades the rest, and is all that emoji take of it.
void PaintText(QuadMesh& mesh, const ArrangedText& text, const TextPaint& paint, Color color, GlyphAtlas& atlas);

}  // namespace tandemere::engine
