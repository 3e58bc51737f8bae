#!/usr/bin/env python3
"""Draws the browser build's app icons (192 and 512 pixels square) into the folder given.

The picture is the game's own motif: a sky, a ramp and a bike's two wheels leaving its lip. It
is painted pixel by pixel with a little supersampling and written as PNG with the standard
library alone, so the build needs no image tools.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SKY_TOP = (32, 78, 140)
SKY_BOTTOM = (120, 186, 230)
RAMP = (236, 120, 36)
RAMP_EDGE = (255, 214, 90)
WHEEL = (24, 24, 28)
HUB = (220, 220, 228)


def colour_at(u, v):
    """The icon's colour at (u, v) in 0..1, v down from the top."""
    # A wheel: a dark ring with a light hub.
    for cx, cy in ((0.56, 0.34), (0.80, 0.26)):
        d = math.hypot(u - cx, v - cy)
        if d < 0.035:
            return HUB
        if d < 0.095:
            return WHEEL
    # The ramp: a slope from the bottom left up to a lip, with a bright top edge.
    lip_x, lip_y = 0.62, 0.52
    if u <= lip_x:
        top = 0.92 - (0.92 - lip_y) * (u / lip_x)
        if v >= top:
            return RAMP_EDGE if v < top + 0.035 else RAMP
    t = v
    return tuple(round(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM))


def paint(size, samples=3):
    rows = []
    for y in range(size):
        row = bytearray([0])  # PNG filter type: none
        for x in range(size):
            acc = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size)
                    for i in range(3):
                        acc[i] += c[i]
            n = samples * samples
            row += bytes(round(a / n) for a in acc)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)  # 8-bit RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_web_icons.py OUTPUT_FOLDER")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(png(size, paint(size, 2 if size > 256 else 3)))


if __name__ == "__main__":
    main()
