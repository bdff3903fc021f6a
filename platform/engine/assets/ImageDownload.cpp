/*
 * Downloads an image in one size-limited request and decodes it into a new Texture.
 */
#include "platform/engine/assets/ImageDownload.h"

#include "platform/engine/render/Texture.h"
#include "platform/http/Http.h"

namespace tandemere::engine {

tasks::Task<std::shared_ptr<Texture>> DownloadImage(std::string url, tasks::CancellationToken token) {
  const http::Request request{.Url = std::move(url), .MaxBodyBytes = kMaxImageDownloadBytes};
  // The request and the token stay in the coroutine frame, so they outlast this wait.
  const std::string file = co_await http::Fetch(request, token);
  co_return std::make_shared<Texture>(Image::Decode({reinterpret_cast<const uint8_t*>(file.data()), file.size()}));
}

}  // namespace tandemere::engine
