"""Dresses 1..6 of the second character (her waving right arm gets its own sleeves)."""
from svg import (S, Doc, smooth, sym, lerp, shade, line, light, mix, f, pt, scallops, pat_dots, pat_flowers, pat_stars,
                 pat_stripes, star_d)
from body import W, H, rim, CX, torso_x
from garments import (cloth, behind_arms, skirt_outline, folds, fold_wedges, top_outline, small_bow, raw, lace_edge, buttons, stitch)
from tops import body_part, draw_sleeves, corset_outline
from skirts import sparkles_group

TOP = 462     # dresses join at the natural waist, narrower than a skirt's waistband
TOP_HW = 50


def bodice(doc, d, c, pattern=None, outline=None, extra=()):
    body_part(doc, True, lambda: doc.shape(d, c, outline, 3, pattern=pattern,
                                           shades=cloth(d, c, shade(c, 0.1), -9, -3) + list(extra)))


def waist_sash(doc, c, bow=True, y=462):
    d = smooth([(CX, y - 8), S(CX - TOP_HW - 1, y - 9), S(CX - TOP_HW - 2, y + 12), (CX, y + 15),
                S(CX + TOP_HW + 2, y + 12), S(CX + TOP_HW + 1, y - 9)])
    doc.shape(d, c, None, 2.6, shades=cloth(d, c, shade(c, 0.12), -8, -3))
    if bow:
        small_bow(doc, (CX, y + 2), 16, c)


def dress1(doc):
    c = '#f7b6cf'
    prof = [(60, 490), (104, 560), (170, 722), (190, 920)]
    d = skirt_outline(prof, 'scallop', 9, 13, top=TOP, top_hw=TOP_HW)
    doc.shape(d, c, None, 3, shades=cloth(d, c, shade(c, 0.12), -12, -4) + [raw(s) for s in fold_wedges(prof, 6, shade(c, 0.1))])
    # a sheer tulle layer over the gown
    t = skirt_outline([(64, 490), (110, 560), (176, 740), (196, 900)], 'scallop', 10, 10, top=TOP + 4, top_hw=TOP_HW)
    doc.shape(t, '#ffe3ef', '#e9a6c0', 2, opacity=0.6)
    doc.add(sparkles_group([(300, 600), (420, 640), (260, 760), (440, 800), (340, 860), (370, 700), (230, 880),
                            (470, 880), (320, 720)], '#ffffff', 2.8))
    b = corset_outline('sweet', 476, 492)
    bodice(doc, b, c, extra=[raw('<path d="M300,352 Q330,344 345,352" stroke="#ffffff" stroke-width="4" fill="none" '
                                 'opacity="0.5" stroke-linecap="round"/>')])
    draw_sleeves(doc, light(c, 0.25), 0.34, 5, puff=11, t0=0.1, cap=False, second=True, cuff='#ffffff')
    doc.circle((CX, 352), 5, '#fffaf0', '#cbbba6', 1.4)
    waist_sash(doc, '#f59ac0', bow=False, y=474)


def dress2(doc):
    c = '#ffd46b'
    fp = pat_flowers(doc, '#ffffff', '#f4a261', 6, 34, leaf='#8fcf9b')
    prof = [(58, 492), (84, 560), (116, 742)]
    d = skirt_outline(prof, 'wave', 6, amp=5, top=TOP, top_hw=TOP_HW)
    doc.shape(d, c, line('#f2b56b'), 3, pattern=fp, shades=cloth(d, c, shade(c, 0.1), -10, -4) +
              [raw(s) for s in fold_wedges(prof, 5, shade(c, 0.08))])
    b = top_outline('square', 476, 3)
    bodice(doc, b, c, fp, line('#f2b56b'))
    for s in (-1, 1):
        st = 'M%s Q%s %s' % (pt((CX + s * 40, 348)), pt((CX + s * 44, 325)), pt((CX + s * 50, 306)))
        doc.stroke(st, line('#f2b56b'), 9)
        doc.stroke(st, c, 6)
    waist_sash(doc, '#8fcf9b', bow=True, y=470)


def dress3(doc):
    c = '#cdb8ee'
    tiers = [([(120, 770), (160, 916)], 770), ([(86, 620), (120, 772)], 620), ([(56, 492), (84, 622)], TOP)]
    for prof, top in tiers:
        top_hw = TOP_HW if top == TOP else prof[0][0] - 8
        dd = skirt_outline(prof, 'scallop', 8, 9, top=top - (0 if top == TOP else 6), top_hw=top_hw)
        col = c if top != 620 else light(c, 0.15)
        doc.shape(dd, col, line(c), 3, shades=cloth(dd, col, shade(col, 0.1), -10, -4) +
                  [raw(s) for s in folds(prof, 5, shade(c, 0.3), top=top + 6)])
    b = top_outline('v', 476, 3)
    bodice(doc, b, c)
    doc.stroke('M322,292 Q338,330 350,356 Q362,330 378,292', shade(c, 0.3), 2)
    draw_sleeves(doc, light(c, 0.1), 0.33, 6, flare=10, second=True, cuff=shade(c, 0.3))
    waist_sash(doc, shade(c, 0.15), bow=False, y=470)
    for x in (-20, 0, 20):
        from svg import flower_svg
        doc.add(flower_svg(CX + x, 470, 6, '#ffffff', '#f7b6cf'))


