// Test helpers that stand in for the writer thread: take the next queued
// record and format it.
#pragma once

#include <string>

#include "debuglog/debug_log.h"
#include "thread_comm/message_pool.h"

// Pops the next record (which must be a line) and returns its text.
inline std::string pop_line_text() {
  DebugLogRecord* record = debug_log_pop();
  std::string text = "<not a line>";
  if (record->type == DEBUG_LOG_LINE) {
    const auto* line = reinterpret_cast<DebugLogLine*>(record);
    text = line->to_string(*line);
  }
  release_packet(record);
  return text;
}
