"""Skirts 1..8, skirt overlays 1..6 and the overlays' back parts (1, 2, 3, 4, 6).

Skirts hang from the waistband at y 455..480 and stay clear of the hands (half width under
about 125 px between y 560 and 640). Overlays are worn over any skirt, so they are sheer
or short; their back parts are drawn behind the body and only show around it.
"""
import math

from svg import (S, Doc, smooth, sym, mirror_x, add, lerp, shade, line, light, mix, f, pt, scallops, wavy_edge,
                 pat_dots, pat_stripes, pat_gingham, pat_flowers, pat_stars, pat_hearts, flower_svg, star_d)
from body import W, H, rim, CX
from garments import (cloth, skirt_outline, folds, fold_wedges, waistband, small_bow, stitch, sparkles, raw, SKIRT_TOP,
                      BAND_BOTTOM, BAND_HW, lace_edge, buttons, behind_arms)


def skirt1(doc):
    c = '#f7b6cf'
    prof = [(59, 492), (68, 540), (96, 655)]
    d = skirt_outline(prof)
    doc.shape(d, c, None, 3, shades=cloth(d, c, shade(c, 0.12), -10, -4) + [raw(s) for s in fold_wedges(prof, 4, shade(c, 0.07))]
              + [raw(s) for s in folds(prof, 3, shade(c, 0.3))] + [stitch('M254,652 Q350,666 446,652', light(c, 0.6))])
    waistband(doc, shade(c, 0.06), bow='#ffffff')


def skirt2(doc):
    c = '#c9b5ec'
    prof = [(58, 492), (66, 540), (102, 748)]
    d = skirt_outline(prof, 'zigzag', 10, 7)
    doc.shape(d, c, None, 3, shades=cloth(d, c, shade(c, 0.1), -10, -4) + [raw(s) for s in fold_wedges(prof, 7, shade(c, 0.1))]
              + [raw(s) for s in folds(prof, 7, shade(c, 0.35), 1.8, 0.6, spread=0.95)])
    waistband(doc, shade(c, 0.12), buttons=1)


def skirt3(doc):
    c = '#9fe0cf'
    layers = [([(80, 486), (118, 530), (128, 580), (126, 640)], light(c, 0.35), 11, 0.85),
              ([(74, 484), (112, 526), (124, 570), (122, 622)], light(c, 0.15), 10, 0.9),
              ([(66, 482), (102, 520), (114, 556), (114, 598)], c, 9, 1.0)]
    for prof, col, n, op in layers:
        d = skirt_outline(prof, 'scallop', n, 12)
        doc.shape(d, col, line(c), 2.6, opacity=op, shades=cloth(d, col, shade(col, 0.1), -8, -4) +
                  [raw(s) for s in folds(prof, 5, shade(c, 0.25), 1.6, 0.45)])
    doc.add(sparkles_group([(300, 540), (392, 560), (330, 590), (420, 520), (276, 600), (360, 520)]))
    waistband(doc, shade(c, 0.1), bow='#f7b6cf')


def sparkles_group(pts_, color='#ffffff', r=2.4):
    return ''.join('<path d="%s" fill="%s" opacity="0.95"/>' % (star_d(p, r * 2.2, r * 0.6, 4), color) for p in pts_)


def skirt4(doc):
    c = '#8fb6e0'
    prof = [(58, 500), (68, 562), (66, 680), (62, 762)]
    d = skirt_outline(prof, dip=6)
    gold = '#f7d58a'
    doc.shape(d, c, None, 3, shades=cloth(d, c, shade(c, 0.12), -9, -3) +
              [raw('<path d="M350,480 L350,770" stroke="%s" stroke-width="2.4" fill="none"/>' % shade(c, 0.3)),
               stitch('M356,482 L356,766', gold), stitch('M294,758 Q350,770 406,758', gold),
               stitch('M300,490 Q314,520 330,524', gold), stitch('M400,490 Q386,520 370,524', gold),
               raw('<path d="M350,700 L342,768 L358,768Z" fill="%s"/>' % shade(c, 0.35))])
    waistband(doc, shade(c, 0.08))
    buttons(doc, [(350, 468), (350, 520), (350, 570), (350, 620)], '#f2d59a', 4.2)


