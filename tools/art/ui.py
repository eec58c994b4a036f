"""Buttons, icons, panels, level boxes, hunt objects and the title."""
import math

from svg import (SLOT_INNER, S, Doc, smooth, sym, add, sub, mul, lerp, shade, line, light, mix, f, pt, poly, star_d, heart_d,
                 flower_svg, ellipse_pts, pat_dots, pat_stripes)

# The game's faces (Debian's fonts-comfortaa and fonts-quicksand), also where art is lettered.
DISPLAY_FACE, BODY_FACE = 'Comfortaa', 'Quicksand'

PINK = '#f7a8c8'
PINK_D = '#e27aa6'
LILAC = '#c9b5ec'
MINT = '#a8e3d3'
CREAM = '#fff7ef'
PLUM = '#6b3f63'
GOLD = '#f2c65e'
SKY = '#9fd0f0'


def rrect(x, y, w, h, r):
    return ('M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s Z'
            % (f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r), f(x + w - r),
               f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r), f(x + r), f(y)))


def soft_light(doc, top, bottom, y0, y1):
    """A vertical gradient from `top` to `bottom` between two heights (the UI's painted light)."""
    i = doc.uid('g')
    doc.define('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">'
               '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
               % (i, f(y0), f(y1), top, bottom))
    return i


def pill(doc, x, y, w, h, c, border='#ffffff', bw=6):
    """A glossy flat pill: darker lip at the bottom, a light band on top, white rim."""
    r = h / 2
    doc.add('<path d="%s" fill="%s"/>' % (rrect(x, y + 6, w, h - 6, r - 3), shade(c, 0.25)))
    # painted, not flat: lit from above, a little deeper towards the lip
    g = soft_light(doc, light(c, 0.22), shade(c, 0.06), y, y + h - 8)
    doc.add('<path d="%s" fill="url(#%s)"/>' % (rrect(x, y, w, h - 8, r - 4), g))
    doc.add('<path d="%s" fill="%s" opacity="0.55"/>' % (rrect(x + r * 0.5, y + h * 0.1, w - r, h * 0.28, h * 0.14),
                                                         light(c, 0.7)))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (rrect(x + bw / 2, y + bw / 2, w - bw, h - bw, r - bw / 2),
                                                                         border, f(bw)))


def round_button(doc, size, c, glyph=None):
    r = size / 2
    cx = cy = r
    doc.circle((cx, cy + 4), r - 4, shade(c, 0.28))
    doc.circle((cx, cy), r - 6, c)
    doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.5"/>'
            % (f(cx), f(cy - r * 0.42), f(r * 0.5), f(r * 0.2), light(c, 0.75)))
    doc.circle((cx, cy), r - 7, 'none', '#ffffff', 5)
    if glyph:
        glyph(doc, cx, cy, r)


def white_stroke_glyph(doc, d, w=10):
    doc.stroke(d, PLUM, w + 5, opacity=0.25)
    doc.stroke(d, '#ffffff', w)


def doc_button():
    doc = Doc(420, 130, 'Button')
    pill(doc, 4, 4, 412, 122, PINK)
    return doc


def doc_button_small():
    doc = Doc(260, 100, 'Small button')
    pill(doc, 3, 3, 254, 94, LILAC, bw=5)
    return doc


def doc_button_green():
    doc = Doc(420, 130, 'Button, mint')
    pill(doc, 4, 4, 412, 122, '#8fd6b9')
    return doc


def arrow(doc, cx, cy, r, left):
    s = -1 if left else 1
    d = 'M%s L%s L%s' % (pt((cx - s * r * 0.18, cy - r * 0.38)), pt((cx + s * r * 0.22, cy)), pt((cx - s * r * 0.18, cy + r * 0.38)))
    white_stroke_glyph(doc, d, r * 0.2)


def doc_arrow(left):
    doc = Doc(120, 120, 'Arrow')
    round_button(doc, 120, LILAC, lambda d, x, y, r: arrow(d, x, y, r, left))
    return doc


def camera(doc, cx, cy, r):
    w, h = r * 1.1, r * 0.75
    body = rrect(cx - w / 2, cy - h / 2 + r * 0.06, w, h, r * 0.14)
    doc.add('<path d="%s" fill="#ffffff"/>' % body)
    doc.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - w * 0.2, cy - h / 2 - r * 0.1, w * 0.4, r * 0.2, r * 0.06))
    doc.circle((cx, cy + r * 0.06), r * 0.26, shade(PINK, 0.2))
    doc.circle((cx, cy + r * 0.06), r * 0.17, '#ffffff')
    doc.circle((cx, cy + r * 0.06), r * 0.1, PLUM)
    doc.circle((cx + w * 0.34, cy - h * 0.22), r * 0.06, GOLD)


def doc_camera():
    doc = Doc(140, 140, 'Camera')
    round_button(doc, 140, PINK, camera)
    return doc


