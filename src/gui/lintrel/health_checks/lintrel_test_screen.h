// The Lintrel health-check hub (window 121): six tiles, one per check. In
// start mode (item 0) a tile opens its check when the system allows it,
// else a popup says why; the tiles a check cannot run on are grey and the
// others yellow a season after the last Lintrel check. Down
// ("Previous\nResults") opens results mode (item 1), where a tile opens
// the check's last results, grey when there are none. Every show starts in
// start mode. Enter and Back leave results mode, then the hub.
// GTK thread only.
#pragma once

#include <cstdint>

#include "gui/config_screen/health_check_hub_screen.h"
#include "packets/gui_lintrel_test_records.h"

namespace Gui {

// What the hub's tiles depend on.
struct LintrelHubAvailability {
  bool lintrel_system = false;
  bool drives_configured = false;
  bool hydraulic_drive_swath = false;
  bool sidedress_mode = false;
  bool swath_configured = false;
};

LintrelHubAvailability lintrel_hub_availability(const GuiDataImpl& data);
// Whether the tile's check may start, in start mode.
bool lintrel_hub_tile_active(const LintrelHubAvailability& availability, int tile);
// The popup text of a refused start, nullptr when the tile may start.
const char* lintrel_hub_refusal(const LintrelHubAvailability& availability, int tile);

class LintrelTestScreen final : public HealthCheckHubScreen {
 public:
  static constexpr int kStartMode = 0;
  static constexpr int kResultsMode = 1;

  explicit LintrelTestScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  void back() override;

  int mode() const { return mode_; }
  const LintrelHubAvailability& availability() const { return availability_; }

 protected:
  TextArg hub_title(const GuiDataImpl& data) const override;
  uint32_t change_mask() const override;
  void hub_refresh(const GuiDataImpl& data) override;
  void open_health_check(int button) override;

 private:
  void show_tile(int tile, bool active, bool due_colour, uint32_t timestamp_s);
  bool has_results(int tile) const;

  int mode_ = kStartMode;
  int opened_with_ = 0;
  LintrelHubAvailability availability_;
  GuiLintrelTestLogRecord results_{};
};

}  // namespace Gui
