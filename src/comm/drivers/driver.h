// The base of every module driver. The data communication thread creates
// the drivers, attaches each to its bus, and from then on talks to them
// only through the virtual operations below, all on its own thread: the bus
// hands received packets to process_read_data, asks get_write_data for
// packets to send, and command packets of other threads reach
// handle_command. The base keeps the driver's periph records (it neither
// creates nor frees them), the bus kind, and the driver's copy of its
// modules' firmware image with the image's version.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "comm/firmware/firmware_image_file.h"
#include "thread_comm/queue_packet.h"

namespace Comm {

class BusRs422;
class Periph;
class PeriphStats;

// The bus a driver is being detected on (set_bus_kind).
inline constexpr int kBusKindRs485 = 0;
inline constexpr int kBusKindGateway = 1;

// The message-id groups a driver serves (id_group).
inline constexpr int kIdGroupGateway = 0;
inline constexpr int kIdGroupRs485 = 1;
inline constexpr int kIdGroupCan = 15;

class Driver {
 public:
  Driver() = default;
  virtual ~Driver() = default;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  virtual void set_bus_kind(int kind) { bus_kind_ = kind; }
  // Appends a periph record; the driver does not own it.
  virtual void set_periph(Periph* periph);
  // Removes the first occurrence of periph; nothing when it is absent.
  virtual void remove_periph(Periph* periph);
  // Lets every periph record report into stats, in the order they were added.
  virtual void collect_periph_status(PeriphStats& stats);

  // Writes one packet into packet and returns its length; 0 when there is
  // nothing to send, negative on failure. A packet that does not fit in
  // the buffer is not sent: the call returns 0 and writes nothing.
  virtual int get_write_data(std::span<uint8_t> packet) = 0;
  virtual void process_read_data(std::span<const uint8_t> packet) = 0;
  virtual void set_periph_value(int value, int index) = 0;
  // 1 enables, 0 disables.
  virtual void enable(int on) = 0;
  virtual void reset() = 0;
  // kIdGroupGateway, kIdGroupRs485 or kIdGroupCan.
  virtual int id_group() const = 0;
  // The id sub field served; -1 for none (never equal to a packet's sub).
  virtual int id_sub() const = 0;
  // True once the driver runs.
  virtual bool is_ready() const = 0;
  virtual void handle_command(ThreadComm::CommInPacket& command) = 0;
  // The range of J1939 source addresses served; -1 for none.
  virtual int first_address() const { return -1; }
  virtual int last_address() const { return -1; }
  // Called by the gateway bus right after attaching: the place to add the
  // driver's message-id filters.
  virtual void register_filters(BusRs422& /*bus*/) {}

  int bus_kind() const { return bus_kind_; }
  const std::vector<Periph*>& periphs() const { return periphs_; }

  // Reads and checks the 24-bit instruction image in file through a
  // buffer of image_size bytes, keeps the image's version and frees the
  // buffer again. False, with the version zero, when the image is
  // unusable. With dis_update the version is zeroed whatever the result,
  // which switches the module updates off; the log line names module_name.
  bool load_firmware(const std::string& file, const ImageLayout& layout, int image_size, const char* module_name);
  // Reads the loaded image file again into the image buffer. False, with
  // the version zero and no image held, when there is no file or it fails.
  bool read_firmware_image();
  void free_firmware_image();
  const ImageVersion& firmware_version() const { return firmware_version_; }
  // The image as programmed after read_firmware_image; empty when none is held.
  std::span<const uint8_t> firmware_image() const;

 protected:
  // For get_write_data: copies a whole packet into out and returns its
  // length, or returns 0 and writes nothing when out is too small.
  static int put_packet(std::span<uint8_t> out, std::span<const uint8_t> packet);

 private:
  // Allocates the image buffer when there is none; false when the size is not positive.
  bool allocate_image_buffer();

  int bus_kind_ = 0;
  std::vector<Periph*> periphs_;
  std::unique_ptr<FirmwareImageFile> firmware_file_;
  ImageVersion firmware_version_;
  std::unique_ptr<uint8_t[]> image_buffer_;
  int image_size_ = 0;
};

}  // namespace Comm
