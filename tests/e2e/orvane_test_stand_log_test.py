#!/usr/bin/env python3
"""Starts the orvane program with a test-stand log database of the first
format holding two runs in ./data. At start-up the program upgrades the
database to format 2 (six columns added, both runs kept; read with Python's
sqlite3 after SIGTERM) and, when the field-map writer's file list is
complete, exports the log as ./data/CalvexUltra/calvex_ultra_test_data_<n>.csv.
Read as a spreadsheet reads it (Python's csv module), the line after
"[Data]" names the 54 columns, every data line holds 54 values, the last
one motor_type, and a customer name with a quote and a comma is one cell.
Exits 77 (skipped) when Xvfb is missing."""
import csv
import glob
import os
import sqlite3
import sys

from screen_session import Session, fail, read_text, skip_without

COLUMNS = (
    "test_number", "test_end_time", "customer_name", "planter_name", "memo", "row", "crop_name", "seed_name",
    "seed_description", "seeds_per_test", "meter_type", "cells_per_revolution", "seeds_per_drop",
    "row_spacing", "population_set_point", "set_nominal_spacing_distance", "loss_good_threshold",
    "brush_setting", "singulator_setting", "disk_setting", "plate_setting", "meter_motor_torque",
    "rotational_speed", "rotational_speed_target", "ground_speed", "ground_speed_target",
    "vacuum_output_pct", "vacuum_level", "vacuum_target", "seed_release_index_0", "seed_release_index_1",
    "skips_per_finger", "doubles_per_finger", "opportunity_count", "seed_count", "population", "singulation",
    "skips_count", "skips_pct", "doubles_count", "doubles_pct", "misplaced_moderate_count",
    "misplaced_moderate_pct", "misplaced_severe_count", "misplaced_severe_pct", "good_spacing_0",
    "good_spacing_1", "coefficient_of_precision_0", "coefficient_of_precision_1", "dust_count", "dust_pct",
    "loss_per_acre", "kprism_select_tank", "motor_type",
)
ADDED_LATER = ("good_spacing_0", "good_spacing_1", "coefficient_of_precision_0", "coefficient_of_precision_1",
               "kprism_select_tank", "motor_type")
CUSTOMER = 'O"Neil, Farms'
EXPORTED_WITHIN_S = 60


def make_first_format_database(path, runs=((3, CUSTOMER), (8, "Ada"))):
    """A log of the first format holding the (test number, customer) runs."""
    database = sqlite3.connect(path)
    database.execute("CREATE TABLE system (database_format integer, display_unit_software_version text, "
                     "display_unit_hardware_version text, display_unit_serial_number text)")
    database.execute("INSERT INTO system (database_format) VALUES (0)")
    first = [name for name in COLUMNS if name not in ADDED_LATER]
    types = ["integer PRIMARY KEY" if name == "test_number" else
             "integer" if name == "test_end_time" else "text" for name in first]
    database.execute("CREATE TABLE test_log (%s)" % ", ".join("%s %s" % pair for pair in zip(first, types)))
    for number, customer in runs:
        database.execute("INSERT INTO test_log (test_number, test_end_time, customer_name, meter_type, seed_count) "
                         "VALUES (?, ?, ?, ?, ?)", (number, 1600000000 + number, customer, "Vacuum", "990"))
    database.commit()
    database.close()


def whole_export(folder):
    """The export once it holds its column line and a line for each of the
    two runs, whole; None before."""
    for path in glob.glob(os.path.join(folder, "calvex_ultra_test_data_*.csv")):
        text = read_text(path)
        heads = [line.split(",")[0].rstrip("\r") for line in text.split("\n")]
        if text.endswith("\n") and "[Data]" in heads and len(heads) - heads.index("[Data]") >= 5:
            return path
    return None


def wait_for_export(orvane, folder):
    return orvane.wait_for(lambda: whole_export(folder), EXPORTED_WITHIN_S, "no whole export in %s" % folder)


def check_export(path):
    with open(path, newline="") as export:
        rows = list(csv.reader(export))
    if rows[0] != ["[Calvex Ultra Test Data]"]:
        fail("the export begins %r" % rows[0])
    data = [row[0] for row in rows].index("[Data]")
    if tuple(rows[data + 1]) != COLUMNS:
        fail("the column line is %r" % rows[data + 1])
    runs = rows[data + 2:]
    if [run[0] for run in runs] != ["3", "8"]:
        fail("the exported runs are %r" % [run[0] for run in runs])
    for run in runs:
        if len(run) != len(COLUMNS):
            fail("run %s has %d values" % (run[0], len(run)))
    if runs[0][COLUMNS.index("customer_name")] != CUSTOMER:
        fail("the customer reads %r" % runs[0][COLUMNS.index("customer_name")])
    if runs[0][-1] != "0" or runs[0][COLUMNS.index("meter_type")] != "Vacuum":
        fail("run 3 reads %r" % runs[0])


def check_database(path):
    database = sqlite3.connect(path)
    columns = [row[1] for row in database.execute("PRAGMA table_info(test_log)")]
    if tuple(columns[:len(COLUMNS) - len(ADDED_LATER)]) + tuple(sorted(columns[-6:])) != \
            tuple(name for name in COLUMNS if name not in ADDED_LATER) + tuple(sorted(ADDED_LATER)):
        fail("the upgraded table has the columns %r" % columns)
    (database_format,), = database.execute("SELECT database_format FROM system").fetchall()
    if database_format != 2:
        fail("the database is at format %r" % database_format)
    runs = database.execute("SELECT test_number, customer_name FROM test_log ORDER BY test_number").fetchall()
    if runs != [(3, CUSTOMER), (8, "Ada")]:
        fail("the database holds %r" % runs)
    database.close()


def main():
    orvane_path, runtime = (os.path.abspath(path) for path in sys.argv[1:3])
    skip_without("Xvfb")
    with Session(runtime, 576) as session:
        data = os.path.join(session.work, "data")
        os.makedirs(data, exist_ok=True)
        database = os.path.join(data, "calvex_ultra_data.db")
        make_first_format_database(database)
        orvane = session.start(orvane_path, "test-stand-log", [])
        export = wait_for_export(orvane, os.path.join(data, "CalvexUltra"))
        orvane.stop()
        if "Updated CXUltra DB:  ALTER TABLE test_log ADD COLUMN motor_type text" not in orvane.text():
            fail("the upgrade was not logged")
        check_database(database)
        check_export(export)
        print("PASS (%s)" % os.path.basename(export))


if __name__ == "__main__":
    main()
