// The report of a full data storage. The writers of the data files (field
// maps, coverage tiles, the system log) hand every failed write's errno to
// note_write_error; the first ENOSPC of the run tells the operator through
// the notice installed at start-up. Any thread.
#pragma once

#include <string>

namespace veltrin::io {

class StorageFullNotice {
 public:
  virtual ~StorageFullNotice() = default;
  // Tells the operator that the data storage is full; called at most once
  // per run, on the thread whose write failed, and must not wait.
  virtual void storage_full() = 0;
};

// Installs the notice (null: none) and arms it: the next ENOSPC raises it.
void set_storage_full_notice(StorageFullNotice* notice);

// On ENOSPC, the first time in the run (with a notice installed): logs the
// path and raises the notice. Other errors are the writers' to report.
void note_write_error(int error_number, const std::string& path);

// Whether the notice was raised since it was installed.
bool storage_full_noticed();

}  // namespace veltrin::io
