"""Scene backgrounds (1920x1080), the house advert and the transition band."""
import math
import random

from svg import (S, Doc, smooth, sym, add, sub, mul, lerp, shade, line, light, mix, f, pt, poly, star_d, heart_d,
                 flower_svg, ellipse_pts, pat_dots, pat_stripes, _pat)
from ui import rrect, PINK, PINK_D, LILAC, MINT, CREAM, PLUM, GOLD, SKY, pill, round_button

W, H = 1920, 1080


def rect(doc, x, y, w, h, c, stroke=None, sw=4, rx=0, opacity=None):
    s = '' if stroke is None else ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    o = '' if opacity is None else ' opacity="%s"' % f(opacity)
    doc.add('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s%s/>' % (f(x), f(y), f(w), f(h), f(rx), c, s, o))


def wallpaper(doc, c, kind='stripes', y1=820):
    rect(doc, 0, 0, W, y1, c)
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
    doc.add('<rect x="0" y="0" width="%d" height="%d" fill="url(#%s)"/>' % (W, y1, p))
    # skirting board
    rect(doc, 0, y1 - 26, W, 30, '#ffffff')
    rect(doc, 0, y1 - 2, W, 6, shade(c, 0.2))


def floor_boards(doc, c, y0=820):
    rect(doc, 0, y0, W, H - y0, c)
    for i, y in enumerate(range(y0 + 40, H, 64)):
        doc.stroke('M0,%d H%d' % (y, W), shade(c, 0.12), 3)
        off = (i % 2) * 120
        for x in range(off, W, 240):
            doc.stroke('M%d,%d V%d' % (x, y - 64 if y - 64 > y0 else y0, y), shade(c, 0.1), 3)
    rect(doc, 0, y0, W, 18, shade(c, 0.1), opacity=0.6)


def rug(doc, cx, cy, rx, ry, c, c2):
    doc.ellipse((cx, cy + 8), rx, ry, shade(c, 0.25), opacity=0.4)
    doc.ellipse((cx, cy), rx, ry, c)
    doc.ellipse((cx, cy), rx * 0.82, ry * 0.76, 'none', c2, 8)
    doc.ellipse((cx, cy), rx * 0.62, ry * 0.55, c2, opacity=0.5)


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
    'Find1': (548, 700),   # ribbon: on the pink polka-dot blanket
    'Find2': (1062, 812),  # shoe: on the floor, behind the lilac pot
    'Find3': (265, 560),   # hat: on the bed, behind the pillows
    'Find4': (1648, 200),  # bag: on the wardrobe, behind the mint hat box
    'Find5': (462, 400),   # ring box: on the lower shelf, behind the potted plant
    'Find6': (1680, 880),  # sunglasses: in the basket, over its rim
}
MAP_RESTS = {'BoxLeft': (560, 746), 'BoxRight': (1360, 746)}
PAD_BELOW_REST = 14   # a box stands a little behind its pedestal's middle


def rest_marker(doc, name, x, y):
    doc.add('<circle id="rest-%s" cx="%s" cy="%s" r="0" fill="none"/>' % (name, f(x), f(y)))


# Pieces of the hunt's room that hidden things stand behind. Each is painted into the room and
# also drawn alone, cut to its box (picture pixels), as a sprite laid over the hidden thing.
def pillows(doc):
    for x in (140, 270):
        doc.add('<path d="%s" fill="#fffaf3" stroke="#d9c2cf" stroke-width="4"/>' % rrect(x, 530, 120, 80, 34))
    doc.add('<path d="%s" fill="%s" stroke="#ffffff" stroke-width="4"/>' % (heart_d((420, 566), 30), '#ff9e8f'))


def mint_hat_box(doc):
    hat_box(doc, 1530, 140, 110, 60, MINT)


def shelf_plant(doc):
    plant(doc, 420, 400, 0.55, PINK)


def floor_plant(doc):
    plant(doc, 1000, 760, 0.8, LILAC)


