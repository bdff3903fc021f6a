// Level water: a clear tint that takes on the sky at a glancing angle, under a drifting net of light.
#include "Common.glsl"
#include "Lighting.glsl"

property vec4 _Color = vec4(0.16, 0.72, 0.89, 0.78);
property vec4 _RippleColor = vec4(0.86, 0.99, 1, 0.5);
// Ripples for each unit, roughly.
property float _RippleScale = 1.5;
property float _RippleSpeed = 0.7;

varying vec4 vPoint;  // xy: on the surface, in ripples; z: haze; w: opacity
varying vec3 vToCamera;

#if VERTEX

void main() {
  vec3 position = aPosition;
  vec3 normal = aNormal;
  ToWorld(position, normal);
  gl_Position = uViewProjection * vec4(position, 1.0);
  PrepareShadow(position, normal);
  vPoint = vec4(position.xz * _RippleScale, Haze(position), aColor.a * _Color.a);
  vToCamera = mix(-uCameraForward.xyz, uCameraPosition.xyz - position, uCameraPosition.w);
}

#else

// A sine of period 1, near enough, at a fraction of the cost.
vec4 Wave(vec4 phase) {
  vec4 saw = fract(phase) * 2.0 - 1.0;
  return 4.0 * saw * (1.0 - abs(saw));
}

void main() {
  float time = uTime.x * _RippleSpeed;
  vec4 swell = Wave(vPoint.yxyx * vec4(0.21, 0.17, 0.083, 0.067) + time * vec4(0.13, -0.11, -0.05, 0.07));
  vec2 point = vPoint.xy + swell.xy * 0.3 + swell.zw * 0.55;
  vec4 waves = Wave(point.x * vec4(0.37, -0.21, -0.15, 0.051) + point.y * vec4(0.05, 0.33, -0.41, 0.043) +
                    time * vec4(0.09, 0.06, -0.08, 0.03));
  float height = waves.x + waves.y + waves.z;

  // Ripples finer than a pixel would only flicker, so they fade with distance.
  float blur = fwidth(point.x) * 1.5 + fwidth(point.y) * 2.5;
  float net = 1.0 - smoothstep(0.1, 0.2 + blur, abs(height - 0.5));
  float ripple = net * (0.55 + 0.45 * waves.w) * _RippleColor.a / (1.0 + blur * 2.0);

  float glancing = 1.0 - abs(vToCamera.y) * inversesqrt(dot(vToCamera, vToCamera));
  float mirror = glancing * glancing * glancing * 0.6;
  float sun = SunShare();
  vec3 color = mix(_Color.rgb * (1.0 + 0.03 * height / (1.0 + blur)), _RippleColor.rgb, ripple * (0.3 + 0.7 * sun));
  color *= uAmbientAbove.rgb + uLightColor.rgb * sun;
  color = mix(color, uHazeColor.rgb, max(mirror, vPoint.z));
  oColor = vec4(color, min(vPoint.w * (1.0 + ripple * 0.4 + mirror), 1.0));
}

#endif
