"""Serialised planter configuration fields that the e2e tests merge into
the saved working set between two starts (screen_session's
merge_into_planter_config)."""
import struct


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

# PlanterConfig.nimbrel (13) . expected (1) = true: the simulator builds a
# Nimbrel module for the planter and the display expects one.
NIMBREL_EXPECTED = protobuf_field(13, 2, protobuf_field(1, 0, 1))
# PlanterConfig.down_force (12) . control_mode (6) = CONTROL_MODE_MANUAL (4):
# enabled control is not dropped for want of load sensors.
MANUAL_DOWN_FORCE = protobuf_field(12, 2, protobuf_field(6, 0, 4))