def basket(doc):
    rect(doc, 1560, 880, 200, 110, '#e9c9a0', line('#e9c9a0'), 5, rx=18)
    p2 = _pat(doc, 24, 24, '<path d="M0,12 L12,0 L24,12 L12,24Z" fill="none" stroke="%s" stroke-width="3"/>' % shade('#e9c9a0', 0.2))
    doc.add('<rect x="1560" y="880" width="200" height="110" rx="18" fill="url(#%s)"/>' % p2)


# sprite name: (box x, y, w, h in picture pixels, drawing)
HUNT_COVERS = {
    'Pillows': ((134, 524, 324, 94), pillows),
    'HatBox': ((1524, 124, 122, 92), mint_hat_box),
    'ShelfPlant': ((364, 304, 106, 156), shelf_plant),
    'FloorPlant': ((938, 626, 128, 220), floor_plant),
    'Basket': ((1554, 874, 212, 122), basket),
}


def cover_doc(name):
    (x, y, w, h), draw = HUNT_COVERS[name]
    doc = Doc(w, h, 'Hunt room, ' + name)
    buf = doc.capture()
    draw(doc)
    doc.release()
    doc.add('<g transform="translate(%s,%s)">%s</g>' % (f(-x), f(-y), ''.join(buf)))
    return doc


# ---------------------------------------------------------------- backgrounds

def bg_main_menu():
    doc = Doc(W, H, 'Main menu')
    wallpaper(doc, '#fbd3e0', 'stripes', 830)
    floor_boards(doc, '#f3dfc8', 830)
    window(doc, 660, 120, 600, 560, curtains='#f7a8c8')
    rack(doc, 90, 520, 250, ['#c9b5ec', '#a8e3d3', '#ffe08a', '#f7a8c8'], 1.1)
    rack(doc, 1400, 1830, 250, ['#9fd0f0', '#ff9e8f', '#cdb8ee', '#a8e3d3'], 1.1)
    bunting(doc, 0, 1920, 30, 40, [PINK, LILAC, MINT, '#ffe08a', SKY])
    # the rug under the round buttons is a sprite of its own (menu_rug_doc), placed with them
    plant(doc, 600, 770, 0.9, LILAC)
    plant(doc, 1320, 770, 0.9, MINT)
    sparkle_field(doc, (0, 80, 1920, 700), 40, 1)
    return doc


def bg_level_map():
    doc = Doc(W, H, 'Level map')
    rect(doc, 0, 0, W, H, '#cdeefb')
    rect(doc, 0, 0, W, 260, '#bfe6fb')
    doc.circle((1650, 170), 80, '#fff4b8')
    doc.circle((1650, 170), 120, '#fff4b8', opacity=0.35)
    for cx, cy, s in ((300, 160, 70), (900, 110, 60), (1300, 220, 50), (560, 300, 40)):
        doc.add(cloud_svg(cx, cy, s))
    hills = [('#bde8c9', 470, [(0, 520), (300, 430), (700, 480), (1100, 420), (1500, 470), (1920, 430)]),
             ('#a8dfbb', 600, [(0, 640), (400, 560), (900, 620), (1300, 560), (1920, 610)]),
             ('#95d3ab', 760, [(0, 800), (500, 720), (1000, 780), (1500, 720), (1920, 780)])]
    for c, _, pts_ in hills:
        d = smooth(pts_ + [S(1920, 1080), S(0, 1080)][::-1][::-1], closed=False)
        d = smooth(pts_, closed=False) + ' L1920,1080 L0,1080 Z'
        doc.add('<path d="%s" fill="%s"/>' % (d, c))
    # a winding path between the two box spots
    path = 'M-20,1010 C300,980 330,760 560,720 C800,680 880,900 1100,860 C1300,820 1240,690 1360,690 C1500,690 1700,800 1960,760'
    doc.stroke(path, '#fff3dc', 70)
    doc.stroke(path, '#f3dfc8', 6, dash='2 30')
    for name, (x, y) in MAP_RESTS.items():
        pad(doc, x, y + PAD_BELOW_REST, 200, 44, '#fff3dc')
        rest_marker(doc, name, x, y)
    # trees and flowers
    for x, y, s in ((140, 700, 1.0), (320, 560, 0.7), (1780, 640, 0.9), (1580, 520, 0.6), (980, 560, 0.7),
                    (760, 920, 0.8), (1500, 940, 0.9)):
        doc.stroke('M%s,%s V%s' % (f(x), f(y), f(y + 90 * s)), '#c9a27e', 18 * s)
        for dx, dy, r in ((0, -60, 70), (-50, -20, 55), (50, -20, 55)):
            doc.circle((x + dx * s, y + dy * s), r * s, '#7fcf96', '#5fa872', 4)
        doc.circle((x - 20 * s, y - 80 * s), 14 * s, '#ffffff', opacity=0.35)
    rnd = random.Random(3)
    for _ in range(60):
        x, y = rnd.uniform(0, 1920), rnd.uniform(620, 1060)
        doc.add(flower_svg(x, y, rnd.uniform(8, 13), rnd.choice(['#ffffff', '#f7a8c8', '#ffe08a', '#c9b5ec']), '#f4a261'))
    return doc


