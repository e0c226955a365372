// What the planting monitors under test posted: the GUI records and popups, the
// planter control and mapping control packets and the Tessik Connector
// commands, each taken from its inbox by type and released. The inboxes
// are emptied when the helper is made and when it ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "packets/comm_in_tk_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_packets.h"
#include "packets/gui_popup.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

class MonitorPosts {
 public:
  MonitorPosts() { drain(); }
  ~MonitorPosts() {
    release_kept();
    drain();
  }
  MonitorPosts(const MonitorPosts&) = delete;
  MonitorPosts& operator=(const MonitorPosts&) = delete;

  // The GUI records of a type posted since the last look, oldest first.
  template <typename Record>
  std::vector<Record> gui(int32_t type) {
    take(ThreadComm::gui_in_pop, gui_);
    return records_of<Record>(gui_, type);
  }
  // The texts of the popups posted since the last look.
  std::vector<std::string> popups() {
    take(ThreadComm::gui_in_pop, gui_);
    std::vector<std::string> texts;
    for (auto it = gui_.begin(); it != gui_.end();) {
      const auto* packet = static_cast<const GuiPopupPacket*>(*it);
      if (packet->type != GUI_DATA_IN_POPUP) {
        ++it;
        continue;
      }
      if (packet->action == GUI_POPUP_POST) texts.push_back(packet->popup.message);
      release_gui_packet(*it);
      it = gui_.erase(it);
    }
    return texts;
  }
  template <typename Packet>
  std::vector<Packet> planter_control(int32_t type) {
    take(ThreadComm::planter_control_in_try_pop, planter_control_);
    return records_of<Packet>(planter_control_, type, false);
  }
  template <typename Packet>
  std::vector<Packet> mapping_control(int32_t type) {
    take(ThreadComm::mapping_control_in_pop, mapping_control_);
    return records_of<Packet>(mapping_control_, type, false);
  }
  // The Tessik Connector commands of a class, oldest first.
  template <typename Command>
  std::vector<Command> commands() {
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) commands_.emplace_back(command);
    std::vector<Command> found;
    for (auto it = commands_.begin(); it != commands_.end();) {
      if (const auto* typed = dynamic_cast<const Command*>(it->get())) {
        found.push_back(*typed);
        it = commands_.erase(it);
      } else {
        ++it;
      }
    }
    return found;
  }

  static void drain() {
    while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
    while (void* packet = ThreadComm::planter_control_in_try_pop()) release_planter_control_packet(packet);
    while (void* packet = ThreadComm::mapping_control_in_pop()) release_mapping_control_packet(packet);
    while (ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop()) delete command;
  }

 private:
  // Keeps every waiting packet until a look takes it.
  static void take(void* (*pop)(), std::vector<void*>& into) {
    while (void* packet = pop()) into.push_back(packet);
  }

  // GUI packets hold the record behind their type word; the others are
  // the record, type word included.
  template <typename Record>
  static std::vector<Record> records_of(std::vector<void*>& posts, int32_t type, bool behind_type = true) {
    std::vector<Record> records;
    for (auto it = posts.begin(); it != posts.end();) {
      int32_t posted_type = 0;
      std::memcpy(&posted_type, *it, sizeof posted_type);
      if (posted_type != type) {
        ++it;
        continue;
      }
      Record record{};
      const auto* bytes = static_cast<const uint8_t*>(*it);
      std::memcpy(static_cast<void*>(&record), bytes + (behind_type ? sizeof(int32_t) : 0), sizeof record);
      records.push_back(record);
      release_packet(*it);
      it = posts.erase(it);
    }
    return records;
  }

  void release_kept() {
    for (void* packet : gui_) release_gui_packet(packet);
    gui_.clear();
    for (void* packet : planter_control_) release_planter_control_packet(packet);
    planter_control_.clear();
    for (void* packet : mapping_control_) release_mapping_control_packet(packet);
    mapping_control_.clear();
  }

  std::vector<void*> gui_;
  std::vector<void*> planter_control_;
  std::vector<void*> mapping_control_;
  std::vector<std::unique_ptr<ThreadComm::CommInPacket>> commands_;
};
