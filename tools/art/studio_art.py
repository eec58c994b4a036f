"""The photo studio of the final scene: six backdrops and six frames, each painted for the
four screen shapes (4:3, 16:9, 19.5:9, 21:9; the game shows the nearest), small faces of them
for the choosing strips, 24 stickers and the studio's buttons.

A backdrop or frame is drawn in canvas units over the whole screen of its shape (W x H, the
1920x1080 canvas in the middle) and rasterized at 3/4 of that, which the game scales up: flat
art keeps its edges. What matters stays near the middle, the floor line under the friends'
feet (y 1012 of the canvas)."""
import math

from svg import Doc, f, pt, mix, shade, light, star_d, heart_d, flower_svg
from ui import round_button, white_stroke_glyph, rrect, PINK, PINK_D, LILAC, MINT, SKY, PLUM, CREAM, GOLD, DISPLAY_FACE

RATIOS = [('4x3', 1920, 1440), ('16x9', 1920, 1080), ('19x9', 2340, 1080), ('21x9', 2520, 1080)]
RASTER = 0.75


class ScaledDoc(Doc):
    """Drawn in w x h units, rasterized at pw x ph pixels."""

    def __init__(self, w, h, pw, ph, title=''):
        super().__init__(w, h, title)
        self.pw, self.ph = pw, ph

    def svg(self, thumb=True):
        text = super().svg(thumb)
        old = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"' % (self.w, self.h)
        return text.replace(old, '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"' % (self.pw, self.ph), 1)


def grad(doc, stops, vertical=True):
    i = doc.uid('g')
    xy = 'x1="0" y1="0" x2="0" y2="1"' if vertical else 'x1="0" y1="0" x2="1" y2="0"'
    doc.defs.append('<linearGradient id="%s" %s>%s</linearGradient>' % (
        i, xy, ''.join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)))
    return 'url(#%s)' % i


# ---------------------------------------------------------------- backdrops
# Each draws on doc over W x H; (cx, floor) is the canvas's middle and the friends' floor line.

def bd_beach(doc, W, H, cx, cy, floor):
    doc.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, grad(doc, [(0, '#8fd3f4'), (0.7, '#d8f1fb')])))
    doc.circle((cx + 560, cy - 300), 110, '#ffe08a')
    doc.circle((cx + 560, cy - 300), 150, '#fff2b8', opacity=0.45)
    sea = floor - 260
    doc.add('<rect y="%s" width="%d" height="%d" fill="%s"/>' % (f(sea), W, H, grad(doc, [(0, '#4fb3d9'), (1, '#7fd0e6')])))
    for k in range(-12, 14):
        x = cx + k * 190
        doc.stroke('M%s Q%s %s' % (pt((x, sea + 60 + (k % 3) * 40)), pt((x + 45, sea + 40 + (k % 3) * 40)),
                                    pt((x + 90, sea + 60 + (k % 3) * 40))), '#ffffff', 6, opacity=0.6)
    sand = floor - 90
    doc.add('<path d="M0 %s Q%s %s %d %s V%d H0 Z" fill="#f6dfae"/>' % (f(sand + 30), f(cx), f(sand - 40), W, f(sand + 20), H))
    # palms at the screen's sides, leaning in
    for side in (-1, 1):
        bx = cx + side * 820
        doc.stroke('M%s Q%s %s' % (pt((bx, floor + 40)), pt((bx - side * 30, floor - 300)), pt((bx - side * 110, floor - 560))),
                   '#b07a4f', 34)
        top = (bx - side * 110, floor - 560)
        for a in (-150, -110, -70, -30, 10):
            ang = math.radians(a if side > 0 else 180 - a)
            tip = (top[0] + 260 * math.cos(ang), top[1] + 200 * math.sin(ang) + 120)
            doc.add('<path d="M%s Q%s %s Z" fill="#5cb87a"/>' % (pt(top), pt(((top[0] + tip[0]) / 2, (top[1] + tip[1]) / 2 - 70)), pt(tip)))
    for k, (dx, c) in enumerate([(-380, '#ff9fb8'), (420, '#ffd166')]):
        doc.ellipse((cx + dx, floor + 30), 70, 22, c)