def dressing_room(title, wall, kind, floor, accent, accent2, window_sky='#bfe6fb', night=False):
    doc = Doc(W, H, title)
    wallpaper(doc, wall, kind, 860)
    floor_boards(doc, floor, 860)
    # left: a curtain at the edge; the mirror and the rug are drawn with the character
    # (mirror_doc, rug_doc), since the picture grows with the screen's width and they must not
    for s, x in ((1, 0), ):
        d = smooth([S(-20, -10), S(150, -10), (110, 300), (150, 700), S(90, 900), (-20, 900)])
        doc.shape(d, accent, None, 4, shades=[('M60,0 L120,0 L90,900 L40,900Z', shade(accent, 0.1))])
        doc.ellipse((96, 520), 36, 14, GOLD, line(GOLD), 3)
    # right: shelves and a window behind the item panel
    window(doc, 1180, 80, 420, 380, sky=window_sky, arch=True, night=night)
    shelf(doc, 1020, 560, 300)
    shoe_pair(doc, 1060, 560, PINK)
    shoe_pair(doc, 1190, 560, LILAC)
    shelf(doc, 1660, 420, 240)
    hat_box(doc, 1690, 330, 90, 90, accent2)
    hat_box(doc, 1800, 350, 80, 70, MINT)
    plant(doc, 1820, 760, 0.9, accent2)
    lamp(doc, 1520, 520, accent2)
    fairy_lights(doc, 0, 1920, 14, 36, 22)
    sparkle_field(doc, (700, 60, 1900, 500), 18, 5)
    return doc


def bg_dressup1():
    return dressing_room('Dress-up room', '#e6dcfb', 'diamonds', '#f3dfc8', '#f7a8c8', '#f7a8c8')


def bg_dressup2():
    return dressing_room('Dress-up terrace', '#d6f2ea', 'flowers', '#f1e4d2', '#9fd0f0', '#c9b5ec', night=True)


