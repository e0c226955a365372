// Requests to the field-map writer, which owns the field-map folders: copy
// a file, delete one (both wait for its answer), or note a new one.
#pragma once

#include <string>

// 1 when the writer copied source to destination. On failure 0, with the
// writer's text in *error when given. Fails at once, without a text, when
// the bus no longer delivers or on the writer's own thread.
int request_field_map_file_copy(std::string* error, const std::string& source, const std::string& destination);

// 1 when the writer deleted the file; otherwise as the copy request. A
// writer that has not answered within two seconds fails it, with the text
// "The field-map writer did not answer.".
int request_field_map_file_delete(const std::string& path, std::string* error);

// Tells the writer that path was created; never waits.
void notify_field_map_file_created(const std::string& path);
