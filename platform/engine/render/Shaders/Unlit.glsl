// Texture times vertex colour times _Color, untouched by light and haze.
#include "Common.glsl"

property vec4 _Color = vec4(1, 1, 1, 1);
property vec4 _ColortoAdd = vec4(0, 0, 0, 0);
property vec4 _MainTex_ST = vec4(1, 1, 0, 0);

varying vec4 vColor;
varying vec4 vUvAndPoint;

#if VERTEX

void main() {
  vec3 position = aPosition;
  vec3 normal = vec3(0.0, 1.0, 0.0);
  ToWorld(position, normal);
  gl_Position = uViewProjection * vec4(position, 1.0);
  vColor = aColor * _Color + vec4(_ColortoAdd.rgb, 0.0);
  vUvAndPoint = vec4(aUv * _MainTex_ST.xy + _MainTex_ST.zw, aPosition.xy);
}

#else

uniform sampler2D _MainTex;

void main() {
  vec4 color = vColor;
#if TEXTURED
  color *= texture(_MainTex, vUvAndPoint.xy);
#endif
#if OPAQUE
  oColor = vec4(color.rgb, 1.0);
#else
  oColor = vec4(color.rgb, color.a * ClipCoverage(vUvAndPoint.zw));
#endif
}

#endif
