"""Scene backgrounds (1920x1080), the house advert and the transition band."""
import math
import random

from svg import (S, Doc, smooth, sym, add, sub, mul, lerp, shade, line, light, mix, f, pt, poly, star_d, heart_d, _rgb,
                 flower_svg, ellipse_pts, pat_dots, pat_stripes, _pat)
from ui import rrect, PINK, PINK_D, LILAC, MINT, CREAM, PLUM, GOLD, SKY, pill, round_button, DISPLAY_FACE, BODY_FACE

W, H = 1920, 1080


def rect(doc, x, y, w, h, c, stroke=None, sw=4, rx=0, opacity=None):
    s = '' if stroke is None else ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    o = '' if opacity is None else ' opacity="%s"' % f(opacity)
    doc.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s%s/>' % (f(x), f(y), f(w), f(h), f(rx), c, s, o))


# Every room is painted past the 16:9 frame: E picture pixels above and below it (a 4:3 screen
# shows 180 of them). The frame and the two strips are cut from one drawing (framed()).
E = 240


def lin(doc, stops, x1, y1, x2, y2, spread='pad'):
    """A linear gradient in picture pixels; stops are (offset, colour, opacity)."""
    i = doc.uid('g')
    doc.define('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s" spreadMethod="%s">'
               '%s</linearGradient>'
               % (i, f(x1), f(y1), f(x2), f(y2), spread, ''.join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                                                           % (f(o), c, f(a)) for o, c, a in stops)))
    return i


