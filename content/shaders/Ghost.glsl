// A pale, featureless shell that is clearest where it faces the camera.
#include "Common.glsl"

property vec4 _GhostColor = vec4(0.78, 0.84, 1, 0.35);
property vec4 _EdgeColor = vec4(1, 1, 1, 0.85);

varying vec4 vColor;

#if VERTEX

void main() {
  vec3 position = aPosition;
  vec3 normal = aNormal;
  ToWorld(position, normal);
  gl_Position = uViewProjection * vec4(position, 1.0);
  float edge = 1.0 - abs(dot(normal, ToCamera(position)));
  vColor = mix(_GhostColor, _EdgeColor, edge * edge);
}

#else

void main() { oColor = vColor; }

#endif
