#!/usr/bin/env python3
"""Draws Lumenfold's vector icons and logos.

    python3 make_icons.py

writes every icon next to this script (and the second magnify icon into
search/), replacing what is there. The output depends on nothing but this file.

The set is drawn on a 24-unit grid with a 1.8-unit round stroke, so every icon
has the same weight at any size. Only paths and basic shapes with plain fill
and stroke are used: the framework's SVG reader draws exactly these.

An icon a widget recolours is pure black: the widget swaps black for its own
colour. Only the variants named white or green, the plain arrows the looks draw
as they are (on: main colour, off: light grey) and the coloured logo marks keep
colours of their own.
"""

import math
import os

BLACK = "#000000"
WHITE = "#FFFFFF"
MAIN = "#00F0FF"
LIGHT = "#EAEAEA"

STROKE = 1.8
HERE = os.path.dirname(os.path.abspath(__file__))


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ----------------------------------------------------------------------------
# Elements. Each returns a list of (kind, markup) where kind is "s" (stroked
# in the icon's colour) or "f" (filled in it).

def path(d):
    return [("s", f'<path d="{d}"/>')]


def fpath(d, evenodd=False):
    rule = ' fill-rule="evenodd"' if evenodd else ""
    return [("f", f'<path d="{d}"{rule}/>')]


