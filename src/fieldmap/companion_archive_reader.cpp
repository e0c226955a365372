// The installed companion archive reader and the refusing default.
#include "fieldmap/companion_archive_reader.h"

#include <atomic>

#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace veltrin::fieldmap {
namespace {

class RefusingArchiveReader final : public CompanionArchiveReader {
 public:
  bool import_swath_coverage(const std::string& archive, const std::string&, const std::string&) override {
    return refuse("reads", "swath coverage archive", archive);
  }
  bool export_swath_coverage(const std::string&, const std::string& archive) override {
    return refuse("writes", "swath coverage archive", archive);
  }

 private:
  static bool refuse(const char* verb, const char* what, const std::string& path) {
    debug_printf(DLOG_TS "This build %s no %s: %s refused\n", get_current_time_us(), verb, what, path.c_str());
    return false;
  }
};

RefusingArchiveReader refusing_reader;
std::atomic<CompanionArchiveReader*> installed_reader{nullptr};

}  // namespace

CompanionArchiveReader& companion_archive_reader() {
  CompanionArchiveReader* reader = installed_reader.load();
  return reader != nullptr ? *reader : refusing_reader;
}

void set_companion_archive_reader(CompanionArchiveReader* reader) { installed_reader.store(reader); }

}  // namespace veltrin::fieldmap
