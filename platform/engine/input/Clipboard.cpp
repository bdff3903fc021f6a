/*
 * Hands a text to SDL's clipboard and turns a failure into an exception that carries SDL's own
 * message.
 */
#include "platform/engine/input/Clipboard.h"

#include <SDL_clipboard.h>
#include <SDL_error.h>

#include "platform/core/Errors.h"

namespace tandemere::engine {

void CopyToClipboard(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    throw core::InvalidOperationError(std::string("There is no clipboard: ") + SDL_GetError());
  }
}

}  // namespace tandemere::engine