def gear(doc, cx, cy, r):
    pts_ = []
    n = 8
    for i in range(n * 4):
        a = 2 * math.pi * i / (n * 4)
        rr = r * (0.56 if (i % 4) in (0, 1) else 0.42)
        pts_.append((cx + rr * math.cos(a + 0.2), cy + rr * math.sin(a + 0.2)))
    d = poly(pts_) + ' M%s,%s m-%s,0 a%s,%s 0 1 0 %s,0 a%s,%s 0 1 0 -%s,0' % (
        f(cx), f(cy), f(r * 0.18), f(r * 0.18), f(r * 0.18), f(r * 0.36), f(r * 0.18), f(r * 0.18), f(r * 0.36))
    doc.add('<path d="%s" fill="#ffffff" fill-rule="evenodd"/>' % d)


def doc_settings():
    doc = Doc(140, 140, 'Settings')
    round_button(doc, 140, LILAC, gear)
    return doc


def doc_close():
    doc = Doc(100, 100, 'Close')
    def g(d, cx, cy, r):
        k = r * 0.3
        white_stroke_glyph(d, 'M%s L%s M%s L%s' % (pt((cx - k, cy - k)), pt((cx + k, cy + k)), pt((cx + k, cy - k)),
                                                   pt((cx - k, cy + k))), r * 0.2)
    round_button(doc, 100, '#f48fa8', g)
    return doc


def bulb(doc, cx, cy, r):
    d = smooth([(cx, cy - r * 0.55), (cx + r * 0.38, cy - r * 0.25), (cx + r * 0.22, cy + r * 0.15),
                S(cx + r * 0.16, cy + r * 0.3), S(cx - r * 0.16, cy + r * 0.3), (cx - r * 0.22, cy + r * 0.15),
                (cx - r * 0.38, cy - r * 0.25)])
    doc.add('<path d="%s" fill="#fff4b8" stroke="#ffffff" stroke-width="3"/>' % d)
    doc.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - r * 0.16, cy + r * 0.33, r * 0.32, r * 0.2, r * 0.06))
    doc.stroke('M%s L%s' % (pt((cx - r * 0.1, cy + r * 0.6)), pt((cx + r * 0.1, cy + r * 0.6))), '#ffffff', r * 0.08)
    doc.stroke('M%s Q%s %s' % (pt((cx - r * 0.18, cy - r * 0.3)), pt((cx - r * 0.18, cy - r * 0.45)),
                               pt((cx - r * 0.02, cy - r * 0.47))), '#ffffff', r * 0.06)
    for a in (-150, -110, -70, -30):
        p1 = (cx + r * 0.55 * math.cos(math.radians(a)), cy - r * 0.1 + r * 0.55 * math.sin(math.radians(a)))
        p2 = (cx + r * 0.72 * math.cos(math.radians(a)), cy - r * 0.1 + r * 0.72 * math.sin(math.radians(a)))
        doc.stroke('M%s L%s' % (pt(p1), pt(p2)), '#fff4b8', r * 0.07)


def doc_hint():
    doc = Doc(140, 140, 'Hint')
    round_button(doc, 140, '#ffc86b', bulb)
    return doc


def doc_next():
    doc = Doc(220, 130, 'Next')
    pill(doc, 4, 4, 212, 122, '#8fd6b9')
    d = 'M%s L%s L%s M%s L%s' % (pt((120, 38)), pt((148, 63)), pt((120, 88)), pt((66, 63)), pt((146, 63)))
    white_stroke_glyph(doc, d, 14)
    return doc


def doc_back():
    doc = Doc(140, 140, 'Back')
    def g(d, cx, cy, r):
        p = 'M%s L%s L%s M%s Q%s %s Q%s %s' % (
            pt((cx - r * 0.1, cy - r * 0.45)), pt((cx - r * 0.4, cy - r * 0.18)), pt((cx - r * 0.1, cy + r * 0.1)),
            pt((cx - r * 0.36, cy - r * 0.18)), pt((cx + r * 0.42, cy - r * 0.22)), pt((cx + r * 0.36, cy + r * 0.18)),
            pt((cx + r * 0.3, cy + r * 0.5)), pt((cx - r * 0.1, cy + r * 0.46)))
        white_stroke_glyph(d, p, r * 0.16)
    round_button(doc, 140, LILAC, g)
    return doc


def doc_star():
    doc = Doc(96, 96, 'Star')
    d = star_d((48, 51), 44, 20)
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (d, '#ffd166', '#e8a93a'))
    doc.add('<path d="%s" fill="#fff3c4" opacity="0.8"/>' % star_d((42, 44), 16, 7))
    return doc


def doc_rate():
    doc = Doc(140, 140, 'Rate')
    def g(d, cx, cy, r):
        d.add('<path d="%s" fill="#ffd166" stroke="#ffffff" stroke-width="4" stroke-linejoin="round"/>'
              % star_d((cx, cy + 3), r * 0.55, r * 0.25))
    round_button(doc, 140, PINK, g)
    return doc


