"""The characters' shared geometry and the two base bodies.

Every character layer is drawn on the same 700x1000 canvas. Both characters share the head,
ears and neck (hair, makeup and accessories fit both); below the neck the second character
has her own skin tone and a waving right arm.
"""
from svg import (S, ellipse_pts, Doc, Limb, smooth, sym, mirror_x, add, sub, mul, norm, lerp, shade, line, light, mix, f, pt,
                 poly, hsl, Raw, colour_mask)

W, H = 700, 1000
CX = 350

# ---------------------------------------------------------------- head and face

FACE = smooth(sym([(350, 76), (304, 83), (274, 108), (261, 148), (262, 192), (271, 227), (292, 253), (322, 267),
                   (350, 271)]))
EAR_L = [(267, 175), (253, 168), (244, 180), (245, 199), (251, 213), (259, 221), (268, 213)]
EAR_R = [mirror_x(p) for p in EAR_L]
LOBE_L = (255, 217)          # where an earring hangs
LOBE_R = mirror_x(LOBE_L)

EYE_L = (313, 191)
EYE_R = mirror_x(EYE_L)


# ---------------------------------------------------------------- torso, arms, legs

TORSO_HALF = [(350, 236), S(328, 236), (327.5, 286), (320, 303), (298, 312), (276, 320), (264, 336), (268, 362),
              (279, 395), (289, 430), (304, 465), (302, 498), (291, 532), (287, 566), (300, 590), (350, 598)]
TORSO = smooth(sym(TORSO_HALF))

# y of the natural waist, where skirts sit
WAIST_Y = 466


def torso_x(y):
    """Left edge of the torso at height y (linear between the outline's points)."""
    pts = [p for p in TORSO_HALF[2:-2]]
    for a, b in zip(pts, pts[1:]):
        if a[1] <= y <= b[1]:
            t = (y - a[1]) / (b[1] - a[1])
            return a[0] + (b[0] - a[0]) * t
    return pts[0][0] if y < pts[0][1] else pts[-1][0]


ARM_L = Limb([(272, 338), (236, 468), (206, 578)], [21, 14.5, 11.5])
ARM_R = ARM_L.mirrored()
# second character: right arm raised in a wave
ARM2_R = (Limb([(428, 338), (510, 424)], [21, 15]), Limb([(510, 424), (538, 316)], [15, 11.5]))

LEG_L = Limb([(322, 572), (322, 700), (323, 770), (325, 840), (327, 912)], [37, 28.5, 21, 19.5, 12.5])
LEG_R = LEG_L.mirrored()


def _hand_frame(arm, up):
    p, d, w = arm.at(1.0)
    nl = (d[1], -d[0])
    side = 1 if (p[0] < CX or up) else -1

    def P(a, b):  # a along the arm, b across it (positive: thumb side)
        return add(add(p, mul(d, a)), mul(nl, b * side))
    return P


# the fingers of a relaxed hand in the hand's frame: (knuckle along, across, length, half width,
# bend toward the palm), little finger first, then the thumb
FINGERS = [(27, -8.6, 12.5, 3.1, 2.2), (29, -3.1, 15.5, 3.3, 1.6), (29.5, 2.5, 16.5, 3.4, 1.0), (28, 7.9, 14.5, 3.3, 0.8)]
THUMB = (7, 10.5, 17, 3.7, -6)


def _finger(P, k):
    a, b, ln, hw, bend = k
    # a gently curled finger: a capsule along a bent centre line
    c0, c1, c2 = P(a - 4, b), P(a + ln * 0.55, b - bend * 0.3), P(a + ln, b - bend)
    return Limb([c0, c1, c2], [hw + 0.3, hw, hw * 0.82])


def _thumb(P):
    a, b, ln, hw, bend = THUMB
    return Limb([P(a, b - 2), P(a + ln * 0.5, b + 5), P(a + ln, b + 6 + bend * 0.2)], [hw + 1.2, hw, hw * 0.85])


def hand_parts(arm, up=False, wrist=-3):
    """Outlines of the palm, four fingers and the thumb of a relaxed hand at the end of an arm."""
    P = _hand_frame(arm, up)
    palm = smooth([S(*P(wrist, -11)), P(8, -12.2), P(20, -12), (P(29, -11)), P(31.5, -3), P(30.5, 6), P(27, 11.5),
                   P(16, 13.5), P(6, 12.5), S(*P(wrist, 11))])
    parts = [palm] + [_finger(P, k).outline(0, 1, n=6) for k in FINGERS] + [_thumb(P).outline(0, 1, n=6)]
    return parts


