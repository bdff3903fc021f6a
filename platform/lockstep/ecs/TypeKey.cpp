/*
 * Hands out consecutive numbers from 0, one for each call.
 */
#include "platform/lockstep/ecs/TypeKey.h"

namespace tandemere::lockstep {

int detail::NextTypeKey() {
  static int count = 0;
  return count++;
}

}  // namespace tandemere::lockstep
