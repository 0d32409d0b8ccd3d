#!/usr/bin/env python3
"""Draw the converter's toolbar bitmap and icon.

Writes, next to this script:
  toolbar.bmp  299 x 23, 4 bits per pixel, the thirteen 23 x 23 toolbar pictures in button order
  qoren2.ico   32 x 32, 16 colours, the program icon
  qoren2_windows.ico
               the icon of the Windows build: the card drawn at 16, 32, 48 and 256 pixels (the
               32 one is qoren2.ico's image itself)
  icons/qoren2_<size>.png
               RGBA PNGs for desktop environments, drawn at each size a desktop asks for (16,
               24, 32, 48, 64, 128, 256)
With --preview DIR it also writes magnified PNG copies (toolbar_x8.png, icon_x8.png,
icon_<size>.png) there.

Standard library only: the BMP, ICO and PNG bytes are put together here with struct and zlib.
Every picture uses the standard 16-colour palette below, so the bitmap maps black, dark grey,
light grey and white onto the button colours when it is loaded.
"""

import argparse
import math
import os
import struct
import zlib

# The standard 16-colour palette, in its usual order.
PALETTE = [
    (0, 0, 0),  # 0 black
    (128, 0, 0),  # 1 dark red
    (0, 128, 0),  # 2 dark green
    (128, 128, 0),  # 3 olive
    (0, 0, 128),  # 4 navy
    (128, 0, 128),  # 5 purple
    (0, 128, 128),  # 6 teal
    (192, 192, 192),  # 7 light grey
    (128, 128, 128),  # 8 dark grey
    (255, 0, 0),  # 9 red
    (0, 255, 0),  # 10 green
    (255, 255, 0),  # 11 yellow
    (0, 0, 255),  # 12 blue
    (255, 0, 255),  # 13 magenta
    (0, 255, 255),  # 14 cyan
    (255, 255, 255),  # 15 white
]

# One letter per palette entry for the pixel grids below.
KEY = {
    "K": 0, "r": 1, "g": 2, "o": 3, "n": 4, "p": 5, "t": 6, ".": 7,
    "D": 8, "R": 9, "G": 10, "Y": 11, "B": 12, "M": 13, "C": 14, "W": 15,
}
BACK = 7
TILE = 23


