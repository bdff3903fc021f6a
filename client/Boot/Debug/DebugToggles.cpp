#include "client/Boot/Debug/DebugToggles.h"

#include "client/Avatars/AudioManager/AudioManager.h"
#include "client/Boot/Debug/MiscInfoDisplay.h"
#include "client/Boot/Debug/SimPanels.h"
#include "platform/console/Console.h"
#include "platform/console/ToolPanel.h"
#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Controls.h"

namespace tandemere::client {

void DebugToggle::OnCreate() { toggle_ = &Object().Require<UiToggle>(); }
void DebugToggle::OnFrame() { toggle_->SetOnSilently(IsTargetOn()); }

void ToggleConsole::Toggle(bool on) { target_->SetVisible(on); }
bool ToggleConsole::IsTargetOn() const { return target_->IsVisible(); }

void ToggleStatsOverlay::Toggle(bool on) { target_->Object().SetActive(on); }
bool ToggleStatsOverlay::IsTargetOn() const { return target_->Object().IsSwitchedOn(); }

void ToggleStatsOverlay::OnLate() {
  if (!IsTargetOn() || target_->AudioListener) return;
  if (const Camera* camera = Camera::Main()) target_->AudioListener = camera->Object().GetInParents<AudioListener>();
}

void ToggleMiscInfoDisplay::Toggle(bool on) { target_->Object().SetActive(on); }
bool ToggleMiscInfoDisplay::IsTargetOn() const { return target_->Object().IsSwitchedOn(); }

void ToggleSimGraph::Toggle(bool /*on*/) { target_->Toggle(); }
bool ToggleSimGraph::IsTargetOn() const { return target_->Object().IsSwitchedOn(); }

void ToggleSimStats::Toggle(bool /*on*/) { target_->Toggle(); }
bool ToggleSimStats::IsTargetOn() const { return target_->IsShown(); }

void ToggleAudio::Toggle(bool on) { target_->SetMainVolume(on ? 1 : 0); }
bool ToggleAudio::IsTargetOn() const { return target_->MainVolume() > 0; }

}  // namespace tandemere::client