def hand_path(arm, up=False, closed=True, wrist=-3):
    """The hand's silhouette (palm, fingers and thumb) as one path."""
    return ' '.join(hand_parts(arm, up, wrist))


def hand_lines(arm, up=False):
    """Knuckle creases and the thumb's crease, as short strokes."""
    P = _hand_frame(arm, up)
    return ['M%s Q%s %s' % (pt(P(24, -9)), pt(P(26.5, -2)), pt(P(25, 6))),
            'M%s Q%s %s' % (pt(P(22, 11.5)), pt(P(15, 8)), pt(P(9, 9.5)))]


def rim(d, base, dark, dx=-9, dy=-4):
    """Two-tone soft shading for a shape d, lit from the upper left: a dark side along the lower
    right edge with a soft terminator, a sheen over the lit side and a thin rim light just
    inside the shadowed edge."""
    rl = mix(base, '#ffffff', 0.5)
    return [(d, dark),
            ('<path d="%s" fill="%s" transform="translate(%s,%s)" filter="url(#sf-b2)"/>' % (d, base, f(dx), f(dy)), None),
            ('<path d="%s" fill="url(#sf-sheen)"/>' % d, None),
            ('<path d="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.55" transform="translate(%s,%s)"/>'
             % (d, rl, f(dx * 0.3), f(dy * 0.3)), None)]


class Skin:
    """A skin tone built in one hue band: shading and outlines change lightness and saturation
    only, so a hue shift of the whole skin recolours it evenly."""

    def __init__(self, hue, sat, lum, lips, brow, iris, shoes, under, blush):
        self.hue = hue
        self.base = hsl(hue, sat, lum)
        self.light = hsl(hue + 2, sat * 0.95, lum + (1 - lum) * (0.45 if lum > 0.7 else 0.28))
        self.dark = hsl(hue - 2, min(1, sat * 1.08), lum - 0.085)
        self.deep = hsl(hue - 4, min(1, sat * 1.12), lum - 0.17)
        self.outline = hsl(hue - 6, sat * 0.55, lum * 0.64)
        self.blush = blush
        self.lips, self.brow, self.iris = lips, brow, iris
        self.shoes, self.under = shoes, under

    def palette(self):
        return {self.base, self.light, self.dark, self.deep, self.outline, self.blush}


SKIN1 = Skin(22, 0.88, 0.875, '#ee8f9c', '#9a6450', '#5b6fd6', '#e9a6be', '#f4ecf7', '#f3928f')
SKIN2 = Skin(24, 0.5, 0.56, '#b9565f', '#3d251c', '#4f9b5a', '#8fd3c4', '#fbeee2', '#c8645a')


class Face:
    """What tells the two characters apart: eye shape, brows, nose and lips (all fit the shared
    head, so makeup, hair and earrings sit the same on both)."""

    def __init__(self, eye, iris_r, brow, brow_w, lips, mouth, nose, lashes):
        self.eye, self.iris_r, self.brow, self.brow_w = eye, iris_r, brow, brow_w
        self.lips, self.mouth, self.nose, self.lashes = lips, mouth, nose, lashes


def eye_round(c, flip=False):
    x, y = c
    s = -1 if flip else 1
    return [S(x - 24 * s, y - 1), (x - 17 * s, y - 15), (x, y - 22), (x + 17 * s, y - 15.5), S(x + 24.5 * s, y + 2),
            (x + 13 * s, y + 15), (x, y + 18), (x - 14 * s, y + 14)]


def eye_almond(c, flip=False):
    x, y = c
    s = -1 if flip else 1
    return [S(x - 26 * s, y - 7), (x - 15 * s, y - 16.5), (x, y - 19.5), (x + 16 * s, y - 13), S(x + 24 * s, y + 1),
            (x + 13 * s, y + 10), (x, y + 12.5), (x - 16 * s, y + 8)]


def eye_outline(c, flip=False):
    return eye_round(c, flip)


