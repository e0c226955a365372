// Firmware updates of the Tessik Connectors, their RUMs and Glimora
// sensors.
//
// Connector image: after a reset answer in DETECTION the connector's
// reported versions decide; an update moves it to TK_UPDATE, where the
// updater hands out its image page by page (row bus: a whole page per
// request; gateway: four quarters to every connector being updated, then
// nothing until the answer or a 2 s time-out). Success or failure puts it
// into DETECTION_DONE, and the state step then resets all.
//
// RUM and Glimora images: a connector in RUM_UPDATE or GM_UPDATE gets
// blocks 64 to 511 (row bus: 64 bytes a request; gateway: two halves, then
// the answer). Each answer holds one code per channel; a failed channel
// repeats the block, the 11th error stops the update. Either end is
// GET_SYS_CONFIG_DONE, after which the state step resets all.
#include <algorithm>
#include <cstddef>

#include "comm/drivers/tessik_conn.h"
#include "comm/drivers/tk_firmware_blocks.h"
#include "comm/firmware/firmware_image_file.h"
#include "comm/gateways/incab_packets.h"
#include "comm/link/dc_post.h"
#include "comm/periph/command_table.h"
#include "comm/periph/tk_messages.h"
#include "comm/programmer/programming_lock.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/dc_gateway_packets.h"
#include "packets/dc_tk_packets.h"
#include "platform/clock.h"

