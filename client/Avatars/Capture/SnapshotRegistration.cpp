/*
 * Registers the avatar snapshot system together with its installer, which takes its behaviour from
 * TemplateInstaller and adds nothing to it.
 */
#include "client/Avatars/Capture/CaptureTuvletSnapshotSystem.h"
#include "client/Shell/Utility/TemplateInstaller.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {
namespace {

class CaptureInstaller final : public TemplateInstaller<CaptureTuvletSnapshotSystem> {};

}  // namespace

void RegisterSnapshot(Engine& engine) { engine.Register<CaptureInstaller, CaptureTuvletSnapshotSystem>(); }

}  // namespace tandemere::client
