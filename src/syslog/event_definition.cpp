#include "syslog/event_definition.h"

#include <algorithm>
#include <iterator>

namespace {

// One section of the table: codes first to end - 1, of which the first
// `rows` codes have rows, all of the given system unless an exception says.
struct Section {
  int32_t first;
  int32_t end;
  int32_t rows;
  int32_t system_id;
};

constexpr Section kSections[] = {
    {1, 13, 12, 0},       {100, 115, 15, 1},    {200, 205, 5, 2},     {300, 315, 15, 3},
    {400, 419, 19, 4},    {500, 590, 90, 5},    {600, 601, 1, 6},     {700, 795, 95, 7},
    {800, 809, 9, 8},     {900, 938, 38, 9},    {964, 981, 17, 9},    {1000, 1032, 32, 10},
    {1032, 1048, 16, 10}, {1064, 1100, 18, 10}, {1200, 1254, 54, 12}, {1264, 1267, 3, 12},
    {1300, 1364, 64, 13}, {1364, 1374, 10, 13},
};

// Codes inside a section's rows that hold no definition.
constexpr int32_t kEmptyRows[] = {108, 1364, 1365, 1366, 1367};

// Codes first to last (inclusive) sharing one value.
struct Run {
  int32_t first;
  int32_t last;
  int32_t value;
};

// Rows whose system differs from their section's.
constexpr Run kSystemExceptions[] = {{980, 980, 0}, {1003, 1005, 9}, {1074, 1076, 9}};

// Lasting events (value unused).
constexpr Run kLasting[] = {
    {5, 5, 1},       {8, 9, 1},       {104, 104, 1},   {107, 107, 1},   {112, 112, 1},   {201, 203, 1},
    {303, 303, 1},   {405, 405, 1},   {409, 409, 1},   {411, 417, 1},   {501, 569, 1},   {584, 584, 1},
    {701, 701, 1},   {703, 706, 1},   {710, 714, 1},   {716, 716, 1},   {732, 732, 1},   {736, 736, 1},
    {738, 738, 1},   {742, 744, 1},   {746, 769, 1},   {775, 777, 1},   {779, 781, 1},   {784, 787, 1},
    {789, 791, 1},   {801, 801, 1},   {803, 808, 1},   {901, 901, 1},   {903, 922, 1},   {924, 937, 1},
    {1003, 1007, 1}, {1010, 1016, 1}, {1032, 1042, 1}, {1201, 1201, 1}, {1216, 1218, 1}, {1233, 1241, 1},
    {1246, 1253, 1}, {1301, 1301, 1}, {1333, 1336, 1}, {1339, 1344, 1}, {1346, 1346, 1}, {1348, 1348, 1},
};

// Components other than 0, by code; codes are unique across systems.
constexpr Run kComponents[] = {
    // Display unit: Fendrix.
    {102, 106, 1}, {109, 111, 1},
    // Row-unit module: lift switch, load pin.
    {405, 405, 1}, {411, 418, 2},
    // Nimbrel.
    {500, 506, 1}, {584, 585, 1}, {507, 512, 2}, {568, 568, 2}, {587, 587, 2}, {513, 517, 3}, {569, 569, 3},
    {518, 522, 4}, {523, 527, 5}, {528, 532, 6}, {533, 536, 7}, {537, 540, 8}, {541, 544, 9}, {545, 548, 10},
    {549, 554, 11}, {563, 564, 11}, {586, 586, 11}, {555, 558, 12}, {565, 565, 12}, {559, 562, 13},
    {566, 567, 13}, {589, 589, 16},
    // Lintrel.
    {700, 707, 1}, {710, 713, 1}, {775, 775, 1}, {780, 781, 1}, {783, 783, 1}, {714, 714, 2}, {716, 716, 2},
    {746, 754, 3}, {755, 763, 4}, {764, 769, 5}, {732, 732, 6}, {776, 779, 6}, {742, 743, 7}, {745, 745, 7},
    {785, 785, 7}, {736, 736, 8}, {738, 738, 8}, {786, 787, 8}, {784, 784, 10}, {789, 791, 11},
    // In-cab module.
    {800, 804, 1}, {805, 806, 2}, {807, 808, 3},
    // SRM.
    {900, 902, 1}, {908, 908, 1}, {924, 925, 1}, {903, 904, 4}, {912, 914, 4}, {916, 920, 4}, {932, 935, 4},
    {906, 907, 5}, {915, 915, 5}, {927, 927, 6}, {936, 937, 6}, {926, 926, 7}, {928, 928, 7}, {905, 905, 8},
    {909, 911, 9}, {921, 922, 9}, {930, 931, 9}, {964, 979, 9}, {929, 929, 10}, {1003, 1005, 10},
    {1074, 1076, 10},
    // kRotor.
    {1000, 1000, 1}, {1002, 1002, 1}, {1032, 1034, 1}, {1041, 1042, 1}, {1068, 1073, 1}, {1077, 1081, 1},
    {1006, 1006, 2}, {1035, 1037, 2}, {1039, 1040, 2}, {1038, 1038, 3},
    // Vellox.
    {1200, 1202, 1}, {1216, 1218, 1}, {1233, 1234, 1}, {1241, 1251, 1}, {1264, 1266, 1}, {1235, 1237, 2},
    {1239, 1240, 2}, {1252, 1253, 2}, {1238, 1238, 3},
    // kDose.
    {1300, 1302, 1}, {1333, 1336, 1}, {1339, 1344, 1}, {1346, 1346, 1}, {1348, 1348, 1}, {1368, 1373, 1},
};

template <std::size_t N>
const Run* find_run(const Run (&runs)[N], int32_t code) {
  const Run* hit = std::find_if(std::begin(runs), std::end(runs),
                                [code](const Run& run) { return code >= run.first && code <= run.last; });
  return hit == std::end(runs) ? nullptr : hit;
}

}  // namespace

bool syslog_lookup_event(int32_t code, SyslogEventDefinition* out) {
  const Section* section = std::find_if(std::begin(kSections), std::end(kSections),
                                        [code](const Section& s) { return code >= s.first && code < s.end; });
  if (section == std::end(kSections)) return false;
  if (code - section->first >= section->rows) return false;
  if (std::find(std::begin(kEmptyRows), std::end(kEmptyRows), code) != std::end(kEmptyRows)) return false;
  if (out == nullptr) return true;
  SyslogEventDefinition definition;
  definition.code = code;
  const Run* exception = find_run(kSystemExceptions, code);
  definition.system_id = exception != nullptr ? exception->value : section->system_id;
  const Run* component = find_run(kComponents, code);
  definition.component_id = component != nullptr ? component->value : 0;
  definition.lasting = find_run(kLasting, code) != nullptr;
  *out = definition;
  return true;
}