def lash_line(c, flip=False):
    x, y = c
    s = -1 if flip else 1
    return smooth([(x - 27 * s, y - 6), (x - 17 * s, y - 16), (x, y - 22.5), (x + 17 * s, y - 16), (x + 24.5 * s, y + 1)],
                  closed=False)


def lash_almond(c, flip=False):
    x, y = c
    s = -1 if flip else 1
    return smooth([(x - 30 * s, y - 11), (x - 16 * s, y - 18), (x, y - 20.5), (x + 16 * s, y - 14), (x + 24.5 * s, y - 1)],
                  closed=False)


BROW_L = [(292, 157), (311, 148.5), (331, 151)]
BROW_R = [mirror_x(p) for p in BROW_L]

LIPS = ('M336,241 C341,235.5 346,235.5 350,238.5 C354,235.5 359,235.5 364,241 '
        'C358,251.5 342,251.5 336,241Z')
MOUTH = 'M336.5,241.3 Q350,246 363.5,241.3'
# the second face's lips: a deeper bow and a rounder lower lip, inside the lipstick's outline
LIPS2 = ('M336.5,241.5 C340,236 344.5,234.5 350,239 C355.5,234.5 360,236 363.5,241.5 '
         'C359,252.5 341,252.5 336.5,241.5Z')
MOUTH2 = 'M337,241.6 Q343,244.5 350,243.6 Q357,244.5 363,241.6'
CHEEK_L = (295, 223)
CHEEK_R = mirror_x(CHEEK_L)

FACE1 = Face(eye_round, (14, 16.5), [(292, 157), (311, 148.5), (331, 151)], (3.4, 1.2), LIPS, MOUTH, 'button',
             lash_line)
FACE2 = Face(eye_almond, (13, 15), [(290, 156), (312, 150), (332, 153.5)], (4.8, 1.6), LIPS2, MOUTH2, 'bridge',
             lash_almond)