def bd_night(doc, W, H, cx, cy, floor):
    doc.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, grad(doc, [(0, '#1d1b4b'), (1, '#5a3d8a')])))
    for k in range(90):
        x = (k * 7919) % W
        y = (k * 104729) % int(floor - 300)
        doc.add('<path d="%s" fill="#fff6c8" opacity="%s"/>' % (star_d((x, y), 6 + k % 9, None), f(0.5 + (k % 5) / 10)))
    doc.circle((cx - 600, cy - 320), 90, '#fff3c4')
    doc.circle((cx - 565, cy - 345), 80, '#2b275e')
    # a skyline along the floor, lit windows
    x = 0
    k = 0
    while x < W:
        w = 120 + (k * 37) % 90
        h = 220 + (k * 53) % 260
        doc.add('<rect x="%s" y="%s" width="%s" height="%s" fill="#2e2a63"/>' % (f(x), f(floor - 80 - h), f(w), f(h + 200)))
        for wy in range(int(floor - 60 - h), int(floor - 100), 46):
            for wx in range(int(x + 18), int(x + w - 24), 34):
                if (wx * 3 + wy) % 7 < 3:
                    doc.add('<rect x="%d" y="%d" width="16" height="22" fill="#ffd98a" opacity="0.85"/>' % (wx, wy))
        x += w + 8
        k += 1
    doc.add('<rect y="%s" width="%d" height="%d" fill="#3d2f6e"/>' % (f(floor - 60), W, H))


def bd_garden(doc, W, H, cx, cy, floor):
    doc.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, grad(doc, [(0, '#c8ecff'), (1, '#f2fbff')])))
    for k, (dx, dy, r) in enumerate([(-500, -330, 70), (300, -380, 90), (760, -250, 60), (-900, -200, 80)]):
        for j in range(3):
            doc.circle((cx + dx + j * r * 0.9, cy + dy - (j % 2) * r * 0.4), r, '#ffffff', opacity=0.9)
    doc.add('<path d="M0 %s Q%s %s %s %s T%d %s V%d H0 Z" fill="#9ad9a0"/>' % (
        f(floor - 330), f(cx * 0.5), f(floor - 440), f(cx), f(floor - 330), W, f(floor - 340), H))
    doc.add('<path d="M0 %s Q%s %s %d %s V%d H0 Z" fill="#7cc68a"/>' % (f(floor - 160), f(cx), f(floor - 260), W, f(floor - 170), H))
    # a white fence across the back
    for x in range(0, W + 60, 60):
        doc.add('<path d="M%d %s v-130 l20 -24 l20 24 v130 Z" fill="#ffffff"/>' % (x, f(floor - 140)))
    doc.add('<rect y="%s" width="%d" height="18" fill="#ffffff"/>' % (f(floor - 230), W))
    doc.add('<rect y="%s" width="%d" height="%d" fill="#6cb87b"/>' % (f(floor - 100), W, H))
    colours = ['#ff9fb8', '#ffd166', '#c9b5ec', '#ffffff', '#ff7f9f']
    for k in range(60):
        x = (k * 211) % W
        y = floor - 80 + (k * 37) % 140
        doc.add(flower_svg(x, y, 22 + k % 10, colours[k % 5], outline=False))


def bd_stage(doc, W, H, cx, cy, floor):
    doc.add('<rect width="%d" height="%d" fill="#3b1d3a"/>' % (W, H))
    for side in (-1, 1):
        for k in range(3):
            a = (cx + side * (340 + k * 260), -40)
            doc.add('<path d="M%s L%s L%s Z" fill="#fff4c2" opacity="0.14"/>' % (
                pt(a), pt((a[0] - 260, floor + 40)), pt((a[0] + 260, floor + 40))))
    # curtains at both sides of the screen, whatever its width
    for side in (-1, 1):
        edge = 0 if side < 0 else W
        inner = cx + side * 760
        d = 'M%s 0 L%s 0 Q%s %s %s %s L%s %s Z' % (f(edge), f(inner), f(inner - side * 60), f(H * 0.5), f(inner + side * 40), f(H),
                                                   f(edge), f(H))
        doc.add('<path d="%s" fill="#c2185b"/>' % d)
        for k in range(1, 6):
            x = edge + (inner - edge) * k / 6
            doc.stroke('M%s 0 Q%s %s %s %d' % (f(x), f(x - side * 20), f(H * 0.5), f(x + side * 10), H), '#8e1245', 10, opacity=0.6)
    doc.add('<path d="M0 0 H%d V90 Q%s 150 0 90 Z" fill="#d81b60"/>' % (W, f(cx)))
    doc.add('<rect y="%s" width="%d" height="%d" fill="%s"/>' % (f(floor - 40), W, H, grad(doc, [(0, '#8d5a3b'), (1, '#5d3a28')])))
    for x in range(0, W, 120):
        doc.stroke('M%d %s L%d %d' % (x, f(floor - 40), x + int((x - cx) * 0.3), H), '#4a2e20', 4, opacity=0.6)


