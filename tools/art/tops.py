"""Blouses 1..8, corsets 1..6 and jackets 1..6 of the main character.

Fit rules that keep every combination tidy:
- a blouse ends at y 505..530, so it tucks under any skirt's waistband (or, drawn over the
  skirt, reads as an untucked top); its sleeves stay within arm + 12 px;
- a corset is worn instead of a blouse and covers the waistband and overlay sash (half
  width 61..64 from y 430 down);
- a jacket is open in front and wider than both (half width 66+), its sleeves cover any
  blouse sleeve (arm + 14 px near the shoulder).
The body of every top is clipped off the arms, so a top never covers an arm it has no
sleeve for.
"""
import math

from svg import (S, Doc, smooth, sym, mirror_x, add, sub, mul, lerp, shade, line, light, mix, f, pt, scallops,
                 pat_dots, pat_stripes, pat_flowers, pat_stars, pat_hearts, heart_d, star_d, poly)
from body import W, H, rim, CX, torso_x, arms, ARM_L, ARM_R, ARM2_R, raised_shoulder
from garments import (cloth, top_outline, sleeves, cuff_lines, buttons, small_bow, stitch, raw, lace_edge, NECKS)


def arm_shapes(second=False):
    a, b = arms(second)
    out = [a.outline(0, 1, cap1=False)]
    if isinstance(b, tuple):
        out += [b[0].outline(0, 1), b[1].outline(0, 1, cap1=False)]
    else:
        out.append(b.outline(0, 1, cap1=False))
    return out


def body_part(doc, second, draw):
    """Run draw() with the drawing clipped off the arms."""
    buf = doc.capture()
    draw()
    doc.release()
    doc.clipped(doc.clip_outside(arm_shapes(second)), buf)


def draw_sleeves(doc, c, t1, extra=5, puff=0.0, t0=0.0, cap=True, flare=0.0, second=False, pattern=None,
                 cuff=None, sw=3):
    ds = sleeves(arms(second), t1, extra, puff, t0, cap, flare)
    for i, d in enumerate(ds):
        raised = second and i > 0
        if raised:
            # the waving arm's sleeve meets the shoulder line instead of rising above it
            buf = doc.capture()
        doc.shape(d, c, None, sw, pattern=pattern, shades=cloth(d, c, shade(c, 0.12), -6, -3))
        if raised:
            doc.release()
            doc.clipped(doc.clip_outside([raised_shoulder(extra + puff + flare + 2)]), buf)
    if cuff:
        for cl in cuff_lines(arms(second), t1, extra, flare):
            doc.stroke(cl, cuff, 2.4, opacity=0.8)


def collar_peter_pan(doc, c):
    for s in (-1, 1):
        d = smooth([S(CX, 302), (CX + s * 10, 318), (CX + s * 26, 326), (CX + s * 40, 316), S(CX + s * 30, 290)])
        doc.shape(d, c, None, 2.4)


# ---------------------------------------------------------------- blouses

def blouse1(doc, second=False):
    c = '#ffffff'
    d = top_outline('crew', 522, 5)
    body_part(doc, second, lambda: doc.shape(d, c, '#c8a9bd', 3, shades=cloth(d, c, '#efe4ec', -10, -3)))
    buttons(doc, [(CX, 340), (CX, 380), (CX, 420), (CX, 460), (CX, 500)], '#f7b6cf', 4.2)
    doc.stroke('M%s Q350,536 %s' % (pt((torso_x(520) - 3, 518)), pt((700 - torso_x(520) + 3, 518))), '#e9d6e2', 2, dash='4 4')
    collar_peter_pan(doc, '#f7b6cf')
    draw_sleeves(doc, c, 0.3, 6, puff=7, second=second, cuff='#f7b6cf')


def blouse2(doc, second=False):
    c = '#ffffff'
    sp = pat_stripes(doc, '#f7a8c8', 7, 20)
    d = top_outline('crew', 524, 6)
    body_part(doc, second, lambda: doc.shape(d, c, '#d59ab4', 3, pattern=sp, shades=cloth(d, c, '#f1e6ee', -10, -3)))
    doc.stroke('M336,300 Q350,310 364,300', '#f07fa9', 4)
    doc.shape(heart_d((384, 392), 13), '#f07fa9', None, 2)
    draw_sleeves(doc, c, 0.3, 6, second=second, pattern=sp, cuff='#f07fa9')


