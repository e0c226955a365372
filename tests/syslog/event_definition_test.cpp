// The event definition table: which codes have rows, every column checked
// code by code against its list of codes, the titles, the worded texts and a
// walk over every row checking it against the enumerations of its system.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "SystemLog.pb.h"
#include "syslog/event_definition.h"

using namespace veltrin::protobuf;

namespace {

// The validity test of the component enumeration of a system.
bool component_valid(int32_t system, int32_t component) {
  // Component numbers mean something only within their system, so each system is checked against
  // its own enumeration. A system without a case here gives false, whatever the component, and the
  // walk over all rows at the end of the file then fails. A system that gains rows therefore needs
  // a case too.
  switch (system) {
    case SystemLog_SystemID_SYSTEM_ID_ENTIRE_SYSTEM: return SystemLog_EntireSystemComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_DISPLAY_UNIT: return SystemLog_DisplayUnitComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_GPS: return SystemLog_GPSComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_TESSIK_CONNECTOR: return SystemLog_TessikConnectorComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_ROW_UNIT_MODULE: return SystemLog_RowUnitModuleComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_NIMBREL: return SystemLog_NimbrelComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_CALVEX_ULTRA: return SystemLog_CalvexUltraComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_LINTREL: return SystemLog_LintrelComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_INCAB: return SystemLog_InCabComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_SRM: return SystemLog_SrmComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_KROTOR: return SystemLog_kRotorComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_VELLOX: return SystemLog_VelloxComponentID_IsValid(component);
    case SystemLog_SystemID_SYSTEM_ID_KDOSE: return SystemLog_kDoseComponentID_IsValid(component);
    default: return false;
  }
}

// Reads a list such as "5, 8, 201 to 203" into its codes.
std::set<int32_t> codes_of(const char* list) {
  // A set, so a code named twice in a list counts once and ranges may overlap.
  std::set<int32_t> codes;
  const char* at = list;
  while (*at != '\0') {
    char* after = nullptr;
    // strtol skips leading blanks and leaves after on the first character it did not read. The
    // list may hold only numbers, commas, blanks and " to ": at any other text strtol would read
    // nothing, at would not advance and the loop would not end.
    const long first = std::strtol(at, &after, 10);
    long last = first;
    // This has to come before the separators are skipped, because that loop would swallow the
    // blank that starts " to ". In "201 to 203" the first call stops at " to 203", the second
    // reads 203 from four characters further on, and 201, 202 and 203 go in.
    if (std::strncmp(after, " to ", 4) == 0) last = std::strtol(after + 4, &after, 10);
    // Without a range last equals first and one code goes in. A range written backwards would add
    // nothing.
    for (long code = first; code <= last; ++code) codes.insert(static_cast<int32_t>(code));
    at = after;
    while (*at == ',' || *at == ' ') ++at;
  }
  return codes;
}

// Null and "" both count as no text, so the column checks cannot tell them apart.
// TextsAreUntranslatedIdsWithoutPlurals is what insists on a non-null id.
bool empty(const TextSpec& text) { return text.message_id == nullptr || text.message_id[0] == '\0'; }

std::string title(int32_t code) {
  const system_log_event_definition_t* row = syslog_lookup_event(code);
  return row == nullptr || row->title.message_id == nullptr ? "<none>" : row->title.message_id;
}

}  // namespace

// A lookup must answer null here, not a neighbouring row. Many of these codes lie one past a code
// that has a row, such as 13 after 12, 115 after 114 and 1374 after 1373. Others lie inside a gap,
// such as 108 between 107 and 109, or are zero, negative or far above the table.
TEST(EventDefinitionTest, CodesWithoutRows) {
  const int32_t none[] = {0, -1, -1000, 13, 115, 205, 315, 419, 590, 601, 795, 809, 938, 981, 1048, 1100, 1254,
                          1267, 1374, 50, 108, 950, 1082, 1099, 1150, 1364, 1367, 2000};
  for (int32_t code : none) EXPECT_EQ(syslog_lookup_event(code), nullptr) << code;
}

