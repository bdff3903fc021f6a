#pragma once

#include <memory>
#include <vector>

#include "tools/bake/Model/PartMesh.h"
#include "tools/bake/Recipe/Value.h"

namespace tandemere::bake {

/// Where the copies of a part go, relative to its "at": from its "ring", "row", "scatter" or "places".
/// A part with none of them has one copy, in place.
std::vector<Mat4> ReadRepetition(const Value& part, Vec3 ring_axis);

/// The scales that give a part and its reflections in each of the axes that its "mirror" names.
std::vector<Vec3> ReadReflections(const Value& part);

/// Walks a recipe's parts, with their groups, repetitions and references, and adds what they make to a model.
class PartAssembler {
 public:
  /// The model must have its root node and its rig, and outlive the assembler.
  explicit PartAssembler(Model& model) : model_(model) {}

  /// Adds a part, or a whole recipe, which is a part with a few more fields.
  void Add(const Value& part) { AddRepeated(part, {}); }

 private:
  /// Something that other parts are laid on.
  struct Underlay {
    explicit Underlay(Mesh mesh) : Surface(std::move(mesh)), Caster(TrianglesOf(Surface)) {}

    Mesh Surface;
    RayCaster Caster;
  };

  /// What a part inherits from the groups around it.
  struct Context {
    Mat4 Placement{1};
    bake::Style Style;
    int Node = 0;
    int Depth = 0;
    bool OtherSide = false;  ///< Mirrored in x an odd number of times, so left and right are exchanged.
    const Underlay* Target = nullptr;
    int TargetAxis = 2;
  };

  void AddRepeated(const Value& part, const Context& outer);
  void AddCopy(const Value& part, const Mat4& copy, Context context);
  void AddContents(const Value& part, const Context& context);
  void AddShape(const ShapeKind& kind, const Value& part, const Context& context);
  void AddToNode(const Mesh& mesh, int node);
  int AddNode(const std::string& name, const Context& context);
  void Drop(const Value& part, Mat4& placement);
  std::shared_ptr<const Underlay> Ground();

  Model& model_;
  Mesh ground_;
  std::shared_ptr<const Underlay> ground_underlay_;  ///< Made on demand; empty again when the ground grows.
};

/// All the triangles of a part on its own, as one mesh.
Mesh BuildAlone(const Value& part);

/// All the triangles of a model, as one mesh.
Mesh Merged(const Model& model);

}  // namespace tandemere::bake