def blouse3(doc, second=False):
    c = '#cdb8ee'
    d = top_outline('scoop', 520, 5)
    body_part(doc, second, lambda: doc.shape(d, c, None, 3, shades=cloth(d, c, shade(c, 0.1), -10, -3) +
                                             [raw('<path d="M350,345 L350,520" stroke="%s" stroke-width="2" '
                                                  'opacity="0.5"/>' % shade(c, 0.3))]))
    # ruffle along the neckline
    pts = [(305, 306), (313, 318), (328, 334), (350, 341), (372, 334), (387, 318), (395, 306)]
    for a, b in zip(pts, pts[1:]):
        lace_edge(doc, a, b, 2, light(c, 0.45), 7, holes=False)
    buttons(doc, [(CX, 370), (CX, 410), (CX, 450)], light(c, 0.6), 3.6)
    draw_sleeves(doc, c, 0.93, 5, puff=4, flare=-3, second=second, cuff=light(c, 0.6))


def blouse4(doc, second=False):
    c = '#a8e3d3'
    d = top_outline('boat', 516, 5)
    hp = pat_dots(doc, light(c, 0.5), 2.5, 16)
    body_part(doc, second, lambda: doc.shape(d, c, None, 3, pattern=hp, shades=cloth(d, c, shade(c, 0.1), -10, -3)))
    small_bow(doc, (CX, 312), 17, '#f7b6cf')
    doc.stroke('M%s Q350,530 %s' % (pt((torso_x(514) - 2, 512)), pt((700 - torso_x(514) + 2, 512))), light(c, 0.5), 2, dash='4 4')
    # sleeveless: a neat binding along the armholes
    for s in (-1, 1):
        doc.stroke('M%s Q%s %s' % (pt((CX + s * 56, 311)), pt((CX + s * 74, 320)), pt((CX + s * 80, 338))),
                   shade(c, 0.25), 2.4)


def blouse5(doc, second=False):
    c = '#ffe08a'
    d = top_outline(hem_y=512, extra=5, off_shoulder=350)
    body_part(doc, second, lambda: doc.shape(d, c, line('#f2b56b'), 3, shades=cloth(d, c, shade(c, 0.1), -10, -3)))
    # frill across the top edge
    a, b = (torso_x(350) - 12, 344), (700 - torso_x(350) + 12, 344)
    fr = smooth([S(*a), (CX, 352), S(*b)] + [S(b[0], 370)] + scallops((b[0], 370), (a[0], 370), 10, -9)[1:] + [S(a[0], 370)])
    doc.shape(fr, light(c, 0.3), line('#f2b56b'), 2.4)
    for i in range(4):
        doc.add(flower_mini(CX - 30 + i * 20, 430 + (i % 2) * 30, '#ffffff'))
    draw_sleeves(doc, light(c, 0.15), 0.36, 5, puff=9, t0=0.1, cap=False, second=second, cuff=line('#f2b56b'))


def flower_mini(x, y, col):
    from svg import flower_svg
    return flower_svg(x, y, 6, col, '#f4a261')


def blouse6(doc, second=False):
    c = '#ffffff'
    navy = '#6f7fc0'
    d = top_outline('v', 524, 6)
    body_part(doc, second, lambda: doc.shape(d, c, '#b9b3cf', 3, shades=cloth(d, c, '#ebe9f3', -10, -3)))
    # sailor collar
    for s in (-1, 1):
        cd = smooth([S(CX, 358), S(CX + s * 28, 292), S(CX + s * 70, 312), S(CX + s * 78, 330), S(CX + s * 40, 336)])
        doc.shape(cd, navy, None, 2.4)
        doc.stroke('M%s L%s L%s' % (pt((CX + s * 8, 346)), pt((CX + s * 36, 330)), pt((CX + s * 72, 324))), '#ffffff', 2.2)
    small_bow(doc, (CX, 356), 15, '#ef7f8f')
    draw_sleeves(doc, c, 0.32, 6, second=second)
    for cl in cuff_lines(arms(second), 0.32, 6):
        doc.stroke(cl, navy, 5)
    doc.stroke('M%s Q350,538 %s' % (pt((torso_x(522) - 2, 520)), pt((700 - torso_x(522) + 2, 520))), navy, 3)