// Comparing row->code with the code asked for catches a lookup that lands on the wrong row, which
// a null check would miss. The total catches a row added or dropped: whoever adds one has to raise
// it, and must also enter the code in each column list below whose value it holds.
TEST(EventDefinitionTest, ExactlyTheRowsOfTheSectionsBetweenZeroAnd2000) {
  int rows = 0;
  for (int32_t code = 0; code <= 2000; ++code) {
    const system_log_event_definition_t* row = syslog_lookup_event(code);
    if (row == nullptr) continue;
    ++rows;
    EXPECT_EQ(row->code, code);
  }
  EXPECT_EQ(rows, 508);
}

TEST(EventDefinitionTest, RowsOfNote) {
  struct Case {
    int32_t code;
    int32_t system;
    int32_t component;
    bool lasting;
  };
  // The columns are code, system, component and lasting, with systems and components as bare
  // numbers so that a renumbered enumeration shows up. Codes 1003 and 1074 share system 9 and
  // component 10 but differ in lasting, as do 1032 and 1081 in system 10, so lasting cannot be
  // derived from the other two.
  const Case cases[] = {{1, 0, 0, false},    {5, 0, 0, true},      {6, 0, 0, false},   {980, 0, 0, false},
                        {1003, 9, 10, true}, {1074, 9, 10, false}, {1032, 10, 1, true}, {1303, 13, 0, false},
                        {1368, 13, 1, false}, {589, 5, 16, false},  {507, 5, 2, true},   {1081, 10, 1, false},
                        {109, 1, 1, false},  {114, 1, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const system_log_event_definition_t* definition = syslog_lookup_event(c.code);
    // The lines below dereference the row, so a missing one has to stop the test. That also leaves
    // the remaining cases unchecked; the trace names the code at which it stopped.
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->code, c.code);
    EXPECT_EQ(definition->system_id, c.system);
    EXPECT_EQ(definition->component_id, c.component);
    EXPECT_EQ(definition->lasting, c.lasting);
  }
}

