/*
 * Binds the authored names of particle settings to the members that hold them, from single bursts
 * and texture sheets up to the whole emitter description. Nothing is range-checked here; the
 * simulation applies its own limits when it uses the values.
 */
#include "platform/engine/particles/ParticleSettings.h"

namespace tandemere::engine {

void ReadField(const core::Node& node, Spread& value, const FieldContext& context) {
  Vec2 limits(0);
  // The Vec2 argument selects a different overload, so this doesn't call itself; x becomes the low
  // limit and y the high one.
  ReadField(node, limits, context);
  value = {limits.x, limits.y};
}

void ParticleBurst::Describe(Fields<ParticleBurst>& fields) {
  fields.Authored("time", &ParticleBurst::Time);
  fields.Required("count", &ParticleBurst::Count);
}

void TextureSheet::Describe(Fields<TextureSheet>& fields) {
  // Tile counts below 1 are treated as 1 when a tile is looked up.
  fields.Authored("tilesX", &TextureSheet::TilesX);
  fields.Authored("tilesY", &TextureSheet::TilesY);
  fields.Authored("startFrame", &TextureSheet::StartFrame);
  fields.Authored("frameOverTime", &TextureSheet::FrameOverTime);
}

void ParticleSettings::Describe(Fields<ParticleSettings>& fields) {
  // Also the length of a loop; the simulation uses at least 0.01 seconds.
  fields.Authored("duration", &ParticleSettings::Duration);
  fields.Authored("looping", &ParticleSettings::Looping);
  fields.Authored("startDelay", &ParticleSettings::StartDelay);
  fields.Authored("maxParticles", &ParticleSettings::MaxParticles);
  fields.Authored("space", &ParticleSettings::Space);
  fields.Authored("rate", &ParticleSettings::Rate);
  fields.Authored("bursts", &ParticleSettings::Bursts);
  fields.Authored("shape", &ParticleSettings::Shape);
  fields.Authored("radius", &ParticleSettings::Radius);
  // A share of the radius, not a length: 0 fills the shape and 1 leaves only its rim.
  fields.Authored("hollow", &ParticleSettings::Hollow);
  // Measured in degrees from the emitter's up axis to the side of the cone.
  fields.Authored("angle", &ParticleSettings::Angle);
  fields.Authored("boxSize", &ParticleSettings::BoxSize);
  fields.Authored("lifetime", &ParticleSettings::Lifetime);
  fields.Authored("startSpeed", &ParticleSettings::StartSpeed);
  fields.Authored("startSize", &ParticleSettings::StartSize);
  fields.Authored("startRotation", &ParticleSettings::StartRotation);
  fields.Authored("startColor", &ParticleSettings::StartColor);
  fields.Authored("palette", &ParticleSettings::Palette);
  fields.Authored("spin", &ParticleSettings::Spin);
  fields.Authored("acceleration", &ParticleSettings::Acceleration);
  fields.Authored("drag", &ParticleSettings::Drag);
  fields.Authored("flutter", &ParticleSettings::Flutter);
  fields.Authored("sizeOverLife", &ParticleSettings::SizeOverLife);
  fields.Authored("alphaOverLife", &ParticleSettings::AlphaOverLife);
  fields.Authored("sheet", &ParticleSettings::Sheet);
}

}  // namespace tandemere::engine
