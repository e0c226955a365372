// Two sources seen as one line: reads come from the first, writes go to the
// second. The pair is fixed at construction; neither source is owned.
#pragma once

#include "comm/sources/data_source.h"

namespace Comm {

class CombineDataSource final : public DataSource {
 public:
  CombineDataSource(DataSource& read_source, DataSource& write_source)
      : read_source_(read_source), write_source_(write_source) {}

  int read(std::span<uint8_t> buffer) override { return read_source_.read(buffer); }
  int write(std::span<const uint8_t> bytes) override { return write_source_.write(bytes); }

 private:
  DataSource& read_source_;
  DataSource& write_source_;
};

}  // namespace Comm
