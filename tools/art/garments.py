"""Shared garment shapes: skirt outlines, top bodies, sleeves, small trims."""
import math

from svg import (S, Limb, smooth, sym, mirror_x, add, sub, mul, norm, lerp, shade, line, light, mix, f, pt, poly,
                 scallops, wavy_edge, flower_svg, star_d, heart_d)
from body import torso_x, rim, CX

SKIRT_TOP = 455
BAND_BOTTOM = 480
BAND_HW = 56          # half width of a skirt waistband: wider than any top at the waist


def raw(s):
    return (s, None)


def cloth(d, base, dark, dx=-9, dy=-4):
    """Soft two-tone shading with the grain of woven cloth over it."""
    return rim(d, base, dark, dx, dy) + [raw('<path d="%s" fill="#000000" opacity="0.4" filter="url(#sf-weave)"/>' % d)]


def legs():
    from body import LEG_L, LEG_R
    return [leg.outline(0, 1, cap1=False) for leg in (LEG_L, LEG_R)]


def hem_points(corner, centre, style, count=8, depth=10, amp=6):
    if style == 'curve':
        return [S(*corner), (lerp(corner, centre, 0.5)[0], centre[1] - 2), centre]
    if style == 'scallop':
        return scallops(corner, centre, count, depth) + [S(*centre)]
    if style == 'wave':
        return [S(*corner)] + wavy_edge(corner, centre, count, amp)[1:] + [centre]
    if style == 'zigzag':
        pts = [S(*corner)]
        for i in range(1, count * 2):
            p = lerp(corner, centre, i / (count * 2))
            pts.append(S(p[0], p[1] + (depth if i % 2 else 0)))
        return pts + [S(*centre)]
    raise ValueError(style)


def skirt_outline(profile, hem='curve', count=8, depth=10, top=SKIRT_TOP, top_hw=BAND_HW, dip=12, amp=6):
    """profile: (half width, y) pairs down the side; the last pair is the hem corner."""
    hem_hw, hem_y = profile[-1]
    left = [(CX, top), S(CX - top_hw, top)] + [(CX - hw, y) for hw, y in profile[:-1]]
    corner = (CX - hem_hw, hem_y)
    left += hem_points(corner, (CX, hem_y + dip), hem, count, depth, amp)
    return smooth(sym(left))


def folds(profile, n, color, sw=2.2, opacity=0.5, top=BAND_BOTTOM, spread=0.75):
    """Fold lines from under the waistband toward the hem, fanning out."""
    hem_hw, hem_y = profile[-1]
    out = []
    for i in range(n):
        u = (i + 1) / (n + 1) * 2 - 1
        x0 = CX + u * (BAND_HW - 10)
        x1 = CX + u * hem_hw * spread
        out.append('<path d="M%s Q%s %s" fill="none" stroke="%s" stroke-width="%s" opacity="%s" '
                   'stroke-linecap="round"/>' % (pt((x0, top + 4)), pt(((x0 + x1) / 2 + u * 6, (top + hem_y) / 2)),
                                                 pt((x1, hem_y - 6)), color, f(sw), f(opacity)))
    return out


def fold_wedges(profile, n, color, top=BAND_BOTTOM):
    """Darker wedges between pleats, flat shading for a pleated or flared skirt."""
    hem_hw, hem_y = profile[-1]
    out = []
    for i in range(n):
        u0 = (i + 0.55) / n * 2 - 1
        u1 = (i + 0.95) / n * 2 - 1
        a0, a1 = CX + u0 * (BAND_HW - 8), CX + u1 * (BAND_HW - 8)
        b0, b1 = CX + u0 * hem_hw * 1.05, CX + u1 * hem_hw * 1.05
        # soft-edged, so the pleats read as rounded folds rather than flat stripes
        out.append('<path d="M%s L%s L%s L%s Z" fill="%s" filter="url(#sf-b2)"/>' % (
            pt((a0, top)), pt((a1, top)), pt((b1, hem_y + 20)), pt((b0, hem_y + 20)), color))
        m0, m1 = (a0 + a1) / 2 - (a1 - a0) * 1.2, (b0 + b1) / 2 - (b1 - b0) * 1.2
        out.append('<path d="M%s L%s" stroke="#ffffff" stroke-width="%s" opacity="0.22" fill="none" filter="url(#sf-b2)"/>'
                   % (pt((m0, top + 6)), pt((m1, hem_y + 10)), f(max(3.0, (b1 - b0) * 0.35))))
    return out


