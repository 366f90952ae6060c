#!/usr/bin/env python3
"""Draws the championship flags of the game as PNG files: data/flags/<championship file>.png.

Every championship file under data/championships/ gets a flag. The championships named after a
country get a plain drawing of that country's flag; the cups and any championship this script does
not know get an emblem in the championship's ChampionshipNameColor. Only the Python standard library
is used. Run it again after adding a championship, then name the file in its ChampionshipFlag:

    scripts/make_flags.py            # writes data/flags/*.png
"""

import json
import math
import pathlib
import struct
import sys
import zlib

WIDTH, HEIGHT = 240, 160
SAMPLES = 3  # per pixel and axis, for smooth edges

ROOT = pathlib.Path(__file__).resolve().parent.parent
CHAMPIONSHIPS = ROOT / "data" / "championships"
FLAGS = ROOT / "data" / "flags"


# --- Canvas ------------------------------------------------------------------------------------------


class Canvas:
    """An RGBA picture; shapes are painted over it in order, each covering its own pixels smoothly."""

    def __init__(self, color):
        self.pixels = [list(color) for _ in range(WIDTH * HEIGHT)]

    def paint(self, inside, box, color):
        """Paints `color` where `inside(x, y)` holds, looking only at the pixels of `box`."""
        x0, y0, x1, y1 = box
        x0, y0 = max(int(math.floor(x0)), 0), max(int(math.floor(y0)), 0)
        x1, y1 = min(int(math.ceil(x1)), WIDTH), min(int(math.ceil(y1)), HEIGHT)
        step = 1.0 / SAMPLES
        for py in range(y0, y1):
            for px in range(x0, x1):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(px + (sx + 0.5) * step, py + (sy + 0.5) * step):
                            hits += 1
                if hits:
                    self.blend(px, py, color, hits / (SAMPLES * SAMPLES))

    def blend(self, x, y, color, coverage):
        pixel = self.pixels[y * WIDTH + x]
        for i in range(3):
            pixel[i] = pixel[i] * (1.0 - coverage) + color[i] * coverage
        pixel[3] = max(pixel[3], coverage)

    def rect(self, x0, y0, x1, y1, color):
        self.paint(lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1), color)

    def circle(self, cx, cy, r, color):
        self.paint(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r), color)

    def ring(self, cx, cy, r, width, color):
        inner, outer = (r - width / 2) ** 2, (r + width / 2) ** 2
        reach = r + width
        self.paint(lambda x, y: inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer,
                   (cx - reach, cy - reach, cx + reach, cy + reach), color)

    def polygon(self, points, color, clip=(0, 0, WIDTH, HEIGHT)):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        box = (max(min(xs), clip[0]), max(min(ys), clip[1]), min(max(xs), clip[2]), min(max(ys), clip[3]))
        self.paint(lambda x, y: inside_polygon(points, x, y), box, color)

    def band(self, a, b, width, color, clip=(0, 0, WIDTH, HEIGHT)):
        """A straight band of `width` from point a to point b, inside the box `clip`."""
        (ax, ay), (bx, by) = a, b
        length = math.hypot(bx - ax, by - ay)
        nx, ny = -(by - ay) / length * width / 2, (bx - ax) / length * width / 2
        self.polygon([(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)], color, clip)

    def star(self, cx, cy, r, color, points=5, inner=0.382):
        corners = []
        for i in range(points * 2):
            radius = r if i % 2 == 0 else r * inner
            angle = -math.pi / 2 + i * math.pi / points
            corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
        self.polygon(corners, color)

    def png(self):
        rows = bytearray()
        for y in range(HEIGHT):
            rows.append(0)  # no filter
            for pixel in self.pixels[y * WIDTH:(y + 1) * WIDTH]:
                rows.extend(int(round(max(0.0, min(1.0, c)) * 255)) for c in pixel)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                chunk(b"IEND", b""))


