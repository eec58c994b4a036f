"""The album's icons: the button that opens it, and delete."""
from svg import Doc, f, pt
from ui import LILAC, MINT, PINK, PINK_D, PLUM, GOLD, SKY, rrect, round_button, white_stroke_glyph


def photo_card(doc, cx, cy, w, h, turn, sky):
    # A white-edged print with a hill and a sun on it.
    doc.add('<g transform="rotate(%s %s %s)">' % (f(turn), f(cx), f(cy)))
    doc.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - w / 2, cy - h / 2, w, h, w * 0.08))
    iw, ih = w * 0.8, h * 0.62
    x0, y0 = cx - iw / 2, cy - h / 2 + w * 0.1
    doc.add('<path d="%s" fill="%s"/>' % (rrect(x0, y0, iw, ih, w * 0.04), sky))
    doc.add('<path d="M%s Q%s %s L%s Z" fill="%s"/>' % (pt((x0, y0 + ih)), pt((x0 + iw * 0.45, y0 + ih * 0.25)),
                                                      pt((x0 + iw, y0 + ih * 0.9)), pt((x0 + iw, y0 + ih)), MINT))
    doc.circle((x0 + iw * 0.75, y0 + ih * 0.3), iw * 0.1, GOLD)
    doc.add('</g>')


def doc_album():
    doc = Doc(140, 140, 'Album')
    def g(d, cx, cy, r):
        photo_card(d, cx - r * 0.1, cy + r * 0.02, r * 0.78, r * 0.9, -12, LILAC)
        photo_card(d, cx + r * 0.12, cy + r * 0.04, r * 0.78, r * 0.9, 9, SKY)
    round_button(doc, 140, PINK, g)
    return doc


def doc_delete():
    doc = Doc(140, 140, 'Delete')
    def g(d, cx, cy, r):
        w, h = r * 0.62, r * 0.7
        top = cy - h / 2 + r * 0.12
        d.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - w / 2, top, w, h, r * 0.08))
        d.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - w * 0.66, top - r * 0.16, w * 1.32, r * 0.12, r * 0.05))
        d.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - w * 0.2, top - r * 0.26, w * 0.4, r * 0.14, r * 0.05))
        for k in (-0.22, 0, 0.22):
            d.stroke('M%s L%s' % (pt((cx + w * k * 1.2, top + h * 0.18)), pt((cx + w * k * 1.2, top + h * 0.82))),
                     PINK_D, r * 0.07)
    round_button(doc, 140, '#f48fa8', g)
    return doc


def catalogue():
    return [('UI/Album', doc_album), ('UI/Delete', doc_delete)]