// Each column against the list of the codes that hold its value; every other
// row holds the other value.
TEST(EventDefinitionTest, EveryColumnHoldsItsValueAtExactlyTheListedCodes) {
  struct Column {
    const char* name;
    const char* codes;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    bool (*holds)(const system_log_event_definition_t& row);
  };
  // The lists are independent, and a code may be in one without its seeming partner: 501 switches
  // off but does not allow a restart, 516 the reverse, and 6 has a popup text without the popup
  // flag. Only the three status_level lists exclude one another, since a row has one level. A row
  // in none of those three is shown only not to have level 2, 4 or 6.
  const Column columns[] = {
      {"lasting",
       "5, 8, 9, 104, 107, 112, 201 to 203, 303, 405, 409, 411 to 417, 501 to 569, 584, 701, 703 to 706, 710 "
       "to 714, 716, 732, 736, 738, 742 to 744, 746 to 769, 775 to 777, 779 to 781, 784 to 787, 789 to 791, "
       "801, 803 to 808, 901, 903 to 922, 924 to 937, 1003 to 1007, 1010 to 1016, 1032 to 1042, 1201, 1216 "
       "to 1218, 1233 to 1241, 1246 to 1253, 1301, 1333 to 1336, 1339 to 1344, 1346, 1348",
       [](const system_log_event_definition_t& row) { return row.lasting; }},
      {"popup",
       "8, 9, 100, 103, 105 to 107, 112 to 114, 200 to 203, 300 to 314, 405, 407, 409, 411 to 417, 500 to "
       "569, 584, 588, 589, 600, 700 to 705, 707, 710 to 714, 732, 736 to 738, 742, 744 to 760, 764 to 766, "
       "775, 777, 779, 780, 782 to 786, 789, 800 to 806, 808, 900, 901, 903 to 905, 912 to 921, 924, 926, "
       "929 to 932, 934 to 937, 971 to 973, 1000, 1003 to 1006, 1010 to 1016, 1032 to 1035, 1037 to 1042, "
       "1200, 1201, 1216, 1218, 1234, 1235, 1237 to 1241, 1251, 1253, 1300, 1301, 1334, 1335, 1344, 1348",
       [](const system_log_event_definition_t& row) { return row.popup; }},
      {"spare_flag",
       "9, 507, 509, 510, 516, 518 to 521, 523 to 526, 528 to 531, 533, 537, 541, 545, 549, 554, 555, 558, "
       "559, 562, 713, 755 to 760, 901, 903, 904, 980, 1032, 1035 to 1042, 1201, 1216, 1218, 1235, 1237 to "
       "1241, 1301",
       [](const system_log_event_definition_t& row) { return row.spare_flag; }},
      {"switches_off",
       "501, 507, 509, 510, 518 to 521, 523 to 526, 528 to 531, 533, 537, 541, 545, 549, 554, 555, 558, 559, "
       "562, 584, 589, 1015, 1016, 1039 to 1042, 1239 to 1241",
       [](const system_log_event_definition_t& row) { return row.switches_off; }},
      {"allows_restart",
       "507, 509, 510, 516, 518 to 521, 523 to 526, 528 to 531, 533, 537, 541, 545, 549, 554, 555, 558, 559, "
       "562, 565 to 568, 920, 1015, 1016, 1039 to 1042, 1239 to 1241",
       [](const system_log_event_definition_t& row) { return row.allows_restart; }},
      {"status_level 2", "738, 752 to 754, 761 to 763, 777",
       [](const system_log_event_definition_t& row) { return row.status_level == 2; }},
      {"status_level 4",
       "9, 112, 203, 405, 407 to 409, 411 to 417, 502 to 506, 508, 511 to 515, 517, 522, 527, 532, 534 to "
       "536, 538 to 540, 542 to 544, 546 to 548, 550 to 553, 556, 557, 560, 561, 563 to 569, 589, 702 to "
       "706, 732, 742, 743, 746 to 751, 767 to 769, 775, 778 to 781, 785 to 787, 789 to 791, 801, 805 to "
       "808, 900, 901, 903 to 915, 917 to 922, 924 to 937, 973, 980, 1000, 1003 to 1007, 1010 to 1016, 1032 "
       "to 1034, 1200, 1201, 1216 to 1218, 1233, 1234, 1300, 1301, 1333 to 1336, 1339 to 1344, 1346",
       [](const system_log_event_definition_t& row) { return row.status_level == 4; }},
      {"status_level 6",
       "113, 114, 501, 507, 509, 510, 516, 518 to 521, 523 to 526, 528 to 531, 533, 537, 541, 545, 549, 554, "
       "555, 558, 559, 562, 584, 700, 701, 707, 710 to 714, 716, 736, 744, 745, 755 to 760, 764 to 766, 776, "
       "784, 800, 802 to 804, 916, 1035 to 1042, 1235 to 1241",
       [](const system_log_event_definition_t& row) { return row.status_level == 6; }},
      {"popup_text",
       "6 to 9, 100, 103, 105 to 107, 109, 110, 112 to 114, 200 to 204, 300 to 307, 310 to 314, 405, 407, "
       "409, 411 to 418, 500 to 569, 584, 588, 589, 600, 700 to 705, 707, 710 to 714, 716, 732, 736 to 738, "
       "742 to 760, 764 to 766, 775 to 780, 782 to 787, 789 to 791, 800 to 808, 900 to 905, 912 to 921, 924 "
       "to 937, 971 to 973, 980, 1000, 1002, 1006, 1007, 1010 to 1016, 1032 to 1042, 1200 to 1202, 1216 to "
       "1218, 1233 to 1253, 1300 to 1302, 1333 to 1335, 1344, 1348",
       [](const system_log_event_definition_t& row) { return !empty(row.popup_text); }},
      {"description",
       "6 to 9, 100, 112 to 114, 200 to 204, 300 to 307, 310 to 314, 405 to 409, 411 to 418, 500 to 569, 575 "
       "to 589, 600, 700 to 707, 710 to 714, 716, 732, 736 to 738, 742 to 769, 775 to 780, 782 to 787, 789, "
       "800 to 808, 900 to 922, 924 to 937, 971 to 973, 980, 1000, 1002 to 1007, 1010 to 1016, 1032 to 1042, "
       "1200 to 1202, 1216 to 1218, 1233 to 1253, 1300 to 1302, 1333 to 1336, 1339 to 1344, 1346, 1348",
       [](const system_log_event_definition_t& row) { return !empty(row.description); }},
      {"action",
       "6, 7, 9, 100, 112 to 114, 200 to 204, 300 to 307, 310, 312 to 314, 405, 409, 411 to 418, 500 to 552, "
       "554 to 563, 565 to 569, 584, 588, 589, 600, 700 to 707, 710 to 714, 716, 732, 736 to 738, 744 to "
       "769, 775 to 787, 789 to 791, 800, 801, 803, 805 to 808, 900 to 922, 924 to 937, 972, 973, 980, 1000, "
       "1002 to 1007, 1010 to 1016, 1032 to 1042, 1200 to 1202, 1216 to 1218, 1233 to 1253, 1300 to 1302, "
       "1333, 1334, 1339 to 1341, 1344, 1346, 1348",
       [](const system_log_event_definition_t& row) { return !empty(row.action); }},
  };
  for (const Column& column : columns) {
    const std::set<int32_t> listed = codes_of(column.codes);
    for (int32_t code = 0; code <= 2000; ++code) {
      const system_log_event_definition_t* row = syslog_lookup_event(code);
      if (row == nullptr) {
        // A listed code without a row would otherwise go unnoticed, because there is no row whose
        // value could disagree with the list.
        EXPECT_EQ(listed.count(code), 0u) << column.name << " lists " << code << ", which has no row";
        continue;
      }
      // Comparing the two truth values checks both directions at once. For lasting, code 5 is
      // listed and must hold it, while code 6 is not listed and must not. A flag set on one row
      // too many fails just like a missing one.
      EXPECT_EQ(column.holds(*row), listed.count(code) == 1) << column.name << " of " << code;
    }
  }
}

