"""The simulated kRotor planters of the drive, insecticide, calibration and
Vellox tests: the simulation file writer records a 16-row planter on kRotor
drives, and its planter file is given kRotor drives and what the test needs."""
from orvane_companion_gateway_test import Schemas
from planter_config_patch import KROTOR_DRIVES, LINTREL_MODULE
from planter_start import merged, record_simulation, replaced, start_patched

ROWS = 16
VARIABLE_RATE = 5
# Drive motor 1, a kRotor drive, seeds every row; the other five stay disabled.
SEEDING_DRIVE = ("variable_rate { planting_drive_section { state: VR_DRIVE_STATE_SEEDING "
                 "brand: VR_DRIVE_BRAND_KROTOR rows: ACTIVE_ROWS_ALL tank { default_population: 32000 } }%s%s }"
                 % (" planting_drive_section { }" * 5, " row_section: 0" * ROWS))
# One kRotor insecticide section with a calibrated product over every row.
INSECTICIDE = ("insecticide { enabled: true insecticide_system: KROTOR_INSECTICIDE section { "
               "rows_active: ACTIVE_ROWS_ALL %s product { id: 1 name: \"Force\" } cal_mass: 1.0 } }"
               % " ".join(["rows_enabled: true"] * ROWS))
# The planter's Vellox settings: the configuration's defaults, written out.
VELLOX = "vellox { ground_speed_min: 0.5 ground_speed_offset: -3.553 ground_speed_gain: 9.156 }"


def start_krotor_planter(session, orvane, writer, proto, name, options, writer_options=(), insecticide=False):
    """The program started on the whole kRotor planter: kRotor drives, the
    Lintrel module the rate control needs (without it the display commands
    the rows' drives no travel), one seeding drive motor over every row and,
    with insecticide, a kRotor insecticide section over every row; the
    simulation recorded for 600 s with the writer's further options."""
    schemas = Schemas(proto)
    record_simulation(session, writer, "--krotor", "--duration=600", *writer_options)
    patches = [merged(KROTOR_DRIVES + LINTREL_MODULE),
               replaced(VARIABLE_RATE, schemas.encode("veltrin.config.PlanterConfig", SEEDING_DRIVE))]
    if insecticide:
        patches.append(merged(schemas.encode("veltrin.config.PlanterConfig", INSECTICIDE)))
    return start_patched(session, orvane, name, options, *patches)


def start_vellox_planter(session, orvane, writer, proto, name, options):
    """The program started on the kRotor planter given kRotor drives and
    Vellox settings, so that the simulator fits a Vellox belt behind each
    row's module; the simulation recorded for 600 s."""
    record_simulation(session, writer, "--krotor", "--duration=600")
    return start_patched(session, orvane, name, options, merged(KROTOR_DRIVES),
                         merged(Schemas(proto).encode("veltrin.config.PlanterConfig", VELLOX)))
