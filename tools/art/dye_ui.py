"""The dye palette strip and its swatch slots."""
from ui import rrect, LILAC, PLUM
from svg import Doc, shade, light


def doc_dye_strip():
    # A tall soft panel, like the page panel's edge, holding the five swatches.
    w, h = 100, 560
    doc = Doc(w, h, 'Dye strip')
    doc.add('<path d="%s" fill="%s" opacity="0.22"/>' % (rrect(5, 9, w - 8, h - 11, 44), PLUM))
    doc.add('<path d="%s" fill="#ffffff" opacity="0.92"/>' % rrect(3, 3, w - 8, h - 13, 44))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="5"/>' % (rrect(6, 6, w - 14, h - 19, 41), LILAC))
    return doc


def doc_dye_slot():
    # A round swatch frame: the item's thumbnail in a dye sits inside it.
    doc = Doc(120, 120, 'Dye slot')
    doc.circle((60, 64), 56, shade(LILAC, 0.18))
    doc.circle((60, 60), 56, '#ffffff')
    doc.circle((60, 60), 48, '#fbf4ff')
    doc.circle((60, 60), 53, 'none', LILAC, 5)
    doc.add('<ellipse cx="60" cy="24" rx="22" ry="6" fill="%s" opacity="0.6"/>' % light(LILAC, 0.8))
    return doc


def catalogue():
    return [('UI/DyeStrip', doc_dye_strip), ('UI/DyeSlot', doc_dye_slot)]
