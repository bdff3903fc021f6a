#include "client/Shell/Utility/Runtime/AnimatorBehaviours.h"
#include "client/Shell/Utility/Runtime/KeyboardAvoidingContainer.h"
#include "client/Shell/Utility/Runtime/PointerBehaviours.h"
#include "client/Shell/Utility/Runtime/RTLEmojiText.h"
#include "client/Shell/Utility/Runtime/SetUpBehaviours.h"
#include "client/Shell/Utility/Runtime/TransformBehaviours.h"
#include "client/Shell/Utility/Runtime/WebImageDownloader.h"
#include "platform/engine/animation/StateBehaviours.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void RegisterUtility(Engine& engine) {
  engine.Register<RTLEmojiText, RTLEmojiTextUI, KeyboardAvoidingContainer, WebImageDownloader>();
  engine.Register<Billboard, IgnoreParentRotation, LockRotation, RotateTransform, StandUp>();
  engine.Register<MouseDownResponder, EventBubbler, SetMaterialColour, SetWorldCanvasCamToMain, DisableOnAwake>();
  engine.Get<StateBehaviours>().Register<ControlLayerWeight, ResetTrigger, SetRandomInt>();
}

}  // namespace tandemere::client
