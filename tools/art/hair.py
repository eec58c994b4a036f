"""Hairstyles 0..8 with their front and back extensions.

A hairstyle layer holds only the hair that is seen in front of the head: crown, fringe and
locks down to the jaw, always leaving the ears and earlobes free so earrings show. Long hair
comes from the extensions: the back extension hangs behind the body (seen beside the neck
and between the arms and the waist), the front extension falls over the shoulders.
"""
import math

from svg import (S, Doc, Limb, smooth, sym, mirror_x, add, sub, mul, norm, lerp, shade, line, light, mix, f, pt,
                 wavy_edge)
from body import W, H, rim

# colour, back-extension kind, front-extension kind, where the front strands start
STYLES = {
    0: ('#a0654f', 'straight', 'straight', 'lock'),
    1: ('#f3a6c0', 'wavy', 'wavy', 'low'),
    2: ('#f2cf7e', 'pony', 'tendril', 'high'),
    3: ('#bfa6e6', 'twin', 'curl', 'high'),
    4: ('#5a4d78', 'straight', 'straight', 'low'),
    5: ('#8fd6c4', 'wavy', 'braid', 'lock'),
    6: ('#c9674a', 'curly', 'curl', 'low'),
    7: ('#ece3d2', 'straight', 'tendril', 'high'),
    8: ('#f7a97e', 'wavy', 'tendril', 'high'),
}


def hair_line(c):
    return mix(c, '#4a2c44', 0.5 if c not in ('#ece3d2',) else 0.35)


def hair_gradient(doc, c):
    """Light at the crown, deeper toward the ends (one per colour and document)."""
    key = '_hair_grad_' + c
    gid = getattr(doc, key, None)
    if gid is None:
        gid = doc.uid('hg')
        doc.define('<linearGradient id="%s" x1="0" y1="0" x2="0.25" y2="1"><stop offset="0" stop-color="%s" '
                   'stop-opacity="0.55"/><stop offset="0.45" stop-color="%s" stop-opacity="0"/><stop offset="1" '
                   'stop-color="%s" stop-opacity="0.55"/></linearGradient>' % (gid, light(c, 0.3), c, shade(c, 0.22)))
        setattr(doc, key, gid)
    return gid


def draw_hair_shape(doc, d, c, shine=(), strands=(), sw=3.0):
    """Glossy hair: a crown-to-ends gradient, two-tone shading, strands in a darker and a lighter
    tone, and a soft lit band with a crisp highlight on top."""
    dark = shade(c, 0.2)
    extra = ['<path d="%s" fill="url(#%s)"/>' % (d, hair_gradient(doc, c))]
    for s_ in strands:
        extra.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round" opacity="0.6"/>'
                     % (s_, shade(c, 0.32)))
        extra.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.3" stroke-linecap="round" opacity="0.55" '
                     'transform="translate(3,1)"/>' % (s_, light(c, 0.4)))
    for s_ in shine:
        extra.append('<path d="%s" fill="none" stroke="%s" stroke-width="15" stroke-linecap="round" opacity="0.7" '
                     'filter="url(#sf-b4)"/>' % (s_, light(c, 0.5)))
        extra.append('<path d="%s" fill="none" stroke="%s" stroke-width="3.2" stroke-linecap="round" opacity="0.9" '
                     'stroke-dasharray="34 9 16 7 8 400"/>' % (s_, light(c, 0.78)))
    doc.shape(d, c, hair_line(c), sw, shades=rim(d, c, dark, -9, -5) + [(e, None) for e in extra])


