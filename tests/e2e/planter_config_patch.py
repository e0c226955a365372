"""Serialised planter configuration fields that the e2e tests merge into
the saved working set between two starts (screen_session's
merge_into_planter_config)."""
import struct


def varint(value):
    out = b""
    while True:
        byte = value & 0x7F
        value >>= 7
        out += bytes([byte | (0x80 if value else 0)])
        if not value:
            return out


def protobuf_field(number, wire_type, payload):
    """One field: wire type 0 takes a varint value (an int), 2 a length-delimited payload, 5 four bytes."""
    if wire_type == 0:
        payload = varint(payload)
    length = varint(len(payload)) if wire_type == 2 else b""
    return varint(number << 3 | wire_type) + length + payload


# PlanterConfig.sensors (7) . lift (4) . lifted_percentage (3) = 80.0: the
# lift switch counts only once it is calibrated, and no screen calibrates it yet.
LIFT_SWITCH_CALIBRATION = protobuf_field(7, 2, protobuf_field(4, 2, protobuf_field(3, 5, struct.pack("<f", 80.0))))