TEST(EventDefinitionTest, TitlesAsShownTrailingBlanksKept) {
  struct Case {
    int32_t code;
    const char* title;
  };
  // The comparison is exact, so trimming the blank after "Passed " or "Cancelled " would fail.
  // Titles are held as templates: "Row __ Failed" and "TK__ Update Failure" keep their underscores
  // here, and syslog_expand_placeholders fills them in for a given record.
  const Case cases[] = {
      {1, ""},
      {2, "Started Trelix Orvane"},
      {5, "Row __ Failed"},
      {10, "System Voltage Current Health Check: Passed "},
      {12, "System Voltage Current Health Check: Cancelled "},
      {103, "Fendrix removed: "},
      {107, "Packet Correlator Disabled"},
      {109, "Benchmark Strip cancelled: "},
      {110, "Benchmark Strip completed: "},
      {114, "Display unit disk partition size mismatch detected"},
      {300, "TK__ Update Failure"},
      {410, "RUM Event 410"},
      {572, "NB Event 572"},
      {715, "LNM Event 715"},
      {788, "Health Check "},
      {923, "SRM Event 923"},
      {1001, "kRotor Event 1001"},
      {1064, "kRotor Event 1064"},
      {1081, "kRotor Insecticide Calibration Health Check: Failed "},
      {1203, "Vellox Event 1203"},
      {1303, "Liquid Event 1303"},
      {1363, "Liquid Event 1363"},
      {1368, "kDose Quick Health Check: Passed "},
      {1373, "kDose Pump Calibration: Cancelled "},
  };
  for (const Case& c : cases) EXPECT_EQ(title(c.code), c.title) << c.code;
  // Codes that share a title; the code tells them apart.
  EXPECT_EQ(title(406), title(408));
  EXPECT_EQ(title(930), title(934));
  EXPECT_EQ(title(1242), title(1245));
  EXPECT_EQ(title(552), title(563));
}

TEST(EventDefinitionTest, UnusedRowsCarryOnlyTheirSystemAndTitle) {
  // The codes to check come from the names in the enumeration and not from a list here, so a code
  // renamed to or from _UNUSED_ changes what this test covers. The index i is a position among the
  // values; the event code is value->number().
  const google::protobuf::EnumDescriptor* codes = SystemLog_EventCode_descriptor();
  std::set<int32_t> unused;
  for (int i = 0; i < codes->value_count(); ++i) {
    const google::protobuf::EnumValueDescriptor* value = codes->value(i);
    const system_log_event_definition_t* row = syslog_lookup_event(value->number());
    if (row == nullptr || value->name().find("_UNUSED_") == std::string::npos) continue;
    unused.insert(value->number());
    SCOPED_TRACE(value->name());
    // With component 0, level 0, no flags and no texts, an unused code must not appear in any of
    // the column lists above. Putting one to use means renaming it, filling its row, entering it
    // in those lists and lowering the count at the end.
    EXPECT_EQ(row->component_id, 0);
    EXPECT_FALSE(row->lasting || row->popup || row->spare_flag || row->switches_off || row->allows_restart);
    EXPECT_EQ(row->status_level, 0);
    EXPECT_TRUE(empty(row->popup_text) && empty(row->description) && empty(row->action));
    const std::string suffix = " Event " + std::to_string(value->number());
    const std::string text = row->title.message_id;
    // Compares the end of the title with the suffix. For "RUM Event 410" the sizes are 13 and 10,
    // so substr(3) gives " Event 410". The min matters when a title is shorter than its suffix:
    // the unsigned subtraction would wrap and substr would throw, whereas now the whole title is
    // compared and the check fails normally.
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), suffix.size())), suffix);
  }
  // Without this count the test would pass without checking anything if no name contained _UNUSED_
  // any more.
  EXPECT_EQ(unused.size(), 139u);
}

