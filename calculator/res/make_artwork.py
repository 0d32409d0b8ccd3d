#!/usr/bin/env python3
"""Makes Rivomat's artwork: the window background tile, the program icon and the desktop icon.

Usage: make_artwork.py [--out DIR] [--preview DIR]

Writes into DIR (default: this script's folder)
  background.bmp  bitmap 104: 160 x 160, 8 bits per pixel, 137-colour palette, a blue fibrous
                  texture that is periodic in both directions, so tiles meet without a seam
  rivomat.ico     icon 105: one 32 x 32 image in 16 colours, a calculator seen from the front
  rivomat.png     the same picture as a 32 x 32 RGBA PNG, for desktop environments

With --preview, also writes magnified PNG previews (2 x 2 tiles of the background, the icon at
eight times its size) into that folder; they are for looking at, not for the tree.

Standard library only: the BMP, ICO and PNG bytes are written here with struct and zlib. The
output depends only on the fixed seeds below, so running the script again gives the same files.
"""

import argparse
import math
import os
import random
import struct
import zlib

TILE = 160
COLOURS = 137


# ---------------------------------------------------------------------------------------------
# Background tile


def fibrous_field(seed=104):
    """Returns TILE x TILE floats: soft cloudiness plus many thin curved fibres.

    Every contribution wraps around the tile edges (cloud terms use whole periods over the tile,
    fibres are drawn modulo the tile size), so the field is periodic and the tile has no seam.
    """
    rng = random.Random(seed)
    field = [[0.0] * TILE for _ in range(TILE)]

    # Cloudiness: a few sinusoids with whole numbers of periods across the tile.
    waves = [(rng.randint(1, 3), rng.randint(-3, 3), rng.uniform(0, 2 * math.pi), rng.uniform(0.12, 0.25))
             for _ in range(6)]
    for y in range(TILE):
        for x in range(TILE):
            v = 0.0
            for fx, fy, phase, amp in waves:
                v += amp * math.sin(2 * math.pi * (fx * x + fy * y) / TILE + phase)
            field[y][x] = v

    # Fibres: short random walks whose direction drifts slowly, some lighter and some darker
    # than the ground. Each step deposits a little intensity, spread bilinearly.
    def deposit(px, py, amount):
        x0 = math.floor(px)
        y0 = math.floor(py)
        fx = px - x0
        fy = py - y0
        for dx, dy, w in ((0, 0, (1 - fx) * (1 - fy)), (1, 0, fx * (1 - fy)),
                          (0, 1, (1 - fx) * fy), (1, 1, fx * fy)):
            field[(y0 + dy) % TILE][(x0 + dx) % TILE] += amount * w

    for _ in range(1400):
        x = rng.uniform(0, TILE)
        y = rng.uniform(0, TILE)
        angle = rng.uniform(0, math.pi)
        length = rng.randint(12, 55)
        strength = rng.choice((1.0, 1.0, 1.0, -0.8)) * rng.uniform(0.35, 0.9)
        for _ in range(length):
            deposit(x, y, strength)
            angle += rng.gauss(0, 0.09)
            x += math.cos(angle) * 0.8
            y += math.sin(angle) * 0.8

    # A light blur, wrapping at the edges, turns the one-pixel tracks into soft threads.
    blurred = [[0.0] * TILE for _ in range(TILE)]
    kernel = ((-1, 1), (0, 2), (1, 1))
    for y in range(TILE):
        for x in range(TILE):
            s = 0.0
            for dy, wy in kernel:
                row = field[(y + dy) % TILE]
                for dx, wx in kernel:
                    s += row[(x + dx) % TILE] * wx * wy
            blurred[y][x] = s / 16.0
    # Add back some of the sharp field so single fibres stay visible.
    return [[0.55 * blurred[y][x] + 0.45 * field[y][x] for x in range(TILE)] for y in range(TILE)]


def blue_palette():
    """COLOURS entries from deep navy through mid blue to a pale sky blue, as (r, g, b)."""
    stops = ((0.0, (8, 24, 84)), (0.55, (34, 84, 176)), (1.0, (150, 192, 244)))
    palette = []
    for i in range(COLOURS):
        t = i / (COLOURS - 1)
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                u = (t - t0) / (t1 - t0)
                palette.append(tuple(round(a + (b - a) * u) for a, b in zip(c0, c1)))
                break
    return palette


def background_indices():
    """The tile as rows of palette indices, top row first."""
    field = fibrous_field()
    values = sorted(v for row in field for v in row)
    lo = values[int(len(values) * 0.005)]
    hi = values[int(len(values) * 0.995)]
    rows = []
    for row in field:
        out = []
        for v in row:
            t = min(max((v - lo) / (hi - lo), 0.0), 1.0)
            out.append(round(t * (COLOURS - 1)))
        rows.append(out)
    return rows


