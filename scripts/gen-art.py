#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the configurator's SVG artwork into QuorvaneConfig/res/images/.

The aircraft views are drawn from each type's main dimensions on one common
scale, so a longer type is a longer picture. Elements whose id starts with
"bar-" mark where the load manager lays its progress bars; the dialog reads
their bounds at run time, so art and layout cannot drift apart.

Run it again after changing anything here and commit its output.
"""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "QuorvaneConfig", "res", "images")
FONT = "DejaVu Sans"

NAVY_DARK = "#0b1f3a"
NAVY = "#143a66"
NAVY_LIGHT = "#1f5a94"
INK = "#24364d"

# Length, main dimensions (m). Same wing and tail for the whole family.
TYPES = {
    "a318": dict(label="A318", length=31.44, sub="CFM", accent="#f2a541"),
    "a319": dict(label="A319", length=33.84, sub="CFM \u00b7 IAE", accent="#4cc9f0"),
    "a320": dict(label="A320", length=37.57, sub="CFM \u00b7 IAE", accent="#6cc24a"),
    "a321": dict(label="A321", length=44.51, sub="CFM \u00b7 IAE", accent="#ef6f6c"),
    "acj": dict(label="ACJ", length=33.84, sub="Corporate", accent="#d4af37"),
}
SPAN = 34.10
FUSELAGE_WIDTH = 3.95
TAIL_HEIGHT = 11.76


def f(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def write(name, body, w, h):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}</svg>\n')
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as fh:
        fh.write(text)


def poly(points, **attrs):
    d = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    extra = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    return f'<polygon points="{d}" {extra}/>\n'


def banner_background(w, h, accent, gid, radius=6):
    return (
        f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="{NAVY_LIGHT}"/><stop offset="0.55" stop-color="{NAVY}"/>'
        f'<stop offset="1" stop-color="{NAVY_DARK}"/></linearGradient></defs>\n'
        f'<rect x="0" y="0" width="{w}" height="{h}" rx="{radius}" fill="url(#{gid})"/>\n'
        # two soft contrails across the banner
        f'<path d="M {f(w*0.42)},{f(h*0.92)} C {f(w*0.62)},{f(h*0.70)} {f(w*0.80)},{f(h*0.42)} {f(w+2)},{f(h*0.30)}" '
        f'fill="none" stroke="#ffffff" stroke-opacity="0.10" stroke-width="{f(h*0.16)}"/>\n'
        f'<path d="M {f(w*0.50)},{f(h+2)} C {f(w*0.70)},{f(h*0.86)} {f(w*0.86)},{f(h*0.66)} {f(w+2)},{f(h*0.58)}" '
        f'fill="none" stroke="#ffffff" stroke-opacity="0.06" stroke-width="{f(h*0.10)}"/>\n'
        f'<rect x="0" y="{f(h-4)}" width="{w}" height="4" fill="{accent}"/>\n'
    )


# ---- glyphs drawn in a 48 x 48 box, white on the badge -----------------------

def glyph_configuration():
    # three slider tracks with knobs
    out = ""
    for i, knob in enumerate((30, 16, 24)):
        y = 13 + i * 11
        out += f'<rect x="9" y="{y-1.5}" width="30" height="3" rx="1.5" fill="#ffffff" fill-opacity="0.85"/>\n'
        out += f'<circle cx="{knob}" cy="{y}" r="4.5" fill="#ffffff"/>\n'
    return out


def glyph_load():
    # a suitcase
    return ('<rect x="8" y="16" width="32" height="22" rx="4" fill="#ffffff"/>\n'
            '<path d="M 18,16 V 11 H 30 V 16" fill="none" stroke="#ffffff" stroke-width="3.5"/>\n'
            '<rect x="8" y="24" width="32" height="3" fill="#143a66" fill-opacity="0.45"/>\n')


def glyph_fuel():
    # a fuel drop with a level line
    return ('<path d="M 24,7 C 31,17 37,24 37,31 A 13,13 0 0 1 11,31 C 11,24 17,17 24,7 Z" fill="#ffffff"/>\n'
            '<path d="M 15,32 A 9,9 0 0 0 33,32" fill="none" stroke="#143a66" stroke-opacity="0.5" '
            'stroke-width="3" stroke-linecap="round"/>\n')


def glyph_keys():
    # a small keyboard
    out = '<rect x="5" y="13" width="38" height="24" rx="4" fill="#ffffff"/>\n'
    for r in range(2):
        for c in range(5):
            out += (f'<rect x="{9 + c*6.4:.1f}" y="{17 + r*6}" width="4.4" height="4" rx="1" '
                    f'fill="#143a66" fill-opacity="0.55"/>\n')
    out += '<rect x="14" y="29" width="20" height="4" rx="1" fill="#143a66" fill-opacity="0.55"/>\n'
    return out


def glyph_plane():
    return ('<path d="M 24,5 C 26,5 27,8 27,11 V 19 L 42,27 V 31 L 27,27 V 36 L 32,40 V 43 L 24,41 '
            'L 16,43 V 40 L 21,36 V 27 L 6,31 V 27 L 21,19 V 11 C 21,8 22,5 24,5 Z" fill="#ffffff"/>\n')


def menu_banner(name, caption, accent, glyph):
    w, h = 450, 69
    body = banner_background(w, h, accent, "bg")
    body += f'<circle cx="38" cy="{f(h/2-1)}" r="24" fill="{accent}"/>\n'
    body += f'<g transform="translate(14,{f(h/2-25)})">{glyph}</g>\n'
    body += (f'<text x="78" y="{f(h/2+9)}" font-family="{FONT}" font-size="25" font-weight="bold" '
             f'fill="#ffffff">{caption}</text>\n')
    body += (f'<path d="M 420,{f(h/2-9)} L 430,{f(h/2-1)} L 420,{f(h/2+7)}" fill="none" stroke="#ffffff" '
             f'stroke-opacity="0.55" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>\n')
    write(name, body, w, h)


def header_banner(name, caption, subtitle, accent, glyph):
    w, h = 638, 100
    body = banner_background(w, h, accent, "bg", radius=0)
    # a faint top view of the airliner on the right
    body += (f'<g transform="translate(560,{f(h/2-2)}) rotate(90) scale(2.1) translate(-24,-24)" '
             f'fill-opacity="0.16">{glyph_plane()}</g>\n')
    body += f'<circle cx="56" cy="{f(h/2-2)}" r="32" fill="{accent}"/>\n'
    body += f'<g transform="translate(26,{f(h/2-32)}) scale(1.25)">{glyph}</g>\n'
    body += (f'<text x="106" y="{f(h/2+2)}" font-family="{FONT}" font-size="32" font-weight="bold" '
             f'fill="#ffffff">{caption}</text>\n')
    body += (f'<text x="108" y="{f(h/2+26)}" font-family="{FONT}" font-size="14" fill="#ffffff" '
             f'fill-opacity="0.75">{subtitle}</text>\n')
    write(name, body, w, h)


# ---- aircraft views -----------------------------------------------------------

SCALE = 5.5  # px per metre, the same for every type
TOP_W, TOP_H = 270, 198
SIDE_W, SIDE_H = 270, 82


def view_panel(w, h):
    return (
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#f3f7fc"/><stop offset="1" stop-color="#dde8f4"/></linearGradient></defs>\n'
        f'<rect x="0.5" y="0.5" width="{w-1}" height="{h-1}" rx="6" fill="url(#sky)" stroke="#9fb3c8"/>\n'
    )


def top_view(key, t):
    L = t["length"]
    s = SCALE
    x0 = (TOP_W - L * s) / 2
    cy = TOP_H / 2
    X = lambda m: x0 + m * s
    Y = lambda m: cy + m * s
    r = FUSELAGE_WIDTH / 2
    stroke = dict(stroke=INK, stroke_width="1", stroke_linejoin="round")
    body = view_panel(TOP_W, TOP_H)

    wing_le = 0.355 * L
    root_chord = 6.1
    semi = SPAN / 2
    sweep = math.tan(math.radians(27))
    tip_le = wing_le + (semi - r) * sweep
    tip_chord = 1.6
    for side in (-1, 1):
        body += poly([(X(wing_le), Y(side * r)), (X(tip_le), Y(side * semi)),
                      (X(tip_le + tip_chord), Y(side * semi)), (X(wing_le + root_chord + 1.2), Y(side * r))],
                     fill="#dbe4ee", **stroke)
        # wing-tip fence
        body += poly([(X(tip_le - 0.3), Y(side * semi)), (X(tip_le + tip_chord), Y(side * semi)),
                      (X(tip_le + tip_chord), Y(side * (semi + 0.35))), (X(tip_le - 0.3), Y(side * (semi + 0.35)))],
                     fill=t["accent"], stroke=INK, stroke_width="0.6")
        # engine nacelle
        ey = side * 5.75
        body += (f'<rect x="{f(X(wing_le - 2.3))}" y="{f(Y(ey - 1.1))}" width="{f(4.6*s)}" height="{f(2.2*s)}" '
                 f'rx="{f(1.0*s)}" fill="#b8c5d3" stroke="{INK}" stroke-width="1"/>\n')
        # tailplane
        ht_le = L - 7.3
        body += poly([(X(ht_le), Y(side * r * 0.7)), (X(ht_le + 3.6), Y(side * 6.2)),
                      (X(ht_le + 4.9), Y(side * 6.2)), (X(ht_le + 3.9), Y(side * r * 0.6))],
                     fill="#dbe4ee", **stroke)

    # fuselage: rounded nose, straight cabin, tail cone
    nose = 4.2
    cone = 9.5
    d = (f"M {f(X(0))},{f(Y(0))} "
         f"C {f(X(0.2))},{f(Y(-r*0.9))} {f(X(nose*0.45))},{f(Y(-r))} {f(X(nose))},{f(Y(-r))} "
         f"L {f(X(L-cone))},{f(Y(-r))} "
         f"C {f(X(L-cone*0.45))},{f(Y(-r))} {f(X(L-0.8))},{f(Y(-0.55))} {f(X(L))},{f(Y(-0.25))} "
         f"L {f(X(L))},{f(Y(0.25))} "
         f"C {f(X(L-0.8))},{f(Y(0.55))} {f(X(L-cone*0.45))},{f(Y(r))} {f(X(L-cone))},{f(Y(r))} "
         f"L {f(X(nose))},{f(Y(r))} "
         f"C {f(X(nose*0.45))},{f(Y(r))} {f(X(0.2))},{f(Y(r*0.9))} {f(X(0))},{f(Y(0))} Z")
    body += f'<path d="{d}" fill="#fbfcfe" stroke="{INK}" stroke-width="1.1" stroke-linejoin="round"/>\n'
    # cockpit windows
    body += (f'<path d="M {f(X(1.3))},{f(Y(-1.05))} Q {f(X(0.9))},{f(Y(0))} {f(X(1.3))},{f(Y(1.05))}" '
             f'fill="none" stroke="{NAVY}" stroke-width="2.2" stroke-linecap="round"/>\n')
    # fin seen from above and the accent stripe along the spine
    body += (f'<rect x="{f(X(L-8.6))}" y="{f(Y(-0.22))}" width="{f(7.9*s)}" height="{f(0.44*s)}" rx="1" '
             f'fill="{t["accent"]}" stroke="{INK}" stroke-width="0.6"/>\n')

    # cabin zones: premium forward, main cabin behind
    first = (0.135 * L, 0.245 * L)
    second = (0.262 * L, 0.80 * L)
    bar_h = 2.0
    for bar_id, (a, b) in (("bar-first", first), ("bar-second", second)):
        body += (f'<rect id="{bar_id}" x="{f(X(a))}" y="{f(Y(-bar_h/2))}" width="{f((b-a)*s)}" '
                 f'height="{f(bar_h*s)}" fill="#000000" fill-opacity="0.08"/>\n')
    write(f"top_{key}.svg", body, TOP_W, TOP_H)


def side_view(key, t):
    L = t["length"]
    s = SCALE
    x0 = (SIDE_W - L * s) / 2
    ground = SIDE_H - 6
    X = lambda m: x0 + m * s
    Z = lambda m: ground - m * s  # height above ground, up
    belly = 1.9
    top = belly + 4.14
    mid = (belly + top) / 2
    stroke = dict(stroke=INK, stroke_width="1", stroke_linejoin="round")
    body = view_panel(SIDE_W, SIDE_H)
    body += f'<line x1="8" y1="{f(ground+0.5)}" x2="{SIDE_W-8}" y2="{f(ground+0.5)}" stroke="#9fb3c8"/>\n'

    # fin
    fin_le = L - 9.6
    body += poly([(X(fin_le), Z(top - 0.3)), (X(fin_le + 5.2), Z(TAIL_HEIGHT)), (X(fin_le + 7.6), Z(TAIL_HEIGHT)),
                  (X(L - 0.6), Z(top - 0.4))], fill=t["accent"], **stroke)

    # landing gear
    wing_le = 0.355 * L
    for gx in (2.6, wing_le + 4.6):
        body += (f'<line x1="{f(X(gx))}" y1="{f(Z(belly))}" x2="{f(X(gx))}" y2="{f(Z(0.55))}" '
                 f'stroke="{INK}" stroke-width="1.6"/>\n')
        body += (f'<circle cx="{f(X(gx))}" cy="{f(Z(0.55))}" r="{f(0.55*s)}" fill="#3b4a5c"/>\n')

    # fuselage
    nose = 4.0
    cone = 10.0
    d = (f"M {f(X(0))},{f(Z(mid - 0.5))} "
         f"C {f(X(0.1))},{f(Z(top - 0.8))} {f(X(1.8))},{f(Z(top))} {f(X(nose))},{f(Z(top))} "
         f"L {f(X(L-cone))},{f(Z(top))} "
         f"C {f(X(L-cone*0.5))},{f(Z(top))} {f(X(L-1.0))},{f(Z(top-0.2))} {f(X(L))},{f(Z(top-0.6))} "
         f"L {f(X(L))},{f(Z(top-1.5))} "
         f"C {f(X(L-3.0))},{f(Z(top-2.0))} {f(X(L-cone*0.6))},{f(Z(belly))} {f(X(L-cone*1.05))},{f(Z(belly))} "
         f"L {f(X(nose))},{f(Z(belly))} "
         f"C {f(X(1.5))},{f(Z(belly))} {f(X(0.2))},{f(Z(mid - 1.2))} {f(X(0))},{f(Z(mid - 0.5))} Z")
    body += f'<path d="{d}" fill="#fbfcfe" stroke="{INK}" stroke-width="1.1" stroke-linejoin="round"/>\n'
    # cheat line and windows
    body += (f'<line x1="{f(X(3.2))}" y1="{f(Z(mid - 0.55))}" x2="{f(X(L-cone*0.9))}" y2="{f(Z(mid - 0.55))}" '
             f'stroke="{t["accent"]}" stroke-width="2"/>\n')
    body += (f'<line x1="{f(X(4.2))}" y1="{f(Z(mid + 0.75))}" x2="{f(X(L-cone*1.05))}" y2="{f(Z(mid + 0.75))}" '
             f'stroke="{NAVY}" stroke-width="2" stroke-dasharray="1.6 1.9"/>\n')
    body += (f'<path d="M {f(X(0.7))},{f(Z(mid + 0.6))} L {f(X(1.7))},{f(Z(mid + 1.15))} L {f(X(2.5))},{f(Z(mid + 1.15))} '
             f'L {f(X(2.5))},{f(Z(mid + 0.6))} Z" fill="{NAVY}"/>\n')
    # wing root and engine
    body += poly([(X(wing_le), Z(belly + 0.9)), (X(wing_le + 7.0), Z(belly + 1.2)), (X(wing_le + 7.4), Z(belly + 0.8)),
                  (X(wing_le + 0.3), Z(belly + 0.5))], fill="#dbe4ee", **stroke)
    body += (f'<rect x="{f(X(wing_le - 2.4))}" y="{f(Z(belly + 0.3))}" width="{f(4.8*s)}" height="{f(1.9*s)}" '
             f'rx="{f(0.9*s)}" fill="#b8c5d3" stroke="{INK}" stroke-width="1"/>\n')

    # holds below the cabin floor, forward and aft of the wing box
    fwd = (0.135 * L, 0.33 * L)
    aft = (0.56 * L, 0.755 * L)
    bar_h = 1.3
    for bar_id, (a, b) in (("bar-forward", fwd), ("bar-aft", aft)):
        body += (f'<rect id="{bar_id}" x="{f(X(a))}" y="{f(Z(belly + 0.3 + bar_h))}" width="{f((b-a)*s)}" '
                 f'height="{f(bar_h*s)}" fill="#000000" fill-opacity="0.08"/>\n')
    write(f"side_{key}.svg", body, SIDE_W, SIDE_H)


def selector_image(key, t):
    w, h = 200, 65
    body = banner_background(w, h, t["accent"], "bg")
    body += (f'<text x="14" y="38" font-family="{FONT}" font-size="27" font-weight="bold" '
             f'fill="#ffffff">{t["label"]}</text>\n')
    body += (f'<text x="15" y="53" font-family="{FONT}" font-size="10" fill="#ffffff" '
             f'fill-opacity="0.75">{t["sub"]}</text>\n')
    # a side silhouette on the common scale: the longer the type, the longer the shape
    s = 1.95
    L = t["length"]
    x0 = w - 10 - L * s
    base = 40
    X = lambda m: x0 + m * s
    Z = lambda m: base - m * s
    d = (f"M {f(X(0))},{f(Z(0.4))} C {f(X(0.3))},{f(Z(2.6))} {f(X(2))},{f(Z(3.2))} {f(X(4))},{f(Z(3.2))} "
         f"L {f(X(L-9.6))},{f(Z(3.2))} L {f(X(L-4.4))},{f(Z(9.6))} L {f(X(L-2.0))},{f(Z(9.6))} "
         f"L {f(X(L-0.5))},{f(Z(2.6))} L {f(X(L))},{f(Z(1.8))} "
         f"C {f(X(L-4))},{f(Z(0.6))} {f(X(L-8))},{f(Z(-0.9))} {f(X(L-11))},{f(Z(-0.9))} "
         f"L {f(X(4))},{f(Z(-0.9))} C {f(X(1.5))},{f(Z(-0.9))} {f(X(0.2))},{f(Z(-0.3))} {f(X(0))},{f(Z(0.4))} Z")
    body += f'<path d="{d}" fill="#ffffff" fill-opacity="0.92"/>\n'
    body += (f'<rect x="{f(X(0.355*L - 2.2))}" y="{f(Z(-0.5))}" width="{f(4.4*s)}" height="{f(1.8*s)}" '
             f'rx="1.5" fill="#ffffff" fill-opacity="0.92"/>\n')
    body += (f'<line x1="{f(X(3.5))}" y1="{f(Z(1.4))}" x2="{f(X(L-10.5))}" y2="{f(Z(1.4))}" '
             f'stroke="{t["accent"]}" stroke-width="1.6"/>\n')
    write(f"select_{key}.svg", body, w, h)


TANKS_W, TANKS_H = 480, 140


def fuel_wings():
    """Front view of the wings behind the fuel planner's tank boxes: the wing
    tips highest, the fuselage (center tank) lowest."""
    w, h = TANKS_W, TANKS_H
    cx, cy = w / 2, 100
    body = view_panel(w, h)
    for side in (-1, 1):
        root = (cx + side * 24, cy - 6)
        tip = (cx + side * (w / 2 - 14), cy - 62)
        body += poly([(root[0], root[1] - 5), (tip[0], tip[1] - 2), (tip[0], tip[1] + 3), (root[0], root[1] + 6)],
                     fill="#dbe4ee", stroke=INK, stroke_width="1", stroke_linejoin="round")
        # engine under the inner wing
        ex = cx + side * 92
        ey = cy - 6 - (92 - 24) / (w / 2 - 14 - 24) * 56 + 15
        body += f'<circle cx="{f(ex)}" cy="{f(ey)}" r="11" fill="#b8c5d3" stroke="{INK}"/>\n'
        body += f'<circle cx="{f(ex)}" cy="{f(ey)}" r="6" fill="#8797a8"/>\n'
        # fin-tip device, tall enough to stand clear above the outer tank box
        body += (f'<line x1="{f(tip[0])}" y1="{f(tip[1])}" x2="{f(tip[0])}" y2="{f(tip[1] - 22)}" '
                 f'stroke="{INK}" stroke-width="2" stroke-linecap="round"/>\n')
    body += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="27" fill="#fbfcfe" stroke="{INK}" stroke-width="1.1"/>\n'
    body += (f'<line x1="{f(cx)}" y1="{f(cy - 27)}" x2="{f(cx)}" y2="{f(cy - 52)}" stroke="{INK}" '
             f'stroke-width="3" stroke-linecap="round"/>\n')
    write("fuel_wings.svg", body, w, h)


def app_icon():
    w = h = 256
    body = (
        '<defs><linearGradient id="bg" x1="0" y1="0" x2="1" y2="1">'
        f'<stop offset="0" stop-color="{NAVY_LIGHT}"/><stop offset="1" stop-color="{NAVY_DARK}"/></linearGradient></defs>\n'
        '<rect x="8" y="8" width="240" height="240" rx="52" fill="url(#bg)"/>\n'
        # a gauge arc with an amber segment
        '<path d="M 58,186 A 86,86 0 1 1 198,186" fill="none" stroke="#ffffff" stroke-opacity="0.22" '
        'stroke-width="16" stroke-linecap="round"/>\n'
        '<path d="M 58,186 A 86,86 0 0 1 86,58" fill="none" stroke="#f2a541" stroke-width="16" '
        'stroke-linecap="round"/>\n'
        f'<g transform="translate(128,132) scale(3.3) translate(-24,-24)">{glyph_plane()}</g>\n'
    )
    write("app_icon.svg", body, w, h)


def main():
    os.makedirs(OUT, exist_ok=True)
    menu_banner("menu_configuration.svg", "Configuration", "#3fb6a8", glyph_configuration())
    menu_banner("menu_load_manager.svg", "Load Manager", "#f2a541", glyph_load())
    menu_banner("menu_fuel_planner.svg", "Fuel Planner", "#4cc9f0", glyph_fuel())
    menu_banner("menu_key_config.svg", "Key Config", "#9b8cf2", glyph_keys())
    header_banner("load_manager_header.svg", "Load Manager", "Passengers, cargo and zero fuel weight", "#f2a541",
                  glyph_load())
    header_banner("config_header.svg", "Configuration", "Aircraft options for the next flight", "#3fb6a8",
                  glyph_configuration())
    for key, t in TYPES.items():
        top_view(key, t)
        side_view(key, t)
        selector_image(key, t)
    fuel_wings()
    app_icon()


if __name__ == "__main__":
    main()
