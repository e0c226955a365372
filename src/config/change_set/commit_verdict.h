// What became of a committed change set: whether the manager applied it,
// and whether the configuration in force then reached the disk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config/change_set/validation_result.h"

namespace veltrin::config {

struct CommitVerdict {
  // Applied, or the sentence of the check that refused it.
  ValidationResult commit;
  // Saved, or the save's failure sentence; success when nothing was applied.
  ValidationResult save;
  // The refusal is the change set's own kept failure, which its operations
  // have returned to the editor already.
  bool known_to_editor = false;
  // The sequence number of the configuration the applied commit made
  // current (ConfigRef::sequence); 0 when the manager numbers none.
  uint64_t applied_sequence = 0;

  bool ok() const { return commit.ok && save.ok; }
  // The refusal, else the save's failure; empty when both hold.
  const std::string& sentence() const { return !commit.ok ? commit.message : save.message; }
};

// Receives a change set's verdict once, on the thread that reaches it (the
// manager's, or the releasing thread's when nothing was handed over).
using CommitCallback = std::function<void(const CommitVerdict&)>;

}  // namespace veltrin::config
