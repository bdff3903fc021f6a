// A ring with a faint fill, drawn on a quad: the mark under an avatar.
#include "Common.glsl"

// The two avatar generations spell their tint differently.
property vec4 _Color = vec4(1, 1, 1, 1);
property vec4 _color = vec4(1, 1, 1, 1);
property vec4 _SilhouetteColor = vec4(1, 1, 1, 1);
// At 1 the ring takes _SilhouetteColor, for a second material that shows it through whatever hides it.
property float _Silhouette = 0;
// As a fraction of the radius.
property float _Thickness = 0.16;
property float _Fill = 0.2;

varying vec2 vFromCentre;

#if VERTEX

void main() {
  vFromCentre = aUv * 2.0 - 1.0;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}

#else

void main() {
  float radius = length(vFromCentre);
  float pixel = fwidth(radius) * 1.5;
  float disc = 1.0 - smoothstep(1.0 - pixel, 1.0, radius);
  float ring = smoothstep(1.0 - _Thickness - pixel, 1.0 - _Thickness, radius);
  vec4 tint = mix(_Color * _color, _SilhouetteColor * vec4(1.0, 1.0, 1.0, 0.35), _Silhouette);
  oColor = vec4(tint.rgb, tint.a * disc * mix(_Fill * radius, 1.0, ring));
}

#endif
