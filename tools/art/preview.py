#!/usr/bin/env python3
"""Composes preview pictures from the built sprites, to look at outfits without the game.

    python3 tools/art/preview.py build-art          # writes build-art/art-preview/*.png

Layers are stacked in the order the dressers' child indices give (see content/art/README.md).
Needs only rsvg-convert and the assets the build made.
"""
import os
import subprocess
import sys

sys.dont_write_bytecode = True

P = 'Sprites/Personaj/'
# draw order of the main character's layers (child 0 first)
MAIN_ORDER = ['back', 'husaback', 'body', 'makeup', 'bluza', 'fusta', 'husa', 'corset', 'colier', 'jacheta',
              'coafura', 'cercei', 'front']
SECOND_ORDER = ['back', 'body', 'makeup', 'rochie', 'colier', 'coafura', 'front', 'cercei']
PATHS = {'back': 'Coafura/E-extensii-spate_coafura', 'front': 'Coafura/E-extensii-fata_coafura',
         'coafura': 'Coafura/E-coafura', 'makeup': 'Makeup/E-makeup', 'fusta': 'Fusta/E-fusta',
         'husa': 'Fusta/E-husa', 'husaback': 'Fusta/E-extensie_husa', 'bluza': 'Bluza/E-bluza',
         'corset': 'Bluza/E-corset', 'jacheta': 'Bluza/E-jacheta', 'colier': 'Accesorii/E-colier',
         'cercei': 'Accesorii/E-cercei', 'rochie': 'Rochie/E-rochie'}

# where the scenes place a character: a 700x1000 rectangle on the 1920x1080 screen
RECT_DRESSUP = (150, 60, 700, 1000)
RECT_FINAL = [(310, 40, 700, 1000), (910, 40, 700, 1000)]


def layers(outfit, second=False):
    """outfit: dict slot -> number; 'ext' = (front, back) flags; hairstyle defaults to 0."""
    out = []
    hair = outfit.get('coafura', 0)
    front, back = outfit.get('ext', (False, False))
    for slot in (SECOND_ORDER if second else MAIN_ORDER):
        if slot == 'body':
            out.append(P + 'Body/E-body%d' % (2 if second else 1))
        elif slot == 'coafura':
            out.append(P + PATHS[slot] + str(hair))
        elif slot == 'back':
            if back:
                out.append(P + PATHS[slot] + str(hair))
        elif slot == 'front':
            if front:
                out.append(P + PATHS[slot] + str(hair))
        elif slot == 'husaback':
            n = outfit.get('husa', 0)
            if n in (1, 2, 3, 4, 6):
                out.append(P + PATHS[slot] + str(n))
        elif outfit.get(slot):
            out.append(P + PATHS[slot] + str(outfit[slot]))
    return out


def image(path, rect):
    x, y, w, h = rect
    return '<image href="assets/%s.png" x="%d" y="%d" width="%d" height="%d"/>' % (path, x, y, w, h)


def render(build, name, body, w=1920, h=1080):
    svg = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">%s</svg>' % (w, h, body)
    src = os.path.join(build, 'art-preview.svg')   # must sit above assets/ for rsvg to load the images
    with open(src, 'w') as fh:
        fh.write(svg)
    out = os.path.join(build, 'art-preview', name + '.png')
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(['rsvg-convert', src, '-o', out], check=True)
    os.remove(src)
    return out


def dressup(build, name, outfit, bg='Backgrounds/DressUp1', second=False):
    body = image(bg, (0, 0, 1920, 1080)) if bg else '<rect width="1920" height="1080" fill="#ffffff"/>'
    body += ''.join(image(p, RECT_DRESSUP) for p in layers(outfit, second))
    return render(build, name, body)


def lineup(build, name, outfits, second=False, scale=0.5):
    """Several outfits side by side on white, each 700x1000 scaled."""
    w = int(700 * scale)
    body = '<rect width="100%" height="100%" fill="#fdf7fb"/>'
    for i, o in enumerate(outfits):
        body += ''.join(image(p, (i * w, 0, w, int(1000 * scale))) for p in layers(o, second))
    return render(build, name, body, w * len(outfits), int(1000 * scale))


MAIN_LOOKS = [
    {},
    {'coafura': 1, 'ext': (True, True), 'makeup': 1, 'bluza': 1, 'fusta': 1, 'colier': 1, 'cercei': 1},
    {'coafura': 2, 'makeup': 2, 'corset': 1, 'fusta': 8, 'husa': 1, 'colier': 2, 'cercei': 2},
    {'coafura': 3, 'ext': (False, True), 'bluza': 3, 'fusta': 4, 'jacheta': 1, 'colier': 3, 'cercei': 3},
    {'coafura': 4, 'ext': (True, False), 'makeup': 4, 'corset': 2, 'fusta': 2, 'husa': 2, 'jacheta': 5, 'cercei': 4},
    {'coafura': 5, 'ext': (True, True), 'makeup': 5, 'bluza': 5, 'fusta': 3, 'husa': 5, 'colier': 5, 'cercei': 5},
    {'coafura': 6, 'ext': (True, True), 'makeup': 6, 'bluza': 7, 'fusta': 5, 'husa': 3, 'jacheta': 6, 'colier': 6},
    {'coafura': 7, 'ext': (True, True), 'makeup': 3, 'corset': 6, 'fusta': 6, 'husa': 4, 'jacheta': 3, 'cercei': 6},
    {'coafura': 8, 'ext': (False, True), 'makeup': 2, 'bluza': 6, 'fusta': 7, 'husa': 6, 'jacheta': 2, 'colier': 4},
]
SECOND_LOOKS = [{'coafura': n % 9, 'ext': (n % 2 == 0, n % 3 != 1), 'makeup': n, 'rochie': n,
                 'colier': 7 - n, 'cercei': n} for n in range(1, 7)]


def main(argv):
    build = argv[1] if len(argv) > 1 else 'build'
    if not os.path.isdir(os.path.join(build, 'assets', 'Sprites')):
        sys.exit('preview: %s/assets has no sprites; build the "assets" target first' % build)
    outs = [lineup(build, 'main-looks', MAIN_LOOKS), lineup(build, 'second-looks', SECOND_LOOKS, second=True)]
    outs.append(dressup(build, 'dressup1', MAIN_LOOKS[6]))
    outs.append(dressup(build, 'dressup2', SECOND_LOOKS[0], 'Backgrounds/DressUp2', second=True))
    # every overlay on skirt 1, with its back part; then each without it
    outs.append(lineup(build, 'overlays', [{'fusta': 1, 'husa': n, 'bluza': 2} for n in range(1, 7)]))
    final = image('Backgrounds/Scene4', (0, 0, 1920, 1080))
    final += ''.join(image(p, RECT_FINAL[0]) for p in layers(MAIN_LOOKS[2]))
    final += ''.join(image(p, RECT_FINAL[1]) for p in layers(SECOND_LOOKS[4], True))
    outs.append(render(build, 'scene4', final))
    for o in outs:
        print(o)


if __name__ == '__main__':
    main(sys.argv)
