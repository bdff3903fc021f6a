/*
 * Tells an engine which utility types exist: text, image and keyboard components first, then those
 * that turn objects, then those for pointers and set-up.
 */
#include "client/Shell/Utility/AnimatorBehaviours.h"
#include "client/Shell/Utility/KeyboardAvoidingContainer.h"
#include "client/Shell/Utility/PointerBehaviours.h"
#include "client/Shell/Utility/RTLEmojiText.h"
#include "client/Shell/Utility/SetUpBehaviours.h"
#include "client/Shell/Utility/TransformBehaviours.h"
#include "client/Shell/Utility/WebImageDownloader.h"
#include "platform/engine/animation/StateBehaviours.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void RegisterUtility(Engine& engine) {
  engine.Register<RTLEmojiText, RTLEmojiTextUI, KeyboardAvoidingContainer, WebImageDownloader>();
  engine.Register<Billboard, IgnoreParentRotation, LockRotation, RotateTransform, StandUp>();
  engine.Register<MouseDownResponder, EventBubbler, SetMaterialColour, SetWorldCanvasCamToMain, DisableOnAwake>();
  // These belong to animation states, not to scene objects, so they are registered with
  // StateBehaviours instead of with the engine directly.
  engine.Get<StateBehaviours>().Register<ControlLayerWeight, ResetTrigger, SetRandomInt>();
}

}  // namespace tandemere::client
