#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace tandemere::client {

template <class T = void>
class Result;

/// The outcome of a call to a host service: success, or failure with a text.
template <>
class Result<void> {
 public:
  static Result Success() { return Result(true, ""); }
  static Result Failure(std::string message) { return Result(false, std::move(message)); }

  /// The first failure, or a success when there is none.
  static Result Combine(std::initializer_list<Result> results) {
    for (const Result& result : results) {
      if (result.IsFailure()) return result;
    }
    return Success();
  }

  bool IsSuccess() const { return is_success_; }
  bool IsFailure() const { return !is_success_; }
  /// Empty on success.
  const std::string& Error() const { return error_; }

 private:
  Result(bool is_success, std::string error) : is_success_(is_success), error_(std::move(error)) {}

  bool is_success_;
  std::string error_;
};

/// An outcome with a value, which is `T{}` on failure.
template <class T>
class Result : public Result<> {
 public:
  static Result Success(T value) { return Result(Result<>::Success(), std::move(value)); }
  static Result Failure(std::string message) { return Result(Result<>::Failure(std::move(message)), T{}); }

  const T& Value() const { return value_; }

 private:
  Result(Result<> outcome, T value) : Result<>(std::move(outcome)), value_(std::move(value)) {}

  T value_;
};

}  // namespace tandemere::client
