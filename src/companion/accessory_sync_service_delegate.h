// AccessorySyncServiceDelegate: what the accessory sync service asks of the
// display (the companion application gateway answers): the data it sends
// the companion and the taking over of what the companion sends. Called on
// the service's dispatcher thread.
#pragma once

namespace veltrin::accessorysync {

namespace protobuf {
class ASConfig;
class ASFieldFile;
class ASFieldRequest;
class ASInfo;
}  // namespace protobuf

class AccessorySyncServiceDelegate {
 public:
  virtual ~AccessorySyncServiceDelegate() = default;

  // The display's serial number and its whole client/farm/field tree.
  virtual protobuf::ASConfig getASConfig() = 0;
  // Who the display is; as_version is the service's to set.
  virtual protobuf::ASInfo getASInfo() = 0;
  // The recorded files of one field for a season window.
  virtual protobuf::ASFieldFile getASFieldFileForField(const protobuf::ASFieldRequest& request) = 0;
  // A field list the companion sent.
  virtual void setASConfig(const protobuf::ASConfig& config) = 0;
  // A user name the companion sent.
  virtual void setASInfo(const protobuf::ASInfo& info) = 0;
  // The greeting of a new session has been sent; the rest of what a new
  // session needs follows.
  virtual void sessionOpened() = 0;
};

}  // namespace veltrin::accessorysync
