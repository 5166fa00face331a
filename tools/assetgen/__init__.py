"""Reverin's asset generator: pictures, bitmap fonts and sound effects.

Everything here is drawn or synthesised from code; run tools/gen_assets.py.
"""