def arc(c, r, a0, a1, n=8, ry=None):
    ry = ry or r
    pts = [(c[0] + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
            c[1] + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
    return smooth(pts, closed=False)


def bumpy(pts, amp, sharp_joints=True):
    """Insert a bump between each pair of points (outward for a counter-clockwise outline)."""
    out = []
    for a, b in zip(pts, pts[1:]):
        out.append(S(*a) if sharp_joints else a)
        d = sub(b, a)
        nrm = norm((d[1], -d[0]))
        m = lerp(a, b, 0.5)
        out.append(add(lerp(a, b, 0.28), mul(nrm, amp * 0.8)))
        out.append(add(m, mul(nrm, amp)))
        out.append(add(lerp(a, b, 0.72), mul(nrm, amp * 0.8)))
    return out


def behind(doc, c, bottom, inner=243):
    """Hair seen behind the jaw and beside the neck, between the ear and the lock."""
    yb = min(bottom, 298)
    jaw = [(257, 221), (270, 229), (291, 255), (323, 269), (328.5, 273), (328.5, 300)]
    stop = yb - 8
    pts = [S(*jaw[0])]
    for a_, b_ in zip(jaw, jaw[1:]):
        if b_[1] >= stop:
            t = (stop - a_[1]) / (b_[1] - a_[1])
            pts.append(S(*lerp(a_, b_, t)))
            break
        pts.append(b_)
    # the ends fall in two soft points instead of a square cut
    end = pts[-1]
    pts[-1] = end
    pts += [(lerp(end, (inner, yb), 0.3)[0], yb + 2), S(lerp(end, (inner, yb), 0.5)[0], yb + 9),
            (lerp(end, (inner, yb), 0.72)[0], yb + 1), S(inner + 3, yb + 8), (inner, yb - 8), S(inner - 2, 222)]
    cc = shade(c, 0.26)
    for k, side in enumerate((pts, [S(*mirror_x(p)) if isinstance(p, S) else mirror_x(p) for p in pts])):
        sgn = -1 if k == 0 else 1
        lines = ''.join('<path d="M%s Q%s %s" fill="none" stroke="%s" stroke-width="1.6" opacity="0.45"/>' % (
            pt((350 + sgn * x0, 226)), pt((350 + sgn * (x0 + 5), 262)), pt((350 + sgn * (x0 - 1), yb + 2)),
            shade(c, 0.45)) for x0 in (74, 88, 100))
        d = smooth(side)
        doc.shape(d, cc, hair_line(c), 2.4, shades=[('<path d="%s" fill="url(#%s)"/>' % (d, hair_gradient(doc, cc)), None),
                                                    (lines, None)])


SHINE_TOP = arc((350, 150), 92, 205, 335, ry=80)
STRANDS_TOP = ['M318,70 Q300,96 292,128', 'M384,70 Q400,96 408,128']


def style0(doc, c):
    behind(doc, c, 270)
    left = [(350, 38), (306, 43), (268, 62), (238, 98), (222, 145), (216, 200), (217, 245), S(222, 274),
            (232, 270), S(243, 266), (242, 235), (242, 200), (244, 178), (252, 166), (259, 154), S(262, 134)]
    # a fringe swept to one side: rounded locks whose points lean the same way
    fringe = [S(266, 146), (276, 128), (292, 122), (304, 127), S(306, 144), (320, 121), (338, 116), (350, 121),
              S(352, 141), (366, 117), (386, 118), (398, 126), S(400, 143), (412, 126), (428, 128), S(438, 140),
              (437, 134)]
    right = [S(*mirror_x(p)) if isinstance(p, S) else mirror_x(p) for p in reversed(left[1:-1])]
    d = smooth(left + fringe + right)
    draw_hair_shape(doc, d, c, [SHINE_TOP],
                    STRANDS_TOP + ['M232,150 Q226,200 231,262', 'M468,150 Q474,200 469,262', 'M318,66 Q300,100 304,140',
                                   'M366,64 Q350,100 351,138', 'M412,72 Q396,106 399,140'])


def style1(doc, c):
    behind(doc, c, 296, 244)
    # shoulder-length waves with a side part; the ends flip outward
    side_l = [(222, 150), (214, 184), (222, 214), (212, 244), (220, 272), S(206, 300), (226, 300), (236, 292)]
    pts = [(350, 40), (304, 42), (266, 58), (238, 90), (226, 120)] + side_l + \
        [S(244, 298), (240, 265), (241, 230), (242, 200), (244, 178), (253, 165), S(260, 150), (268, 126), (288, 104),
         S(314, 88), (324, 108), S(338, 130), (352, 116), (374, 127), S(390, 144), (404, 134), S(424, 154), (433, 143),
         S(442, 164), (452, 168), (456, 180), (458, 200), (459, 230), (460, 265), S(456, 298)] + \
        [mirror_x(p) if not isinstance(p, S) else S(*mirror_x(p)) for p in reversed(side_l)] + \
        [(474, 120), (462, 90), (434, 58), (396, 42)]
    d = smooth(pts)
    draw_hair_shape(doc, d, c, [SHINE_TOP],
                    ['M314,90 Q290,110 270,140', 'M318,96 Q350,106 378,140', 'M232,160 Q222,220 230,290',
                     'M468,160 Q478,220 470,290', 'M326,98 Q392,108 432,150', 'M300,60 Q270,80 250,120'])


def style2(doc, c):
    tail = smooth([(425, 78), (462, 84), (494, 116), (508, 165), (507, 215), (499, 258), S(484, 302), (478, 262),
                   (481, 220), (477, 175), (463, 138), (440, 112)])
    draw_hair_shape(doc, tail, c, (), ['M455,100 Q494,150 488,250', 'M446,112 Q480,170 484,280'])
    pts = [(350, 52), (300, 56), (266, 76), (248, 110), (243, 150), S(247, 182), S(256, 176), (259, 164),
           S(261, 150), (267, 128), (290, 106), S(328, 97), (346, 112), (373, 124), (402, 136), (426, 151),
           S(441, 168), S(452, 174), (457, 150), (452, 110), (434, 76), (400, 56)]
    d = smooth(pts)
    draw_hair_shape(doc, d, c, [arc((350, 150), 86, 210, 330, ry=78)],
                    ['M328,98 Q300,110 274,140', 'M332,100 Q390,120 432,160', 'M340,56 Q400,60 430,84'])
    # scrunchie
    sc = '#f49ac1'
    pts = []
    for i in range(16):
        a = 2 * math.pi * i / 16
        r = 19 if i % 2 == 0 else 15.5
        pts.append((432 + r * math.cos(a) * 0.8, 86 + r * math.sin(a)))
    doc.shape(smooth(pts), sc, line(sc), 2.4, shades=rim(smooth(pts), sc, shade(sc, 0.15), -4, -3))
    doc.stroke('M424,78 Q432,86 428,96 M438,76 Q444,88 438,98', shade(sc, 0.3), 1.8, opacity=0.7)


def star_path(c, r, r2=None, n=5, rotate=-90):
    r2 = r2 or r * 0.45
    pts = []
    for i in range(2 * n):
        a = math.radians(rotate + 180.0 * i / n)
        rr = r if i % 2 == 0 else r2
        pts.append((c[0] + rr * math.cos(a), c[1] + rr * math.sin(a)))
    return 'M' + ' L'.join(pt(p) for p in pts) + 'Z'


def style3(doc, c):
    for bc in ((284, 66), (416, 66)):
        d = smooth([(bc[0] + 40 * math.cos(a / 8 * math.pi), bc[1] + 38 * math.sin(a / 8 * math.pi))
                    for a in range(16)])
        sw_ = arc(bc, 24, 180, 520, n=14)
        draw_hair_shape(doc, d, c, [arc(bc, 28, 200, 280)], [sw_])
    left = [(350, 50), (304, 54), (270, 72), (250, 104), (243, 145), S(246, 180), S(255, 176), (259, 160),
            (262, 138), (276, 112), (306, 96), (338, 91), S(350, 101)]
    d = smooth(sym(left))
    draw_hair_shape(doc, d, c, [arc((350, 150), 86, 212, 328, ry=80)],
                    ['M350,56 L350,98', 'M344,60 Q300,76 272,128', 'M356,60 Q400,76 428,128'])
    for cc in ((284, 66), (416, 66)):
        st = star_path((cc[0] + (22 if cc[0] < 350 else -22), cc[1] + 26), 11)
        doc.shape(st, '#ffe08a', line('#ffe08a'), 1.8)
    for s in (-1, 1):
        x = 350 + s * 84
        doc.stroke('M%s Q%s %s Q%s %s' % (pt((x, 140)), pt((x - s * 8, 160)), pt((x, 178)), pt((x + s * 6, 190)),
                                          pt((x - s * 2, 204))), c, 5)
        doc.stroke('M%s Q%s %s Q%s %s' % (pt((x, 140)), pt((x - s * 8, 160)), pt((x, 178)), pt((x + s * 6, 190)),
                                          pt((x - s * 2, 204))), hair_line(c), 1.4, opacity=0.6)


def style4(doc, c):
    behind(doc, c, 302)
    left = [(350, 40), (304, 44), (266, 64), (238, 100), (224, 150), (219, 210), (219, 262), (221, 292),
            S(228, 310), (243, 296), (242, 262), (242, 220), (244, 178), (252, 166), (259, 152), (263, 132), (280, 108),
            (310, 92), (338, 86), S(350, 96)]
    d = smooth(sym(left))
    draw_hair_shape(doc, d, c, [SHINE_TOP],
                    ['M350,44 L350,94', 'M342,52 Q290,80 262,150', 'M358,52 Q410,80 438,150',
                     'M231,160 L231,296', 'M469,160 L469,296'])


def braid(doc, c, pts_, w=15):
    """A braid along a list of centre points: overlapping slanted ovals."""
    col = light(c, 0.12)
    for i in range(len(pts_) - 1):
        a, b = pts_[i], pts_[i + 1]
        m = lerp(a, b, 0.5)
        d = norm(sub(b, a))
        ang = math.degrees(math.atan2(d[1], d[0])) + (28 if i % 2 == 0 else -28)
        ln = dist_(a, b) * 0.78
        doc.ellipse(m, ln, w, col, hair_line(c), 2.2, angle=ang)
        doc.stroke('M%s L%s' % (pt(add(m, mul(d, -ln * 0.4))), pt(add(m, mul(d, ln * 0.4)))), shade(c, 0.2), 1.6,
                   opacity=0.5)


def dist_(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def style5(doc, c):
    behind(doc, c, 240)
    pts = [(350, 50), (302, 53), (266, 70), (246, 102), (236, 145), (232, 192), S(235, 240), (240, 244),
           S(244, 236), (243, 200), (245, 178), (253, 166), (259, 152), S(263, 146), (274, 142), S(284, 152),
           (292, 132), (316, 122), S(326, 134), (338, 112), (370, 100), S(392, 93), (412, 104), (430, 122),
           (439, 148), (448, 166), (455, 178), (457, 200), S(456, 236), (460, 244), S(465, 240), (468, 192),
           (464, 145), (454, 102), (434, 70), (398, 53)]
    d = smooth(pts)
    draw_hair_shape(doc, d, c, [arc((350, 150), 90, 205, 250, ry=84)],
                    ['M392,94 Q330,104 270,144', 'M394,96 Q425,120 440,160', 'M240,160 Q236,200 240,236',
                     'M460,160 Q464,200 460,236'])
    cpts = [(350 + 104 * math.cos(math.radians(a)), 170 + 100 * math.sin(math.radians(a)))
            for a in range(-162, -17, 11)]
    braid(doc, c, cpts, 11)
    doc.add(star_flower((262, 118), 11, '#fbd3e0'))


def star_flower(cc, r, col):
    petals = ''.join('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="1.6" '
                     'transform="rotate(%d %s %s)"/>' % (f(cc[0]), f(cc[1] - r * 0.6), f(r * 0.42), f(r * 0.62), col,
                                                         line(col), a, f(cc[0]), f(cc[1])) for a in range(0, 360, 72))
    return petals + '<circle cx="%s" cy="%s" r="%s" fill="#ffd88a" stroke="%s" stroke-width="1.4"/>' % (
        f(cc[0]), f(cc[1]), f(r * 0.32), line('#ffd88a'))


def style6(doc, c):
    behind(doc, c, 312, 241)
    outer = [(350, 30), (300, 33), (254, 50), (220, 86), (200, 134), (193, 190), (195, 248), (204, 300),
             (216, 318)]
    left = bumpy(outer, 9)
    left[0] = (350, 30)
    left += [S(216, 318), (230, 314), S(242, 312), (241, 270), (241, 220), (244, 178), (253, 165), S(260, 150)]
    left += [S(262, 138)] + bumpy([(262, 138), (290, 128), (322, 122), (350, 120)], -8)[1:] + [(350, 120)]
    d = smooth(sym(left))
    draw_hair_shape(doc, d, c, [SHINE_TOP],
                    [arc((226, 200), 14, -90, 200), arc((474, 200), 14, -20, 270), arc((222, 270), 12, -60, 220),
                     arc((478, 270), 12, -40, 240), arc((300, 80), 14, 160, 420), arc((400, 80), 14, 120, 380)])


def style7(doc, c):
    pts = [(350, 46), (300, 50), (264, 70), (246, 104), S(238, 128), (244, 140), S(238, 160), (245, 168),
           S(246, 186), (253, 172), S(258, 152), S(266, 160), (278, 140), S(292, 146), (302, 130), S(318, 136),
           (330, 120), (356, 112), (382, 104), S(404, 95), (424, 108), (439, 132), S(446, 160), S(452, 182),
           (456, 168), S(462, 160), (458, 142), S(464, 128), (456, 104), (440, 74), (400, 52)]
    d = smooth(pts)
    draw_hair_shape(doc, d, c, [arc((350, 150), 88, 215, 330, ry=82)],
                    ['M404,96 Q330,112 270,148', 'M398,60 Q330,90 290,136', 'M408,98 Q434,120 444,156'])


def style8(doc, c):
    bun = smooth([(350 + 46 * math.cos(a / 8 * math.pi), 40 + 40 * math.sin(a / 8 * math.pi)) for a in range(16)])
    draw_hair_shape(doc, bun, c, [arc((350, 40), 30, 200, 290)], [arc((350, 42), 26, 170, 520, n=14)])
    left = [(350, 62), (306, 64), (272, 82), (250, 114), (244, 150), S(247, 182), S(256, 176), (260, 166),
            S(266, 162), (282, 140), (305, 122), (330, 106), S(350, 96)]
    d = smooth(sym(left))
    draw_hair_shape(doc, d, c, [arc((350, 150), 86, 212, 328, ry=80)],
                    ['M350,66 L350,96', 'M346,100 Q300,118 272,156', 'M354,100 Q400,118 428,156'])
    # ribbon bow at the base of the bun
    rb = '#9ed8c8'
    bow = smooth([(350, 78), (322, 62), (314, 80), S(322, 96)]) + smooth([(350, 78), (378, 62), (386, 80), S(378, 96)])
    doc.shape(bow, rb, line(rb), 2.2, shades=[('M350,60 L400,60 L400,100 L350,100Z', shade(rb, 0.1))])
    doc.circle((350, 79), 7, light(rb, 0.2), line(rb), 2.2)
    # loose curls in front of the ears
    for sgn in (-1, 1):
        pts = [S(350 + sgn * 90, 150), (350 + sgn * 96, 176), (350 + sgn * 92, 204), (350 + sgn * 97, 230),
               S(350 + sgn * 92, 252), (350 + sgn * 86, 226), (350 + sgn * 82, 200), (350 + sgn * 84, 172)]
        d = smooth(pts)
        draw_hair_shape(doc, d, c, (), (), sw=2.2)


DRAW = {0: style0, 1: style1, 2: style2, 3: style3, 4: style4, 5: style5, 6: style6, 7: style7, 8: style8}


def hair_doc(n):
    doc = Doc(W, H, 'Hairstyle %d' % n)
    buf = doc.capture()
    DRAW[n](doc, STYLES[n][0])
    doc.release()
    # the fringe and locks shade the forehead and the neck a little
    from body import FACE, TORSO
    doc.add(doc.cast_shadow(''.join(buf), [FACE, TORSO], 2, 6))
    doc.add(''.join(buf))
    return doc


# ---------------------------------------------------------------- back extensions

def locks(a, b, tips, depth, sway=0.0):
    """Points from a toward b ending in pointed locks: tips are sharp, the notches between them
    round; sway leans every tip outward (away from the centre) a little."""
    pts = []
    for i in range(tips):
        t0, t1 = i / tips, (i + 1) / tips
        n0 = lerp(a, b, t0)
        tip = lerp(a, b, (t0 + t1) / 2)
        pts.append((n0[0], n0[1]) if i else S(*n0))
        pts.append(S(tip[0] - sway * (1 - (t0 + t1) / 2), tip[1] + depth * (1 - 0.25 * abs(0.5 - t0) )))
    return pts


def back_outline(kind):
    if kind == 'straight':
        left = [(350, 110), (294, 112), (258, 150), (240, 212), (233, 300), (232, 420), (238, 510), (247, 566)] + \
            locks((252, 590), (350, 606), 4, 26, 6)[1:] + [S(350, 632)]
        return smooth(sym(left))
    if kind == 'wavy':
        side = wavy_edge((240, 212), (238, 580), 5, 9)
        left = [(350, 110), (294, 112), (258, 150)] + side + [(244, 592)] + \
            locks((256, 602), (350, 618), 4, 24, 8)[1:] + [S(350, 644)]
        return smooth(sym(left))
    if kind == 'curly':
        outer = [(258, 150), (232, 212), (222, 300), (220, 400), (224, 500), (232, 588)]
        left = [(350, 110), (294, 112)] + bumpy(outer, 11) + [S(232, 588)] + \
            bumpy([(232, 588), (290, 606), (350, 612)], 12)[1:] + [(350, 612)]
        return smooth(sym(left))
    raise ValueError(kind)


def back_strands(kind):
    """Strands of several lengths that follow the fall of the hair and run out into the locks."""
    out = []
    for x0, y0, x1, y1, bow in ((250, 230, 252, 560, -8), (258, 300, 266, 606, -6), (270, 200, 282, 590, -4),
                                (280, 360, 296, 622, 2), (296, 260, 312, 612, 4), (312, 420, 326, 626, 3),
                                (328, 330, 338, 618, -2)):
        for sgn in (-1, 1):
            a = (350 + sgn * (350 - x0), y0)
            b = (350 + sgn * (350 - x1), y1)
            m = (350 + sgn * (350 - (x0 + x1) / 2 - bow), (y0 + y1) / 2)
            out.append('M%s Q%s %s' % (pt(a), pt(m), pt(b)))
    return out


def draw_back(doc, n):
    c, kind = STYLES[n][0], STYLES[n][1]
    cc = shade(c, 0.1)
    if kind == 'pony':
        d = smooth([(440, 100), (486, 140), (504, 200), (506, 280), (500, 380), (488, 470), S(470, 560), (456, 470),
                    (450, 380), (448, 280), (444, 200), (420, 140)])
        draw_hair_shape(doc, d, cc, (), ['M470,160 Q496,300 478,520', 'M456,180 Q470,320 462,500'])
        return
    if kind == 'twin':
        for s in (-1, 1):
            pts = [(350 + s * 60, 70), (350 + s * 100, 80), (350 + s * 128, 130), (350 + s * 132, 220),
                   (350 + s * 124, 330), (350 + s * 118, 440), S(350 + s * 108, 560), (350 + s * 92, 440),
                   (350 + s * 92, 330), (350 + s * 96, 220), (350 + s * 86, 130)]
            if s > 0:
                pts = [mirror_x(p) for p in [(350 - 60, 70), (350 - 100, 80), (350 - 128, 130), (350 - 132, 220),
                                               (350 - 124, 330), (350 - 118, 440), S(350 - 108, 560),
                                               (350 - 92, 440), (350 - 92, 330), (350 - 96, 220), (350 - 86, 130)]]
                pts[6] = S(*pts[6])
            d = smooth(pts)
            draw_hair_shape(doc, d, cc, (), ['M%s Q%s %s' % (pt((350 + s * 110, 140)), pt((350 + s * 116, 330)),
                                                              pt((350 + s * 106, 520)))])
        return
    d = back_outline(kind)
    draw_hair_shape(doc, d, cc, [arc((350, 190), 104, 200, 340, ry=70)], back_strands(kind))
    # the hair behind the neck lies in the head's shadow
    cid = doc.clip(d)
    doc.add('<g clip-path="url(#%s)"><ellipse cx="350" cy="300" rx="80" ry="70" fill="%s" opacity="0.3" '
            'filter="url(#sf-b8)"/></g>' % (cid, shade(cc, 0.3)))


def back_doc(n):
    doc = Doc(W, H, 'Back extension for hairstyle %d' % n)
    draw_back(doc, n)
    return doc


# ---------------------------------------------------------------- front extensions

def strand(doc, c, centre, widths, wiggle=0.0, waves=2.5, bumps=0.0):
    """One strand of hair: it starts as a narrow point at its top (it parts from the hair behind
    the ear), widens and runs out into a tip."""
    limb = Limb(centre, widths)
    left, right = [], []
    steps = 18
    for i in range(steps + 1):
        t = i / steps
        p, d, w = limb.at(t)
        nl = (d[1], -d[0])
        off = wiggle * math.sin(t * waves * 2 * math.pi) * min(1.0, t * 4)
        p = add(p, mul(nl, off))
        bw = bumps * (1 if i % 2 else -0.3)
        w = (w + bw) * min(1.0, 0.35 + t * 5)
        left.append(add(p, mul(nl, w)))
        right.append(sub(p, mul(nl, w)))
    p, d, w = limb.at(1.0)
    tip = add(left[-1], mul(sub(right[-1], left[-1]), 0.5))
    tip = add(tip, mul(d, 8))
    p0, d0, w0 = limb.at(0.0)
    top = sub(p0, mul(d0, 6))
    ring = [S(*top)] + left[1:-1] + [S(*tip)] + list(reversed(right[1:-1]))
    dd = smooth(ring)
    dark = shade(c, 0.16)
    inner = '<path d="%s" fill="none" stroke="%s" stroke-width="2.2" opacity="0.5"/>' % (
        smooth([lerp(l, r, 0.45) for l, r in zip(left[2:-3], right[2:-3])], closed=False), shade(c, 0.3))
    glow = '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" opacity="0.65" filter="url(#sf-b2)"/>' % (
        smooth([lerp(l, r, 0.3) for l, r in zip(left[1:-6], right[1:-6])], closed=False), light(c, 0.45),
        f(max(3.0, widths[0] * 0.45)))
    doc.shape(dd, c, None, 0, shades=rim(dd, c, dark, -6, -4) +
              [('<path d="%s" fill="url(#%s)"/>' % (dd, hair_gradient(doc, c)), None), (glow, None), (inner, None)],
              outline=False)
    doc.stroke(dd, hair_line(c), 3)


FRONT_PATHS = {
    'lock': [(230, 240), (244, 288), (268, 330), (283, 390), (290, 450), (293, 505)],
    'low': [(230, 280), (246, 316), (270, 350), (283, 400), (290, 455), (293, 512)],
    'high': [(254, 165), (245, 205), (246, 250), (262, 296), (279, 342), (288, 398), (292, 460)],
}


def draw_front(doc, n):
    c, _, kind, start = STYLES[n]
    for s in (-1, 1):
        cen = FRONT_PATHS[start]
        if s > 0:
            cen = [mirror_x(p) for p in cen]
        if kind == 'braid' and s < 0:
            # a plait over the left shoulder: its loose top, then the braid and a tie
            pts = [(236, 236), (246, 270), (262, 306), (276, 344), (286, 384), (292, 424), (296, 464), (298, 504)]
            strand(doc, c, pts[:3], [15, 15, 13])
            braid(doc, c, pts[1:], 14)
            doc.circle((298, 516), 7, '#f7a8c8', line('#f7a8c8'), 2)
            strand(doc, c, [(298, 520), (299, 545), (300, 565)], [9, 8, 5])
            continue
        if kind in ('straight',):
            strand(doc, c, cen, [16, 17, 16, 14, 10, 4])
        elif kind == 'wavy':
            strand(doc, c, cen, [17, 18, 17, 14, 10, 4], wiggle=7, waves=2.0)
        elif kind == 'curl':
            strand(doc, c, cen, [15, 16, 15, 13, 10, 8, 5][:len(cen)], wiggle=9, waves=3.5, bumps=2.5)
        elif kind == 'tendril' or kind == 'braid':
            strand(doc, c, cen, [9, 10, 10, 9, 8, 6, 3][:len(cen)], wiggle=6, waves=2.0)
        else:
            raise ValueError(kind)


def front_doc(n):
    doc = Doc(W, H, 'Front extension for hairstyle %d' % n)
    draw_front(doc, n)
    return doc
