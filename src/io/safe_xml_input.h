// libxml2 input callbacks of the "safe:" scheme: XML readers open a file by
// the name "safe:" followed by its path.
#pragma once

int safe_input_match(const char* name);
void* safe_input_open(const char* name);
int safe_input_read(void* file, char* buffer, int length);
int safe_input_close(void* file);

// Registers the four callbacks with libxml2, once per process (later calls
// answer as the first did); false when it refused them.
bool register_safe_xml_input();
