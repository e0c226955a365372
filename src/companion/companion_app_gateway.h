// CompanionAppGateway: the display's endpoint for the companion tablet. It
// owns the companion link's server, started when the first
// SystemInfoDataEvent arrives (asked for with data processing command 41
// at creation); from then on it is active for good.
//
// From paired sessions only (frames of source 0xA0):
//   0xE0001000-3  commands decoded whole to data processing 8, 16, 17, 18;
//   0xF1E1D500    the whole client/farm/field tree sent as 0xE0010000;
//   0xE0010000    a client/farm/field tree loaded and saved;
//   0xE0010001    the whole configuration replaced;
//   0xE0010002    a configuration change submitted.
// A message that does not decode whole is logged and dropped.
//
// To the companion: on each configuration change while active the raw
// 752-byte planter-control record (0xE0000007) and the active field and
// crop (0xFEA5700C, only when its bytes changed); when the selected field
// changed, or a prescription of a field changed, the field (0xFEA57007)
// and its prescription files (0xFEA57008); an empty 0xE0000009 for each
// swath deletion. As the accessory sync service's delegate it answers the
// service and, at a session's opening, sends the device (0xFEA57009), the
// record, the active field and crop (always), the configuration
// (0xE0010001) and asks for the field-map file list.
//
// Locks: every operation that reads or writes the gateway's state holds
// its lock throughout; the client/farm/field store's lock is taken after it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "companion/accessory_sync_service_delegate.h"
#include "companion/companion_gateway_links.h"
#include "companion/link/event_protocol.h"
#include "companion/link/inet_server.h"
#include "companion/link/pairing_key_store.h"
#include "config/change_set/config_data_snapshot.h"
#include "event/event_subscription.h"
#include "event/subscriber.h"
#include "logging/logger.h"
#include "platform/clock_source.h"

class ByteBuffer;

namespace veltrin::subscriber {

// The server's port and pairing key, and the clock whose wall time is the
// one a companion's time replaces.
struct GatewaySetup {
  int port = mfi::InetServer<protocol::EventProtocolTCP>::kDefaultPort;
  std::shared_ptr<mfi::PairingKeyStore> keys = mfi::PairingKeyStore::program();
  ClockSource* clock = &system_clock_source();
};

class CompanionAppGateway : public accessorysync::AccessorySyncServiceDelegate,
                            public veltrin::event::Subscriber,
                            public std::enable_shared_from_this<CompanionAppGateway> {
 public:
  static constexpr char kLoggerName[] = "com.veltrin.subscriber.CompanionAppGateway";
  static constexpr char kVersion[] = "2017.1.3";
  static constexpr char kDeviceType[] = "Trelix";
  // A time from the companion is taken only when later than 2014-01-04 00:00:00 UTC.
  static constexpr int64_t kEarliestClockSeconds = 1'388'793'600;

  // Made with its configuration copy from the links, subscribed, and the
  // data processing thread asked for the system information. The links
  // outlive the gateway.
  static std::shared_ptr<CompanionAppGateway> create(companion::CompanionGatewayLinks& links, GatewaySetup setup = {});
  ~CompanionAppGateway() override;
  CompanionAppGateway(const CompanionAppGateway&) = delete;
  CompanionAppGateway& operator=(const CompanionAppGateway&) = delete;

  // The bus events (its "default" dispatcher); nothing unless the option
  // send_companion_data is on.
  void processEvent(const std::shared_ptr<veltrin::event::EventObject>& event) override;
  // A frame of a paired session under one of the ids above.
  void processCompanionMessage(uint32_t id, const ByteBuffer& payload);

  accessorysync::protobuf::ASConfig getASConfig() override;
  accessorysync::protobuf::ASInfo getASInfo() override;
  accessorysync::protobuf::ASFieldFile getASFieldFileForField(
      const accessorysync::protobuf::ASFieldRequest& request) override;
  void setASConfig(const accessorysync::protobuf::ASConfig& config) override;
  void setASInfo(const accessorysync::protobuf::ASInfo& info) override;
  void sessionOpened() override;

 private:
  CompanionAppGateway(companion::CompanionGatewayLinks& links, GatewaySetup setup);
  void subscribe();

  // Callers hold lock_.
  void takeSystemInfo(uint32_t hardware_version, uint32_t serial_number);
  void takeDateTime(int64_t time_us);
  void updateConfig(const ThreadComm::ConfigData& data, bool force);
  void announceActiveFieldCrop(bool force);
  void announceField(const std::string& prescription, const std::string& uuid);

  void loadTree(const veltrin::protobuf::ClientFarmFieldConfig& tree);
  void sendPacket(uint32_t id, const uint8_t* bytes, uint32_t length);

  veltrin::event::EventSubscription subscription_;
  mfi::InetServer<protocol::EventProtocolTCP> server_;
  companion::CompanionGatewayLinks& links_;
  ClockSource& clock_;
  veltrin::logging::Logger logger_;

  std::mutex lock_;
  bool active_ = false;
  uint32_t hardware_version_ = 0;
  uint32_t serial_number_ = 0;
  ThreadComm::ConfigData config_;
  std::string username_;
  std::string last_field_uuid_;
  // The serialised client/farm/field and crop of the last active field and crop sent.
  std::optional<std::string> last_active_field_;
  std::optional<std::string> last_active_crop_;
};

}  // namespace veltrin::subscriber