def blouse7(doc, second=False):
    c = '#ffc9a8'
    d = top_outline('high', 528, 6)
    def draw():
        doc.shape(d, c, None, 3, shades=cloth(d, c, shade(c, 0.1), -10, -3) +
                  [raw('<path d="M%s L%s" stroke="%s" stroke-width="2" opacity="0.45"/>' % (pt((x, 330)), pt((x, 520)),
                                                                                             shade(c, 0.3)))
                   for x in (320, 335, 365, 380)] +
                  [raw('<path d="M%s Q350,545 %s L%s Q350,528 %s Z" fill="%s"/>' % (
                      pt((torso_x(528) - 8, 526)), pt((700 - torso_x(528) + 8, 526)), pt((700 - torso_x(510) + 8, 510)),
                      pt((torso_x(510) - 8, 510)), shade(c, 0.08)))])
        # cable knit down the front
        for y in range(336, 512, 22):
            doc.stroke('M343,%d Q350,%d 357,%d M343,%d Q350,%d 357,%d' % (y, y + 8, y + 16, y + 16, y + 8, y), shade(c, 0.3), 2,
                       opacity=0.55)
    body_part(doc, second, draw)
    # rolled collar on the neck
    col = smooth([S(323, 268), (350, 274), S(377, 268), (381, 294), (350, 304), (319, 294)])
    doc.shape(col, light(c, 0.1), None, 2.6, shades=[('M319,286 Q350,296 381,286 L381,310 L319,310Z', shade(c, 0.08))])
    for x in range(328, 376, 8):
        doc.stroke('M%d,%d L%d,%d' % (x, 276, x, 298), shade(c, 0.25), 1.6, opacity=0.6)
    draw_sleeves(doc, c, 0.95, 6, puff=2, flare=-4, second=second, cuff=shade(c, 0.3))


def blouse8(doc, second=False):
    c = '#e3c6ee'
    dp = pat_dots(doc, '#ffffff', 3.2, 20)
    d = top_outline('v', 520, 6)
    body_part(doc, second, lambda: doc.shape(d, c, None, 3, pattern=dp, shades=cloth(d, c, shade(c, 0.1), -10, -3)))
    # wrap line and side tie
    doc.stroke('M322,292 Q340,380 400,470', shade(c, 0.35), 2.6)
    doc.stroke('M378,292 Q366,330 356,354', shade(c, 0.35), 2.2)
    small_bow(doc, (398, 470), 13, shade(c, 0.1))
    draw_sleeves(doc, c, 0.7, 6, flare=4, second=second, pattern=dp, cuff=shade(c, 0.35))


BLOUSES = {1: blouse1, 2: blouse2, 3: blouse3, 4: blouse4, 5: blouse5, 6: blouse6, 7: blouse7, 8: blouse8}


def blouse_doc(n):
    doc = Doc(W, H, 'Blouse %d' % n)
    BLOUSES[n](doc)
    return doc


# ---------------------------------------------------------------- corsets

def corset_outline(top='sweet', bottom=518, point=544):
    if top == 'sweet':
        tl = [S(CX, 356), (342, 345), (325, 341), (300, 346), S(torso_x(352) - 3, 354)]
    elif top == 'straight':
        tl = [(CX, 350), S(torso_x(350) - 3, 348)]
    elif top == 'heart':
        tl = [S(CX, 366), (344, 348), (328, 340), (306, 344), S(torso_x(352) - 3, 356)]
    else:  # 'ruffle' top sits a little higher
        tl = [(CX, 344), S(torso_x(344) - 3, 342)]
    left = tl + [(torso_x(395) - 3, 395), S(289, 430), S(288, bottom), (320, bottom + (point - bottom) * 0.55),
                 S(CX, point)]
    return smooth(sym(left))


