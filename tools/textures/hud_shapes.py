#!/usr/bin/env python3
"""The round shapes of the level HUD's touch controls, white so that a widget's colour tints
them, with soft (anti-aliased) edges:

- assets/ui/hud/disc.png: a filled disc, the face of a round button and the stick's knob;
- assets/ui/hud/ring.png: a ring with a faint inside, the stick's base.

Run it again after changing a shape:

    python3 tools/textures/hud_shapes.py
"""

import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "ui" / "hud"
SIZE = 128
SAMPLES = 4  # per axis, for the edge's coverage


def coverage(inside, x, y):
    """The part of pixel (x, y) that `inside(px, py)` holds, py and px in pixels from the centre."""
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES - SIZE / 2
            py = y + (sy + 0.5) / SAMPLES - SIZE / 2
            hits += inside(px, py)
    return hits / (SAMPLES * SAMPLES)


def disc(px, py):
    return math.hypot(px, py) <= SIZE / 2 - 1


def ring_alpha(x, y):
    outer = SIZE / 2 - 1
    edge = coverage(lambda px, py: outer - 7 <= math.hypot(px, py) <= outer, x, y)
    inside = coverage(lambda px, py: math.hypot(px, py) < outer - 7, x, y)
    return edge + 0.3 * inside


def png(path, pixel_at):
    """Writes a SIZE x SIZE picture; `pixel_at(x, y)` gives an alpha for white, or (r, g, b, a)."""
    rows = b""
    for y in range(SIZE):
        row = bytearray([0])  # no filter
        for x in range(SIZE):
            p = pixel_at(x, y)
            r, g, b, a = p if isinstance(p, tuple) else (1.0, 1.0, 1.0, p)
            row += bytes(round(255 * min(1.0, max(0.0, v))) for v in (r, g, b, a))
        rows += bytes(row)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    path.write_bytes(data)
    print(f"wrote {path}")


if __name__ == "__main__":
    OUT.mkdir(parents=True, exist_ok=True)
    png(OUT / "disc.png", lambda x, y: coverage(disc, x, y))
    png(OUT / "ring.png", ring_alpha)