def inside_polygon(points, x, y):
    inside = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def rgb(hex_color):
    return tuple(int(hex_color[i:i + 2], 16) / 255.0 for i in (1, 3, 5)) + (1.0,)


def shade(color, factor):
    return tuple(min(1.0, c * factor) for c in color[:3]) + (1.0,)


WHITE = rgb("#ffffff")


# --- The flags ---------------------------------------------------------------------------------------


def usa(_):
    red, blue = rgb("#b22234"), rgb("#3c3b6e")
    canvas = Canvas(WHITE)
    stripe = HEIGHT / 13
    for i in range(0, 13, 2):
        canvas.rect(0, i * stripe, WIDTH, (i + 1) * stripe, red)
    canton_w, canton_h = WIDTH * 0.4, stripe * 7
    canvas.rect(0, 0, canton_w, canton_h, blue)
    for row in range(5):
        for col in range(6 if row % 2 == 0 else 5):
            x = canton_w * (col * 2 + (1 if row % 2 == 0 else 2)) / 12
            y = canton_h * (row * 2 + 1) / 10
            canvas.star(x, y, stripe * 0.42, WHITE)
    return canvas


def brazil(_):
    green, yellow, blue = rgb("#009b3a"), rgb("#fedf00"), rgb("#002776")
    canvas = Canvas(green)
    margin = WIDTH * 0.085
    canvas.polygon([(margin, HEIGHT / 2), (WIDTH / 2, margin * 0.85), (WIDTH - margin, HEIGHT / 2),
                    (WIDTH / 2, HEIGHT - margin * 0.85)], yellow)
    cx, cy, r = WIDTH / 2, HEIGHT / 2, HEIGHT * 0.26
    canvas.circle(cx, cy, r, blue)
    # The white band across the globe: a wide arc clipped to the circle.
    arc_cx, arc_cy, arc_r = cx - r * 0.25, cy + r * 2.1, r * 2.35
    band = r * 0.16

    def on_band(x, y):
        d = math.hypot(x - arc_cx, y - arc_cy)
        return abs(d - arc_r) <= band / 2 and (x - cx) ** 2 + (y - cy) ** 2 <= r * r

    canvas.paint(on_band, (cx - r, cy - r, cx + r, cy + r), WHITE)
    for dx, dy, size in ((-0.35, 0.35, 0.07), (0.1, 0.55, 0.06), (0.45, 0.3, 0.06), (-0.05, 0.2, 0.05),
                         (0.3, 0.62, 0.05), (-0.5, 0.1, 0.05)):
        canvas.star(cx + dx * r, cy + dy * r, size * r * 2, WHITE)
    return canvas


def japan(_):
    canvas = Canvas(WHITE)
    canvas.circle(WIDTH / 2, HEIGHT / 2, HEIGHT * 0.3, rgb("#bc002d"))
    return canvas


def france(_):
    canvas = Canvas(WHITE)
    canvas.rect(0, 0, WIDTH / 3, HEIGHT, rgb("#0055a4"))
    canvas.rect(WIDTH * 2 / 3, 0, WIDTH, HEIGHT, rgb("#ef4135"))
    return canvas


