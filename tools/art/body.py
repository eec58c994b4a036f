"""The characters' shared geometry and the two base bodies.

Every character layer is drawn on the same 700x1000 canvas. Both characters share the head,
ears and neck (hair, makeup and accessories fit both); below the neck the second character
has her own skin tone and a waving right arm.
"""
from svg import (S, ellipse_pts, Doc, Limb, smooth, sym, mirror_x, add, sub, mul, norm, lerp, shade, line, light, mix, f, pt,
                 poly)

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


def eye_outline(c, flip=False):
    x, y = c
    s = -1 if flip else 1
    pts = [S(x - 24 * s, y - 1), (x - 17 * s, y - 15), (x, y - 22), (x + 17 * s, y - 15.5), S(x + 24.5 * s, y + 2),
           (x + 13 * s, y + 15), (x, y + 18), (x - 14 * s, y + 14)]
    return pts


def lash_line(c, flip=False):
    x, y = c
    s = -1 if flip else 1
    return smooth([(x - 27 * s, y - 6), (x - 17 * s, y - 16), (x, y - 22.5), (x + 17 * s, y - 16), (x + 24.5 * s, y + 1)],
                  closed=False)


BROW_L = [(292, 157), (311, 148.5), (331, 151)]
BROW_R = [mirror_x(p) for p in BROW_L]

LIPS = ('M336,241 C341,235.5 346,235.5 350,238.5 C354,235.5 359,235.5 364,241 '
        'C358,251.5 342,251.5 336,241Z')
MOUTH = 'M336.5,241.3 Q350,246 363.5,241.3'
CHEEK_L = (295, 223)
CHEEK_R = mirror_x(CHEEK_L)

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


def hand_path(arm, up=False, closed=True, wrist=-3):
    """A relaxed hand at the end of an arm: palm, four fingertips and the thumb toward the body.
    Open (closed=False), it is the outline without the wrist, which the arm already draws."""
    P = _hand_frame(arm, up)
    pts = [S(*P(wrist, -11.5)), P(12, -13), P(26, -12.6),
           P(34, -11.8), P(39.5, -8.6), S(*P(38.5, -5.6)),     # little finger
           P(43.5, -4.8), P(46, -1.4), S(*P(44.5, 1.4)),       # ring finger
           P(48, 3.2), P(48.5, 6.6), S(*P(46, 9)),             # middle finger
           P(46, 10.6), P(43, 13.2), P(37, 13.4), S(*P(29, 11.8)),  # index finger
           P(28, 15.5), P(24, 20.5), P(18.5, 21.5), P(12, 18.5), P(6, 13.6), S(*P(wrist, 11.5))]  # thumb
    return smooth(pts, closed=closed)


def hand_lines(arm, up=False):
    """Where the fingers part, and the thumb's crease, as short strokes."""
    P = _hand_frame(arm, up)
    return ['M%s L%s' % (pt(P(38.5, -5.6)), pt(P(31, -5))), 'M%s L%s' % (pt(P(44.5, 1.4)), pt(P(35, 1.2))),
            'M%s L%s' % (pt(P(46, 9)), pt(P(36, 7.6))), 'M%s Q%s %s' % (pt(P(29, 11.8)), pt(P(22, 12)), pt(P(15, 13.5)))]


def rim(d, base, dark, dx=-9, dy=-4):
    """Flat shading: a dark crescent on the lower right edge of the shape d."""
    return [(d, dark), ('<path d="%s" fill="%s" transform="translate(%s,%s)"/>' % (d, base, f(dx), f(dy)), None)]


class Skin:
    def __init__(self, base, outline, lips, brow, iris, shoes, under):
        self.base, self.outline, self.lips, self.brow, self.iris = base, outline, lips, brow, iris
        self.shoes, self.under = shoes, under
        self.dark = shade(base, 0.13)


SKIN1 = Skin('#fddcc9', '#d79c86', '#ee9aa2', '#8a5a4c', '#7b5bb0', '#e9a6be', '#f4ecf7')
SKIN2 = Skin('#c98d68', '#8d5a40', '#c36a70', '#4f3026', '#6b4124', '#8fd3c4', '#fbeee2')