def skirt5(doc):
    c = '#ffe08a'
    prof = [(60, 490), (98, 580), (162, 822)]
    d = skirt_outline(prof, 'wave', 5, amp=7)
    gp = pat_gingham(doc, '#f4a261', 22)
    doc.shape(d, c, line('#f2b56b'), 3, pattern=gp, shades=cloth(d, c, shade(c, 0.08), -10, -4) +
              [raw(s) for s in fold_wedges(prof, 5, shade(c, 0.1))] + [raw(s) for s in folds(prof, 4, shade(c, 0.35))])
    waistband(doc, '#ffffff', bow='#f4a261')


def skirt6(doc):
    c = '#ffc4a8'
    tiers = [([(134, 780), (166, 916)], 780, 9),
             ([(98, 628), (134, 782)], 628, 8),
             ([(60, 492), (66, 540), (96, 630)], SKIRT_TOP, 0)]
    for prof, top, n in tiers:
        top_hw = BAND_HW if top == SKIRT_TOP else prof[0][0] - 6
        pr = prof if top == SKIRT_TOP else prof
        d = skirt_outline(pr, 'wave', 6, amp=6, top=top - 6 if top != SKIRT_TOP else top, top_hw=top_hw)
        col = c if n != 8 else light(c, 0.12)
        doc.shape(d, col, line(c), 3, shades=cloth(d, col, shade(col, 0.1), -10, -4) +
                  [raw(s) for s in folds(pr, 5, shade(c, 0.3), top=top + 6)])
        doc.stroke(smooth([(CX - pr[-1][0] + 10, pr[-1][1] - 4), (CX, pr[-1][1] + 6), (CX + pr[-1][0] - 10, pr[-1][1] - 4)],
                          closed=False), light(c, 0.6), 2, dash='3 5')
    waistband(doc, shade(c, 0.1), bow='#ffffff')


def skirt7(doc):
    c = '#7b8cc8'
    prof = [(58, 490), (80, 560), (124, 702)]
    d = skirt_outline(prof, 'curve')
    dp = pat_dots(doc, '#ffffff', 4.2, 26, 0.95)
    doc.shape(d, c, None, 3, pattern=dp, shades=cloth(d, c, shade(c, 0.14), -10, -4) +
              [raw(s) for s in fold_wedges(prof, 5, shade(c, 0.12))])
    lace_edge(doc, (CX - 124, 700), (CX, 714), 6, '#ffffff', 8)
    lace_edge(doc, (CX, 714), (CX + 124, 700), 6, '#ffffff', 8)
    waistband(doc, '#ffffff', bow='#e8788f')


def skirt8(doc):
    c = '#f4a6b8'
    prof = [(62, 492), (104, 560), (168, 722), (186, 918)]
    d = skirt_outline(prof, 'scallop', 9, 13)
    fp = pat_flowers(doc, '#ffffff', '#ffd37a', 7, 44, leaf='#9ed8b6')
    doc.shape(d, c, None, 3, pattern=fp, shades=cloth(d, c, shade(c, 0.12), -12, -4) +
              [raw(s) for s in fold_wedges(prof, 6, shade(c, 0.1))] + [raw(s) for s in folds(prof, 5, shade(c, 0.32))])
    waistband(doc, shade(c, 0.15), bow='#ffffff')


SKIRTS = {1: skirt1, 2: skirt2, 3: skirt3, 4: skirt4, 5: skirt5, 6: skirt6, 7: skirt7, 8: skirt8}


def skirt_doc(n):
    doc = Doc(W, H, 'Skirt %d' % n)
    behind_arms(doc, lambda: SKIRTS[n](doc))
    return doc



# ---------------------------------------------------------------- tulle

