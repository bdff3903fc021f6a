/*
 * Gives each Trackable a flag on the heap, which is deleted by the Release that brings its count
 * to zero.
 */
#include "platform/core/Handle.h"

#include "platform/core/Errors.h"

namespace tandemere::core {

void Liveness::Release() {
  if (--flag_->References == 0) delete flag_;
}

Trackable::Trackable() { life_.flag_ = new Liveness::Flag; }

Trackable::~Trackable() { ExpireHandles(); }

void ThrowEmptyHandle() { throw InvalidOperationError("The object is missing or has been destroyed."); }

}  // namespace tandemere::core
