// Test helpers that stand in for the debug-log writer thread: they take the
// queued records off the queue and format them.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "thread_comm/message_pool.h"

// Pops the next record and returns its text ("<not a line>" for a control record).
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

// The debug-log lines queued since the last call, times stripped.
inline std::vector<std::string> take_log_lines() {
  static const char kMarker[] = "--- end of test lines ---";
  debug_printf(DLOG_TS "%s\n", int64_t{0}, kMarker);
  std::vector<std::string> lines;
  for (;;) {
    const std::string text = pop_line_text();
    if (text.find(kMarker) != std::string::npos) return lines;
    const std::size_t colon = text.find(": ");
    if (colon != std::string::npos) lines.push_back(text.substr(colon + 2));
  }
}

// The same without their line ends.
inline std::vector<std::string> take_log_line_texts() {
  std::vector<std::string> lines = take_log_lines();
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
  }
  return lines;
}

// What the writer thread writes for a line record: its print routine's output.
inline std::string printed_line_text(const DebugLogLine& line) {
  std::FILE* file = std::tmpfile();
  line.print(file, line);
  std::rewind(file);
  std::string text;
  char buffer[256];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return text;
}

// How many of lines contain part.
inline int count_lines_containing(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}