def tulle(doc, prof, tint, hem='scallop', count=10, depth=12, top=SKIRT_TOP + 2, top_hw=BAND_HW, dip=12, amp=6,
          veil=0.24, motif=None, layers=2, swatch=None):
    """Sheer net over whatever is under it: a light tint at low alpha, so a coloured skirt shows
    through brightened rather than greyed (a dark see-through fill is what turns it muddy), a
    fine mesh, pale gathers and frilled hems that stay crisp. The inner layers are shorter.
    swatch: the colour the thumbnail shows under the net (it would be white on white there)."""
    mesh = pat_dots(doc, '#ffffff', 0.9, 7, 0.55)
    edge = mix(tint, '#ffffff', 0.35)
    for k in reversed(range(layers)):
        t = k / max(layers, 1)
        pr = [(hw * (1 - 0.08 * t), y - (y - top) * 0.16 * t) for hw, y in prof]
        d = skirt_outline(pr, hem, count + k, depth, top=top, top_hw=top_hw, dip=dip, amp=amp)
        if swatch and k == 0:
            doc.thumb_backdrop('<path d="%s" fill="%s"/>' % (d, swatch))
        cid = doc.clip(d)
        inner = ['<path d="%s" fill="url(#%s)"/>' % (d, mesh),
                 # light gathers densest under the waist, thinning toward the hem
                 '<path d="%s" fill="url(#sf-veil)"/>' % d]
        inner += folds(pr, 7, '#ffffff', 3.2, 0.5, top=top + 20, spread=0.85)
        inner += folds(pr, 4, shade(tint, 0.18), 1.6, 0.28, top=top + 30, spread=0.7)
        if motif:
            inner.append('<path d="%s" fill="url(#%s)"/>' % (d, motif))
        doc.add('<g><path d="%s" fill="%s" opacity="%s"/><g clip-path="url(#%s)">%s</g>'
                '<path d="%s" fill="none" stroke="%s" stroke-width="2.2" stroke-linejoin="round" opacity="0.9"/></g>'
                % (d, tint, f(veil), cid, ''.join(inner), d, edge))
        # the frill along the hem: a bright ruffled line just inside the edge
        hw, hy = pr[-1]
        frill = smooth([(CX - hw + 6, hy - 4)] + wavy_edge((CX - hw + 6, hy - 4), (CX, hy + dip - 6), count * 2, 3)[1:] +
                       [(CX, hy + dip - 6)], closed=False)
        for sx in ('', ' transform="translate(700,0) scale(-1,1)"'):
            doc.add('<path d="%s" fill="none" stroke="#ffffff" stroke-width="2.6" opacity="0.85"%s/>' % (frill, sx))


# ---------------------------------------------------------------- overlays (front)

def sash(doc, color, bow_side=-1, knot=True, top=450, bottom=484):
    d = smooth([(CX, top - 1), S(CX - BAND_HW - 3, top - 2), S(CX - BAND_HW - 2, bottom), (CX, bottom + 4),
                S(CX + BAND_HW + 2, bottom), S(CX + BAND_HW + 3, top - 2)])
    doc.shape(d, color, None, 2.6, shades=cloth(d, color, shade(color, 0.12), -8, -3) +
              [raw('<path d="M%s Q350,%s %s" stroke="%s" stroke-width="2" fill="none" opacity="0.6"/>'
                   % (pt((CX - 54, top + 12)), f(top + 18), pt((CX + 54, top + 12)), light(color, 0.5)))])
    if knot:
        small_bow(doc, (CX + bow_side * 34, (top + bottom) / 2 + 2), 16, color)


def husa1(doc):
    c = '#ffc9de'
    prof = [(62, 492), (96, 560), (126, 640), (170, 800), (188, 902)]
    tulle(doc, prof, c, 'scallop', 10, 12, swatch='#f59fc2')
    doc.add(sparkles_group([(300, 620), (404, 660), (260, 760), (430, 800), (340, 860), (380, 560), (310, 720),
                            (470, 880), (230, 880)], '#ffffff', 2.6))
    sash(doc, '#f59ac0')


def husa2(doc):
    c = '#fffaf5'
    # a lace apron panel hanging from a sash
    d = smooth([(CX, 478), S(292, 476), (284, 540), S(280, 626)] +
               scallops((280, 626), (420, 626), 9, 11)[1:] + [S(420, 626), (416, 540), S(408, 476)])
    ep = pat_dots(doc, '#e9d7e4', 3, 18)
    doc.shape(d, c, '#c9aebf', 2.6, pattern=ep, shades=cloth(d, c, '#efe2ea', -7, -3))
    doc.stroke('M290,600 Q350,612 410,600', '#d9c2cf', 2, dash='4 4')
    for i in range(5):
        doc.add(flower_svg(300 + i * 25, 608 if i % 2 else 590, 5.5, '#f7b6cf'))
    sash(doc, '#ffffff', bow_side=0, knot=False)
    small_bow(doc, (CX, 468), 14, '#f7b6cf')