def corset_panels(c, bottom=518):
    """Hourglass shading and boning seams, so the straight-sided corset reads as shaped."""
    dark = shade(c, 0.12)
    out = []
    for s in (-1, 1):
        out.append(raw('<path d="M%s Q%s %s L%s L%s Z" fill="%s"/>' % (
            pt((CX + s * 75, 350)), pt((CX + s * 38, 450)), pt((CX + s * 62, 560)), pt((CX + s * 90, 560)),
            pt((CX + s * 90, 350)), dark)))
        for k in (20, 42):
            out.append(raw('<path d="M%s Q%s %s" stroke="%s" stroke-width="2" fill="none" opacity="0.55"/>' % (
                pt((CX + s * (k + 4), 352)), pt((CX + s * (k - 8), 440)), pt((CX + s * (k + 2), 540)), shade(c, 0.3))))
    return out


def lacing(doc, top, bottom, color, ribbon):
    ys = list(range(int(top), int(bottom), 22))
    for y in ys:
        doc.stroke('M%s L%s M%s L%s' % (pt((CX - 9, y)), pt((CX + 9, y + 18)), pt((CX + 9, y)), pt((CX - 9, y + 18))),
                   ribbon, 2.6)
        doc.circle((CX - 10, y), 2.4, color, line(color), 1.2)
        doc.circle((CX + 10, y), 2.4, color, line(color), 1.2)


def straps(doc, c, w=5, pearls=False):
    for s in (-1, 1):
        d = 'M%s Q%s %s' % (pt((CX + s * 36, 346)), pt((CX + s * 44, 320)), pt((CX + s * 50, 306)))
        if pearls:
            for i in range(6):
                p = lerp((CX + s * 36, 346), (CX + s * 50, 306), i / 5)
                doc.circle(p, 4.2, '#fffaf0', '#cdbfa8', 1.2)
        else:
            doc.stroke(d, line(c), w + 3)
            doc.stroke(d, c, w)


def corset1(doc):
    c = '#f7a8c8'
    straps(doc, c)
    d = corset_outline('sweet')
    body_part(doc, False, lambda: doc.shape(d, c, None, 3, shades=cloth(d, c, shade(c, 0.1), -9, -3) + corset_panels(c) +
              [raw('<path d="M300,352 Q330,344 345,352" stroke="#ffffff" stroke-width="4" fill="none" opacity="0.5" '
                   'stroke-linecap="round"/>')]))
    lacing(doc, 368, 524, '#ffffff', '#ffffff')
    small_bow(doc, (CX, 364), 11, '#ffffff', tails=False)


def corset2(doc):
    c = '#7a5a8e'
    d = corset_outline('sweet', 516, 546)
    lp = pat_flowers(doc, light(c, 0.2), light(c, 0.35), 6, 26)
    body_part(doc, False, lambda: doc.shape(d, c, None, 3, pattern=lp, shades=cloth(d, c, shade(c, 0.15), -9, -3) +
                                            corset_panels(c)))
    lacing(doc, 370, 526, '#e9d7f4', '#f7b6cf')
    # black-lace trim along the top
    for a, b in ((torso_x(352) - 3, 354), ):
        pass
    pts = [(torso_x(352) - 2, 352), (300, 345), (325, 340), (342, 344), (CX, 354), (358, 344), (375, 340), (400, 345),
           (700 - torso_x(352) + 2, 352)]
    for a, b in zip(pts, pts[1:]):
        lace_edge(doc, (a[0], a[1] - 4), (b[0], b[1] - 4), 1, '#3f2d4f', 6, holes=False)


def corset3(doc):
    c = '#fff1f4'
    fp = pat_flowers(doc, '#f59ab5', '#ffd37a', 8, 38, leaf='#9ed8b6')
    d = corset_outline('ruffle', 520, 540)
    body_part(doc, False, lambda: doc.shape(d, c, '#d9aebb', 3, pattern=fp, shades=cloth(d, c, '#f3dde3', -9, -3) +
                                            corset_panels('#f7dde4')))
    # ruffled top edge and buttons
    a, b = (torso_x(344) - 8, 340), (700 - torso_x(344) + 8, 340)
    fr = smooth([S(a[0], 330), S(b[0], 330), S(b[0], 348)] + scallops((b[0], 348), (a[0], 348), 10, -8)[1:] + [S(a[0], 348)])
    doc.shape(fr, '#ffffff', '#d9aebb', 2.2)
    buttons(doc, [(CX, 380), (CX, 414), (CX, 448), (CX, 482), (CX, 516)], '#f59ab5', 4)
    straps(doc, '#f59ab5', 4)


