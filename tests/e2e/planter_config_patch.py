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

# PlanterConfig.nimbrel (13) . expected (1) = true: the simulator builds a
# Nimbrel module for the planter and the display expects one.
NIMBREL_EXPECTED = protobuf_field(13, 2, protobuf_field(1, 0, 1))
# PlanterConfig.down_force (12) . control_mode (6) = CONTROL_MODE_MANUAL (4):
# enabled control is not dropped for want of load sensors.
MANUAL_DOWN_FORCE = protobuf_field(12, 2, protobuf_field(6, 0, 4))
# PlanterConfig.swath_control (6): control_style (1) CONTROL_ROW_CLUTCHES (1)
# and clutch_type (2) CLUTCH_TYPE_AIR (1), the factory's sections kept: the
# swath section setup screen lets its coverage pattern be edited.
AIR_CLUTCH_SWATH_CONTROL = protobuf_field(6, 2, protobuf_field(1, 0, 1) + protobuf_field(2, 0, 1))


def float_field(number, value):
    return protobuf_field(number, 5, struct.pack("<f", value))


# PlanterConfig.planter (3) . drive_system (21) = DRIVE_SYSTEM_KROTOR (2).
KROTOR_DRIVES = protobuf_field(3, 2, protobuf_field(21, 0, 2))
# PlanterConfig.lintrel (10) . expected (1, packed) = [true]: the Lintrel
# module the rate controllers need.
LINTREL_MODULE = protobuf_field(10, 2, protobuf_field(1, 2, b"\x01"))
# The number of PlanterConfig.fertility.
FERTILITY = 26


def kdose_hd_fertility(rows, product_fields=b""):
    """PlanterConfig.fertility (26), to stand in place of the factory's:
    fertility_system (1) = FERTILITY_SYSTEM_KDOSE_HD (1) and one product (7):
    enabled (1), row_control_module (3) = ROW_CONTROL_MODULE_HD_1 (1),
    control_style (39) = CONTROL_STYLE_KDOSE_HD (0), section_count (8) one
    a row, row_section (9, sint32) r on row r, row_enabled (15, packed)
    every row, then the product fields given."""
    product = (protobuf_field(1, 0, 1) + protobuf_field(3, 0, 1) + protobuf_field(39, 0, 0) + protobuf_field(8, 0, rows) +
               b"".join(protobuf_field(9, 0, 2 * row) for row in range(rows)) +
               protobuf_field(15, 2, bytes([1] * rows)) + product_fields)
    return protobuf_field(26, 2, protobuf_field(1, 0, 1) + protobuf_field(7, 2, product))
