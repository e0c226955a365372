// A copy of diagnostic lines for an attached debugger. Nothing is written
// when no debugger (tracer) is attached to the process.
#pragma once

// True when a tracer such as gdb is attached; read once per process.
bool debugger_attached();

// Writes text to the debugger's view (standard error of the traced process).
void debugger_output(const char* text);
