// Rounded rectangles, circles, rings and their shadows, cut from a quad by their distance function.
#include "Common.glsl"

varying vec4 vColor;
varying vec4 vUvAndPoint;
varying vec4 vLocalAndHalfSize;
varying vec4 vRadii;  // top left, top right, bottom right, bottom left
varying vec4 vEdge;   // x: ring thickness or 0, y: blur, z: 1 for an arc, w: 1 for round ends
varying vec4 vArc;    // xy: the point in a frame whose y runs through the arc's middle, zw: its end in that frame

#if VERTEX

void main() {
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
  vColor = aColor;
  vUvAndPoint = vec4(aUv, aPosition.xy);
  vLocalAndHalfSize = aExtra0;
  vRadii = aExtra1;

  // The arc's middle and half its sweep, in radians clockwise from the top.
  vec2 middle = vec2(sin(aExtra2.z), cos(aExtra2.z));
  vArc = vec4(aExtra0.x * middle.y - aExtra0.y * middle.x, dot(aExtra0.xy, middle), sin(aExtra2.w), cos(aExtra2.w));
  bool circle = aExtra1.x >= 0.999 * max(aExtra0.z, aExtra0.w);
  vEdge = vec4(aExtra2.xy, float(aExtra2.w < 3.14), float(circle && aExtra2.x > 0.0));
}

#else

uniform sampler2D _MainTex;

float RoundedBox(vec2 point, vec2 halfSize) {
  vec2 side = point.x < 0.0 ? vRadii.xw : vRadii.yz;
  float radius = point.y > 0.0 ? side.x : side.y;
  vec2 corner = abs(point) - halfSize + radius;
  return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
}

float CutToArc(float shape) {
  vec2 point = vec2(abs(vArc.x), vArc.y);
  vec2 end = vArc.zw;
  float wedge = length(point - end * max(dot(point, end), 0.0)) * sign(end.y * point.x - end.x * point.y);
  float cut = max(shape, wedge);
  float roundEnd = length(point - end * (vLocalAndHalfSize.z - 0.5 * vEdge.x)) - 0.5 * vEdge.x;
  return vEdge.w > 0.5 ? (wedge > 0.0 ? roundEnd : shape) : cut;
}

void main() {
  vec2 point = vLocalAndHalfSize.xy;
  float edge = RoundedBox(point, vLocalAndHalfSize.zw);
  if (vEdge.x > 0.0) edge = max(edge, -edge - vEdge.x);
  if (vEdge.z > 0.5) edge = CutToArc(edge);

  float pixel = 0.5 * (length(dFdx(point)) + length(dFdy(point)));
  float coverage = clamp(0.5 - edge / max(pixel, vEdge.y), 0.0, 1.0);
  if (vEdge.y > pixel) coverage = coverage * coverage * (3.0 - 2.0 * coverage);

  vec4 color = vColor;
#if TEXTURED
  color *= texture(_MainTex, vUvAndPoint.xy);
#else
  // A shadow or a side ends just under the edge of the body that covers it.
  coverage *= clamp(1.5 + RoundedBox(point - vUvAndPoint.xy, vLocalAndHalfSize.zw) / pixel, 0.0, 1.0);
#endif
  oColor = vec4(color.rgb, 1.0) * (color.a * coverage * ClipCoverage(vUvAndPoint.zw));
}

#endif