def doc_more():
    doc = Doc(140, 140, 'More games')
    def g(d, cx, cy, r):
        k = r * 0.24
        for i, c in enumerate(('#ffffff', '#fff4b8', '#ffffff', '#ffffff')):
            x = cx + (-1 if i % 2 == 0 else 1) * k * 1.1
            y = cy + (-1 if i < 2 else 1) * k * 1.1
            d.add('<path d="%s" fill="%s"/>' % (rrect(x - k * 0.85, y - k * 0.85, k * 1.7, k * 1.7, k * 0.45), c))
        d.add('<path d="%s" fill="%s"/>' % (heart_d((cx + k * 1.1, cy - k * 1.1), k * 0.45), PINK_D))
    round_button(doc, 140, MINT, g)
    return doc


def doc_policy():
    doc = Doc(140, 140, 'Privacy policy')
    def g(d, cx, cy, r):
        sh = smooth([S(cx, cy - r * 0.52), (cx + r * 0.42, cy - r * 0.36), (cx + r * 0.36, cy + r * 0.12), S(cx, cy + r * 0.56),
                     (cx - r * 0.36, cy + r * 0.12), S(cx - r * 0.42, cy - r * 0.36)])
        d.add('<path d="%s" fill="#ffffff"/>' % sh)
        white_stroke_glyph(d, 'M%s L%s L%s' % (pt((cx - r * 0.17, cy)), pt((cx - r * 0.03, cy + r * 0.14)),
                                               pt((cx + r * 0.2, cy - r * 0.14))), 1)
        d.stroke('M%s L%s L%s' % (pt((cx - r * 0.17, cy)), pt((cx - r * 0.03, cy + r * 0.14)), pt((cx + r * 0.2, cy - r * 0.14))),
                 '#8fd6b9', r * 0.1)
    round_button(doc, 140, SKY, g)
    return doc


def doc_flash():
    doc = Doc(64, 64, 'Flash')
    doc.add('<rect width="64" height="64" fill="#ffffff"/>')
    return doc


def doc_dialog():
    doc = Doc(900, 560, 'Dialog')
    doc.add('<path d="%s" fill="%s" opacity="0.35"/>' % (rrect(14, 22, 880, 532, 56), PLUM))
    doc.add('<path d="%s" fill="%s"/>' % (rrect(8, 8, 884, 530, 54), PINK))
    g = soft_light(doc, '#fffdf8', mix(CREAM, PINK, 0.12), 26, 520)
    doc.add('<path d="%s" fill="url(#%s)"/>' % (rrect(26, 26, 848, 494, 40), g))
    dp = pat_dots(doc, '#fbe3ec', 4, 34)
    doc.add('<path d="%s" fill="url(#%s)"/>' % (rrect(26, 26, 848, 494, 40), dp))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-dasharray="10 8"/>'
            % (rrect(40, 40, 820, 466, 30), light(PINK_D, 0.3)))
    for x, y in ((70, 70), (830, 70), (70, 476), (830, 476)):
        doc.add('<path d="%s" fill="%s"/>' % (heart_d((x, y), 9), PINK))
    return doc


def doc_panel(w, h, title, c=PINK):
    doc = Doc(w, h, title)
    r = min(60, h * 0.2)
    doc.add('<path d="%s" fill="%s" opacity="0.25"/>' % (rrect(10, 16, w - 16, h - 20, r), PLUM))
    g = soft_light(doc, '#ffffff', mix('#ffffff', c, 0.1), 6, h - 14)
    doc.add('<path d="%s" fill="url(#%s)" opacity="0.9"/>' % (rrect(6, 6, w - 16, h - 20, r), g))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="8"/>' % (rrect(10, 10, w - 24, h - 28, r - 4), c))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-dasharray="9 8"/>'
            % (rrect(24, 24, w - 52, h - 56, r - 14), light(c, 0.2)))
    return doc


def doc_item_slot():
    doc = Doc(160, 160, 'Item slot')
    doc.add('<path d="%s" fill="%s"/>' % (rrect(6, 10, 148, 146, 34), shade(LILAC, 0.15)))
    doc.add('<path d="%s" fill="%s"/>' % (rrect(6, 6, 148, 142, 34), '#ffffff'))
    doc.add('<path d="%s" fill="%s"/>' % (rrect(*SLOT_INNER), '#fbf4ff'))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rrect(8.5, 8.5, 143, 137, 32), LILAC))
    return doc