def dress4(doc):
    c = '#a8e3d3'
    layers = [([(78, 486), (116, 530), (126, 580), (124, 660)], light(c, 0.35), 0.85),
              ([(70, 484), (108, 526), (120, 570), (118, 636)], light(c, 0.12), 0.9),
              ([(62, 482), (98, 520), (110, 556), (110, 610)], c, 1.0)]
    for prof, col, op in layers:
        dd = skirt_outline(prof, 'scallop', 10, 12, top=TOP, top_hw=TOP_HW)
        doc.shape(dd, col, line(c), 2.6, opacity=op, shades=cloth(dd, col, shade(col, 0.1), -8, -4) +
                  [raw(s) for s in folds(prof, 5, shade(c, 0.25), 1.6, 0.45)])
    doc.add(sparkles_group([(300, 540), (392, 560), (330, 600), (420, 520), (276, 610), (360, 520)]))
    b = top_outline('sweet', 476, 3)
    bodice(doc, b, c)
    lace_edge(doc, (torso_x(352) - 2, 352), (CX, 352), 4, '#ffffff', 7)
    lace_edge(doc, (CX, 352), (700 - torso_x(352) + 2, 352), 4, '#ffffff', 7)
    for s in (-1, 1):
        st = 'M%s Q%s %s' % (pt((CX + s * 40, 350)), pt((CX + s * 44, 325)), pt((CX + s * 50, 306)))
        doc.stroke(st, line(c), 7)
        doc.stroke(st, '#ffffff', 4)
    waist_sash(doc, '#f7b6cf', bow=False, y=470)
    small_bow(doc, (CX + 30, 470), 20, '#f7b6cf')


def dress5(doc):
    c = '#4f5597'
    sp = pat_stars(doc, '#ffe9a6', 5, 42)
    prof = [(54, 500), (64, 600), (70, 720), (120, 860), (150, 924)]
    d = skirt_outline(prof, 'wave', 7, amp=5, top=TOP, top_hw=TOP_HW)
    doc.shape(d, c, None, 3, pattern=sp, shades=cloth(d, c, shade(c, 0.15), -10, -4) +
              [raw(s) for s in folds(prof, 4, light(c, 0.25), 2, 0.5, spread=0.6)])
    b = top_outline(hem_y=478, extra=3, off_shoulder=346)
    bodice(doc, b, c, sp)
    # a soft off-shoulder fold and little cap sleeves
    a, bb = (torso_x(346) - 14, 340), (700 - torso_x(346) + 14, 340)
    fr = smooth([S(*a), (CX, 352), S(*bb), S(bb[0], 360), (CX, 372), S(a[0], 360)])
    doc.shape(fr, light(c, 0.15), None, 2.4)
    draw_sleeves(doc, light(c, 0.15), 0.28, 5, puff=4, t0=0.12, cap=False, second=True)
    doc.add('<path d="%s" fill="#ffe9a6" stroke="%s" stroke-width="1.4"/>' % (star_d((CX - 34, 470), 10), line('#ffe9a6')))
    doc.stroke('M%s Q350,482 %s' % (pt((CX - TOP_HW, 470)), pt((CX + TOP_HW, 470))), '#ffe9a6', 3)


def dress6(doc):
    c = '#ff9e8f'
    dp = pat_dots(doc, '#ffffff', 3.6, 22)
    prof = [(58, 492), (88, 580), (132, 802)]
    d = skirt_outline(prof, 'curve', top=TOP, top_hw=TOP_HW)
    doc.shape(d, c, None, 3, pattern=dp, shades=cloth(d, c, shade(c, 0.12), -10, -4) +
              [raw(s) for s in fold_wedges(prof, 5, shade(c, 0.1))])
    # the wrap: a front panel edge crossing from the left hip
    doc.stroke('M%s Q%s %s' % (pt((CX - 40, 480)), pt((CX - 10, 640)), pt((CX + 40, 810))), shade(c, 0.35), 2.6)
    b = top_outline('v', 476, 3)
    bodice(doc, b, c, dp)
    doc.stroke('M322,292 Q340,380 396,468', shade(c, 0.35), 2.6)
    draw_sleeves(doc, c, 0.3, 6, second=True, cuff='#ffffff')
    waist_sash(doc, shade(c, 0.1), bow=False, y=470)
    small_bow(doc, (CX + 40, 472), 15, shade(c, 0.1))


DRESSES = {1: dress1, 2: dress2, 3: dress3, 4: dress4, 5: dress5, 6: dress6}


def dress_doc(n):
    doc = Doc(W, H, 'Dress %d' % n)
    behind_arms(doc, lambda: DRESSES[n](doc), second=True)
    return doc