def bd_hearts(doc, W, H, cx, cy, floor):
    doc.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, grad(doc, [(0, '#ffd6e6'), (1, '#ffeaf2')])))
    for k in range(48):
        x = (k * 337) % W
        y = (k * 191) % H
        s = 30 + (k * 13) % 60
        c = ['#ffb3cf', '#ff9fb8', '#f7c6e0', '#ffffff'][k % 4]
        doc.add('<path d="%s" fill="%s" opacity="0.8" transform="rotate(%d %s %s)"/>' % (heart_d((x, y), s), c, (k * 29) % 50 - 25,
                                                                                         f(x), f(y)))
    doc.ellipse((cx, floor + 10), 760, 90, '#ffc2d8')


def bd_party(doc, W, H, cx, cy, floor):
    doc.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, grad(doc, [(0, '#c9b5ec'), (1, '#efe6ff')])))
    # bunting across the top, edge to edge
    for row, y0 in enumerate((cy - 460, cy - 360)):
        n = int(W / 110) + 2
        doc.stroke('M0 %s Q%s %s %d %s' % (f(y0), f(cx), f(y0 + 80), W, f(y0)), '#ffffff', 5)
        for k in range(n):
            x = k * 110 + row * 55
            t = x / W
            y = y0 + 80 * 4 * t * (1 - t) * 0.5 * 2
            c = ['#ff9fb8', '#ffd166', '#a8e3d3', '#9fd0f0'][(k + row) % 4]
            doc.add('<path d="M%s L%s L%s Z" fill="%s"/>' % (pt((x - 40, y)), pt((x + 40, y)), pt((x, y + 80)), c))
    for k, (dx, c) in enumerate([(-840, '#ff7f9f'), (-700, '#ffd166'), (720, '#9fd0f0'), (860, '#a8e3d3'), (-770, '#c28ce0'),
                                 (790, '#ff9fb8')]):
        bx, by = cx + dx, cy - 120 - (k % 2) * 120
        doc.stroke('M%s Q%s %s' % (pt((bx, by + 90)), pt((bx + 30, by + 250)), pt((bx - 10, floor))), '#ffffff', 3)
        doc.ellipse((bx, by), 70, 88, c)
        doc.ellipse((bx - 22, by - 30), 16, 26, '#ffffff', opacity=0.5)
    for k in range(70):
        x = (k * 263) % W
        y = (k * 149) % int(floor)
        c = ['#ff9fb8', '#ffd166', '#a8e3d3', '#9fd0f0', '#ffffff'][k % 5]
        doc.add('<rect x="%s" y="%s" width="14" height="8" fill="%s" transform="rotate(%d %s %s)"/>' % (
            f(x), f(y), c, (k * 47) % 180, f(x), f(y)))
    doc.add('<rect y="%s" width="%d" height="%d" fill="#d9c8f5"/>' % (f(floor - 50), W, H))


BACKDROPS = [bd_beach, bd_night, bd_garden, bd_stage, bd_hearts, bd_party]


def backdrop_doc(n, W, H, pw, ph):
    doc = ScaledDoc(W, H, pw, ph, 'Studio backdrop %d' % n)
    cx, cy = W / 2, H / 2
    BACKDROPS[n - 1](doc, W, H, cx, cy, cy + 472)
    return doc


# ---------------------------------------------------------------- frames
# Over the whole screen, open in the middle.

def fr_polaroid(doc, W, H):
    b, bb = 44, 120
    doc.add('<path d="M0 0 H%d V%d H0 Z M%d %d V%d H%d V%d Z" fill="#fffdf8" fill-rule="evenodd"/>' % (W, H, b, b, H - bb, W - b, b))
    doc.add('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#e8dccb" stroke-width="4"/>' % (b, b, W - 2 * b, H - bb - b))
    doc.text(W / 2, H - bb / 2 + 18, 'Best friends', 54, '#b08fb0', weight='bold', family=DISPLAY_FACE)