def glow(doc, cx, cy, rx, ry, c, a=0.5, core=0.0):
    """A soft pool of light (or shadow) fading to nothing at its rim."""
    i = doc.uid('g')
    doc.define('<radialGradient id="%s"><stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
               '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (i, f(core), c, f(a), c))
    doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>' % (f(cx), f(cy), f(rx), f(ry), i))


def grain(doc, box, seed, opacity=0.1, freq='0.006 0.009', tone='#ffffff'):
    """Soft mottling, as of paint on paper, over a box."""
    x, y, w, h = box
    i = doc.uid('t')
    r = _rgb(tone)
    doc.define('<filter id="%s" x="%s" y="%s" width="%s" height="%s" filterUnits="userSpaceOnUse">'
               '<feTurbulence type="fractalNoise" baseFrequency="%s" numOctaves="2" seed="%d"/>'
               '<feColorMatrix type="matrix" values="0 0 0 0 %s 0 0 0 0 %s 0 0 0 0 %s 1.6 0 0 0 -0.55"/></filter>'
               % (i, f(x), f(y), f(w), f(h), freq, seed, f(r[0] / 255), f(r[1] / 255), f(r[2] / 255)))
    doc.add('<rect x="%s" y="%s" width="%s" height="%s" filter="url(#%s)" opacity="%s"/>'
            % (f(x), f(y), f(w), f(h), i, f(opacity)))


def wallpaper(doc, c, kind='stripes', y1=820, seed=1):
    rect(doc, 0, -E, W, y1 + E, c)
    if kind == 'stripes':
        p = pat_stripes(doc, light(c, 0.35), 34, 68, 90)
    elif kind == 'dots':
        p = pat_dots(doc, light(c, 0.45), 7, 64)
    elif kind == 'diamonds':
        p = _pat(doc, 80, 80, '<path d="M40,4 L76,40 L40,76 L4,40Z" fill="none" stroke="%s" stroke-width="3"/>'
                 '<circle cx="40" cy="40" r="5" fill="%s"/>' % (light(c, 0.4), light(c, 0.5)))
    elif kind == 'hearts':
        p = _pat(doc, 90, 90, '<path d="%s" fill="%s"/>' % (heart_d((22, 26), 8), light(c, 0.4)) +
                 '<path d="%s" fill="%s"/>' % (heart_d((67, 71), 8), light(c, 0.4)))
    else:
        p = _pat(doc, 110, 110, flower_svg(28, 30, 12, light(c, 0.45), light(c, 0.6), outline=False) +
                 flower_svg(83, 85, 10, light(c, 0.45), light(c, 0.6), outline=False))
    doc.add('<rect x="0" y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (-E, W, y1 + E, p))
    grain(doc, (0, -E, W, y1 + E), seed, 0.22)
    # the light falls from the middle of the room: the wall darkens towards the ceiling and the corners
    g = lin(doc, [(0, shade(c, 0.35), 0.55), (0.3, shade(c, 0.2), 0.12), (0.75, c, 0), (1, shade(c, 0.3), 0.22)],
            0, -E, 0, y1)
    doc.add('<rect x="0" y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (-E, W, y1 + E, g))
    g = lin(doc, [(0, shade(c, 0.3), 0.3), (0.22, c, 0), (0.78, c, 0), (1, shade(c, 0.3), 0.3)], 0, 0, W, 0)
    doc.add('<rect x="0" y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (-E, W, y1 + E, g))
    glow(doc, W / 2, y1 * 0.45, 1100, 640, '#ffffff', 0.32)
    # cornice and a strip of ceiling, seen on screens taller than 16:9
    g = lin(doc, [(0, light(c, 0.3), 1), (1, light(c, 0.65), 1)], 0, -E, 0, -E + 70)
    rect(doc, 0, -E, W, 70, 'url(#%s)' % g)
    glow(doc, W / 2, -E + 20, 1000, 120, '#ffffff', 0.6)
    g = lin(doc, [(0, '#ffffff', 1), (0.45, light(c, 0.75), 1), (0.55, '#ffffff', 1), (1, light(c, 0.6), 1)],
            0, -E + 64, 0, -E + 98)
    rect(doc, 0, -E + 64, W, 34, 'url(#%s)' % g)
    rect(doc, 0, -E + 94, W, 10, shade(c, 0.18), opacity=0.7)
    g = lin(doc, [(0, shade(c, 0.3), 0.35), (1, c, 0)], 0, -E + 104, 0, -E + 170)
    rect(doc, 0, -E + 104, W, 66, 'url(#%s)' % g)
    # skirting board
    rect(doc, 0, y1 - 26, W, 30, '#ffffff')
    rect(doc, 0, y1 - 26, W, 8, '#ffffff')
    rect(doc, 0, y1 - 2, W, 6, shade(c, 0.2))
    g = lin(doc, [(0, shade(c, 0.3), 0.25), (1, c, 0)], 0, y1 - 60, 0, y1 - 26)
    rect(doc, 0, y1 - 60, W, 34, 'url(#%s)' % g)


def floor_boards(doc, c, y0=820, seed=2):
    rect(doc, 0, y0, W, H + E - y0, c)
    rows = list(range(y0 + 40, H + E, 64))
    for i, y in enumerate(rows):
        # each board a little lighter or darker than its neighbours
        rect(doc, 0, y - 64 if y - 64 > y0 else y0, W, 64 if y - 64 > y0 else y - y0, shade(c, 0.04 * ((i * 7) % 3)),
             opacity=0.5)
    grain(doc, (0, y0, W, H + E - y0), seed, 0.35, '0.0016 0.05', shade(c, 0.35))
    for i, y in enumerate(rows + [H + E]):
        doc.stroke('M0,%d H%d' % (y, W), shade(c, 0.14), 3)
        off = (i % 2) * 120
        for x in range(off, W, 240):
            doc.stroke('M%d,%d V%d' % (x, y - 64 if y - 64 > y0 else y0, y), shade(c, 0.12), 3)
    # light from the room's middle, darker towards the viewer
    g = lin(doc, [(0, '#ffffff', 0.25), (0.3, c, 0), (1, shade(c, 0.4), 0.4)], 0, y0, 0, H + E)
    rect(doc, 0, y0, W, H + E - y0, 'url(#%s)' % g)
    glow(doc, W / 2, y0 + 120, 900, 160, '#ffffff', 0.3)
    g = lin(doc, [(0, shade(c, 0.35), 0.45), (1, c, 0)], 0, y0, 0, y0 + 40)
    rect(doc, 0, y0, W, 40, 'url(#%s)' % g)


class framed:
    """One strip of a room drawn past the frame: the frame itself (0..H) or a strip above (y < 0)
    or below (y >= H), all cut from the same drawing."""

    def __init__(self, doc, y, h):
        self.doc, self.y, self.h = doc, y, h

    def svg(self, thumb=False):
        text = self.doc.svg(False)
        head = text.split('\n', 1)[0]
        new = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 %d %d %d">'
               % (W, self.h, self.y, W, self.h))
        return text.replace(head, new, 1)


def rug(doc, cx, cy, rx, ry, c, c2):
    doc.ellipse((cx, cy + 8), rx, ry, shade(c, 0.25), opacity=0.4)
    doc.ellipse((cx, cy), rx, ry, c)
    doc.ellipse((cx, cy), rx * 0.82, ry * 0.76, 'none', c2, 8)
    doc.ellipse((cx, cy), rx * 0.62, ry * 0.55, c2, opacity=0.5)
    # woven: a fine pattern and the light from above
    p = pat_dots(doc, light(c, 0.5), 2.4, 16, 0.7)
    doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>' % (f(cx), f(cy), f(rx * 0.8), f(ry * 0.74), p))
    g = lin(doc, [(0, '#ffffff', 0.3), (1, shade(c, 0.3), 0.3)], 0, cy - ry, 0, cy + ry)
    doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>' % (f(cx), f(cy), f(rx), f(ry), g))


def folds(doc, d, c, x0, width, opacity=0.3):
    """The light and shade of gathered fabric over a shape: vertical folds every `width`."""
    g = lin(doc, [(0, '#ffffff', opacity * 0.8), (0.5, c, 0), (1, shade(c, 0.45), opacity)], x0, 0, x0 + width, 0, 'reflect')
    doc.add('<path d="%s" fill="url(#%s)"/>' % (d, g))


def window(doc, x, y, w, h, sky='#bfe6fb', arch=True, frame='#ffffff', curtains=None, night=False):
    r = w / 2 if arch else 18
    outer = ('M%s,%s V%s A%s,%s 0 0 1 %s,%s V%s Z' % (f(x), f(y + h), f(y + r), f(r), f(r), f(x + w), f(y + r),
                                                     f(y + h))) if arch else rrect(x, y, w, h, r)
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="20"/>' % (outer, sky, frame))
    cid = doc.clip(outer)
    inner = ['<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x), f(y + h * 0.55), f(w), f(h), '#c7ecd8'),
             '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(x + w * 0.3), f(y + h * 0.72), f(w * 0.5),
                                                                       f(h * 0.22), '#a8dfc0'),
             '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(x + w * 0.85), f(y + h * 0.78), f(w * 0.55),
                                                                       f(h * 0.22), '#95d3b0')]
    for cx, cy, s in ((x + w * 0.28, y + h * 0.3, 1.0), (x + w * 0.72, y + h * 0.42, 0.7)):
        inner.append(cloud_svg(cx, cy, w * 0.16 * s))
    if night:
        inner = ['<rect x="%s" y="%s" width="%s" height="%s" fill="#7d86c9"/>' % (f(x), f(y), f(w), f(h))]
        for i in range(8):
            inner.append('<path d="%s" fill="#fff4b8"/>' % star_d((x + w * (0.15 + 0.1 * i), y + h * (0.2 + 0.07 * (i % 3))), 6))
    doc.add('<g clip-path="url(#%s)">%s</g>' % (cid, ''.join(inner)))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="20"/>' % (outer, frame))
    doc.stroke('M%s,%s V%s M%s,%s H%s' % (f(x + w / 2), f(y + 20), f(y + h), f(x), f(y + h * 0.55), f(x + w)), frame, 12)
    if curtains:
        for s in (-1, 1):
            cx = x + w / 2 + s * (w / 2 + 10)
            d = smooth([S(cx - s * 10, y - 30), S(cx + s * 110, y - 30), (cx + s * 70, y + h * 0.4), (cx + s * 100, y + h + 40),
                        S(cx + s * 40, y + h + 60), (cx - s * 40, y + h * 0.55), (cx - s * 30, y + h * 0.2)])
            doc.shape(d, curtains, None, 4, shades=[('M%s L%s L%s Z' % (pt((cx, y)), pt((cx + s * 60, y + h)),
                                                                        pt((cx + s * 20, y + h))), shade(curtains, 0.1))])
            doc.ellipse((cx + s * 8, y + h * 0.5), 30, 12, GOLD, line(GOLD), 3)
        rect(doc, x - 140, y - 46, w + 280, 22, shade(curtains, 0.2), rx=11)


def cloud_svg(cx, cy, s, c='#ffffff', opacity=1.0):
    parts = [(0, 0, 1.0), (-0.9, 0.25, 0.7), (0.9, 0.25, 0.72), (-0.4, -0.35, 0.7), (0.45, -0.25, 0.6)]
    out = ''.join('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx + dx * s), f(cy + dy * s), f(r * s * 0.8), c)
                  for dx, dy, r in parts)
    out += '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"/>' % (
        f(cx - 1.4 * s), f(cy + 0.1 * s), f(2.8 * s), f(0.62 * s), f(0.31 * s), c)
    return '<g opacity="%s">%s</g>' % (f(opacity), out)


def plant(doc, x, y, s=1.0, pot=PINK):
    for a, l in ((-40, 1.0), (-15, 1.2), (10, 1.1), (35, 0.95), (-60, 0.8), (60, 0.8)):
        tip = (x + math.sin(math.radians(a)) * 120 * s * l, y - math.cos(math.radians(a)) * 130 * s * l)
        mid = lerp((x, y), tip, 0.5)
        nrm = (-(tip[1] - y), tip[0] - x)
        k = 0.16
        d = 'M%s Q%s %s Q%s %s Z' % (pt((x, y)), pt((mid[0] + nrm[0] * k, mid[1] + nrm[1] * k)), pt(tip),
                                     pt((mid[0] - nrm[0] * k, mid[1] - nrm[1] * k)), pt((x, y)))
        doc.shape(d, '#8fd39b', '#5fa872', 3)
    potd = smooth([S(x - 60 * s, y - 10 * s), S(x + 60 * s, y - 10 * s), S(x + 46 * s, y + 90 * s), S(x - 46 * s, y + 90 * s)])
    doc.shape(potd, pot, None, 4, shades=[('M%s L%s L%s L%s Z' % (pt((x + 20 * s, y - 20 * s)), pt((x + 70 * s, y - 20 * s)),
                                                               pt((x + 60 * s, y + 100 * s)), pt((x + 10 * s, y + 100 * s))),
                                          shade(pot, 0.1))])
    rect(doc, x - 66 * s, y - 22 * s, 132 * s, 22 * s, light(pot, 0.2), line(pot), 4, rx=8)


def hanger_dress(doc, x, y, c, kind=0, s=1.0):
    doc.stroke('M%s Q%s %s Q%s %s' % (pt((x, y)), pt((x, y - 16 * s)), pt((x + 10 * s, y - 16 * s)), pt((x + 14 * s, y - 6 * s)),
                                      pt((x + 8 * s, y))), '#c9b49a', 4)
    doc.stroke('M%s L%s L%s' % (pt((x - 40 * s, y + 22 * s)), pt((x, y)), pt((x + 40 * s, y + 22 * s))), '#c9b49a', 5)
    if kind == 0:
        d = smooth([S(x - 22 * s, y + 14 * s), S(x + 22 * s, y + 14 * s), (x + 20 * s, y + 70 * s), S(x + 62 * s, y + 210 * s),
                    (x, y + 222 * s), S(x - 62 * s, y + 210 * s), (x - 20 * s, y + 70 * s)])
    elif kind == 1:
        d = smooth([S(x - 40 * s, y + 22 * s), S(x + 40 * s, y + 22 * s), S(x + 46 * s, y + 110 * s), S(x + 26 * s, y + 112 * s),
                    S(x + 28 * s, y + 170 * s), S(x - 28 * s, y + 170 * s), S(x - 26 * s, y + 112 * s), S(x - 46 * s, y + 110 * s)])
    else:
        d = smooth([S(x - 30 * s, y + 16 * s), S(x + 30 * s, y + 16 * s), S(x + 44 * s, y + 140 * s), (x, y + 150 * s),
                    S(x - 44 * s, y + 140 * s)])
    doc.shape(d, c, None, 4, shades=[('M%s L%s L%s Z' % (pt((x + 8 * s, y)), pt((x + 70 * s, y + 230 * s)), pt((x + 20 * s, y + 230 * s))),
                                      shade(c, 0.1))])


def rack(doc, x0, x1, y, colors, s=1.0):
    doc.stroke('M%s,%s V%s M%s,%s V%s' % (f(x0), f(y - 20), f(y + 560 * s), f(x1), f(y - 20), f(y + 560 * s)), '#d8c3a5', 12)
    doc.stroke('M%s,%s H%s' % (f(x0 - 10), f(y), f(x1 + 10)), '#d8c3a5', 12)
    n = len(colors)
    for i, c in enumerate(colors):
        hanger_dress(doc, x0 + (x1 - x0) * (i + 0.5) / n, y + 8, c, i % 3, s)
    for x in (x0, x1):
        doc.ellipse((x, y + 566 * s), 40, 10, '#d8c3a5')


def bunting(doc, x0, x1, y, sag, colors):
    doc.stroke('M%s,%s Q%s,%s %s,%s' % (f(x0), f(y), f((x0 + x1) / 2), f(y + sag * 2), f(x1), f(y)), '#c9b49a', 4)
    n = int((x1 - x0) / 90)
    for i in range(n):
        t = (i + 0.5) / n
        px = x0 + (x1 - x0) * t
        py = y + sag * 4 * t * (1 - t)
        c = colors[i % len(colors)]
        doc.shape('M%s L%s L%s Z' % (pt((px - 30, py)), pt((px + 30, py)), pt((px, py + 60))), c, None, 3)


def fairy_lights(doc, x0, x1, y, sag, n=16):
    doc.stroke('M%s,%s Q%s,%s %s,%s' % (f(x0), f(y), f((x0 + x1) / 2), f(y + sag * 2), f(x1), f(y)), '#8c7aa8', 3)
    cols = ('#fff4b8', '#ffc8dd', '#c8f1e4', '#d9ccff')
    for i in range(n):
        t = (i + 0.5) / n
        px = x0 + (x1 - x0) * t
        py = y + sag * 4 * t * (1 - t) + 10
        doc.circle((px, py), 22, cols[i % 4], opacity=0.35)
        doc.ellipse((px, py), 8, 11, cols[i % 4], line(cols[i % 4]), 2)


def sparkle_field(doc, box, n, seed, color='#ffffff', rmax=10):
    rnd = random.Random(seed)
    x0, y0, x1, y1 = box
    for _ in range(n):
        p = (rnd.uniform(x0, x1), rnd.uniform(y0, y1))
        r = rnd.uniform(4, rmax)
        doc.add('<path d="%s" fill="%s" opacity="%s"/>' % (star_d(p, r, r * 0.3, 4), color, f(rnd.uniform(0.5, 0.95))))


def pad(doc, cx, cy, rx, ry, c):
    doc.ellipse((cx, cy + 10), rx, ry, PLUM, opacity=0.15)
    doc.ellipse((cx, cy), rx, ry, c, line(c), 5)
    doc.ellipse((cx, cy - 4), rx * 0.84, ry * 0.7, light(c, 0.35))


def frame(doc, x, y, w, h, c, inner_draw=None):
    rect(doc, x, y, w, h, c, line(c), 5, rx=10)
    rect(doc, x + 16, y + 16, w - 32, h - 32, '#fffaf3', line(c), 3, rx=6)
    if inner_draw:
        inner_draw(x + 16, y + 16, w - 32, h - 32)


def shelf(doc, x, y, w, c='#ffffff'):
    rect(doc, x, y, w, 20, c, shade(c, 0.25), 4, rx=6)
    for sx in (x + 30, x + w - 30):
        doc.add('<path d="M%s,%s L%s,%s L%s,%s Z" fill="%s" stroke="%s" stroke-width="3"/>'
                % (f(sx - 12), f(y + 20), f(sx + 12), f(y + 20), f(sx), f(y + 50), c, shade(c, 0.25)))


def shoe_pair(doc, x, y, c):
    for dx in (0, 56):
        d = smooth([S(x + dx, y), (x + dx + 4, y - 28), (x + dx + 20, y - 30), (x + dx + 34, y - 14), (x + dx + 50, y - 10),
                    S(x + dx + 52, y)])
        doc.shape(d, c, None, 3)
        doc.stroke('M%s L%s' % (pt((x + dx + 2, y)), pt((x + dx - 2, y + 16))), shade(c, 0.3), 4)


def hat_box(doc, x, y, w, h, c):
    doc.ellipse((x + w / 2, y + h), w / 2, 12, shade(c, 0.15))
    rect(doc, x, y, w, h, c, line(c), 4)
    doc.ellipse((x + w / 2, y), w / 2, 12, light(c, 0.2), line(c), 4)
    rect(doc, x, y + h * 0.35, w, 14, '#ffffff', line('#ffffff'), 2)


def lamp(doc, x, y, c=LILAC):
    doc.stroke('M%s,%s V%s' % (f(x), f(y), f(y + 330)), '#d8c3a5', 8)
    doc.ellipse((x, y + 334), 60, 14, '#d8c3a5')
    shade_d = 'M%s L%s L%s L%s Z' % (pt((x - 40, y - 80)), pt((x + 40, y - 80)), pt((x + 76, y + 10)), pt((x - 76, y + 10)))
    doc.shape(shade_d, c, None, 4)
    doc.ellipse((x, y + 40), 110, 60, '#fff4b8', opacity=0.3)


def mirror(doc, cx, cy, rx, ry, c=GOLD):
    doc.ellipse((cx, cy), rx + 18, ry + 18, c, line(c), 5)
    doc.ellipse((cx, cy), rx, ry, '#e4f3fb', line(c), 4)
    doc.add('<path d="M%s Q%s %s" stroke="#ffffff" stroke-width="18" fill="none" opacity="0.7" stroke-linecap="round"/>'
            % (pt((cx - rx * 0.5, cy - ry * 0.3)), pt((cx - rx * 0.3, cy - ry * 0.7)), pt((cx + rx * 0.05, cy - ry * 0.75))))
    doc.add('<path d="M%s L%s" stroke="#ffffff" stroke-width="10" opacity="0.6" stroke-linecap="round"/>'
            % (pt((cx - rx * 0.45, cy + ry * 0.05)), pt((cx - rx * 0.1, cy - ry * 0.5))))


# ---------------------------------------------------------------- where things rest
# The picture pixel under the foot of each thing that stands on painted furniture: the six
# hidden things of the hunt and the two boxes of the map. The pictures paint their supports
# from these and mark each as an empty circle with the id "rest-<object>", which the placement
# test reads from the committed SVG; tools/scenes/gen.py stands the objects on them.
HUNT_RESTS = {
    'Find1': (592, 690),   # ribbon: on the polka-dot blanket, under its folded corner
    'Find2': (1118, 806),  # shoe: on the floor, behind the lilac pot
    'Find3': (265, 572),   # hat: on the bed, behind the pillows
    'Find4': (1742, 262),  # bag: on the wardrobe, behind the mint hat box
    'Find5': (430, 404),   # ring box: on the lower shelf, behind the potted plant
    'Find6': (1690, 850),  # sunglasses: in the basket, behind its rim
}
MAP_RESTS = {'BoxLeft': (560, 746), 'BoxRight': (1360, 746)}
PAD_BELOW_REST = 14   # a box stands a little behind its pedestal's middle


def rest_marker(doc, name, x, y):
    doc.add('<circle id="rest-%s" cx="%s" cy="%s" r="0" fill="none"/>' % (name, f(x), f(y)))


# Pieces of the hunt's room that hidden things stand behind. Each is painted into the room and
# also drawn alone, cut to its box (picture pixels), as a sprite laid over the hidden thing.
# The room keeps its things clear of the opening message (the top middle of the wall) and of
# the find bar (the front middle of the floor) at every aspect.
BLANKET = '#f7a8c8'


def pillows(doc):
    for x in (140, 272):
        doc.add('<path d="%s" fill="#fffaf3" stroke="#d9c2cf" stroke-width="4"/>' % rrect(x, 540, 122, 82, 34))
        g = lin(doc, [(0, '#ffffff', 0.8), (1, '#e9d6dc', 0.8)], 0, 540, 0, 622)
        doc.add('<path d="%s" fill="url(#%s)"/>' % (rrect(x + 4, 544, 114, 74, 30), g))
    doc.add('<path d="%s" fill="%s" stroke="#ffffff" stroke-width="4"/>' % (heart_d((424, 576), 30), '#ff9e8f'))


def blanket_fold(doc):
    # the blanket's corner turned back, its plain underside up
    d = 'M440,760 Q520,668 632,626 L632,742 Q632,760 614,760 Z'
    g = lin(doc, [(0, light(BLANKET, 0.45), 1), (1, light(BLANKET, 0.1), 1)], 440, 760, 632, 626)
    doc.shape(d, 'url(#%s)' % g, line(BLANKET), 4)
    doc.stroke('M452,750 Q526,670 626,634', '#ffffff', 4, opacity=0.6)
    doc.ellipse((560, 768), 70, 8, shade(BLANKET, 0.4), opacity=0.25)


def mint_hat_box(doc):
    hat_box(doc, 1612, 196, 124, 66, MINT)


def shelf_plant(doc):
    plant(doc, 384, 350, 0.6, PINK)


def floor_plant(doc):
    plant(doc, 1060, 716, 0.85, LILAC)


def basket(doc):
    rect(doc, 1580, 850, 210, 100, '#e9c9a0', line('#e9c9a0'), 5, rx=18)
    p2 = _pat(doc, 24, 24, '<path d="M0,12 L12,0 L24,12 L12,24Z" fill="none" stroke="%s" stroke-width="3"/>' % shade('#e9c9a0', 0.2))
    doc.add('<rect x="1580" y="850" width="210" height="100" rx="18" fill="url(#%s)"/>' % p2)
    rect(doc, 1574, 842, 222, 22, light('#e9c9a0', 0.2), line('#e9c9a0'), 4, rx=11)


# sprite name: (box x, y, w, h in picture pixels, drawing, the parts in front that take a press:
# there the thing behind cannot be tapped)
HUNT_COVERS = {
    'BlanketFold': ((434, 620, 204, 160), blanket_fold, [(560, 672, 72, 88), (520, 710, 40, 50)]),
    'Pillows': ((134, 534, 326, 94), pillows, [(140, 540, 122, 82), (272, 540, 122, 82)]),
    'HatBox': ((1606, 180, 136, 96), mint_hat_box, [(1612, 184, 124, 90)]),
    'ShelfPlant': ((296, 250, 176, 160), shelf_plant, [(344, 330, 80, 74)]),
    'FloorPlant': ((990, 580, 140, 248), floor_plant, [(1006, 700, 108, 100), (1020, 610, 80, 90)]),
    'Basket': ((1568, 836, 234, 120), basket, [(1574, 842, 222, 108)]),
}


def cover_doc(name):
    (x, y, w, h), draw, _ = HUNT_COVERS[name]
    doc = Doc(w, h, 'Hunt room, ' + name)
    buf = doc.capture()
    draw(doc)
    doc.release()
    doc.add('<g transform="translate(%s,%s)">%s</g>' % (f(-x), f(-y), ''.join(buf)))
    return doc


# ---------------------------------------------------------------- backgrounds

def pouf(doc, x, y, rx, c):
    doc.ellipse((x, y + rx * 0.52), rx * 1.05, rx * 0.22, shade(c, 0.4), opacity=0.25)
    doc.shape(rrect(x - rx, y - rx * 0.45, 2 * rx, rx * 0.95, rx * 0.4), c, None, 4,
              shades=[('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x + rx * 0.35), f(y - rx), f(rx), f(2 * rx),
                                                                                 shade(c, 0.1)), None)])
    doc.ellipse((x, y - rx * 0.42), rx * 0.96, rx * 0.24, light(c, 0.3), line(c), 3)
    doc.circle((x, y - rx * 0.42), rx * 0.07, shade(c, 0.2))