def corset4(doc):
    c = '#8fb6e0'
    gold = '#f7d58a'
    d = corset_outline('straight', 520, 540)
    body_part(doc, False, lambda: doc.shape(d, c, None, 3, shades=cloth(d, c, shade(c, 0.12), -9, -3) + corset_panels(c) +
              [stitch('M%s Q350,356 %s' % (pt((torso_x(356) + 2, 356)), pt((700 - torso_x(356) - 2, 356))), gold),
               stitch('M292,514 L326,528 L350,534 L374,528 L408,514', gold)]))
    buttons(doc, [(CX, 378), (CX, 412), (CX, 446), (CX, 480)], gold, 4.4)
    straps(doc, c, 7)
    for s in (-1, 1):
        doc.circle((CX + s * 37, 352), 4, gold, line(gold), 1.4)


def corset5(doc):
    c = '#f6e7c8'
    gold = '#e9bf63'
    bp = pat_dots(doc, '#fff8e6', 2.6, 14)
    d = corset_outline('heart', 518, 548)
    body_part(doc, False, lambda: doc.shape(d, c, line(gold), 3, pattern=bp, shades=cloth(d, c, shade(c, 0.08), -9, -3) +
                                            corset_panels(c)))
    lacing(doc, 380, 530, gold, gold)
    small_bow(doc, (CX, 372), 16, '#f49ac1')


def corset6(doc):
    c = '#a8e3d3'
    d = corset_outline('heart', 518, 546)
    hp = pat_hearts(doc, light(c, 0.45), 4, 24)
    body_part(doc, False, lambda: doc.shape(d, c, None, 3, pattern=hp, shades=cloth(d, c, shade(c, 0.12), -9, -3) +
                                            corset_panels(c)))
    straps(doc, c, pearls=True)
    lacing(doc, 384, 530, '#ffffff', '#ffffff')
    doc.circle((CX, 372), 6, '#fffaf0', '#cdbfa8', 1.4)


CORSETS = {1: corset1, 2: corset2, 3: corset3, 4: corset4, 5: corset5, 6: corset6}


def corset_doc(n):
    doc = Doc(W, H, 'Corset %d' % n)
    CORSETS[n](doc)
    return doc


# ---------------------------------------------------------------- jackets (open in front)

def jacket_panel(s, hem_y=550, front_x=20, lapel=True, crop=False, hw_min=66, lapel_y=400, collar_w=0):
    """One front panel of an open jacket (s=-1 left, +1 right), shoulders to hem."""
    def X(x):
        return CX + s * x
    left = [S(X(24), 284), (X(44), 304), (X(70), 314), (X(90), 328)]
    for y in (362, 395, 430, 465, 498, 530):
        if y < hem_y - 8:
            left.append((X(max(CX - torso_x(y) + 10, hw_min if y > 400 else 0)), y))
    left += [S(X(max(CX - torso_x(hem_y) + 12, hw_min + 2)), hem_y), (X(front_x + 16), hem_y + 6), S(X(front_x), hem_y + 6)]
    if lapel:
        left += [(X(front_x + 2), lapel_y + 40), S(X(front_x + 6), lapel_y), (X(front_x + 22), 350), S(X(18 + collar_w), 294)]
    else:
        left += [(X(front_x), lapel_y), (X(front_x + 4), 340), S(X(20), 296)]
    pts = left if s < 0 else list(reversed(left))
    return smooth(pts)


def jacket_sleeves(doc, c, t1=0.97, second=False, cuff=None, extra=10, puff=5):
    ds = sleeves(arms(second), t1, extra, puff)
    for d in ds:
        doc.shape(d, c, None, 3, shades=cloth(d, c, shade(c, 0.12), -6, -3))
    if cuff:
        for cl in cuff_lines(arms(second), t1, extra):
            doc.stroke(cl, cuff, 2.6)