def eye_box(face, c, flip=False):
    """(centre, width, height) of an eye's opening on the canvas."""
    pts = face.eye(c, flip)
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return (((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2), max(xs) - min(xs), max(ys) - min(ys))


# ---------------------------------------------------------------- painting

def skin_shape(doc, d, sk, dx=-8, dy=-3, sw=3.0, outline=True, glow=True):
    """Painted skin: a soft shadow along the lower right, a warm glow on the lit side and a thin
    rim light, all in the skin's own hue band."""
    cid = doc.clip(d)
    inner = ('<path d="%s" fill="%s"/>' % (d, sk.dark) +
             '<path d="%s" fill="%s" transform="translate(%s,%s)" filter="url(#sf-b4)"/>' % (d, sk.base, f(dx), f(dy)) +
             '<path d="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.6" transform="translate(%s,%s)"/>'
             % (d, sk.light, f(dx * 0.28), f(dy * 0.28)))
    if glow:
        inner += ('<path d="%s" fill="%s" opacity="0.55" transform="translate(%s,%s) " filter="url(#sf-b8)"/>'
                  % (d, sk.light, f(-dx * 1.6), f(-dy * 1.6 + 4)))
        inner += '<path d="%s" fill="%s" transform="translate(%s,%s)" filter="url(#sf-b8)"/>' % (
            d, sk.base, f(-dx * 0.6), f(-dy * 0.6 + 8))
    doc.add('<g><path d="%s" fill="%s"/><g clip-path="url(#%s)">%s</g>%s</g>' % (
        d, sk.base, cid, inner,
        '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, sk.outline, f(sw))
        if outline else ''))
    return cid


def draw_head(doc, sk, face=None):
    """Ears, head, and face (both characters; the face's place never moves)."""
    face = face or FACE1
    for ear in (EAR_L, EAR_R):
        d = smooth(ear)
        skin_shape(doc, d, sk, -4 if ear is EAR_L else 4, -2, 2.6, glow=False)
        inner = smooth([lerp(ear[1], ear[2], 0.6), lerp(ear[2], ear[3], 0.7), lerp(ear[3], ear[4], 0.8)], closed=False)
        doc.stroke(inner, sk.deep, 2.4, opacity=0.8)
    cid = skin_shape(doc, FACE, sk, -9, -4, 3, outline=False, glow=False)
    # the face's modelling: lit forehead and cheekbones, shade under the jaw line and beside the nose
    doc.add('<g clip-path="url(#%s)">' % cid +
            '<ellipse cx="336" cy="140" rx="50" ry="34" fill="%s" opacity="0.5" filter="url(#sf-b8)"/>' % sk.light +
            '<ellipse cx="300" cy="212" rx="22" ry="14" fill="%s" opacity="0.55" filter="url(#sf-b8)"/>' % sk.light +
            '<ellipse cx="400" cy="212" rx="18" ry="12" fill="%s" opacity="0.35" filter="url(#sf-b8)"/>' % sk.light +
            '<path d="M262,160 Q268,238 322,266 L350,274 L262,274Z" fill="%s" opacity="0.35" filter="url(#sf-b8)"/>'
            % sk.dark +
            '<path d="M340,176 Q344,204 343,218" fill="none" stroke="%s" stroke-width="5" opacity="0.35" '
            'filter="url(#sf-b2)"/>' % sk.dark +
            '<ellipse cx="350" cy="262" rx="12" ry="4.5" fill="%s" opacity="0.35" filter="url(#sf-b2)"/>' % sk.light +
            '</g>')
    doc.stroke(FACE, sk.outline, 3)
    # cheeks
    for c in (CHEEK_L, CHEEK_R):
        doc.add('<ellipse cx="%s" cy="%s" rx="20" ry="11" fill="%s" opacity="%s" filter="url(#sf-b4)"/>' % (
            f(c[0]), f(c[1]), sk.blush, '0.5' if face is FACE1 else '0.35'))
    # brows: tapered strokes, thick at the inner end
    for k, b in enumerate((face.brow, [mirror_x(p) for p in face.brow])):
        w0, w1 = face.brow_w
        lim = Limb(b, [w0, (w0 + w1) / 2 + 0.6, w1])
        d = lim.outline(0, 1, n=10)
        doc.fill(d, sk.brow)
    # eyes
    for c, flip in ((EYE_L, False), (EYE_R, True)):
        draw_eye(doc, sk, face, c, flip)
    # nose
    if face.nose == 'button':
        doc.stroke('M345.5,220 Q350,224.5 354.5,220', sk.outline, 2.4)
        doc.circle((348.5, 215), 2.4, sk.light, opacity=0.7)
    else:
        doc.add('<path d="M354,196 Q357,208 355.5,215" fill="none" stroke="%s" stroke-width="3.4" opacity="0.3" '
                'filter="url(#sf-b1)"/>' % sk.outline)
        doc.stroke('M340.5,219 Q342,224.5 347,223.5', sk.outline, 2.3)
        doc.stroke('M359.5,219 Q358,224.5 353,223.5', sk.outline, 2.3)
        doc.stroke('M347,224 Q350,225.5 353,224', sk.outline, 1.6, opacity=0.7)
        doc.ellipse((349, 216), 2.6, 3.6, sk.light, opacity=0.9)
    # lips: two tones, a gloss and a soft shade under the lower lip
    lp = face.lips
    doc.add('<ellipse cx="350" cy="256" rx="10" ry="3.5" fill="%s" opacity="0.5" filter="url(#sf-b2)"/>' % sk.dark)
    lc = doc.clip(lp)
    doc.add('<g><path d="%s" fill="%s"/><g clip-path="url(#%s)"><path d="M330,230 L370,230 L370,243 Q350,247 330,243Z" '
            'fill="%s"/><ellipse cx="350" cy="248" rx="9" ry="3" fill="%s" opacity="0.7" filter="url(#sf-b1)"/></g>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="1.5"/></g>'
            % (lp, sk.lips, lc, mix(sk.lips, '#c2456a', 0.3), light(sk.lips, 0.35), lp, mix(sk.lips, '#8a2d4a', 0.45)))
    # rose, not plum, in the lips' shading, so they stay pink rather than mauve
    doc.stroke(face.mouth, mix(sk.lips, '#6e2440', 0.55), 2)
    doc.ellipse((355, 246.5), 3.2, 1.3, '#ffffff', opacity=0.7)


def draw_eye(doc, sk, face, c, flip):
    s = -1 if flip else 1
    x, y = c
    ol = smooth(face.eye(c, flip))
    cid = doc.clip(ol)
    rx, ry = face.iris_r
    ic = (x + 2 * s, y + (0.5 if face is FACE1 else -1))
    iris = sk.iris
    ig = doc.uid('g')
    doc.define('<radialGradient id="%s" cx="0.5" cy="0.62" r="0.55"><stop offset="0" stop-color="%s"/>'
               '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
               % (ig, light(iris, 0.45), iris, mix(iris, '#1c1330', 0.55)))
    doc.add('<path d="%s" fill="#fbf8fb"/>' % ol +
            '<g clip-path="url(#%s)">' % cid +
            # the lid's shadow on the eyeball
            '<ellipse cx="%s" cy="%s" rx="30" ry="12" fill="#cdbcd6" opacity="0.8" filter="url(#sf-b2)"/>'
            % (f(x), f(y - 22)) +
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#%s)"/>' % (f(ic[0]), f(ic[1]), f(rx), f(ry), ig) +
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="1.6" opacity="0.8"/>'
            % (f(ic[0]), f(ic[1]), f(rx - 0.8), f(ry - 0.8), mix(iris, '#1c1330', 0.6)) +
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.7" filter="url(#sf-b2)"/>'
            % (f(ic[0]), f(ic[1] - ry * 0.8), f(rx + 2), f(ry * 0.55), mix(iris, '#1c1330', 0.65)) +
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(ic[0]), f(ic[1]), f(rx * 0.48), f(ry * 0.52),
                                                                       mix(iris, '#120a1c', 0.8)) +
            '<path d="M%s Q%s %s" fill="none" stroke="%s" stroke-width="2.2" opacity="0.7" stroke-linecap="round"/>'
            % (pt((ic[0] - rx * 0.6, ic[1] + ry * 0.45)), pt((ic[0], ic[1] + ry * 0.85)),
               pt((ic[0] + rx * 0.6, ic[1] + ry * 0.45)), light(iris, 0.6)) +
            '</g>' +
            '<ellipse cx="%s" cy="%s" rx="4.6" ry="5.4" fill="#ffffff"/>' % (f(ic[0] + 5 * s), f(ic[1] - 6)) +
            '<circle cx="%s" cy="%s" r="2" fill="#ffffff"/>' % (f(ic[0] - 5 * s), f(ic[1] + 6)))
    lash = face.lashes(c, flip)
    ink = '#3a2232'
    if face is FACE1:
        doc.stroke(lash, ink, 4.6)
        for (a, b), w in ((((x - 25 * s, y - 8), (x - 32 * s, y - 14)), 3.2), (((x - 20 * s, y - 13), (x - 25 * s, y - 20)), 2.6)):
            doc.stroke('M%s L%s' % (pt(a), pt(b)), ink, w)
        # the fold of the lid, high and round
        doc.stroke(smooth([(x - 20 * s, y - 23), (x - 4 * s, y - 30), (x + 14 * s, y - 26)], closed=False), sk.outline, 1.5,
                   opacity=0.3)
        doc.stroke(smooth([(x - 13 * s, y + 14.5), (x, y + 18.5), (x + 12 * s, y + 15)], closed=False), sk.deep, 1.8,
                   opacity=0.7)
    else:
        # heavier lashes that flick up at the outer corner, a lower lash line, a lower fold
        doc.stroke(lash, ink, 5.4)
        for (a, b), w in ((((x - 28 * s, y - 10), (x - 37 * s, y - 14)), 3.4), (((x - 23 * s, y - 14), (x - 31 * s, y - 21)), 3),
                          (((x - 17 * s, y - 17), (x - 22 * s, y - 25)), 2.4)):
            doc.stroke('M%s Q%s %s' % (pt(a), pt(lerp(a, b, 0.5)), pt(b)), ink, w)
        doc.stroke(smooth([(x - 26 * s, y - 17), (x - 12 * s, y - 25), (x + 4 * s, y - 26), (x + 16 * s, y - 21)],
                          closed=False), sk.deep, 1.8, opacity=0.65)
        doc.stroke(smooth([(x - 17 * s, y + 7.5), (x, y + 12.8), (x + 13 * s, y + 10.5)], closed=False), ink, 1.6,
                   opacity=0.7)
    return ol


def draw_hand(doc, sk, arm, up=False):
    parts = hand_parts(arm, up, wrist=-10)
    # one outline around palm, fingers and thumb (none inside the arm, so no seam at the wrist),
    # then one soft shading over all of them
    cid = doc.uid('c')
    doc.define('<clipPath id="%s">%s</clipPath>' % (cid, ''.join('<path d="%s"/>' % d for d in parts)))
    off_arm = doc.clip_outside([arm.outline(0, 1, cap1=False, extra=-1.6)])
    fills = ''.join('<path d="%s" fill="%%s"/>' % d for d in parts)
    # the hand's paint fades in across the wrist, so its shading meets the arm's without a step
    P = _hand_frame(arm, up)
    mid, gid = doc.uid('m'), doc.uid('g')
    a, b = P(-10, 0), P(-2, 0)
    doc.define('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
               '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">'
               '<stop offset="0" stop-color="#000000"/><stop offset="1" stop-color="#ffffff"/></linearGradient>'
               '<rect width="%d" height="%d" fill="url(#%s)"/></mask>'
               % (mid, W, H, gid, f(a[0]), f(a[1]), f(b[0]), f(b[1]), W, H, gid))
    doc.add('<g><g clip-path="url(#%s)">' % off_arm +
            ''.join('<path d="%s" fill="none" stroke="%s" stroke-width="4.6" stroke-linejoin="round"/>'
                    % (d, sk.outline) for d in parts) + '</g><g mask="url(#%s)">' % mid +
            fills.replace('%s', sk.base) +
            '<g clip-path="url(#%s)">' % cid + fills.replace('%s', sk.dark) +
            '<g transform="translate(-5,-2)" filter="url(#sf-b2)">' + fills.replace('%s', sk.base) + '</g>' +
            '</g></g></g>')
    # where the fingers part
    for a, b, ln, hw, bend in FINGERS[:3]:
        nb = b + hw + 0.3 + 0.1
        doc.stroke('M%s L%s' % (pt(P(a + ln * 0.2, nb - 0.2)), pt(P(a + ln * 0.92, nb - bend * 0.8))), sk.outline, 1.5,
                   opacity=0.85)
    for d in hand_lines(arm, up):
        doc.stroke(d, sk.deep, 1.4, opacity=0.6)


# the part of each shoulder inside the torso, where the arm's own outline would show as a seam
def _shoulder_zone(sign):
    pts = [(CX, 292), (326, 292), (319, 306), (297, 315), (277, 323), (268, 336), (268, 350), (CX, 350)]
    return poly([(CX + sign * (CX - x), y) for x, y in pts])


# above the right shoulder's line: the raised arm's round top would stick out there as a knob
RAISED_SHOULDER = poly([(372, 0), (470, 0), (470, 348), (443, 322.5), (424, 319), (402, 311), (380, 302), (372.5, 286)])


def raised_shoulder(margin):
    """Above the right shoulder's line and the top edge of the raised upper arm widened by
    margin (what a sleeve on that arm keeps clear of)."""
    a = (443 + 0.72 * margin, 322.5 - 0.69 * margin)
    return poly([(372, 0), (700, 0), (700, a[1] + (700 - a[0]) * 1.045), a, (424, 319), (402, 311), (380, 302),
                 (372.5, 286)])


def draw_arm(doc, sk, arm, up=False):
    d = arm.outline(0, 1, cap1=False)
    zone = doc.clip_outside([_shoulder_zone(-1 if arm.pts[0][0] < CX else 1), hand_parts(arm, up, wrist=-3)[0]])
    skin_shape(doc, d, sk, -6, -2, outline=False, glow=False)
    draw_hand(doc, sk, arm, up)
    doc.add('<g clip-path="url(#%s)"><path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round"/></g>'
            % (zone, d, sk.outline))
    # a soft elbow
    p, dd, w = arm.at(0.52)
    doc.add('<ellipse cx="%s" cy="%s" rx="4" ry="7" fill="%s" opacity="0.5" filter="url(#sf-b2)"/>' % (
        f(p[0] + 3), f(p[1]), sk.dark))


def draw_bent_arm(doc, sk, parts):
    """The waving arm as one limb: a single outline, and one shading over both parts so the
    elbow shows no seam, and no outline inside the shoulder."""
    upper, fore = parts
    du = upper.outline(0, 1, n=14)
    df = fore.outline(0, 1, n=14, cap1=False)
    cid = doc.uid('c')
    doc.define('<clipPath id="%s"><path d="%s"/><path d="%s"/></clipPath>' % (cid, du, df))
    zone = doc.clip_outside([_shoulder_zone(1), hand_parts(fore, True, wrist=-3)[0]])
    top = doc.clip_outside([RAISED_SHOULDER])
    both = '<path d="%s" fill="%%s"/><path d="%s" fill="%%s"/>' % (du, df)
    doc.add('<g clip-path="url(#%s)"><g clip-path="url(#%s)">' % (top, zone) +
            ''.join('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                    % (d, sk.outline) for d in (du, df)) + '</g>' +
            both % (sk.base, sk.base) +
            '<g clip-path="url(#%s)">' % cid + both % (sk.dark, sk.dark) +
            '<g transform="translate(-6,-2)" filter="url(#sf-b4)">' + both % (sk.base, sk.base) + '</g>' +
            '<g transform="translate(3,2)" opacity="0.5" filter="url(#sf-b4)">' + both % (sk.light, sk.light) + '</g>' +
            '</g></g>')
    # a soft crease inside the elbow
    p, d, w = upper.at(1.0)
    doc.stroke('M%s Q%s %s' % (pt((p[0] - 10, p[1] - 12)), pt((p[0] - 4, p[1] - 6)), pt((p[0] - 6, p[1] + 2))),
               sk.outline, 1.8, opacity=0.45)
    draw_hand(doc, sk, fore, up=True)


def draw_leg(doc, sk, leg):
    d = leg.outline(0, 1, cap0=True, cap1=False)
    cid = skin_shape(doc, d, sk, -7, 0, glow=False)
    # knee and shin catch the light
    p, dd, w = leg.at(0.56)
    doc.add('<g clip-path="url(#%s)"><ellipse cx="%s" cy="%s" rx="9" ry="12" fill="%s" opacity="0.4" filter="url(#sf-b4)"/>'
            '<path d="M%s L%s" stroke="%s" stroke-width="6" opacity="0.45" filter="url(#sf-b2)"/></g>'
            % (cid, f(p[0] + 2), f(p[1] - 4), sk.light, pt((p[0] + 4, p[1] + 30)), pt((p[0] + 5, p[1] + 140)), sk.light))
    doc.stroke('M%s Q%s %s' % (pt((p[0] - 7, p[1] + 6)), pt((p[0], p[1] + 10)), pt((p[0] + 7, p[1] + 6))),
               sk.deep, 1.8, opacity=0.5)


def draw_shoe(doc, sk, leg):
    p, d, w = leg.at(1.0)
    side = -1 if p[0] < CX else 1
    x, y = p
    pts = [(x - 14, y - 10), (x + 14, y - 10), (x + 16 + 3 * side, y + 20), (x + 9 * side + 10, y + 44),
           (x + 9 * side, y + 57), (x + 9 * side - 10, y + 44), (x - 16 + 3 * side, y + 20)]
    d = smooth(pts)
    doc.shape(d, sk.shoes, None, 3, shades=rim(d, sk.shoes, shade(sk.shoes, 0.18), -5, -3))
    # the opening of the flat and a little bow
    doc.fill(smooth([(x - 12, y - 8), (x + 12, y - 8), (x + 11, y + 8), (x, y + 14), (x - 11, y + 8)]), sk.dark)
    doc.stroke(smooth([(x - 12, y + 7), (x, y + 14), (x + 12, y + 7)], closed=False), line(sk.shoes), 2.4)
    doc.stroke('M%s Q%s %s' % (pt((x - 6 + 3 * side, y + 24)), pt((x - 3 + 6 * side, y + 38)), pt((x + 7 * side, y + 47))),
               '#ffffff', 2.6, opacity=0.6)
    bx, by = x + 2 * side, y + 20
    bow = ('M%s L%s L%s Z M%s L%s L%s Z' % (pt((bx, by)), pt((bx - 9, by - 6)), pt((bx - 9, by + 6)),
                                          pt((bx, by)), pt((bx + 9, by - 6)), pt((bx + 9, by + 6))))
    doc.shape(bow, light(sk.shoes, 0.35), line(sk.shoes), 1.8)


def draw_underwear(doc, sk):
    u = sk.under
    ul = line(u)
    # bandeau top: a band of the torso, so it hugs the outline exactly
    cid = doc.clip(TORSO)
    top = 'M250,352 Q350,362 450,352 L450,420 Q350,428 250,420Z'
    doc.add('<g clip-path="url(#%s)"><path d="%s" fill="%s"/><path d="M380,352 L450,352 L450,422 L392,422Z" '
            'fill="%s" filter="url(#sf-b4)"/><path d="%s" fill="url(#sf-sheen)"/>'
            '<path d="M262,378 Q350,390 438,378" stroke="%s" stroke-width="1.4" fill="none" opacity="0.5"/></g>'
            % (cid, top, u, shade(u, 0.08), top, ul))
    doc.stroke('M%s Q350,362 %s' % (pt((torso_x(354) - 1, 352.5)), pt((700 - torso_x(354) + 1, 352.5))), ul, 2.4)
    doc.stroke('M%s Q350,428 %s' % (pt((torso_x(420) + 0.5, 420)), pt((700 - torso_x(420) - 0.5, 420))), ul, 2.4)
    doc.stroke('M350,360 L350,424', ul, 1.6, opacity=0.5)
    bow = 'M350,362 L339,355 L339,369Z M350,362 L361,355 L361,369Z'
    doc.shape(bow, '#f5c3d3', line('#f5c3d3'), 1.6)
    # shorts-style briefs
    br = smooth(sym([(350, 534), S(290, 530), (286, 560), S(289, 594), (322, 608), S(350, 630)]))
    doc.shape(br, u, ul, 2.4, shades=rim(br, u, shade(u, 0.1), -8, -3))
    doc.stroke('M296,540 Q350,546 404,540', ul, 1.6, opacity=0.5)


def draw_body(doc, sk, second=False):
    # the character's soft contact shadow on the floor
    doc.add('<ellipse cx="350" cy="976" rx="92" ry="13" fill="#4a2c44" opacity="0.22" filter="url(#sf-b4)"/>')
    cid = skin_shape(doc, TORSO, sk, -10, -2, glow=False)
    doc.add('<g clip-path="url(#%s)"><path d="M316,258 Q350,300 384,258 L384,236 L316,236Z" fill="%s" opacity="0.85" '
            'filter="url(#sf-b4)"/><ellipse cx="322" cy="336" rx="26" ry="14" fill="%s" opacity="0.6" filter="url(#sf-b4)"/>'
            '<ellipse cx="318" cy="470" rx="14" ry="50" fill="%s" opacity="0.5" filter="url(#sf-b8)"/></g>'
            % (cid, sk.dark, sk.light, sk.light))
    # collarbones and navel
    doc.stroke('M327,318 Q316,323 302,322', sk.deep, 1.8, opacity=0.45)
    doc.stroke('M373,318 Q384,323 398,322', sk.deep, 1.8, opacity=0.45)
    doc.stroke('M348,492 Q350,497 352,492', sk.deep, 2, opacity=0.6)
    for leg in (LEG_L, LEG_R):
        draw_leg(doc, sk, leg)
    for leg in (LEG_L, LEG_R):
        draw_shoe(doc, sk, leg)
    draw_underwear(doc, sk)
    draw_arm(doc, sk, ARM_L)
    if second:
        draw_bent_arm(doc, sk, ARM2_R)
    else:
        draw_arm(doc, sk, ARM_R)
    draw_head(doc, sk, FACE2 if second else FACE1)


def body_doc(n):
    doc = Doc(W, H, 'Body %d' % n)
    draw_body(doc, SKIN1 if n == 1 else SKIN2, second=(n == 2))
    return doc


def mask_doc(n, part):
    """The skin or iris of body n, white on a transparent canvas (the recolouring's masks)."""
    sk = SKIN1 if n == 1 else SKIN2
    text = body_doc(n).svg()
    if part == 'skin':
        keep = sk.palette()
    else:
        # every tone of the iris drawing (its gradient, ring, pupil and glints), not the catchlights
        iris = sk.iris
        keep = {light(iris, 0.45), iris, mix(iris, '#1c1330', 0.55), mix(iris, '#1c1330', 0.6),
                mix(iris, '#1c1330', 0.65), mix(iris, '#120a1c', 0.8), light(iris, 0.6)}
    return Raw(colour_mask(text, keep))


def arms(second=False):
    """The arms a garment's sleeves follow: (left, right); the waving arm is (upper, fore)."""
    return (ARM_L, ARM2_R if second else ARM_R)