def bmp_8bit(rows, palette):
    """A Windows BMP file (BITMAPFILEHEADER + BITMAPINFOHEADER), 8 bits per pixel, bottom-up."""
    height = len(rows)
    width = len(rows[0])
    stride = (width + 3) & ~3
    pixels = b"".join(bytes(r) + b"\0" * (stride - width) for r in reversed(rows))
    colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(pixels), 2835, 2835,
                       len(palette), len(palette))
    offset = 14 + len(info) + len(colour_table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + colour_table + pixels


# ---------------------------------------------------------------------------------------------
# Icon

# The classic 16-colour palette, in its usual order.
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_YELLOW, LIGHT_GREY, DARK_GREY, YELLOW, WHITE = 0, 3, 7, 8, 11, 15


def icon_picture():
    """32 x 32 palette indices (VGA16) and a mask (True = transparent), top row first."""
    size = 32
    pix = [[BLACK] * size for _ in range(size)]
    clear = [[True] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour):  # inclusive corners
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                pix[y][x] = colour
                clear[y][x] = False

    def frame(x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            pix[y0][x] = pix[y1][x] = colour
            clear[y0][x] = clear[y1][x] = False
        for y in range(y0, y1 + 1):
            pix[y][x0] = pix[y][x1] = colour
            clear[y][x0] = clear[y][x1] = False

    # Yellow body with a black outline, its corners cut for a rounded look, and a darker lower
    # and right rim for depth.
    fill(4, 1, 27, 30, YELLOW)
    frame(4, 1, 27, 30, BLACK)
    for x, y in ((4, 1), (27, 1), (4, 30), (27, 30)):
        clear[y][x] = True
    for x in range(5, 27):
        pix[29][x] = DARK_YELLOW
    for y in range(2, 30):
        pix[y][26] = DARK_YELLOW

    # White display with a grey inset edge and a few dark digits at its right.
    fill(7, 4, 24, 9, WHITE)
    frame(7, 4, 24, 9, DARK_GREY)
    for x in (16, 17, 19, 20, 22, 23):
        for y in (6, 7):
            pix[y][x] = BLACK

    # Keys: four columns of grey keys, four rows, each key 3 x 2 with a dark shadow below and to
    # the right. The lower-right key is tall and spans the two bottom rows.
    columns = (7, 12, 17, 22)
    rows = (12, 16, 20, 24)
    for ci, kx in enumerate(columns):
        for ri, ky in enumerate(rows):
            if ci == 3 and ri == 3:
                continue  # covered by the tall key
            bottom = ky + 2
            if ci == 3 and ri == 2:
                bottom = rows[3] + 2
            fill(kx, ky, kx + 2, bottom, LIGHT_GREY)
            for x in range(kx + 1, kx + 4):
                pix[bottom + 1][x] = DARK_GREY
                clear[bottom + 1][x] = False
            for y in range(ky + 1, bottom + 2):
                pix[y][kx + 3] = DARK_GREY
                clear[y][kx + 3] = False
            pix[ky][kx] = WHITE  # a highlight on the upper-left corner
    return pix, clear


def ico_4bit(pix, clear):
    """A .ico file holding one 32 x 32, 16-colour image with its AND mask."""
    size = len(pix)
    xor = b""
    for row in reversed(pix):
        xor += bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
    mask = b""
    for row in reversed(clear):
        bits = 0
        for x, transparent in enumerate(row):
            if transparent:
                bits |= 1 << (size - 1 - x)
        mask += struct.pack(">I", bits)  # 32 pixels: one 4-byte row, already 4-aligned
    # Transparent pixels are black in the XOR image, as the AND/XOR scheme expects.
    colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in VGA16)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0,
                       16, 0)
    image = info + colour_table + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def icon_rgba(pix, clear):
    return [[(0, 0, 0, 0) if clear[y][x] else VGA16[pix[y][x]] + (255,) for x in range(len(pix))]
            for y in range(len(pix))]


# ---------------------------------------------------------------------------------------------
# PNG


def png_rgba(rows):
    """A PNG file from rows of (r, g, b, a) tuples."""
    height = len(rows)
    width = len(rows[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def magnify(rows, factor):
    out = []
    for row in rows:
        wide = [px for px in row for _ in range(factor)]
        out.extend(list(wide) for _ in range(factor))
    return out


# ---------------------------------------------------------------------------------------------


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=here, help="folder for the artwork (default: %(default)s)")
    parser.add_argument("--preview", help="folder for magnified previews (not part of the tree)")
    args = parser.parse_args()

    indices = background_indices()
    palette = blue_palette()
    pix, clear = icon_picture()
    outputs = {
        "background.bmp": bmp_8bit(indices, palette),
        "rivomat.ico": ico_4bit(pix, clear),
        "rivomat.png": png_rgba(icon_rgba(pix, clear)),
    }
    for name, data in outputs.items():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)

    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        tile = [[palette[i] + (255,) for i in row] for row in indices]
        two_by_two = [row + row for row in tile] * 2
        icon = icon_rgba(pix, clear)
        backed = [[px if px[3] else (255, 0, 255, 255) for px in row] for row in icon]
        previews = {
            "background-2x2-x2.png": magnify(two_by_two, 2),
            "icon-x8.png": magnify(backed, 8),
        }
        for name, rows in previews.items():
            with open(os.path.join(args.preview, name), "wb") as f:
                f.write(png_rgba(rows))
        used = len({i for row in indices for i in row})
        print(f"background uses {used} of {COLOURS} palette entries")


if __name__ == "__main__":
    main()
