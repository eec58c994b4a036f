"""The quick tools' and the closet's buttons: random look (dice), undo and redo (curved
arrows), take all off (a bare hanger), the closet (a wardrobe), a closet slot's frame, its
empty face (a plus on a hanger) and its delete button (a bin)."""
import math

from svg import Doc, f, pt, shade, light
from ui import round_button, white_stroke_glyph, rrect, PINK, LILAC, MINT, SKY, PLUM, CREAM

GOLD = '#ffd166'


def dice(doc, cx, cy, r):
    k = r * 0.5
    doc.add('<path d="%s" fill="#ffffff" transform="rotate(-12 %s %s)"/>'
            % (rrect(cx - k, cy - k, 2 * k, 2 * k, k * 0.3), f(cx), f(cy)))
    a = math.radians(-12)
    for dx, dy in ((-0.5, -0.5), (0.5, -0.5), (0, 0), (-0.5, 0.5), (0.5, 0.5)):
        x, y = dx * k, dy * k
        doc.circle((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)), k * 0.17, PLUM)


def curved_arrow(doc, cx, cy, r, left):
    s = 1 if left else -1
    # An arc over the top, its head pointing down on the side it turns to.
    p0 = (cx + s * r * 0.36, cy + r * 0.3)
    c1 = (cx + s * r * 0.42, cy - r * 0.42)
    c2 = (cx - s * r * 0.42, cy - r * 0.42)
    p1 = (cx - s * r * 0.36, cy + r * 0.08)
    white_stroke_glyph(doc, 'M%s C%s %s %s' % (pt(p0), pt(c1), pt(c2), pt(p1)), r * 0.16)
    h = r * 0.24
    head = 'M%s L%s L%s Z' % (pt((p1[0] - h, p1[1] - h * 0.2)), pt((p1[0] + h, p1[1] - h * 0.2)), pt((p1[0], p1[1] + h)))
    doc.add('<path d="%s" fill="#ffffff" stroke="#ffffff" stroke-width="%s" stroke-linejoin="round"/>' % (head, f(r * 0.06)))


def hanger(doc, cx, cy, r, colour='#ffffff', width=None):
    w = width or r * 0.11
    d = ('M%s Q%s %s Q%s %s L%s L%s L%s Z'
         % (pt((cx - r * 0.12, cy - r * 0.36)), pt((cx - r * 0.12, cy - r * 0.56)), pt((cx, cy - r * 0.56)),
            pt((cx + r * 0.14, cy - r * 0.54)), pt((cx, cy - r * 0.2)), pt((cx + r * 0.58, cy + r * 0.22)),
            pt((cx - r * 0.58, cy + r * 0.22)), pt((cx, cy - r * 0.2))))
    # a solid rim rather than a see-through halo, which reads as blur beside flat glyphs
    doc.stroke(d, shade(colour, 0.25), w + 4)
    doc.stroke(d, colour, w)


def doc_random():
    doc = Doc(140, 140, 'Random look')
    round_button(doc, 140, MINT, dice)
    return doc


def doc_undo(left):
    doc = Doc(140, 140, 'Undo' if left else 'Redo')
    round_button(doc, 140, SKY, lambda d, x, y, r: curved_arrow(d, x, y, r, left))
    return doc


def doc_take_off():
    doc = Doc(140, 140, 'Take all off')
    def g(d, cx, cy, r):
        hanger(d, cx, cy + r * 0.12, r)
        # A little "swoosh" under the bare hanger: the clothes gone.
        d.stroke('M%s Q%s %s' % (pt((cx - r * 0.4, cy + r * 0.6)), pt((cx, cy + r * 0.46)), pt((cx + r * 0.4, cy + r * 0.6))),
                 '#ffffff', r * 0.08)
    round_button(doc, 140, PINK, g)
    return doc


