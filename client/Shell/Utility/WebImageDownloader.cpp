/*
 * Downloads a picture and shows it in the image on the same object, with one download at a time
 * held in download_.
 */
#include "client/Shell/Utility/WebImageDownloader.h"

#include "client/Shell/Logging/Log.h"
#include "platform/engine/assets/Assets.h"
#include "platform/engine/ui/UiGraphic.h"

namespace tandemere::client {

void WebImageDownloader::SetImage(std::string image_url) {
  // An older download that finished late could otherwise replace the newer picture.
  StopInProgressDownload();
  download_.Start(Download(std::move(image_url)));
}

void WebImageDownloader::ClearImage() {
  StopInProgressDownload();
  Target().SetTexture(nullptr);
  Target().SetEnabled(false);
}

void WebImageDownloader::OnCreate() {
  // An image that was authored with a texture stays visible.
  if (!Target().GetTexture()) Target().SetEnabled(false);
}

Task<> WebImageDownloader::Download(std::string url) {
  try {
    const std::shared_ptr<Texture> texture = co_await DownloadImage(url);
    Target().SetTexture(texture);
    Target().SetEnabled(true);
  } catch (const std::exception& error) {
    // The failure ends here, so the caller of SetImage never hears of it.
    TD_LOG_ERROR("Error loading image {0} error: {1}", url, error.what());
  }
}

UiImage& WebImageDownloader::Target() const { return Object().Require<UiImage>(); }

}  // namespace tandemere::client
