// Finding files by name below a folder, and the text operations on paths
// ("/" is the separator they add; some also take "\\" for one).
#pragma once

#include <string>
#include <vector>

// Appends, in the order the file system gives them, the entries of folder
// whose names match the GLib regular expression pattern: as folder + "/" +
// name when full is set, else the bare name. With recurse, an entry that is
// a folder (a symbolic link is never taken for one) is searched in turn,
// depth first, and is not matched itself. A folder that cannot be opened,
// or a pattern that does not compile, adds nothing.
void list_files_matching(const std::string &folder, const std::string &pattern,
                         bool full, bool recurse,
                         std::vector<std::string> &out);

// The text before the last "/" that is not the path's last character; the
// whole path when there is none.
std::string path_dirname(const std::string &path);

// The path without its trailing "/" and "\\" characters.
std::string path_normalize(const std::string &path);
// Appends name to path, with a "/" between them unless path is empty or
// already ends in "/" or "\\"; a separator that name begins with is kept.
void path_append(std::string &path, const std::string &name);
// A copy of path with name appended as path_append does.
std::string path_join(const std::string &path, const std::string &name);
// The text after the last "/", then of that the text after the last "\\".
std::string path_basename(const std::string &path);
// The text after the last "." of the base name; empty when it has none.
std::string path_extension(const std::string &path);
// The base name up to its last "."; the whole base name when it has none.
std::string path_stem(const std::string &path);
// True when path names an existing folder (a link to one counts).
bool path_is_directory(const std::string &path);
