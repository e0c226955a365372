// The USB drive, reached under one mount point shared by every user. Each
// successful mount_usb is paired with one unmount_usb. Also the path tests
// and the file open that the drive's users share.
#pragma once

#include <cstdio>
#include <string>

// The folder under which the USB drive is reached.
const char* usb_root();

// Makes sure the mount point exists and counts one more user. On failure
// returns 0 with "Error creating USB mount point." in *error (may be null)
// and leaves the count unchanged.
int mount_usb(std::string* error);

// Counts one user less (never below 0); returns 1.
int unmount_usb();

// The path of a name given relative to the USB drive's root, when it stays on
// the drive: not absolute, no ".." part, and its real path (symbolic links
// followed as far as the path exists) at or below the root's real path,
// through no link that leads nowhere. Empty otherwise, and when the root
// does not exist.
std::string usb_path(const std::string& relative_name);

// Whether folder/name exists (as anything) on the drive; mounts around the test.
int usb_file_exists(const std::string& folder, const std::string& name);

// Whether the path exists when each of its parts may differ from the real
// names in the case of ASCII letters; the first entry that matches wins.
int file_exists_nocase(const std::string& path);

// std::fopen.
std::FILE* open_file(const char* path, const char* mode);
