"""The characters' own colours: the masks of the earring thumbnails' ear, and the faces of the
colours panel's buttons. The masks that keep a skin-tone or eye-colour recolouring to the skin
or the irises of a body layer (Sprites/Personaj/Body/E-bodyN-skin, -iris) come with the body's
own drawing (body.py)."""
import re

import body
import accessories
from svg import Doc, f, set_thumb, shade, mix, light
from ui import round_button, rrect, PLUM, LILAC, PINK

# The tones and eye colours as the game shows them (the targets its recolourings reach).
TONES = ['#fde3d3', '#f2c4a6', '#dfa57d', '#c98d68', '#9a6040', '#66402b']
EYES = ['#7b5bb0', '#6b4124', '#6e7a3a', '#3f7a55', '#3f7fb8', '#7c8791']

_COLOUR = re.compile(r'(fill|stroke)="(#[0-9a-fA-F]{6}|url\(#[^)]*\))"')


def _mapped(text, white):
    def rep(m):
        c = m.group(2).lower()
        return '%s="%s"' % (m.group(1), '#ffffff' if white is True or c in white else '#000000')
    return _COLOUR.sub(rep, text)


def _mask_svg(doc, parts, w, h, view, title):
    """A white picture whose alpha is the luminance of `parts` (text, colours already mapped)."""
    x, y, vw, vh = view
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">\n<title>%s</title>\n'
            '<defs>%s<mask id="lum" maskUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#000000"/>%s</mask></defs>\n'
            '<rect x="%s" y="%s" width="%s" height="%s" fill="#ffffff" mask="url(#lum)"/>\n</svg>\n'
            % (w, h, f(x), f(y), f(vw), f(vh), title, ''.join(doc.defs), f(x), f(y), f(vw), f(vh), f(x), f(y), f(vw), f(vh),
               parts, f(x), f(y), f(vw), f(vh)))


class Text:
    """A ready SVG text, as the generator's catalogue wants a document."""

    def __init__(self, text):
        self.text = text

    def svg(self):
        return self.text


def ear_mask(n):
    # Where the ear shows in an earring's thumbnail: the ear white, the earring over it black.
    doc = accessories.earrings_doc(n)
    set_thumb(doc)
    x, y, s = doc.thumb
    parts = _mapped(''.join(doc.backdrop), True) + _mapped(''.join(doc.main + doc.tail), set())
    return Text(_mask_svg(doc, parts, 160, 160, (x, y, s, s), 'The ear of earrings %d' % n))


def swatch(colour, eye=False):
    def make():
        doc = Doc(140, 140, 'Colour')
        doc.circle((70, 74), 60, shade(colour, 0.3))
        doc.circle((70, 70), 58, colour, '#ffffff', 6)
        if eye:
            doc.circle((70, 70), 26, mix(colour, '#2a1830', 0.7))
            doc.circle((82, 56), 10, '#ffffff')
        else:
            doc.add('<ellipse cx="52" cy="48" rx="18" ry="10" fill="#ffffff" opacity="0.45"/>')
        return doc
    return make


def doc_colours_button():
    doc = Doc(140, 140, 'My colours')
    def g(d, cx, cy, r):
        for k, c in enumerate(TONES[::2]):
            d.circle((cx - r * 0.32 + k * r * 0.32, cy + r * 0.18), r * 0.22, c, '#ffffff', 4)
        d.circle((cx, cy - r * 0.3), r * 0.22, '#ffffff')
        d.circle((cx, cy - r * 0.3), r * 0.12, EYES[4])
    round_button(doc, 140, LILAC, g)
    return doc


def catalogue():
    out = []
    for n in range(1, 7):
        out.append(('Sprites/ThumbEars/Accesorii/E-cercei%d' % n, lambda n=n: ear_mask(n)))
    for k, c in enumerate(TONES):
        out.append(('UI/Skin%d' % k, swatch(c)))
    for k, c in enumerate(EYES):
        out.append(('UI/Eyes%d' % k, swatch(c, eye=True)))
    out.append(('UI/Colours', doc_colours_button))
    return out
