// Debug lines that show raw bytes. The record keeps its own copy of the
// bytes, so the caller may reuse its buffer at once; the writer thread
// renders them as a hex dump when it writes the line.
#pragma once

#include <cstdint>
#include <span>

// Queues a line whose format holds the time conversion (DLOG_TS) and one
// "%s", which prints the bytes as hex_dump_text. Never blocks.
void debug_log_text(const char* format, int64_t time_us, std::span<const uint8_t> bytes);
