"""Imports every painter module so the table in registry.py is complete.

A later stage's pictures go in a new module listed here.
"""

from . import room, stages, ui  # noqa: F401
