"""Imports every painter module so the table in registry.py is complete.

A later stage's pictures go in a new module listed here.
"""

from . import room, stages, ui  # noqa: F401
from . import (stages13_18, stages19_24, stages25_30, stages31_36, stages37_42, stages43_46,  # noqa: F401
               stages47_50)