def bg_hunt():
    doc = Doc(W, H, 'Hunt room')
    wallpaper(doc, '#fde3cf', 'hearts', 800)
    floor_boards(doc, '#ecd3b8', 800)
    rug(doc, 980, 930, 520, 100, '#a8e3d3', '#ffffff')
    window(doc, 780, 90, 380, 420, arch=True, curtains='#c9b5ec')
    # bed on the left
    rect(doc, 60, 560, 560, 260, '#ffffff', '#d9c2cf', 5, rx=30)
    rect(doc, 40, 420, 70, 420, '#f7a8c8', line('#f7a8c8'), 5, rx=30)
    rect(doc, 90, 600, 540, 160, '#f7a8c8', line('#f7a8c8'), 5, rx=24)
    p = pat_dots(doc, '#ffffff', 6, 40)
    doc.add('<rect x="90" y="600" width="540" height="160" rx="24" fill="url(#%s)" opacity="0.8"/>' % p)
    pillows(doc)
    # wardrobe on the right
    rect(doc, 1480, 200, 380, 620, '#ffffff', '#d9c2cf', 6, rx=20)
    rect(doc, 1500, 230, 160, 540, '#fbf4ff', '#d9c2cf', 4, rx=12)
    rect(doc, 1680, 230, 160, 540, '#fbf4ff', '#d9c2cf', 4, rx=12)
    doc.circle((1648, 500), 10, GOLD, line(GOLD), 3)
    doc.circle((1692, 500), 10, GOLD, line(GOLD), 3)
    mint_hat_box(doc)
    hat_box(doc, 1680, 150, 90, 50, PINK)
    # vanity table with a mirror in the middle
    mirror(doc, 1240, 420, 110, 140, '#f7a8c8')
    rect(doc, 1080, 590, 330, 40, '#ffffff', '#d9c2cf', 5, rx=12)
    for x in (1100, 1370):
        rect(doc, x, 630, 22, 190, '#ffffff', '#d9c2cf', 4, rx=8)
    rect(doc, 1130, 630, 230, 60, '#fbf4ff', '#d9c2cf', 4, rx=8)
    doc.circle((1245, 660), 8, GOLD)
    for x, c in ((1120, '#f46f9b'), (1160, '#9fd0f0'), (1330, '#ffe08a')):
        rect(doc, x, 548, 24, 42, c, line(c), 3, rx=6)
    # shelves with books and toys
    shelf(doc, 300, 250, 340, '#ffffff')
    for i, c in enumerate(('#f7a8c8', '#c9b5ec', '#a8e3d3', '#ffe08a', '#9fd0f0', '#ff9e8f')):
        rect(doc, 330 + i * 34, 170, 28, 80, c, line(c), 3, rx=4)
    doc.circle((580, 222), 28, '#ffe08a', line('#ffe08a'), 4)
    shelf(doc, 300, 400, 340, '#ffffff')
    shelf_plant(doc)
    frame(doc, 540, 300, 90, 100, GOLD)
    frame(doc, 1180, 110, 0, 0, GOLD) if False else None
    frame(doc, 1300, 130, 140, 170, '#c9b5ec', lambda x, y, w, h: doc.add(flower_svg(x + w / 2, y + h / 2, 30, '#f7a8c8')))
    lamp(doc, 700, 480, PINK)
    floor_plant(doc)
    plant(doc, 1900, 760, 0.7, PINK)
    # a little pouf and a basket on the floor
    doc.ellipse((760, 900), 90, 30, shade('#ffe08a', 0.2))
    rect(doc, 670, 830, 180, 70, '#ffe08a', line('#ffe08a'), 5, rx=30)
    basket(doc)
    for name, (x, y) in HUNT_RESTS.items():
        rest_marker(doc, name, x, y)
    return doc


