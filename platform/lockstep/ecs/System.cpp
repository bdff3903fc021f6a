/*
 * Names a system after its most derived class, through `typeid`.
 */
#include "platform/lockstep/ecs/System.h"

#include "platform/core/Errors.h"

namespace tandemere::lockstep {

std::string System::Name() const { return core::TypeName(typeid(*this)); }

}  // namespace tandemere::lockstep
