// The Nimbrel module's data packet built field by field at its packet
// offsets, and a fixture that feeds it to the module-data handler.
#pragma once

#include <cstring>

#include "dataproc/down_force/down_force_fixture.h"
#include "dataproc/down_force/nimbrel/nimbrel_rates.h"
#include "packets/dc_nimbrel_packets.h"
#include "support/manual_clock.h"

class NimbrelPacketBuilder {
 public:
  NimbrelPacketBuilder() { packet_.header.type = ThreadComm::DC_PACKET_TYPE_KV_DATA; }

  // The value at its offset in the packet (the header's 16 bytes included).
  template <typename T>
  NimbrelPacketBuilder& set(std::size_t offset, T value) {
    std::memcpy(reinterpret_cast<unsigned char*>(&packet_) + offset, &value, sizeof value);
    return *this;
  }
  // The health check's three values and two bytes of the current step.
  NimbrelPacketBuilder& check_values(uint16_t a, uint16_t b = 0, uint16_t c = 0, uint8_t d = 0, uint8_t e = 0) {
    return set<uint16_t>(77, a).set<uint16_t>(79, b).set<uint16_t>(81, c).set<uint8_t>(83, d).set<uint8_t>(84, e);
  }
  const ThreadComm::DcBodyHeader& body() const { return packet_.header; }

 private:
  ThreadComm::DcKvDataPacket packet_{};
};

class NimbrelPacketTest : public DownForceTest {
 protected:
  NimbrelPacketTest() { store_nimbrel_rates({}); }
  ~NimbrelPacketTest() override { store_nimbrel_rates({}); }

  void feed(const NimbrelPacketBuilder& packet, int times = 1) {
    for (int i = 0; i < times; ++i) check_.on_module_data(packet.body(), config_, data_in_, control_);
  }

  ManualClock clock_;
  DownForceHealthCheck check_{outputs_, clock_};
  NimbrelDataInputs data_in_;
};
