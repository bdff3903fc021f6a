/*
 * Finds, makes and frees services. A lookup goes from Find through FindAll to Make, which creates
 * an object on first use and injects it, and so may start further lookups. Batch wraps each
 * creation and queues activations in the root container, so that they run when the outermost batch
 * ends. Build must come before Initialize and Tick, since it fills the lists that they and Dispose
 * walk.
 */
#include "platform/di/Container.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace tandemere::di {
namespace {

std::string NameOf(const TypeKey& key) {
  std::string name = core::TypeName(key.PointerType);
  name.pop_back();
  return name;
}

const Binding::Contract* ContractFor(const Binding& binding, const TypeKey& key) {
  const auto contract = std::ranges::find(binding.Contracts, &key, &Binding::Contract::Key);
  return contract == binding.Contracts.end() ? nullptr : &*contract;
}

}  // namespace

Container::Container(Container* parent) : parent_(parent), root_(parent ? parent->root_ : *this) {}

Container::~Container() {
  Dispose();
  // A service is listed after those that it was given, so this frees users before what they use.
  while (!owned_.empty()) {
    const auto service = std::move(owned_.back());
    owned_.pop_back();
  }
}

// Each binding has its own allocation, because binders and queued callbacks hold references that
// must survive growth of the list.
Binding& Container::Add() { return *bindings_.emplace_back(std::make_unique<Binding>()); }

void* Container::Find(const TypeKey& key, bool required, const std::type_info* asker) {
  const auto refuse = [&](std::string_view problem) {
    const std::string who = asker ? ", which " + core::TypeName(*asker) + " needs" : "";
    return core::InvalidOperationError(core::Format("There is {0} of {1}{2}.", problem, NameOf(key), who));
  };
  for (Container* container = this; container; container = container->parent_) {
    const std::vector<void*> found = container->FindAll(key, false);
    // Ambiguity throws even when the binding is optional. A single match here hides any in the
    // ancestors.
    if (found.size() > 1) throw refuse("more than one binding");
    if (!found.empty()) return found.front();
  }
  if (required) throw refuse("no binding");
  return nullptr;
}

std::vector<void*> Container::FindAll(const TypeKey& key, bool inherited) {
  std::vector<void*> found;
  // By index: making a service may add bindings.
  for (size_t i = 0; i < bindings_.size(); ++i) {
    // Cast turns the address of the concrete object into that of the requested base, which can
    // differ.
    if (const auto* contract = ContractFor(*bindings_[i], key)) found.push_back(contract->Cast(Make(*bindings_[i])));
  }
  if (inherited && parent_) std::ranges::copy(parent_->FindAll(key, true), std::back_inserter(found));
  return found;
}

void* Container::Make(Binding& binding) {
  if (binding.Object) return binding.Object;
  if (!binding.Provide) throw core::InvalidOperationError(NameOf(*binding.Concrete) + " is bound without a source.");
  if (std::exchange(binding.Providing, true)) {
    throw core::InvalidOperationError(NameOf(*binding.Concrete) + " is needed by its own factory.");
  }
  Batch([&] {
    Instance instance;
    try {
      instance = binding.Provide(*this);
      // Set before injection so that cycles end: when two services need each other, the second
      // one's injection finds this pointer instead of calling Provide again.
      binding.Object = instance.Object;
      if (instance.Inject) instance.Inject(*this);
    } catch (...) {
      // Others may already point to the half-made object, so it is kept, but it is never handed out again.
      owned_.push_back(std::move(instance.Owner));
      binding.Object = nullptr;
      // Lets a later request call Provide afresh.
      binding.Providing = false;
      throw;
    }
    // Added only after injection, so services made during it are already listed and will be freed
    // later than this one.
    owned_.push_back(std::move(instance.Owner));
    if (instance.Activate) root_.activations_.push_back(std::move(instance.Activate));
    if (binding.Instantiated) root_.activations_.push_back([&binding] { binding.Instantiated(binding.Object); });
  });
  return binding.Object;
}

void Container::Batch(const std::function<void()>& work) {
  ++root_.batch_depth_;
  std::exception_ptr error;
  try {
    work();
  } catch (...) {
    // Held back so that the depth is restored and whatever was completed still gets activated.
    error = std::current_exception();
  }
  if (--root_.batch_depth_ == 0) {
    // The queue is emptied first, because an activation may make services itself. That opens a new
    // outermost batch, which must not alter the list being walked.
    for (const auto& activate : std::exchange(root_.activations_, {})) core::Guarded(activate);
  }
  if (error) std::rethrow_exception(error);
}

void Container::RefuseRepeatedSingles() const {
  for (const auto& binding : bindings_) {
    const auto same_type = [&](const auto& other) { return other->Concrete == binding->Concrete; };
    // The count includes the binding itself. One single and one cached binding of the same type
    // are refused too.
    if (binding->Single && std::ranges::count_if(bindings_, same_type) > 1) {
      throw core::InvalidOperationError(NameOf(*binding->Concrete) + " is bound as single, but more than once.");
    }
  }
}

void Container::Build() {
  RefuseRepeatedSingles();
  Batch([this] {
    for (size_t i = 0; i < bindings_.size(); ++i) {
      if (bindings_[i]->Eager) Make(*bindings_[i]);
    }
    // These lookups also make lazy services that are bound to the three interfaces.
    initializables_ = FindAll(kKeyOf<IInitializable>, false);
    ticking_ = FindAll(kKeyOf<ITicking>, false);
    disposables_ = FindAll(kKeyOf<IDisposable>, false);
  });
}

void Container::Initialize() {
  for (void* service : std::exchange(initializables_, {})) {
    core::Guarded([&] { static_cast<IInitializable*>(service)->Initialize(); });
  }
}

void Container::Tick() {
  // The size is read anew each round, so the loop ends if a service disposes the container from
  // its Tick.
  for (size_t i = 0; i < ticking_.size(); ++i) core::Guarded([&] { static_cast<ITicking*>(ticking_[i])->Tick(); });
}

void Container::Dispose() {
  ticking_.clear();
  while (!disposables_.empty()) {
    auto* service = static_cast<IDisposable*>(disposables_.back());
    // Taken off before the call, so that another Dispose, such as the destructor's, won't reach it
    // again.
    disposables_.pop_back();
    core::Guarded([&] { service->Dispose(); });
  }
}

}  // namespace tandemere::di
