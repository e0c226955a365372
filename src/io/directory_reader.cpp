// Folder listing over GLib's directory reader.
#include "io/directory_reader.h"

#include <glib.h>

namespace veltrin::io {

DirectoryReader::DirectoryReader(const std::string& path) {
  GError* error = nullptr;
  dir_ = g_dir_open(path.c_str(), 0, &error);
  if (dir_ == nullptr) {
    error_ = error != nullptr && error->message != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
  }
}

DirectoryReader::~DirectoryReader() {
  if (dir_ != nullptr) g_dir_close(dir_);
}

const char* DirectoryReader::next() { return dir_ != nullptr ? g_dir_read_name(dir_) : nullptr; }

}  // namespace veltrin::io