def circle(cx, cy, r):
    return [("s", f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"/>')]


def fcircle(cx, cy, r):
    return [("f", f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"/>')]


def rect(x, y, w, h, rx=0):
    return [("s", f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}"/>')]


def frect(x, y, w, h, rx=0):
    return [("f", f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(rx)}"/>')]


def ellipse(cx, cy, rx, ry):
    return [("s", f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"/>')]


def circle_path(cx, cy, r, clockwise=True):
    """A circle as a subpath, to cut holes with the even-odd rule."""
    s = 1 if clockwise else 0
    return (f"M{fmt(cx - r)} {fmt(cy)}a{fmt(r)} {fmt(r)} 0 1 {s} {fmt(2 * r)} 0"
            f"a{fmt(r)} {fmt(r)} 0 1 {s} {fmt(-2 * r)} 0z")


def rounded_rect_path(x, y, w, h, r):
    return (f"M{fmt(x + r)} {fmt(y)}h{fmt(w - 2 * r)}a{fmt(r)} {fmt(r)} 0 0 1 {fmt(r)} {fmt(r)}"
            f"v{fmt(h - 2 * r)}a{fmt(r)} {fmt(r)} 0 0 1 {fmt(-r)} {fmt(r)}h{fmt(-(w - 2 * r))}"
            f"a{fmt(r)} {fmt(r)} 0 0 1 {fmt(-r)} {fmt(-r)}v{fmt(-(h - 2 * r))}a{fmt(r)} {fmt(r)} 0 0 1 {fmt(r)} {fmt(-r)}z")


def polygon_path(points):
    return "M" + "L".join(f"{fmt(x)} {fmt(y)}" for x, y in points) + "z"


def translate(parts, dx, dy, scale=1.0):
    out = []
    for kind, markup in parts:
        out.append((kind, f'<g transform="translate({fmt(dx)} {fmt(dy)}) scale({fmt(scale)})">{markup}</g>'))
    return out


def svg(parts, colour, width=24, height=24, stroke=STROKE):
    stroked = "".join(m for k, m in parts if k == "s")
    filled = "".join(m for k, m in parts if k == "f")
    body = ""
    if stroked:
        body += (f'<g fill="none" stroke="{colour}" stroke-width="{fmt(stroke)}" '
                 f'stroke-linecap="round" stroke-linejoin="round">{stroked}</g>')
    if filled:
        body += f'<g fill="{colour}" stroke="none">{filled}</g>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{body}</svg>\n')


# ----------------------------------------------------------------------------
# Shapes shared by several icons.

def chevron(direction):
    d = {"down": "M6 9l6 6 6-6", "up": "M6 15l6-6 6 6",
         "left": "M15 6l-6 6 6 6", "right": "M9 6l6 6-6 6"}[direction]
    return path(d)


def triangle(direction):
    d = {"down": [(5, 8), (19, 8), (12, 17)], "up": [(5, 16), (19, 16), (12, 7)],
         "left": [(16, 5), (16, 19), (7, 12)], "right": [(8, 5), (8, 19), (17, 12)]}[direction]
    return fpath(polygon_path(d)) + path(polygon_path(d))


PIPS = [(8, 8), (16, 8), (12, 12), (8, 16), (16, 16)]


def dice_outline():
    return rect(4, 4, 16, 16, 3.5) + [p for x, y in PIPS for p in fcircle(x, y, 1.5)]


def dice_filled():
    d = rounded_rect_path(3.1, 3.1, 17.8, 17.8, 4.2) + "".join(circle_path(x, y, 1.6) for x, y in PIPS)
    return fpath(d, evenodd=True)


def dice_stroked(filled_pips):
    pips = [p for x, y in PIPS for p in (fcircle(x, y, 1.7) if filled_pips else circle(x, y, 1.2))]
    return rect(4, 4, 16, 16, 3.5) + pips


def check(x, y, s=1.0):
    return path(f"M{fmt(x)} {fmt(y)}l{fmt(2.2 * s)} {fmt(2.2 * s)} {fmt(4.4 * s)}-{fmt(4.6 * s)}")


def speaker(filled=False):
    d = "M4 9.5h3.5L12 5.5v13l-4.5-4H4z"
    return (fpath(d) if filled else []) + path(d)


def magnifier():
    return circle(10.5, 10.5, 6.5) + path("M15.3 15.3L20 20")


def tray_arrow(up):
    arrow = "M12 15V4M7.5 8.5L12 4l4.5 4.5" if up else "M12 4v11M7.5 10.5L12 15l4.5-4.5"
    return path("M4 14v4a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-4" + arrow)


def reset_arrow():
    return path("M4.5 12a7.5 7.5 0 1 0 2.2-5.3M4.5 3.8v5.1h5.1")


def retrigger():
    return path("M4 12V9.5A3.5 3.5 0 0 1 7.5 6H19M16 3l3 3-3 3"
                "M20 12v2.5a3.5 3.5 0 0 1-3.5 3.5H5M8 21l-3-3 3-3")


def undo():
    return path("M9 13.5L4.5 9 9 4.5M4.5 9h10a5.5 5.5 0 0 1 0 11H11")


def redo():
    return path("M15 13.5L19.5 9 15 4.5M19.5 9h-10a5.5 5.5 0 0 0 0 11H13")


def gear(filled):
    teeth, r_out, r_in = 8, 9.6, 7.4
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        half = math.pi / teeth
        for ang, r in ((a - half * 0.95, r_in), (a - half * 0.45, r_out),
                       (a + half * 0.45, r_out), (a + half * 0.95, r_in)):
            pts.append((12 + r * math.cos(ang), 12 + r * math.sin(ang)))
    outline = polygon_path(pts)
    if filled:
        return fpath(outline + circle_path(12, 12, 3.1), evenodd=True)
    return path(outline) + circle(12, 12, 3)


def floppy(filled):
    body = "M5.5 3.5h10.2l4.8 4.8v10.2a2 2 0 0 1-2 2h-13a2 2 0 0 1-2-2v-13a2 2 0 0 1 2-2z"
    if filled:
        return fpath(body + "M8 4v4.5h7V4z" + rounded_rect_path(7, 12.5, 10, 6.5, 1), evenodd=True)
    return path(body + "M8 3.5v5h7v-5") + rect(7, 13, 10, 7.5, 1)


def note(filled=True):
    heads = fcircle(7, 18, 2.5) + fcircle(17, 16, 2.5) if filled else circle(7, 18, 2.5) + circle(17, 16, 2.5)
    return path("M9.5 18V6l10-2v12") + heads


def wave_bars():
    heights = [3, 7, 12, 6, 15, 9, 4, 11, 5]
    parts = []
    for i, h in enumerate(heights):
        x = 3 + i * 2.25
        parts += path(f"M{fmt(x)} {fmt(12 - h / 2)}v{fmt(h)}")
    return parts


def guitar():
    return (path("M13.4 10.6l6.1-6.1M18 3l3 3")
            + path("M11 9.6c-1.8-1.6-4.6-1.4-6.2.4-1.7 1.8-1.5 3.7-.6 5.1-.8.6-1.3 1.5-1.2 2.5.1 1.8 1.6 3.3 3.4 3.4 1 .1 1.9-.4 2.5-1.2 1.4.9 3.3 1.1 5.1-.6 1.8-1.6 2-4.4.4-6.2z")
            + fcircle(9.5, 14.5, 1.6))


def glass():
    return path("M7 3h10c0 5.5-2 8.5-5 8.5S7 8.5 7 3zM12 11.5V20M8 20.5h8M7.5 6.5h9")


def kalimba():
    # A board with a sound hole, and tines of falling length either side of the
    # longest, held down by a bridge.
    tines = "".join(f"M{fmt(x)} 12V{fmt(top)}" for x, top in ((7.5, 5.5), (9.75, 4.2), (12, 3), (14.25, 4.2), (16.5, 5.5)))
    return rect(4, 7.5, 16, 13.5, 3) + path("M6 12h12" + tines) + circle(12, 16.6, 1.7)


def piano():
    return path("M4 20.5V7a4 4 0 0 1 4-4h2.5a3.5 3.5 0 0 1 3.5 3.5c0 3 6 3.5 6 8v6zM4 16.5h16M8 16.5v4M12 16.5v4M16 16.5v4")


def xylophone():
    return (rect(3, 4, 3.2, 16, 1) + rect(7.6, 5.5, 3.2, 13, 1) + rect(12.2, 7, 3.2, 10, 1)
            + rect(16.8, 8.5, 3.2, 7, 1))


def drums():
    return (ellipse(12, 10, 8, 3) + path("M4 10v6c0 1.7 3.6 3 8 3s8-1.3 8-3v-6M8 12.6v6.1M16 12.6v6.1")
            + path("M7 3l4.5 6M17 3l-4.5 6"))


def palette(filled):
    outline = ("M12 3a9 9 0 0 0 0 18c1.4 0 2.2-.9 2.2-2 0-.6-.3-1-.6-1.4-.3-.4-.5-.8-.5-1.3 "
               "0-1 .8-1.8 1.8-1.8H17a4 4 0 0 0 4-4C21 6.2 17 3 12 3z")
    dots = [(7.5, 12), (9, 7.8), (13.5, 6.8), (17, 9.5)]
    if filled:
        return fpath(outline + "".join(circle_path(x, y, 1.4) for x, y in dots), evenodd=True)
    return path(outline) + [p for x, y in dots for p in fcircle(x, y, 1.3)]


def pencil():
    return path("M4 20l1.2-4.8L16 4.4a2 2 0 0 1 2.8 0l.8.8a2 2 0 0 1 0 2.8L8.8 18.8zM14 6.5l3.5 3.5")


def pin():
    return path("M9 3.5h6M10 3.5v5.5l-3 4h10l-3-4V3.5M12 13v7.5")


def power():
    return path("M12 3v8.5M7 5.8a8 8 0 1 0 10 0")


def spiral():
    pts = []
    for i in range(0, 181):
        t = i / 180 * 3.2 * math.pi * 2 / 2
        r = 0.55 + 1.38 * t
        pts.append((12 + r * math.cos(t - math.pi / 2), 12 + r * math.sin(t - math.pi / 2)))
    return path("M" + "L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts))


def snowflake():
    parts = []
    for i in range(3):
        a = math.pi / 3 * i + math.pi / 2
        dx, dy = 9 * math.cos(a), 9 * math.sin(a)
        parts += path(f"M{fmt(12 - dx)} {fmt(12 - dy)}L{fmt(12 + dx)} {fmt(12 + dy)}")
        for sign in (1, -1):
            ex, ey = 12 + sign * dx * 0.72, 12 + sign * dy * 0.72
            for turn in (0.6, -0.6):
                b = a + (0 if sign > 0 else math.pi) + math.pi - turn * 1.0
                parts += path(f"M{fmt(ex)} {fmt(ey)}l{fmt(3 * math.cos(b + math.pi))} {fmt(3 * math.sin(b + math.pi))}")
    return parts


def star():
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 9.2 if i % 2 == 0 else 4.1
        pts.append((12 + r * math.cos(a), 12.8 + r * math.sin(a)))
    return path(polygon_path(pts))


# ----------------------------------------------------------------------------
# The Lumenfold mark: a step orbiting a circle past eight trigger bars.

def mark(cx=12, cy=12, s=1.0):
    parts = circle(cx, cy, 6.6 * s) + fcircle(cx, cy, 2.2 * s)
    for i in range(8):
        a = i * math.pi / 4
        x1, y1 = cx + 8.8 * s * math.cos(a), cy + 8.8 * s * math.sin(a)
        x2, y2 = cx + 11 * s * math.cos(a), cy + 11 * s * math.sin(a)
        parts += path(f"M{fmt(x1)} {fmt(y1)}L{fmt(x2)} {fmt(y2)}")
    for angle, r in ((-65, 1.9), (145, 1.4)):
        a = math.radians(angle)
        parts += fcircle(cx + 6.6 * s * math.cos(a), cy + 6.6 * s * math.sin(a), r * s)
    return parts


# Monoline capitals on a 10-unit cap height: each is (width, path).
LETTERS = {
    "L": (6, "M0 0V10H6"),
    "U": (7, "M0 0V6.5A3.5 3.5 0 0 0 7 6.5V0"),
    "M": (8.4, "M0 10V0L4.2 6.5 8.4 0V10"),
    "E": (6, "M6 0H0V10H6M0 5H5"),
    "N": (7, "M0 10V0L7 10V0"),
    "F": (6, "M6 0H0V10M0 5H5"),
    "O": (10, "M5 0A5 5 0 1 1 5 10A5 5 0 1 1 5 0z"),
    "D": (7.5, "M0 0H2.5A5 5 0 0 1 2.5 10H0z"),
}


def wordmark(text, x, y, height, tracking=3.2):
    """The lettering as stroked paths, with its left edge at x and cap top at y."""
    scale = height / 10
    parts, pen = [], x
    for ch in text:
        width, d = LETTERS[ch]
        parts += translate(path(d), pen, y, scale)
        pen += (width + tracking) * scale
    return parts, pen - tracking * scale - x


def neutral_mark(cx=12, cy=12, s=1.0):
    """The stand-in for a partner's brand: a plain chevron in a hexagon."""
    hexagon = [(cx + 9.5 * s * math.cos(math.pi / 6 + i * math.pi / 3),
                cy + 9.5 * s * math.sin(math.pi / 6 + i * math.pi / 3)) for i in range(6)]
    return path(polygon_path(hexagon)) + path(
        f"M{fmt(cx - 4.5 * s)} {fmt(cy - 3 * s)}L{fmt(cx)} {fmt(cy + 4 * s)}L{fmt(cx + 4.5 * s)} {fmt(cy - 3 * s)}")


def logo_with_text():
    letters, width = wordmark("LUMENFOLD", 30, 7, 10)
    return mark(12, 12), letters, 30 + width + 2


def logo_title():
    letters, width = wordmark("LUMENFOLD", 2, 4, 10)
    return letters, width + 4


# ----------------------------------------------------------------------------
# The set, in the order the resource list keeps it.

def icons():
    logo_mark, logo_letters, logo_width = logo_with_text()
    title_letters, title_width = logo_title()
    wide = dict(width=round(logo_width), height=24)

    return [
        ("LF_Logo_withtext", svg(logo_mark + logo_letters, BLACK, **wide)),
        ("LF_Icon_Black", svg(mark(), BLACK)),
        ("Vellis_Full_Black", svg(neutral_mark() + circle(12, 12, 2), BLACK)),
        ("arrow_down", svg(chevron("down"), BLACK)),
        ("arrow_left", svg(chevron("left"), BLACK)),
        ("arrow_left_white", svg(chevron("left"), WHITE)),
        ("arrow_right", svg(chevron("right"), BLACK)),
        ("arrow_right_white", svg(chevron("right"), WHITE)),
        ("arrow_up", svg(chevron("up"), BLACK)),
        ("ascending", svg(path("M4 18h7M4 13h5M4 8h3M17 19V5M13.5 8.5L17 5l3.5 3.5"), BLACK)),
        ("bypass", svg(path("M3 15h4M17 15h4M7 15c0-7 10-7 10 0") + rect(9, 13, 6, 5, 1), BLACK)),
        ("bypass_on", svg(path("M3 15h4M17 15h4M7 15c0-7 10-7 10 0") + frect(8.5, 12.5, 7, 6, 1.5), BLACK)),
        ("close", svg(path("M6 6l12 12M18 6L6 18"), BLACK)),
        ("contact", svg(rect(3, 5, 18, 14, 2) + path("M3.5 6.5l8.5 6.5 8.5-6.5"), BLACK)),
        ("delete", svg(path("M9 5h10a2 2 0 0 1 2 2v10a2 2 0 0 1-2 2H9l-6-7zM12 9l6 6M18 9l-6 6"), BLACK)),
        ("descending", svg(path("M4 6h7M4 11h5M4 16h3M17 5v14M13.5 15.5L17 19l3.5-3.5"), BLACK)),
        ("dice", svg(dice_outline(), BLACK)),
        ("dice_included", svg(translate(dice_outline(), 0, 0, 0.8) + check(14.5, 18, 0.9), BLACK)),
        ("dice_param", svg(translate(dice_outline(), 0, 0, 0.8) + path("M15 16.5h6M15 20.5h6") + fcircle(19, 16.5, 1.5) + fcircle(17, 20.5, 1.5), BLACK)),
        ("drag", svg([p for x in (9, 15) for y in (6, 12, 18) for p in fcircle(x, y, 1.6)], BLACK)),
        ("edit", svg(pencil() + path("M13 20h7"), BLACK)),
        ("export", svg(tray_arrow(True), BLACK)),
        ("export_midi", svg(circle(12, 13, 8) + frect(10.5, 4.2, 3, 2.2, 0.6)
                            + [p for a in (180, 225, 270, 315, 360) for p in fcircle(12 + 4.6 * math.cos(math.radians(a)), 13 - 4.6 * math.sin(math.radians(a)), 1.2)], BLACK)),
        ("faq", svg(circle(12, 12, 9) + path("M9.5 9.5a2.6 2.6 0 1 1 3.6 2.4c-.7.3-1.1.9-1.1 1.7v.4") + fcircle(12, 17, 1.1), BLACK)),
        ("fav", svg(star(), BLACK)),
        ("force_screen_size", svg(path("M3 8V4h4M17 4h4v4M21 16v4h-4M7 20H3v-4") + rect(7.5, 8.5, 9, 7, 1), BLACK)),
        ("grid", svg(rect(4, 4, 16, 16, 2) + path("M9.33 4v16M14.67 4v16M4 9.33h16M4 14.67h16"), BLACK)),
        ("import", svg(tray_arrow(False), BLACK)),
        ("input", svg(path("M11 4h7a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2h-7M3 12h11M10 8l4 4-4 4"), BLACK)),
        ("keyboard", svg(rect(2.5, 6, 19, 12, 1.5) + path("M7.25 12v6M12 12v6M16.75 12v6")
                         + frect(5.8, 6, 2.9, 6.5, 0.6) + frect(10.55, 6, 2.9, 6.5, 0.6) + frect(15.3, 6, 2.9, 6.5, 0.6), BLACK)),
        ("link", svg(path("M10 14a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1 1M14 10a4 4 0 0 0-5.7 0l-3 3a4 4 0 0 0 5.7 5.7l1-1"), BLACK)),
        ("link_transport", svg(path("M20 12a8 8 0 0 1-13.7 5.6M4 12a8 8 0 0 1 13.7-5.6M17.7 3v3.6h-3.6M6.3 21v-3.4h3.6")
                               + fpath("M10 8.8v6.4l5.2-3.2z") + path("M10 8.8v6.4l5.2-3.2z"), BLACK)),
        ("magnify", svg(magnifier(), BLACK)),
        ("metro", svg(path("M9 3.5h6l4 16.5H5zM5.8 16.5h12.4M12 16.5l5-10") + fcircle(15.5, 9.5, 1.5), BLACK)),
        ("mod_random", svg(path("M3 16h3v-7h3v10h3V5h3v8h3v-3h3"), BLACK)),
        ("pause", svg(frect(6, 4.5, 4, 15, 1.2) + frect(14, 4.5, 4, 15, 1.2), BLACK)),
        ("pin", svg(pin(), BLACK)),
        ("pin_panel", svg(rect(3, 4, 18, 16, 2) + path("M3 8.5h18") + translate(pin(), 6.6, 8.9, 0.55), BLACK)),
        ("play", svg(triangle("right"), BLACK)),
        ("point_active", svg(circle(12, 12, 8) + fcircle(12, 12, 4.5), BLACK)),
        ("point_inactive", svg(circle(12, 12, 6), BLACK)),
        ("points_switch", svg(fcircle(6.5, 12, 3) + circle(17.5, 12, 3) + path("M6.5 6.5C8 3.5 16 3.5 17.5 6.5M15.3 5.6l2.2.9.5-2.3M17.5 17.5C16 20.5 8 20.5 6.5 17.5M8.7 18.4l-2.2-.9-.5 2.3"), BLACK)),
        ("randomTrigger", svg(path("M3 7h3.5c5 0 6 10 11 10H21M3 17h3.5c2 0 3.2-1.4 4.2-3.2M13.3 10.2c1-1.8 2.2-3.2 4.2-3.2H21M18.5 4.5L21 7l-2.5 2.5M18.5 14.5L21 17l-2.5 2.5"), BLACK)),
        ("reset", svg(reset_arrow(), BLACK)),
        ("retrigger", svg(retrigger(), BLACK)),
        ("reverse", svg(path("M20 8H5M8 5L5 8l3 3M4 16h15M16 13l3 3-3 3"), BLACK)),
        ("screen", svg(rect(3, 4, 18, 12, 1.8) + path("M9 20.5h6M12 16v4.5"), BLACK)),
        ("screen_white", svg(rect(3, 4, 18, 12, 1.8) + path("M9 20.5h6M12 16v4.5"), WHITE)),
        ("selection_clear", svg(path("M4 8V4h4M16 4h4v4M20 16v4h-4M8 20H4v-4M9.5 9.5l5 5M14.5 9.5l-5 5"), BLACK)),
        ("sound_glass", svg(glass(), BLACK)),
        ("sound_guitar", svg(guitar(), BLACK)),
        ("sound_kalimba", svg(kalimba(), BLACK)),
        ("sound_piano", svg(piano(), BLACK)),
        ("sound_speaker_off", svg(speaker() + path("M16 9.5l5 5M21 9.5l-5 5"), BLACK)),
        ("sound_speaker_on", svg(speaker() + path("M15.5 9a4.2 4.2 0 0 1 0 6M18 6.5a7.8 7.8 0 0 1 0 11"), BLACK)),
        ("sound_xylophone", svg(xylophone(), BLACK)),
        ("trash", svg(path("M4 7h16M9.5 7V4.5h5V7M6 7l1 13h10l1-13M10 11v5.5M14 11v5.5"), BLACK)),
        ("video", svg(rect(3, 6.5, 12, 11, 2) + path("M15 10.5l6-3.5v10l-6-3.5z"), BLACK)),
        ("viewer", svg(path("M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z") + circle(12, 12, 3), BLACK)),
        ("viewer_white", svg(path("M2 12s3.5-7 10-7 10 7 10 7-3.5 7-10 7S2 12 2 12z") + circle(12, 12, 3), WHITE)),
        ("web", svg(circle(12, 12, 9) + ellipse(12, 12, 4, 9) + path("M3 12h18"), BLACK)),
        ("window", svg(rect(3, 4, 18, 16, 2) + path("M3 9h18") + fcircle(6, 6.5, 0.9) + fcircle(9, 6.5, 0.9), BLACK)),
        ("zoom_in", svg(magnifier() + path("M10.5 7.5v6M7.5 10.5h6"), BLACK)),
        ("zoom_out", svg(magnifier() + path("M7.5 10.5h6"), BLACK)),
        ("sound_off", svg(note(False) + path("M3.5 3.5l17 17"), BLACK)),
        ("sound_on", svg(note(True), BLACK)),
        ("arrow_down_black_off", svg(chevron("down"), BLACK)),
        ("arrow_down_black_on", svg(triangle("down"), BLACK)),
        ("arrow_down_off", svg(chevron("down"), LIGHT)),
        ("arrow_down_on", svg(triangle("down"), MAIN)),
        ("arrow_left_off", svg(chevron("left"), LIGHT)),
        ("arrow_left_on", svg(triangle("left"), MAIN)),
        ("arrow_right_off", svg(chevron("right"), LIGHT)),
        ("arrow_right_on", svg(triangle("right"), MAIN)),
        ("arrow_up_black_off", svg(chevron("up"), BLACK)),
        ("arrow_up_black_on", svg(triangle("up"), BLACK)),
        ("arrow_up_off", svg(chevron("up"), LIGHT)),
        ("arrow_up_on", svg(triangle("up"), MAIN)),
        ("Vellis_Logo_Green", svg(neutral_mark(), MAIN)),
        ("dice_black_off", svg(dice_outline(), BLACK)),
        ("dice_black_on", svg(dice_filled(), BLACK)),
        ("dice_included_on", svg(translate(dice_filled(), 0, 0, 0.8) + check(14.5, 18, 0.9), BLACK)),
        ("dice_off", svg(dice_outline(), BLACK)),
        ("dice_on", svg(dice_filled(), BLACK)),
        ("dice_stroke_black_off", svg(dice_stroked(False), BLACK)),
        ("dice_stroke_black_on", svg(dice_stroked(True), BLACK)),
        ("dice_stroke_green_on", svg(dice_stroked(True), MAIN)),
        ("folder_close", svg(path("M3 7a2 2 0 0 1 2-2h4l2 2h8a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"), BLACK)),
        ("folder_open", svg(path("M3 17.5V7a2 2 0 0 1 2-2h4l2 2h6a2 2 0 0 1 2 2v1.5M3 17.5l2.8-6.5H22l-2.8 6.5a2 2 0 0 1-1.8 1.3H4.6A1.6 1.6 0 0 1 3 17.5z"), BLACK)),
        ("freeze_on", svg(snowflake(), BLACK)),
        ("LF_Black", svg(mark(), BLACK)),
        ("LF_Green", svg(mark(), MAIN)),
        ("LF_Logo_Title_Black", svg(title_letters, BLACK, width=round(title_width), height=18)),
        ("LF_White", svg(mark(), WHITE)),
        ("input_on", svg(fpath("M11 3h7a3 3 0 0 1 3 3v12a3 3 0 0 1-3 3h-7z") + path("M3 12h5.5") + fpath("M7.5 8.2L11.3 12l-3.8 3.8z"), BLACK)),
        ("menu_off", svg(path("M4 6.5h16M4 12h16M4 17.5h16"), BLACK)),
        ("menu_on", svg(path("M9 6.5h11M9 12h11M9 17.5h11") + fcircle(5, 6.5, 1.4) + fcircle(5, 12, 1.4) + fcircle(5, 17.5, 1.4), BLACK)),
        ("mute_off", svg(speaker() + path("M15.5 9a4.2 4.2 0 0 1 0 6M18 6.5a7.8 7.8 0 0 1 0 11"), BLACK)),
        ("mute_on", svg(speaker(True) + path("M16 9.5l5 5M21 9.5l-5 5"), BLACK)),
        ("note_circular", svg(circle(12, 12, 9.5) + translate(note(True), 5.4, 5.4, 0.55), BLACK)),
        ("note_on", svg(path("M10 17.5V4c2 2.5 6.5 3.5 6.5 7.5") + fcircle(7.2, 17.5, 3), BLACK)),
        ("paint", svg(palette(False), BLACK)),
        ("paint_on", svg(palette(True), BLACK)),
        ("pencil_off", svg(pencil(), BLACK)),
        ("power_off", svg(power(), BLACK)),
        ("power_on", svg(translate(power(), 2.4, 2.4, 0.8) + circle(12, 12, 10.2), BLACK)),
        ("redo_off", svg(redo(), BLACK)),
        ("redo_on", svg(redo(), BLACK)),
        ("reset_off", svg(reset_arrow(), BLACK)),
        ("reset_on", svg(reset_arrow(), BLACK)),
        ("reset_sample_off", svg(reset_arrow() + path("M9 12h1.2l1-2.5 1.6 5 1-2.5H15"), BLACK)),
        ("reset_sample_on", svg(reset_arrow() + fcircle(12, 12, 3.2), BLACK)),
        ("retrigger_off", svg(retrigger(), BLACK)),
        ("retrigger_on", svg(retrigger() + fcircle(12, 12, 2.2), BLACK)),
        ("samplers_wave_off", svg(wave_bars(), BLACK)),
        ("save_off", svg(floppy(False), BLACK)),
        ("save_on", svg(floppy(True), BLACK)),
        ("setting_off", svg(gear(False), BLACK)),
        ("setting_on", svg(gear(True), BLACK)),
        ("sound_drums_on", svg(drums(), BLACK)),
        ("sound_glass_on", svg(glass(), BLACK)),
        ("sound_guitar_on", svg(guitar(), BLACK)),
        ("sound_kalimba_on", svg(kalimba(), BLACK)),
        ("sound_piano_on", svg(piano(), BLACK)),
        # The misspelling is the name the sound selector asks for.
        ("sound_xylopohne_on", svg(xylophone(), BLACK)),
        ("spiral_on", svg(spiral(), BLACK)),
        ("undo_off", svg(undo(), BLACK)),
        ("undo_on", svg(undo(), BLACK)),
    ]


def main():
    items = icons()
    for name, text in items:
        with open(os.path.join(HERE, name + ".svg"), "w", newline="\n") as f:
            f.write(text)
    # The search box's magnifier: the same drawing, kept as a file of its own.
    with open(os.path.join(HERE, "search", "magnify.svg"), "w", newline="\n") as f:
        f.write(dict(items)["magnify"])
    print(len(items) + 1, "icons")


if __name__ == "__main__":
    main()
