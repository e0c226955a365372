// The conversion of the old client/farm/field text on any bytes: it writes
// a binary data file or nothing, and a file it wrote parses as a tree.
#include <google/protobuf/stubs/logging.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "ClientFarmFieldConfig.pb.h"
#include "config_manager/old_cff_conversion.h"
#include "fuzz/support/fuzz_support.h"
#include "io/file_utils.h"

namespace {

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The text parser reports each refused text; the verdict is all that counts.
  google::protobuf::SetLogHandler(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const fuzz::ScratchFolder& folder = fuzz::working_scratch_folder("config");
  std::error_code ignored;
  std::filesystem::remove("config/cff_config.dat", ignored);
  folder.write("config/cff_config.txt", data, size);
  ThreadComm::convert_old_cff_file();
  if (std::filesystem::exists("config/cff_config.dat", ignored)) {
    veltrin::protobuf::ClientFarmFieldConfig tree;
    if (!tree.ParseFromString(veltrin::io::FileUtils::readFile("config/cff_config.dat"))) std::abort();
  }
  return 0;
}
