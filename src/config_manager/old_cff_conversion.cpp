// Converting the old client/farm/field text into the binary data file.
#include "config_manager/old_cff_conversion.h"

#include <glib.h>
#include <google/protobuf/text_format.h>

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "ClientFarmFieldConfigV1.pb.h"
#include "config/storage/staged_file.h"
#include "config_manager/config_paths.h"
#include "io/file_utils.h"

namespace ThreadComm {
namespace {

// A text larger than this is no tree of this display.
constexpr std::size_t kMaxOldTextSize = 16 * 1024 * 1024;

std::mutex& conversion_mutex() {
  static std::mutex mutex;
  return mutex;
}

// The whole text; false when it cannot be read or is too large (its size
// is taken before it is read).
bool read_old_text(std::string* text) {
  std::optional<std::string> bytes = veltrin::io::FileUtils::readFileAtMost(kOldCffPath, kMaxOldTextSize);
  if (!bytes) return false;
  *text = std::move(*bytes);
  return true;
}

}  // namespace

void convert_old_cff_file() {
  const std::lock_guard<std::mutex> lock(conversion_mutex());
  if (!g_file_test(kOldCffPath, G_FILE_TEST_EXISTS) || g_file_test(kWorkingCffPath, G_FILE_TEST_EXISTS)) return;
  std::string text;
  if (!read_old_text(&text)) return;
  veltrin::protobuf::ClientFarmFieldConfigV1 tree;
  if (!google::protobuf::TextFormat::ParseFromString(text, &tree)) return;
  std::string binary;
  if (!tree.SerializeToString(&binary)) return;
  StagedFile file(std::string(kConfigFolder) + "/" + kTemporaryCffName, kWorkingCffPath);
  if (!file.open(true)) return;
  const bool written = std::fwrite(binary.data(), 1, binary.size(), file.file()) == binary.size();
  if (file.finish() && written) file.commit();
}

}  // namespace ThreadComm