def fr_gold(doc, W, H):
    b = 56
    g = grad(doc, [(0, '#f7dc8a'), (0.5, '#d4a93c'), (1, '#f2cf6e')])
    doc.add('<path d="M0 0 H%d V%d H0 Z M%d %d V%d H%d V%d Z" fill="%s" fill-rule="evenodd"/>' % (W, H, b, b, H - b, W - b, b, g))
    doc.add('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#a37a22" stroke-width="6"/>' % (b, b, W - 2 * b, H - 2 * b))
    doc.add('<rect x="14" y="14" width="%d" height="%d" fill="none" stroke="#fff2bf" stroke-width="4"/>' % (W - 28, H - 28))
    for x, y in ((b, b), (W - b, b), (b, H - b), (W - b, H - b)):
        doc.circle((x, y), 46, '#e6bf55', '#a37a22', 5)
        doc.add('<path d="%s" fill="#fff2bf"/>' % star_d((x, y), 26))


def fr_hearts(doc, W, H):
    b = 70
    doc.add('<path d="M0 0 H%d V%d H0 Z M%d %d V%d H%d V%d Z" fill="#ffc2d8" fill-rule="evenodd" opacity="0.85"/>' % (
        W, H, b, b, H - b, W - b, b))
    step = 110
    pts = [(x, b / 2) for x in range(55, W, step)] + [(x, H - b / 2) for x in range(55, W, step)]
    pts += [(b / 2, y) for y in range(55 + step, H - step, step)] + [(W - b / 2, y) for y in range(55 + step, H - step, step)]
    for k, (x, y) in enumerate(pts):
        doc.add('<path d="%s" fill="%s"/>' % (heart_d((x, y - 4), 26), ['#ff5c8a', '#ff9fb8', '#ffffff'][k % 3]))


def fr_film(doc, W, H):
    b = 96
    doc.add('<rect width="%d" height="%d" fill="#2a2230"/>' % (W, b))
    doc.add('<rect y="%d" width="%d" height="%d" fill="#2a2230"/>' % (H - b, W, b))
    for x in range(20, W, 80):
        for y in (b / 2, H - b / 2):
            doc.add('<path d="%s" fill="#f6eefa"/>' % rrect(x, y - 18, 44, 36, 8))
    doc.add('<rect width="24" height="%d" fill="#2a2230"/><rect x="%d" width="24" height="%d" fill="#2a2230"/>' % (H, W - 24, H))


def fr_flowers(doc, W, H):
    doc.add('<rect x="16" y="16" width="%d" height="%d" fill="none" stroke="#ffffff" stroke-width="12" rx="40"/>' % (W - 32, H - 32))
    cols = ['#ff9fb8', '#ffd166', '#c9b5ec', '#ffffff', '#ff7f9f', '#a8e3d3']
    for cxn, cyn, sx, sy in ((0, 0, 1, 1), (W, 0, -1, 1), (0, H, 1, -1), (W, H, -1, -1)):
        for k in range(9):
            a = math.radians(k * 10)
            r = 80 + (k % 3) * 90
            x, y = cxn + sx * r * math.cos(a) * 1.3, cyn + sy * r * math.sin(a) * 1.3 + sy * 30
            doc.ellipse((x, y), 40, 18, '#6cb87b', angle=k * 20)
            doc.add(flower_svg(x, y, 44 + (k % 3) * 12, cols[k % 6]))


def fr_stars(doc, W, H):
    b = 50
    doc.add('<path d="M0 0 H%d V%d H0 Z M%d %d V%d H%d V%d Z" fill="#b39ddb" fill-rule="evenodd"/>' % (W, H, b, b, H - b, W - b, b))
    doc.add('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="22 14"/>' % (
        b + 10, b + 10, W - 2 * b - 20, H - 2 * b - 20))
    for k in range(34):
        t = k / 34
        per = 2 * (W + H)
        d = t * per
        if d < W: x, y = d, b / 2
        elif d < W + H: x, y = W - b / 2, d - W
        elif d < 2 * W + H: x, y = W - (d - W - H), H - b / 2
        else: x, y = b / 2, H - (d - 2 * W - H)
        doc.add('<path d="%s" fill="%s"/>' % (star_d((x, y), 22 + (k % 3) * 8), ['#ffd166', '#ffffff'][k % 2]))