def bg_main_menu():
    doc = Doc(W, H, 'Main menu')
    wallpaper(doc, '#fbd3e0', 'stripes', 830, seed=3)
    floor_boards(doc, '#f3dfc8', 830, seed=4)
    # a wide rug reaching out of the frame's bottom (the buttons' own rug lies on it)
    rug(doc, 960, 1120, 980, 150, '#f7c6dc', '#ffffff')
    glow(doc, 960, 400, 700, 520, '#fff4d6', 0.35)
    window(doc, 660, 120, 600, 560, curtains='#f7a8c8')
    rack(doc, 90, 520, 250, ['#c9b5ec', '#a8e3d3', '#ffe08a', '#f7a8c8'], 1.1)
    rack(doc, 1400, 1830, 250, ['#9fd0f0', '#ff9e8f', '#cdb8ee', '#a8e3d3'], 1.1)
    # ends left of the corner buttons (album, settings), tied to a hook
    bunting(doc, -20, 1500, 30, 40, [PINK, LILAC, MINT, '#ffe08a', SKY])
    doc.circle((1500, 30), 9, GOLD, line(GOLD), 3)
    # the rug under the round buttons is a sprite of its own (menu_rug_doc), placed with them
    plant(doc, 600, 770, 0.9, LILAC)
    plant(doc, 1320, 770, 0.9, MINT)
    # the floor in front: poufs and boxes by the racks
    hat_box(doc, 190, 880, 130, 70, MINT)
    hat_box(doc, 214, 820, 90, 56, PINK)
    pouf(doc, 330, 1010, 90, '#c9b5ec')
    pouf(doc, 1620, 1000, 96, '#ffe08a')
    shoe_pair(doc, 1720, 900, LILAC)
    for x, y in ((120, 1130), (1800, 1150), (520, 1200), (1400, 1220)):
        doc.add(flower_svg(x, y, 14, '#ffffff', '#ffd166'))
    sparkle_field(doc, (0, -E + 120, 1920, 700), 46, 1)
    return doc


