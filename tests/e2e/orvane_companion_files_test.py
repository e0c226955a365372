"""The running program's file transfers with its paired companion tablet on
loopback: the tablet pulls "/config/config.txt" and compares bytes and
CRC-16/CCITT-FALSE; the display pulls a 40,000-byte file that the tablet
interrupts after the first chunk, and after the reconnection completes it
from offset 16,384; the tablet asks for the support package and the
system's unzip tests it; a shapefile zip downloaded to the display and
named for import lands in "./mapping", a Fendrix zip is filed in the
active field's folder, and a swath coverage export request is answered
with the display's ASFieldFile.

    orvane_companion_files_test.py ORVANE RUNTIME_FOLDER"""
import binascii
import glob
import io
import json
import os
import subprocess
import sys
import tempfile
import time
import zipfile

from paired_companion import PairedCompanion, new_pairing_key, port_open, wait_until
from screen_session import Session, fail, free_port, skip_without

GIVE_UP_S = 60
OPTIONS = ["--common_logging=1"]

OPEN_REQUEST, OPEN_RESPONSE = 0xDECAF001, 0xDECAF002
CONTENT_REQUEST, CONTENT_RESPONSE = 0xDECAF003, 0xDECAF004
CLOSE_REQUEST, CLOSE_RESPONSE = 0xDECAF005, 0xDECAF006
HIGH_PRIORITY_DOWNLOAD = 0x60000017
SUPPORT_FILES_REQUEST = 0x60000019
SHAPE_FILE_INSTALL = 0x6000001D
FENDRIX_ACTIVATE = 0x60000025
SWATH_EXPORT_REQUEST = 0x60000023
SWATH_EXPORT_ANSWER = 0xFEA5700E
CHUNK = 16384
GOOD, EOF = 0, 1


def check(condition, what):
    if not condition:
        fail(what)


def varint(value):
    value &= (1 << 64) - 1
    out = b""
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out += bytes([byte | 0x80])
        else:
            return out + bytes([byte])


def encode(fields):
    """A protobuf message from (number, value) pairs: ints as varints,
    bytes and str length-delimited."""
    out = b""
    for number, value in fields:
        if isinstance(value, (bytes, str)):
            data = value.encode() if isinstance(value, str) else value
            out += varint(number << 3 | 2) + varint(len(data)) + data
        else:
            out += varint(number << 3) + varint(value)
    return out


def decode(data):
    """The fields of a protobuf message by number: ints and bytes."""
    fields, at = {}, 0

    def read_varint():
        nonlocal at
        value, shift = 0, 0
        while True:
            byte = data[at]
            at += 1
            value |= (byte & 0x7F) << shift
            shift += 7
            if not byte & 0x80:
                return value

    while at < len(data):
        key = read_varint()
        if key & 7 == 0:
            fields[key >> 3] = read_varint()
        elif key & 7 == 2:
            length = read_varint()
            fields[key >> 3] = data[at:at + length]
            at += length
        else:
            fail("unexpected wire type %d" % (key & 7))
    return fields


