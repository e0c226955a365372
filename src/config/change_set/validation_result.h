// The outcome of checking or applying a configuration change: ok, or not
// ok with a message for the user.
#pragma once

#include <string>
#include <utility>

namespace veltrin::config {

struct ValidationResult {
  bool ok = true;
  std::string message;

  static ValidationResult success() { return {}; }
  static ValidationResult failure(std::string text) { return {false, std::move(text)}; }
};

}  // namespace veltrin::config
