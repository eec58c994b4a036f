"""Closed eyes for the blink: each character's eyelids over her open eyes, on the body's own
700 x 1000 canvas so the layer lines up with the face wherever the character stands. Drawn
from the face geometry of body.py (EYE_L, eye_outline); if the faces move, so do these."""
from svg import Doc, smooth, pt
import body

P = 'Sprites/Personaj/Body/'


def lid_doc(n):
    sk = body.SKIN1 if n == 1 else body.SKIN2
    doc = Doc(body.W, body.H, 'Eyelids %d' % n)
    for c, flip in ((body.EYE_L, False), (body.EYE_R, True)):
        x, y = c
        s = -1 if flip else 1
        # The lid covers the whole eye (a little past it, so no white shows at the corners)...
        # The open eye's lash line and its outer flicks lie under it too.
        lid = smooth([(x - 38 * s, y - 9), (x - 34 * s, y - 19), (x - 16 * s, y - 23), (x, y - 26),
                      (x + 18 * s, y - 21), (x + 29 * s, y + 1), (x + 14 * s, y + 19), (x, y + 22),
                      (x - 16 * s, y + 18), (x - 30 * s, y + 5)])
        doc.shape(lid, sk.base, outline=False)
        # ...and the lashes meet in a soft downward curve, with the two outer flicks.
        doc.stroke(smooth([(x - 25 * s, y + 2), (x - 12 * s, y + 10), (x, y + 12), (x + 12 * s, y + 9),
                           (x + 24 * s, y + 3)], closed=False), '#4b2d40', 4.2)
        doc.stroke('M%s L%s' % (pt((x - 24 * s, y + 3)), pt((x - 32 * s, y - 2))), '#4b2d40', 3)
        doc.stroke('M%s L%s' % (pt((x - 18 * s, y + 8)), pt((x - 24 * s, y + 14))), '#4b2d40', 2.4)
    return doc


def catalogue():
    return [(P + 'E-eyelids%d' % n, lambda n=n: lid_doc(n)) for n in (1, 2)]
