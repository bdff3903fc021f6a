// Soft sunlight over coloured ambient light. Light is worked out for each vertex; a fragment only looks up its shadow.

#if SHADOW_TAPS
varying vec3 vShadowPoint;
#endif

#if VERTEX

vec3 AmbientLight(vec3 normal) { return mix(uAmbientBelow.rgb, uAmbientAbove.rgb, normal.y * 0.5 + 0.5); }

// Wrapped a little way round the form, so that round shapes have no hard edge between light and shade.
float SunFacing(vec3 normal) { return smoothstep(-0.3, 0.85, dot(normal, uToLight.xyz)); }

// What a painter does to keep shade from going grey: deepens the surface's own hue, and lets in a little of the sky.
vec3 ShadeTint(vec3 albedo, vec3 ambient) {
  vec3 hue = albedo / max(max(albedo.r, albedo.g), max(albedo.b, 1e-3));
  return ambient * (albedo * (hue - 1.0) * 0.3 + vec3(0.0, 0.02, 0.09) * (1.0 - albedo));
}

void PrepareShadow(vec3 position, vec3 normal) {
#if SHADOW_TAPS
  // Looking up from just above the surface keeps it from shadowing itself, most of all where the light grazes it.
  float facing = dot(normal, uToLight.xyz);
  float lift = uShadowTexel.y * (0.6 + 1.9 * sqrt(max(1.0 - facing * facing, 0.0)));
  vShadowPoint = (uWorldToShadow * vec4(position + normal * lift, 1.0)).xyz;
#endif
}

#else

#if SHADOW_TAPS
uniform highp sampler2DShadow uShadowMap;

float ShadowTap(float x, float y) { return textureLod(uShadowMap, vec3(x, y, vShadowPoint.z), 0.0); }

// An even blur, three texels wide. A tap blends two texels each way, so four well-placed taps read all sixteen.
float SoftShadow() {
  vec2 texel = vShadowPoint.xy / uShadowTexel.x - 0.5;
  vec2 part = fract(texel);
  vec2 base = texel - part;
  vec2 low = (base - 0.5 + 1.0 / (2.0 - part)) * uShadowTexel.x;
  vec2 high = (base + 1.5 + part / (1.0 + part)) * uShadowTexel.x;
  vec2 share = (1.0 + part) / 3.0;
  return mix(mix(ShadowTap(low.x, low.y), ShadowTap(high.x, low.y), share.x),
             mix(ShadowTap(low.x, high.y), ShadowTap(high.x, high.y), share.x), share.y);
}
#endif

// The share of the sunlight that reaches this fragment.
float SunShare() {
#if SHADOW_TAPS
  float lit = SHADOW_TAPS > 1 ? SoftShadow() : ShadowTap(vShadowPoint.x, vShadowPoint.y);
  vec2 fromCentre = abs(vShadowPoint.xy - 0.5);
  float inside = clamp((0.5 - max(fromCentre.x, fromCentre.y)) * 25.0, 0.0, 1.0);
  return 1.0 - (1.0 - lit) * inside * uToLight.w;
#else
  return 1.0;
#endif
}

#endif