def husa3(doc):
    c = '#ff9e8f'
    # two tiers of ruffles over the hips: a peplum
    for hw0, hw1, y1, col in ((70, 132, 584, light(c, 0.18)), (64, 114, 548, c)):
        prof = [(hw0 + 6, 490), (hw1, y1)]
        d = skirt_outline(prof, 'scallop', 8, 12, top=SKIRT_TOP + 4, top_hw=hw0 - 4, dip=10)
        doc.shape(d, col, line(c), 2.6, shades=cloth(d, col, shade(col, 0.12), -9, -4) +
                  [raw(s) for s in folds(prof, 6, shade(c, 0.3), 1.8, 0.55, top=486)])
    sash(doc, shade(c, 0.12), bow_side=1)


def husa4(doc):
    c = '#e4d8ff'
    # an open-front sheer wrap: two tulle panels meeting at the waist, strewn with flowers
    fp = pat_flowers(doc, '#ffffff', '#f7b6cf', 6, 40, leaf='#a9dcc0')
    mesh = pat_dots(doc, '#ffffff', 0.9, 7, 0.55)
    for s in (-1, 1):
        pts = [S(CX, 476), S(CX + s * 58, 474), (CX + s * 96, 560), (CX + s * 128, 660), (CX + s * 160, 780),
               S(CX + s * 174, 880), (CX + s * 140, 890), (CX + s * 96, 880), S(CX + s * 58, 868),
               (CX + s * 34, 760), (CX + s * 14, 620), (CX + s * 4, 530)]
        d = smooth(pts)
        doc.thumb_backdrop('<path d="%s" fill="#b9a3ea"/>' % d)
        cid = doc.clip(d)
        gather = ''.join('<path d="M%s Q%s %s" stroke="#ffffff" stroke-width="3" fill="none" opacity="0.5"/>'
                         % (pt((CX + s * x0, 500)), pt((CX + s * (x0 + 40), 700)), pt((CX + s * (x0 + 64), 880)))
                         for x0 in (22, 44, 66))
        doc.add('<g><path d="%s" fill="%s" opacity="0.36"/><g clip-path="url(#%s)"><path d="%s" fill="url(#%s)"/>%s'
                '<path d="%s" fill="url(#%s)" opacity="0.9"/></g>'
                '<path d="%s" fill="none" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/></g>'
                % (d, c, cid, d, mesh, gather, d, fp, d, mix(c, '#ffffff', 0.3)))
        doc.stroke(smooth([(CX + s * 150, 884), (CX + s * 118, 878), (CX + s * 92, 872), (CX + s * 64, 862)], closed=False),
                   '#ffffff', 2.6, opacity=0.85, dash='5 3')
    sash(doc, '#b69ce0', bow_side=-1)


def husa5(doc):
    gold = '#f6cf72'
    # a sequined hip scarf tied at the side, with a coin fringe
    d = smooth([S(292, 470), (350, 486), S(408, 470), (414, 500), (400, 540), S(350, 604), (300, 540), (286, 500)])
    sp = pat_dots(doc, '#fff3c4', 2.6, 12)
    doc.shape(d, gold, line(gold), 2.6, pattern=sp, shades=cloth(d, gold, shade(gold, 0.14), -8, -3))
    for i in range(13):
        t = i / 12
        p = lerp((300, 548), (350, 606), t * 2) if t <= 0.5 else lerp((350, 606), (400, 548), (t - 0.5) * 2)
        doc.stroke('M%s L%s' % (pt(p), pt((p[0], p[1] + 14))), shade(gold, 0.3), 1.4)
        doc.circle((p[0], p[1] + 18), 4.2, '#ffe9a6', line(gold), 1.4)
    sash(doc, '#f2a7c3', bow_side=1, top=452, bottom=480)


def husa6(doc):
    # starlit tulle: a pale periwinkle net with gold stars, tied with a midnight sash
    c = '#dde1ff'
    prof = [(62, 492), (98, 560), (126, 640), (170, 800), (190, 918)]
    sp = pat_stars(doc, '#ffd978', 5, 44)
    tulle(doc, prof, c, 'wave', 7, amp=6, motif=sp, swatch='#7c83cf')
    sash(doc, '#4a4d8a', bow_side=-1)
    doc.add('<path d="%s" fill="#ffe9a6" stroke="%s" stroke-width="1.4"/>' % (star_d((CX + 34, 467), 9), line('#ffe9a6')))


