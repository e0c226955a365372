/*
 * Finds out from the process's status in /proc whether a tracer is attached, and copies text to
 * standard error only if one is.
 */
#include "platform/debugger_output.h"

#include <cstdio>
#include <cstring>

namespace {

bool read_tracer_attached() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return false;
  char line[256];
  bool attached = false;
  static constexpr char kTracer[] = "TracerPid:";
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, kTracer, sizeof kTracer - 1) == 0) {
      long pid = 0;
      // The scan skips the blanks after the label; a pid of 0 means no tracer.
      attached = std::sscanf(line + sizeof kTracer - 1, "%ld", &pid) == 1 && pid != 0;
      break;
    }
  }
  std::fclose(status);
  return attached;
}

}  // namespace

bool debugger_attached() {
  // The first answer is kept, so a debugger attached later goes unnoticed.
  static const bool attached = read_tracer_attached();
  return attached;
}

void debugger_output(const char* text) {
  if (!debugger_attached() || text == nullptr) return;
  std::fputs(text, stderr);
}