def australia(_):
    blue, red = rgb("#012169"), rgb("#e4002b")
    canvas = Canvas(blue)
    w, h = WIDTH / 2, HEIGHT / 2  # the crosses of the upper left quarter
    quarter = (0, 0, w, h)
    canvas.band((0, 0), (w, h), h * 0.2, WHITE, quarter)
    canvas.band((w, 0), (0, h), h * 0.2, WHITE, quarter)
    canvas.band((0, 0), (w, h), h * 0.07, red, quarter)
    canvas.band((w, 0), (0, h), h * 0.07, red, quarter)
    canvas.rect(w / 2 - h * 0.17, 0, w / 2 + h * 0.17, h, WHITE)
    canvas.rect(0, h / 2 - h * 0.17, w, h / 2 + h * 0.17, WHITE)
    canvas.rect(w / 2 - h * 0.1, 0, w / 2 + h * 0.1, h, red)
    canvas.rect(0, h / 2 - h * 0.1, w, h / 2 + h * 0.1, red)
    canvas.star(w / 2, HEIGHT * 0.75, HEIGHT * 0.15, WHITE, points=7, inner=0.45)
    for x, y, size in ((0.75, 0.2, 0.07), (0.62, 0.45, 0.07), (0.88, 0.4, 0.07), (0.75, 0.82, 0.07),
                       (0.81, 0.55, 0.04)):
        canvas.star(WIDTH * x, HEIGHT * y, HEIGHT * size, WHITE, points=7 if size > 0.05 else 5, inner=0.45)
    return canvas


def cup(name_color):
    """A cup's emblem: a globe in the championship's colour under an arc of stars, on night blue."""
    canvas = Canvas(rgb("#0b1f4d"))
    cx, cy, r = WIDTH / 2, HEIGHT * 0.56, HEIGHT * 0.27
    canvas.circle(cx, cy, r, rgb("#1d4a9e"))
    line = r * 0.11
    canvas.ring(cx, cy, r, line, name_color)
    for scale in (0.38, 0.75):
        rx = r * scale

        def meridian(x, y, rx=rx):
            e = ((x - cx) / rx) ** 2 + ((y - cy) / r) ** 2
            edge = line / min(rx, r)
            return abs(math.sqrt(e) - 1.0) <= edge / 2

        canvas.paint(meridian, (cx - rx - line, cy - r - line, cx + rx + line, cy + r + line), name_color)
    canvas.rect(cx - r, cy - line / 2, cx + r, cy + line / 2, name_color)
    for i in range(5):
        angle = math.pi * (0.15 + 0.175 * i)
        canvas.star(cx - math.cos(angle) * r * 1.45, cy - math.sin(angle) * r * 1.3, HEIGHT * 0.06, name_color)
    return canvas


def star_cup(name_color):
    """A cup's emblem: a large star ringed by small ones, on a dark tone of its colour."""
    canvas = Canvas(shade(name_color, 0.3))
    cx, cy = WIDTH / 2, HEIGHT / 2
    canvas.circle(cx, cy, HEIGHT * 0.36, shade(name_color, 0.6))
    canvas.star(cx, cy + HEIGHT * 0.02, HEIGHT * 0.3, WHITE)
    for i in range(12):
        angle = i * math.pi / 6
        canvas.star(cx + math.cos(angle) * HEIGHT * 0.43, cy + math.sin(angle) * HEIGHT * 0.43, HEIGHT * 0.04,
                    name_color)
    return canvas


def banner(name_color):
    """Any other championship: two bands of its colour with a white star."""
    canvas = Canvas(name_color)
    canvas.rect(0, HEIGHT / 2, WIDTH, HEIGHT, shade(name_color, 0.6))
    canvas.star(WIDTH / 2, HEIGHT / 2, HEIGHT * 0.3, WHITE)
    return canvas


DESIGNS = {"usa": usa, "brazil": brazil, "japan": japan, "france": france, "australia": australia,
           "world_cup": cup, "star_cup": star_cup}


def main():
    FLAGS.mkdir(parents=True, exist_ok=True)
    for file in sorted(CHAMPIONSHIPS.glob("*.json")):
        championship = json.loads(file.read_text(encoding="utf-8"))
        color = tuple(championship.get("ChampionshipNameColor", [1, 1, 1, 1]))
        design = DESIGNS.get(file.stem, banner)
        out = FLAGS / (file.stem + ".png")
        out.write_bytes(design(color).png())
        print("wrote", out.relative_to(ROOT), "for", championship.get("ChampionshipName", file.stem))
    return 0


if __name__ == "__main__":
    sys.exit(main())