def doc_box(open_):
    # A closed box is "not now" rather than locked: the same box, wrapped, in faded colours and
    # asleep.
    doc = Doc(380, 380, 'Level box, open' if open_ else 'Level box, closed')
    c = PINK if open_ else '#d6cfe2'
    rib = '#ffe08a' if open_ else '#f1eef6'
    doc.ellipse((190, 344), 140, 22, PLUM, opacity=0.18)
    # box body
    body = rrect(70, 170, 240, 176, 18)
    dp = pat_dots(doc, light(c, 0.45), 6, 34)
    doc.shape(body, c, None, 5, pattern=dp, shades=[('M240,160 L320,160 L320,350 L240,350Z', shade(c, 0.1))])
    doc.add('<rect x="172" y="170" width="36" height="176" fill="%s" stroke="%s" stroke-width="4"/>' % (rib, line(rib)))
    if open_:
        # the lid floats up, tilted, and a heart with sparkles rises out of the box
        doc.circle((190, 150), 96, '#fff4b8', opacity=0.55)
        doc.add('<path d="%s" fill="%s" stroke="#ffffff" stroke-width="6"/>' % (heart_d((190, 160), 46), PINK_D))
        doc.ellipse((176, 140), 12, 7, '#ffffff', opacity=0.6)
        buf = doc.capture()
        doc.shape(rrect(56, 40, 268, 58, 16), c, None, 5, shades=[('M56,70 L330,70 L330,100 L56,100Z', shade(c, 0.1))])
        doc.add('<rect x="172" y="40" width="36" height="58" fill="%s" stroke="%s" stroke-width="4"/>' % (rib, line(rib)))
        doc.release()
        doc.add('<g transform="rotate(-14 190 70) translate(-40,-10)">%s</g>' % ''.join(buf))
        for x, y, r in ((312, 120, 20), (64, 120, 14), (300, 40, 12), (96, 36, 10), (340, 200, 9)):
            doc.add('<path d="%s" fill="#ffd166" stroke="#e8a93a" stroke-width="2.5"/>' % star_d((x, y), r, r * 0.45))
    else:
        doc.shape(rrect(56, 128, 268, 58, 16), c, None, 5, shades=[('M56,160 L330,160 L330,190 L56,190Z', shade(c, 0.1))])
        doc.add('<rect x="172" y="128" width="36" height="58" fill="%s" stroke="%s" stroke-width="4"/>' % (rib, line(rib)))
        bow = smooth([(190, 128), (150, 88), (130, 110), S(150, 130)]) + smooth([(190, 128), (230, 88), (250, 110), S(230, 130)])
        doc.shape(bow, rib, None, 4)
        # a small "later" moon and two z's instead of a lock
        doc.add('<path d="M296,62 A30,30 0 1 0 326,102 A24,24 0 1 1 296,62 Z" fill="#ffffff" stroke="#b9aed0" stroke-width="4"'
                ' opacity="0.9"/>')
        for x, y, sz in ((250, 92, 26), (272, 60, 20)):
            doc.text(x, y, 'z', sz, '#a99cc4', family=DISPLAY_FACE)
    return doc


def doc_box_sparkles():
    # Twinkles over an open box; the map's box animation fades them in and out.
    doc = Doc(380, 380, 'Level box sparkles')
    for x, y, r in ((40, 230, 16), (342, 262, 14), (58, 96, 11), (334, 96, 18), (190, 18, 13), (26, 330, 9),
                    (356, 340, 10)):
        doc.add('<path d="%s" fill="#fff4c2" stroke="%s" stroke-width="4"/>' % (star_d((x, y), r * 1.3, r * 0.4, 4), PINK_D))
    return doc


# ---------------------------------------------------------------- tab icons

def tab_icon(title, draw, c):
    doc = Doc(120, 120, title)
    round_button(doc, 120, c)
    draw(doc)
    return doc


def ic_hair(doc):
    d = smooth([(60, 24), (86, 34), (96, 62), S(92, 96), (80, 76), (76, 52), (60, 44), (44, 52), (40, 76), S(28, 96),
                (24, 62), (34, 34)])
    doc.shape(d, '#a0654f', '#ffffff', 3)
    doc.add(flower_svg(80, 40, 9, '#ffffff', '#f7a8c8'))


def ic_makeup(doc):
    doc.shape(rrect(46, 62, 28, 36, 5), '#ffffff', None, 3)
    doc.shape(rrect(50, 44, 20, 22, 3), '#f2c65e', None, 2.5)
    doc.shape(smooth([S(51, 46), (54, 26), S(69, 20), S(69, 46)]), '#e23a6e', None, 2.5)


def ic_skirt(doc):
    d = smooth([S(44, 36), S(76, 36), S(94, 90), (60, 96), S(26, 90)])
    doc.shape(d, '#ffffff', PINK_D, 3)
    doc.add('<rect x="42" y="30" width="36" height="10" rx="3" fill="%s"/>' % PINK_D)


def ic_husa(doc):
    d = smooth([S(44, 40), S(76, 40), S(98, 96)] + [(86, 100), (74, 94), (60, 100), (46, 94), (34, 100)] + [S(22, 96)])
    doc.add('<path d="%s" fill="#ffffff" opacity="0.8" stroke="#ffffff" stroke-width="3"/>' % d)
    from garments import small_bow  # noqa: F401 (shapes only)
    bow = smooth([(60, 36), (40, 22), (34, 40), S(44, 50)]) + smooth([(60, 36), (80, 22), (86, 40), S(76, 50)])
    doc.shape(bow, PINK_D, '#ffffff', 3)
    doc.circle((60, 37), 6, '#ffffff')


