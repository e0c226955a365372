/*
 * Builds the event definition table at compile time and looks codes up in it. kSections cuts the
 * code space into ranges; make_rows walks them in order and has make_row merge the run lists below
 * with the titles and texts of syslog_catalogue. The rows lie back to back in kRows, so
 * syslog_lookup_event finds one by adding up the element counts of the sections before it. Builder
 * and lookup both read kSections, so a section that grows moves the rows after it without further
 * edits.
 */
#include "syslog/event_definition.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "syslog/event_catalogue.h"

namespace {

// One section of the table: codes first to end - 1, of which the first
// `elements` have an element of the section's array.
struct Section {
  int32_t first;
  // Exclusive: 1032 ends one section and starts the next.
  int32_t end;
  // May be less than end - first: the section from 1064 to 1100 has 18 elements, so 1064 to 1081
  // have one and 1082 to 1099 do not.
  int32_t elements;
  // The system of the section's rows, unless kSystemExceptions names another for the code.
  int32_t system_id;
};

// The order fixes where each row lies in kRows. The ranges must not overlap, because the lookup
// settles on the first section that contains the code.
constexpr Section kSections[] = {
    {1, 13, 12, 0},       {100, 115, 15, 1},    {200, 205, 5, 2},     {300, 315, 15, 3},
    {400, 419, 19, 4},    {500, 590, 90, 5},    {600, 601, 1, 6},     {700, 795, 95, 7},
    {800, 809, 9, 8},     {900, 938, 38, 9},    {964, 981, 17, 9},    {1000, 1032, 32, 10},
    {1032, 1048, 16, 10}, {1064, 1100, 18, 10}, {1200, 1254, 54, 12}, {1264, 1267, 3, 12},
    {1300, 1364, 64, 13}, {1364, 1374, 10, 13},
};

// Elements that hold no row; they keep the codes after them at their own
// elements.
constexpr int32_t kFillers[] = {108, 1364, 1365, 1366, 1367};

// Codes first to last, inclusive.
struct Run {
  int32_t first;
  int32_t last;
};

// Codes first to last sharing one value.
struct ValueRun {
  int32_t first;
  int32_t last;
  int32_t value;
};

// Rows whose system differs from their section's.
constexpr ValueRun kSystemExceptions[] = {{980, 980, 0}, {1003, 1005, 9}, {1074, 1076, 9}};

// Components other than 0, by code; codes are unique across systems.
constexpr ValueRun kComponents[] = {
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

constexpr Run kLasting[] = {
    {5, 5}, {8, 9}, {104, 104}, {107, 107}, {112, 112}, {201, 203}, {303, 303}, {405, 405}, {409, 409}, {411, 417},
    {501, 569}, {584, 584}, {701, 701}, {703, 706}, {710, 714}, {716, 716}, {732, 732}, {736, 736}, {738, 738},
    {742, 744}, {746, 769}, {775, 777}, {779, 781}, {784, 787}, {789, 791}, {801, 801}, {803, 808}, {901, 901},
    {903, 922}, {924, 937}, {1003, 1007}, {1010, 1016}, {1032, 1042}, {1201, 1201}, {1216, 1218}, {1233, 1241},
    {1246, 1253}, {1301, 1301}, {1333, 1336}, {1339, 1344}, {1346, 1346}, {1348, 1348},
};

// Decides only the popup flag. The words of the popup come from kHasPopupText or the worded texts,
// so a code that gains a popup needs both looked at.
constexpr Run kPopup[] = {
    {8, 9}, {100, 100}, {103, 103}, {105, 107}, {112, 114}, {200, 203}, {300, 314}, {405, 405}, {407, 407},
    {409, 409}, {411, 417}, {500, 569}, {584, 584}, {588, 589}, {600, 600}, {700, 705}, {707, 707}, {710, 714},
    {732, 732}, {736, 738}, {742, 742}, {744, 760}, {764, 766}, {775, 775}, {777, 777}, {779, 780}, {782, 786},
    {789, 789}, {800, 806}, {808, 808}, {900, 901}, {903, 905}, {912, 921}, {924, 924}, {926, 926}, {929, 932},
    {934, 937}, {971, 973}, {1000, 1000}, {1003, 1006}, {1010, 1016}, {1032, 1035}, {1037, 1042}, {1200, 1201},
    {1216, 1216}, {1218, 1218}, {1234, 1235}, {1237, 1241}, {1251, 1251}, {1253, 1253}, {1300, 1301}, {1334, 1335},
    {1344, 1344}, {1348, 1348},
};

// The three status lists are tried from 6 down to 2, and a code in none of them gets level 0. If a
// code stood in two of them, the higher level would win.
constexpr Run kStatusLevel2[] = {
    {738, 738}, {752, 754}, {761, 763}, {777, 777},
};

constexpr Run kStatusLevel4[] = {
    {9, 9}, {112, 112}, {203, 203}, {405, 405}, {407, 409}, {411, 417}, {502, 506}, {508, 508}, {511, 515},
    {517, 517}, {522, 522}, {527, 527}, {532, 532}, {534, 536}, {538, 540}, {542, 544}, {546, 548}, {550, 553},
    {556, 557}, {560, 561}, {563, 569}, {589, 589}, {702, 706}, {732, 732}, {742, 743}, {746, 751}, {767, 769},
    {775, 775}, {778, 781}, {785, 787}, {789, 791}, {801, 801}, {805, 808}, {900, 901}, {903, 915}, {917, 922},
    {924, 937}, {973, 973}, {980, 980}, {1000, 1000}, {1003, 1007}, {1010, 1016}, {1032, 1034}, {1200, 1201},
    {1216, 1218}, {1233, 1234}, {1300, 1301}, {1333, 1336}, {1339, 1344}, {1346, 1346},
};

constexpr Run kStatusLevel6[] = {
    {113, 114}, {501, 501}, {507, 507}, {509, 510}, {516, 516}, {518, 521}, {523, 526}, {528, 531}, {533, 533},
    {537, 537}, {541, 541}, {545, 545}, {549, 549}, {554, 555}, {558, 559}, {562, 562}, {584, 584}, {700, 701},
    {707, 707}, {710, 714}, {716, 716}, {736, 736}, {744, 745}, {755, 760}, {764, 766}, {776, 776}, {784, 784},
    {800, 800}, {802, 804}, {916, 916}, {1035, 1042}, {1235, 1241},
};

constexpr Run kSpareFlag[] = {
    {9, 9}, {507, 507}, {509, 510}, {516, 516}, {518, 521}, {523, 526}, {528, 531}, {533, 533}, {537, 537},
    {541, 541}, {545, 545}, {549, 549}, {554, 555}, {558, 559}, {562, 562}, {713, 713}, {755, 760}, {901, 901},
    {903, 904}, {980, 980}, {1032, 1032}, {1035, 1042}, {1201, 1201}, {1216, 1216}, {1218, 1218}, {1235, 1235},
    {1237, 1241}, {1301, 1301},
};

constexpr Run kSwitchesOff[] = {
    {501, 501}, {507, 507}, {509, 510}, {518, 521}, {523, 526}, {528, 531}, {533, 533}, {537, 537}, {541, 541},
    {545, 545}, {549, 549}, {554, 555}, {558, 559}, {562, 562}, {584, 584}, {589, 589}, {1015, 1016}, {1039, 1042},
    {1239, 1241},
};

// Independent of kSwitchesOff: 501, 584 and 589 switch off without allowing a restart, while codes
// such as 516 and 920 stand in this list only.
constexpr Run kAllowsRestart[] = {
    {507, 507}, {509, 510}, {516, 516}, {518, 521}, {523, 526}, {528, 531}, {533, 533}, {537, 537}, {541, 541},
    {545, 545}, {549, 549}, {554, 555}, {558, 559}, {562, 562}, {565, 568}, {920, 920}, {1015, 1016}, {1039, 1042},
    {1239, 1241},
};

// Rows whose texts of each kind are not empty.
constexpr Run kHasPopupText[] = {
    {6, 9}, {100, 100}, {103, 103}, {105, 107}, {109, 110}, {112, 114}, {200, 204}, {300, 307}, {310, 314},
    {405, 405}, {407, 407}, {409, 409}, {411, 418}, {500, 569}, {584, 584}, {588, 589}, {600, 600}, {700, 705},
    {707, 707}, {710, 714}, {716, 716}, {732, 732}, {736, 738}, {742, 760}, {764, 766}, {775, 780}, {782, 787},
    {789, 791}, {800, 808}, {900, 905}, {912, 921}, {924, 937}, {971, 973}, {980, 980}, {1000, 1000}, {1002, 1002},
    {1006, 1007}, {1010, 1016}, {1032, 1042}, {1200, 1202}, {1216, 1218}, {1233, 1253}, {1300, 1302}, {1333, 1335},
    {1344, 1344}, {1348, 1348},
};

// The kHas lists count only for rows without worded texts; a row in kWordedTexts takes its texts
// from there, even an empty one.
constexpr Run kHasDescription[] = {
    {6, 9}, {100, 100}, {112, 114}, {200, 204}, {300, 307}, {310, 314}, {405, 409}, {411, 418}, {500, 569},
    {575, 589}, {600, 600}, {700, 707}, {710, 714}, {716, 716}, {732, 732}, {736, 738}, {742, 769}, {775, 780},
    {782, 787}, {789, 789}, {800, 808}, {900, 922}, {924, 937}, {971, 973}, {980, 980}, {1000, 1000}, {1002, 1007},
    {1010, 1016}, {1032, 1042}, {1200, 1202}, {1216, 1218}, {1233, 1253}, {1300, 1302}, {1333, 1336}, {1339, 1344},
    {1346, 1346}, {1348, 1348},
};

constexpr Run kHasAction[] = {
    {6, 7}, {9, 9}, {100, 100}, {112, 114}, {200, 204}, {300, 307}, {310, 310}, {312, 314}, {405, 405}, {409, 409},
    {411, 418}, {500, 552}, {554, 563}, {565, 569}, {584, 584}, {588, 589}, {600, 600}, {700, 707}, {710, 714},
    {716, 716}, {732, 732}, {736, 738}, {744, 769}, {775, 787}, {789, 791}, {800, 801}, {803, 803}, {805, 808},
    {900, 922}, {924, 937}, {972, 973}, {980, 980}, {1000, 1000}, {1002, 1007}, {1010, 1016}, {1032, 1042},
    {1200, 1202}, {1216, 1218}, {1233, 1253}, {1300, 1302}, {1333, 1334}, {1339, 1341}, {1344, 1344}, {1346, 1346},
    {1348, 1348},
};

// The recommended action of a row without worded texts, by system id.
constexpr const char* kSystemActions[] = {
    "Check the planter harness for damage, then perform a Reset Modules operation from the Diagnostics Tab.",
    "Power cycle the display. If the problem persists, contact your dealer.",
    "Check the GPS receiver, its NMEA output settings and its connection.",
    "Check the Tessik Connector harness for damage, then perform a Reset Modules operation from the Diagnostics Tab.",
    "Check the row unit module and its wiring on the row.",
    "Check the Nimbrel module, its air system and its wiring.",
    "Check the Calvex Ultra module and its connection.",
    "Check the Lintrel module, its connections and its wiring.",
    "Check the Cab Control Module and its connections.",
    "Check the SRM and its wiring on the row.",
    "Check the kRotor, its motor and its wiring.",
    "",
    "Check the Vellox, its belt and its wiring.",
    "Check the kDose module, its plumbing and its wiring.",
};

// Returns the first run that contains the code, both ends included, or null. The scan is linear,
// so runs need no sorting, and kComponents can be grouped by system instead of by code. Any entry
// type with first and last fits, which lets kUnusedRuns use it too.
template <typename Entry, std::size_t N>
constexpr const Entry* find_run(const Entry (&runs)[N], int32_t code) {
  for (const Entry& run : runs) {
    if (code >= run.first && code <= run.last) return &run;
  }
  return nullptr;
}

template <std::size_t N>
constexpr bool in_runs(const Run (&runs)[N], int32_t code) {
  return find_run(runs, code) != nullptr;
}

// Counts elements, not codes, and so gives 513 for the sections above. The array in make_rows
// takes its size from this sum, and the offsets of the lookup rest on the same counts.
constexpr std::size_t element_count() {
  std::size_t count = 0;
  for (const Section& section : kSections) count += static_cast<std::size_t>(section.elements);
  return count;
}

constexpr std::size_t unused_count() {
  std::size_t count = 0;
  for (const auto& run : syslog_catalogue::kUnusedRuns) count += static_cast<std::size_t>(run.last - run.first + 1);
  return count;
}

// The title of an unused row: its prefix and its code.
struct UnusedTitle {
  int32_t code = 0;
  // Zero-filled, so the copied characters end with a terminator as long as prefix and digits take
  // at most 23 places.
  char text[24] = {};
};

// Makes one title per code of the unused runs. It is evaluated at compile time, so writing past
// the end of a title's buffer stops the build.
constexpr std::array<UnusedTitle, unused_count()> make_unused_titles() {
  std::array<UnusedTitle, unused_count()> titles{};
  std::size_t next = 0;
  for (const auto& run : syslog_catalogue::kUnusedRuns) {
    for (int32_t code = run.first; code <= run.last; ++code) {
      UnusedTitle& title = titles[next++];
      title.code = code;
      std::size_t length = 0;
      for (const char* c = run.prefix; *c != '\0'; ++c) title.text[length++] = *c;
      char digits[8] = {};
      std::size_t digit_count = 0;
      // The remainders yield the last digit first: code 412 is stored as 2, 1, 4, and the loop
      // below reads them from the back to give 412.
      for (int32_t rest = code; rest > 0; rest /= 10) digits[digit_count++] = static_cast<char>('0' + rest % 10);
      while (digit_count > 0) title.text[length++] = digits[--digit_count];
    }
  }
  return titles;
}

// Needs static storage, because title_of hands out pointers into its text arrays and the rows keep
// them.
constexpr auto kUnusedTitles = make_unused_titles();

// Tries the catalogue's titles first, then the generated ones. Null means that the code has
// neither, which the static_assert below turns into a build error.
constexpr const char* title_of(int32_t code) {
  for (const auto& title : syslog_catalogue::kTitles) {
    if (title.code == code) return title.text;
  }
  for (const UnusedTitle& title : kUnusedTitles) {
    if (title.code == code) return title.text;
  }
  return nullptr;
}

constexpr bool is_unused(int32_t code) { return find_run(syslog_catalogue::kUnusedRuns, code) != nullptr; }

constexpr TextSpec text(const char* message_id) { return TextSpec{0, message_id, nullptr}; }

// Builds the row of one code: system and title first, then, unless the code is unused, component,
// flags and texts.
constexpr system_log_event_definition_t make_row(int32_t code, int32_t section_system) {
  system_log_event_definition_t row;
  row.code = code;
  const ValueRun* exception = find_run(kSystemExceptions, code);
  // An exception replaces the section's system: 1003 lies in a section of system 10 but belongs to
  // system 9.
  row.system_id = exception != nullptr ? exception->value : section_system;
  row.title = text(title_of(code));
  row.popup_text = text("");
  row.description = text("");
  row.action = text("");
  // An unused row still exists and is found by the lookup, but it has only a title: its other
  // texts are empty, its component is 0 and its flags are off.
  if (is_unused(code)) return row;

  const ValueRun* component = find_run(kComponents, code);
  row.component_id = component != nullptr ? component->value : 0;
  row.lasting = in_runs(kLasting, code);
  row.status_level = in_runs(kStatusLevel6, code)   ? 6
                     : in_runs(kStatusLevel4, code) ? 4
                     : in_runs(kStatusLevel2, code) ? 2
                                                    : 0;
  row.spare_flag = in_runs(kSpareFlag, code);
  row.popup = in_runs(kPopup, code);
  row.switches_off = in_runs(kSwitchesOff, code);
  row.allows_restart = in_runs(kAllowsRestart, code);

  const syslog_catalogue::Texts* worded = nullptr;
  // There is no break, so if a code were listed twice the last entry would win, whereas title_of
  // takes the first.
  for (const auto& texts : syslog_catalogue::kWordedTexts) {
    if (texts.code == code) worded = &texts;
  }
  if (worded != nullptr) {
    row.popup_text = text(worded->popup_text);
    row.description = text(worded->description);
    row.action = text(worded->action);
  } else {
    // Rows without worded texts say their title, and their system's action.
    if (in_runs(kHasPopupText, code)) row.popup_text = row.title;
    if (in_runs(kHasDescription, code)) row.description = row.title;
    // The index is the system after any exception, so 980, unless worded, takes the text of system
    // 0 and not of 9. The blank entry at 11 keeps systems 12 and 13 at their own index, and a new
    // system id needs an entry here.
    if (in_runs(kHasAction, code)) row.action = text(kSystemActions[row.system_id]);
  }
  return row;
}

constexpr bool is_filler(int32_t code) {
  for (int32_t filler : kFillers) {
    if (filler == code) return true;
  }
  return false;
}

constexpr std::array<system_log_event_definition_t, element_count()> make_rows() {
  std::array<system_log_event_definition_t, element_count()> rows{};
  std::size_t next = 0;
  for (const Section& section : kSections) {
    for (int32_t code = section.first; code < section.first + section.elements; ++code) {
      // The element is taken before the filler test: code 109 must stay at index 9 of its section
      // although 108 holds no row.
      system_log_event_definition_t& row = rows[next++];
      if (is_filler(code)) {
        row.code = -1;  // matches no code, so the lookup rejects the element
        continue;
      }
      row = make_row(code, section.system_id);
    }
  }
  return rows;
}

constexpr auto kRows = make_rows();

// Fillers carry code -1 and no title, so they are passed over.
constexpr bool every_row_has_a_title() {
  for (const system_log_event_definition_t& row : kRows) {
    if (row.code >= 0 && row.title.message_id == nullptr) return false;
  }
  return true;
}
static_assert(every_row_has_a_title());

}  // namespace

// Code 202, for example, skips the sections of 12 and 15 elements, which gives offset 27, and with
// index 2 reads kRows[29]. Codes in a gap match no section and reach the final null.
const system_log_event_definition_t* syslog_lookup_event(int32_t code) {
  std::size_t offset = 0;
  for (const Section& section : kSections) {
    if (code >= section.first && code < section.end) {
      const int32_t index = code - section.first;
      // Code 1082 has index 18 in a section of 18 elements; without this test it would land on the
      // element of 1200 in the next section.
      if (index >= section.elements) return nullptr;
      const system_log_event_definition_t& row = kRows[offset + static_cast<std::size_t>(index)];
      // Rejects fillers, whose -1 cannot equal a code inside a section.
      return row.code == code ? &row : nullptr;
    }
    offset += static_cast<std::size_t>(section.elements);
  }
  return nullptr;
}
