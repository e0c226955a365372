/*
 * Keeps one process-wide function pointer for painting tiles; setting it replaces the last one,
 * and null clears it.
 */
#include "gui/selection_window/tile_cell_painter.h"

namespace Gui {

namespace {

TileCellPainter installed_tile_cell_painter = nullptr;

}  // namespace

TileCellPainter tile_cell_painter() { return installed_tile_cell_painter; }

void set_tile_cell_painter(TileCellPainter painter) { installed_tile_cell_painter = painter; }

}  // namespace Gui
