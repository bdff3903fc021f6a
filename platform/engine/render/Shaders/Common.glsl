// What every shader may use. All colours are sRGB values, and light multiplies them as they are.

layout(std140) uniform ViewData {
  mat4 uViewProjection;
  mat4 uWorldToShadow;
  vec4 uCameraPosition;  // w: 1 for a perspective view, 0 for an orthographic one
  vec4 uCameraRight;
  vec4 uCameraUp;
  vec4 uCameraForward;
  vec4 uToLight;         // w: shadow strength
  vec4 uLightColor;
  vec4 uAmbientAbove;
  vec4 uAmbientBelow;
  vec4 uHazeColor;       // a: the most that haze covers
  vec4 uHazeRange;       // x: start, y: 1 / length
  vec4 uShadowTexel;     // a texel's size, x: in the shadow map, y: in the world
  vec4 uTime;            // x: seconds
};

#if VERTEX

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aReplace;
layout(location = 5) in uvec4 aBones;
layout(location = 6) in vec4 aWeights;
layout(location = 7) in vec4 aExtra0;
layout(location = 8) in vec4 aExtra1;
layout(location = 9) in vec4 aExtra2;

uniform mat4 uModel;

// The ghost pass draws a mesh twice and needs the same depths both times.
invariant gl_Position;

#if SKINNED
// Three rows for each bone.
layout(std140) uniform SkinData { vec4 uBoneRows[192]; };

mat3x4 BoneRows(uint bone) {
  uint row = bone * 3u;
  return mat3x4(uBoneRows[row], uBoneRows[row + 1u], uBoneRows[row + 2u]);
}
#endif

// Takes a point and a normal from the mesh's space to the world.
void ToWorld(inout vec3 position, inout vec3 normal) {
#if SKINNED
  mat3x4 rows = BoneRows(aBones.x) * aWeights.x;
#if SKINNED > 1
  rows += BoneRows(aBones.y) * aWeights.y;
#endif
#if SKINNED > 2
  rows += BoneRows(aBones.z) * aWeights.z + BoneRows(aBones.w) * aWeights.w;
#endif
  position = vec4(position, 1.0) * rows;
  normal = normalize(vec4(normal, 0.0) * rows);
#else
  position = (uModel * vec4(position, 1.0)).xyz;
  // The cofactors keep normals upright under uneven scale; the sign undoes a mirroring.
  vec3 x = uModel[0].xyz, y = uModel[1].xyz, z = uModel[2].xyz;
  mat3 cofactors = mat3(cross(y, z), cross(z, x), cross(x, y));
  normal = normalize(cofactors * normal) * (dot(x, cofactors[0]) < 0.0 ? -1.0 : 1.0);
#endif
}

// The world position of a point in a plane that stands at the object's origin, has its scale and faces the camera.
vec3 BillboardPosition(vec2 point) {
  return uModel[3].xyz + uCameraRight.xyz * (point.x * length(uModel[0].xyz)) +
         uCameraUp.xyz * (point.y * length(uModel[1].xyz));
}

vec3 ToCamera(vec3 position) {
  return normalize(mix(-uCameraForward.xyz, uCameraPosition.xyz - position, uCameraPosition.w));
}

// How much of a point the haze covers.
float Haze(vec3 position) {
  float depth = clamp((distance(position, uCameraPosition.xyz) - uHazeRange.x) * uHazeRange.y, 0.0, 1.0);
  return uHazeColor.a * depth * (2.0 - depth);
}

#else

layout(location = 0) out vec4 oColor;

#if CLIPPED
uniform vec4 uClip;
#endif

// How much of the pixel at a point of the batch's own plane lies inside its clip rectangle.
float ClipCoverage(vec2 point) {
#if CLIPPED
  vec2 inside = clamp(min(point - uClip.xy, uClip.zw - point) / fwidth(point) + 0.5, 0.0, 1.0);
  return inside.x * inside.y;
#else
  return 1.0;
#endif
}

#endif
