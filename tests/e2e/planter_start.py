"""The start of a test on a planter of its own: the simulation file writer
records the simulated planter, a first start saves the working set, the
test's patches change its planter file, and the program starts again on it."""
import os
import subprocess

from screen_session import merge_into_planter_config, replace_in_planter_config


def record_simulation(session, writer, *options):
    """The writer's simulation file in the working folder, for the options."""
    subprocess.run([writer, os.path.join(session.work, "simdata", "sim_data.dat"), *options], check=True)


def merged(fields):
    """A patch that merges the encoded PlanterConfig fields into the planter file."""
    return lambda config: merge_into_planter_config(config, fields)


def replaced(number, fields):
    """A patch that puts the encoded fields in place of the planter file's field of the number."""
    return lambda config: replace_in_planter_config(config, number, fields)


def start_patched(session, orvane, name, options, *patches):
    """After a first start, each patch (called with the config folder) in
    turn; then the program's start of the name on the patched planter."""
    first = session.start(orvane, "first-start", options)
    first.wait_for_dashboard()
    first.stop()
    config = os.path.join(session.work, "config")
    for patch in patches:
        patch(config)
    return session.start(orvane, name, options)