HUSE = {1: husa1, 2: husa2, 3: husa3, 4: husa4, 5: husa5, 6: husa6}


def husa_doc(n):
    doc = Doc(W, H, 'Skirt overlay %d' % n)
    behind_arms(doc, lambda: HUSE[n](doc), shadow=False)
    return doc


# ---------------------------------------------------------------- overlay back parts (behind the body)

def train(doc, c, hem_hw, hem_y, motif=None, hem='scallop', count=12):
    # a tulle train behind the body: narrow at the hips, so only the frills show beside them,
    # widening below the hands
    prof = [(62, 500), (92, 620), (hem_hw * 0.7, 800), (hem_hw, hem_y)]
    tulle(doc, prof, c, hem, count, 12, top=SKIRT_TOP + 10, top_hw=56, dip=16, motif=motif, veil=0.4)


def bow_back(doc, c, y=462, size=52, tail_y=780):
    # big bow tied at the back: loops stick out beside the waist, tails hang down
    for s in (-1, 1):
        tail = smooth([(CX + s * 20, y), (CX + s * 60, y + 80), (CX + s * 104, tail_y - 120), S(CX + s * 126, tail_y),
                       (CX + s * 100, tail_y - 16), S(CX + s * 80, tail_y + 6), (CX + s * 70, y + 120), (CX + s * 8, y + 10)])
        doc.shape(tail, shade(c, 0.06), None, 2.6, shades=cloth(tail, shade(c, 0.06), shade(c, 0.16), -6 * s, -3))
        # the loops droop below the knot, so they show between the arms and the hips
        ly = y + 34
        loop = smooth([S(CX + s * 14, y), (CX + s * 60, ly - size * 0.75), (CX + s * (96 + size * 0.4), ly - size * 0.7),
                       (CX + s * (108 + size * 0.45), ly - size * 0.1), (CX + s * (98 + size * 0.4), ly + size * 0.55),
                       (CX + s * 60, ly + size * 0.5)])
        fold = 'M%s Q%s %s' % (pt((CX + s * 30, y + 6)), pt((CX + s * 70, ly - size * 0.25)),
                               pt((CX + s * (96 + size * 0.3), ly - size * 0.3)))
        doc.shape(loop, c, None, 2.6, shades=cloth(loop, c, shade(c, 0.12), -7 * s, -4) +
                  [raw('<path d="%s" fill="none" stroke="%s" stroke-width="2.2" opacity="0.6"/>' % (fold, shade(c, 0.3)))])


def back1(doc):
    train(doc, '#ffc9de', 236, 980)


def back2(doc):
    bow_back(doc, '#ffffff', size=48, tail_y=760)


def back3(doc):
    c = '#ff9e8f'
    # a bustle: ruffled layers falling behind the skirt
    for hw, y, col in ((200, 900, shade(c, 0.06)), (170, 760, c), (140, 640, light(c, 0.15))):
        prof = [(90, 520), (hw * 0.85, y - 80), (hw, y)]
        d = skirt_outline(prof, 'scallop', 10, 14, top=SKIRT_TOP + 10, top_hw=70, dip=14)
        doc.shape(d, col, line(c), 2.6, shades=cloth(d, col, shade(col, 0.1), -9, -4) +
                  [raw(s) for s in folds(prof, 7, shade(c, 0.3), 1.8, 0.5)])


def back4(doc):
    fp = pat_flowers(doc, '#ffffff', '#f7b6cf', 6, 40, leaf='#a9dcc0')
    train(doc, '#e4d8ff', 230, 960, fp, 'wave', 9)


def back6(doc):
    sp = pat_stars(doc, '#ffd978', 5, 44)
    train(doc, '#cdd2ff', 240, 985, sp, 'wave', 9)


BACKS = {1: back1, 2: back2, 3: back3, 4: back4, 6: back6}


def husa_back_doc(n):
    doc = Doc(W, H, 'Skirt overlay %d, back part' % n)
    BACKS[n](doc)
    return doc
