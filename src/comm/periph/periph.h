// One peripheral module as the statistics pass sees it. Drivers own their
// periph records; once a second each record reports itself into the
// statistics record.
#pragma once

#include <string>
#include <utility>

namespace Comm {

class PeriphStats;

class Periph {
 public:
  virtual ~Periph() = default;
  Periph(const Periph&) = delete;
  Periph& operator=(const Periph&) = delete;

  // Appends this module's entries to the statistics record and updates present.
  virtual void append_status_entries(PeriphStats& stats) = 0;

  // 1 while the module is present and working; recomputed by each report.
  int present = 0;
  // A PeriphType value.
  int type = 0;
  // The instance number within its type.
  int index = 0;
  // The bus number shown in the statistics record, 0 to 7.
  int bus = 0;
  // The display name, translated when built.
  std::string name;
  // The J1939 source address, -1 when the module has none.
  int address = -1;

 protected:
  Periph(int periph_type, int periph_index, int periph_bus, std::string periph_name, int j1939_address = -1)
      : type(periph_type), index(periph_index), bus(periph_bus), name(std::move(periph_name)), address(j1939_address) {}
};

}  // namespace Comm
