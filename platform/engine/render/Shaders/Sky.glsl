// A gradient through three colours, drawn on a quad that covers the view at the far plane.
#include "Common.glsl"

property vec4 _TopColour = vec4(0.29, 0.6, 0.96, 1);
property vec4 _MiddleColour = vec4(0.86, 0.95, 1, 1);
property vec4 _BottomColour = vec4(0.62, 0.84, 1, 1);
// The height of the middle colour: 0 is straight down, 0.5 the horizon and 1 straight up.
property float _MiddlePoint = 0.5;
// At 1 the gradient runs up the screen wherever the camera looks, which suits a backdrop seen through a long lens.
property float _ScreenGradient = 0;

varying vec4 vRay;  // w: the height on the screen

#if VERTEX

void main() {
  gl_Position = vec4(aPosition.xy, 1.0, 1.0);
  // The model matrix takes a corner of the view to the direction seen there.
  vRay = vec4((uModel * vec4(aPosition.xy, 0.0, 1.0)).xyz, aPosition.y);
}

#else

// Leaves the middle colour gently but soon, so that it is a band and not half the sky.
float Ease(float t) {
  t = max(t, 0.0);
  return 1.15 * t * t / (t + 0.15);
}

void main() {
  // Most of what is seen lies near the horizon, so that is where most of the gradient is spent.
  float rise = vRay.y * inversesqrt(dot(vRay.xyz, vRay.xyz));
  rise = rise * 3.2 / (1.0 + 2.2 * abs(rise));
  float height = mix(rise, vRay.w, max(_ScreenGradient, 1.0 - uCameraPosition.w)) * 0.5 + 0.5;

  float middle = clamp(_MiddlePoint, 0.001, 0.999);
  vec3 color = mix(_MiddleColour.rgb, _BottomColour.rgb, Ease(1.0 - height / middle));
  color = mix(color, _TopColour.rgb, Ease((height - middle) / (1.0 - middle)));
  // A little noise hides the bands of so slow a gradient.
  float noise = fract(dot(gl_FragCoord.xy, vec2(0.7548777, 0.5698403))) - 0.5;
  oColor = vec4(color + noise / 255.0, 1.0);
}

#endif
