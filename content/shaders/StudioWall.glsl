// The photo studio's wall and floor in one colour: a glow behind the party, with rays that fan out from it.
#include "Common.glsl"

// Named as in lit surfaces, so that one property colours the whole set.
property vec4 _Replace_To_2 = vec4(1, 1, 1, 1);

varying vec3 vPlace;  // xy: from the middle of the glow; z: 1 on the floor

#if VERTEX

void main() {
  vec3 position = aPosition;
  vec3 normal = aNormal;
  ToWorld(position, normal);
  gl_Position = uViewProjection * vec4(position, 1.0);
  vPlace = vec3(aPosition.xy - vec2(0.0, 0.9), normal.y);
}

#else

void main() {
  float reach = dot(vPlace.xy, vPlace.xy);
  float wave = cos(atan(vPlace.x, vPlace.y) * 14.0);
  float edge = fwidth(wave);
  float rays = smoothstep(-edge, edge, wave) * reach / (reach + 1.0);
  float glow = 1.0 / (1.0 + reach * 0.4);
  vec3 wall = mix(_Replace_To_2.rgb, vec3(1.0), 0.16 * rays + 0.45 * glow);
  vec3 ground = _Replace_To_2.rgb * mix(vec3(0.9), _Replace_To_2.rgb, 0.25);
  oColor = vec4(mix(wall, ground, vPlace.z), 1.0);
}

#endif
