#pragma once

#include <string>

#include "client/Prelude.h"

namespace tandemere::engine {
class UiImage;
}

namespace tandemere::client {

/// Shows a picture from the web in its object's image, which stays hidden while it has none.
class WebImageDownloader final : public Component {
 public:
  /// Replaces a running download. The present picture stays until the new one has arrived, and if that fails.
  void SetImage(std::string image_url);
  void ClearImage();
  void StopInProgressDownload() { download_.StopAll(); }

 private:
  void OnCreate() override;
  void OnDestroy() override { StopInProgressDownload(); }
  Task<> Download(std::string url);
  UiImage& Target() const;

  TaskScope download_;
};

}  // namespace tandemere::client
