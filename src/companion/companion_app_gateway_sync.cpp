// The gateway's configuration updates, its announcements to the companion
// and its answers to the accessory sync service.
#include <string>

#include "ClientFarmFieldConfig.pb.h"
#include "accessorysync.pb.h"
#include "PlanterConfig.pb.h"
#include "companion/active_field_crop.h"
#include "companion/companion_app_gateway.h"
#include "companion/companion_message_ids.h"
#include "companion/field_files.h"
#include "companion/field_map_file_list_request_event.h"
#include "companion/link/link_log_levels.h"
#include "companion/protobuf_utils.h"
#include "config/cff/store/client_farm_field_store.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "logging/log_macros.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::subscriber {
namespace {

namespace as = accessorysync::protobuf;
namespace ids = veltrin::companion;
using veltrin::protobuf::utils::ProtobufUtils;

// Keeps the gateway's configuration copy current, tells the companion what changed and answers the
// accessory sync service. A new snapshot passes through updateConfig to announceActiveFieldCrop
// and, if another field is selected, on to announceField. The delegate methods take lock_
// themselves, while those three expect it to be held already and would deadlock if they took it
// again. sessionOpened reuses the same path with force set, so a new session gets the current
// state even when nothing has changed.
void request_field_map_file_list() {
  veltrin::event::EventBus::instance().publish(std::make_shared<veltrin::event::FieldMapFileListRequestEvent>());
}

// The field of the uuid, deleted ones included.
bool find_field(const std::string& uuid, veltrin::protobuf::ClientFarmFieldSingleConfig* found) {
  return FieldConfig::find_uuid_locked(uuid, found, true);
}

}  // namespace

void CompanionAppGateway::updateConfig(const ThreadComm::ConfigData& data, bool force) {
  // Stored before the active_ test, so that a snapshot received early is there when the first
  // session opens.
  config_ = data;
  if (!active_) return;
  const companion::PlanterControlConfigRecord record = links_.planter_control_config_record(config_.config.config());
  sendPacket(ids::kPlanterControlConfigId, record.data(), static_cast<uint32_t>(record.size()));
  announceActiveFieldCrop(force);
}

void CompanionAppGateway::announceActiveFieldCrop(bool force) {
  const as::ASActiveFieldCrop message = companion::active_field_crop(config_);
  std::string field = message.cff_config().SerializeAsString();
  std::string crop = message.crop().SerializeAsString();
  // Until the first send both optionals are empty, so the message goes out even without force.
  // Afterwards a change in either part is enough to send both again.
  const bool unchanged = last_active_field_ && last_active_crop_ && *last_active_field_ == field &&
                         *last_active_crop_ == crop;
  if (force || !unchanged) {
    if (opt::d_field_config) debug_printf(DLOG_TS "Sending ASActiveFieldCrop to Cultora\n", get_current_time_us());
    ProtobufUtils::sendMessage(ids::kAsActiveFieldCropId, message);
    // The strings are moved only after the comparison, and are kept for forced sends as well, so
    // the next unforced call compares with what was last sent.
    last_active_field_ = std::move(field);
    last_active_crop_ = std::move(crop);
  }
  const veltrin::protobuf::FieldConfig& selected = config_.selected_field.field();
  // Judged by uuid alone, apart from force and the comparison above: an edit to the same field
  // does not announce it again. last_field_uuid_ starts empty, so a snapshot with no field
  // selected announces nothing.
  if (selected.uuid() != last_field_uuid_) {
    announceField(companion::field_paths(selected).prescription, selected.uuid());
    last_field_uuid_ = selected.uuid();
  }
}