def draw_jacket(doc, c, hem_y=550, front_x=20, lapel=True, pattern=None, hw_min=66, lapel_y=400, outline=None,
                lining=None):
    for s in (-1, 1):
        d = jacket_panel(s, hem_y, front_x, lapel, hw_min=hw_min, lapel_y=lapel_y)
        doc.shape(d, c, outline, 3, pattern=pattern,
                  shades=cloth(d, c, shade(c, 0.12), -8 if s > 0 else 8, -3))
        if lining:
            doc.stroke('M%s L%s' % (pt((CX + s * (front_x + 2), hem_y + 2)), pt((CX + s * (front_x + 5), lapel_y + 30))),
                       lining, 3, opacity=0.9)


def jacket1(doc):
    c = '#9cc2e8'
    gold = '#f7d58a'
    draw_jacket(doc, c, 548, 26, lapel=False, lapel_y=420)
    for s in (-1, 1):
        # pointed collar
        col = smooth([S(CX + s * 20, 296), S(CX + s * 30, 282), (CX + s * 56, 300), S(CX + s * 74, 316), S(CX + s * 40, 340)])
        doc.shape(col, light(c, 0.1), None, 2.6)
        # chest pocket with flap
        px = CX + s * 58
        doc.shape(poly([(px - 18, 380), (px + 18, 380), (px + 18, 396), (px, 402), (px - 18, 396)]), shade(c, 0.06), None, 2.2)
        doc.circle((px, 393), 3.2, gold, line(gold), 1.2)
        doc.add(stitch('M%s L%s' % (pt((CX + s * 30, 352)), pt((CX + s * 30, 540))), gold, 0.8)[0])
        doc.stroke('M%s L%s' % (pt((CX + s * 28, 530)), pt((CX + s * 68, 528))), shade(c, 0.3), 2.2)
        for y in (430, 470, 510):
            doc.circle((CX + s * 34, y), 3.6, gold, line(gold), 1.2)
    jacket_sleeves(doc, c, 0.96, cuff=shade(c, 0.35))


def jacket2(doc):
    c = '#f7b6cf'
    # cropped bolero with lace trim and puff sleeves
    for s in (-1, 1):
        d = smooth([S(CX + s * 24, 286), (CX + s * 46, 304), (CX + s * 72, 314), (CX + s * 90, 330),
                    (CX + s * (CX - torso_x(380) + 12), 380), S(CX + s * (CX - torso_x(412) + 12), 412),
                    (CX + s * 56, 420), S(CX + s * 38, 406), (CX + s * 30, 350), S(CX + s * 22, 298)])
        doc.shape(d, c, None, 3, shades=cloth(d, c, shade(c, 0.1), -6 * s, -3))
        lace_edge(doc, (CX + s * (CX - torso_x(412) + 10), 412), (CX + s * 40, 406), 3, '#ffffff', 7)
    jacket_sleeves(doc, c, 0.36, cuff='#ffffff', extra=11, puff=10)
    for cl in cuff_lines(arms(False), 0.36, 11):
        doc.stroke(cl, '#ffffff', 5)


def jacket3(doc):
    c = '#f6ead7'
    draw_jacket(doc, c, 560, 16, lapel=True, lapel_y=440, outline='#bba98e', lining='#f49ac1')
    for s in (-1, 1):
        # notched lapel
        lp = smooth([S(CX + s * 20, 296), S(CX + s * 34, 290), (CX + s * 44, 330), S(CX + s * 62, 352),
                     S(CX + s * 52, 366), (CX + s * 34, 410), S(CX + s * 22, 440)])
        doc.shape(lp, shade(c, 0.05), '#bba98e', 2.4)
        doc.stroke('M%s L%s' % (pt((CX + s * 44, 500)), pt((CX + s * 80, 500))), '#bba98e', 2.4)
    doc.circle((CX - 24, 470), 5, '#d9b98a', '#a88b5e', 1.4)
    doc.add(flower_mini(CX + 56, 388, '#f49ac1'))
    jacket_sleeves(doc, c, 0.95, cuff='#bba98e')