def waistband(doc, color, top=SKIRT_TOP, bottom=BAND_BOTTOM, hw=BAND_HW + 1, bow=None, buttons=0):
    d = smooth([(CX, top - 1), S(CX - hw, top - 1), S(CX - hw + 1, bottom), (CX, bottom + 3),
                S(CX + hw - 1, bottom), S(CX + hw, top - 1)])
    doc.shape(d, color, None, 2.6, shades=cloth(d, color, shade(color, 0.12), -8, -3))
    if bow:
        small_bow(doc, (CX - 30, (top + bottom) / 2), 13, bow)
    for i in range(buttons):
        doc.circle((CX + (i - (buttons - 1) / 2) * 16, (top + bottom) / 2), 4, light(color, 0.5), line(color), 1.6)


def small_bow(doc, c, s, color, tails=True):
    x, y = c
    d = ('M%s C%s %s %s C%s %s %s Z ' % (pt((x, y)), pt((x - s * 0.6, y - s * 1.1)), pt((x - s * 1.5, y - s * 0.9)),
                                        pt((x - s * 1.4, y)), pt((x - s * 1.5, y + s * 0.9)), pt((x - s * 0.6, y + s * 1.0)),
                                        pt((x, y))) +
         'M%s C%s %s %s C%s %s %s Z' % (pt((x, y)), pt((x + s * 0.6, y - s * 1.1)), pt((x + s * 1.5, y - s * 0.9)),
                                       pt((x + s * 1.4, y)), pt((x + s * 1.5, y + s * 0.9)), pt((x + s * 0.6, y + s * 1.0)),
                                       pt((x, y))))
    if tails:
        t = ('M%s L%s L%s L%s Z M%s L%s L%s L%s Z' % (
            pt((x - 2, y + 2)), pt((x - s * 0.7, y + s * 1.9)), pt((x - s * 0.25, y + s * 1.7)), pt((x + 1, y + 3)),
            pt((x + 2, y + 2)), pt((x + s * 0.7, y + s * 1.9)), pt((x + s * 0.25, y + s * 1.7)), pt((x - 1, y + 3))))
        doc.shape(t, color, None, 1.8)
    doc.shape(d, color, None, 2, shades=[('M%s L%s L%s L%s Z' % (pt((x, y - s * 2)), pt((x + s * 2, y - s * 2)),
                                                                   pt((x + s * 2, y + s * 2)), pt((x, y + s * 2))),
                                          shade(color, 0.12))])
    doc.ellipse((x, y), s * 0.32, s * 0.42, light(color, 0.15), line(color), 1.6)


def stitch(d, color, opacity=0.8, sw=1.6):
    return raw('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-dasharray="5 4" opacity="%s"/>'
               % (d, color, f(sw), f(opacity)))


def sparkles(pts_, color='#ffffff', r=2.2, opacity=0.9):
    return raw(''.join('<path d="%s" fill="%s" opacity="%s"/>' % (star_d(p, r * 2, r * 0.6, 4), color, f(opacity))
                       for p in pts_))


# ---------------------------------------------------------------- tops

NECKS = {
    'crew': [(CX, 304), (338, 300), S(323, 288)],
    'high': [(CX, 292), S(324, 288)],
    'v': [S(CX, 356), (338, 330), S(322, 290)],
    'scoop': [(CX, 340), (328, 333), (313, 316), S(305, 306)],
    'square': [(CX, 346), S(312, 346), S(308, 310)],
    'boat': [(CX, 308), (322, 306), S(294, 311)],
    'sweet': [S(CX, 350), (342, 338), (326, 334), (310, 340), S(300, 350)],
}
SHOULDER = [(298, 308.5), (276, 316), (262, 331)]


def top_outline(neck='crew', hem_y=520, extra=5, dip=10, off_shoulder=None, straps=False):
    """Closed outline of a top's body (no sleeves), symmetric."""
    if off_shoulder is not None:
        y = off_shoulder
        left = [(CX, y + 4), (310, y), S(torso_x(y) - extra - 4, y - 2)]
    else:
        left = list(NECKS[neck])
        nx = left[-1][0]
        if neck in ('boat',):
            left += [(276, 316), (262, 331)]
        elif neck == 'sweet':
            pass
        else:
            left += [p for p in SHOULDER if p[0] < nx - 6]
    ys = [360, 395, 430, 465, 498]
    start = left[-1][1]
    for y in ys:
        if y > start + 8 and y < hem_y - 6:
            left.append((torso_x(y) - extra, y))
    left.append(S(torso_x(hem_y) - extra, hem_y))
    left += [(320, hem_y + dip * 0.75), (CX, hem_y + dip)]
    return smooth(sym(left))


