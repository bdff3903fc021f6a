#pragma once

#include <memory>
#include <string>

#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace tandemere::engine {

class Texture;

inline constexpr size_t kMaxImageDownloadBytes = 8 << 20;

/// Fetches a PNG or a JPEG from an http or https URL, which may come from anyone. Throws, saying why, when the request
/// fails or the answer is too long or no image. Cancelling the token or stopping the task drops the connection.
tasks::Task<std::shared_ptr<Texture>> DownloadImage(std::string url, tasks::CancellationToken token = {});

}  // namespace tandemere::engine
