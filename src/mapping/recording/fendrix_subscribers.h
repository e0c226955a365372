// The Fendrix prescription subscribers. FendrixActivateSubscriber, on the
// "vt-rxupdate" dispatcher, unpacks the delivered zip (and the zips inside
// it) in a fresh work folder under "./temp", moves the prescription's
// shapefile and VTLML files into the active field's Fendrix folder as
// <rx_name>.<extension>, writes the message beside them as <rx_name>.mpb
// and assigns "S/<rx_name>" to the field; each failure posts system event
// 106 with "rx_id;rx_name;uuid;lat;lon". The delivered zip is taken only
// from the download inbox, and rx_name only as one plain file name.
// FendrixDeactivateSubscriber, on "vt-rxdeactivate", removes a Fendrix
// prescription from the active field.
#pragma once

#include <memory>
#include <string>

#include "event/initializer.h"
#include "event/subscriber.h"
#include "logging/logger.h"

namespace veltrin::accessorysync::event {
class AccessoryFendrixsActivateEvent;
class AccessoryFendrixsDeactivateEvent;
}  // namespace veltrin::accessorysync::event
namespace veltrin::accessorysync::protobuf {
class ASFendrix;
}
namespace veltrin::protobuf {
class FieldConfig;
}

namespace veltrin::subscriber {

class FendrixActivateSubscriber : public event::Subscriber,
                                  public event::Initializer,
                                  public std::enable_shared_from_this<FendrixActivateSubscriber> {
 public:
  static constexpr char kDispatcherName[] = "vt-rxupdate";
  static constexpr char kInboxFolder[] = "./temp";
  static constexpr char kWorkBase[] = "./temp";
  static constexpr int32_t kImportFailedEvent = 106;

  FendrixActivateSubscriber();
  ~FendrixActivateSubscriber() override;

  void preInitialize() override;
  void initialize() override;

  void processActivate(accessorysync::event::AccessoryFendrixsActivateEvent* event);

 private:
  bool unpack(const std::string& archive, const std::string& work_folder);
  bool file_prescription(const accessorysync::protobuf::ASFendrix& message, const std::string& work_folder,
                         const std::string& fendrix_folder);
  static void report_failure(const accessorysync::protobuf::ASFendrix& message, const protobuf::FieldConfig& field);

  logging::Logger logger_{"com.veltrin.orv.FendrixActivateSubscriber"};
};

class FendrixDeactivateSubscriber : public event::Subscriber,
                                    public event::Initializer,
                                    public std::enable_shared_from_this<FendrixDeactivateSubscriber> {
 public:
  static constexpr char kDispatcherName[] = "vt-rxdeactivate";

  FendrixDeactivateSubscriber();
  ~FendrixDeactivateSubscriber() override;

  void preInitialize() override;
  void initialize() override {}

  void processDeactivate(accessorysync::event::AccessoryFendrixsDeactivateEvent* event);

 private:
  logging::Logger logger_{"com.veltrin.orv.FendrixDeactivateSubscriber"};
};

}  // namespace veltrin::subscriber
