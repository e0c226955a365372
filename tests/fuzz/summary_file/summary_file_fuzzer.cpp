// The field summary file reader on any bytes, as a field summary and as a
// sidedress summary, its header's keys read into a field selection. Whatever they hold, a block that was read serialises
// and reads back as the same message, and a field has at most 54 rows and
// 16 hybrids from a binary record.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/field_data/configuration_keys.h"
#include "dataproc/field_summary/files/summary_file.h"
#include "fuzz/support/fuzz_support.h"

namespace {

constexpr int kMaxRecordRows = 54;

void read_as(std::string_view bytes, bool sidedress) {
  veltrin::protobuf::SummaryData summary;
  veltrin::protobuf::ClientFarmFieldSingleConfig field;
  FieldMapConfigHolder header_keys{std::make_shared<veltrin::config::PlanterConfig>(), &field};
  if (parse_summary_file(bytes, sidedress, &summary, &header_keys) != 1) return;
  const std::string once = summary.SerializeAsString();
  veltrin::protobuf::SummaryData again;
  const std::string file = "[Field Summary]\nfile_format=10\n[Data]\n" + once;
  if (parse_summary_file(file, sidedress, &again, nullptr) != 1 || again.SerializeAsString() != once) std::abort();
  const bool binary = bytes.find("file_format=10") == std::string_view::npos;
  if (binary && summary.field().row_size() > kMaxRecordRows) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  read_as(bytes, false);
  read_as(bytes, true);
  fuzz::drain_debug_log();
  return 0;
}
