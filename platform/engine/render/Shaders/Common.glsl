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

#if MERGED
// One call draws several parts, each with rows of its own: its model matrix by columns, whether bones move it, then
// its properties. A part is told by its vertices in a merged mesh, or by the instance. The vertex stage must place
// its vertices through ToWorld or uModel, which pass the part on to the fragment stage.
layout(std140) uniform PartData { vec4 uPartRows[MAX_PART_ROWS]; };
layout(location = 10) in uint aPart;
flat out int vPartBase;

int PartBase() { return (int(aPart) + gl_InstanceID) * PART_STRIDE; }
#define PART_BASE PartBase()

mat4 PartModel() {
  int base = PART_BASE;
  vPartBase = base;
  return mat4(uPartRows[base], uPartRows[base + 1], uPartRows[base + 2], uPartRows[base + 3]);
}
#define uModel PartModel()
#else
uniform mat4 uModel;
#endif

// The ghost pass draws a mesh twice and needs the same depths both times.
invariant gl_Position;

#if SKINNED
// Three rows for each bone.
layout(std140) uniform SkinData { vec4 uBoneRows[192]; };

mat3x4 BoneRows(uint bone) {
  uint row = bone * 3u;
  return mat3x4(uBoneRows[row], uBoneRows[row + 1u], uBoneRows[row + 2u]);
}

void SkinToWorld(inout vec3 position, inout vec3 normal) {
  mat3x4 rows = BoneRows(aBones.x) * aWeights.x;
#if SKINNED > 1
  rows += BoneRows(aBones.y) * aWeights.y;
#endif
#if SKINNED > 2
  rows += BoneRows(aBones.z) * aWeights.z + BoneRows(aBones.w) * aWeights.w;
#endif
  position = vec4(position, 1.0) * rows;
  normal = normalize(vec4(normal, 0.0) * rows);
}
#endif

void ModelToWorld(inout vec3 position, inout vec3 normal) {
  mat4 model = uModel;
  position = (model * vec4(position, 1.0)).xyz;
  // The cofactors keep normals upright under uneven scale; the sign undoes a mirroring.
  vec3 x = model[0].xyz, y = model[1].xyz, z = model[2].xyz;
  mat3 cofactors = mat3(cross(y, z), cross(z, x), cross(x, y));
  normal = normalize(cofactors * normal) * (dot(x, cofactors[0]) < 0.0 ? -1.0 : 1.0);
}

// Takes a point and a normal from the mesh's space to the world.
void ToWorld(inout vec3 position, inout vec3 normal) {
#if MERGED
  vPartBase = PART_BASE;
#endif
#if SKINNED && MERGED
  // The rigid parts of a figure, such as those that hang from its head, share the call of its skinned ones.
  if (uPartRows[PART_BASE + 4].x > 0.5) {
    SkinToWorld(position, normal);
  } else {
    ModelToWorld(position, normal);
  }
#elif SKINNED
  SkinToWorld(position, normal);
#else
  ModelToWorld(position, normal);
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

#if MERGED
layout(std140) uniform PartData { vec4 uPartRows[MAX_PART_ROWS]; };
flat in int vPartBase;
#define PART_BASE vPartBase
#endif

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