class Canvas:
    def __init__(self, w, h, back=BACK):
        self.w, self.h = w, h
        self.px = [[back] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def grid(self, x0, y0, rows):
        """Paste a picture written as rows of KEY letters; a blank leaves the pixel alone."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch != " ":
                    self.set(x0 + dx, y0 + dy, KEY[ch])

    def shape(self, inside, fill, outline=None, box=None):
        """Fill every pixel whose centre satisfies inside(x, y); with an outline colour, the
        pixels of the shape that touch the outside (4-neighbourhood) get that colour instead."""
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        mask = {}
        for y in range(y0 - 1, y1 + 1):
            for x in range(x0 - 1, x1 + 1):
                mask[(x, y)] = inside(x + 0.5, y + 0.5)
        for y in range(y0, y1):
            for x in range(x0, x1):
                if not mask[(x, y)]:
                    continue
                edge = not all(mask[(x + dx, y + dy)] for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if outline is not None and edge:
                    self.set(x, y, outline)
                elif fill is not None:
                    self.set(x, y, fill)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rgb_rows(self):
        return [[PALETTE[c] for c in row] for row in self.px]


def ellipse(cx, cy, rx, ry, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)

    def inside(x, y):
        u = (x - cx) * ca + (y - cy) * sa
        v = -(x - cx) * sa + (y - cy) * ca
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0

    return inside


# ---------------------------------------------------------------------------------------------
# The thirteen toolbar pictures, each drawn on its own 23 x 23 canvas.


def draw_square(c):
    # Carpenter's square: a green L, long arm up, short arm to the right, ticks on the inside.
    c.grid(0, 0, [
        ".......................",
        "...KKKKK...............",
        "...KGGGK...............",
        "...KGGWK...............",
        "...KGKKK...............",
        "...KGGWK...............",
        "...KGGWK...............",
        "...KGGKK...............",
        "...KGGWK...............",
        "...KGGWK...............",
        "...KGKKK...............",
        "...KGGWK...............",
        "...KGGWK...............",
        "...KGGKK...............",
        "...KGGWK...............",
        "...KGGWKKKKKKKKKKKKKK..",
        "...KGGGWWKWWKWWWKWWWK..",
        "...KGGGGGGKGGGGGKGGGK..",
        "...KGGGGGGGGGGGGGGGGK..",
        "...KgggggggggggggggggK.",
        "...KKKKKKKKKKKKKKKKKKK.",
        ".......................",
        ".......................",
    ])


def draw_funnel(c):
    c.grid(0, 0, [
        ".......................",
        ".......................",
        "...KKKKKKKKKKKKKKKKK...",
        "..KGGGGGGGGGGGGGGGGgK..",
        "..KKKKKKKKKKKKKKKKKKK..",
        "...KGWGGGGGGGGGGGGgK...",
        "....KGWGGGGGGGGGGgK....",
        ".....KGWGGGGGGGGgK.....",
        "......KGWGGGGGGgK......",
        ".......KGWGGGGgK.......",
        "........KGWGGgK........",
        ".........KGGgK.........",
        ".........KGGgK.........",
        ".........KGGgK.........",
        ".........KGGgK.........",
        ".........KGGgK.........",
        ".........KGGgK.........",
        ".........KGGgK.........",
        ".........KGgK..........",
        ".........KgK...........",
        ".........KK............",
        ".......................",
        ".......................",
    ])


def draw_plane(c):
    # Seen from above, nose up: swept wings, a tailplane and a blue cockpit.
    c.grid(0, 0, [
        "...........K...........",
        "..........KWK..........",
        "..........KBK..........",
        ".........KWBWK.........",
        ".........KWWWK.........",
        ".........KWWWK.........",
        ".........KWWWK.........",
        "........KKWWWKK........",
        "......KKWWWWWWWKK......",
        "....KKWWWWWWWWWWWKK....",
        "..KKWWWWWWWWWWWWWWWKK..",
        ".KWWWWDDDDWWWDDDDWWWWK.",
        ".KKKKKKKKKWWWKKKKKKKKK.",
        ".........KWWWK.........",
        ".........KWWWK.........",
        ".........KWWWK.........",
        ".........KWWWK.........",
        "........KKWWWKK........",
        "......KKWWWWWWWKK......",
        ".....KWWWWDWDWWWWK.....",
        ".....KKKKKKDKKKKKK.....",
        ".......................",
        ".......................",
    ])


def draw_atom(c):
    # Three orbits at 60 degrees to one another, traced point by point so each is an unbroken
    # one-pixel ring, around a red nucleus.
    cx = cy = 11.5
    rx, ry = 10.0, 3.9
    for angle in (0.0, math.pi / 3, 2 * math.pi / 3):
        ca, sa = math.cos(angle), math.sin(angle)
        for step in range(720):
            t = 2 * math.pi * step / 720
            u, v = rx * math.cos(t), ry * math.sin(t)
            c.set(int(math.floor(cx + u * ca - v * sa)), int(math.floor(cy + u * sa + v * ca)), 4)
    c.shape(ellipse(cx, cy, 3.4, 3.4), 9, 0)
    c.set(10, 10, 15)
    # One electron on each orbit.
    for angle, t in ((0.0, 0.0), (math.pi / 3, math.pi), (2 * math.pi / 3, 0.0)):
        u = rx * math.cos(t)
        x = int(math.floor(cx + u * math.cos(angle)))
        y = int(math.floor(cy + u * math.sin(angle)))
        c.grid(x - 1, y - 1, [" B ", "BCB", " B "])


def draw_hammer(c):
    # Claw hammer in profile: the head across the top with its flat striking face on the right
    # and the split claw curling down on the left, a wooden handle with a black grip below.
    c.grid(0, 0, [
        ".......................",
        ".......................",
        "........KKKKKKKKKKKKK..",
        "......KKWWWWWWWWWWWWK..",
        "....KKDDDDDDDDDDDDDDKK.",
        "..KKDDDDDDDDDDDDDDDDDK.",
        ".KDDDDKKKKDDDDDDDDDDDK.",
        "KDDDKK...KDDDDDDDDDDKK.",
        "KDDK.....KKKKKKKKKKKK..",
        "KDK.........KoYoK......",
        "KK..........KoYoK......",
        "............KoYoK......",
        "............KoYoK......",
        "............KoYoK......",
        "............KoYoK......",
        "............KKKKK......",
        "............KDKKK......",
        "............KDKKK......",
        "............KDKKK......",
        "............KDKKK......",
        "............KDKKK......",
        "............KKKKK......",
        ".......................",
    ])


def draw_ruler(c):
    # A ruler lying from bottom left to top right; a is the distance along it, b across it.
    for y in range(TILE):
        for x in range(TILE):
            a, b = x - y, x + y
            if not (-18 <= a <= 18 and 17 <= b <= 27):
                continue
            edge = b in (17, 27) or abs(a) >= 17
            tick = b in (18, 19, 20) and a % 4 == 0 and abs(a) < 16
            long_tick = b in (21, 22) and a % 8 == 0 and abs(a) < 16
            if edge or tick or long_tick:
                c.set(x, y, 0)
            else:
                c.set(x, y, 11 if b < 26 else 3)


def draw_weight(c):
    # A shop weight: a ring on top of a trapezoid block with "Kg" on it.
    c.grid(0, 0, [
        ".......................",
        ".........KKKKK.........",
        "........KDDDDDK........",
        ".......KDK...KDK.......",
        ".......KDK...KDK.......",
        "......KKKKKKKKKKK......",
        ".....KDDDDDDDDDDDK.....",
        ".....KDDDDDDDDDDDK.....",
        "....KDDDDDDDDDDDDDK....",
        "....KDWDDWDDDDDDDDK....",
        "....KDWDWDDDDDDDDDK....",
        "...KDDWWDDDDWWWDDDDK...",
        "...KDDWDWDDWDDWDDDDK...",
        "...KDDWDDWDWDDWDDDDK...",
        "..KDDDDDDDDDWWWWDDDDK..",
        "..KDDDDDDDDDDDDWDDDDK..",
        "..KDDDDDDDDDWWWDDDDDK..",
        ".KDDDDDDDDDDDDDDDDDDDK.",
        ".KDDDDDDDDDDDDDDDDDDDK.",
        ".KKKKKKKKKKKKKKKKKKKKK.",
        ".......................",
        ".......................",
        ".......................",
    ])


def draw_bolt(c):
    c.grid(0, 0, [
        ".......................",
        "............KKKKKKK....",
        "...........KYYYYYK.....",
        "..........KYYYYYK......",
        ".........KYYYYYK.......",
        "........KYYYYYK........",
        ".......KYYYYYK.........",
        "......KYYYYYKKKKKK.....",
        ".....KYYYYYYYYYYYK.....",
        "....KKKKKKYYYYYYK......",
        ".........KYYYYK........",
        "........KYYYYK.........",
        ".......KYYYYKKKK.......",
        "......KYYYYYYYYK.......",
        "......KKKKYYYYK........",
        ".........KYYYK.........",
        "........KYYYK..........",
        "........KYYK...........",
        ".......KYYK............",
        ".......KYK.............",
        "......KYK..............",
        "......KK...............",
        ".......................",
    ])


def draw_balloon(c):
    c.shape(ellipse(11.5, 8.5, 7.6, 8.3), 12, 0, box=(0, 0, TILE, 18))
    c.grid(0, 0, [
        "",
        "",
        "",
        "",
        "        WW",
        "       WW",
        "       W",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "          KBBK",
        "          KKKK",
        "           K",
        "            K",
        "           K",
        "          K",
    ])


def draw_shield(c):
    # A route-number shield: white shield with a black border and "55".
    c.grid(0, 0, [
        ".......................",
        "..KK....KKKKKKK....KK..",
        "..KWKKKKWWWWWWWKKKKWK..",
        "..KWWWWWWWWWWWWWWWWWK..",
        "..KWWWWWWWWWWWWWWWWWK..",
        ".KWWWWWWWWWWWWWWWWWWWK.",
        ".KWWKKKKWWWWWKKKKWWWWK.",
        ".KWWKKKKWWWWWKKKKWWWWK.",
        ".KWWKKWWWWWWWKKWWWWWWK.",
        ".KWWKKKKKWWWWKKKKKWWWK.",
        ".KWWWWWKKKWWWWWWKKKWWK.",
        ".KWWWWWWKKWWWWWWWKKWWK.",
        ".KWWWWWWKKWWWWWWWKKWWK.",
        ".KWWKKKKKKWWWKKKKKKWWK.",
        "..KWKKKKKWWWWKKKKKWWK..",
        "..KWWWWWWWWWWWWWWWWWK..",
        "...KWWWWWWWWWWWWWWWK...",
        "....KWWWWWWWWWWWWWK....",
        ".....KKWWWWWWWWWKK.....",
        ".......KKWWWWWKK.......",
        ".........KKKKK.........",
        ".......................",
        ".......................",
    ])


def draw_thermometer(c):
    c.grid(0, 0, [
        "..........KKK..........",
        ".........KWWWK.........",
        ".........KWWWKK........",
        ".........KWWWK.........",
        ".........KWWWKK........",
        ".........KWWWK.........",
        ".........KWWWKKK.......",
        ".........KWRWK.........",
        ".........KWRWKK........",
        ".........KWRWK.........",
        ".........KWRWKK........",
        ".........KWRWK.........",
        ".........KWRWKKK.......",
        ".........KWRWK.........",
        ".........KWRWKK........",
        "........KKRRRKK........",
        ".......KRRRRRRRK.......",
        "......KRRWRRRRRRK......",
        "......KRWRRRRRRrK......",
        "......KRRRRRRRRrK......",
        ".......KRRRRRrrK.......",
        "........KKKKKKK........",
        ".......................",
    ])


def draw_watch(c):
    # Strap above and below a round case; hands at ten past ten.
    c.grid(0, 0, [
        "........KKKKKKK........",
        "........KDDDDDK........",
        "........KDDDDDK........",
        "........KDDDDDK........",
    ])
    c.grid(0, 19, [
        "........KDDDDDK........",
        "........KDDDDDK........",
        "........KDDDDDK........",
        "........KKKKKKK........",
    ])
    c.shape(ellipse(11.5, 11.5, 8.4, 8.4), 8, 0)
    c.shape(ellipse(11.5, 11.5, 6.6, 6.6), 15, 0)
    c.set(20, 11, 8)
    c.set(20, 10, 0)
    c.set(20, 12, 0)
    # Hour marks at 12, 3, 6 and 9.
    for x, y in ((11, 6), (16, 11), (11, 16), (6, 11)):
        c.set(x, y, 8)
    c.line(11, 11, 8, 8, 0)
    c.line(11, 11, 15, 8, 0)
    c.set(11, 11, 9)


def draw_tank(c):
    # An upright cylinder: elliptic top, straight sides, the lower part filled with teal liquid.
    top, bottom, rx, ry = 5.0, 18.0, 8.6, 3.0
    cx = 11.5

    def body(x, y):
        return (abs(x - cx) <= rx and top <= y <= bottom) or ellipse(cx, bottom, rx, ry)(x, y) \
            or ellipse(cx, top, rx, ry)(x, y)

    def liquid(x, y):
        return (abs(x - cx) <= rx and 10.0 <= y <= bottom) or ellipse(cx, bottom, rx, ry)(x, y)

    c.shape(body, 15, 0)
    c.shape(liquid, 6, None, box=(3, 7, 20, 22))
    # Liquid surface, an ellipse seen from above, lighter than the liquid below it.
    c.shape(ellipse(cx, 10.0, rx - 0.9, 2.2), 14, None, box=(3, 6, 20, 14))
    c.shape(body, None, 0)
    # The closed top: a grey lid with a filler cap in the middle.
    c.shape(ellipse(cx, top, rx - 0.5, ry - 0.5), 8, None)
    c.shape(ellipse(cx, top, rx, ry), None, 0)
    c.grid(10, 4, ["KKK"])
    # Shine on the left of the wall.
    for y in range(8, 18):
        c.set(5, y, 15 if y < 10 else 14)


PICTURES = [
    draw_square,  # Area
    draw_funnel,  # Density
    draw_plane,  # Acceleration
    draw_atom,  # Energy
    draw_hammer,  # Force
    draw_ruler,  # Length
    draw_weight,  # Mass
    draw_bolt,  # Power
    draw_balloon,  # Pressure
    draw_shield,  # Speed
    draw_thermometer,  # Temperature
    draw_watch,  # Time
    draw_tank,  # Volume
]


def toolbar():
    strip = Canvas(TILE * len(PICTURES), TILE)
    for i, draw in enumerate(PICTURES):
        tile = Canvas(TILE, TILE)
        draw(tile)
        for y in range(TILE):
            for x in range(TILE):
                strip.set(i * TILE + x, y, tile.get(x, y))
    return strip


# ---------------------------------------------------------------------------------------------
# The icon: the maker's name small in blue and red, then "QOREN" and "1.0" large in black.

SMALL_FONT = {  # 5 rows high
    "M": ["K...K", "KK.KK", "K.K.K", "K...K", "K...K"],
    "E": ["KKK", "K..", "KK.", "K..", "KKK"],
    "R": ["KK.", "K.K", "KK.", "K.K", "K.K"],
    "A": [".K.", "K.K", "KKK", "K.K", "K.K"],
    "V": ["K.K", "K.K", "K.K", "K.K", ".K."],
    "I": ["K", "K", "K", "K", "K"],
    "N": ["K..K", "KK.K", "K.KK", "K..K", "K..K"],
}

LARGE_FONT = {  # 9 rows high, strokes two pixels wide where there is room
    "Q": [".KKK.", "KK.KK", "KK.KK", "KK.KK", "KK.KK", "KK.KK", "KKKKK", ".KKK.", "...KK"],
    "O": [".KKK.", "KK.KK", "KK.KK", "KK.KK", "KK.KK", "KK.KK", "KK.KK", "KK.KK", ".KKK."],
    "R": ["KKKK.", "KK.KK", "KK.KK", "KK.KK", "KKKK.", "KKKK.", "KK.KK", "KK.KK", "KK.KK"],
    "E": ["KKKKK", "KK...", "KK...", "KK...", "KKKK.", "KK...", "KK...", "KK...", "KKKKK"],
    "N": ["KK..KK", "KKK.KK", "KKK.KK", "KKKKKK", "KKKKKK", "KK.KKK", "KK.KKK", "KK..KK",
          "KK..KK"],
    "1": ["..KK", ".KKK", "KKKK", "..KK", "..KK", "..KK", "..KK", "..KK", "..KK"],
    ".": ["..", "..", "..", "..", "..", "..", "..", "KK", "KK"],
    "0": [".KKKK.", "KK..KK", "KK..KK", "KK..KK", "KK..KK", "KK..KK", "KK..KK", "KK..KK", ".KKKK."],
}


def text_width(font, text, gap):
    return sum(len(font[ch][0]) for ch in text) + gap * (len(text) - 1)


def draw_text(c, font, text, x, y, colours, gap=1):
    """colours gives one palette index per character."""
    for ch, colour in zip(text, colours):
        for dy, row in enumerate(font[ch]):
            for dx, p in enumerate(row):
                if p == "K":
                    c.set(x + dx, y + dy, colour)
        x += len(font[ch][0]) + gap


ICON = 32


def icon_inside(x, y):
    """The icon is a white card with rounded corners; outside it the icon is transparent."""
    r = 3
    cx = min(max(x, r), ICON - 1 - r)
    cy = min(max(y, r), ICON - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r + 0.5


def icon():
    c = Canvas(ICON, ICON, back=15)
    for y in range(ICON):
        for x in range(ICON):
            if not icon_inside(x, y):
                c.set(x, y, 7)
            elif not all(icon_inside(x + dx, y + dy) and 0 <= x + dx < ICON and 0 <= y + dy < ICON
                         for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                c.set(x, y, 8)
    maker = "MERAVIN"
    w = text_width(SMALL_FONT, maker, 1)
    draw_text(c, SMALL_FONT, maker, (ICON - w) // 2, 3, [12] * 4 + [9] * 3)
    name = "QOREN"
    w = text_width(LARGE_FONT, name, 1)
    draw_text(c, LARGE_FONT, name, (ICON - w + 1) // 2, 10, [0] * len(name))
    version = "1.0"
    w = text_width(LARGE_FONT, version, 2)
    draw_text(c, LARGE_FONT, version, (ICON - w) // 2, 21, [0] * len(version), gap=2)
    mask = [[icon_inside(x, y) for x in range(ICON)] for y in range(ICON)]
    return c, mask


DESKTOP_SIZES = (16, 24, 32, 48, 64, 128, 256)


def draw_glyphs(c, font, text, x, y, colours, scale, gap, cut_corners=False):
    """Like draw_text, each font pixel a scale x scale block and `gap` pixels between letters;
    with cut_corners, from scale 4 on, the outer corners of the strokes are cut on the diagonal
    so that large letters are not staircases."""
    for ch, colour in zip(text, colours):
        rows = font[ch]

        def on(gx, gy):
            return 0 <= gy < len(rows) and 0 <= gx < len(rows[0]) and rows[gy][gx] == "K"

        for gy, row in enumerate(rows):
            for gx, p in enumerate(row):
                if p != "K":
                    continue
                cut = scale // 2 if scale >= 4 and cut_corners else 0
                for dy in range(scale):
                    for dx in range(scale):
                        skip = False
                        for sx, sy, cx, cy in ((-1, -1, dx, dy), (1, -1, scale - 1 - dx, dy),
                                               (-1, 1, dx, scale - 1 - dy),
                                               (1, 1, scale - 1 - dx, scale - 1 - dy)):
                            if cut and not on(gx + sx, gy) and not on(gx, gy + sy) and cx + cy < cut:
                                skip = True
                        if not skip:
                            c.set(x + gx * scale + dx, y + gy * scale + dy, colour)
        x += len(rows[0]) * scale + gap


def icon_at(size):
    """The card drawn at `size` pixels: a canvas and its mask (True = opaque). The card, its
    rounded corners and its edge are worked out at each size; the letters are drawn in blocks of
    whole pixels, with cut corners where they are large. At 16 and 24 pixels, where three lines
    of text cannot be read, the card carries the maker's colours as a bar and a large Q."""
    u = size / 32
    lw = max(1, int(u))
    radius = max(2, round(3 * u))

    def inside(x, y):
        cx = min(max(x, radius), size - radius)
        cy = min(max(y, radius), size - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius

    c = Canvas(size, size, back=15)
    mask = [[inside(x + 0.5, y + 0.5) for x in range(size)] for y in range(size)]
    for y in range(size):
        for x in range(size):
            if not mask[y][x]:
                c.set(x, y, 7)
            elif not all(0 <= x + dx < size and 0 <= y + dy < size and mask[y + dy][x + dx]
                         for dx in range(-lw, lw + 1) for dy in range(-lw, lw + 1)):
                c.set(x, y, 8)
    if size < 32:
        bar = max(1, size // 12)
        half = size // 2
        for y in range(2 * lw + 1, 2 * lw + 1 + bar):
            for x in range(3, size - 3):
                c.set(x, y, 12 if x < half + 1 else 9)
        q = LARGE_FONT["Q"]
        x0 = (size - len(q[0])) // 2
        y0 = 2 * lw + 1 + bar + max(1, (size - 2 * lw - 1 - bar - len(q)) // 2 - 1)
        draw_glyphs(c, LARGE_FONT, "Q", x0, y0, [0], 1, 1)
        return c, mask
    # Letters in whole-pixel blocks: 1 at 48 pixels, 2 at 64, 4 at 128, 8 at 256, with the
    # gaps between letters narrower than the blocks so that "QOREN" keeps a margin.
    f = max(1, int(u))
    small = max(1, f * 3 // 4)
    gap = max(1, f // 2)
    lines = (
        (SMALL_FONT, "MERAVIN", [12] * 4 + [9] * 3, small, gap, False),
        (LARGE_FONT, "QOREN", [0] * 5, f, gap, True),
        (LARGE_FONT, "1.0", [0] * 3, f, 2 * gap, True),
    )
    heights = [len(font["E"]) * scale for font, _, _, scale, _, _ in lines]
    space = (size - sum(heights)) // 4
    y = space + (size - sum(heights) - 4 * space) // 2
    for (font, text, colours, scale, letter_gap, cut), h in zip(lines, heights):
        w = text_width(font, text, 0) * scale + letter_gap * (len(text) - 1)
        draw_glyphs(c, font, text, (size - w + 1) // 2, y, colours, scale, letter_gap, cut)
        y += h + space
    return c, mask


def rgba_rows(c, mask):
    return [[PALETTE[p] + ((255,) if mask[y][x] else (0,)) for x, p in enumerate(row)]
            for y, row in enumerate(c.px)]


# ---------------------------------------------------------------------------------------------
# File formats.


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def dib_rows_4bpp(c):
    """Bottom-up rows of 4-bit pixels, each row padded to a multiple of four bytes."""
    stride = ((c.w * 4 + 31) // 32) * 4
    out = bytearray()
    for row in reversed(c.px):
        line = bytearray(stride)
        for x, p in enumerate(row):
            line[x // 2] |= p << 4 if x % 2 == 0 else p
        out += line
    return bytes(out), stride


def bmp_bytes(c):
    bits, stride = dib_rows_4bpp(c)
    header = struct.pack("<IiiHHIIiiII", 40, c.w, c.h, 1, 4, 0, len(bits), 2835, 2835, 16, 16)
    offset = 14 + len(header) + 64
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return file_header + header + palette_bytes() + bits


def and_mask_bytes(mask):
    """An icon image's AND mask: bottom-up rows of one bit per pixel, set where transparent."""
    and_stride = ((len(mask[0]) + 31) // 32) * 4
    and_bits = bytearray()
    for row in reversed(mask):
        line = bytearray(and_stride)
        for x, opaque in enumerate(row):
            if not opaque:
                line[x // 8] |= 0x80 >> (x % 8)
        and_bits += line
    return bytes(and_bits)


def ico_bytes(c, mask):
    bits, _ = dib_rows_4bpp(c)
    and_bits = and_mask_bytes(mask)
    header = struct.pack("<IiiHHIIiiII", 40, c.w, c.h * 2, 1, 4, 0, len(bits) + len(and_bits),
                         0, 0, 16, 0)
    image = header + palette_bytes() + bits + and_bits
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", c.w, c.h, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def ico_sizes(images):
    """A .ico file of several images, each (canvas, mask, classic): a classic one is written as
    ico_bytes writes it, 16 colours; the others as 32-bit images, the 256-pixel one as PNG, as
    Windows expects at that size."""
    entries = []
    for c, mask, classic in images:
        if classic:
            entries.append((c.w, 16, 4, ico_bytes(c, mask)[6 + 16:]))
            continue
        rows = rgba_rows(c, mask)
        if c.w >= 256:
            entries.append((c.w, 0, 32, png_bytes([[px[:3] for px in row] for row in rows], mask)))
            continue
        bgra = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
        and_bits = and_mask_bytes(mask)
        header = struct.pack("<IiiHHIIiiII", 40, c.w, c.h * 2, 1, 32, 0,
                             len(bgra) + len(and_bits), 0, 0, 0, 0)
        entries.append((c.w, 0, 32, header + bgra + and_bits))
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, colours, depth, image in entries:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, depth, len(image),
                           offset)
        offset += len(image)
    return out + b"".join(image for _, _, _, image in entries)


def png_bytes(rows, alpha=None):
    """rows: lists of (r, g, b); alpha: matching lists of booleans, or None for opaque."""
    h, w = len(rows), len(rows[0])
    raw = bytearray()
    for y, row in enumerate(rows):
        raw.append(0)
        for x, (r, g, b) in enumerate(row):
            raw += bytes((r, g, b))
            if alpha is not None:
                raw.append(255 if alpha[y][x] else 0)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    colour_type = 6 if alpha is not None else 2
    ihdr = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def magnify(rows, factor, grid=None):
    """Scale up by factor; with grid, draw a dark line every grid source pixels."""
    out = []
    for y, row in enumerate(rows):
        line = []
        for x, p in enumerate(row):
            for i in range(factor):
                on_line = grid and (x % grid == 0 and i == 0) and x > 0
                line.append((255, 0, 255) if on_line else p)
        out.extend([line] * factor)
    return out


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", metavar="DIR", help="also write magnified previews to DIR")
    args = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))

    strip = toolbar()
    write(os.path.join(here, "toolbar.bmp"), bmp_bytes(strip))
    card, mask = icon()
    write(os.path.join(here, "qoren2.ico"), ico_bytes(card, mask))
    # The 32-pixel picture is always the classic card; the other sizes are drawn at their size.
    drawn = {size: icon_at(size) if size != 32 else (card, mask) for size in DESKTOP_SIZES}
    write(os.path.join(here, "qoren2_windows.ico"),
          ico_sizes([drawn[16] + (False,), (card, mask, True), drawn[48] + (False,),
                     drawn[256] + (False,)]))
    os.makedirs(os.path.join(here, "icons"), exist_ok=True)
    for size, (c, m) in drawn.items():
        write(os.path.join(here, "icons", f"qoren2_{size}.png"), png_bytes(c.rgb_rows(), m))

    if args.preview:
        write(os.path.join(args.preview, "toolbar_x8.png"),
              png_bytes(magnify(strip.rgb_rows(), 8, grid=TILE)))
        write(os.path.join(args.preview, "icon_x8.png"), png_bytes(magnify(card.rgb_rows(), 8)))
        for size, (c, m) in drawn.items():
            rows = [[px if m[y][x] else (255, 0, 255) for x, px in enumerate(row)]
                    for y, row in enumerate(c.rgb_rows())]
            write(os.path.join(args.preview, f"icon_{size}.png"),
                  png_bytes(magnify(rows, max(1, 256 // size))))


if __name__ == "__main__":
    main()