def draw_head(doc, sk):
    """Ears, head, and face (both characters; the face geometry never moves)."""
    for ear in (EAR_L, EAR_R):
        d = smooth(ear)
        doc.shape(d, sk.base, sk.outline, 2.6, shades=[(d, sk.dark)] if ear is EAR_R else ())
        e0 = ear[2]
        inner = smooth([lerp(ear[1], ear[2], 0.6), lerp(ear[2], ear[3], 0.7), lerp(ear[3], ear[4], 0.8)], closed=False)
        doc.stroke(inner, sk.outline, 2, opacity=0.6)
    doc.shape(FACE, sk.base, sk.outline, 3, shades=rim(FACE, sk.base, sk.dark, -8, -3))
    # cheeks
    for c in (CHEEK_L, CHEEK_R):
        doc.ellipse(c, 17, 9, '#f59aa3', opacity=0.28)
    # brows
    for b in (BROW_L, BROW_R):
        doc.stroke(smooth(b, closed=False), sk.brow, 4.6)
    # eyes
    for c, flip in ((EYE_L, False), (EYE_R, True)):
        ol = smooth(eye_outline(c, flip))
        cid = doc.clip(ol)
        ic = (c[0] + (2 if not flip else -2), c[1] + 0.5)
        iris = sk.iris
        body = ('<path d="%s" fill="#ffffff"/>' % ol +
                '<g clip-path="url(#%s)">' % cid +
                '<ellipse cx="%s" cy="%s" rx="14" ry="16.5" fill="%s"/>' % (f(ic[0]), f(ic[1]), iris) +
                '<g clip-path="url(#%s)"><ellipse cx="%s" cy="%s" rx="15" ry="12" fill="%s"/></g>'
                % (doc.clip(smooth(ellipse_pts(ic, 14, 16.5))), f(ic[0]), f(ic[1] - 13), shade(iris, 0.35)) +
                '<ellipse cx="%s" cy="%s" rx="9.5" ry="6" fill="%s" opacity="0.55"/>'
                % (f(ic[0]), f(ic[1] + 9), light(iris, 0.35)) +
                '<ellipse cx="%s" cy="%s" rx="7" ry="8.5" fill="%s"/>' % (f(ic[0]), f(ic[1]), mix(iris, '#2a1830', 0.7)) +
                '<path d="%s" fill="none" stroke="%s" stroke-width="3" opacity="0.25"/>' % (ol, shade(iris, 0.5)) +
                '</g>' +
                '<circle cx="%s" cy="%s" r="4.8" fill="#ffffff"/>' % (f(ic[0] + 5), f(ic[1] - 6)) +
                '<circle cx="%s" cy="%s" r="2.2" fill="#ffffff"/>' % (f(ic[0] - 5), f(ic[1] + 6)))
        doc.add(body)
        doc.stroke(lash_line(c, flip), '#4b2d40', 4.6)
        s = -1 if flip else 1
        x, y = c
        doc.stroke('M%s L%s' % (pt((x - 25 * s, y - 8)), pt((x - 32 * s, y - 14))), '#4b2d40', 3.2)
        doc.stroke('M%s L%s' % (pt((x - 20 * s, y - 13)), pt((x - 25 * s, y - 20))), '#4b2d40', 2.6)
        doc.stroke(smooth([(x - 13 * s, y + 14.5), (x, y + 18.5), (x + 12 * s, y + 15)], closed=False), sk.outline, 1.8,
                   opacity=0.7)
    # nose and mouth
    doc.stroke('M345.5,220 Q350,224.5 354.5,220', sk.outline, 2.6)
    doc.shape(LIPS, sk.lips, shade(sk.lips, 0.35), 1.6, shades=[('M336,241 Q350,252 364,241 L364,260 L336,260Z',
                                                                 shade(sk.lips, 0.08))])
    doc.stroke(MOUTH, shade(sk.lips, 0.45), 2.2)


def draw_hand(doc, sk, arm, up=False):
    h = hand_path(arm, up)
    # The dark edge is what lies outside the hand shifted up and left; the shifted shape reaches
    # back up the arm, so no shading (and no seam) crosses the wrist.
    ch = doc.clip(h)
    co = doc.uid('c')
    doc.define('<clipPath id="%s"><path d="M-50,-50 H750 V1050 H-50 Z %s" clip-rule="evenodd" '
               'transform="translate(-4,-2)"/></clipPath>' % (co, hand_path(arm, up, wrist=-30)))
    doc.add('<g><path d="%s" fill="%s"/><g clip-path="url(#%s)"><g clip-path="url(#%s)"><path d="%s" fill="%s"/></g></g></g>'
            % (h, sk.base, ch, co, h, sk.dark))
    doc.stroke(hand_path(arm, up, closed=False), sk.outline, 2.6)
    for d in hand_lines(arm, up):
        doc.stroke(d, sk.outline, 1.7, opacity=0.7)


def draw_arm(doc, sk, arm, up=False):
    d = arm.outline(0, 1, cap1=False)
    doc.shape(d, sk.base, sk.outline, 3, shades=rim(d, sk.base, sk.dark, -6, -2))
    draw_hand(doc, sk, arm, up)