def bg_level_map():
    doc = Doc(W, H, 'Level map')
    horizon = 700
    # one sky from the zenith to the hills, without seams
    g = lin(doc, [(0, '#8ccbf2', 1), (0.45, '#b9e2fa', 1), (1, '#e6f6fd', 1)], 0, -E, 0, horizon)
    rect(doc, 0, -E, W, horizon + E, 'url(#%s)' % g)
    # the sun low enough that its glow stays on the screen at every aspect
    glow(doc, 1590, 330, 420, 420, '#fff7cf', 0.8)
    glow(doc, 1590, 330, 200, 200, '#ffffff', 0.6)
    doc.circle((1590, 330), 78, '#fff4b8', '#ffe58a', 4)
    for cx, cy, s in ((300, 190, 70), (880, 120, 60), (1240, 260, 50), (560, 330, 40), (150, -120, 60), (1000, -150, 70),
                      (1750, -100, 55)):
        doc.add(cloud_svg(cx, cy + 8, s, shade('#cdeefb', 0.15), 0.35))
        doc.add(cloud_svg(cx, cy, s))
    hills = [('#bde8c9', [(0, 520), (300, 430), (700, 480), (1100, 420), (1500, 470), (1920, 430)]),
             ('#a8dfbb', [(0, 640), (400, 560), (900, 620), (1300, 560), (1920, 610)]),
             ('#95d3ab', [(0, 800), (500, 720), (1000, 780), (1500, 720), (1920, 780)])]
    for k, (c, pts_) in enumerate(hills):
        d = smooth(pts_, closed=False) + ' L1920,%d L0,%d Z' % (H + E, H + E)
        top = min(p[1] for p in pts_)
        g = lin(doc, [(0, light(c, 0.25), 1), (0.5, c, 1), (1, shade(c, 0.12), 1)], 0, top, 0, top + 420)
        doc.add('<path d="%s" fill="url(#%s)"/>' % (d, g))
        doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="6" opacity="0.5"/>'
                % (smooth(pts_, closed=False), light(c, 0.5)))
    grain(doc, (0, 420, W, H + E - 420), 7, 0.3, '0.004 0.012', '#5fa872')
    # a winding path between the two box spots
    path = ('M-20,1230 C200,1150 330,760 560,720 C800,680 880,900 1100,860 C1300,820 1240,690 1360,690 '
            'C1500,690 1700,800 1960,760')
    doc.stroke(path, shade('#95d3ab', 0.2), 84, opacity=0.3)
    doc.stroke(path, '#fff3dc', 70)
    doc.stroke(path, '#f3dfc8', 6, dash='2 30')
    for name, (x, y) in MAP_RESTS.items():
        pad(doc, x, y + PAD_BELOW_REST, 200, 44, '#fff3dc')
        rest_marker(doc, name, x, y)
    # trees and flowers
    for x, y, s in ((140, 700, 1.0), (320, 560, 0.7), (1780, 640, 0.9), (1580, 520, 0.6), (980, 560, 0.7),
                    (760, 920, 0.8), (1500, 940, 0.9), (300, 1150, 1.1), (1700, 1160, 1.0), (1080, 1230, 0.9)):
        doc.ellipse((x, y + 90 * s), 80 * s, 16 * s, '#5fa872', opacity=0.3)
        doc.stroke('M%s,%s V%s' % (f(x), f(y), f(y + 90 * s)), '#c9a27e', 18 * s)
        for dx, dy, r in ((0, -60, 70), (-50, -20, 55), (50, -20, 55)):
            doc.circle((x + dx * s, y + dy * s), r * s, '#7fcf96', '#5fa872', 4)
        doc.circle((x + 30 * s, y - 30 * s), 60 * s, '#5fa872', opacity=0.25)
        doc.circle((x - 20 * s, y - 80 * s), 14 * s, '#ffffff', opacity=0.35)
    rnd = random.Random(3)
    for _ in range(90):
        x, y = rnd.uniform(0, 1920), rnd.uniform(620, H + E - 20)
        doc.add(flower_svg(x, y, rnd.uniform(8, 13), rnd.choice(['#ffffff', '#f7a8c8', '#ffe08a', '#c9b5ec']), '#f4a261'))
    return doc


