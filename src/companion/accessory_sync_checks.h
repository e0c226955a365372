// Checks of the accessory sync messages received from the companion before
// anything uses them. Uuids and names may end up as file or folder names:
// a present, non-empty one must be a plain file name (util/file_name_check.h),
// else the whole message is refused. A prescription's archive must lie in
// the download folder, and its name is made a plain file name.
#pragma once

#include <cstddef>
#include <string>

namespace veltrin::accessorysync::protobuf {
class ASFieldRequest;
class ASInfo;
class ASConfig;
}  // namespace veltrin::accessorysync::protobuf
namespace veltrin::accessorysync2::protobuf {
class ASFendrix;
}

namespace veltrin::companion {

// The field's uuid.
bool is_acceptable(const accessorysync::protobuf::ASFieldRequest& request);
// The user name.
bool is_acceptable(const accessorysync::protobuf::ASInfo& info);
// Every client, farm and field name and every field uuid, of the tree and
// of the older tree.
bool is_acceptable(const accessorysync::protobuf::ASConfig& config);

// True when file_path names an entry directly in download_folder (links
// followed) and rx_name gives a file name; rx_name is then replaced by that
// name: "/", "\\" and control characters become "_", so does each "." of a
// "..", and it is cut, on a character boundary, to leave room for an extension.
bool accept_fendrix(accessorysync2::protobuf::ASFendrix& fendrix, const std::string& download_folder);

// The longest prescription name kept.
inline constexpr std::size_t kMaxPrescriptionNameLength = 200;

}  // namespace veltrin::companion