def draw_bent_arm(doc, sk, parts):
    """The waving arm as one limb: a single outline, and one shading over both parts so the
    elbow shows no seam."""
    upper, fore = parts
    du = upper.outline(0, 1, n=14)
    df = fore.outline(0, 1, n=14, cap1=False)
    cid = doc.uid('c')
    doc.define('<clipPath id="%s"><path d="%s"/><path d="%s"/></clipPath>' % (cid, du, df))
    both = '<path d="%s" fill="%%s"%%s/><path d="%s" fill="%%s"%%s/>' % (du, df)
    doc.add('<g>' + ''.join('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                            % (d, sk.outline) for d in (du, df)) +
            both % (sk.base, '', sk.base, '') +
            '<g clip-path="url(#%s)">' % cid + both % (sk.dark, '', sk.dark, '') +
            '<g transform="translate(-6,-2)">' + both % (sk.base, '', sk.base, '') + '</g></g></g>')
    # a soft crease inside the elbow
    p, d, w = upper.at(1.0)
    doc.stroke('M%s Q%s %s' % (pt((p[0] - 10, p[1] - 12)), pt((p[0] - 4, p[1] - 6)), pt((p[0] - 6, p[1] + 2))),
               sk.outline, 1.8, opacity=0.45)
    draw_hand(doc, sk, fore, up=True)


def draw_leg(doc, sk, leg):
    d = leg.outline(0, 1, cap0=True, cap1=False)
    doc.shape(d, sk.base, sk.outline, 3, shades=rim(d, sk.base, sk.dark, -7, 0))
    # knee hint
    p, dd, w = leg.at(0.56)
    doc.stroke('M%s Q%s %s' % (pt((p[0] - 7, p[1] + 2)), pt((p[0], p[1] + 6)), pt((p[0] + 7, p[1] + 2))),
               sk.outline, 2, opacity=0.45)


def draw_shoe(doc, sk, leg):
    p, d, w = leg.at(1.0)
    side = -1 if p[0] < CX else 1
    x, y = p
    pts = [(x - 14, y - 10), (x + 14, y - 10), (x + 16 + 3 * side, y + 20), (x + 9 * side + 10, y + 44),
           (x + 9 * side, y + 57), (x + 9 * side - 10, y + 44), (x - 16 + 3 * side, y + 20)]
    d = smooth(pts)
    doc.shape(d, sk.shoes, None, 3, shades=rim(d, sk.shoes, shade(sk.shoes, 0.14), -5, -3))
    # the opening of the flat and a little bow
    doc.fill(smooth([(x - 12, y - 8), (x + 12, y - 8), (x + 11, y + 8), (x, y + 14), (x - 11, y + 8)]), sk.base)
    doc.stroke(smooth([(x - 12, y + 7), (x, y + 14), (x + 12, y + 7)], closed=False), line(sk.shoes), 2.4)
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
            'fill="%s"/></g>' % (cid, top, u, shade(u, 0.08)))
    doc.stroke('M%s Q350,362 %s' % (pt((torso_x(354) - 1, 352.5)), pt((700 - torso_x(354) + 1, 352.5))), ul, 2.4)
    doc.stroke('M%s Q350,428 %s' % (pt((torso_x(420) + 0.5, 420)), pt((700 - torso_x(420) - 0.5, 420))), ul, 2.4)
    doc.stroke('M350,360 L350,424', ul, 1.6, opacity=0.5)
    bow = 'M350,362 L339,355 L339,369Z M350,362 L361,355 L361,369Z'
    doc.shape(bow, '#f5c3d3', line('#f5c3d3'), 1.6)
    # shorts-style briefs
    br = smooth(sym([(350, 534), S(290, 530), (286, 560), S(289, 594), (322, 608), S(350, 630)]))
    doc.shape(br, u, ul, 2.4, shades=rim(br, u, shade(u, 0.08), -8, -3))
    doc.stroke('M296,540 Q350,546 404,540', ul, 1.6, opacity=0.5)


def draw_body(doc, sk, second=False):
    doc.shape(TORSO, sk.base, sk.outline, 3, shades=rim(TORSO, sk.base, sk.dark, -10, -2) +
              [('M318,262 Q350,290 382,262 L382,240 L318,240Z', sk.dark)])
    # collarbones and navel
    doc.stroke('M327,318 Q316,323 302,322', sk.outline, 1.8, opacity=0.45)
    doc.stroke('M373,318 Q384,323 398,322', sk.outline, 1.8, opacity=0.45)
    doc.stroke('M348,492 Q350,497 352,492', sk.outline, 2, opacity=0.6)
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
    draw_head(doc, sk)


def body_doc(n):
    doc = Doc(W, H, 'Body %d' % n)
    draw_body(doc, SKIN1 if n == 1 else SKIN2, second=(n == 2))
    return doc


def arms(second=False):
    """The arms a garment's sleeves follow: (left, right); the waving arm is (upper, fore)."""
    return (ARM_L, ARM2_R if second else ARM_R)