def hanging_plant(doc, x, y, pot, s=1.0):
    """A pot on cords from the ceiling, its leaves trailing down."""
    for dx in (-34, 0, 34):
        doc.stroke('M%s,%s L%s,%s' % (f(x), f(-E), f(x + dx * s), f(y)), '#c9b49a', 3)
    for k, (dx, l) in enumerate(((-40, 150), (-12, 210), (18, 170), (44, 120))):
        pts = [(x + dx * s, y + 40 * s)] + [(x + dx * s + math.sin(t * 1.3 + k) * 14 * s, y + 40 * s + t * l * s / 5)
                                          for t in range(1, 6)]
        doc.stroke('M' + ' L'.join(pt(p) for p in pts), '#5fa872', 4)
        for i, p in enumerate(pts[1:]):
            doc.ellipse(p, 13 * s, 7 * s, '#8fd39b', '#5fa872', 2, angle=40 if i % 2 else -40)
    doc.shape(smooth([S(x - 50 * s, y), S(x + 50 * s, y), S(x + 38 * s, y + 62 * s), S(x - 38 * s, y + 62 * s)]), pot, None, 4,
              shades=[('M%s L%s L%s L%s Z' % (pt((x + 14 * s, y)), pt((x + 60 * s, y)), pt((x + 50 * s, y + 70 * s)),
                                              pt((x + 8 * s, y + 70 * s))), shade(pot, 0.12))])


def wainscot(doc, c, y0, y1, step=240):
    """Panelled wall below a rail: lighter boards framed in a deeper tone."""
    rect(doc, 0, y0, W, y1 - y0, light(c, 0.25))
    g = lin(doc, [(0, '#ffffff', 0.35), (1, shade(c, 0.2), 0.25)], 0, y0, 0, y1)
    rect(doc, 0, y0, W, y1 - y0, 'url(#%s)' % g)
    for x in range(20, W, step):
        doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="4" opacity="0.8"/>'
                % (rrect(x, y0 + 34, step - 40, y1 - y0 - 80, 10), shade(c, 0.12)))
        doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8"/>'
                % rrect(x + 4, y0 + 38, step - 40, y1 - y0 - 80, 10))
    rect(doc, 0, y0 - 14, W, 22, '#ffffff', shade(c, 0.2), 3, rx=6)


