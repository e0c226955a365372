"""The sanitizers' settings every test runs with (tests/sanitizer.env),
given to the programs an end-to-end script starts: importing this module
sets each one the environment does not set already, so a script run by
hand runs its programs as CTest does."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SETTING = re.compile(r"^([A-Z]+_OPTIONS)=(.*)$")


def sanitizer_settings():
    """Each setting's name and value, the source folder put in."""
    with open(os.path.join(ROOT, "tests", "sanitizer.env")) as settings:
        found = (SETTING.match(line.rstrip("\n")) for line in settings)
        return {match.group(1): match.group(2).replace("@ROOT@", ROOT) for match in found if match}


for name, value in sanitizer_settings().items():
    os.environ.setdefault(name, value)
