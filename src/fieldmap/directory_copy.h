// Whole folder trees: removed, or copied file by file under the copy lock,
// directly or through the field-map writer.
#pragma once

#include <string>

// Deletes directory and everything in it; links are removed, never
// followed. 0 with "Could not open directory." when a folder cannot be read.
int remove_directory_tree(const std::string& directory, std::string* error);

// Copies the tree of source into destination (made with its parents),
// overwriting files. A link to a folder is skipped, so a link loop ends;
// a link to a file is copied as the file. Stops at the first file that
// fails, with "Error copying file " and its name in *error (may be null).
// Returns 1 when everything was copied.
int copy_directory(const std::string& source, const std::string& destination, std::string* error);

// The same, every file copied by the field-map writer.
int copy_directory_via_writer(const std::string& source, const std::string& destination, std::string* error);