def dressing_room(title, wall, kind, floor, accent, accent2, window_sky='#bfe6fb', night=False):
    """A dress-up room. Its middle right lies under the wardrobe page at every aspect, so what
    the player should see is painted around it: the curtain and wall on the left, a hanging
    plant and a shelf in the strip right of the page, shoes on the floor by the palette."""
    doc = Doc(W, H, title)
    wallpaper(doc, wall, kind, 860)
    wainscot(doc, wall, 600, 836)
    floor_boards(doc, floor, 860)
    # the light of a window out of sight on the left, falling across the room
    doc.add('<path d="M-100,-%d L420,-%d L1500,1040 L300,1040 Z" fill="url(#%s)"/>'
            % (E, E, lin(doc, [(0, '#ffffff', 0.3), (1, '#ffffff', 0)], 0, -E, 600, 1040)))
    if night:
        # a starry sky seen above the curtain rod on tall screens
        glow(doc, 1300, 40, 900, 300, '#7d86c9', 0.25)
    # left: a curtain hung from a rod; the mirror and the rug are drawn with the character
    # (mirror_doc, rug_doc), since the picture grows with the screen's width and they must not
    d = smooth([S(-20, -E + 120), S(170, -E + 120), (120, 200), (160, 700), S(95, 930), (-20, 930)])
    doc.shape(d, accent, None, 4, shades=[('M60,-%d L125,-%d L95,930 L40,930Z' % (E, E), shade(accent, 0.1)),
                                          ('M140,-%d L175,-%d L150,700 L130,700Z' % (E, E), light(accent, 0.25))])
    doc.add('<path d="%s" fill="url(#%s)"/>' % (d, lin(doc, [(0, '#ffffff', 0), (0.6, '#ffffff', 0), (1, shade(accent, 0.4), 0.3)],
                                                         0, -E, 0, 930)))
    folds(doc, d, accent, 0, 46, 0.3)
    doc.ellipse((100, 540), 38, 15, GOLD, line(GOLD), 3)
    rect(doc, -20, -E + 106, 260, 22, shade(accent, 0.25), rx=11)
    doc.circle((236, -E + 117), 18, GOLD, line(GOLD), 3)
    # right of the page: a hanging plant and a small shelf with a hat box
    hanging_plant(doc, 1866, 150, accent2, 0.9)
    shelf(doc, 1818, 530, 110)
    hat_box(doc, 1830, 456, 76, 74, MINT)
    # on the floor by the palette, and a stool under the page's right end
    shoe_pair(doc, 800, 905, PINK)
    doc.ellipse((858, 912), 80, 10, shade(floor, 0.3), opacity=0.3)
    glow(doc, W / 2, 960, 1200, 200, shade(floor, 0.4), 0.18)
    sparkle_field(doc, (0, -E, 960, 560), 14, 5)
    return doc


def bg_dressup1():
    return dressing_room('Dress-up room', '#e6dcfb', 'diamonds', '#f3dfc8', '#f7a8c8', '#f7a8c8')


def bg_dressup2():
    return dressing_room('Dress-up terrace', '#d6f2ea', 'flowers', '#f1e4d2', '#9fd0f0', '#c9b5ec', night=True)


def bg_hunt():
    doc = Doc(W, H, 'Hunt room')
    wallpaper(doc, '#fde3cf', 'hearts', 800, seed=5)
    floor_boards(doc, '#ecd3b8', 800, seed=6)
    rug(doc, 960, 900, 500, 84, '#a8e3d3', '#ffffff')
    # the window below the opening message, its light in the room
    glow(doc, 960, 520, 700, 420, '#fff4d6', 0.45)
    window(doc, 760, 330, 360, 380, arch=True, curtains='#c9b5ec')
    # bed on the left
    rect(doc, 60, 570, 560, 250, '#ffffff', '#d9c2cf', 5, rx=30)
    rect(doc, 40, 430, 70, 410, BLANKET, line(BLANKET), 5, rx=30)
    rect(doc, 90, 610, 540, 150, BLANKET, line(BLANKET), 5, rx=24)
    p = pat_dots(doc, '#ffffff', 6, 40)
    doc.add('<rect x="90" y="610" width="540" height="150" rx="24" fill="url(#%s)" opacity="0.8"/>' % p)
    g = lin(doc, [(0, '#ffffff', 0.25), (1, shade(BLANKET, 0.3), 0.35)], 0, 610, 0, 760)
    doc.add('<rect x="90" y="610" width="540" height="150" rx="24" fill="url(#%s)"/>' % g)
    pillows(doc)
    blanket_fold(doc)
    # wardrobe on the right
    rect(doc, 1540, 262, 340, 560, '#ffffff', '#d9c2cf', 6, rx=20)
    for x in (1560, 1716):
        g = lin(doc, [(0, '#ffffff', 1), (1, '#efe2f5', 1)], x, 290, x + 144, 800)
        rect(doc, x, 290, 144, 500, 'url(#%s)' % g, '#d9c2cf', 4, rx=12)
        doc.add('<path d="%s" fill="none" stroke="#e6d6ea" stroke-width="3"/>' % rrect(x + 20, 318, 104, 180, 10))
        doc.add('<path d="%s" fill="none" stroke="#e6d6ea" stroke-width="3"/>' % rrect(x + 20, 580, 104, 180, 10))
    doc.circle((1690, 540), 10, GOLD, line(GOLD), 3)
    doc.circle((1730, 540), 10, GOLD, line(GOLD), 3)
    hat_box(doc, 1770, 212, 90, 50, PINK)
    mint_hat_box(doc)
    # vanity table with a mirror, right of the window
    mirror(doc, 1300, 470, 96, 124, '#f7a8c8')
    rect(doc, 1160, 620, 290, 36, '#ffffff', '#d9c2cf', 5, rx=12)
    for x in (1178, 1410):
        rect(doc, x, 656, 22, 160, '#ffffff', '#d9c2cf', 4, rx=8)
    rect(doc, 1206, 656, 200, 54, '#fbf4ff', '#d9c2cf', 4, rx=8)
    doc.circle((1306, 683), 8, GOLD)
    for x, c in ((1190, '#f46f9b'), (1226, '#9fd0f0'), (1400, '#ffe08a')):
        rect(doc, x, 580, 22, 40, c, line(c), 3, rx=6)
    # shelves with books and toys, right of the hint button's corner
    shelf(doc, 210, 262, 280, '#ffffff')
    for i, c in enumerate(('#f7a8c8', '#c9b5ec', '#a8e3d3', '#ffe08a', '#9fd0f0')):
        rect(doc, 236 + i * 32, 184, 26, 78, c, line(c), 3, rx=4)
    doc.circle((432, 236), 26, '#ffe08a', line('#ffe08a'), 4)
    shelf(doc, 210, 404, 280, '#ffffff')
    frame(doc, 230, 306, 80, 98, GOLD)
    lamp(doc, 680, 490, PINK)
    plant(doc, 1900, 760, 0.7, PINK)
    # a little pouf in front of the bed, the basket by the wardrobe
    doc.ellipse((250, 922), 96, 26, shade('#ffe08a', 0.3), opacity=0.4)
    rect(doc, 160, 856, 180, 66, '#ffe08a', line('#ffe08a'), 5, rx=30)
    doc.ellipse((250, 862), 84, 14, light('#ffe08a', 0.3))
    # what the things hide behind is painted last, in front of them (and laid over them again)
    shelf_plant(doc)
    floor_plant(doc)
    basket(doc)
    for name, (x, y) in HUNT_RESTS.items():
        rest_marker(doc, name, x, y)
    return doc


