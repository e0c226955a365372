#include "config/planter/planter_model_table.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {

namespace {

using Planter = PlanterConfig_Planter;

constexpr uint8_t make_bit(Planter::PlanterMake make) { return static_cast<uint8_t>(1u << make); }

constexpr uint8_t kCnh = make_bit(Planter::PLANTER_MAKE_CNH);
constexpr uint8_t kDeere = make_bit(Planter::PLANTER_MAKE_DEERE);
constexpr uint8_t kGreatPlains = make_bit(Planter::PLANTER_MAKE_GREAT_PLAINS);
constexpr uint8_t kKinze = make_bit(Planter::PLANTER_MAKE_KINZE);
constexpr uint8_t kWhite = make_bit(Planter::PLANTER_MAKE_WHITE);
constexpr uint8_t kCustom = make_bit(Planter::PLANTER_MAKE_CUSTOM);
constexpr uint8_t kWhite9000 = make_bit(Planter::PLANTER_MAKE_WHITE_9000);

// clang-format off
constexpr PlanterModel kPlanterModels[] = {
    {"3", Planter::PLANTER_TYPE_STD, 3, {0, "3", nullptr}, kDeere | kCustom},
    {"4", Planter::PLANTER_TYPE_STD, 4, {0, "4", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"5", Planter::PLANTER_TYPE_STD, 5, {0, "5", nullptr}, kDeere | kCustom},
    {"6", Planter::PLANTER_TYPE_STD, 6, {0, "6", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"8", Planter::PLANTER_TYPE_STD, 8, {0, "8", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"10", Planter::PLANTER_TYPE_STD, 10, {0, "10", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"11", Planter::PLANTER_TYPE_STD, 11, {0, "11", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"12", Planter::PLANTER_TYPE_STD, 12, {0, "12", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"13", Planter::PLANTER_TYPE_STD, 13, {0, "13", nullptr}, kWhite | kCustom | kWhite9000},
    {"15", Planter::PLANTER_TYPE_STD, 15, {0, "15", nullptr}, kDeere | kWhite | kCustom | kWhite9000},
    {"16", Planter::PLANTER_TYPE_STD, 16, {0, "16", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"18", Planter::PLANTER_TYPE_STD, 18, {0, "18", nullptr}, kDeere | kCustom},
    {"20", Planter::PLANTER_TYPE_STD, 20, {0, "20", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"23", Planter::PLANTER_TYPE_STD, 23, {0, "23", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"24", Planter::PLANTER_TYPE_STD, 24, {0, "24", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"DB24", Planter::PLANTER_TYPE_DB, 24, {0, "DB24 <2012", nullptr}, kDeere | kCustom},
    {"ASCDB24", Planter::PLANTER_TYPE_DB2012, 24, {0, "DB24 2012+", nullptr}, kDeere | kCustom},
    {"DB26", Planter::PLANTER_TYPE_DB, 26, {0, "DB26 <2012", nullptr}, kDeere | kCustom},
    {"ASCDB26", Planter::PLANTER_TYPE_DB2012, 26, {0, "DB26 2012+", nullptr}, kDeere | kCustom},
    {"31", Planter::PLANTER_TYPE_STD, 31, {0, "31", nullptr}, kCnh | kDeere | kKinze | kWhite | kCustom | kWhite9000},
    {"32", Planter::PLANTER_TYPE_STD, 32, {0, "32", nullptr}, kCnh | kDeere | kKinze | kCustom},
    {"DB32", Planter::PLANTER_TYPE_DB, 32, {0, "DB32 <2012", nullptr}, kDeere | kCustom},
    {"ASCDB32", Planter::PLANTER_TYPE_DB2012, 32, {0, "DB32 2012+", nullptr}, kDeere | kCustom},
    {"DB36", Planter::PLANTER_TYPE_DB, 36, {0, "DB36 <2012", nullptr}, kDeere | kCustom},
    {"ASCDB36", Planter::PLANTER_TYPE_DB2012, 36, {0, "DB36 2012+", nullptr}, kDeere | kCustom},
    {"KZ36", Planter::PLANTER_TYPE_KZ, 36, {0, "KZ36", nullptr}, kKinze | kCustom},
    {"CNH36", Planter::PLANTER_TYPE_CNH, 36, {0, "36", nullptr}, kCnh | kCustom},
    {"CNH6A", Planter::PLANTER_TYPE_CNH1215, 6, {0, "6 Row 1215", nullptr}, kCnh | kCustom},
    {"CNH8A", Planter::PLANTER_TYPE_CNH1215, 8, {0, "8 Row 1215", nullptr}, kCnh | kCustom},
    {"CNH6B", Planter::PLANTER_TYPE_CNH1225, 6, {0, "6 Row 1225", nullptr}, kCnh | kCustom},
    {"CNH8B", Planter::PLANTER_TYPE_CNH1225, 8, {0, "8 Row 1225", nullptr}, kCnh | kCustom},
    {"CNH8C", Planter::PLANTER_TYPE_CNH1235, 8, {0, "8 Row 1235", nullptr}, kCnh | kCustom},
    {"CNH12C", Planter::PLANTER_TYPE_CNH1235, 12, {0, "12 Row 1235", nullptr}, kCnh | kCustom},
    {"CNH16C", Planter::PLANTER_TYPE_CNH1235, 16, {0, "16 Row 1235", nullptr}, kCnh | kCustom},
    {"CNH12D", Planter::PLANTER_TYPE_CNH1245, 12, {0, "12 Row 1245", nullptr}, kCnh | kCustom},
    {"CNH16D", Planter::PLANTER_TYPE_CNH1245, 16, {0, "16 Row 1245", nullptr}, kCnh | kCustom},
    {"CNH23D", Planter::PLANTER_TYPE_CNH1245, 23, {0, "23 Row 1245", nullptr}, kCnh | kCustom},
    {"CNH24D", Planter::PLANTER_TYPE_CNH1245, 24, {0, "24 Row 1245", nullptr}, kCnh | kCustom},
    {"CNH31D", Planter::PLANTER_TYPE_CNH1245, 31, {0, "31 Row 1245", nullptr}, kCnh | kCustom},
    {"CNH12E", Planter::PLANTER_TYPE_CNH1255, 12, {0, "12 Row 1255", nullptr}, kCnh | kCustom},
    {"CNH16E", Planter::PLANTER_TYPE_CNH1255, 16, {0, "16 Row 1255", nullptr}, kCnh | kCustom},
    {"CNH24E", Planter::PLANTER_TYPE_CNH1255, 24, {0, "24 Row 1255", nullptr}, kCnh | kCustom},
    {"CNH32F", Planter::PLANTER_TYPE_CNH1265, 32, {0, "32 Row 1265", nullptr}, kCnh | kCustom},
    {"CNH36F", Planter::PLANTER_TYPE_CNH1265, 36, {0, "36 Row 1265", nullptr}, kCnh | kCustom},
    {"DB47", Planter::PLANTER_TYPE_DB, 47, {0, "DB47 <2012", nullptr}, kDeere | kCustom},
    {"ASCDB47", Planter::PLANTER_TYPE_DB2012, 47, {0, "DB47 2012+", nullptr}, kDeere | kCustom},
    {"DB48", Planter::PLANTER_TYPE_DB, 48, {0, "DB48 <2012", nullptr}, kDeere | kCustom},
    {"ASCDB48", Planter::PLANTER_TYPE_DB2012, 48, {0, "DB48 2012+", nullptr}, kDeere | kCustom},
    {"DB48T", Planter::PLANTER_TYPE_DB3, 48, {0, "DB120/48R <2012", nullptr}, kDeere | kCustom},
    {"ASCDBT48", Planter::PLANTER_TYPE_DB32012, 48, {0, "DB120/48R 2012+", nullptr}, kDeere | kCustom},
    {"SOR48", Planter::PLANTER_TYPE_SOR, 48, {0, "Sor48R", nullptr}, kDeere | kCustom},
    {"DB54", Planter::PLANTER_TYPE_DB, 54, {0, "DB54 <2012", nullptr}, kDeere | kCustom},
    {"ASCDB54", Planter::PLANTER_TYPE_DB2012, 54, {0, "DB54 2012+", nullptr}, kDeere | kCustom},
    {"GP12", Planter::PLANTER_TYPE_GP, 12, {0, "GP12", nullptr}, kGreatPlains | kCustom},
    {"GP16", Planter::PLANTER_TYPE_GP, 16, {0, "GP16", nullptr}, kGreatPlains | kCustom},
    {"GP18", Planter::PLANTER_TYPE_GP, 18, {0, "GP18", nullptr}, kGreatPlains | kCustom},
    {"GP24", Planter::PLANTER_TYPE_GP, 24, {0, "GP24", nullptr}, kGreatPlains | kCustom},
    {"GP24T", Planter::PLANTER_TYPE_GP3, 24, {0, "GP24 60'", nullptr}, kGreatPlains | kCustom},
    {"GP32", Planter::PLANTER_TYPE_GP, 32, {0, "GP32", nullptr}, kGreatPlains | kCustom},
    {"GP36T", Planter::PLANTER_TYPE_GP3, 36, {0, "GP36", nullptr}, kGreatPlains | kCustom},
    {"GP47T", Planter::PLANTER_TYPE_GP3, 47, {0, "GP47", nullptr}, kGreatPlains | kCustom},
    {"GP48T", Planter::PLANTER_TYPE_GP3, 48, {0, "GP48", nullptr}, kGreatPlains | kCustom},
    {"YP16", Planter::PLANTER_TYPE_YP, 16, {0, "YP40-16", nullptr}, kGreatPlains | kCustom},
    {"YP24", Planter::PLANTER_TYPE_YP, 24, {0, "YP40-24", nullptr}, kGreatPlains | kCustom},
    {"YP31", Planter::PLANTER_TYPE_YP, 31, {0, "YP40-31", nullptr}, kGreatPlains | kCustom},
    {"YP32", Planter::PLANTER_TYPE_YP, 32, {0, "YP40-32-15\"", nullptr}, kGreatPlains | kCustom},
    {"YP32TR", Planter::PLANTER_TYPE_YPTR, 32, {0, "YP40-32-TR", nullptr}, kGreatPlains | kCustom},
    {"2", Planter::PLANTER_TYPE_STD, 2, {0, "2", nullptr}, kDeere | kCustom},
};
// clang-format on

}  // namespace

std::span<const PlanterModel> planter_model_table() { return kPlanterModels; }

}  // namespace veltrin::config
