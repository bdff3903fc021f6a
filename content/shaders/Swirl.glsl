// Spiral arms that wind into a glowing middle, in the model's xy plane: the inside of a portal.
#include "Common.glsl"

property vec4 _Color = vec4(0.45, 0.3, 0.9, 1);
property vec4 _ArmColor = vec4(0.4, 0.9, 0.95, 1);
property vec4 _CoreColor = vec4(1, 1, 1, 1);
property float _Speed = 2.5;

varying vec2 vPoint;

#if VERTEX

void main() {
  vPoint = aPosition.xy;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}

#else

void main() {
  float radius = length(vPoint);
  float phase = 3.0 * atan(vPoint.y, vPoint.x) + 11.0 * sqrt(radius) + uTime.x * _Speed;
  float arm = smoothstep(0.1, 0.35, sin(phase)) * (1.0 - smoothstep(0.4, 2.3, radius));
  vec3 color = mix(_Color.rgb * (1.2 - 0.3 * radius), _ArmColor.rgb, arm);
  oColor = vec4(mix(color, _CoreColor.rgb, 1.0 - smoothstep(0.0, 0.75, radius)), _Color.a);
}

#endif
