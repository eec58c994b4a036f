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


def catalogue():
    return [('UI/Done', doc_done)]