def ic_blouse(doc):
    d = smooth([S(46, 28), (60, 36), S(74, 28), S(98, 44), S(90, 60), S(82, 54), S(82, 94), S(38, 94), S(38, 54),
                S(30, 60), S(22, 44)])
    doc.shape(d, '#ffffff', None, 3)
    doc.circle((60, 56), 4, PINK_D)
    doc.circle((60, 72), 4, PINK_D)


def ic_corset(doc):
    d = smooth([S(38, 34), (50, 28), (60, 34), (70, 28), S(82, 34), S(78, 64), S(84, 96), S(36, 96), S(42, 64)])
    doc.shape(d, '#ffffff', None, 3)
    for y in (44, 58, 72, 86):
        doc.stroke('M54,%d L66,%d M66,%d L54,%d' % (y, y + 10, y, y + 10), PINK_D, 3)


def ic_jacket(doc):
    for s in (-1, 1):
        d = smooth([S(60 + s * 8, 26), S(60 + s * 30, 36), S(60 + s * 40, 92), S(60 + s * 10, 94), S(60 + s * 6, 60)])
        doc.shape(d, '#ffffff', None, 3)
    doc.circle((52, 70), 3.5, LILAC)
    doc.circle((52, 82), 3.5, LILAC)


def ic_acc(doc):
    doc.stroke('M34,36 Q60,92 86,36', '#ffffff', 5)
    doc.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="2"/>' % (heart_d((60, 76), 13), PINK_D))
    doc.circle((30, 30), 6, '#ffffff')
    doc.circle((90, 30), 6, '#ffffff')


def ic_dress(doc):
    d = smooth([S(50, 24), S(70, 24), S(74, 52), (90, 84), S(98, 98), S(22, 98), (30, 84), S(46, 52)])
    doc.shape(d, '#ffffff', None, 3)
    doc.add('<rect x="44" y="50" width="32" height="8" rx="3" fill="%s"/>' % PINK_D)


# ---------------------------------------------------------------- settings controls

def doc_slider_track():
    doc = Doc(600, 48, 'Slider track')
    doc.add('<path d="%s" fill="%s"/>' % (rrect(4, 8, 592, 34, 17), shade(LILAC, 0.1)))
    doc.add('<path d="%s" fill="#f6f0ff"/>' % rrect(8, 10, 584, 26, 13))
    return doc


def doc_slider_fill():
    doc = Doc(600, 48, 'Slider fill')
    doc.add('<path d="%s" fill="%s"/>' % (rrect(8, 10, 584, 26, 13), PINK))
    doc.add('<path d="%s" fill="#ffffff" opacity="0.45"/>' % rrect(20, 14, 560, 7, 3.5))
    return doc


def doc_knob():
    doc = Doc(72, 72, 'Slider knob')
    doc.circle((36, 39), 30, shade(PINK, 0.3))
    doc.circle((36, 36), 30, '#ffffff')
    doc.circle((36, 36), 20, PINK)
    doc.circle((30, 30), 6, '#ffffff', opacity=0.6)
    return doc


def doc_check(on):
    doc = Doc(80, 80, 'Check box on' if on else 'Check box off')
    doc.add('<path d="%s" fill="%s"/>' % (rrect(4, 8, 72, 68, 18), shade(LILAC, 0.2)))
    doc.add('<path d="%s" fill="#ffffff"/>' % rrect(4, 4, 72, 68, 18))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rrect(6.5, 6.5, 67, 63, 16), LILAC))
    if on:
        doc.stroke('M22,40 L35,53 L60,24', '#8fd6b9', 10)
    return doc


def doc_sound_icon(music):
    doc = Doc(100, 100, 'Music' if music else 'Sound')
    round_button(doc, 100, MINT)
    if music:
        doc.add('<path d="M40,30 L70,24 L70,64" fill="none" stroke="#ffffff" stroke-width="7" stroke-linejoin="round"/>')
        doc.ellipse((34, 66), 10, 8, '#ffffff')
        doc.ellipse((64, 64), 10, 8, '#ffffff')
        doc.stroke('M40,30 L40,66', '#ffffff', 7)
    else:
        doc.add('<path d="M26,42 H38 L54,28 V72 L38,58 H26 Z" fill="#ffffff"/>')
        doc.stroke('M62,38 Q70,50 62,62 M70,30 Q84,50 70,70', '#ffffff', 6)
    return doc


def doc_lock():
    doc = Doc(100, 100, 'Lock')
    doc.add('<path d="M34,48 V36 A16,16 0 0 1 66,36 V48" fill="none" stroke="#8c7aa8" stroke-width="8"/>')
    doc.shape(rrect(24, 44, 52, 44, 10), GOLD, None, 4)
    doc.circle((50, 62), 6, PLUM)
    return doc


# ---------------------------------------------------------------- hunt objects

