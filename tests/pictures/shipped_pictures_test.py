#!/usr/bin/env python3
"""Every picture the sources name is shipped, fits its place, is not blank,
is what tools/draw-images draws, and differs from the pictures its screen
tells it apart from."""
import pathlib
import re
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(sys.argv[1])
IMAGES = ROOT / "runtime" / "images"
NAME = re.compile(r'"(?:\./)?images/([A-Za-z0-9_%.-]+\.png)"')
# The names built with a format and the values the code gives them.
RANGES = {
    "SwathCoverageView%d.png": [str(n) for n in range(1, 13)],
    "Tractor%c.png": list("ABCDE"),
}
SCREEN = (640, 480)
# The room each screen gives its picture (width, height).
PLACES = {
    "BrightnessSample.png": (391, 173),
    "ClientFarmField.png": (270, 200),
    **{f"DownForceSensor{k}.png": (172, 200) for k in ("Pancake", "Pin", "Link", "DLink", "DLinkCNH")},
    **{f"Hitch{k}Sample.png": (168, 346) for k in ("Drawn", "2pt", "3pt")},
    **{f"Planter{k}Sample.png": (260, 82) for k in ("Single", "DualFront", "CenterTrail", "DualRear")},
    **{f"{k}.png": (260, 220) for k in (
        "PlanterGPSWheelDistance", "PlanterGPSSeedExit1", "PlanterGPSSeedExit2",
        "SidedressGPSWheelDistance", "SidedressGPSApplicationPoint", "SidedressGPSBarWidth",
        "PlanterGPSCenterOffset1", "PlanterGPSCenterOffset1Negative",
        "PlanterGPSCenterOffset2", "PlanterGPSCenterOffset2Negative")},
    **{f"OffsetCheckStep{n}.png": (266, 250) for n in (1, 2, 3)},
    **{f"OffsetCheckStep4{k}.png": (273, 230) for k in ("", "_3pt_tractor", "_3pt", "_drawn")},
    "TractorBoundaryOffset1.png": (171, 258),
    "TractorBoundaryOffset2.png": (171, 258),
    "warning.png": (44, 44),
    **{f"SwathCoverageOption{k}Offset.png": (76, 48) for k in ("No", "Half", "One", "Custom")},
    "SwathCoverageOptionOneOverlap.png": (76, 48),
    **{f"SwathCoverageOption{k}Plant.png": (76, 76) for k in ("Under", "Half", "Over")},
    **{f"SwathCoverageView{n}.png": (304, 324) for n in range(1, 13)},
    **{f"SwathCoverageOneRowOverlap{k}.png": (304, 324) for k in ("UnderApply", "50-50", "OverApply")},
    "UpArrowButton.png": (60, 60),
    "DownArrowButton.png": (60, 60),
    "RightArrow.png": (140, 62),
    "LeftArrow.png": (140, 62),
    "WMDiagram.png": (538, 194),
    **{f"WM{k}Arrow.png": (40, 40) for k in ("Up", "Down", "Left", "Right")},
    "RecordBoundarySample.png": (200, 65),
    "SimulatedHeadlandsSample.png": (200, 60),
    "LiquidExit.png": (414, 51),
    "ManualSwathDiagram.png": (538, 120),
    **{f"Orientation{k}.png": (488, 190) for k in ("StopLower", "Drive", "Stop")},
}


# The tractor screen builds its pictures' names from parts: a top-view
# prefix, an overlay letter and a variant suffix.
TRACTOR_SCREEN = ROOT / "src" / "gui" / "gps_swath" / "gps" / "config_tractor_model_screen.cpp"
LITERAL = re.compile(r'"([A-Za-z0-9_-]+\.png)"')
# What each overlay of the tractor screen measures: the hitch, the
# receiver's place, or the tractor alone (pivot, rear axle).
OVERLAY_KINDS = {False: {"A": "hitch", "B": "receiver", "C": "receiver"},
                 True: {"A": "tractor", "B": "tractor", "C": "hitch", "D": "receiver", "E": "receiver"}}


def tractor_screen_pictures():
    """{(articulated, group): the ten names by picture variant}, group ""
    for the top view, as the tractor screen builds them: the variant
    suffixes of its table, its two top-view prefixes and its overlay calls
    (one name for variants 0 to 3 where a call says so)."""
    text = TRACTOR_SCREEN.read_text()
    suffixes = re.findall(r'"(\w+)"', re.search(r"kVariantSuffixes\[\d+\] = \{(.*?)\};", text, re.S).group(1))
    prefixes = dict(zip((True, False), re.search(r'top = art \? "(\w+)" : "(\w+)";', text).groups()))
    calls = text[text.index("if (art) {"):]
    art_calls, front_calls = calls.split("} else {", 1)
    found = {}
    for articulated, block in ((True, art_calls), (False, front_calls.split("}", 1)[0])):
        prefix = prefixes[articulated]
        found[(articulated, "")] = [f"{prefix}{suffix}.png" for suffix in suffixes]
        for group, one_for_tractor in re.findall(r'overlay\(\w+, "([A-E])", (true|false)\)', block):
            found[(articulated, group)] = [f"{prefix}{group}{'' if one_for_tractor == 'true' and v < 4 else suffix}.png"
                                           for v, suffix in enumerate(suffixes)]
    if len(suffixes) != 10 or sorted(g for a, g in found if a) != ["", *OVERLAY_KINDS[True]] or \
            sorted(g for a, g in found if not a) != ["", *OVERLAY_KINDS[False]]:
        raise SystemExit(f"{TRACTOR_SCREEN}: its picture names are no longer built as this test reads them")
    return found


