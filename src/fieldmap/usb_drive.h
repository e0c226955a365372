// The USB drive, reached under one mount point shared by every user. Each
// successful mount_usb is paired with one unmount_usb.
#pragma once

#include <string>

// The folder under which the USB drive is reached.
const char* usb_root();

// Makes sure the mount point exists and counts one more user. On failure
// returns 0 with "Error creating USB mount point." in *error (may be null)
// and leaves the count unchanged.
int mount_usb(std::string* error);

// Counts one user less (never below 0); returns 1.
int unmount_usb();
