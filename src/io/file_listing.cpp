#include "io/file_listing.h"

#include <glib.h>
#include <sys/stat.h>

#include "io/directory_reader.h"

namespace {

bool is_real_folder(const std::string &path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void list_matching(const std::string &folder, GRegex *regex, bool full,
                   bool recurse, std::vector<std::string> &out) {
  veltrin::io::DirectoryReader reader(folder);
  while (const char *name = reader.next()) {
    const std::string path = folder + "/" + name;
    if (recurse && is_real_folder(path)) {
      list_matching(path, regex, full, recurse, out);
    } else if (g_regex_match(regex, name, static_cast<GRegexMatchFlags>(0),
                             nullptr)) {
      out.push_back(full ? path : name);
    }
  }
}

} // namespace

void list_files_matching(const std::string &folder, const std::string &pattern,
                         bool full, bool recurse,
                         std::vector<std::string> &out) {
  GRegex *regex =
      g_regex_new(pattern.c_str(), static_cast<GRegexCompileFlags>(0),
                  static_cast<GRegexMatchFlags>(0), nullptr);
  if (regex == nullptr)
    return;
  list_matching(folder, regex, full, recurse, out);
  g_regex_unref(regex);
}

std::string path_dirname(const std::string &path) {
  if (path.size() < 2)
    return path;
  const std::size_t slash = path.rfind('/', path.size() - 2);
  return slash == std::string::npos ? path : path.substr(0, slash);
}
