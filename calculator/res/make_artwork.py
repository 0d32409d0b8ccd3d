#!/usr/bin/env python3
"""Makes Rivomat's artwork: the window background tile, the program icon and the desktop icon.

Usage: make_artwork.py [--out DIR] [--preview DIR]

Writes into DIR (default: this script's folder)
  background.bmp  bitmap 104: 160 x 160, 8 bits per pixel, 137-colour palette, a blue fibrous
                  texture that is periodic in both directions, so tiles meet without a seam
  rivomat.ico     icon 105: one 32 x 32 image in 16 colours, a calculator seen from the front
  rivomat_windows.ico
                  the icon of the Windows build: the same picture drawn at 16, 32, 48 and 256
                  pixels (the 32 one is icon 105's image itself)
  icons/rivomat_<size>.png
                  the picture as RGBA PNGs for desktop environments, drawn at each size a
                  desktop asks for (16, 24, 32, 48, 64, 128, 256)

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
DESKTOP_SIZES = (16, 24, 32, 48, 64, 128, 256)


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


def icon_at(size):
    """The calculator drawn at `size` pixels as rows of VGA16 indices and a mask, top row first.

    The layout is worked out at each size in whole pixels (outline, keys and their gaps), so
    that small sizes stay crisp and large ones do not look like a magnified 32 x 32 picture.
    """
    u = size / 32  # pixels per unit of the 32 x 32 design
    lw = max(1, int(u))  # the width of outlines and shadows
    pix = [[BLACK] * size for _ in range(size)]
    clear = [[True] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour):  # half-open: x0 <= x < x1
        for y in range(max(0, y0), min(size, y1)):
            for x in range(max(0, x0), min(size, x1)):
                pix[y][x] = colour
                clear[y][x] = False

    # The body: yellow with a black outline, darker yellow on the lower and right rims, corners
    # rounded by the outline's width.
    margin = round(u) if size >= 32 else 0
    bx0, bx1 = round(4 * u), size - round(4 * u)
    by0, by1 = margin, size - margin
    fill(bx0, by0, bx1, by1, BLACK)
    fill(bx0 + lw, by0 + lw, bx1 - lw, by1 - lw, YELLOW)
    fill(bx1 - 2 * lw, by0 + lw, bx1 - lw, by1 - lw, DARK_YELLOW)
    fill(bx0 + lw, by1 - 2 * lw, bx1 - lw, by1 - lw, DARK_YELLOW)
    r = lw if size < 64 else 2 * lw
    for cx, cy in ((bx0, by0), (bx1 - r, by0), (bx0, by1 - r), (bx1 - r, by1 - r)):
        for y in range(cy, cy + r):
            for x in range(cx, cx + r):
                clear[y][x] = True

    if size < 24:
        # Too small for keys with shadows: a display with two digits over a grid of dots.
        fill(bx0 + 2, 2, bx1 - 2, 6, DARK_GREY)
        fill(bx0 + 3, 3, bx1 - 3, 5, WHITE)
        fill(bx1 - 6, 3, bx1 - 5, 5, BLACK)
        fill(bx1 - 4, 3, bx1 - 3, 5, BLACK)
        for col in range(4):
            for row in range(3):
                x, y = bx0 + 2 + 2 * col, 7 + 2 * row
                fill(x, y, x + 1, y + (3 if col == 3 and row == 2 else 1), DARK_GREY)
        return pix, clear

    # The display: white with a dark grey edge and three dark digits at its right.
    inset = round(3 * u)
    dx0, dx1 = bx0 + inset, bx1 - inset
    dy0 = by0 + round(3 * u)
    dy1 = dy0 + round(6 * u)
    fill(dx0, dy0, dx1, dy1, DARK_GREY)
    fill(dx0 + lw, dy0 + lw, dx1 - lw, dy1 - lw, WHITE)
    digit = max(1, round(2 * u))
    gap = max(1, round(u))
    dh = max(1, dy1 - dy0 - 2 * lw - 2 * gap)
    for i in range(3):
        x1 = dx1 - lw - gap - i * (digit + gap)
        fill(x1 - digit, dy0 + lw + gap, x1, dy0 + lw + gap + dh, BLACK)

    # The keys: four columns and four rows in the space left, each light grey with a highlight
    # on its upper left and a dark shadow below and to the right; the lower-right key is tall.
    g = max(1, int(u)) if size >= 32 else 0  # the gap between a shadow and the next key
    ky0 = dy1 + round(2 * u)
    ky1 = by1 - 2 * lw - max(1, round(u))
    kx0, kx1 = dx0, dx1
    pitch_x = (kx1 - kx0 + lw + g) // 4
    pitch_y = (ky1 - ky0 + lw + g) // 4
    key_w, key_h = pitch_x - lw - g, pitch_y - lw - g
    for col in range(4):
        for row in range(4):
            if col == 3 and row == 3:
                continue
            x = kx0 + col * pitch_x
            y = ky0 + row * pitch_y
            h = key_h + (pitch_y if (col == 3 and row == 2) else 0)
            fill(x + lw, y + lw, x + key_w + lw, y + h + lw, DARK_GREY)
            fill(x, y, x + key_w, y + h, LIGHT_GREY)
            fill(x, y, x + lw, y + lw, WHITE)
    return pix, clear


def ico_images(images):
    """A .ico file of several images. Each is (pix, clear, 4) for a 16-colour image with VGA16
    indices, or (rgba rows, None, 32) for a 32-bit one; 256-pixel images are stored as PNG, as
    Windows expects at that size."""
    entries = []
    for pix, clear, depth in images:
        size = len(pix)
        if depth == 4:
            image = ico_4bit(pix, clear)[6 + 16:]
            entries.append((size, 16, 4, image))
            continue
        if size >= 256:
            entries.append((size, 0, 32, png_rgba(pix)))
            continue
        bgra = b"".join(bytes((b, g, r, a)) for row in reversed(pix) for r, g, b, a in row)
        stride = ((size + 31) // 32) * 4
        mask = b""
        for row in reversed(pix):
            line = bytearray(stride)
            for x, px in enumerate(row):
                if px[3] == 0:
                    line[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(line)
        info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(bgra) + len(mask), 0,
                           0, 0, 0)
        entries.append((size, 0, 32, info + bgra + mask))
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, colours, depth, image in entries:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, depth, len(image),
                           offset)
        offset += len(image)
    return out + b"".join(image for _, _, _, image in entries)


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
    # The 32-pixel picture is always the classic one; the other sizes are drawn at their size.
    drawn = {size: icon_rgba(*icon_at(size)) if size != 32 else icon_rgba(pix, clear)
             for size in DESKTOP_SIZES}
    outputs = {
        "background.bmp": bmp_8bit(indices, palette),
        "rivomat.ico": ico_4bit(pix, clear),
        "rivomat_windows.ico": ico_images([(drawn[16], None, 32), (pix, clear, 4),
                                           (drawn[48], None, 32), (drawn[256], None, 32)]),
    }
    for size, rows in drawn.items():
        outputs[f"icons/rivomat_{size}.png"] = png_rgba(rows)
    os.makedirs(os.path.join(args.out, "icons"), exist_ok=True)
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
        for size in DESKTOP_SIZES:
            rows = [[px if px[3] else (255, 0, 255, 255) for px in row] for row in drawn[size]]
            previews[f"icon-{size}-x{max(1, 256 // size)}.png"] = magnify(rows, max(1, 256 // size))
        for name, rows in previews.items():
            with open(os.path.join(args.preview, name), "wb") as f:
                f.write(png_rgba(rows))
        used = len({i for row in indices for i in row})
        print(f"background uses {used} of {COLOURS} palette entries")


if __name__ == "__main__":
    main()
