#!/usr/bin/env python3
"""The layer order check (cmake/check_layers.cmake) on a small repository of
three areas, the last with ordered sub-folders: the repository as it is
passes, and each fault planted in it alone fails with its message.

    layer_order_checks_test.py CMAKE CHECK_LAYERS_CMAKE"""
import os
import subprocess
import sys
import tempfile
import unittest

CMAKE = "cmake"
CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "check_layers.cmake")

LAYOUT = """# Layout

`src/<area>/`: one library per area (util, geo, gui).

### `gui`

(`src/gui/` sub-folders, lowest first (base, {home, setup})).
"""

# The repository: each file and the headers it includes.
FILES = {
    "src/util/text.h": [],
    "src/geo/tiles/tile.h": ['"util/text.h"'],
    "src/gui/base/screen.h": ['"geo/tiles/tile.h"', "<cairo.h>"],
    "src/gui/home/home_screen.h": ['"gui/base/screen.h"'],
    "src/gui/home/home_screen.cpp": ['"gui/home/home_screen.h"', '"home_screen.h"'],
    "src/gui/setup/setup_screen.h": ['"../base/screen.h"'],
    "src/gui/gui_screens.h": ['"gui/home/home_screen.h"', '"gui/setup/setup_screen.h"'],
    "tests/geo/tiles/tile_test.cpp": ['"geo/tiles/tile.h"'],
    "tests/gui/home/home_screen_test.cpp": ['"gui/home/home_screen.h"'],
    "tests/gui/setup/setup_screen_test.cpp": ['"gui/setup/setup_screen.h"'],
}

# (what the case plants, files added, the layout's text replaced, the message)
CASES = [
    ("a lower area including a higher one", {"src/util/text.cpp": ['"geo/tiles/tile.h"']}, None,
     'src/util/text.cpp (util) includes geo: #include "geo/tiles/tile.h"'),
    ("a relative include across areas", {"src/geo/tiles/tile.cpp": ['"../../gui/base/screen.h"']}, None,
     'src/geo/tiles/tile.cpp (geo) includes gui: #include "../../gui/base/screen.h"'),
    ("a relative include of a sub-folder beside", {"src/gui/home/home_setup.cpp": ['"../setup/setup_screen.h"']},
     None, 'src/gui/home/home_setup.cpp (gui/home) includes gui/setup: #include "../setup/setup_screen.h"'),
    ("the gathering header included with <...>", {"src/gui/home/home_list.cpp": ["<gui/gui_screens.h>"]}, None,
     "src/gui/home/home_list.cpp (gui/home) includes its folder's gathering header: #include <gui/gui_screens.h>"),
    ("the gathering header included relatively", {"src/gui/setup/setup_list.cpp": ['"../gui_screens.h"']}, None,
     'src/gui/setup/setup_list.cpp (gui/setup) includes its folder\'s gathering header: #include "../gui_screens.h"'),
    ("a stray test folder of an area without order", {"tests/geo/tile/tile_test.cpp": []}, None,
     "tests/geo/tile/ mirrors no folder of src/, and docs/layout.md names it test-only nowhere"),
    ("a stray test folder one level down", {"tests/gui/home/hom/home_test.cpp": []}, None,
     "tests/gui/home/hom/ mirrors no folder of src/, and docs/layout.md names it test-only nowhere"),
    ("a folder named twice in an order", {}, ("(base, {home, setup})", "(base, {home, setup}, home)"),
     "docs/layout.md's order of src/gui/ names home twice"),
    ("a test-only folder that src/ holds", {},
     ("(base, {home, setup})).", "(base, {home, setup})).\n(`tests/gui/` test-only sub-folders (base))"),
     "docs/layout.md names tests/gui/base/ test-only, but it is not a folder of tests/ alone"),
]

# Plantings that hold: a folder the tests alone hold, named test-only.
HOLDING = [
    ("a test-only folder of an area without order", {"tests/geo/integration/tiles_test.cpp": []},
     ("(util, geo, gui).", "(util, geo, gui).\n\n(`tests/geo/` test-only sub-folders (integration))")),
    ("a test-only folder's own sub-folder", {"tests/geo/integration/data/field.txt": []},
     ("(util, geo, gui).", "(util, geo, gui).\n\n(`tests/geo/` test-only sub-folders (integration))")),
]


def run_check(files, layout_change):
    """The check's exit status and output on the repository with the files
    added and the layout's text replaced."""
    with tempfile.TemporaryDirectory() as root:
        for name, includes in {**FILES, **files}.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as out:
                out.writelines("#include %s\n" % include for include in includes)
        layout = LAYOUT if layout_change is None else LAYOUT.replace(*layout_change)
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "layout.md"), "w") as out:
            out.write(layout)
        os.makedirs(os.path.join(root, "cmake"))
        open(os.path.join(root, "cmake", "layer_exceptions.txt"), "w").close()
        done = subprocess.run([CMAKE, "-DROOT=" + root, "-DAREAS=util;geo;gui", "-DORDERED_AREAS=gui", "-P", CHECKER],
                              capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class LayerOrderChecksTest(unittest.TestCase):
    def test_the_repository_holds(self):
        status, output = run_check({}, None)
        self.assertEqual(status, 0, output)

    def test_each_fault_fails_with_its_message(self):
        for plants, files, layout_change, message in CASES:
            with self.subTest(plants):
                status, output = run_check(files, layout_change)
                self.assertNotEqual(status, 0, output)
                self.assertIn(message, " ".join(output.split()))

    def test_test_only_folders_hold(self):
        for plants, files, layout_change in HOLDING:
            with self.subTest(plants):
                status, output = run_check(files, layout_change)
                self.assertEqual(status, 0, output)


if __name__ == "__main__":
    if len(sys.argv) > 2:
        CMAKE, CHECKER = sys.argv.pop(1), sys.argv.pop(1)
    unittest.main()