FRAMES = [fr_polaroid, fr_gold, fr_hearts, fr_film, fr_flowers, fr_stars]


def frame_doc(n, W, H, pw, ph):
    doc = ScaledDoc(W, H, pw, ph, 'Studio frame %d' % n)
    FRAMES[n - 1](doc, W, H)
    return doc


def frame_thumb(n):
    # The frame over a plain lilac picture, for its strip.
    doc = ScaledDoc(1920, 1080, 240, 135, 'Frame %d' % n)
    doc.add('<rect width="1920" height="1080" fill="#efe6ff"/>')
    doc.ellipse((960, 640), 260, 360, '#d9c8f5')
    FRAMES[n - 1](doc, 1920, 1080)
    return doc


# ---------------------------------------------------------------- stickers (200 x 200)

def outlined(doc, d, fill, stroke=None, sw=8):
    doc.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (d, fill, stroke or shade(fill, 0.35), f(sw)))


def st_heart(c, c2=None):
    def draw(doc):
        outlined(doc, heart_d((100, 96), 70), c)
        doc.add('<ellipse cx="68" cy="70" rx="16" ry="10" fill="#ffffff" opacity="0.6" transform="rotate(-35 68 70)"/>')
        if c2:
            outlined(doc, heart_d((140, 140), 34), c2, sw=6)
    return draw


def st_star(c, r2=0.45):
    def draw(doc):
        outlined(doc, star_d((100, 106), 88, 88 * r2), c)
        doc.add('<path d="%s" fill="#ffffff" opacity="0.45"/>' % star_d((88, 92), 28, 12))
    return draw


def st_shooting(doc):
    for k, c in enumerate(['#ff9fb8', '#ffd166', '#a8e3d3']):
        doc.stroke('M%d %d Q%d %d %d %d' % (20, 150 + k * 16, 80, 130 + k * 16, 120, 90 + k * 14), c, 12)
    outlined(doc, star_d((138, 72), 56), '#ffd166')


def st_sparkle(cols, n=3):
    def draw(doc):
        spots = [(100, 100, 78), (48, 50, 30), (158, 150, 26)][:n]
        for k, (x, y, r) in enumerate(spots):
            d = 'M%s Q%s %s Q%s %s Q%s %s Q%s %s Z' % (pt((x, y - r)), pt((x, y)), pt((x + r, y)), pt((x, y)), pt((x, y + r)),
                                                          pt((x, y)), pt((x - r, y)), pt((x, y)), pt((x, y - r)))
            outlined(doc, d, cols[k % len(cols)], sw=5)
    return draw


def st_bow(c):
    def draw(doc):
        for s in (-1, 1):
            d = 'M100 100 C%s %s %s %s %s %s C%s %s %s %s 100 100 Z' % (
                f(100 + s * 40), f(30), f(100 + s * 95), f(40), f(100 + s * 90), f(100), f(100 + s * 95), f(160), f(100 + s * 40),
                f(170))
            outlined(doc, d, c)
            outlined(doc, 'M%s 112 L%s 190 L%s 176 L%s 190 Z' % (f(100 + s * 8), f(100 + s * 50), f(100 + s * 64), f(100 + s * 78)), c,
                     sw=6)
        doc.circle((100, 100), 24, shade(c, 0.1), shade(c, 0.35), 7)
    return draw


def st_bubble(word, c):
    def draw(doc):
        d = rrect(10, 30, 180, 110, 46) + ' M60 136 L42 182 L100 138 Z'
        outlined(doc, d, c, sw=7)
        size = 56 if len(word) <= 4 else 44 if len(word) <= 6 else 36
        doc.text(100, 86 + size * 0.36, word, size, PLUM, weight='bold', family=DISPLAY_FACE)
    return draw


def st_crown(doc):
    outlined(doc, 'M30 150 L22 60 L70 100 L100 40 L130 100 L178 60 L170 150 Z', '#ffd166')
    for x, c in ((60, '#ff7f9f'), (100, '#9fd0f0'), (140, '#a8e3d3')):
        doc.circle((x, 130), 12, c)


def st_flower(doc):
    doc.add(flower_svg(100, 100, 86, '#ff9fb8'))