def bg_scene4():
    doc = Doc(W, H, 'Photo stage')
    # the dark hall behind the stage, lit from the middle
    rect(doc, 0, -E, W, H + 2 * E, '#4f3d73')
    glow(doc, 960, 500, 1300, 900, '#8a6fb8', 0.6)
    # backdrop with stars and a big heart, softly lit
    rect(doc, 240, 60, 1440, 820, '#f7c6dc', rx=40)
    g = lin(doc, [(0, '#ffffff', 0.35), (0.5, '#f7c6dc', 0), (1, '#d98cb3', 0.45)], 0, 60, 0, 880)
    rect(doc, 240, 60, 1440, 820, 'url(#%s)' % g, rx=40)
    sp = _pat(doc, 120, 120, '<path d="%s" fill="#ffffff" opacity="0.55"/>' % star_d((30, 30), 12) +
              '<path d="%s" fill="#ffffff" opacity="0.4"/>' % star_d((90, 90), 8))
    doc.add('<rect x="240" y="60" width="1440" height="820" rx="40" fill="url(#%s)"/>' % sp)
    glow(doc, 960, 420, 520, 420, '#ffffff', 0.45)
    doc.add('<path d="%s" fill="#ffffff" opacity="0.5"/>' % heart_d((960, 420), 300))
    doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="10" stroke-dasharray="24 18" opacity="0.8"/>'
            % heart_d((960, 420), 330))
    # spotlights from the rigging above the frame
    for x, c in ((400, '#fff4b8'), (960, '#ffffff'), (1520, '#fff4b8')):
        g = lin(doc, [(0, c, 0.3), (1, c, 0.05)], 0, -E, 0, 1000)
        doc.add('<path d="M%s,-%d L%s,-%d L%s,1000 L%s,1000 Z" fill="url(#%s)"/>' % (f(x - 24), E, f(x + 24), E, f(x + 260),
                                                                                  f(x - 260), g))
    # stage floor, and its front edge with footlights below the frame
    doc.add('<path d="M0,860 L1920,860 L1920,%d L0,%dZ" fill="#c9b5ec"/>' % (H + 60, H + 60))
    g = lin(doc, [(0, '#ffffff', 0.3), (1, shade('#c9b5ec', 0.3), 0.5)], 0, 860, 0, H + 60)
    rect(doc, 0, 860, W, H + 60 - 860, 'url(#%s)' % g)
    doc.add('<path d="M0,860 L1920,860 L1920,884 L0,884Z" fill="#ffffff" opacity="0.6"/>')
    for x in range(-200, 2200, 160):
        x0 = x + 200
        doc.stroke('M%d,884 L%d,%d' % (x0, int(960 + (x0 - 960) * 1.75), H + 60), shade('#c9b5ec', 0.12), 3)
    for i, y in enumerate((930, 1000, 1040)):
        doc.stroke('M0,%d H1920' % y, shade('#c9b5ec', 0.1), 2, opacity=0.6)
    rect(doc, 0, H + 60, W, 26, light('#c9b5ec', 0.5))
    rect(doc, 0, H + 86, W, E - 86, '#7a5a9c')
    g = lin(doc, [(0, '#4f3d73', 0.2), (1, '#2f2348', 0.8)], 0, H + 86, 0, H + E)
    rect(doc, 0, H + 86, W, E - 86, 'url(#%s)' % g)
    for x in range(80, W, 160):
        glow(doc, x, H + 70, 90, 40, '#fff4b8', 0.7)
        doc.ellipse((x, H + 74), 26, 10, '#fff4b8', '#e8c15a', 2)
    # the friends' rugs are their own sprites (rug_doc), placed under their feet by the scene
    # curtains, hung from above the frame to below it
    for s in (-1, 1):
        x = 0 if s < 0 else W
        d = smooth([S(x, -E), S(x - s * 320, -E), (x - s * 220, 300), (x - s * 260, 700), S(x - s * 170, H + E), S(x, H + E)])
        doc.shape(d, '#e8618c', None, 5, shades=[('M%s L%s L%s L%s Z' % (pt((x - s * 60, -E)), pt((x - s * 120, -E)),
                                                                        pt((x - s * 100, H + E)), pt((x - s * 40, H + E))),
                                                  shade('#e8618c', 0.15)),
                                                 ('M%s L%s L%s L%s Z' % (pt((x - s * 180, -E)), pt((x - s * 230, -E)),
                                                                        pt((x - s * 200, H + E)), pt((x - s * 150, H + E))),
                                                  shade('#e8618c', 0.12)),
                                                 ('M%s L%s L%s L%s Z' % (pt((x - s * 260, -E)), pt((x - s * 290, -E)),
                                                                        pt((x - s * 240, H + E)), pt((x - s * 215, H + E))),
                                                  light('#e8618c', 0.2))])
        folds(doc, d, '#e8618c', x, 70, 0.35)
        g = lin(doc, [(0, '#ffffff', 0), (0.7, '#ffffff', 0), (1, '#2f2348', 0.35)], 0, -E, 0, H + E)
        doc.add('<path d="%s" fill="url(#%s)"/>' % (d, g))
        doc.ellipse((x - s * 250, 600), 40, 16, GOLD, line(GOLD), 3)
    # the pelmet: gathered folds above the frame, then the scalloped valance
    top = smooth([S(-10, -E - 10), S(1930, -E - 10), S(1930, 0)] + [(1930 - 120 * i - 60, 20 if i % 2 == 0 else 0)
                                                                   for i in range(16)] + [S(-10, 0)])
    doc.shape(top, '#c2456f', None, 5, shades=[('M%d,-%d L%d,-%d L%d,20 L%d,20Z' % (x, E, x + 40, E, x + 30, x + 10),
                                                 shade('#c2456f', 0.15)) for x in range(30, 1920, 120)])
    valance = smooth([S(-10, -10), S(1930, -10), S(1930, 90)] + [(1930 - 120 * i - 60, 130 if i % 2 == 0 else 90)
                                                                  for i in range(16)] + [S(-10, 90)])
    doc.shape(valance, '#d44f7b', None, 5, shades=[('M-10,-10 H1930 V24 H-10Z', light('#d44f7b', 0.15))])
    folds(doc, valance, '#d44f7b', 0, 60, 0.3)
    folds(doc, top, '#c2456f', 0, 60, 0.3)
    for x in range(60, 1920, 120):
        doc.circle((x, 100), 9, GOLD, line(GOLD), 2)
    rect(doc, -10, -E + 120, W + 20, 16, GOLD, line(GOLD), 3, rx=8)
    for x, y in ((380, 880), (1540, 880)):
        plant(doc, x, y - 80, 0.9, '#ffffff')
    sparkle_field(doc, (260, 80, 1660, 820), 30, 9, '#ffffff', 14)
    return doc


# ---------------------------------------------------------------- the characters' own furniture
# Drawn apart from the pictures: the scene places them with the character in canvas units, so the
# mirror frames her and she stands on her rug at every aspect, however the picture is fitted.

def mirror_doc():
    rx, ry = 250, 370
    doc = Doc(2 * (rx + 21), 2 * (ry + 21), 'Mirror')
    mirror(doc, rx + 21, ry + 21, rx, ry, GOLD)
    return doc


def menu_rug_doc():
    # narrow enough to keep off the painted plants, which move out as the picture grows
    rx, ry = 420, 84
    doc = Doc(2 * rx + 4, 2 * ry + 14, 'Rug')
    rug(doc, rx + 2, ry + 2, rx, ry, '#cdb8ee', '#ffffff')
    return doc