void CompanionAppGateway::announceField(const std::string& prescription, const std::string& uuid) {
  veltrin::protobuf::ClientFarmFieldSingleConfig found;
  // A uuid the store does not know sends neither message. Deleted fields are found too, because
  // find_field includes them.
  if (!find_field(uuid, &found)) return;
  as::ASConfig field;
  field.set_serial_number(serial_number_);
  veltrin::protobuf::ClientConfig* client = field.mutable_cff_config()->add_client();
  client->set_name(found.client().name());
  veltrin::protobuf::FarmConfig* farm = client->add_farm();
  farm->set_name(found.farm().name());
  veltrin::protobuf::FieldConfig* named = farm->add_field();
  // Only uuid and name are filled in, not the whole stored field, and the names come from the
  // store rather than from the caller.
  named->set_uuid(uuid);
  named->set_name(found.field().name());
  ProtobufUtils::sendMessage(ids::kAsFieldAnnounceId, field);

  as::ASFieldFile files;
  files.set_serial_number(serial_number_);
  files.set_field_uuid(uuid);
  companion::add_prescription_files(prescription, &files);
  ProtobufUtils::sendMessage(ids::kAsFieldAnnounceFilesId, files);
}

as::ASConfig CompanionAppGateway::getASConfig() {
  std::lock_guard<std::mutex> hold(lock_);
  as::ASConfig config;
  config.set_serial_number(serial_number_);
  FieldConfig::cff_copy_all(config.mutable_cff_config());
  return config;
}

as::ASInfo CompanionAppGateway::getASInfo() {
  std::lock_guard<std::mutex> hold(lock_);
  as::ASInfo info;
  info.set_serial_number(serial_number_);
  info.set_version(kVersion);
  // Whichever came last: the name from a DisplayConfigEvent or one the companion sent through
  // setASInfo.
  info.set_username(username_);
  info.set_supports_field_manager(true);
  info.set_supports_prescription_sync(true);
  return info;
}

as::ASFieldFile CompanionAppGateway::getASFieldFileForField(const as::ASFieldRequest& request) {
  std::lock_guard<std::mutex> hold(lock_);
  const std::string& uuid = request.field().uuid();
  veltrin::protobuf::ClientFarmFieldSingleConfig found;
  const bool known = find_field(uuid, &found);
  VLOG(logger_, mfi::kLinkInfoLevel, "getASFieldFileForField, found:" << (known ? 1 : 0) << ", uuid:" << uuid);
  as::ASFieldFile answer;
  answer.set_serial_number(serial_number_);
  // An unknown field still gets an answer, holding the serial number but no field uuid and no
  // files.
  if (!known) return answer;
  answer.set_field_uuid(found.field().uuid());
  const companion::FieldPaths paths = companion::field_paths(found.field());
  companion::add_prescription_files(paths.prescription, &answer);
  companion::add_season_files(paths.folder, paths.prescription, request.season_start(), request.season_end(), &answer);
  return answer;
}

void CompanionAppGateway::setASConfig(const as::ASConfig& config) {
  std::lock_guard<std::mutex> hold(lock_);
  if (opt::d_field_config) debug_printf(DLOG_TS "Loading CFF from Cultora\n", get_current_time_us());
  loadTree(config.cff_config());
}

void CompanionAppGateway::setASInfo(const as::ASInfo& info) {
  std::lock_guard<std::mutex> hold(lock_);
  // A message without a user name leaves the stored one untouched. One that carries it updates
  // both the copy here and the display settings behind the links; the file list is requested in
  // either case.
  if (info.has_username()) {
    username_ = info.username();
    links_.set_companion_username(username_);
  }
  request_field_map_file_list();
}

void CompanionAppGateway::sessionOpened() {
  // Held across the whole greeting, so that a configuration change on another thread cannot slip
  // its own messages in between or alter config_ halfway.
  std::lock_guard<std::mutex> hold(lock_);
  as::ASDevice device;
  device.set_serial_number(serial_number_);
  device.set_type(kDeviceType);
  device.set_version(kVersion);
  device.set_planting_season_start_month(
      static_cast<int32_t>(config_.config.config().advanced().planting_season_start_month()));
  device.set_hardware_version(hardware_version_);
  ProtobufUtils::sendMessage(ids::kAsDeviceId, device);
  // updateConfig assigns its argument to config_, so it is given a separate copy instead of a
  // reference to config_ itself.
  const ThreadComm::ConfigData current = config_;
  updateConfig(current, true);
  ProtobufUtils::sendMessage(ids::kPlanterConfigId, config_.config.config());
  request_field_map_file_list();
}

}  // namespace veltrin::subscriber