def st_butterfly(doc):
    for s in (-1, 1):
        outlined(doc, 'M100 100 C%s 10 %s 40 %s 100 Z' % (f(100 + s * 30), f(100 + s * 110), f(100 + s * 70)), '#c9b5ec', sw=6)
        outlined(doc, 'M100 104 C%s 180 %s 170 %s 120 Z' % (f(100 + s * 20), f(100 + s * 90), f(100 + s * 70)), '#9fd0f0', sw=6)
    outlined(doc, rrect(92, 60, 16, 100, 8), PLUM, sw=3)


def st_rainbow(doc):
    for k, c in enumerate(['#ff7f9f', '#ffb36b', '#ffd166', '#a8e3d3', '#9fd0f0', '#c9b5ec']):
        r = 90 - k * 12
        doc.stroke('M%s 150 A%s %s 0 0 1 %s 150' % (f(100 - r), f(r), f(r), f(100 + r)), c, 13, cap='butt')
    for x in (22, 178):
        doc.circle((x, 152), 22, '#ffffff')
        doc.circle((x + (12 if x < 100 else -12), 162), 18, '#ffffff')


def st_lips(doc):
    outlined(doc, 'M20 100 Q60 50 100 76 Q140 50 180 100 Q140 160 100 156 Q60 160 20 100 Z', '#ff5c8a')
    doc.stroke('M30 100 Q100 112 170 100', shade('#ff5c8a', 0.35), 6)


def st_cupcake(doc):
    outlined(doc, 'M50 110 L66 180 H134 L150 110 Z', '#9fd0f0')
    outlined(doc, 'M40 112 Q40 60 100 54 Q160 60 160 112 Z', '#ffc2d8')
    doc.circle((100, 44), 16, '#ff5c8a')


STICKERS = [st_heart('#ff5c8a'), st_heart('#ff9fb8', '#c9b5ec'), st_heart('#c28ce0'), st_star('#ffd166'), st_star('#ff9fb8', 0.55),
            st_shooting, st_sparkle(['#ffffff', '#ffd166']), st_sparkle(['#ffd166', '#ff9fb8', '#9fd0f0']),
            st_sparkle(['#c9b5ec'], 1), st_bow('#ff9fb8'), st_bow('#9fd0f0'), st_bow('#ff5c8a'),
            st_bubble('Wow!', '#ffffff'), st_bubble('Cute!', '#ffe3ef'), st_bubble('OMG', '#fff3c4'), st_bubble('Love it!', '#ffffff'),
            st_bubble('BFF', '#e3f7f0'), st_bubble('So pretty', '#efe6ff'), st_crown, st_flower, st_butterfly, st_rainbow, st_lips,
            st_cupcake]


def sticker_doc(n):
    doc = Doc(200, 200, 'Sticker %d' % n)
    STICKERS[n - 1](doc)
    return doc


# ---------------------------------------------------------------- buttons (140 x 140)

def g_backdrops(doc, cx, cy, r):
    w, h = r * 1.1, r * 0.8
    doc.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - w / 2, cy - h / 2, w, h, r * 0.1))
    doc.add('<path d="M%s Q%s %s %s Z" fill="%s"/>' % (pt((cx - w / 2 + 6, cy + h / 2 - 6)), pt((cx - w * 0.05, cy - h * 0.2)),
                                                      pt((cx + w / 2 - 6, cy + h * 0.3)), pt((cx + w / 2 - 6, cy + h / 2 - 6)), MINT))
    doc.circle((cx + w * 0.22, cy - h * 0.18), r * 0.11, GOLD)


def g_stickers(doc, cx, cy, r):
    doc.add('<path d="%s" fill="#ffffff"/>' % star_d((cx - r * 0.12, cy - r * 0.06), r * 0.5))
    doc.add('<path d="%s" fill="%s" stroke="#ffffff" stroke-width="4"/>' % (heart_d((cx + r * 0.3, cy + r * 0.28), r * 0.24), PINK_D))