namespace Comm {
namespace {

constexpr std::size_t kTkRumBufferSize = 0x10000;
constexpr std::size_t kTkGmBufferSize = 0x20000;
// Gateway blocks start this long after enable; an answer is awaited this long.
constexpr int64_t kTkGatewayUpdateDelayUs = 10'000'000;
constexpr int64_t kTkGatewayAnswerUs = 2'000'000;
constexpr int kTkRumErrorLimit = 11;
// Channel codes of the system configuration asking for an update.
constexpr uint8_t kTkCodeRumDue = 2;
constexpr uint8_t kTkCodeGmDue = 5;
// With blocks 64 to 511 this is 447, the distance from the first block to the last. A connector
// working on its last block therefore already counts as 100 percent in the status packet.
constexpr int kTkRumSpan = kTkRumLastBlock - kTkRumFirstBlock;
// Failure codes of the update failure packet.
constexpr int32_t kTkFailureConnector = 1;
constexpr int32_t kTkFailureRum = 2;
constexpr int32_t kTkFailureGm = 7;
// Status packet codes of a channel being updated.
constexpr uint8_t kTkRumChannelDone = 9;
constexpr uint8_t kTkRumChannelFailed = 10;
constexpr uint8_t kTkGmChannelDone = 11;
constexpr uint8_t kTkGmChannelFailed = 12;

// An image with empty bytes means that there is nothing to send; module_update_due tests for that
// before it lets an update start.
TkModuleImage load_module_image(const std::string& path, const ImageLayout& layout, std::size_t size) {
  TkModuleImage image;
  if (opt::dis_update != 0) {
    debug_printf(DLOG_TS "tessik_conn disabling lnm firmware updates\n", get_current_time_us());
    return image;
  }
  image.bytes.assign(size, 0);
  // A failed load or check throws away the buffer and the version together, since a buffer left at
  // full size would pass for a usable image.
  if (!FirmwareImageFile(path, layout, false).load_and_check(image.bytes, image.version)) image = {};
  return image;
}

bool updating_modules(int state) { return state == TK_STATE_RUM_UPDATE || state == TK_STATE_GM_UPDATE; }

// A connector whose rows the update status packet shows.
bool status_shows_rows(int state) {
  // The finished state is included so that a connector whose modules are done keeps its rows in
  // the packet while others are still updating.
  return updating_modules(state) || state == TK_STATE_GET_SYS_CONFIG_DONE || tk_state_running(state);
}

// Top bits in bits 24 and up, the address in bits 16 to 23, the key in the low 16. Address 0x12
// with key 0x3456 gives 0x123456 below the top bits.
uint32_t tk_gateway_id(uint8_t address, uint16_t key) {
  return (kTkIdTopBits << 24) | (uint32_t{address} << 16) | key;
}

}  // namespace

TkFirmwareWork::TkFirmwareWork(const std::string& firmware_dir)
    : rum(load_module_image(firmware_dir + "/rum.hex", kRumImageLayout, kTkRumBufferSize)),
      gm(load_module_image(firmware_dir + "/gm3.hex", kGm3ImageLayout, kTkGmBufferSize)) {
  // The connector image is never read while updates are disabled.
  if (opt::dis_update != 0) {
    debug_printf(DLOG_TS "tessik_conn disabling lnm firmware updates\n", get_current_time_us());
  }
  // Every updater is created even when updates are disabled, because updater_for dereferences its
  // entry without a check.
  for (auto& updater : updaters) updater = std::make_unique<TKFirmwareUpdate>(firmware_dir);
}

// Gives back what hold_programming_lock took for this object, in case the driver is destroyed in
// the middle of an update.
TessikConn::~TessikConn() { release_programming_lock(this); }

// Works the lock out afresh from the connectors' states on each call, taking or releasing it as
// needed. It therefore has to run again after a state change for the lock to follow. One updating
// connector is enough to hold it.
void TessikConn::hold_programming_lock() {
  const bool updating = std::any_of(connectors_.begin(), connectors_.end(), [](const auto& connector) {
    return connector && (connector->state == TK_STATE_TK_UPDATE || updating_modules(connector->state));
  });
  if (updating) {
    take_programming_lock(this);
  } else {
    release_programming_lock(this);
  }
}

// Through the gateway all connectors being updated receive the same pages, so they share updater
// 0. On the row bus each connector runs at its own pace with the updater of its index.
TKFirmwareUpdate& TessikConn::updater_for(const TkConnector& connector) {
  const std::size_t at = mode_ == kTkModeGateway ? 0 : static_cast<std::size_t>(connector.periph.index);
  return *fw_.updaters[at];
}

// The report holds five bytes per image: three version numbers and a CRC. Its length matters only
// for the log line; needs_update makes the decision. Returns true if the connector has been moved
// to TK_UPDATE, and false if it can go on with the firmware it has.
bool TessikConn::start_update_if_needed(TkConnector& connector, std::span<const uint8_t> report) {
  const auto at = [&](std::size_t i) { return static_cast<int>(report[i]); };
  // Low byte first: the bytes 0x34, 0x12 read as 0x1234.
  const auto crc = [&](std::size_t i) { return at(i) | (at(i + 1) << 8); };
  const char* name = connector.periph.name.c_str();
  if (report.size() == 5) {
    debug_printf(DLOG_TS "tessik_conn TK: %s detected TK1 firmware version = %i.%i.%i, crc = 0x%x\n", log_time(), name,
                 at(0), at(1), at(2), crc(3));
  } else if (report.size() >= 20) {
    debug_printf(DLOG_TS "tessik_conn TK: %s detected TK2 h:%i.%i.%i;0x%x, p:%i.%i.%i;0x%x p:%i.%i.%i;0x%x e:%i.%i.%i;0x%x\n",
                 log_time(), name, at(0), at(1), at(2), crc(3), at(5), at(6), at(7), crc(8), at(10), at(11), at(12),
                 crc(13), at(15), at(16), at(17), crc(18));
  } else if (report.size() >= 15) {
    debug_printf(DLOG_TS "tessik_conn TK: %s detected TK2 h:%i.%i.%i;0x%x, p:%i.%i.%i;0x%x p:%i.%i.%i;0x%x\n",
                 log_time(), name, at(0), at(1), at(2), crc(3), at(5), at(6), at(7), crc(8), at(10), at(11), at(12),
                 crc(13));
  }
  // Tested after the log lines, so the detected versions are logged even when updates are
  // disabled.
  if (opt::dis_update != 0) return false;
  TKFirmwareUpdate& updater = updater_for(connector);
  if (!updater.needs_update(report)) return false;
  if (mode_ == kTkModeGateway) {
    debug_printf(DLOG_TS "tessik_conn Updating firmware for TK %i\n", log_time(), connector.periph.index);
    // One bit per connector index, so connector 2 adds 0x04. The bitmap travels with each page
    // quarter, which itself goes to the address of all connectors.
    fw_.update_bitmap = static_cast<uint8_t>(fw_.update_bitmap | (1u << connector.periph.index));
    // A wait left over from an earlier page would hold back the first quarter and could end the
    // new update by time-out.
    fw_.page_waiting = false;
  } else {
    debug_printf(DLOG_TS "tessik_conn TK: Updating firmware for %s ...\n", log_time(), name);
  }
  updater.start_update();
  set_state(connector, TK_STATE_TK_UPDATE);
  return true;
}

// Builds the next row-bus request for a connector in one of the three update states; false means
// that no request was put. A module block number moves on only when rum_firmware_answer accepts
// the answer, so a request left unanswered is built again for the same block.
bool TessikConn::firmware_request(TkConnector& connector) {
  rs485_periph& periph = connector.periph;
  if (connector.state == TK_STATE_TK_UPDATE) {
    TkUpdateBlock block;
    // Any result other than a block ends the update here, so the connector does not stay in
    // TK_UPDATE with nothing to send.
    if (updater_for(connector).next_block(block, fw_.payload, kTkPagePayload) != TK_UPDATE_BLOCK) {
      fail_tk_update(&connector);
      return false;
    }
    if (tk_debug_log()) {
      debug_printf(DLOG_TS "tessik_conn TK: get_tk_update_data, subdevice = %i, block = %i\n", log_time(),
                   block.target, block.page);
    }
    return put_tk_page_request(periph, block, fw_.payload);
  }
  // A successful last block changes the state instead of stepping the number to 512, so the normal
  // course of an update does not get here.
  if (connector.update_block > kTkRumLastBlock) {
    debug_printf(DLOG_TS "tessik_conn TK: Error, get_tk_update_data attempted to go beyond last block\n", log_time());
    return false;
  }
  if (tk_debug_log()) {
    debug_printf(DLOG_TS "tessik_conn TK: get_rum_update_data, block = %i\n", log_time(), connector.update_block);
  }
  // Any state other than RUM_UPDATE is taken as a Glimora update, so the caller must have checked
  // that the connector is being updated.
  const bool rum = connector.state == TK_STATE_RUM_UPDATE;
  return put_rum_block_request(periph, rum ? TK_CMD_SEND_RUM_FIRMWARE : TK_CMD_SEND_GM_FIRMWARE,
                               rum ? fw_.rum.bytes : fw_.gm.bytes, connector.update_block);
}

// The code alone is not enough: the image must have loaded, and Glimora updates must also be
// allowed. With updates disabled both images are empty and the result is false for every code.
bool TessikConn::module_update_due(uint8_t code) const {
  return (code == kTkCodeRumDue && !fw_.rum.bytes.empty()) ||
         (code == kTkCodeGmDue && gm_updates_allowed_ && !fw_.gm.bytes.empty());
}

void TessikConn::firmware_answer(TkConnector& connector, int command, std::span<const uint8_t> data) {
  // Answers that arrive after the update ended are not looked at.
  if (command == PERIPH_CMD_SEND_FIRMWARE) {
    if (connector.state == TK_STATE_TK_UPDATE) tk_firmware_answer(connector, data);
  } else if (updating_modules(connector.state)) {
    // The state, not the command, decides whether the answer belongs to a RUM or a Glimora update.
    rum_firmware_answer(connector, data);
  }
}

// Returns the length of the packet built, or 0 when there is nothing to send at the moment.
// Connector pages come first: while any connector is in TK_UPDATE, no module block goes out.
int TessikConn::firmware_gateway_packet(std::span<uint8_t> packet) {
  // Connectors that start their update within this delay are all in the bitmap before the first
  // page is sent.
  if (now_us() - enable_us_ < kTkGatewayUpdateDelayUs) return 0;
  if (any_in(TK_STATE_TK_UPDATE)) return tk_page_gateway_packet(packet);
  // A connector waiting for its answer yields 0 and the search goes on to the next. Connector 0
  // can thus send both halves of its block, and connector 1 uses the following calls while
  // connector 0 waits.
  for (auto& connector : connectors_) {
    if (!connector->periph.active || !updating_modules(connector->state)) continue;
    const int length = rum_gateway_packet(*connector, packet);
    if (length > 0) return length;
  }
  return 0;
}

void TessikConn::firmware_gateway_answer(int connector, int key, std::span<const uint8_t> data) {
  // The number is used as an array index below, so one out of range is dropped first.
  if (connector < 0 || connector >= kTkConnectors) return;
  if (key == INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE) {
    // Every connector answers for the page; the first answer after its last quarter counts.
    if (!fw_.page_waiting) return;
    fw_.page_waiting = false;
    // Connector 0 stands for all of them: in gateway mode tk_firmware_answer works on the shared
    // updater and uses the connector passed in only for its name in the log.
    tk_firmware_answer(*connectors_[0], data);
    return;
  }
  TkConnector& target = *connectors_[static_cast<std::size_t>(connector)];
  // Key and state must agree, so a late RUM answer is not counted for a Glimora update that has
  // begun since.
  const bool rum = key == INCAB_PGN_485_TK_SEND_RUM_FIRMWARE && target.state == TK_STATE_RUM_UPDATE;
  const bool gm = key == INCAB_PGN_485_TK_SEND_GM_FIRMWARE && target.state == TK_STATE_GM_UPDATE;
  if (!rum && !gm) return;
  rum_firmware_answer(target, data);
}

// Sends one quarter per call, as the shared updater hands them out, and falls silent after quarter
// 3 until the answer clears page_waiting. A time-out here is final: the page is not repeated, and
// the update fails for all connectors in it.
int TessikConn::tk_page_gateway_packet(std::span<uint8_t> packet) {
  TKFirmwareUpdate& updater = *fw_.updaters[0];
  if (fw_.page_waiting) {
    if (now_us() - fw_.page_send_us > kTkGatewayAnswerUs) {
      debug_printf(DLOG_TS "tessik_conn TK: Timeout programming block %i\n", log_time(), updater.current_page());
      fail_tk_update(nullptr);
    }
    return 0;
  }
  TkUpdateBlock block;
  std::array<uint8_t, kTkSubBlockPayload> quarter{};
  if (updater.next_block(block, quarter, kTkSubBlockPayload) != TK_UPDATE_BLOCK) {
    debug_printf(DLOG_TS "tessik_conn TK: Aborting update due to error\n", log_time());
    fail_tk_update(nullptr);
    return 0;
  }
  const auto data = tk_gateway_page_data(block, fw_.update_bitmap, quarter);
  const int length = put_incab_message(packet, tk_gateway_id(kTkAddressAll, INCAB_PGN_485_PERIPH_CMD_SEND_FIRMWARE), data);
  // The clock starts with the first quarter, not the last, so the time needed to send all four
  // counts towards the 2 s.
  if (block.sub_block == 0) fw_.page_send_us = now_us();
  if (block.sub_block == 3) fw_.page_waiting = true;
  if (tk_debug_log()) {
    debug_printf(DLOG_TS "tessik_conn TK %i: _get_update_data, subdevice = %i, block = %i, sublock =%i, update_bitmap = %i\n",
                 log_time(), 0, block.target, block.page, block.sub_block, static_cast<int>(fw_.update_bitmap));
  }
  return length;
}

// Sends the block's first half, then its second, then waits. Unlike a connector page, a block that
// times out is sent again, and only the error count can end the update.
int TessikConn::rum_gateway_packet(TkConnector& connector, std::span<uint8_t> packet) {
  const int index = connector.periph.index;
  TkRumSend& send = fw_.rum_sends[static_cast<std::size_t>(index)];
  if (send.waiting) {
    if (now_us() - send.send_us <= kTkGatewayAnswerUs) return 0;
    debug_printf(DLOG_TS "tessik_conn TK: Rum timeout programming block %i\n", log_time(), connector.update_block);
    send.waiting = false;
    // A missing answer counts as one error, whatever the number of channels.
    count_rum_errors(connector, 1);
    // That error may have been the last one allowed, in which case the connector has left the
    // update state and must get no further block.
    if (!updating_modules(connector.state)) return 0;
  }
  if (connector.update_block > kTkRumLastBlock) {
    debug_printf(DLOG_TS "tessik_conn Error, _get_update_data attempted to go beyond last block\n", log_time());
    return 0;
  }
  if (send.half == 0) send.send_us = now_us();
  if (tk_debug_log()) {
    debug_printf(DLOG_TS "tessik_conn TK %i: _get_rum_update_data, block = %i, sublock =%i\n", log_time(), index,
                 connector.update_block, send.half);
  }
  const bool rum = connector.state == TK_STATE_RUM_UPDATE;
  std::array<uint8_t, kTkGatewayRumData> data{};
  // Leaves before the half is switched, so the next call tries the same half again.
  if (!tk_gateway_rum_data(rum ? fw_.rum.bytes : fw_.gm.bytes, connector.update_block, send.half, data)) return 0;
  const uint16_t key = rum ? INCAB_PGN_485_TK_SEND_RUM_FIRMWARE : INCAB_PGN_485_TK_SEND_GM_FIRMWARE;
  const int length = put_incab_message(packet, tk_gateway_id(tk_address(index), key), data);
  if (send.half == 1) {
    send.waiting = true;
    // Set back at once, so that the next packet starts with a first half whether it repeats this
    // block or begins the next.
    send.half = 0;
  } else {
    send.half = 1;
  }
  return length;
}

// Tells the updater how the page went and then acts on the state it reports. An empty answer
// changes nothing; an unknown code is logged without telling the updater, whose state is still
// examined.
void TessikConn::tk_firmware_answer(TkConnector& connector, std::span<const uint8_t> data) {
  if (data.empty()) {
    debug_printf(DLOG_TS "tessik_conn TK: Error, did not receive enough data in reponse to SEND_TK_FIRMWARE\n",
                 log_time());
    return;
  }
  TKFirmwareUpdate& updater = updater_for(connector);
  if (data[0] == kTkPageAccepted) {
    updater.block_done(true);
  } else if (data[0] == kTkPageRejected) {
    debug_printf(DLOG_TS "tessik_conn TK: Firmware program block failed (%s)\n", log_time(),
                 connector.periph.name.c_str());
    updater.block_done(false);
  } else {
    debug_printf(DLOG_TS "tessik_conn TK: Unknown response %i to SEND_TK_FIRMWARE\n", log_time(),
                 static_cast<int>(data[0]));
  }
  const TkUpdateState state = updater.state();
  // An idle updater counts as a failure too, since a connector still in TK_UPDATE could get no
  // more pages from it.
  if (state == TK_UPDATE_IDLE || state == TK_UPDATE_FAILED) {
    debug_printf(DLOG_TS "tessik_conn TK: Failed to update %s\n", log_time(), connector.periph.name.c_str());
    // Through the gateway every connector was sent the page.
    fail_tk_update(mode_ == kTkModeGateway ? nullptr : &connector);
    return;
  }
  if (state == TK_UPDATE_FINISHED) {
    debug_printf(DLOG_TS "tessik_conn TK: %s firmware update success!!\n", log_time(), connector.periph.name.c_str());
    updater.release_images();
    if (mode_ == kTkModeGateway) {
      // The connectors in the update all received the same pages, so one finished updater finishes
      // them together.
      for (auto& other : connectors_) {
        if (other->state == TK_STATE_TK_UPDATE) set_state(*other, TK_STATE_DETECTION_DONE);
      }
      fw_.update_bitmap = 0;
    } else {
      set_state(connector, TK_STATE_DETECTION_DONE);
    }
  }
  if (mode_ == kTkModeGateway) {
    // The shared progress is written to every connector, including those that are not being
    // updated.
    for (auto& other : connectors_) other->update_progress = updater.progress();
  } else {
    connector.update_progress = updater.progress();
  }
}

void TessikConn::rum_firmware_answer(TkConnector& connector, std::span<const uint8_t> data) {
  if (data.empty()) return;
  // A short answer is dropped with the wait still set, so through the gateway the block runs into
  // its time-out, counts one error and is sent again.
  if (data.size() < kTkRumAnswerChannels) {
    debug_printf(DLOG_TS "tessik_conn TK: Error, did not receive enough data in reponse to SEND_RUM_FIRMWARE\n",
                 log_time());
    return;
  }
  TkRumSend& send = fw_.rum_sends[static_cast<std::size_t>(connector.periph.index)];
  // Kept beyond this call, because the status packet shows each channel's latest code.
  std::copy_n(data.begin(), kTkRumAnswerChannels, send.codes.begin());
  const int failures =
      tk_rum_answer_failures(std::span<const uint8_t, kTkRumAnswerChannels>(send.codes), connector.update_block);
  if (failures > 0) {
    count_rum_errors(connector, failures);
  } else if (connector.update_block < kTkRumLastBlock) {
    ++connector.update_block;
    // The count starts again with each accepted block, so the limit applies to errors on one
    // block, not to the sum over the whole image.
    connector.update_errors = 0;
  } else {
    if (connector.state == TK_STATE_RUM_UPDATE) {
      debug_printf(DLOG_TS "tessik_conn TK: %s: RUM firmware update success!!\n", log_time(), connector.periph.name.c_str());
    } else {
      debug_printf(DLOG_TS "tessik_conn TK: %s: GM firmware update success!!\n", log_time(), connector.periph.name.c_str());
    }
    set_state(connector, TK_STATE_GET_SYS_CONFIG_DONE);
  }
  // Posted after the state change. When the last updating connector has just finished or given up,
  // the status function finds none left and sends nothing.
  post_rum_update_status();
  send.waiting = false;
}

// Adds one error per failed channel. If three channels fail in every answer for a block, the count
// goes 3, 6, 9, 12, and the fourth answer stops the update.
void TessikConn::count_rum_errors(TkConnector& connector, int errors) {
  connector.update_errors += errors;
  // However many channels failed at once, the update stops once.
  if (connector.update_errors < kTkRumErrorLimit || !updating_modules(connector.state)) return;
  // Read before set_state below, because both the failure code and the log text depend on which
  // update was running.
  const bool rum = connector.state == TK_STATE_RUM_UPDATE;
  ThreadComm::DcPeriphUpdateFailurePacket failure{};
  failure.header = {ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE, 0, now_us()};
  failure.code = rum ? kTkFailureRum : kTkFailureGm;
  failure.index = connector.periph.index;
  s_.poster.post(packet_body_bytes(failure));
  if (rum) {
    debug_printf(DLOG_TS "tessik_conn TK: %s: Error updating RUM fw, stopping update process\n", log_time(),
                 connector.periph.name.c_str());
  } else {
    debug_printf(DLOG_TS "tessik_conn TK: %s: Error updating GM fw, stopping update process\n", log_time(),
                 connector.periph.name.c_str());
  }
  set_state(connector, TK_STATE_GET_SYS_CONFIG_DONE);
}

// With a connector, ends the update of that one; with null, of every connector in TK_UPDATE, which
// is how the gateway path calls it. All of them go to DETECTION_DONE, but a single failure packet
// is posted.
void TessikConn::fail_tk_update(TkConnector* connector) {
  debug_printf(DLOG_TS "tessik_conn Error updating TK fw, stopping update process\n", log_time());
  TkConnector* reported = connector;
  if (connector != nullptr) {
    set_state(*connector, TK_STATE_DETECTION_DONE);
  } else {
    for (auto& other : connectors_) {
      if (other->state != TK_STATE_TK_UPDATE) continue;
      // The packet has room for one index, so it names the first connector found in the update.
      if (reported == nullptr) reported = other.get();
      set_state(*other, TK_STATE_DETECTION_DONE);
    }
  }
  TKFirmwareUpdate& updater = connector != nullptr ? updater_for(*connector) : *fw_.updaters[0];
  updater.release_images();
  if (mode_ == kTkModeGateway) {
    // Without this, the next gateway update would still address the connectors of the failed one.
    fw_.update_bitmap = 0;
    fw_.page_waiting = false;
  }
  // With null and no connector in TK_UPDATE there is nothing to report.
  if (reported == nullptr) return;
  ThreadComm::DcPeriphUpdateFailurePacket failure{};
  failure.header = {ThreadComm::DC_PACKET_TYPE_PERIPH_UPDATE_FAILURE, 0, now_us()};
  failure.code = kTkFailureConnector;
  failure.index = reported->periph.index;
  s_.poster.post(packet_body_bytes(failure));
  debug_printf(DLOG_TS "tessik_conn Error updating firmware on TK: %s\n", log_time(), reported->periph.name.c_str());
}

void TessikConn::post_rum_update_status() {
  int updating = 0;
  int progress_sum = 0;
  for (const auto& connector : connectors_) {
    if (!connector->periph.active || !updating_modules(connector->state)) continue;
    ++updating;
    progress_sum += (connector->update_block - kTkRumFirstBlock) * 100;
  }
  // Besides saving a pointless packet, this keeps the division below from dividing by zero.
  if (updating == 0) return;
  ThreadComm::DcRumUpdateStatusPacket status{};
  status.header = {ThreadComm::DC_PACKET_TYPE_RUM_UPDATE_STATUS, 0, now_us()};
  // The average over the updating connectors, rounded down. Two of them at blocks 100 and 200 add
  // (36 + 136) * 100 = 17200; divided by 447 * 2 = 894 that gives 19 percent.
  status.progress_percent = progress_sum / (kTkRumSpan * updating);
  status.not_rum_update = driver_state_ == TK_DRIVER_STATE_RUM_UPDATE ? 0 : 1;
  for (int c = 0; c < kTkConnectors; ++c) {
    const TkConnector& connector = *connectors_[static_cast<std::size_t>(c)];
    const TkRumSend& send = fw_.rum_sends[static_cast<std::size_t>(c)];
    const bool rum = connector.state == TK_STATE_RUM_UPDATE;
    // 2 marks a failed RAM test, 1 a connector whose rows are shown, 0 any other.
    status.connector_status[c] = connector.state == TK_STATE_RAM_TEST_FAILED ? 2
                                 : status_shows_rows(connector.state)        ? 1
                                                                             : 0;
    status.hardware_version[c] = static_cast<uint8_t>(connector.hardware_version);
    for (int channel = 0; channel < kTkChannels; ++channel) {
      const auto ch = static_cast<std::size_t>(channel);
      const int row = connector.channel_row[ch];
      const uint8_t sensor = connector.sensor_codes[ch];
      // A channel with a valid row shows the row number; one without shows a byte made from its
      // sensor code.
      status.channel_bytes[c][channel] =
          row >= 0 && row < ThreadComm::kTkPacketRows ? static_cast<uint8_t>(row) : tk_sensor_channel_byte(sensor);
      // row_codes is indexed by row, so a channel without a valid row must not get there.
      if (!status_shows_rows(connector.state) || row < 0 || row >= ThreadComm::kTkPacketRows) continue;
      uint8_t code = sensor;
      if (updating_modules(connector.state)) {
        const uint8_t answer = send.codes[ch];
        // Only the done and failed codes replace the sensor code; with any other answer the row
        // goes on showing its sensor.
        if (answer == 2) code = rum ? kTkRumChannelDone : kTkGmChannelDone;
        if (answer == kTkRumCodeFailed) code = rum ? kTkRumChannelFailed : kTkGmChannelFailed;
        if (answer > kTkRumCodeFailed) {
          debug_printf(DLOG_TS "tessik_conn TK: WARNING, rum update response code %i unexpected\n", log_time(),
                       static_cast<int>(answer));
        }
      }
      status.row_codes[row] = code;
    }
  }
  s_.poster.post(packet_body_bytes(status));
}

}  // namespace Comm