TEST(EventDefinitionTest, WordedTextsAndTheirPlaceholders) {
  const system_log_event_definition_t* daisy = syslog_lookup_event(6);
  ASSERT_NE(daisy, nullptr);
  // DAISYWHERE__ must be in the table letter for letter, as the expansion searches for it and puts
  // a phrase such as "between rows 1 and 2" in its place.
  EXPECT_STREQ(daisy->popup_text.message_id,
               "There is a daisy chain short in the wiring harness DAISYWHERE__. The detected configuration may not "
               "be correct.");
  EXPECT_STREQ(daisy->action.message_id,
               "After checking the planter harness for damage, perform a Reset Modules operation from the "
               "Diagnostics Tab.");
  const system_log_event_definition_t* variation = syslog_lookup_event(413);
  ASSERT_NE(variation, nullptr);
  // The action for 413 runs over more than one line, and its line break has to survive in the
  // table.
  EXPECT_NE(std::strchr(variation->action.message_id, '\n'), nullptr);
  const system_log_event_definition_t* removed = syslog_lookup_event(103);
  ASSERT_NE(removed, nullptr);
  EXPECT_STREQ(removed->popup_text.message_id, "The Fendrix prescription has been unassigned from the active field.");
  EXPECT_TRUE(empty(removed->description) && empty(removed->action));
  // Popup rows without a popup text raise no popup.
  for (int32_t code : {308, 309, 1003, 1004, 1005}) {
    const system_log_event_definition_t* row = syslog_lookup_event(code);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->popup) << code;
    EXPECT_TRUE(empty(row->popup_text)) << code;
  }
}

TEST(EventDefinitionTest, TextsAreUntranslatedIdsWithoutPlurals) {
  for (int32_t code = 0; code <= 2000; ++code) {
    const system_log_event_definition_t* row = syslog_lookup_event(code);
    if (row == nullptr) continue;
    // Walking over pointers applies the same checks to all four texts of a row without copying
    // them.
    for (const TextSpec* text : {&row->title, &row->popup_text, &row->description, &row->action}) {
      EXPECT_EQ(text->count, 0) << code;
      // A text that a row lacks must be "", not null. Code here relies on it, for example where a
      // title is turned into a std::string or an action is passed to strchr.
      EXPECT_NE(text->message_id, nullptr) << code;
      EXPECT_EQ(text->plural_id, nullptr) << code;
    }
    // Holds in both directions: code 1 must have no title, and a row of another code must have
    // one.
    EXPECT_EQ(empty(row->title), code == 1) << code;
  }
}

TEST(EventDefinitionTest, EveryRowIsAnEventCodeOfAKnownSystemAndComponent) {
  const google::protobuf::EnumDescriptor* codes = SystemLog_EventCode_descriptor();
  for (int32_t code = -5; code < 1500; ++code) {
    const system_log_event_definition_t* definition = syslog_lookup_event(code);
    if (definition == nullptr) continue;
    SCOPED_TRACE(code);
    // Each row needs a value in the enumeration, but not the other way round: an enumeration value
    // without a row passes here.
    EXPECT_NE(codes->FindValueByNumber(code), nullptr);
    EXPECT_TRUE(SystemLog_SystemID_IsValid(definition->system_id));
    // CULTORA is a valid system, so the line above would accept it, yet no row may use it.
    // component_valid has no case for it either; this separate check makes the failure say which
    // rule was broken.
    EXPECT_NE(definition->system_id, SystemLog_SystemID_SYSTEM_ID_CULTORA);
    EXPECT_TRUE(component_valid(definition->system_id, definition->component_id));
  }
}
