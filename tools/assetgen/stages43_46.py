"""Pictures that belong to stages 43 to 46."""

import math

import cairo

from .paint import (fill_rect, LATIN, circle, ellipse, fit_size, gloss, grain, inner_shadow, label,
                    linear, poly, radial, rgba, rrect, shape, soft_shadow, source)
from .registry import picture
