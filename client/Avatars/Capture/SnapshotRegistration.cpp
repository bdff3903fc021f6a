#include "client/Avatars/Capture/Runtime/CaptureTuvletSnapshotSystem.h"
#include "client/Shell/Utility/Runtime/TemplateInstaller.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

class CaptureInstaller final : public TemplateInstaller<CaptureTuvletSnapshotSystem> {};

}  // namespace

void RegisterSnapshot(Engine& engine) { engine.Register<CaptureInstaller, CaptureTuvletSnapshotSystem>(); }

}  // namespace tandemere::client
