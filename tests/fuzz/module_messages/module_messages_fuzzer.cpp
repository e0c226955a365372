// The builders of recorded-data messages from module records and payloads,
// and the fault-report decoding, on any bytes: records of any length, any
// row and module counts. Each input is a list of calls; the provider's
// first choice picks the builder, later ones its arguments and records.
// Every list a data set or connector message holds has at most one element
// per planter row (0 to 53) and at most one per module index.
#include <fuzzer/FuzzedDataProvider.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <set>
#include <span>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/firmer_retrovel_messages.h"
#include "comm/datasets/krotor_data_message.h"
#include "comm/datasets/row_status_messages.h"
#include "comm/datasets/seed_data_message.h"
#include "comm/datasets/srm_data_message.h"
#include "comm/drivers/connector_row_unit_message.h"
#include "comm/drivers/connector_seed_messages.h"
#include "comm/drivers/control_module_messages.h"
#include "comm/drivers/lintrel_messages.h"
#include "comm/drivers/row_module_messages.h"
#include "syslog/module_fault_blocks.h"

namespace {

namespace pb = veltrin::protobuf;

// Row, module and list counts reach a little past every limit the builders know.
constexpr int kMaxCount = 60;
// A drawn record is 0 to 64 bytes long, both ends included, so the builders also meet an empty
// record.
constexpr std::size_t kMaxRecordBytes = 64;

// Walks the message by reflection and aborts at the first broken list, which the fuzzer reports as
// a crash. ListFields returns just the fields that are set and the repeated fields that hold
// something, so an unset submessage costs nothing and ends the recursion.
void check_lists(const google::protobuf::Message& message) {
  const google::protobuf::Reflection& reflection = *message.GetReflection();
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  reflection.ListFields(message, &fields);
  for (const google::protobuf::FieldDescriptor* field : fields) {
    // Scalar fields stop here, repeated ones too, so the size limit below applies to lists of
    // messages.
    if (field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (!field->is_repeated()) {
      check_lists(reflection.GetMessage(message, field));
      continue;
    }
    const int size = reflection.FieldSize(message, field);
    // A list of exactly kDataSetMaxModules elements still passes.
    if (size > kDataSetMaxModules) std::abort();
    // A new set for each list: one row may stand in two lists of the same message, but not twice
    // in one.
    std::set<int32_t> rows;
    for (int i = 0; i < size; ++i) {
      const google::protobuf::Message& element = reflection.GetRepeatedMessage(message, field, i);
      // Elements without a planter_row field are held to the size limit alone. The type test has
      // to come before GetInt32, which is a fatal error on a field of another type.
      const google::protobuf::FieldDescriptor* row = element.GetDescriptor()->FindFieldByName("planter_row");
      if (row != nullptr && row->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_INT32) {
        // An unset row reads as its default value, so two elements of one list that both leave it
        // unset count as a duplicate.
        const int32_t value = element.GetReflection()->GetInt32(element, row);
        if (value < 0 || value >= kDataSetMaxRows || !rows.insert(value).second) std::abort();
      }
      check_lists(element);
    }
  }
}

// Draws records and lists from the input and keeps their bytes alive for
// the spans that point at them.
class Draw {
 public:
  // Keeps a reference, so the provider must outlive this object. Draws made here and through in()
  // eat the same input, so their order decides what each byte means.
  explicit Draw(FuzzedDataProvider& in) : in_(in) {}

  // The provider takes one byte modulo 62 and adds -1: byte 61 gives 60, byte 62 gives -1. Once
  // the input is used up it gives the lower bound, -1.
  int count() { return in_.ConsumeIntegralInRange(-1, kMaxCount); }
  int index() { return in_.ConsumeIntegralInRange(-2, kMaxCount); }
  uint64_t time() { return in_.ConsumeIntegral<uint64_t>(); }

  // Each call stores a new buffer and returns a view of it, valid as long as this object lives.
  // Near the end of the input the buffer may be shorter than the length drawn, or empty.
  std::span<const uint8_t> bytes() {
    bytes_.push_back(in_.ConsumeBytes<uint8_t>(in_.ConsumeIntegralInRange<std::size_t>(0, kMaxRecordBytes)));
    return bytes_.back();
  }
  ModuleRecord record() { return ModuleRecord(bytes()); }
  // Braces evaluate from left to right, so the record's bytes are always drawn before its stamp.
  StampedRecord stamped() { return {record(), in_.ConsumeIntegral<int64_t>()}; }

  // Calls make once for each item, in order. If the input runs out part way, the list keeps its
  // length and the remaining items are made from empty records and lower-bound numbers.
  template <typename T, typename Make>
  std::vector<T> list(Make make) {
    // The lower bound is 0, not the -1 of count(), because the cast would turn a negative number
    // into an enormous length.
    std::vector<T> items(static_cast<std::size_t>(in_.ConsumeIntegralInRange(0, kMaxCount)));
    for (T& item : items) item = make();
    return items;
  }

  FuzzedDataProvider& in() { return in_; }

 private:
  FuzzedDataProvider& in_;
  // push_back on a deque leaves the elements already there in place, so spans given out earlier
  // stay valid as more records are drawn.
  std::deque<std::vector<uint8_t>> bytes_;
};

// Index, time and payload are drawn before the builder is chosen, so each case starts from the
// same three values. The messages built are dropped unchecked; this step exercises how the
// builders read the payload.
void driver_payload(Draw& draw) {
  FuzzedDataProvider& in = draw.in();
  const int index = draw.index();
  const uint64_t time = draw.time();
  const std::span<const uint8_t> payload = draw.bytes();
  switch (in.ConsumeIntegralInRange(0, 10)) {
    case 0: { pb::LintrelModuleData out; build_lintrel_data1(index, time, payload, out); break; }
    case 1: { pb::LintrelModuleData out; build_lintrel_data2(index, time, payload, out); break; }
    case 2: { pb::AccelAndGyroData out; build_lintrel_accel_gyro(index, time, payload, out); break; }
    // The cast turns a negative index into a huge one: -1 becomes 4294967295.
    case 3: { pb::LiveSeedData out; build_live_seed(time, static_cast<uint32_t>(index), payload, out); break; }
    case 4: { pb::FlowReducerData out; build_flow_reducer(index, in.ConsumeBool(), time, payload, out); break; }
    case 5: { pb::BlowerControlData out; build_blower_control(index, in.ConsumeBool(), time, payload, out); break; }
    case 6: {
      int16_t yaw = 0;
      pb::AccelAndGyroData out;
      // The sample is built only when the payload yields a yaw value.
      if (gyro_yaw_of_aux_data(payload, &yaw)) build_srm_gyro_sample(time, yaw, out);
      break;
    }
    case 7: { pb::HighSpeedAuxData out; build_high_speed_aux(time, static_cast<uint32_t>(index), payload, out); break; }
    case 8: { pb::LiftForceData out; build_lift_force(time, payload, out); break; }
    case 9: { pb::WeightManagementData_WheelForceData out; build_wheel_force(payload, out); break; }
    default: {
      pb::WeightManagementData_WeightManagementAppliedForceData out;
      build_applied_force(payload, out);
      break;
    }
  }
}

// The results are ignored: the calls only have to return for any block, bytes and bit number.
void fault_report(Draw& draw) {
  const auto block = static_cast<ModuleFaultBlock>(
      draw.in().ConsumeIntegralInRange(0, static_cast<int>(ModuleFaultBlock::kKDoseEvents)));
  fault_codes(block, draw.bytes());
  fault_code_of_bit(block, draw.in().ConsumeIntegral<uint32_t>());
}

RowRange row_range(Draw& draw) { return {draw.in().ConsumeIntegral<uint32_t>(), draw.count(), draw.index()}; }

// The range and the list are drawn independently, so the count may disagree with the records
// given: 60 rows with an empty list, or -1 with a full one.
void row_status(Draw& draw) {
  const RowRange range = row_range(draw);
  switch (draw.in().ConsumeIntegralInRange(0, 2)) {
    case 0: {
      const auto status = draw.list<StampedRecord>([&] { return draw.stamped(); });
      pb::InsecticideData out;
      build_insecticide_data(range, status, out);
      check_lists(out);
      break;
    }
    case 1: {
      const auto rows = draw.list<VelloxRowRecords>([&] { return VelloxRowRecords{draw.stamped(), draw.stamped()}; });
      pb::VelloxData out;
      build_vellox_data(range, rows, out);
      check_lists(out);
      break;
    }
    default: {
      const auto rows = draw.list<StampedRecord>([&] { return draw.stamped(); });
      pb::wPrismData out;
      build_wprism_data(range, rows, out);
      check_lists(out);
      break;
    }
  }
}

void srm_status(Draw& draw) {
  const auto status = draw.list<StampedRecord>([&] { return draw.stamped(); });
  const SrmSequenceInput in{draw.in().ConsumeIntegral<uint32_t>(), draw.index(), status};
  pb::SrmData out;
  build_srm_data(in, out);
  check_lists(out);
}

void seed_samples(Draw& draw) {
  FuzzedDataProvider& in = draw.in();
  // Doubles drawn this way span the whole finite range but are never NaN or infinite. The fields
  // are not made to agree: spacing_count may be 0 beside a large sum, and ready_index_tenths is
  // drawn even when has_ready_index is false.
  const auto rows = draw.list<SeedRowInput>([&] {
    SeedRowInput row;
    row.sample = draw.record();
    row.windows.skips = in.ConsumeFloatingPoint<double>();
    row.windows.doubles = in.ConsumeFloatingPoint<double>();
    row.windows.total = in.ConsumeFloatingPoint<double>();
    row.windows.has_ready_index = in.ConsumeBool();
    row.windows.ready_index_tenths = in.ConsumeFloatingPoint<double>();
    row.windows.spacing_sum = in.ConsumeFloatingPoint<double>();
    row.windows.spacing_sum_squares = in.ConsumeFloatingPoint<double>();
    row.windows.spacing_count = in.ConsumeIntegral<uint32_t>();
    return row;
  });
  const SeedSequenceInput sequence{draw.time(), in.ConsumeIntegral<uint32_t>(), rows};
  pb::RowSeedData out;
  build_seed_data(sequence, out);
  check_lists(out);
}

void firmer_retrovel(Draw& draw) {
  const CycleRows cycle{draw.in().ConsumeIntegral<uint32_t>(), draw.count()};
  // One draw picks which of the two builders gets the cycle; its row count need not match the
  // length of the list drawn next.
  if (draw.in().ConsumeBool()) {
    const auto rows = draw.list<FirmerRowSamples>([&] {
      FirmerRowSamples row;
      for (StampedRecord& stream : row.streams) stream = draw.stamped();
      return row;
    });
    pb::TessikFirmerData out;
    build_firmer_data(cycle, rows, out);
    check_lists(out);
  } else {
    const auto rows = draw.list<RetrovelRowSamples>([&] { return RetrovelRowSamples{draw.stamped(), draw.stamped()}; });
    pb::RetrovelData out;
    build_retrovel_data(cycle, rows, out);
    check_lists(out);
  }
}

void krotor_drives(Draw& draw) {
  // Entries run from -2 to 60 and may repeat, so several rows can name the same module or one that
  // does not exist.
  const auto module_of_row = draw.list<int>([&] { return draw.index(); });
  // The three groups get separate lengths, so one may be empty while another holds 60 pairs.
  std::array<std::vector<DriveRecords>, 3> groups;
  for (auto& group : groups) group = draw.list<DriveRecords>([&] { return DriveRecords{draw.stamped(), draw.stamped()}; });
  const KRotorSequenceInput in{draw.in().ConsumeIntegral<uint32_t>(), draw.count(), module_of_row,
                               {groups[0], groups[1], groups[2]}};
  pb::kRotorData out;
  build_krotor_data(in, out);
  check_lists(out);
}

void connector_row_unit(Draw& draw) {
  FuzzedDataProvider& in = draw.in();
  ConnectorRowUnitRecord record;
  // The row may be negative or too large; check_lists then aborts if such a row reaches a list in
  // the message.
  record.planter_row = draw.index();
  record.valid = in.ConsumeBool();
  record.load_present = in.ConsumeBool();
  record.average_bits = in.ConsumeIntegral<uint16_t>();
  record.std_dev_bits = in.ConsumeIntegral<uint16_t>();
  for (uint16_t& bits : record.minimum_bits) bits = in.ConsumeIntegral<uint16_t>();
  for (uint8_t& pct : record.too_low_pct) pct = in.ConsumeIntegral<uint8_t>();
  record.aux_type = in.ConsumeIntegral<uint8_t>();
  record.velocity_too_high = in.ConsumeIntegral<uint8_t>();
  for (uint8_t& force : record.net_force) force = in.ConsumeIntegral<uint8_t>();
  const auto configs = draw.list<RowLoadConfig>([&] {
    RowLoadConfig config;
    config.calibrated = in.ConsumeBool();
    config.zero_offset = in.ConsumeIntegral<int32_t>();
    config.scale = in.ConsumeFloatingPoint<float>();
    return config;
  });
  // About half the draws give kNetForceHardwareVersion itself, which a plain byte would hit about
  // once in 256 times.
  const int hardware = in.ConsumeBool() ? kNetForceHardwareVersion : in.ConsumeIntegral<uint8_t>();
  const uint64_t arrival = draw.time();
  const int num_rows = draw.count();
  pb::RowUnitData out;
  build_connector_row_unit(arrival, record, hardware, num_rows, configs, out);
  check_lists(out);
}

// The messages object is shared by all the steps of one input, so reports for a connector may come
// in any order, repeat, or start with the second.
void connector_seed(Draw& draw, ConnectorSeedMessages& messages) {
  FuzzedDataProvider& in = draw.in();
  // Both ends are included, so the connector may be -1 or kMaxConnectors itself.
  const int connector = in.ConsumeIntegralInRange(-1, kMaxConnectors);
  const int num_rows = draw.count();
  if (in.ConsumeBool()) {
    const auto inputs = draw.list<ConnectorSeedInput>([&] {
      ConnectorSeedInput input;
      input.planter_row = draw.index();
      input.seed_pulses = in.ConsumeIntegral<uint32_t>();
      input.spacing_halves = in.ConsumeIntegral<uint32_t>();
      return input;
    });
    messages.first_report(connector, in.ConsumeBool(), draw.time(), num_rows, inputs);
  } else {
    const auto inputs = draw.list<ConnectorCountsInput>([&] {
      return ConnectorCountsInput{draw.index(), in.ConsumeIntegral<uint16_t>(), in.ConsumeIntegral<uint32_t>(),
                                  in.ConsumeIntegral<uint32_t>()};
    });
    pb::RowSeedData out;
    // The message is checked only when second_report returns true.
    if (messages.second_report(connector, num_rows, inputs, in.ConsumeIntegral<uint8_t>(), std::nullopt, out)) {
      check_lists(out);
    }
  }
}

}  // namespace

// The provider, the drawn bytes and the connector state are new for each input, so a saved input
// replays the same way by itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Draw draw(in);
  ConnectorSeedMessages connector_messages;
  // Every round takes at least the byte that chooses the step, so the loop ends.
  while (in.remaining_bytes() > 0) {
    // The choice is one byte modulo 9: 14 gives 5, firmer_retrovel, and 17 gives 8, the default.
    // The provider takes numbers from the end of the input and record bytes from its front. Adding
    // a step changes the modulus, and with it what saved inputs do.
    switch (in.ConsumeIntegralInRange(0, 8)) {
      case 0: driver_payload(draw); break;
      case 1: fault_report(draw); break;
      case 2: row_status(draw); break;
      case 3: srm_status(draw); break;
      case 4: seed_samples(draw); break;
      case 5: firmer_retrovel(draw); break;
      case 6: krotor_drives(draw); break;
      case 7: connector_row_unit(draw); break;
      default: connector_seed(draw, connector_messages); break;
    }
  }
  return 0;
}
