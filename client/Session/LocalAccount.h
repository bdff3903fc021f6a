#pragma once

#include <string>

namespace tandemere::client {

/// The local user's account as the session sees it: the session sets it from a join and connects under it. The local
/// user's data, which lies above the session, implements it.
class ILocalAccount {
 public:
  /// Empty until it is first set.
  virtual const std::string& LocalAccountID() const = 0;
  /// A longer id than the local user's data allows is logged and refused.
  virtual void SetAccountID(const std::string& account_id) = 0;

 protected:
  ~ILocalAccount() = default;
};

}  // namespace tandemere::client