def told_apart():
    """Sets of pictures no two of which may be one picture: the coverage
    views (by offset and pattern), the offset check's steps, the planter's
    and the sidedress bar's measurements, the hitch samples, and the tractor
    screen's pictures by receiver place, side and hitch, leaving out those
    tools/draw-images says are one picture meant (the hitch of the tractor
    alone with the receiver ahead of or behind its axle; the pivot and rear
    axle whatever the hitch, and on the left side whatever the mounting)."""
    sets = [[f"SwathCoverageView{n}.png" for n in range(1, 13)] +
            [f"SwathCoverageOneRowOverlap{k}.png" for k in ("UnderApply", "50-50", "OverApply")],
            [f"OffsetCheckStep{n}.png" for n in (1, 2, 3)],
            ["PlanterGPSWheelDistance.png", "SidedressGPSWheelDistance.png"],
            ["PlanterGPSSeedExit1.png", "SidedressGPSApplicationPoint.png"],
            [f"Hitch{k}Sample.png" for k in ("Drawn", "2pt", "3pt")]]
    for (articulated, group), names in tractor_screen_pictures().items():
        kind = OVERLAY_KINDS[articulated].get(group, "receiver")
        if kind == "receiver":
            sets.append(names)
        elif kind == "hitch":
            on_planter = names[4:]
            sets += [sorted(set([names[0], names[2]] + on_planter)), sorted(set([names[1], names[3]] + on_planter))]
        else:
            sets += [[names[right], names[right + 1]] for right in (4, 6, 8)] + [[names[0], names[4]]]
    return sets


def named_pictures():
    names = set(LITERAL.findall(TRACTOR_SCREEN.read_text()))
    for built in tractor_screen_pictures().values():
        names.update(built)
    for path in (ROOT / "src").rglob("*"):
        if path.suffix not in (".cpp", ".h"):
            continue
        for name in NAME.findall(path.read_text(errors="replace")):
            if "%" not in name:
                names.add(name)
                continue
            if name not in RANGES:
                raise SystemExit(f"{path}: no range known for the picture name {name}")
            names.update(re.sub(r"%[dc]", v, name) for v in RANGES[name])
    return names


def decode(data):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA or RGB PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unexpected PNG layout")
    step = 4 if colour == 6 else 3
    raw, stride, rows, prev = zlib.decompress(idat), width * step, [], bytearray(width * step)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = prev[i]
            c = prev[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if step == 4 else bytes(v for j in range(width) for v in line[j * 3:j * 3 + 3] + b"\xff"))
        prev = line
    return width, height, rows


def faults():
    found = []
    for name in sorted(named_pictures()):
        path = IMAGES / name
        if not path.is_file():
            found.append(f"{name}: not shipped")
            continue
        try:
            width, height, rows = decode(path.read_bytes())
        except (ValueError, TypeError, zlib.error, struct.error) as error:
            found.append(f"{name}: unreadable ({error})")
            continue
        room = PLACES.get(name, SCREEN)
        if width > room[0] or height > room[1]:
            found.append(f"{name}: {width} x {height} does not fit its {room[0]} x {room[1]} place")
        pixels = {row[i:i + 4] for row in rows for i in range(0, len(row), 4)}
        if len(pixels) < 2 or all(p[3] == 0 for p in pixels):
            found.append(f"{name}: blank")
    for pictures in told_apart():
        seen = {}
        for name in pictures:
            path = IMAGES / name
            if path.is_file():
                seen.setdefault(path.read_bytes(), []).append(name)
        found += [f"{' and '.join(same)}: one picture, though their screens tell them apart"
                  for same in seen.values() if len(same) > 1]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([str(ROOT / "tools" / "draw-images"), folder], check=True)
        for drawn in sorted(pathlib.Path(folder).iterdir()):
            shipped = IMAGES / drawn.name
            if not shipped.is_file():
                found.append(f"{drawn.name}: drawn but not shipped")
            elif shipped.read_bytes() != drawn.read_bytes():
                found.append(f"{drawn.name}: tools/draw-images draws it differently")
    return found


if __name__ == "__main__":
    problems = faults()
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)