def rug_doc(rx, c):
    ry = 40
    doc = Doc(2 * (rx + 3), 2 * ry + 16, 'Rug')
    pad(doc, rx + 3, ry + 3, rx, ry, c)
    return doc


# ---------------------------------------------------------------- house advert and transition band

def bg_house_ad():
    doc = Doc(W, H, 'House advert')
    rect(doc, 0, 0, W, H, '#e6dcfb')
    p = pat_dots(doc, '#f3eefe', 10, 80)
    doc.add('<rect width="%d" height="%d" fill="url(#%s)"/>' % (W, H, p))
    # studio logo: a lantern under a crescent moon
    doc.circle((960, 150), 80, '#fff4b8')
    doc.circle((995, 125), 70, '#e6dcfb')
    doc.shape(rrect(930, 170, 60, 80, 18), '#ffd166', None, 4)
    doc.stroke('M940,170 Q960,140 980,170', '#8c7aa8', 5)
    doc.text(960, 320, 'Lumen Hollow Games', 76, PLUM, stroke='#ffffff', sw=14, family=DISPLAY_FACE)
    doc.text(960, 320, 'Lumen Hollow Games', 76, PLUM, family=DISPLAY_FACE)
    doc.text(960, 392, 'More cosy games from our little studio', 40, shade(LILAC, 0.45), weight='500', family=BODY_FACE)
    games = [('Pastel Bakery Dash', '#ffc9a8', 'cake'), ('Moonlit Pet Salon', '#a8e3d3', 'cat'),
             ('Starlight Garden Party', '#f7a8c8', 'cup')]
    for i, (name, c, icon) in enumerate(games):
        x = 180 + i * 540
        y = 460
        doc.add('<path d="%s" fill="%s" opacity="0.25"/>' % (rrect(x + 8, y + 14, 480, 520, 40), PLUM))
        doc.add('<path d="%s" fill="#ffffff"/>' % rrect(x, y, 480, 520, 40))
        doc.add('<path d="%s" fill="%s"/>' % (rrect(x + 30, y + 30, 420, 280, 30), c))
        sparkle_field(doc, (x + 40, y + 40, x + 440, y + 300), 8, 20 + i)
        cx, cy = x + 240, y + 170
        if icon == 'cake':
            doc.shape(smooth([S(cx - 70, cy), S(cx + 70, cy), S(cx + 56, cy + 90), S(cx - 56, cy + 90)]), '#fff3c4', None, 5)
            doc.shape(smooth([(cx - 80, cy + 4), (cx - 60, cy - 60), (cx, cy - 90), (cx + 60, cy - 60), (cx + 80, cy + 4)]),
                      '#f7a8c8', None, 5)
            doc.circle((cx, cy - 100), 18, '#f2546f', line('#f2546f'), 4)
        elif icon == 'cat':
            doc.shape(smooth(ellipse_pts((cx, cy + 10), 90, 80, 14)), '#ffffff', None, 5)
            for s in (-1, 1):
                doc.shape('M%s L%s L%s Z' % (pt((cx + s * 70, cy - 30)), pt((cx + s * 80, cy - 110)), pt((cx + s * 20, cy - 66))),
                          '#ffffff', None, 5)
                doc.circle((cx + s * 32, cy), 10, PLUM)
            doc.add('<path d="%s" fill="#f7a8c8"/>' % heart_d((cx, cy + 24), 9))
            doc.add('<path d="%s" fill="#fff4b8" stroke="#e8a93a" stroke-width="3"/>' % star_d((cx + 110, cy - 90), 24))
        else:
            doc.shape(smooth([S(cx - 80, cy - 40), S(cx + 80, cy - 40), (cx + 60, cy + 60), (cx, cy + 80), (cx - 60, cy + 60)]),
                      '#ffffff', None, 5)
            doc.stroke('M%s Q%s %s' % (pt((cx + 76, cy - 20)), pt((cx + 130, cy)), pt((cx + 64, cy + 40))), '#ffffff', 14)
            doc.add(flower_svg(cx, cy + 10, 28, '#f7a8c8', '#ffd166'))
        doc.text(x + 240, y + 370, name, 36, PLUM, family=DISPLAY_FACE)
        for k in range(5):
            doc.add('<path d="%s" fill="#ffd166" stroke="#e8a93a" stroke-width="2"/>' % star_d((x + 160 + k * 40, y + 410), 15))
        pill(doc, x + 120, y + 436, 240, 70, '#8fd6b9', bw=5)
        doc.text(x + 240, y + 484, 'PLAY', 34, '#ffffff', family=DISPLAY_FACE)
    return doc


def band():
    doc = Doc(W, 540, 'Transition band')
    top = [S(-10, 40)] + [(x, 40 + (18 if (x // 60) % 2 else 0)) for x in range(0, 1921, 60)] + [S(1930, 40)]
    d = smooth([S(-10, 40)] + [p for i in range(33) for p in [(i * 60 + 30, 10), S(i * 60 + 60, 40)]] + [S(1930, 40)] +
               [S(1930, 500)] + [p for i in range(32, -1, -1) for p in [(i * 60 + 30, 530), S(i * 60, 500)]] + [S(-10, 500)])
    doc.add('<path d="%s" fill="%s"/>' % (d, PINK))
    p = _pat(doc, 140, 140, '<path d="%s" fill="#ffffff" opacity="0.5"/>' % heart_d((35, 40), 14) +
             '<path d="%s" fill="#ffffff" opacity="0.45"/>' % star_d((105, 105), 14))
    doc.add('<path d="%s" fill="url(#%s)"/>' % (d, p))
    doc.stroke('M0,70 H1920 M0,470 H1920', '#ffffff', 6, dash='18 14')
    for x in (480, 960, 1440):
        bow = smooth([(x, 270), (x - 80, 200), (x - 110, 270), S(x - 80, 330)]) + smooth([(x, 270), (x + 80, 200),
                                                                                         (x + 110, 270), S(x + 80, 330)])
        doc.shape(bow, LILAC, '#ffffff', 6)
        doc.circle((x, 270), 22, light(LILAC, 0.3), '#ffffff', 6)
    return doc


ROOMS = [('MainMenu', lambda: bg_main_menu()), ('LevelMap', lambda: bg_level_map()), ('DressUp1', lambda: bg_dressup1()),
         ('DressUp2', lambda: bg_dressup2()), ('Hunt', lambda: bg_hunt()), ('Scene4', lambda: bg_scene4())]


def catalogue():
    rooms = []
    for name, draw in ROOMS:
        # the frame the Background fits to the screen, and the strips painted above and below it
        rooms += [('Backgrounds/' + name, lambda draw=draw: framed(draw(), 0, H)),
                  ('Backgrounds/' + name + 'Above', lambda draw=draw: framed(draw(), -E, E)),
                  ('Backgrounds/' + name + 'Below', lambda draw=draw: framed(draw(), H, E))]
    return rooms + [('Backgrounds/Props/Mirror', mirror_doc),
            ('Backgrounds/Props/MenuRug', menu_rug_doc),
            ('Backgrounds/Props/RugPink', lambda: rug_doc(280, '#f7a8c8')),
            ('Backgrounds/Props/RugLilac', lambda: rug_doc(280, '#c9b5ec')),
            ('Backgrounds/Props/RugMint', lambda: rug_doc(250, '#a8e3d3')), ('Ads/HouseAd', bg_house_ad), ('UI/TransitionBand', band)] + \
        [('Hunt/Cover' + name, lambda name=name: cover_doc(name)) for name in HUNT_COVERS]