def signed32(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


def crc16(data):
    return binascii.crc_hqx(data, 0xFFFF)


def path_message(path):
    return encode([(2, path)])


def next_frame(tablet, wanted, timeout=GIVE_UP_S):
    """The payload of the next frame under the wanted id; others skipped."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        received = tablet.read_frame(timeout=max(deadline - time.monotonic(), 0.01))
        if received is not None and received[0] == wanted:
            return decode(received[1])
    fail("no frame 0x%08X" % wanted)


def read_to_close(tablet, handle, what):
    """Asks for the open file's chunks in order; its bytes and the close response."""
    data = b""
    while True:
        # One request per chunk: other frames between are passed over, never
        # answered with a second request for the same offset.
        tablet.send_frame(CONTENT_REQUEST, encode([(1, len(data)), (2, handle)]))
        received = None
        while received is None or received[0] not in (CONTENT_RESPONSE, CLOSE_RESPONSE):
            received = tablet.read_frame(timeout=GIVE_UP_S)
            check(received is not None, "no answer to a content request for %s" % what)
        if received[0] == CLOSE_RESPONSE:
            return data, decode(received[1])
        chunk = decode(received[1]).get(5, b"")
        check(chunk, "an empty chunk before the end of %s" % what)
        data += chunk


def pull(tablet, source):
    """The tablet pulls a display file; its bytes and the close response."""
    tablet.send_frame(OPEN_REQUEST, encode([(1, 1), (2, path_message(source)), (3, path_message("/tablet/x"))]))
    handle = signed32(next_frame(tablet, OPEN_RESPONSE).get(2, 0))
    check(handle >= 0, "the display refused to open %s" % source)
    return read_to_close(tablet, handle, source)


def pull_config(tablet, work):
    data, closed = pull(tablet, "/config/config.txt")
    with open(os.path.join(work, "config/config.txt"), "rb") as original:
        check(data == original.read(), "the pulled configuration differs from the file")
    check(closed.get(3) == 1 and closed.get(2) == crc16(data), "the close response's CRC is wrong: %r" % closed)


def serve_download(tablet, handle, content, first_offset, chunks=None):
    """Answers the display's content requests; the offsets it asked for."""
    offsets = []
    while chunks is None or len(offsets) < chunks:
        request = next_frame(tablet, CONTENT_REQUEST)
        offset = request.get(1, 0)
        offsets.append(offset)
        check(offsets[0] == first_offset, "the display asked first for offset %d" % offsets[0])
        piece = content[offset:offset + CHUNK]
        status = EOF if offset + len(piece) >= len(content) else GOOD
        tablet.send_frame(CONTENT_RESPONSE, encode([(1, len(piece)), (2, offset), (3, handle), (4, status),
                                                    (5, piece)]))
        if status == EOF:
            break
    return offsets


def ask_download(tablet, source):
    tablet.send_frame(HIGH_PRIORITY_DOWNLOAD, path_message(source))
    request = next_frame(tablet, OPEN_REQUEST)
    check(decode(request[2]).get(2) == source.encode(), "the open request names %r" % request)


def open_download(tablet, source, handle):
    tablet.send_frame(OPEN_RESPONSE, encode([(1, 0), (2, handle), (3, path_message(source)),
                                             (4, path_message("/../../elsewhere")), (5, 1)]))


def support_package(tablet):
    tablet.send_frame(SUPPORT_FILES_REQUEST, path_message("/tablet/support.zip"))
    offered = next_frame(tablet, OPEN_RESPONSE)
    name = decode(offered[3]).get(2, b"").decode()
    check(name.startswith("/temp/SupportFiles_") and name.endswith(".zip"), "the package is named %r" % name)
    handle = signed32(offered.get(2, 0))
    check(handle >= 0, "the support package was not opened")
    data, closed = read_to_close(tablet, handle, name)
    check(closed.get(2) == crc16(data), "the package's CRC is wrong")
    with tempfile.NamedTemporaryFile(suffix=".zip") as package:
        package.write(data)
        package.flush()
        listing = subprocess.run(["unzip", "-Z1", package.name], capture_output=True, text=True)
        tested = subprocess.run(["unzip", "-tq", package.name], capture_output=True, text=True)
    check(tested.returncode == 0, "unzip finds the package damaged: " + tested.stdout + tested.stderr)
    names = listing.stdout.split()
    check("config.txt" in names and "du-system.txt" in names, "the package holds %r" % names)


def complete_download(tablet, source, content, handle):
    """The display downloads the tablet's file whole and closes it."""
    ask_download(tablet, source)
    open_download(tablet, source, handle)
    serve_download(tablet, handle, content, 0)
    next_frame(tablet, CLOSE_REQUEST)
    tablet.send_frame(CLOSE_RESPONSE, encode([(1, handle), (2, crc16(content)), (3, 1)]))


def shapefile_parts():
    """The .shp, .shx and .dbf bytes of a one-zone shapefile near the
    simulator's field, as ogr2ogr writes it (the display reads a shapefile
    whole before it takes it)."""
    corners = [(-93.61, 41.49), (-93.59, 41.49), (-93.59, 41.51), (-93.61, 41.51), (-93.61, 41.49)]
    with tempfile.TemporaryDirectory() as folder:
        geojson = os.path.join(folder, "zone.geojson")
        with open(geojson, "w") as out:
            json.dump({"type": "FeatureCollection", "features": [
                {"type": "Feature", "properties": {"Rate": 32000},
                 "geometry": {"type": "Polygon", "coordinates": [corners]}}]}, out)
        subprocess.run(["ogr2ogr", "-f", "ESRI Shapefile", os.path.join(folder, "zone.shp"), geojson],
                       check=True, capture_output=True)
        parts = {}
        for extension in ("shp", "shx", "dbf"):
            with open(os.path.join(folder, "zone." + extension), "rb") as part:
                parts[extension] = part.read()
        return parts


def shapefile_zip(stem, parts):
    """A zip of the shapefile's parts under the given stem."""
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w") as shapefile:
        for extension, content in parts.items():
            entry = zipfile.ZipInfo(stem + "." + extension)
            entry.create_system, entry.external_attr = 3, 0o100644 << 16
            shapefile.writestr(entry, content)
    return archive.getvalue()


def import_shapefile(tablet, work):
    parts = shapefile_parts()
    complete_download(tablet, "/tablet/rx.zip", shapefile_zip("rx/north 40;b", parts), 7)
    delivered = os.path.join(work, "temp/rx.zip")
    check(wait_until(lambda: os.path.exists(delivered), GIVE_UP_S), "the shapefile zip was not downloaded")
    tablet.send_frame(SHAPE_FILE_INSTALL, path_message("./temp/rx.zip"))
    imported = os.path.join(work, "mapping/north 40;b.shp")
    check(wait_until(lambda: os.path.exists(imported) and not os.path.exists(delivered), GIVE_UP_S),
          "the shapefile was not imported into ./mapping")
    with open(imported, "rb") as stored:
        check(stored.read() == parts["shp"], "the imported shapefile differs")


def activate_fendrix(tablet, work):
    complete_download(tablet, "/tablet/fx.zip", shapefile_zip("plan", shapefile_parts()), 8)
    delivered = os.path.join(work, "temp/fx.zip")
    check(wait_until(lambda: os.path.exists(delivered), GIVE_UP_S), "the Fendrix zip was not downloaded")
    tablet.send_frame(FENDRIX_ACTIVATE, encode([(1, "./temp/fx.zip"), (5, "0f8fad5b-d9cb-469f-a165-70867728950e"),
                                                (7, "Corn 2027")]))

    def filed():
        return glob.glob(os.path.join(work, "data/*/fendrix_maps/Corn 2027.mpb"))

    check(wait_until(lambda: filed() and not os.path.exists(delivered), GIVE_UP_S),
          "the Fendrix prescription was not filed")
    folder = os.path.dirname(filed()[0])
    check(sorted(os.listdir(folder)) == ["Corn 2027.dbf", "Corn 2027.mpb", "Corn 2027.shp", "Corn 2027.shx"],
          "the Fendrix folder holds %r" % os.listdir(folder))


def swath_export_answer(tablet):
    tablet.send_frame(SWATH_EXPORT_REQUEST, b"")
    answer = next_frame(tablet, SWATH_EXPORT_ANSWER)
    check(1 in answer, "the export answer carries no serial number: %r" % answer)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    orvane, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb", "gnutls-cli", "unzip", "ogr2ogr")
    port = free_port()
    with Session(runtime, 480) as session:
        key = new_pairing_key(session.work)
        program = session.start(orvane, "files", OPTIONS + ["--companion_port=%d" % port])
        program.wait_for_dashboard()
        check(wait_until(lambda: port_open(port), GIVE_UP_S), "the program does not listen with a key file")
        content = os.urandom(40000)
        source = "/tablet/push.bin"
        with PairedCompanion(port, key.hex()) as tablet:
            check(tablet.wait_paired(), "the tablet did not pair: " + tablet.log())
            pull_config(tablet, session.work)
            ask_download(tablet, source)
            open_download(tablet, source, 5)
            serve_download(tablet, 5, content, 0, chunks=1)
            next_frame(tablet, CONTENT_REQUEST)
        partial = os.path.join(session.work, "temp/push.bin.clft")
        check(wait_until(lambda: os.path.exists(partial) and os.path.getsize(partial) == CHUNK, GIVE_UP_S),
              "the interrupted download left no partial file of one chunk")
        with PairedCompanion(port, key.hex()) as tablet:
            check(tablet.wait_paired(), "the tablet did not pair again: " + tablet.log())
            ask_download(tablet, source)
            open_download(tablet, source, 6)
            offsets = serve_download(tablet, 6, content, CHUNK)
            check(offsets == [CHUNK, 2 * CHUNK], "the resumed download asked for %r" % offsets)
            next_frame(tablet, CLOSE_REQUEST)
            tablet.send_frame(CLOSE_RESPONSE, encode([(1, 6), (2, crc16(content)), (3, 1)]))
            target = os.path.join(session.work, "temp/push.bin")
            check(wait_until(lambda: os.path.exists(target) and os.path.getsize(target) == len(content), GIVE_UP_S),
                  "the completed download is not in place")
            with open(target, "rb") as stored:
                check(stored.read() == content, "the completed download differs")
            check(not os.path.exists(partial), "the partial file is left after the close")
            check(not os.path.exists(os.path.join(session.work, "../../elsewhere")), "the peer's target was used")
            support_package(tablet)
            import_shapefile(tablet, session.work)
            activate_fendrix(tablet, session.work)
            swath_export_answer(tablet)
        program.stop()
    print("PASS: the running program serves, receives, resumes, packages and imports files for its paired companion")
    return 0


if __name__ == "__main__":
    sys.exit(main())
