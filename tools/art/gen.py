#!/usr/bin/env python3
"""Writes every SVG under content/art/ from the drawing code in this folder.

    python3 tools/art/gen.py            # regenerate all (only changed files are rewritten)
    python3 tools/art/gen.py Fusta      # only resource paths containing "Fusta"

The SVG files are the committed sources; the build rasterizes them with rsvg-convert
(cmake/art.cmake) and never runs this script. Wardrobe items get a transparent crop square
(the "thumb" group) measured here by rasterizing the item once, small.
"""
import os
import sys

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import body        # noqa: E402
import hair        # noqa: E402
import skirts      # noqa: E402
import tops        # noqa: E402
import accessories  # noqa: E402
import dresses     # noqa: E402
import ui          # noqa: E402
import dye_ui      # noqa: E402
import scenes_art  # noqa: E402
import album_art   # noqa: E402
import looks_art   # noqa: E402
import feel_ui     # noqa: E402
import eyelids     # noqa: E402
import studio_art  # noqa: E402
import character_art  # noqa: E402
from svg import set_thumb  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
ART = os.path.join(ROOT, 'content', 'art')
P = 'Sprites/Personaj/'


def catalogue():
    """(resource path, document factory, wants a thumbnail)."""
    out = [(P + 'Body/E-body1', lambda: body.body_doc(1), False),
           (P + 'Body/E-body2', lambda: body.body_doc(2), False)]
    # where each body's skin and irises are, for recolouring them (white on transparent)
    for n in (1, 2):
        for part in ('skin', 'iris'):
            out.append((P + 'Body/E-body%d-%s' % (n, part), lambda n=n, part=part: body.mask_doc(n, part), False))
    for n in range(0, 9):
        out.append((P + 'Coafura/E-coafura%d' % n, lambda n=n: hair.hair_doc(n), True))
    for n in range(1, 9):
        out.append((P + 'Coafura/E-extensii-fata_coafura%d' % n, lambda n=n: hair.front_doc(n), True))
        out.append((P + 'Coafura/E-extensii-spate_coafura%d' % n, lambda n=n: hair.back_doc(n), True))
    for n in range(1, 7):
        out.append((P + 'Makeup/E-makeup%d' % n, lambda n=n: accessories.makeup_doc(n), True))
    for n in range(1, 9):
        out.append((P + 'Fusta/E-fusta%d' % n, lambda n=n: skirts.skirt_doc(n), True))
    for n in range(1, 7):
        out.append((P + 'Fusta/E-husa%d' % n, lambda n=n: skirts.husa_doc(n), True))
    for n in sorted(skirts.BACKS):
        out.append((P + 'Fusta/E-extensie_husa%d' % n, lambda n=n: skirts.husa_back_doc(n), True))
    for n in range(1, 9):
        out.append((P + 'Bluza/E-bluza%d' % n, lambda n=n: tops.blouse_doc(n), True))
    for n in range(1, 7):
        out.append((P + 'Bluza/E-corset%d' % n, lambda n=n: tops.corset_doc(n), True))
        out.append((P + 'Bluza/E-jacheta%d' % n, lambda n=n: tops.jacket_doc(n), True))
        out.append((P + 'Accesorii/E-colier%d' % n, lambda n=n: accessories.necklace_doc(n), True))
        out.append((P + 'Accesorii/E-cercei%d' % n, lambda n=n: accessories.earrings_doc(n), True))
        out.append((P + 'Rochie/E-rochie%d' % n, lambda n=n: dresses.dress_doc(n), True))
    out += [(path, fn, False) for path, fn in ui.catalogue()]
    out += [(path, fn, False) for path, fn in dye_ui.catalogue()]
    out += [(path, fn, False) for path, fn in scenes_art.catalogue()]
    out += [(path, fn, False) for path, fn in album_art.catalogue()]
    out += [(path, fn, False) for path, fn in looks_art.catalogue()]
    out += [(path, fn, False) for path, fn in feel_ui.catalogue()]
    out += [(path, fn, False) for path, fn in eyelids.catalogue()]
    out += [(path, fn, False) for path, fn in studio_art.catalogue()]
    out += [(path, fn, False) for path, fn in character_art.catalogue()]
    return out


def main(argv):
    only = argv[1] if len(argv) > 1 else None
    written = kept = 0
    seen = set()
    for path, make, thumb in catalogue():
        seen.add(path + '.svg')
        if only and only not in path:
            continue
        doc = make()
        if thumb:
            set_thumb(doc)
        text = doc.svg()
        out = os.path.join(ART, path + '.svg')
        os.makedirs(os.path.dirname(out), exist_ok=True)
        old = None
        if os.path.exists(out):
            with open(out) as fh:
                old = fh.read()
        if old != text:
            with open(out, 'w') as fh:
                fh.write(text)
            written += 1
        else:
            kept += 1
    stale = []
    for dirpath, _, files in os.walk(ART):
        if os.path.relpath(dirpath, ART).split(os.sep)[0] not in ('Sprites', 'UI', 'Backgrounds', 'Hunt', 'Ads', 'Studio'):
            continue   # other folders hold hand-made art
        for fn in files:
            if fn.endswith('.svg'):
                rel = os.path.relpath(os.path.join(dirpath, fn), ART)
                if rel not in seen:
                    stale.append(rel)
    print('art: %d written, %d unchanged' % (written, kept))
    for s in stale:
        print('art: stale, not made by the generator: %s' % s)


if __name__ == '__main__':
    main(sys.argv)
