"""Buttons that say what they do: the dress-ups' "Done" pill (a tick and the word), which reads
as "finished" rather than as another page arrow."""
from ui import pill, white_stroke_glyph, PLUM
from svg import Doc, pt


def doc_done():
    w, h = 300, 124
    doc = Doc(w, h, 'Done')
    pill(doc, 4, 4, w - 8, h - 8, '#8fd6b9')
    # the tick in a white ring at the left end, the word beside it
    doc.circle((64, 60), 38, '#ffffff')
    d = 'M%s L%s L%s' % (pt((45, 61)), pt((59, 76)), pt((84, 46)))
    doc.add('<path d="%s" fill="none" stroke="#3f9e7c" stroke-width="11" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % d)
    doc.text(186, 78, 'Done', 50, PLUM)
    return doc


def doc_ext_badge(add):
    # The corner mark of an extension button: a plus in mint to add, a minus in pink to take off.
    doc = Doc(64, 64, 'Extension ' + ('on' if add else 'off'))
    doc.circle((32, 34), 28, '#7a4a6a', opacity=0.25)
    doc.circle((32, 32), 28, '#ffffff')
    doc.circle((32, 32), 23, '#5cc49c' if add else '#e8679a')
    d = 'M19,32 H45' + (' M32,19 V45' if add else '')
    doc.add('<path d="%s" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>' % d)
    return doc


def doc_dye_swap():
    # The dye label's corner badge: two arrows chasing each other, "the other one".
    doc = Doc(64, 64, 'Dye swap')
    doc.circle((32, 34), 28, '#7a4a6a', opacity=0.25)
    doc.circle((32, 32), 28, '#ffffff')
    doc.circle((32, 32), 23, '#9b7fd6')
    doc.add('<path d="M20,28 A12,12 0 0 1 42,24 M44,17 L42,24 L35,23 M44,36 A12,12 0 0 1 22,40 M20,47 L22,40 L29,41" '
            'fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    return doc


def catalogue():
    return [('UI/Done', doc_done), ('UI/ExtBadgeOn', lambda: doc_ext_badge(True)),
            ('UI/ExtBadgeOff', lambda: doc_ext_badge(False)), ('UI/DyeSwap', doc_dye_swap)]