def g_frames(doc, cx, cy, r):
    w, h = r * 1.0, r * 0.84
    doc.add('<path d="%s M%s %s h%s v%s h%s Z" fill="#ffffff" fill-rule="evenodd"/>' % (
        rrect(cx - w / 2, cy - h / 2, w, h, r * 0.08), f(cx - w / 2 + r * 0.17), f(cy - h / 2 + r * 0.17), f(w - r * 0.34),
        f(h - r * 0.34), f(-(w - r * 0.34))))
    for x, y in ((cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx - w / 2, cy + h / 2), (cx + w / 2, cy + h / 2)):
        doc.circle((x, y), r * 0.1, GOLD)


def g_folder(doc, cx, cy, r):
    w, h = r * 1.1, r * 0.78
    doc.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - w / 2, cy - h / 2 - r * 0.1, w * 0.45, r * 0.3, r * 0.06))
    doc.add('<path d="%s" fill="#ffffff"/>' % rrect(cx - w / 2, cy - h / 2 + r * 0.05, w, h, r * 0.1))
    doc.add('<path d="%s" fill="%s"/>' % (rrect(cx - w * 0.3, cy - h * 0.1, w * 0.6, h * 0.45, r * 0.05), SKY))


def g_share(doc, cx, cy, r):
    a, b, c = (cx + r * 0.32, cy - r * 0.38), (cx - r * 0.36, cy), (cx + r * 0.32, cy + r * 0.38)
    doc.stroke('M%s L%s L%s' % (pt(a), pt(b), pt(c)), '#ffffff', r * 0.12)
    for p in (a, b, c):
        doc.circle(p, r * 0.18, '#ffffff')


def button(title, c, glyph):
    def make():
        doc = Doc(140, 140, title)
        round_button(doc, 140, c, glyph)
        return doc
    return make


def doc_strip(w, h):
    doc = Doc(w, h, 'Studio strip')
    doc.add('<path d="%s" fill="#ffffff" opacity="0.94"/>' % rrect(4, 4, w - 8, h - 8, 36))
    doc.add('<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-dasharray="18 12"/>' % (rrect(18, 18, w - 36, h - 36, 26),
                                                                                               PINK))
    return doc


def doc_room_thumb():
    # "No backdrop": the final scene's own room, as a plain sketch.
    doc = ScaledDoc(1920, 1080, 240, 135, 'The room')
    doc.add('<rect width="1920" height="1080" fill="#e9c6e0"/>')
    doc.add('<rect y="760" width="1920" height="320" fill="#c6a6db"/>')
    doc.add('<rect x="760" y="180" width="400" height="440" rx="40" fill="#ffffff" opacity="0.7"/>')
    return doc


def doc_none_thumb():
    doc = ScaledDoc(1920, 1080, 240, 135, 'No frame')
    doc.add('<rect width="1920" height="1080" fill="#efe6ff"/>')
    doc.ellipse((960, 640), 260, 360, '#d9c8f5')
    doc.stroke('M300 180 L1620 900', '#ff7f9f', 60)
    return doc


def catalogue():
    out = []
    for n in range(1, 7):
        for name, W, H in RATIOS:
            out.append(('Studio/Backdrop%d-%s' % (n, name),
                        lambda n=n, W=W, H=H: backdrop_doc(n, W, H, round(W * RASTER), round(H * RASTER))))
            out.append(('Studio/Frame%d-%s' % (n, name), lambda n=n, W=W, H=H: frame_doc(n, W, H, round(W * RASTER), round(H * RASTER))))
        out.append(('Studio/BackdropThumb%d' % n, lambda n=n: backdrop_doc(n, 1920, 1080, 240, 135)))
        out.append(('Studio/FrameThumb%d' % n, lambda n=n: frame_thumb(n)))
    out.append(('Studio/BackdropThumb0', doc_room_thumb))
    out.append(('Studio/FrameThumb0', doc_none_thumb))
    for n in range(1, len(STICKERS) + 1):
        out.append(('Studio/Sticker%d' % n, lambda n=n: sticker_doc(n)))
    out += [('UI/StudioBackdrops', button('Backdrops', SKY, g_backdrops)),
            ('UI/StudioStickers', button('Stickers', '#ffb36b', g_stickers)),
            ('UI/StudioFrames', button('Frames', LILAC, g_frames)),
            ('UI/ShowInFolder', button('Show in folder', SKY, g_folder)),
            ('UI/Share', button('Share', PINK, g_share)),
            ('Studio/Strip', lambda: doc_strip(1720, 220)),
            ('Studio/Tray', lambda: doc_strip(700, 960))]
    return out
