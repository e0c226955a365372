// File: a path with file-system operations (tests, size and time, folder
// creation, removal, renaming, listing through filters and actions, relative
// paths). Paths use "/"; names go to GLib's file functions as UTF-8.
// Failures are reported by the results; nothing throws.
#pragma once

#include <glib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace veltrin::io {

class File {
 public:
  using Filter = std::function<bool(const File&)>;
  using Action = std::function<bool(File&&)>;

  explicit File(std::string path);
  File(const std::string& directory, const std::string& name);
  File(const File& directory, const std::string& name);
  File(const File&) = default;
  File(File&&) = default;
  File& operator=(const File&) = default;
  File& operator=(File&&) = default;
  virtual ~File();

  virtual bool exists() const;
  // Creates this one folder (mode 0777); true on success.
  virtual bool makeDirectory() const;
  // Creates the folder with every missing parent; false when the path
  // already exists.
  virtual bool makeDirectories() const;
  // Removes the path; with recursive, a folder's entries first. Symbolic
  // links are removed themselves, never followed. True when the path itself
  // was removed.
  virtual bool remove(bool recursive) const;
  // Renames the file and takes the new path whether or not that succeeded.
  virtual bool rename(const std::string& new_path);

  const std::string& path() const { return path_; }
  // The part after the last "/", or the whole path without one.
  std::string name() const;
  // The part before the last "/"; "/" when that is empty or there is none.
  std::string parentPath() const;
  File parent() const;

  // From a status query; 0 when it fails.
  int64_t size() const;
  int64_t modificationTimeUs() const;

  bool test(GFileTest flags) const;
  bool isFile() const;
  bool isSymlink() const;
  bool isDirectory() const;

  // Calls action with every folder entry that passes filter, while action
  // returns true. A folder that cannot be opened gets a GLib debug message.
  void walk(const Action& action, const Filter& filter) const;
  int count(const Filter& filter) const;

  // This path relative to base: "/.." for each of base's components left
  // after the common front, then "/" and each of ours ("" when equal).
  std::string relativeTo(const File& base) const;

  struct filter_exists {
    bool operator()(const File& entry) const;
  };
  struct filter_file {
    bool operator()(const File& entry) const;
  };
  struct filter_path_prefix {
    explicit filter_path_prefix(std::string text) : prefix(std::move(text)) {}
    bool operator()(const File& entry) const;
    std::string prefix;
  };
  struct filter_not {
    explicit filter_not(Filter inner_filter) : inner(std::move(inner_filter)) {}
    bool operator()(const File& entry) const;
    Filter inner;
  };
  struct filter_and {
    explicit filter_and(std::vector<Filter> all) : filters(std::move(all)) {}
    bool operator()(const File& entry) const;
    std::vector<Filter> filters;
  };

 private:
  std::string path_;
};

}  // namespace veltrin::io
