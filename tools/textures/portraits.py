#!/usr/bin/env python3
"""The fighters' portraits on the level HUD, drawn flat from each fighter's look in
tools/scenes/fighters.py (skin, hair and its style, shirt), one 128 x 128 picture a fighter:
assets/ui/portraits/fighter_<number>.png. Run it again after changing a fighter's look:

    python3 tools/textures/portraits.py
"""

import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "scenes"))
from fighters import FIGHTERS  # noqa: E402
from hud_shapes import SAMPLES, SIZE, png  # noqa: E402

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "ui" / "portraits"
BACKDROP = (0.13, 0.15, 0.2)
EYES = (0.08, 0.07, 0.07)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def hair_shapes(style):
    """Where the hair lies, over the head (centre 64, 54, radius 26), y down."""
    top = ellipse(64, 46, 28, 20)
    above_brow = lambda x, y: y <= 44  # noqa: E731
    cap = lambda x, y: top(x, y) and above_brow(x, y)  # noqa: E731
    if style == "Mohawk":
        return [lambda x, y: box(57, 14, 71, 44)(x, y) and ellipse(64, 40, 8, 28)(x, y)]
    if style == "Ponytail":
        return [cap, ellipse(92, 60, 9, 18)]
    return [cap]


def layers(look):
    """Back to front: (shape, colour); the first shape holding a sample colours it."""
    skin = tuple(look["skin_color"])
    shirt = tuple(look["shirt_color"])
    hair = tuple(look["hair_color"])
    shapes = [(ellipse(52, 56, 3.2, 3.6), EYES), (ellipse(76, 56, 3.2, 3.6), EYES)]
    shapes += [(s, hair) for s in hair_shapes(look.get("hair", "Short"))]
    shapes += [(ellipse(64, 54, 26, 30), skin), (box(54, 76, 74, 100), skin),
               (ellipse(64, 132, 54, 40), shirt)]
    return shapes


def portrait(look):
    shapes = layers(look)
    inside = ellipse(SIZE / 2, SIZE / 2, SIZE / 2 - 1, SIZE / 2 - 1)

    def rgba(x, y):
        r = g = b = a = 0.0
        for sy in range(SAMPLES):
            for sx in range(SAMPLES):
                px, py = x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES
                if not inside(px, py):
                    continue
                colour = next((c for shape, c in shapes if shape(px, py)), BACKDROP)
                r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
        n = SAMPLES * SAMPLES
        return (r / max(a, 1), g / max(a, 1), b / max(a, 1), a / n)
    return rgba


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    for no, fighter in enumerate(FIGHTERS, start=1):
        png(OUT / f"fighter_{no}.png", portrait(fighter["look"]))
