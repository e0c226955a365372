// The names the configuration text gives the display settings' values: the
// value lists of the settings stored by index, the dashboard layouts, the
// autoscroll pages and the dashboard tiles. The texts are the untranslated
// ones a file holds; a screen translates them.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

using DisplayValueNames = std::span<const char* const>;

inline constexpr const char* kEndOfPassSummaryNames[] = {"Disabled", "Last Pass", "Entire Field"};
inline constexpr const char* kRowFailureDetailsNames[] = {"Jump to Row", "Jump to Dash", "No Action"};
inline constexpr const char* kAcresDisplayNames[] = {"Acres A", "Acres B", "Vacuum", "Seed Spacing"};
inline constexpr const char* kDownForceDisplayNames[] = {"Low High", "Average"};
inline constexpr const char* kDashboardAutoscrollNames[] = {"Enabled", "Disabled"};
inline constexpr const char* kSystemModeNames[] = {"Normal", "Replay", "Sidedress", "RemoteViewer", "CalvexUltra"};
inline constexpr const char* kDisplayUnitsNames[] = {"English", "Metric"};
inline constexpr const char* kBacklightModeNames[] = {"Manual", "Automatic"};
inline constexpr const char* kSidedressLbpDisplayNames[] = {"Sidedress", "Planting", "None"};
inline constexpr const char* kPlantingLbpDisplayNames[] = {"Planting", "None"};
inline constexpr const char* kStreamingCoverageNames[] = {"Disabled", "Enabled"};
inline constexpr const char* kPolyProcessingNames[] = {"Normal", "All Exterior"};

inline constexpr const char* kDashboardLayoutNames[] = {
    "4x2x2", "4x2x4", "4x4x2", "4x4x4", "6x2x2", "6x2x4", "6x4x2", "6x4x4", "MediumMap", "LargeMap", "CalvexUltra"};

// The detail pages in page order; "Ride Quality" is read as page 5 too.
inline constexpr const char* kAutoscrollPageNames[] = {
    "Population",   "Singulation", "SRI",     "Down Force", "Economic Loss",   "Good Ride",
    "Good Spacing", "Vacuum",      "Nimbrel", "Live Seeds", "kDose Product 1", "kDose Product 2"};
inline constexpr const char* kRideQualityPageName = "Ride Quality";
inline constexpr int kRideQualityPage = 5;

// The position of the first name equal to text, or -1.
int display_name_index(DisplayValueNames names, std::string_view text);

// The name at index, or null outside the list.
const char* display_name_at(DisplayValueNames names, int index);

// The name of a tile id (ids 0..83), or null for an id without one.
const char* tile_name(int tile);

// The id of the tile named text exactly, or -1.
int tile_id_by_name(std::string_view text);