def sleeve(arm, t1, extra=5, puff=0.0, t0=0.0, cap=True, flare=0.0):
    """A sleeve along an arm: puff swells the top, flare widens the cuff."""
    def widen(t):
        u = (t - t0) / max(1e-6, (t1 - t0))
        w = 0.0
        if puff:
            w += puff * math.sin(min(1.0, u) * math.pi) ** 0.8
        if flare:
            w += flare * u ** 2
        return w
    return arm.outline(t0, t1, extra, n=12, cap0=cap, cap1=False, widen=widen)


def sleeves(arms_, t1, extra=5, puff=0.0, t0=0.0, cap=True, flare=0.0):
    """Sleeve paths for both arms; a bent (waving) arm is a pair of limbs."""
    out = []
    for arm in arms_:
        if isinstance(arm, tuple):
            upper, fore = arm
            total = upper.length + fore.length
            split = upper.length / total
            if t1 <= split:
                out.append(sleeve(upper, t1 / split, extra, puff, t0 / split, cap, flare))
            else:
                out.append(sleeve(upper, 1.0, extra, puff * 0.6, t0 / split, cap))
                out.append(sleeve(fore, (t1 - split) / (1 - split), extra, 0.0, 0.0, True, flare))
        else:
            out.append(sleeve(arm, t1, extra, puff, t0, cap, flare))
    return out


def cuff_lines(arms_, t1, extra, flare=0.0):
    out = []
    for arm in arms_:
        if isinstance(arm, tuple):
            upper, fore = arm
            total = upper.length + fore.length
            split = upper.length / total
            if t1 <= split:
                out.append(upper.cross(t1 / split - 0.03, extra + flare * 0.9))
            else:
                out.append(fore.cross((t1 - split) / (1 - split) - 0.03, extra + flare * 0.9))
        else:
            out.append(arm.cross(t1 - 0.035, extra + flare * 0.9))
    return out


def buttons(doc, xs_ys, color, r=4.5):
    for p in xs_ys:
        doc.circle(p, r, color, line(color), 1.6)
        doc.circle((p[0] - 1.2, p[1] - 1.2), r * 0.35, light(color, 0.6))


def lace_edge(doc, a, b, count, color, depth=7, holes=True):
    """A strip of lace scallops hanging below the line a->b."""
    pts = [S(*a)] + scallops(a, b, count, depth)[1:] + [S(*b)]
    d = smooth(pts + [S(b[0], b[1] - 3), S(a[0], a[1] - 3)])
    doc.shape(d, color, line(color), 1.6)
    if holes:
        for i in range(count):
            p = lerp(a, b, (i + 0.5) / count)
            doc.circle((p[0], p[1] + depth * 0.35), 1.8, shade(color, 0.3))


# ---------------------------------------------------------------- arms in front of skirts

def forearm_mask(doc, second=False, below=440):
    """A mask that cuts the hanging arms and hands (below the given height) out of what it is
    put on: the body layer lies under the skirts, so the arms show through the cut and read as
    held in front of the skirt."""
    from body import ARM_L, ARM_R, hand_parts
    hanging = (ARM_L,) if second else (ARM_L, ARM_R)
    cut = []
    for arm in hanging:
        cut.append('<path d="%s" fill="#000000" stroke="#000000" stroke-width="3"/>' % arm.outline(0, 1, cap1=False))
        cut += ['<path d="%s" fill="#000000" stroke="#000000" stroke-width="4.6" stroke-linejoin="round"/>' % d
                for d in hand_parts(arm, False, wrist=-10)]
    below_id = doc.clip('M-50,%d H%d V%d H-50 Z' % (below, doc.w + 50, doc.h + 50))
    mid = doc.uid('m')
    doc.define('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
               '<rect width="%d" height="%d" fill="#ffffff"/><g clip-path="url(#%s)">%s</g></mask>'
               % (mid, doc.w, doc.h, doc.w, doc.h, below_id, ''.join(cut)))
    return mid


def behind_arms(doc, draw, second=False, shadow=True):
    """Run draw() with what it draws kept off the hanging forearms and hands; a solid garment
    also casts its soft shadow on the legs."""
    buf = doc.capture()
    draw()
    doc.release()
    if shadow:
        doc.add(doc.cast_shadow(''.join(buf), legs(), 0, 12))
    doc.add('<g mask="url(#%s)">%s</g>' % (forearm_mask(doc, second), ''.join(buf)))