def bg_scene4():
    doc = Doc(W, H, 'Photo stage')
    rect(doc, 0, 0, W, H, '#4f3d73')
    # backdrop with stars and a big heart
    rect(doc, 240, 60, 1440, 820, '#f7c6dc', rx=40)
    sp = _pat(doc, 120, 120, '<path d="%s" fill="#ffffff" opacity="0.55"/>' % star_d((30, 30), 12) +
              '<path d="%s" fill="#ffffff" opacity="0.4"/>' % star_d((90, 90), 8))
    doc.add('<rect x="240" y="60" width="1440" height="820" rx="40" fill="url(#%s)"/>' % sp)
    doc.add('<path d="%s" fill="#ffffff" opacity="0.5"/>' % heart_d((960, 420), 300))
    doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="10" stroke-dasharray="24 18" opacity="0.8"/>'
            % heart_d((960, 420), 330))
    # spotlights
    for x, c in ((400, '#fff4b8'), (960, '#ffffff'), (1520, '#fff4b8')):
        doc.add('<path d="M%s,0 L%s,0 L%s,1000 L%s,1000 Z" fill="%s" opacity="0.16"/>' % (f(x - 30), f(x + 30), f(x + 260),
                                                                                        f(x - 260), c))
    # stage floor
    doc.add('<path d="M0,860 L1920,860 L1920,1080 L0,1080Z" fill="#c9b5ec"/>')
    doc.add('<path d="M0,860 L1920,860 L1920,884 L0,884Z" fill="#ffffff" opacity="0.6"/>')
    for x in range(-200, 2200, 160):
        doc.stroke('M%d,884 L%d,1080' % (x + 200, int(960 + (x + 200 - 960) * 1.5)), shade('#c9b5ec', 0.12), 3)
    # the friends' rugs are their own sprites (rug_doc), placed under their feet by the scene
    # curtains
    for s in (-1, 1):
        x = 0 if s < 0 else W
        d = smooth([S(x, -10), S(x - s * 320, -10), (x - s * 220, 300), (x - s * 260, 700), S(x - s * 170, 1080), S(x, 1080)])
        doc.shape(d, '#e8618c', None, 5, shades=[('M%s L%s L%s L%s Z' % (pt((x - s * 60, 0)), pt((x - s * 120, 0)),
                                                                        pt((x - s * 100, 1080)), pt((x - s * 40, 1080))),
                                                  shade('#e8618c', 0.15)),
                                                 ('M%s L%s L%s L%s Z' % (pt((x - s * 180, 0)), pt((x - s * 230, 0)),
                                                                        pt((x - s * 200, 1080)), pt((x - s * 150, 1080))),
                                                  shade('#e8618c', 0.12))])
        doc.ellipse((x - s * 250, 600), 40, 16, GOLD, line(GOLD), 3)
    valance = smooth([S(-10, -10), S(1930, -10), S(1930, 90)] + [(1930 - 120 * i - 60, 130 if i % 2 == 0 else 90)
                                                                  for i in range(16)] + [S(-10, 90)])
    doc.shape(valance, '#d44f7b', None, 5)
    for x in range(60, 1920, 120):
        doc.circle((x, 100), 9, GOLD, line(GOLD), 2)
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
    doc.text(960, 320, 'Lumen Hollow Games', 76, PLUM, stroke='#ffffff', sw=14)
    doc.text(960, 320, 'Lumen Hollow Games', 76, PLUM)
    doc.text(960, 392, 'More cosy games from our little studio', 40, shade(LILAC, 0.45), weight='normal')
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
        doc.text(x + 240, y + 370, name, 36, PLUM)
        for k in range(5):
            doc.add('<path d="%s" fill="#ffd166" stroke="#e8a93a" stroke-width="2"/>' % star_d((x + 160 + k * 40, y + 410), 15))
        pill(doc, x + 120, y + 436, 240, 70, '#8fd6b9', bw=5)
        doc.text(x + 240, y + 484, 'PLAY', 34, '#ffffff')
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


def catalogue():
    return [('Backgrounds/MainMenu', bg_main_menu), ('Backgrounds/LevelMap', bg_level_map),
            ('Backgrounds/DressUp1', bg_dressup1), ('Backgrounds/DressUp2', bg_dressup2), ('Backgrounds/Hunt', bg_hunt),
            ('Backgrounds/Scene4', bg_scene4), ('Backgrounds/Props/Mirror', mirror_doc),
            ('Backgrounds/Props/MenuRug', menu_rug_doc),
            ('Backgrounds/Props/RugPink', lambda: rug_doc(280, '#f7a8c8')),
            ('Backgrounds/Props/RugLilac', lambda: rug_doc(280, '#c9b5ec')),
            ('Backgrounds/Props/RugMint', lambda: rug_doc(250, '#a8e3d3')), ('Ads/HouseAd', bg_house_ad), ('UI/TransitionBand', band)] + \
        [('Hunt/Cover' + name, lambda name=name: cover_doc(name)) for name in HUNT_COVERS]
