#pragma once

#include "client/Shell/Prelude.h"
#include "platform/runner/EntityViewUpdater.h"

namespace tandemere::client {

/// The view updater of the maps with one character for each player.
class InjectingEntityViewUpdater final : public runner::EntityViewUpdater {
 public:
  static void Describe(Fields<InjectingEntityViewUpdater>& fields) { fields.Inherit<runner::EntityViewUpdater>(); }
};

}  // namespace tandemere::client
