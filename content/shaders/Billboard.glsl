// An icon that faces the camera. _MainTex_ST places the quad itself: its scale in xy and its offset in zw.
#include "Common.glsl"

property vec4 _Color = vec4(1, 1, 1, 1);
property vec4 _MainTex_ST = vec4(1, 1, 0, 0);

varying vec2 vUv;

#if VERTEX

void main() {
  vUv = aUv;
  gl_Position = uViewProjection * vec4(BillboardPosition((aUv - 0.5) * _MainTex_ST.xy + _MainTex_ST.zw), 1.0);
}

#else

uniform sampler2D _MainTex;

void main() { oColor = texture(_MainTex, vUv) * _Color; }

#endif
