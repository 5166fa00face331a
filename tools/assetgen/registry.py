"""Table of picture painters keyed by file name.

A painter receives a cairo context already scaled to points with the origin
at the picture's top-left corner, plus the picture's size in points.  Later
stages add painters by decorating a function with @picture("dN_M.png").
"""

PAINTERS = {}


def picture(*names):
    """Register one painter for one or more file names.

    A family painter registered for several names receives the name as its
    fourth argument, so one function can draw e.g. all three chips.
    """
    def register(fn):
        for name in names:
            if name in PAINTERS:
                raise ValueError("two painters for " + name)
            PAINTERS[name] = fn
        return fn
    return register
