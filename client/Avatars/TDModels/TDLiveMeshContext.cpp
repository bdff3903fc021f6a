/*
 * Turns the lists of a mesh context into dictionaries by id, using one template for all three
 * kinds of property.
 */
#include "client/Avatars/TDModels/TDLiveMeshContext.h"

#include "platform/core/Errors.h"

namespace tandemere::client {
namespace {

template <class Property>
auto Index(const std::vector<Property>& properties) {
  ByID<decltype(Property::Value)> values;
  for (const auto& [id, value] : properties) {
    if (!values.emplace(id, value).second) throw core::ArgumentError("The id '" + id + "' is listed twice.");
  }
  return values;
}

}  // namespace

// A repeated id in a later list throws after the earlier dictionaries have been replaced.
void TDLiveMeshContext::Init() {
  ColorsDict = Index(ColorsList);
  FloatsDict = Index(FloatsList);
  MaterialsDict = Index(MaterialsList);
}

}  // namespace tandemere::client
