/*
 * Tells which GLib sources were attached to the default main context during a test and are still
 * there, and fails that test with a list of them. Source ids mark the time: a throwaway source
 * shows where the counter stands at the start and again at the end, and each id in between is
 * looked up. A source that is found is put into words, its callback's address being resolved to a
 * name through dladdr and addr2line.
 */
#include "support/pending_sources.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The name of the function at the offset of the binary, by its symbols
// (addr2line, which knows the functions no binary exports too); empty when
// none names it.
std::string function_name(const char* file, const char* offset) {
  const char* command[] = {"addr2line", "-f", "-C", "-e", file, offset, nullptr};
  gchar* out = nullptr;
  gint status = 0;
  const bool ran = g_spawn_sync(nullptr, const_cast<gchar**>(command), nullptr,
                                static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL), nullptr,
                                nullptr, &out, nullptr, &status, nullptr);
  std::string name = ran && out != nullptr ? out : "";
  g_free(out);
  // With -f the function's name comes on the first line and the source position on the second, so
  // only the first is kept.
  name = name.substr(0, name.find('\n'));
  return name == "??" ? "" : name;
}

// The function's name and its file and offset in the binary (addr2line -e
// FILE OFFSET names it again).
std::string code_location(void* function) {
  Dl_info info{};
  if (function == nullptr || dladdr(function, &info) == 0 || info.dli_fname == nullptr) return "unknown code";
  char offset[32];
  // The offset is counted from where the binary is loaded: a function at 0x7f0000401a30 in a
  // binary loaded at 0x7f0000400000 gives 0x1a30.
  std::snprintf(offset, sizeof offset, "0x%zx",
                static_cast<std::size_t>(static_cast<char*>(function) - static_cast<char*>(info.dli_fbase)));
  const std::string where = std::string(info.dli_fname) + "+" + offset;
  std::string name = function_name(info.dli_fname, offset);
  // The symbol dladdr found is only the second choice, since it may be an exported neighbour of a
  // function that isn't exported.
  if (name.empty() && info.dli_sname != nullptr) name = info.dli_sname;
  return name.empty() ? where : name + " (" + where + ")";
}

std::string describe(GSource* source) {
  std::string kind = "source";
  // GLib gives its timeouts and its idles one function table each, so the table's address tells
  // the kind.
  if (source->source_funcs == &g_timeout_funcs) kind = "timeout";
  if (source->source_funcs == &g_idle_funcs) kind = "idle";
  const char* name = g_source_get_name(source);
  if (name != nullptr) kind += std::string(" \"") + name + "\"";
  kind += " of priority " + std::to_string(g_source_get_priority(source));
  // A source that was never given a callback has no callback table, and its description goes
  // without the code.
  if (source->callback_funcs != nullptr && source->callback_funcs->get != nullptr) {
    GSourceFunc func = nullptr;
    gpointer data = nullptr;
    source->callback_funcs->get(source->callback_data, source, &func, &data);
    kind += " calling " + code_location(reinterpret_cast<void*>(func));
  }
  const gint64 ready = g_source_get_ready_time(source);
  // Ready times are monotonic microseconds, -1 when none is set: 12,500,000 at a clock of
  // 2,500,000 reads "due in 10000 ms".
  if (ready >= 0) kind += " due in " + std::to_string((ready - g_get_monotonic_time()) / 1000) + " ms";
  return kind;
}

// GDK's source of the X server's events, which lasts as long as the display.
bool is_display_event_source(GSource* source) {
  const char* name = g_source_get_name(source);
  return name != nullptr && std::string_view(name).starts_with("GDK X11 Event source");
}

}  // namespace

guint next_source_id() {
  GSource* probe = g_idle_source_new();
  const guint id = g_source_attach(probe, nullptr);
  // Destroying detaches the probe before the loop can run it; the unref then drops the creator's
  // reference.
  g_source_destroy(probe);
  g_source_unref(probe);
  return id + 1;
}

std::vector<AttachedSource> sources_attached_since(guint first) {
  std::vector<AttachedSource> attached;
  GMainContext* context = g_main_context_default();
  const guint end = next_source_id();
  // Testing for inequality lets the walk pass the point where the id counter wraps; 0 is skipped
  // because it is no valid source id.
  for (guint id = first; id != end; ++id) {
    if (id == 0) continue;
    GSource* source = g_main_context_find_source_by_id(context, id);
    if (source == nullptr || is_display_event_source(source)) continue;
    attached.push_back({id, describe(source)});
  }
  return attached;
}

void PendingSourceCheck::OnTestEnd(const testing::TestInfo& test) {
  const std::vector<AttachedSource> left = sources_attached_since(first_);
  if (left.empty()) return;
  std::string list;
  for (const AttachedSource& source : left) {
    list += "\n  #" + std::to_string(source.id) + " " + source.description;
  }
  ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " left " << left.size()
                << " GLib source(s) attached to the main loop at its end:" << list;
}