def hunt_ribbon():
    doc = Doc(140, 140, 'Ribbon')
    c = '#f59cc0'  # the blanket's pink
    for s in (-1, 1):
        tail = smooth([(70, 70), (70 + s * 24, 100), S(70 + s * 36, 126), (70 + s * 22, 120), S(70 + s * 12, 130),
                       (70 + s * 8, 96)])
        doc.shape(tail, shade(c, 0.08), None, 3)
        loop = smooth([(70, 66), (70 + s * 36, 24), (70 + s * 62, 36), (70 + s * 60, 76), (70 + s * 30, 84)])
        doc.shape(loop, c, None, 3, shades=[('M%s L%s L%s Z' % (pt((70, 66)), pt((70 + s * 60, 44)), pt((70 + s * 56, 70))),
                                            shade(c, 0.12))])
    doc.ellipse((70, 68), 13, 15, light(c, 0.2), line(c), 3)
    return doc


def hunt_shoe():
    doc = Doc(140, 140, 'Shoe')
    c = '#bca6e8'  # the pot's lilac
    d = smooth([S(18, 96), (20, 74), (40, 70), (70, 86), (98, 92), (122, 98), S(126, 110), S(20, 110)])
    doc.shape(d, c, None, 3, shades=[('M18,100 L128,100 L128,112 L18,112Z', shade(c, 0.18))])
    doc.add('<path d="M22,108 L14,130 L24,130 L32,108Z" fill="%s" stroke="%s" stroke-width="3"/>' % (shade(c, 0.2), line(c)))
    doc.ellipse((44, 80), 14, 6, shade(c, 0.3))
    doc.add(flower_svg(92, 90, 10, '#ffffff', '#ffd166'))
    return doc


def hunt_hat():
    doc = Doc(140, 140, 'Hat')
    c = '#f8ead6'  # the pillows' cream
    doc.ellipse((70, 92), 62, 20, c, line(c), 3)
    crown = smooth([S(36, 90), (38, 54), (70, 40), (102, 54), S(104, 90)])
    doc.shape(crown, c, None, 3, shades=[('M86,40 L110,40 L110,96 L86,96Z', shade(c, 0.1))])
    doc.add('<path d="M37,74 Q70,84 103,74 L104,88 Q70,98 36,88Z" fill="#f7a8c8" stroke="%s" stroke-width="2.5"/>' % line('#f7a8c8'))
    doc.add(flower_svg(50, 80, 10, '#ffffff', '#f2c65e'))
    return doc


