// The names the import and export screens give for the USB drive: a name
// that would lead off the drive is refused, with a message for the user.
#pragma once

#include <initializer_list>
#include <string>

namespace ThreadComm {

// The first of the folder name and the file names in that folder (empty
// file names stand for no file) whose path does not stay on the USB drive
// (usb_path), or null when they all do.
const std::string* first_name_leaving_usb(const std::string& folder_name,
                                          std::initializer_list<const std::string*> file_names);

// Logs the refused name and sets *message (may be null) to the translated
// "Only files and folders on the USB drive can be used.".
void refuse_usb_name(const std::string& name, std::string* message);

}  // namespace ThreadComm
