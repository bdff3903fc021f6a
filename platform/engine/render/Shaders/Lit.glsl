// The standard surface: vertex colours with two replaceable ones, an optional texture, rim light, gloss and haze.
// A shader that includes this file may first define DEFORM(position, normal) to move vertices in the mesh's space.
#include "Common.glsl"
#include "Lighting.glsl"

property vec4 _Color = vec4(1, 1, 1, 1);
property vec4 _ColortoAdd = vec4(0, 0, 0, 0);
property vec4 _Replace_To_1 = vec4(1, 1, 1, 1);
property vec4 _Replace_To_2 = vec4(1, 1, 1, 1);
property float _SwapReplacement = 0;
property vec4 _RimColor = vec4(1, 1, 1, 1);
property vec4 _RimDir = vec4(0.7, -0.5, 2, 0);
property float _RimMin = 0.61;
property float _RimMax = 1.05;
property float _RimStrength = 0;
property float _Gloss = 0;
// The share of full sunlight that surfaces facing the camera get even in shade, which keeps faces bright.
property float _FrontLight = 0;
property vec4 _MainTex_ST = vec4(1, 1, 0, 0);

varying vec4 vShade;  // the colour in full shadow, and the opacity
varying vec4 vSun;    // what full sunlight adds, and how far the surface turns away from the rim direction
// Handed on by the vertex, so that the fragment reads no property: in a merged draw, reading one costs a lookup.
flat varying vec4 vRimColor;
flat varying float vRimStrength;
#if TEXTURED
varying vec3 vUv;     // z: haze
#endif

#if VERTEX

void main() {
  vec3 position = aPosition;
  vec3 normal = aNormal;
#ifdef DEFORM
  DEFORM(position, normal);
#endif
  ToWorld(position, normal);
  gl_Position = uViewProjection * vec4(position, 1.0);
  PrepareShadow(position, normal);

  vec2 replace = mix(aReplace, aReplace.yx, _SwapReplacement);
  vec3 replaced = vec3(1.0 - replace.x - replace.y) + _Replace_To_1.rgb * replace.x + _Replace_To_2.rgb * replace.y;
  vec4 albedo = aColor * _Color * vec4(replaced, 1.0);

  vec3 toCamera = ToCamera(position);
  float highlight = max(dot(normal, normalize(toCamera + uToLight.xyz)), 0.0);
  vec3 ambient = AmbientLight(normal);
  vec3 tint = ShadeTint(albedo.rgb, ambient);
  vec3 fullSun = albedo.rgb * uLightColor.rgb - tint;
  float front = _FrontLight * max(dot(normal, toCamera), 0.0);
  vec3 shade = albedo.rgb * ambient + tint + fullSun * front + _ColortoAdd.rgb;
  vec3 sun = fullSun * (1.0 - front) * SunFacing(normal);
  sun += uLightColor.rgb * (_Gloss * 3.0 * pow(highlight, 12.0));

  // The rim direction is in the camera's space, and puts the rim on the side of its x and opposite its y.
  vec3 rimAxis = normalize(mat3(uCameraRight.xyz, -uCameraUp.xyz, -toCamera) * _RimDir.xyz + 1e-6);
  float rim = (1.0 + dot(normal, rimAxis) - _RimMin) / max(_RimMax - _RimMin, 1e-4);

  float haze = Haze(position);
#if TEXTURED
  vUv = vec3(aUv * _MainTex_ST.xy + _MainTex_ST.zw, haze);
#else
  shade = mix(shade, uHazeColor.rgb, haze);
  sun *= 1.0 - haze;
#endif
  vShade = vec4(shade, albedo.a);
  vSun = vec4(sun, rim);
  vRimColor = _RimColor;
  vRimStrength = _RimStrength;
}

#else

uniform sampler2D _MainTex;

void main() {
  vec4 color = vec4(vShade.rgb + vSun.rgb * SunShare(), vShade.a);
#if TEXTURED
  color *= texture(_MainTex, vUv.xy);
  color.rgb = mix(color.rgb, uHazeColor.rgb, vUv.z);
#endif
  // Tinted by the surface, so that dark hair gets a sheen and not a white outline.
  float rim = smoothstep(0.0, 1.0, vSun.a) * vRimStrength * vRimColor.a;
  color.rgb += vRimColor.rgb * (color.rgb * 0.6 + 0.4) * rim;
#if OPAQUE
  color.a = 1.0;
#endif
  oColor = color;
}

#endif
