/*
 * Makes the UI's component types known to an engine, lets its assets load fonts and emoji pictures
 * by the ending of their path, and asks for the event system.
 */
#include "platform/engine/render/Sprite.h"
#include "platform/engine/text/EmojiPicture.h"
#include "platform/engine/text/Font.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Controls.h"
#include "platform/engine/ui/Layouts.h"
#include "platform/engine/ui/UiEventSystem.h"
#include "platform/engine/ui/UiScroll.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/UiText.h"
#include "platform/engine/ui/WorldText.h"

namespace tandemere::engine {
namespace {

void AddLoaders(Assets& assets, UiSystem& ui) {
  for (const char* ending : {".ttf", ".otf"}) {
    // The loaders refer to the UI system, so it must live as long as they can be called.
    assets.AddLoader<Font>(ending, [&ui](Assets&, const std::string& path) { return ui.LoadFont(path); });
  }
  // "🔒.emoji" needs no file.
  static constexpr std::string_view kEmoji = ".emoji";
  // Cuts at the last ending, so that only the emoji itself is drawn.
  assets.AddLoader<Texture>(std::string(kEmoji), [&ui](Assets&, std::string_view path) {
    return std::make_shared<Texture>(DrawEmoji(ui.Fonts(), path.substr(0, path.rfind(kEmoji))));
  });
  // Goes through the texture loader above, which does the drawing.
  assets.AddLoader<Sprite>(std::string(kEmoji),
                           [](Assets& from, const std::string& path) { return Sprite::Of(from.Load<Texture>(path)); });
}

}  // namespace

void RegisterUi(Engine& engine) {
  engine.Register<Canvas, UiRect, UiImage, UiText, WorldText, UiGroup, UiClip, UiSafeArea, UiRow, UiColumn, UiGrid>();
  engine.Register<UiButton, UiToggle, UiToggleGroup, UiSlider, UiScroll, UiPointerEvents>();
  AddLoaders(engine.Content(), engine.Get<UiSystem>());
  // The result isn't needed; the call is there so that the event system is present to deliver
  // touches.
  engine.Get<UiEventSystem>();
}

}  // namespace tandemere::engine