def doc_closet():
    doc = Doc(140, 140, 'Closet')
    def g(d, cx, cy, r):
        w, h = r * 0.9, r * 1.04
        x, y = cx - w / 2, cy - h / 2
        d.add('<path d="%s" fill="#ffffff"/>' % rrect(x, y, w, h, r * 0.08))
        d.add('<path d="M%s L%s" stroke="%s" stroke-width="%s"/>' % (pt((cx, y + r * 0.06)), pt((cx, y + h - r * 0.06)),
                                                                     shade(LILAC, 0.3), f(r * 0.05)))
        for s in (-1, 1):
            d.circle((cx + s * r * 0.1, cy), r * 0.05, shade(LILAC, 0.4))
        d.add('<path d="%s" fill="%s"/>' % (rrect(x + r * 0.08, y - r * 0.1, w - r * 0.16, r * 0.12, r * 0.05), GOLD))
    round_button(doc, 140, LILAC, g)
    return doc


def doc_look_slot():
    # A closet slot: a cream card with a pink rim, room for a 140 x 200 picture inside.
    doc = Doc(170, 230, 'Look slot')
    doc.add('<path d="%s" fill="%s"/>' % (rrect(4, 8, 162, 218, 22), shade(PINK, 0.2)))
    doc.add('<path d="%s" fill="%s"/>' % (rrect(4, 4, 162, 216, 22), CREAM))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rrect(7, 7, 156, 210, 19), PINK))
    return doc


def doc_look_empty():
    doc = Doc(170, 230, 'Empty look slot')
    hanger(doc, 85, 100, 70, light(PLUM, 0.55), 7)
    doc.stroke('M%s L%s M%s L%s' % (pt((85, 150)), pt((85, 190)), pt((65, 170)), pt((105, 170))), light(PLUM, 0.45), 9)
    return doc


def doc_delete():
    doc = Doc(100, 100, 'Delete')
    def g(d, cx, cy, r):
        w = r * 0.66
        d.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - w / 2, cy - r * 0.22, w, r * 0.72, r * 0.1))
        d.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - r * 0.46, cy - r * 0.42, r * 0.92, r * 0.14, r * 0.06))
        d.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - r * 0.14, cy - r * 0.54, r * 0.28, r * 0.16, r * 0.05))
        for dx in (-0.16, 0, 0.16):
            d.add('<path d="M%s L%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
                  % (pt((cx + dx * r, cy - r * 0.1)), pt((cx + dx * r, cy + r * 0.38)), '#e0607e', f(r * 0.07)))
    round_button(doc, 100, '#f48fa8', g)
    return doc


class at_size:
    """A drawing rasterized at the size the scene draws it (canvas units at 1080 lines), so the
    screen shows its pixels one for one instead of a blurred scaling."""

    def __init__(self, doc, w, h):
        self.doc, self.w, self.h = doc, w, h

    def svg(self, thumb=False):
        text = self.doc.svg(False)
        head = text.split('\n', 1)[0]
        new = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
               'preserveAspectRatio="none">' % (self.w, self.h, self.doc.w, self.doc.h))
        return text.replace(head, new, 1)


# drawn at: the quick tools 76, a closet card 150 x 204, its delete button 60
TOOL, CARD, BIN = (76, 76), (150, 204), (60, 60)


def catalogue():
    return [('UI/LookRandom', lambda: at_size(doc_random(), *TOOL)),
            ('UI/LookUndo', lambda: at_size(doc_undo(True), *TOOL)),
            ('UI/LookRedo', lambda: at_size(doc_undo(False), *TOOL)),
            ('UI/LookTakeOff', lambda: at_size(doc_take_off(), *TOOL)),
            ('UI/LookCloset', lambda: at_size(doc_closet(), *TOOL)),
            ('UI/LookSlot', lambda: at_size(doc_look_slot(), *CARD)),
            ('UI/LookEmpty', lambda: at_size(doc_look_empty(), *CARD)),
            ('UI/LookDelete', lambda: at_size(doc_delete(), *BIN))]
