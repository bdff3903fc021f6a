#pragma once

#include <memory>

namespace tandemere::engine {

/// What the graphics device keeps for a mesh, texture or shader. It is made on first use and owned by the resource,
/// so resources work with no device, and may be destroyed before or after it.
class GpuCopy {
 public:
  virtual ~GpuCopy() = default;
};

using GpuSlot = std::unique_ptr<GpuCopy>;

}  // namespace tandemere::engine
