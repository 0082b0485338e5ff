#!/usr/bin/env python3
"""Makes the desktop program's own icons (PNG) and sounds (WAV) with the standard library
only, and the Qt resource file that lists them. Run from anywhere; it writes into
src/gui/shell/resources/. The generated files are committed with this script."""

import math
import os
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "gui", "shell", "resources")
SS = 4  # subsamples per pixel side, for smooth edges

BLUE = (58, 110, 165)
SKY = (166, 202, 240)
CREAM = (255, 251, 240)
DARK = (34, 56, 79)
GREEN = (60, 154, 95)
RED = (192, 57, 43)
YELLOW = (242, 201, 76)
GREY = (128, 128, 128)
LIGHT = (235, 240, 246)
WHITE = (255, 255, 255)


class Canvas:
    """An RGBA picture painted with shapes given as inside-tests in pixel coordinates."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(width)] for _ in range(height)]

    def shape(self, inside, colour, box=None):
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.w, int(x1) + 2), min(self.h, int(y1) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                if hits:
                    self.blend(x, y, colour, hits / (SS * SS))

    def blend(self, x, y, colour, alpha):
        r, g, b, a = self.px[y][x]
        out = alpha + a * (1 - alpha)
        if out == 0:
            return
        mix = [(c * alpha + old * a * (1 - alpha)) / out for c, old in zip(colour, (r, g, b))]
        self.px[y][x] = (mix[0], mix[1], mix[2], out)

    def rect(self, x0, y0, x1, y1, colour):
        self.shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour, (x0, y0, x1, y1))

    def frame(self, x0, y0, x1, y1, colour, t=1.0):
        self.shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1 and not (
            x0 + t <= x <= x1 - t and y0 + t <= y <= y1 - t), colour, (x0, y0, x1, y1))

    def ellipse(self, cx, cy, rx, ry, colour):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, colour,
                   (cx - rx, cy - ry, cx + rx, cy + ry))

    def ring(self, cx, cy, r, t, colour):
        self.shape(lambda x, y: r - t <= math.hypot(x - cx, y - cy) <= r, colour, (cx - r, cy - r, cx + r, cy + r))

    def line(self, xa, ya, xb, yb, colour, t=1.5):
        dx, dy = xb - xa, yb - ya
        length2 = dx * dx + dy * dy or 1

        def inside(x, y):
            k = max(0.0, min(1.0, ((x - xa) * dx + (y - ya) * dy) / length2))
            return math.hypot(x - (xa + k * dx), y - (ya + k * dy)) <= t / 2

        self.shape(inside, colour, (min(xa, xb) - t, min(ya, yb) - t, max(xa, xb) + t, max(ya, yb) + t))

    def polygon(self, points, colour):
        def inside(x, y):
            result = False
            j = len(points) - 1
            for i, (xi, yi) in enumerate(points):
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result

        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.shape(inside, colour, (min(xs), min(ys), max(xs), max(ys)))

    def png(self, path):
        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for r, g, b, a in row:
                raw += bytes((round(r), round(g), round(b), round(a * 255)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                      + chunk(b"IEND", b""))


# Building blocks shared by the icons, on a 24 x 24 grid.
def window(c, x0, y0, x1, y1, title=BLUE):
    c.rect(x0, y0, x1, y1, WHITE)
    c.rect(x0, y0, x1, y0 + 3, title)
    c.frame(x0, y0, x1, y1, DARK, 1)


def page(c, x0=5, y0=2, x1=19, y1=22, lines=True):
    c.polygon([(x0, y0), (x1 - 4, y0), (x1, y0 + 4), (x1, y1), (x0, y1)], WHITE)
    c.polygon([(x1 - 4, y0), (x1, y0 + 4), (x1 - 4, y0 + 4)], SKY)
    c.line(x0, y0, x1 - 4, y0, DARK, 1)
    c.line(x1 - 4, y0, x1, y0 + 4, DARK, 1)
    c.line(x1, y0 + 4, x1, y1, DARK, 1)
    c.line(x1, y1, x0, y1, DARK, 1)
    c.line(x0, y1, x0, y0, DARK, 1)
    if lines:
        for y in range(y0 + 7, y1 - 2, 3):
            c.line(x0 + 3, y, x1 - 3, y, GREY, 1)


def table(c, x0=3, y0=4, x1=21, y1=20):
    c.rect(x0, y0, x1, y1, WHITE)
    c.rect(x0, y0, x1, y0 + 4, BLUE)
    for y in range(int(y0 + 8), int(y1), 4):
        c.line(x0, y, x1, y, SKY, 1)
    c.line((x0 + x1) / 2, y0, (x0 + x1) / 2, y1, SKY, 1)
    c.frame(x0, y0, x1, y1, DARK, 1)


def magnifier(c, cx, cy, r):
    c.ellipse(cx, cy, r, r, LIGHT)
    c.ring(cx, cy, r, 1.8, DARK)
    c.line(cx + r * 0.7, cy + r * 0.7, cx + r * 1.9, cy + r * 1.9, DARK, 3)


def printer(c):
    c.rect(7, 3, 17, 10, WHITE)
    c.frame(7, 3, 17, 10, DARK, 1)
    c.rect(3, 9, 21, 18, GREY)
    c.frame(3, 9, 21, 18, DARK, 1)
    c.rect(7, 15, 17, 22, WHITE)
    c.frame(7, 15, 17, 22, DARK, 1)
    c.ellipse(18, 12, 1, 1, GREEN)


def arrow_right(c, x0, y, x1, colour=GREEN):
    c.line(x0, y, x1 - 3, y, colour, 2.5)
    c.polygon([(x1 - 5, y - 4), (x1, y), (x1 - 5, y + 4)], colour)


def globe(c, cx=12, cy=12, r=9):
    c.ellipse(cx, cy, r, r, SKY)
    c.ellipse(cx - 2, cy - 2, r * 0.45, r * 0.35, GREEN)
    c.ellipse(cx + 3, cy + 3, r * 0.35, r * 0.3, GREEN)
    c.ring(cx, cy, r, 1.2, BLUE)
    c.shape(lambda x, y: abs(math.hypot((x - cx) / 0.45, y - cy) - r) < 1.2, BLUE, (cx - r, cy - r, cx + r, cy + r))
    c.line(cx - r, cy, cx + r, cy, BLUE, 1)


def badge(c, size, colour):
    h = size / 2
    c.ellipse(h, h, h - 1, h - 1, colour)
    c.ring(h, h, h - 1, size / 24, DARK)


def icon_cascade(c):
    window(c, 2, 2, 14, 12)
    window(c, 6, 6, 18, 16)
    window(c, 10, 10, 22, 21)


def icon_tilehorizontal(c):
    window(c, 2, 2, 22, 11)
    window(c, 2, 13, 22, 22)


def icon_tilevertical(c):
    window(c, 2, 2, 11, 22)
    window(c, 13, 2, 22, 22)


def icon_minimizeall(c):
    window(c, 3, 2, 21, 15)
    c.rect(3, 18, 11, 21, BLUE)
    c.rect(13, 18, 21, 21, BLUE)


def icon_closeall(c):
    window(c, 2, 2, 18, 16)
    c.ellipse(17, 17, 6, 6, RED)
    c.line(14.5, 14.5, 19.5, 19.5, WHITE, 2)
    c.line(19.5, 14.5, 14.5, 19.5, WHITE, 2)


def icon_nextwindow(c):
    window(c, 2, 2, 18, 16)
    arrow_right(c, 8, 19, 23)


def icon_parse(c):
    page(c, 2, 2, 14, 21)
    arrow_right(c, 11, 12, 18)
    table(c, 15, 7, 23, 18)


def icon_results(c):
    table(c)
    c.rect(4, 13, 20, 15, YELLOW)


def icon_summary(c):
    page(c)
    c.rect(8, 6, 12, 8, BLUE)


def icon_grid(c):
    table(c)


def icon_statistics(c):
    c.line(3, 21, 21, 21, DARK, 1.2)
    c.line(3, 3, 3, 21, DARK, 1.2)
    for i, height in enumerate((8, 14, 10, 16)):
        c.rect(5 + i * 4, 20 - height, 7.5 + i * 4, 20, (BLUE, GREEN, YELLOW, RED)[i])


def icon_report(c):
    page(c)
    c.rect(8, 8, 16, 10, RED)


def tick_box(c, x0, y0, x1, y1, ticked):
    c.rect(x0, y0, x1, y1, WHITE)
    c.frame(x0, y0, x1, y1, DARK, 1)
    if ticked:
        w, h = x1 - x0, y1 - y0
        c.line(x0 + w * 0.2, y0 + h * 0.55, x0 + w * 0.42, y0 + h * 0.78, GREEN, 2.2)
        c.line(x0 + w * 0.42, y0 + h * 0.78, x0 + w * 0.85, y0 + h * 0.22, GREEN, 2.2)


def icon_copy(c):
    page(c, 2, 2, 14, 17)
    page(c, 9, 7, 21, 22)


def icon_check(c):
    tick_box(c, 4, 4, 20, 20, True)


def icon_uncheck(c):
    tick_box(c, 4, 4, 20, 20, False)
    c.line(8, 8, 16, 16, RED, 2)
    c.line(16, 8, 8, 16, RED, 2)


def icon_checkall(c):
    tick_box(c, 2, 2, 13, 13, True)
    tick_box(c, 10, 10, 21, 21, True)


def icon_uncheckall(c):
    tick_box(c, 2, 2, 13, 13, False)
    tick_box(c, 10, 10, 21, 21, False)
    c.line(13, 13, 18, 18, RED, 1.8)
    c.line(18, 13, 13, 18, RED, 1.8)


def icon_export(c):
    page(c, 2, 2, 15, 22)
    arrow_right(c, 10, 13, 23)


def icon_support(c):
    def inside(x, y):
        u, v = (x - 12) / 8.5, (11 - y) / 8.5
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    c.shape(inside, RED)


def icon_memory(c):
    c.rect(5, 5, 19, 19, DARK)
    c.rect(8, 8, 16, 16, GREEN)
    for k in range(7, 18, 3):
        for a, b, d, e in ((k, 1, k + 1.5, 5), (k, 19, k + 1.5, 23), (1, k, 5, k + 1.5), (19, k, 23, k + 1.5)):
            c.rect(a, b, d, e, GREY)


def letter_i(c, size, colour=WHITE):
    s = size / 24
    c.ellipse(12 * s, 6.5 * s, 1.8 * s, 1.8 * s, colour)
    c.rect(10.4 * s, 10 * s, 13.6 * s, 19 * s, colour)


def icon_about(c):
    badge(c, 24, BLUE)
    letter_i(c, 24)


def icon_find(c):
    magnifier(c, 10, 10, 6.5)


def icon_printsetup(c):
    printer(c)
    c.ellipse(19, 5, 4, 4, YELLOW)
    c.ring(19, 5, 4, 1.2, DARK)


def icon_printpreview(c):
    page(c, 2, 2, 16, 22)
    magnifier(c, 14, 14, 4.5)


def icon_print(c):
    printer(c)


def icon_exit(c):
    c.shape(lambda x, y: 6 <= math.hypot(x - 12, y - 13) <= 8.5 and not (abs(x - 12) < 3.2 and y < 13), RED)
    c.rect(10.7, 2, 13.3, 13, RED)


def icon_web(c):
    globe(c)


def icon_folder(c):
    c.polygon([(2, 5), (9, 5), (11, 7), (22, 7), (22, 20), (2, 20)], YELLOW)
    c.polygon([(2, 9), (22, 9), (22, 20), (2, 20)], (250, 220, 120))
    c.line(2, 20, 22, 20, DARK, 1)
    c.line(2, 5, 2, 20, DARK, 1)
    c.line(22, 7, 22, 20, DARK, 1)


def icon_application(c):
    window(c, 2, 3, 22, 21)
    c.ring(12, 13, 4.5, 2, GREY)
    c.ellipse(12, 13, 1.3, 1.3, GREY)


def icon_link(c):
    globe(c, 11, 11, 8)
    arrow_right(c, 12, 19, 23, DARK)


def icon_error(c, size=32):
    badge(c, size, RED)
    s = size / 24
    c.line(8 * s, 8 * s, 16 * s, 16 * s, WHITE, 2.6 * s)
    c.line(16 * s, 8 * s, 8 * s, 16 * s, WHITE, 2.6 * s)


def icon_question(c, size=32):
    badge(c, size, BLUE)
    s = size / 24
    cx, cy, r = 12 * s, 9 * s, 3.6 * s
    c.shape(lambda x, y: r - 1.3 * s <= math.hypot(x - cx, y - cy) <= r + 1.3 * s and not (x < cx and y > cy), WHITE)
    c.rect(10.8 * s, 12 * s, 13.2 * s, 15 * s, WHITE)
    c.ellipse(12 * s, 18 * s, 1.6 * s, 1.6 * s, WHITE)


def icon_information(c, size=32):
    badge(c, size, BLUE)
    letter_i(c, size)


def icon_detailscollapsed(c):
    c.polygon([(3, 5), (12, 5), (7.5, 11)], DARK)


def icon_detailsexpanded(c):
    c.polygon([(3, 11), (12, 11), (7.5, 5)], DARK)


def icon_busy(c):
    c.rect(12, 4, 36, 8, DARK)
    c.rect(12, 40, 36, 44, DARK)
    c.polygon([(15, 8), (33, 8), (25.5, 24), (33, 40), (15, 40), (22.5, 24)], LIGHT)
    c.polygon([(17, 11), (31, 11), (24, 21)], YELLOW)
    c.polygon([(24, 30), (31, 39), (17, 39)], YELLOW)
    c.line(24, 22, 24, 34, YELLOW, 1)
    c.line(15, 8, 22.5, 24, DARK, 1.5)
    c.line(22.5, 24, 15, 40, DARK, 1.5)
    c.line(33, 8, 25.5, 24, DARK, 1.5)
    c.line(25.5, 24, 33, 40, DARK, 1.5)


def helix(c, x0, x1, cy, amplitude, period, thickness):
    for x in range(int(x0), int(x1), 4):
        phase = (x - x0) / period * 2 * math.pi
        c.line(x, cy + amplitude * math.sin(phase), x, cy - amplitude * math.sin(phase), GREY, thickness * 0.6)

    def strand(sign, colour):
        def inside(x, y):
            phase = (x - x0) / period * 2 * math.pi
            return x0 <= x <= x1 and abs(y - (cy + sign * amplitude * math.sin(phase))) <= thickness / 2
        c.shape(inside, colour, (x0, cy - amplitude - thickness, x1, cy + amplitude + thickness))

    strand(1, BLUE)
    strand(-1, GREEN)


def icon_logo(c):
    c.ellipse(24, 24, 22, 22, CREAM)
    c.ring(24, 24, 22, 2, SKY)
    helix(c, 8, 40, 24, 10, 32, 3.5)


def banner(c):
    for y in range(c.h):
        t = y / (c.h - 1)
        colour = tuple(SKY[i] * (1 - t) + CREAM[i] * t for i in range(3))
        for x in range(c.w):
            c.px[y][x] = (*colour, 1.0)
    helix(c, 10, c.w - 10, c.h / 2, c.h / 2 - 8, 60, 3)


ICONS = {
    "cascade": icon_cascade, "tilehorizontal": icon_tilehorizontal, "tilevertical": icon_tilevertical,
    "minimizeall": icon_minimizeall, "closeall": icon_closeall, "nextwindow": icon_nextwindow,
    "parse": icon_parse, "results": icon_results, "summary": icon_summary, "grid": icon_grid,
    "statistics": icon_statistics, "report": icon_report, "export": icon_export, "support": icon_support,
    "memory": icon_memory, "about": icon_about, "find": icon_find, "printsetup": icon_printsetup,
    "printpreview": icon_printpreview, "print": icon_print, "exit": icon_exit, "web": icon_web,
    "folder": icon_folder, "application": icon_application, "link": icon_link,
    "copy": icon_copy, "check": icon_check, "uncheck": icon_uncheck, "checkall": icon_checkall,
    "uncheckall": icon_uncheckall,
}
SIZED = {"error": (icon_error, 32), "question": (icon_question, 32), "information": (icon_information, 32),
         "detailscollapsed": (icon_detailscollapsed, 15), "detailsexpanded": (icon_detailsexpanded, 15),
         "busy": (icon_busy, 48), "logo": (icon_logo, 48)}


def tone(path, notes, rate=22050, volume=0.45):
    """notes: (frequency, seconds, pause) triples; each note fades in and out quickly."""
    frames = bytearray()
    for frequency, seconds, pause in notes:
        count = int(rate * seconds)
        for n in range(count):
            t = n / rate
            envelope = min(1.0, n / (rate * 0.005)) * math.exp(-3.0 * t / seconds)
            sample = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t)
            frames += struct.pack("<h", int(32767 * volume * envelope * sample / 1.3))
        frames += b"\x00\x00" * int(rate * pause)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


SOUNDS = {
    "BusyWindowSound": [(660, 0.09, 0.04), (440, 0.14, 0.0)],
    "BusyMainWindowSound": [(330, 0.09, 0.04), (330, 0.09, 0.04), (262, 0.16, 0.0)],
    "ErrorSound": [(392, 0.12, 0.02), (294, 0.22, 0.0)],
    "QuestionSound": [(784, 0.10, 0.0), (1175, 0.22, 0.0)],
}


def main():
    os.makedirs(os.path.join(ROOT, "icons"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "sounds"), exist_ok=True)
    files = []
    for name, draw in ICONS.items():
        c = Canvas(24, 24)
        draw(c)
        c.png(os.path.join(ROOT, "icons", name + ".png"))
        files.append("icons/" + name + ".png")
    for name, (draw, size) in SIZED.items():
        c = Canvas(size, size)
        if draw in (icon_error, icon_question, icon_information):
            draw(c, size)
        else:
            draw(c)
        c.png(os.path.join(ROOT, "icons", name + ".png"))
        files.append("icons/" + name + ".png")
    c = Canvas(330, 48)
    banner(c)
    c.png(os.path.join(ROOT, "icons", "banner.png"))
    files.append("icons/banner.png")
    for name, notes in SOUNDS.items():
        tone(os.path.join(ROOT, "sounds", name + ".wav"), notes)
        files.append("sounds/" + name + ".wav")
    entries = "\n".join('        <file alias="{0}">resources/{0}</file>'.format(f) for f in sorted(files))
    with open(os.path.join(ROOT, "..", "shell.qrc"), "w") as out:
        out.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n    <qresource prefix="/sequora">\n' + entries
                  + "\n    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
