// Finding files by name below a folder, and the folder part of a path.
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
