// The standard surface, pressed towards its origin: whole at a _Squash of 0, and gone at 1. It flattens before it
// narrows, and a value below 0 makes it bulge.
property float _Squash = 0;

#define DEFORM(position, normal) position *= max(1.0 - vec3(_Squash * abs(_Squash), _Squash, _Squash * abs(_Squash)), 0.0)
#include "Lit.glsl"
