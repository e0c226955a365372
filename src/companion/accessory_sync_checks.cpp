// Refusing received uuids and names that could leave a folder.
#include "companion/accessory_sync_checks.h"

#include <climits>
#include <optional>

#include "accessorysync.pb.h"
#include "accessorysync2.pb.h"
#include "ClientFarmFieldConfig.pb.h"
#include "util/file_name_check.h"
#include "util/file_utils.h"
#include "util/string_utils.h"

namespace veltrin::companion {
namespace {

namespace as = accessorysync::protobuf;

bool acceptable_text(const std::string& text) { return text.empty() || is_plain_file_name(text); }

bool acceptable_tree(const protobuf::ClientFarmFieldConfig& tree) {
  for (const protobuf::ClientConfig& client : tree.client()) {
    if (!acceptable_text(client.name())) return false;
    for (const protobuf::FarmConfig& farm : client.farm()) {
      if (!acceptable_text(farm.name())) return false;
      for (const protobuf::FieldConfig& field : farm.field()) {
        if (!acceptable_text(field.name()) || !acceptable_text(field.uuid()) ||
            !acceptable_text(field.unique_name())) {
          return false;
        }
      }
    }
  }
  return true;
}

bool acceptable_old_tree(const as::ASConfig& config) {
  for (const as::ASClient& client : config.old_client_config()) {
    if (!acceptable_text(client.name())) return false;
    for (const as::ASFarm& farm : client.farm_config()) {
      if (!acceptable_text(farm.name())) return false;
      for (const as::ASField& field : farm.field_config()) {
        if (!acceptable_text(field.name()) || !acceptable_text(field.uuid())) return false;
      }
    }
  }
  return true;
}

// The file exists and, every link followed, is an entry of the folder.
bool lies_directly_in(const std::string& path, const std::string& folder) {
  if (!is_plain_file_name(StringUtils::fileNameOf(path)) || path.size() > PATH_MAX) return false;
  const std::optional<std::string> real_file = resolved_path(path);
  const std::optional<std::string> real_folder = resolved_path(folder);
  return real_file && real_folder && StringUtils::directoryOf(*real_file) == *real_folder + "/";
}

std::string plain_prescription_name(const std::string& text) {
  std::string name = text;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '/' || name[i] == '\\' || is_control_character(name[i])) name[i] = '_';
    if (name[i] == '.' && ((i + 1 < name.size() && name[i + 1] == '.') || (i > 0 && text[i - 1] == '.'))) {
      name[i] = '_';
    }
  }
  if (name.size() > kMaxPrescriptionNameLength) {
    std::size_t cut = kMaxPrescriptionNameLength;
    // Never between the bytes of one UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name == "." ? std::string("_") : name;
}

}  // namespace

bool is_acceptable(const as::ASFieldRequest& request) { return acceptable_text(request.field().uuid()); }

bool is_acceptable(const as::ASInfo& info) { return acceptable_text(info.username()); }

bool is_acceptable(const as::ASConfig& config) {
  return acceptable_tree(config.cff_config()) && acceptable_old_tree(config);
}

bool accept_fendrix(accessorysync2::protobuf::ASFendrix& fendrix, const std::string& download_folder) {
  if (!lies_directly_in(fendrix.file_path(), download_folder)) return false;
  const std::string name = plain_prescription_name(fendrix.rx_name());
  if (!is_plain_file_name(name)) return false;
  fendrix.set_rx_name(name);
  return true;
}

}  // namespace veltrin::companion
