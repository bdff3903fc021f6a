#pragma once

#include "client/Prelude.h"

namespace tandemere::client {

/// Points from one object to a component elsewhere, such as from a collider to its owner. Content names a subclass.
template <class T>
class ComponentReference : public Component {
 public:
  static void Describe(Fields<ComponentReference>& fields) {
    fields.Authored("reference", &ComponentReference::reference_);
  }

  /// Null when it was never set, or has been destroyed.
  T* Reference() const { return reference_; }
  void SetReference(T* reference) { reference_ = reference; }

 private:
  Handle<T> reference_;
};

}  // namespace tandemere::client
