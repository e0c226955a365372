"""Changes to the saved working set's planter configuration made by the
e2e tests between two starts: protobuf fields appended to the serialised
configuration (protobuf merges them into what is there), with the set's
manifest rewritten for the file's new size and CRC-32."""
import os
import struct
import zlib


def protobuf_field(number, wire_type, payload):
    """One field: wire type 0 takes a varint value (an int), 2 a length-delimited payload, 5 four bytes."""
    if wire_type == 0:
        value, payload = payload, b""
        while True:
            byte = value & 0x7F
            value >>= 7
            payload += bytes([byte | (0x80 if value else 0)])
            if not value:
                break
    assert number < 16 and len(payload) < 128
    length = bytes([len(payload)]) if wire_type == 2 else b""
    return bytes([number << 3 | wire_type]) + length + payload


# PlanterConfig.sensors (7) . lift (4) . lifted_percentage (3) = 80.0: the
# lift switch counts only once it is calibrated, and no screen calibrates it yet.
LIFT_SWITCH_CALIBRATION = protobuf_field(7, 2, protobuf_field(4, 2, protobuf_field(3, 5, struct.pack("<f", 80.0))))


def append_to_planter_config(config, fields):
    """Appends the fields to the working set's planter configuration in the
    folder config and writes the file's new size and CRC-32 into the set's manifest."""
    planter = os.path.join(config, "planter_config.dat")
    with open(planter, "ab") as out:
        out.write(fields)
    data = open(planter, "rb").read()
    manifest = os.path.join(config, "config.manifest")
    body = ""
    for line in open(manifest).read().splitlines():
        if line.startswith("planter_config.dat "):
            line = "planter_config.dat %d %08x" % (len(data), zlib.crc32(data))
        if not line.startswith("end "):
            body += line + "\n"
    with open(manifest, "w") as out:
        out.write(body + "end %08x\n" % zlib.crc32(body.encode()))
