#pragma once

#include <memory>

#include "apps/library/tandemere.h"
#include "client/KestryBridge/Runtime/HostCommunicator.h"

namespace tandemere::library {

/// What `tandemere_create` does, for any kind of host; the callback in `options` is not used. Throws on failure.
TandemereClient* CreateClient(const TandemereOptions& options, std::unique_ptr<client::HostCommunicator> host);

}  // namespace tandemere::library
