// Glyphs from the atlas: distance fields for letters, pictures for emoji.
#include "Common.glsl"

// 1 turns the text to face the camera, after scaling it by xy and moving it by zw.
property float _billboard = 0;
property vec4 _billboardTransform = vec4(1, 1, 0, 0);

varying vec4 vColor;
varying vec4 vUvAndPoint;
varying vec4 vGlyph;  // x: the field's value on the edge, y: blur, z: its change across the page, w: 1 for a picture

#if VERTEX

void main() {
  vec3 position = _billboard > 0.5 ? BillboardPosition(aPosition.xy * _billboardTransform.xy + _billboardTransform.zw)
                                   : (uModel * vec4(aPosition, 1.0)).xyz;
  gl_Position = uViewProjection * vec4(position, 1.0);
  vColor = vec4(aColor.rgb, 1.0) * aColor.a;
  vUvAndPoint = vec4(aUv, aPosition.xy);
  vGlyph = aExtra0;
}

#else

uniform sampler2D _MainTex;

void main() {
  vec2 uv = vUvAndPoint.xy;
  // The bias keeps small emoji sharp.
  vec4 texel = texture(_MainTex, uv, -0.5);
  float pixel = 0.5 * (length(dFdx(uv)) + length(dFdy(uv))) * vGlyph.z;
  // An edge wider than the field would show the glyph's quad.
  float width = min(max(pixel, vGlyph.y), 2.0 * vGlyph.x);
  float coverage = clamp(0.5 + (texel.r - vGlyph.x) / width, 0.0, 1.0);
  oColor = vColor * (vGlyph.w > 0.5 ? texel : vec4(coverage)) * ClipCoverage(vUvAndPoint.zw);
}

#endif
