#!/usr/bin/env python3
"""The document check on small repositories: each fault it is there for, one
document line each, fails with its message, and the same line made right
passes."""
import importlib.util
import os
import tempfile
import unittest

SPEC = importlib.util.spec_from_file_location(
    "document_links", os.path.join(os.path.dirname(os.path.abspath(__file__)), "document_links_test.py"))
document_links = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(document_links)

# The files of every fixture repository besides its documents.
FILES = ["src/geo/tiles/tile.h", "src/gui/lintrel/lintrel_screens.h",
         "src/gui/lintrel/setup/lintrel_setup_screen.h", "src/app/area_links.cpp",
         "tests/fuzz/tile_file/corpus/seed", "tools/run", "bench/tile_bench.cpp", "CMakeLists.txt"]

SIMULATOR = "# The simulator\n\n## Writing a simulation file\n\nText.\n"

LAYOUT = """# Layout

### `geo`

- `tiles/`: the tiles.

### `gui`

- `lintrel/`: the Lintrel screens.
"""

# (what the case shows, document, its text, the fault's message or None)
CASES = [
    ("a link to a file", "README.md", "Read [the simulator](docs/simulator.md).\n", None),
    ("a link to no file", "README.md", "Read [the simulator](docs/simulater.md).\n",
     "README.md:1: docs/simulater.md names no file"),
    ("a link to no heading", "docs/tests.md", "See [it](simulator.md#writing-a-file).\n",
     "docs/tests.md:1: simulator.md#writing-a-file names no heading of docs/simulator.md"),
    ("a link whose text wraps", "docs/tests.md", "See [the\nsimulator](simulater.md).\n",
     "docs/tests.md:1: simulater.md names no file"),
    ("a link in a code span is none", "docs/tests.md", "Write `[x](nothing.md)` for a link.\n", None),
    ("a link in fenced code is none", "docs/tests.md", "```\n[x](nothing.md)\n```\n", None),
    ("a reference link", "docs/tests.md", "See [the simulator][sim].\n\n[sim]: simulator.md\n", None),
    ("a reference without definition", "docs/tests.md", "See [the simulator][sim].\n",
     "docs/tests.md:1: [sim] names no link definition"),
    ("a collapsed reference without definition", "docs/tests.md", "See [simulator][].\n",
     "docs/tests.md:1: [simulator] names no link definition"),
    ("a definition naming no file", "docs/tests.md", "See [it][sim].\n\n[sim]: simulater.md\n",
     "docs/tests.md:3: simulater.md names no file"),
    ("an HTML link naming no file", "docs/tests.md", 'See <a href="simulater.md">it</a>.\n',
     "docs/tests.md:1: simulater.md names no file"),
    ("an HTML picture naming no file", "docs/tests.md", '<img src="../runtime/missing.png">\n',
     "docs/tests.md:1: ../runtime/missing.png names no file"),
    ("an HTML id is an anchor", "docs/tests.md", '<a id="here"></a> See [it](#here).\n', None),
    ("a path of the sources", "docs/tests.md", "Run `tools/run --seconds 10` on `src/geo/tiles/tile.h`.\n", None),
    ("a path of no file", "docs/tests.md", "Read `src/geo/tile/tile.h`.\n",
     "docs/tests.md:1: `src/geo/tile/tile.h` names no file of the sources (a build output lies under build/)"),
    ("a path in a code span over two lines", "docs/tests.md", "Run `tools/run\n--x` and `tools/rn\n--y`.\n",
     "docs/tests.md:2: `tools/rn` names no file of the sources"),
    ("a placeholder matching a folder", "docs/tests.md", "Seeds in `tests/fuzz/<name>/corpus/`.\n", None),
    ("a placeholder matching none", "docs/tests.md", "Seeds in `tests/fuzz/<name>/seeds/`.\n",
     "docs/tests.md:1: `tests/fuzz/<name>/seeds/` names no file of the sources"),
    ("a build output written as one", "docs/build.md", "Time `build/release/bench/orv_bench`.\n", None),
    ("a build output written as a source", "docs/build.md", "Time `bench/orv_bench`.\n",
     "docs/build.md:1: `bench/orv_bench` names no file of the sources (a build output lies under build/)"),
    ("the working folder of tools/run", "README.md", "Logs go to `run/log/`.\n", None),
    ("a source file named alone", "docs/layout.md", LAYOUT + "\nStart-up in `area_links.cpp`.\n", None),
    ("a source file named alone that is none", "docs/layout.md", LAYOUT + "\nStart-up in `area_link.cpp`.\n",
     "docs/layout.md:11: `area_link.cpp` names no file of the sources"),
    ("an include path of no file", "docs/layout.md", LAYOUT + "\nNot `gui/lintrel/lintrel_screen.h`.\n",
     "docs/layout.md:11: `gui/lintrel/lintrel_screen.h` names no file under src/ or tests/"),
    ("a layout folder of no area folder", "docs/layout.md", LAYOUT.replace("`tiles/`", "`tile/`"),
     "docs/layout.md:5: `tile/` is no folder of src/geo/ nor tests/geo/"),
    ("a layout folder under its item", "docs/layout.md",
     LAYOUT.replace("screens.", "screens:\n  - `setup/`: the setup screens."), None),
    ("a layout folder under its item that is none", "docs/layout.md",
     LAYOUT.replace("screens.", "screens:\n  - `checks/`: the checks."),
     "docs/layout.md:10: `checks/` is no folder of src/gui/ nor tests/gui/"),
]


class DocumentChecksTest(unittest.TestCase):
    def faults(self, document, text):
        with tempfile.TemporaryDirectory() as root:
            for name in FILES:
                os.makedirs(os.path.dirname(os.path.join(root, name)), exist_ok=True)
                open(os.path.join(root, name), "w").close()
            os.makedirs(os.path.join(root, "docs"))
            contents = {"README.md": "# Orvane\n", "docs/simulator.md": SIMULATOR, document: text}
            for name, content in contents.items():
                with open(os.path.join(root, name), "w", encoding="utf-8") as out:
                    out.write(content)
            return document_links.broken_links(root)

    def test_each_fault_fails_with_its_message(self):
        for shows, document, text, fault in CASES:
            with self.subTest(shows):
                faults = self.faults(document, text)
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith(fault), faults[0])


if __name__ == "__main__":
    unittest.main()