def hunt_purse():
    doc = Doc(140, 140, 'Purse')
    c = '#9adcc9'  # the hat box's mint
    doc.add('<path d="M44,60 Q44,20 70,20 Q96,20 96,60" fill="none" stroke="%s" stroke-width="7"/>' % shade(c, 0.3))
    body = smooth([S(24, 60), S(116, 60), (112, 112), S(104, 124), S(36, 124), (28, 112)])
    doc.shape(body, c, None, 3, shades=[('M90,56 L120,56 L120,130 L90,130Z', shade(c, 0.1))])
    doc.add('<path d="M24,60 L116,60 L104,84 Q70,96 36,84 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (light(c, 0.2), line(c)))
    doc.circle((70, 86), 7, GOLD, line(GOLD), 2)
    return doc


def hunt_ringbox():
    doc = Doc(140, 140, 'Ring box')
    c = '#f3a0c2'  # the plant pot's pink
    doc.shape(rrect(24, 70, 92, 52, 10), c, None, 3, shades=[('M24,100 L118,100 L118,124 L24,124Z', shade(c, 0.12))])
    doc.add('<path d="M26,72 L30,40 Q70,26 110,40 L114,72 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (shade(c, 0.1), line(c)))
    doc.ellipse((70, 72), 30, 8, '#fff1f6', line(c), 2)
    doc.circle((70, 60), 14, 'none', GOLD, 5)
    d = smooth([(70, 36), (78, 44), S(70, 54), (62, 44)])
    doc.shape(d, '#9fe3ff', line('#9fe3ff'), 2)
    return doc


def hunt_glasses():
    doc = Doc(140, 140, 'Sunglasses')
    c = '#d9a877'  # the basket's straw
    for x in (40, 100):
        d = heart_d((x, 72), 22)
        doc.shape(d, '#8a6a8e', c, 5)
        doc.ellipse((x - 8, 62), 6, 3.5, '#ffffff', opacity=0.6)
    doc.stroke('M58,62 Q70,54 82,62', c, 5)
    doc.stroke('M18,62 L6,50 M122,62 L134,50', c, 5)
    return doc


def hunt_marker():
    doc = Doc(160, 160, 'Hint marker')
    # A dark edge on both sides of the gold ring, so it reads on white furniture and pale walls.
    doc.circle((80, 80), 70, '#fff4b8', opacity=0.25)
    doc.circle((80, 80), 62, 'none', PINK_D, 14)
    doc.circle((80, 80), 62, 'none', '#ffd166', 8)
    doc.circle((80, 80), 62, 'none', '#ffffff', 3)
    for a in range(0, 360, 45):
        p = (80 + 74 * math.cos(math.radians(a)), 80 + 74 * math.sin(math.radians(a)))
        doc.add('<path d="%s" fill="#ffffff"/>' % star_d(p, 6, 2.4, 4))
    return doc


# ---------------------------------------------------------------- title

def doc_title():
    doc = Doc(1200, 420, 'Title')
    # soft cloud plaque behind the letters
    cloud = smooth([(120, 300), (90, 230), (150, 160), (260, 130), (380, 90), (520, 100), (640, 70), (780, 96), (900, 90),
                    (1030, 140), (1110, 210), (1100, 290), (1000, 340), (820, 350), (600, 362), (380, 352), (220, 345)])
    doc.add('<path d="%s" fill="%s" opacity="0.3" transform="translate(6,10)"/>' % (cloud, PLUM))
    doc.add('<path d="%s" fill="#ffffff" stroke="%s" stroke-width="8"/>' % (cloud, PINK))
    # one name everywhere (the menu entry and the dialogs say "Dress Up" too), in the rounded display face
    g = doc.uid('g')
    doc.define('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
               '<stop offset="1" stop-color="%s"/></linearGradient>' % (g, light(PINK, 0.35), PINK_D))
    for fill, stroke, sw in ((PINK_D, '#ffffff', 24), (PINK_D, shade(PINK_D, 0.35), 9), ('url(#%s)' % g, None, 0)):
        doc.text(600, 262, 'Dress Up', 168, fill, stroke=stroke, sw=sw, spacing=2, family=DISPLAY_FACE)
    # a ribbon bow under the letters
    bow = smooth([(600, 318), (540, 286), (512, 318), S(540, 350)]) + smooth([(600, 318), (660, 286), (688, 318), S(660, 350)])
    doc.shape(bow, LILAC, '#ffffff', 5)
    doc.stroke('M585,326 L556,372 M615,326 L644,372', LILAC, 12)
    doc.circle((600, 318), 15, light(LILAC, 0.3), '#ffffff', 5)
    for x, y, r in ((110, 120, 34), (1090, 110, 28), (1010, 370, 20), (170, 370, 18), (640, 48, 22)):
        doc.add('<path d="%s" fill="#ffd166" stroke="#e8a93a" stroke-width="3"/>' % star_d((x, y), r, r * 0.45))
    doc.add('<path d="%s" fill="%s" stroke="#ffffff" stroke-width="4"/>' % (heart_d((240, 120), 20), PINK_D))
    return doc


def doc_ext_button(front, add, second):
    """An extension button's face, drawn over the item slot: the character's own portrait with
    the hair she gets (locks in front of the shoulders, or long hair behind them) and a badge
    saying whether the button puts it on (+) or takes it off (-)."""
    names = ('front' if front else 'back', 'on' if add else 'off', 'second' if second else 'main')
    doc = Doc(160, 160, 'Extension button: %s %s, %s character' % names)
    skin, edge = ('#c98d68', '#8d5a40') if second else ('#fddcc9', '#d79c86')
    hair = '#4f3026' if second else '#a0654f'
    hl = line(hair)
    cx, cy = 72, 64
    if not front:
        # long hair falling behind the head and shoulders
        doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.4"/>' % (
            smooth([(cx, 30), (cx + 30, 40), (cx + 36, 76), S(cx + 38, 124), (cx, 118), S(cx - 38, 124), (cx - 36, 76),
                    (cx - 30, 40)]), hair, hl))
    # shoulders and neck
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.4"/>' % (
        smooth([S(cx - 8, 86), (cx - 10, 98), (cx - 30, 104), S(cx - 40, 126), S(cx + 40, 126), (cx + 30, 104),
                (cx + 10, 98), S(cx + 8, 86)]), skin, edge))
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.4"/>' % (
        smooth(ellipse_pts((cx, cy), 22, 25, 14)), skin, edge))
    for ex in (-8, 8):
        doc.circle((cx + ex, cy + 3), 2.8, '#4b2d40')
    doc.stroke('M%s Q%s %s' % (pt((cx - 6, cy + 12)), pt((cx, cy + 16)), pt((cx + 6, cy + 12))), '#c36a70', 2)
    for ex in (-14, 14):
        doc.ellipse((cx + ex, cy + 10), 5, 3, '#f59aa3', opacity=0.4)
    # the hair on top
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.4"/>' % (
        smooth([(cx, 36), (cx + 20, 40), (cx + 25, 60), S(cx + 23, 70), (cx + 12, 52), (cx - 4, 48), (cx - 18, 56),
                S(cx - 23, 70), (cx - 25, 58), (cx - 20, 40)]), hair, hl))
    if front:
        # two locks in front of the shoulders
        for sd in (-1, 1):
            doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="2.4"/>' % (
                smooth([S(cx + sd * 20, 52), (cx + sd * 28, 76), (cx + sd * 26, 98), S(cx + sd * 30, 122),
                        (cx + sd * 18, 104), (cx + sd * 18, 80), S(cx + sd * 15, 62)]), hair, hl))
    # the badge: + puts the extension on, - takes it off
    bc = '#43b58f' if add else '#e8637f'
    bx, by = 112, 104
    doc.circle((bx, by + 2), 18, shade(bc, 0.25))
    doc.circle((bx, by), 18, bc, '#ffffff', 3.4)
    glyph = 'M%s,%s H%s' % (f(bx - 9), f(by), f(bx + 9))
    if add:
        glyph += ' M%s,%s V%s' % (f(bx), f(by - 9), f(by + 9))
    doc.add('<path d="%s" stroke="#ffffff" stroke-width="5" stroke-linecap="round" fill="none"/>' % glyph)
    return doc


