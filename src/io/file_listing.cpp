#include "io/file_listing.h"

#include <glib.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "io/directory_reader.h"

namespace {

bool is_path_separator(char c) { return c == '/' || c == '\\'; }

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

std::string path_normalize(const std::string &path) {
  std::size_t end = path.size();
  while (end > 0 && is_path_separator(path[end - 1]))
    --end;
  return path.substr(0, end);
}

void path_append(std::string &path, const std::string &name) {
  if (!path.empty() && !is_path_separator(path.back()))
    path += '/';
  path += name;
}

std::string path_join(const std::string &path, const std::string &name) {
  std::string joined = path;
  path_append(joined, name);
  return joined;
}

std::string path_basename(const std::string &path) {
  const std::string after_slash = path.substr(path.rfind('/') + 1);
  return after_slash.substr(after_slash.rfind('\\') + 1);
}

std::string path_extension(const std::string &path) {
  const std::string name = path_basename(path);
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string path_stem(const std::string &path) {
  const std::string name = path_basename(path);
  return name.substr(0, name.rfind('.'));
}

bool path_is_directory(const std::string &path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}