def jacket4(doc):
    c = '#cdb8ee'
    kp = pat_stripes(doc, light(c, 0.25), 3, 9, 90)
    draw_jacket(doc, c, 548, 26, lapel=False, lapel_y=380, pattern=kp)
    for s in (-1, 1):
        # ribbed button band down each front edge
        doc.stroke('M%s Q%s %s L%s' % (pt((CX + s * 20, 296)), pt((CX + s * 30, 330)), pt((CX + s * 30, 380)),
                                       pt((CX + s * 30, 548))), shade(c, 0.18), 10)
        for y in (400, 440, 480, 520):
            doc.circle((CX + s * 30, y), 4, '#fff3c4', line('#fff3c4'), 1.2)
        doc.add(heart_svg((CX + s * 60, 470), 8, '#f49ac1'))
    doc.stroke('M%s Q350,566 %s' % (pt((CX - 72, 540)), pt((CX - 30, 548))), shade(c, 0.2), 2, opacity=0.7)
    jacket_sleeves(doc, c, 0.72, cuff=shade(c, 0.3), puff=3)
    for cl in cuff_lines(arms(False), 0.72, 10):
        doc.stroke(cl, shade(c, 0.18), 7)


def heart_svg(c, s, col):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="1.4"/>' % (heart_d(c, s), col, line(col))


def jacket5(doc):
    c = '#6e6296'
    silver = '#e6e2f0'
    draw_jacket(doc, c, 506, 24, lapel=True, lapel_y=400)
    for s in (-1, 1):
        lp = smooth([S(CX + s * 20, 296), (CX + s * 46, 320), S(CX + s * 78, 350), (CX + s * 52, 380), S(CX + s * 28, 400)])
        doc.shape(lp, shade(c, 0.12), None, 2.4)
        doc.stroke('M%s L%s' % (pt((CX + s * 58, 420)), pt((CX + s * 72, 470))), silver, 2.4)
        doc.circle((CX + s * 38, 350), 3, silver, line(silver), 1)
        doc.stroke('M%s L%s' % (pt((CX + s * 26, 496)), pt((CX + s * 78, 492))), shade(c, 0.3), 6)
    jacket_sleeves(doc, c, 0.96, cuff=silver)


def jacket6(doc):
    c = '#a8e3d3'
    draw_jacket(doc, c, 720, 22, lapel=True, lapel_y=430, hw_min=70)
    for s in (-1, 1):
        lp = smooth([S(CX + s * 20, 296), (CX + s * 44, 316), S(CX + s * 80, 340), (CX + s * 54, 390), S(CX + s * 26, 430)])
        doc.shape(lp, light(c, 0.12), None, 2.4)
        for y in (450, 500):
            doc.circle((CX + s * 40, y), 4.2, '#f6e7c8', line('#f6e7c8'), 1.2)
        # belt loops with the tie hanging
        doc.shape(poly([(CX + s * 24, 466), (CX + s * 76, 462), (CX + s * 76, 480), (CX + s * 24, 484)]), shade(c, 0.1),
                  None, 2.2)
        doc.stroke('M%s L%s' % (pt((CX + s * 40, 620)), pt((CX + s * 80, 618))), shade(c, 0.3), 2.2)
    tie = smooth([S(CX - 78, 466), (CX - 96, 520), S(CX - 92, 600), S(CX - 80, 600), (CX - 82, 520), S(CX - 70, 476)])
    doc.shape(tie, shade(c, 0.1), None, 2.2)
    jacket_sleeves(doc, c, 0.95, cuff=shade(c, 0.3))
    for cl in cuff_lines(arms(False), 0.9, 10):
        doc.stroke(cl, shade(c, 0.12), 8)


JACKETS = {1: jacket1, 2: jacket2, 3: jacket3, 4: jacket4, 5: jacket5, 6: jacket6}


def jacket_doc(n):
    doc = Doc(W, H, 'Jacket %d' % n)
    buf = doc.capture()
    JACKETS[n](doc)
    doc.release()
    # the open jacket's soft shadow on the top under it
    from body import TORSO
    doc.add(doc.cast_shadow(''.join(buf), [TORSO], 3, 5))
    doc.add(''.join(buf))
    return doc
