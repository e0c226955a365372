#include "io/storage_full.h"

#include <cerrno>
#include <mutex>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::io {
namespace {

struct StorageFullState {
  std::mutex mutex;
  StorageFullNotice* notice = nullptr;
  bool noticed = false;
};

StorageFullState& storage_full_state() {
  static StorageFullState state;
  return state;
}

}  // namespace

void set_storage_full_notice(StorageFullNotice* notice) {
  StorageFullState& state = storage_full_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.notice = notice;
  state.noticed = false;
}

void note_write_error(int error_number, const std::string& path) {
  if (error_number != ENOSPC) return;
  StorageFullState& state = storage_full_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  if (state.noticed || state.notice == nullptr) return;
  state.noticed = true;
  debug_printf(DLOG_TS "The data storage is full: %s could not be written\n", get_current_time_us(), path.c_str());
  state.notice->storage_full();
}

bool storage_full_noticed() {
  StorageFullState& state = storage_full_state();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.noticed;
}

}  // namespace veltrin::io