def ext_buttons():
    out = []
    for second in (False, True):
        for front in (True, False):
            for add in (True, False):
                name = 'UI/Ext%s%s%s' % ('Front' if front else 'Back', 'On' if add else 'Off', '2' if second else '')
                out.append((name, lambda front=front, add=add, second=second: doc_ext_button(front, add, second)))
    return out


def doc_heading(label, w=640):
    """A small group heading on a wardrobe page: the word between two lines ending in dots."""
    doc = Doc(w, 48, 'Heading: ' + label)
    size = 30
    half = len(label) * size * 0.34 + 18    # about half the word's width, and a gap
    for x0, x1 in ((16, w / 2 - half), (w / 2 + half, w - 16)):
        doc.add('<path d="M%s,24 H%s" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (f(x0), f(x1), LILAC))
        doc.circle((x0 if x0 < w / 2 else x1, 24), 5, PINK)
    doc.text(w / 2, 35, label, size, PLUM, spacing=1, family=DISPLAY_FACE)
    return doc


HEADINGS = ('Necklaces', 'Earrings', 'Front', 'Back')


def catalogue():
    out = ext_buttons() + [('UI/Heading-' + h, lambda h=h: doc_heading(h, 300 if h in ('Front', 'Back') else 640))
                           for h in HEADINGS] + [
        ('UI/Title', doc_title), ('UI/Button', doc_button), ('UI/ButtonSmall', doc_button_small),
        ('UI/ButtonMint', doc_button_green),
        ('UI/ArrowLeft', lambda: doc_arrow(True)), ('UI/ArrowRight', lambda: doc_arrow(False)),
        ('UI/Camera', doc_camera), ('UI/Settings', doc_settings), ('UI/Close', doc_close), ('UI/Hint', doc_hint),
        ('UI/Next', doc_next), ('UI/Back', doc_back), ('UI/BoxOpen', lambda: doc_box(True)),
        ('UI/BoxClosed', lambda: doc_box(False)), ('UI/BoxSparkles', doc_box_sparkles), ('UI/Dialog', doc_dialog), ('UI/Flash', doc_flash),
        ('UI/Star', doc_star), ('UI/Rate', doc_rate), ('UI/More', doc_more), ('UI/Policy', doc_policy),
        ('UI/PagePanel', lambda: doc_panel(1000, 300, 'Page panel')),
        ('UI/Panel', lambda: doc_panel(900, 700, 'Panel', LILAC)),
        ('UI/ItemSlot', doc_item_slot),
        ('UI/Tab-Coafura', lambda: tab_icon('Hairstyles', ic_hair, PINK)),
        ('UI/Tab-Makeup', lambda: tab_icon('Makeup', ic_makeup, LILAC)),
        ('UI/Tab-Fusta', lambda: tab_icon('Skirts', ic_skirt, MINT)),
        ('UI/Tab-Husa', lambda: tab_icon('Skirt overlays', ic_husa, SKY)),
        ('UI/Tab-Bluza', lambda: tab_icon('Blouses', ic_blouse, PINK)),
        ('UI/Tab-Corset', lambda: tab_icon('Corsets', ic_corset, LILAC)),
        ('UI/Tab-Jacheta', lambda: tab_icon('Jackets', ic_jacket, MINT)),
        ('UI/Tab-Accesorii', lambda: tab_icon('Accessories', ic_acc, SKY)),
        ('UI/Tab-Rochie', lambda: tab_icon('Dresses', ic_dress, PINK)),
        ('UI/SliderTrack', doc_slider_track), ('UI/SliderFill', doc_slider_fill), ('UI/SliderKnob', doc_knob),
        ('UI/CheckOn', lambda: doc_check(True)), ('UI/CheckOff', lambda: doc_check(False)),
        ('UI/Music', lambda: doc_sound_icon(True)), ('UI/Sound', lambda: doc_sound_icon(False)),
        ('UI/Lock', doc_lock),
        ('Hunt/Object1', hunt_ribbon), ('Hunt/Object2', hunt_shoe), ('Hunt/Object3', hunt_hat),
        ('Hunt/Object4', hunt_purse), ('Hunt/Object5', hunt_ringbox), ('Hunt/Object6', hunt_glasses),
        ('Hunt/Marker', hunt_marker),
    ]
    return out
