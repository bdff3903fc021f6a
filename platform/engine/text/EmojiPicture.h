#pragma once

#include <string_view>

#include "platform/engine/render/Image.h"

namespace tandemere::engine {

class FontLibrary;

/// One emoji as a square picture. Throws ContentError when the text is anything else.
Image DrawEmoji(FontLibrary& fonts, std::string_view emoji);

}  // namespace tandemere::engine
