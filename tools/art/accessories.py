"""Necklaces 1..6, earrings 1..6 and makeup 1..6 (shared by both characters)."""
import math

from svg import (S, Doc, smooth, mirror_x, add, sub, mul, lerp, shade, line, light, mix, f, pt, star_d, heart_d,
                 flower_svg, ellipse_pts)
from body import W, H, CX, EAR_L, SKIN1, LOBE_L, LOBE_R, EYE_L, EYE_R, LIPS, CHEEK_L, CHEEK_R, lash_line, rim

GOLD = '#f2c65e'
SILVER = '#e3e0ee'


# ---------------------------------------------------------------- necklaces

def necklace_curve(depth=338, spread=0.0):
    """Points of a necklace lying on the collarbones, from the left of the neck to the right."""
    return [(327 - spread, 286), (330 - spread * 1.3, 306), (338 - spread * 0.8, 324), (CX, depth),
            (362 + spread * 0.8, 324), (370 + spread * 1.3, 306), (373 + spread, 286)]


def along(pts_, n):
    """n points evenly spaced along a smooth-enough polyline."""
    lens = [0.0]
    for a, b in zip(pts_, pts_[1:]):
        lens.append(lens[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    out = []
    for i in range(n):
        s = lens[-1] * i / (n - 1)
        for k in range(1, len(pts_)):
            if s <= lens[k] + 1e-6:
                t = (s - lens[k - 1]) / ((lens[k] - lens[k - 1]) or 1)
                out.append(lerp(pts_[k - 1], pts_[k], t))
                break
    return out


def chain(doc, pts_, color=GOLD, sw=2.6):
    d = smooth(pts_, closed=False)
    doc.stroke(d, line(color), sw + 2)
    doc.stroke(d, color, sw)
    doc.stroke(d, light(color, 0.6), 1, dash='2 3')


def necklace1(doc):
    pts_ = along(necklace_curve(340), 17)
    for p in pts_:
        doc.circle(p, 5.6, '#fffaf0', '#cbbba6', 1.6)
        doc.circle((p[0] - 1.6, p[1] - 1.8), 1.8, '#ffffff')
    doc.circle((CX, 350), 8, '#fffaf0', '#cbbba6', 1.8)
    doc.circle((CX - 2.4, 347.5), 2.6, '#ffffff')


def necklace2(doc):
    chain(doc, necklace_curve(342))
    doc.circle((CX, 345), 3.5, GOLD, line(GOLD), 1.4)
    h = heart_d((CX, 360), 12)
    doc.shape(h, '#f46f9b', line('#f46f9b'), 2, shades=rim(h, '#f46f9b', shade('#f46f9b', 0.15), -3, -2))
    doc.ellipse((CX - 5, 356), 3, 2, '#ffffff', opacity=0.8)


def necklace3(doc):
    c = '#b983c9'
    band = smooth([S(326, 266), (CX, 276), S(374, 266), S(375, 281), (CX, 291), S(325, 281)])
    doc.shape(band, c, None, 2.4, shades=[('M325,276 Q350,286 375,276 L375,294 L325,294Z', shade(c, 0.12))])
    doc.ellipse((CX, 292), 11, 13, '#fff3e8', GOLD, 3)
    doc.ellipse((CX, 292), 6, 8, '#f7b6cf')
    doc.circle((CX, 305), 3, '#fffaf0', '#cbbba6', 1)


def necklace4(doc):
    chain(doc, necklace_curve(330, 0), GOLD, 2.2)
    chain(doc, necklace_curve(362, 6), GOLD, 2.4)
    st = star_d((CX, 376), 13)
    doc.shape(st, '#ffe08a', line(GOLD), 2, shades=[('M350,360 L370,360 L370,392 L350,392Z', shade('#ffe08a', 0.1))])
    doc.circle((CX, 330), 4.5, '#a8e3d3', line('#a8e3d3'), 1.4)


def necklace5(doc):
    pts_ = along(necklace_curve(338), 9)
    chain(doc, necklace_curve(338), '#9ed8b6', 2.6)
    for i, p in enumerate(pts_):
        col = ('#ffffff', '#ffe08a', '#f7b6cf')[i % 3]
        doc.add(flower_svg(p[0], p[1], 9, col, '#f4a261'))


def necklace6(doc):
    chain(doc, necklace_curve(334), SILVER, 2.4)
    gems = along(necklace_curve(334), 11)[2:-2]
    for i, p in enumerate(gems):
        big = (i == len(gems) // 2)
        r = 9 if big else 5.5
        col = '#8fd3f4' if i % 2 == 0 else '#c9b5ec'
        d = smooth([(p[0], p[1] - r * 0.6), (p[0] + r * 0.7, p[1] + r * 0.5), S(p[0], p[1] + r * 1.8),
                    (p[0] - r * 0.7, p[1] + r * 0.5)])
        doc.shape(d, col, line(col), 1.8, shades=[('M%s L%s L%s Z' % (pt((p[0], p[1] - r)), pt((p[0] + r, p[1] + 2 * r)),
                                                                      pt((p[0], p[1] + 2 * r))), shade(col, 0.15))])
        doc.circle((p[0] - r * 0.2, p[1] + r * 0.2), r * 0.22, '#ffffff', opacity=0.9)


NECKLACES = {1: necklace1, 2: necklace2, 3: necklace3, 4: necklace4, 5: necklace5, 6: necklace6}


def necklace_doc(n):
    doc = Doc(W, H, 'Necklace %d' % n)
    NECKLACES[n](doc)
    return doc


# ---------------------------------------------------------------- earrings (drawn at both lobes)

def earring1(doc, p, s):
    doc.circle(p, 6.5, '#fffaf0', '#cbbba6', 1.8)
    doc.circle((p[0] - 2, p[1] - 2), 2.2, '#ffffff')


def earring2(doc, p, s):
    c = (p[0] - s * 2, p[1] + 14)
    doc.circle(c, 14, 'none', line(GOLD), 6.4)
    doc.circle(c, 14, 'none', GOLD, 4)
    doc.add('<path d="M%s A14,14 0 0 0 %s" fill="none" stroke="#fff4c8" stroke-width="1.4"/>'
            % (pt((c[0] - 10, c[1] - 10)), pt((c[0] - 14, c[1] + 2))))


def earring3(doc, p, s):
    doc.circle(p, 3.5, GOLD, line(GOLD), 1.2)
    doc.stroke('M%s L%s' % (pt(p), pt((p[0], p[1] + 14))), GOLD, 2)
    h = heart_d((p[0], p[1] + 24), 9)
    doc.shape(h, '#f46f9b', line('#f46f9b'), 1.8)
    doc.circle((p[0] - 3, p[1] + 21), 1.8, '#ffffff', opacity=0.8)


def earring4(doc, p, s):
    doc.circle(p, 3.2, SILVER, line(SILVER), 1.2)
    doc.stroke('M%s L%s' % (pt(p), pt((p[0], p[1] + 16))), SILVER, 1.8)
    st = star_d((p[0], p[1] + 27), 12)
    doc.shape(st, '#ffe08a', line(GOLD), 1.8)


def earring5(doc, p, s):
    doc.stroke('M%s Q%s %s M%s Q%s %s' % (pt(p), pt((p[0] - 8, p[1] + 8)), pt((p[0] - 7, p[1] + 22)),
                                           pt(p), pt((p[0] + 6, p[1] + 10)), pt((p[0] + 7, p[1] + 20))), '#6fb77e', 2.2)
    doc.ellipse((p[0] + 2, p[1] - 2), 6, 3, '#8fd39b', line('#8fd39b'), 1.2, angle=-25)
    for c in ((p[0] - 7, p[1] + 27), (p[0] + 7, p[1] + 25)):
        doc.circle(c, 7, '#f2546f', line('#f2546f'), 1.6)
        doc.circle((c[0] - 2.4, c[1] - 2.4), 2, '#ffffff', opacity=0.85)


def earring6(doc, p, s):
    doc.circle(p, 4, GOLD, line(GOLD), 1.2)
    gem = smooth([(p[0], p[1] + 6), (p[0] + 7, p[1] + 16), S(p[0], p[1] + 30), (p[0] - 7, p[1] + 16)])
    doc.shape(gem, '#8fd3f4', line('#8fd3f4'), 1.6)
    for k in (-5, -2.5, 0, 2.5, 5):
        doc.stroke('M%s L%s' % (pt((p[0] + k * 0.6, p[1] + 29)), pt((p[0] + k, p[1] + 44))), '#c9b5ec', 2.2)
    doc.circle((p[0] - 2, p[1] + 14), 1.8, '#ffffff')


EARRINGS = {1: earring1, 2: earring2, 3: earring3, 4: earring4, 5: earring5, 6: earring6}


def ear_hint(doc):
    # The thumbnail hangs the earring from an ear, so a stud or a hoop reads as an earring and
    # not as a button or a ring.
    sk = SKIN1
    d = smooth(EAR_L)
    inner = smooth([lerp(EAR_L[1], EAR_L[2], 0.6), lerp(EAR_L[2], EAR_L[3], 0.7), lerp(EAR_L[3], EAR_L[4], 0.8)],
                   closed=False)
    doc.thumb_backdrop('<path d="%s" fill="%s" stroke="%s" stroke-width="2.6"/>' % (d, sk.base, sk.outline) +
                       '<path d="%s" fill="none" stroke="%s" stroke-width="2" opacity="0.6"/>' % (inner, sk.outline))


def earrings_doc(n):
    doc = Doc(W, H, 'Earrings %d' % n)
    ear_hint(doc)
    EARRINGS[n](doc, LOBE_L, -1)
    doc.rest()   # the thumbnail shows one earring
    EARRINGS[n](doc, LOBE_R, 1)
    return doc


# ---------------------------------------------------------------- makeup (face only)

def lid_shape(c, flip, height=13, wing=0):
    """Eyeshadow on the upper lid: from the lash line up to the crease."""
    x, y = c
    s = -1 if flip else 1
    lower = [(x + 24 * s, y - 1), (x + 17 * s, y - 18), (x, y - 24.5), (x - 17 * s, y - 18.5), (x - 27 * s, y - 8)]
    upper = [(x - 30 * s - wing * s, y - 12 - wing * 0.6), (x - 18 * s, y - 24 - height * 0.7), (x, y - 25 - height),
             (x + 17 * s, y - 22 - height * 0.6), (x + 26 * s, y - 6)]
    return smooth([S(*lower[0])] + lower[1:] + upper)


def eyeshadow(doc, col, height=13, opacity=0.75, wing=0):
    for c, flip in ((EYE_L, False), (EYE_R, True)):
        doc.fill(lid_shape(c, flip, height, wing), col, opacity)


def liner(doc, col='#3b2238', wing=12):
    for c, flip in ((EYE_L, False), (EYE_R, True)):
        x, y = c
        s = -1 if flip else 1
        doc.stroke(lash_line(c, flip), col, 6)
        d = 'M%s L%s L%s Z' % (pt((x - 22 * s, y - 9)), pt((x - (27 + wing) * s, y - 12 - wing * 0.5)),
                               pt((x - 25 * s, y - 3)))
        doc.shape(d, col, col, 1.6)


def lips(doc, col, gloss=True):
    doc.shape(LIPS, col, shade(col, 0.3), 1.6, shades=[('M336,241 Q350,252 364,241 L364,260 L336,260Z', shade(col, 0.1))])
    doc.stroke('M336.5,241.3 Q350,246 363.5,241.3', shade(col, 0.45), 2)
    if gloss:
        doc.ellipse((355, 246.5), 4, 1.7, '#ffffff', opacity=0.75)


def blush(doc, col, opacity=0.45, rx=19, ry=10.5):
    for c in (CHEEK_L, CHEEK_R):
        # brushed on: soft edges, and a soft glint where the cheekbone catches the light
        doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="%s" filter="url(#sf-b4)"/>'
                % (f(c[0]), f(c[1]), f(rx * 1.05), f(ry * 1.1), col, f(min(1.0, opacity * 1.2))))
        doc.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.4" filter="url(#sf-b1)"/>'
                % (f(c[0] - 6), f(c[1] - 3), f(rx * 0.35), f(ry * 0.3)))


def makeup1(doc):
    blush(doc, '#ff8fab', 0.5)
    lips(doc, '#ff7fa6')


def makeup2(doc):
    eyeshadow(doc, '#ffb58a', 12, 0.7)
    blush(doc, '#ffa184', 0.45)
    lips(doc, '#ff7f6e')


def makeup3(doc):
    eyeshadow(doc, '#b58ee0', 14, 0.72, wing=3)
    blush(doc, '#e38fb8', 0.35)
    lips(doc, '#b8457a')


def makeup4(doc):
    liner(doc)
    blush(doc, '#f08a9a', 0.3, 17, 9)
    lips(doc, '#e23a4e')


def makeup5(doc):
    eyeshadow(doc, '#8fc8f4', 14, 0.75, wing=2)
    for c, flip in ((EYE_L, False), (EYE_R, True)):
        s = -1 if flip else 1
        for dx, dy in ((-14, -28), (0, -33), (12, -30), (-22, -20), (6, -26)):
            doc.circle((c[0] + dx * s, c[1] + dy), 1.6, '#ffffff', opacity=0.95)
    blush(doc, '#ff9ec4', 0.4)
    lips(doc, '#ff6fae')
    doc.shape(star_d((CHEEK_R[0] + 16, CHEEK_R[1] - 4), 8), '#ffe08a', line('#ffe08a'), 1.2)
    doc.shape(star_d((CHEEK_R[0] + 6, CHEEK_R[1] + 10), 4.5), '#c9b5ec', line('#c9b5ec'), 1)


def makeup6(doc):
    eyeshadow(doc, '#f2c65e', 11, 0.6)
    for c, flip in ((EYE_L, False), (EYE_R, True)):
        doc.stroke(lash_line(c, flip), '#e0a93a', 1.6, opacity=0.9)
    for c in (CHEEK_L, CHEEK_R):
        for dx, dy in ((-8, -4), (0, -6), (7, -3), (-4, 2), (4, 1)):
            doc.circle((c[0] + dx, c[1] + dy), 1.7, '#b9785c', opacity=0.7)
    doc.shape(heart_d((CHEEK_L[0] - 10, CHEEK_L[1] + 6), 5), '#ff7fa6', line('#ff7fa6'), 1)
    blush(doc, '#f5a6a0', 0.3)
    lips(doc, '#d9767e')


MAKEUPS = {1: makeup1, 2: makeup2, 3: makeup3, 4: makeup4, 5: makeup5, 6: makeup6}


def makeup_doc(n):
    doc = Doc(W, H, 'Makeup %d' % n)
    MAKEUPS[n](doc)
    return doc
