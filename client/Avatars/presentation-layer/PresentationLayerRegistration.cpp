/*
 * Registers the presentation's skin and view types with the engine in a single call. Being listed
 * here doesn't give a skin a registry in the content service: EmoteSkin, PropSkin and CouchSkin
 * have none there.
 */
#include "client/Avatars/presentation-layer/PropPresentation.h"
#include "client/Avatars/presentation-layer/Skins.h"
#include "client/Avatars/presentation-layer/TuvletView.h"
#include "platform/engine/scene/Engine.h"

namespace tandemere::client {

void RegisterPresentationLayer(Engine& engine) {
  engine.Register<HeadSkin, HairSkin, EyebrowsSkin, EyesSkin, EarsSkin, NoseSkin, MouthSkin, BeardSkin, HatSkin,
                  GlassesSkin, EarringsSkin, GlovesSkin, ShirtSkin, PantsSkin, ShoesSkin>();
  engine.Register<LocomotionAnimationSkin, StandaloneAnimationSkin, IconSkin, BubbleSkin, FontSkin, EmoteSkin, PropSkin,
                  CouchSkin>();
  engine.Register<PropView, TuvletEmoteView, TuvletView>();
}

}  // namespace tandemere::client
