#!/usr/bin/env python3
"""Writes the editor's side pictures and its moveable catalogue.

    tools/resgen/resgen.py [resources folder]

Pictures (24-bit BMP, written here pixel by pixel):
  solid.bmp       64 x 64  the solid display texture: white with a gray rim
  colored.bmp     64 x 64  plain white, for faces coloured by their vertices
  gridmap.bmp    100 x 100 the 2D map tile: ten 10-pixel cells each way
  Image1..4.bmp   64 x 64  white arrows on red: down, up, left, right
  Image5..8.bmp   64 x 64  small diagonal arrows: lower right, lower left,
                           upper left, upper right
  Image9.bmp      64 x 64  white square cut from lower left to upper right
  Image10.bmp     64 x 64  white square cut from upper left to lower right

trcatalog.xml: one "game" per game name (TR1, TR2, TR3, TR4, TRC), each with
its "moveables" as empty elements carrying ID and NAME, from the public entity
tables (catalogues.asc); adjustments are left at their defaults.
"""

import os
import re
import struct
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
TABLES = os.environ.get(
    "GLOAMIX_ENTITY_TABLES",
    os.path.join(ROOT, "..", "shared", "reference", "trosettastone3", "catalogues.asc"))

WHITE = (255, 255, 255)
RED = (255, 0, 0)
BLACK = (0, 0, 0)


def write_bmp(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b), y = 0 the top row."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (stride - width * 3)
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def inside(poly, x, y):
    """Even-odd test of the pixel centre against a polygon."""
    px, py = x + 0.5, y + 0.5
    hit = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > py) != (y2 > py):
            cx = x1 + (py - y1) * (x2 - x1) / (y2 - y1)
            if px < cx:
                hit = not hit
    return hit


def arrow(length, shaft, head, head_len):
    """An arrow pointing to +x, centred on the origin."""
    half = length / 2.0
    neck = half - head_len
    return [(-half, -shaft / 2), (neck, -shaft / 2), (neck, -head / 2), (half, 0),
            (neck, head / 2), (neck, shaft / 2), (-half, shaft / 2)]


def place(poly, dx, dy, centre):
    """Turns the +x arrow to the direction (dx, dy) (y down) around centre."""
    norm = (dx * dx + dy * dy) ** 0.5
    c, s = dx / norm, dy / norm
    return [(centre + x * c - y * s, centre + x * s + y * c) for x, y in poly]


def arrow_picture(path, dx, dy, length, shaft, head, head_len):
    poly = place(arrow(length, shaft, head, head_len), dx, dy, 32.0)
    write_bmp(path, 64, 64, lambda x, y: WHITE if inside(poly, x, y) else RED)


def diagonal_picture(path, rising):
    def pixel(x, y):
        on = abs((63 - x) - y) <= 1 if rising else abs(x - y) <= 1
        return BLACK if on else WHITE
    write_bmp(path, 64, 64, pixel)


def pictures(out):
    write_bmp(os.path.join(out, "solid.bmp"), 64, 64,
              lambda x, y: (128, 128, 128) if x < 2 or y < 2 or x > 61 or y > 61 else WHITE)
    write_bmp(os.path.join(out, "colored.bmp"), 64, 64, lambda x, y: WHITE)

    def grid(x, y):
        if x % 50 == 0 or y % 50 == 0:
            return (176, 176, 184)
        if x % 10 == 0 or y % 10 == 0:
            return (204, 204, 212)
        return (236, 236, 240)
    write_bmp(os.path.join(out, "gridmap.bmp"), 100, 100, grid)

    # Slope marks: big arrows down, up, left, right.
    for n, (dx, dy) in enumerate([(0, 1), (0, -1), (-1, 0), (1, 0)], start=1):
        arrow_picture(os.path.join(out, "Image%d.bmp" % n), dx, dy, 52, 12, 32, 20)
    # Split marks: small diagonal arrows.
    for n, (dx, dy) in enumerate([(1, 1), (-1, 1), (-1, -1), (1, -1)], start=5):
        arrow_picture(os.path.join(out, "Image%d.bmp" % n), dx, dy, 34, 7, 20, 12)
    diagonal_picture(os.path.join(out, "Image9.bmp"), rising=True)
    diagonal_picture(os.path.join(out, "Image10.bmp"), rising=False)


MARKUP = re.compile(r"\[[a-z]+\]#([^#]*)#")


def clean_name(cell):
    name = MARKUP.sub(r"\1", cell.strip())
    while len(name) >= 2 and name[0] == name[-1] and name[0] in "*_":
        name = name[1:-1].strip()
    return " ".join(name.split())


def entity_tables(path):
    """{game: [(id, name)]} from the AsciiDoc tables, one per game heading."""
    games = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            heading = re.match(r"^Tomb Raider ([0-9]+)\s*$", line)
            if heading:
                current = "TR" + heading.group(1)
                games[current] = []
                continue
            row = re.match(r"^\|\s*([0-9]+)\s*\|([^|]*)\|", line)
            if row and current:
                name = clean_name(row.group(2))
                if name:
                    games[current].append((int(row.group(1)), name))
    return games


# What the entity tables do not list: the player is id 0 and its pistol
# animation id 1 in every game; the later games' ids the references name.
LATER_GAMES = {
    "TR4": [(0, "Lara"), (1, "Lara pistols animation"), (25, "Lara water mesh"),
            (37, "Guide"), (39, "Von Croy"), (88, "Wraith 3"), (246, "Crowbar animation")],
    "TRC": [(0, "Lara"), (1, "Lara pistols animation"), (240, "Crowbar animation")],
}


def catalogue(out):
    games = entity_tables(TABLES)
    games.update(LATER_GAMES)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Moveable catalogue of Gloamix: names by object id for each game. -->",
             "<trcatalog>"]
    for game in ["TR1", "TR2", "TR3", "TR4", "TRC"]:
        lines.append("  <game name=%s>" % quoteattr(game))
        lines.append("    <moveables>")
        for ident, name in sorted(games.get(game, [])):
            if 0 <= ident < 600:
                lines.append("      <moveable ID=\"%d\" NAME=%s/>" % (ident, quoteattr(name)))
        lines.append("    </moveables>")
        lines.append("  </game>")
    lines.append("</trcatalog>")
    with open(os.path.join(out, "trcatalog.xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "resources")
    os.makedirs(out, exist_ok=True)
    pictures(out)
    catalogue(out)


if __name__ == "__main__":
    main()
