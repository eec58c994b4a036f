"""Small SVG toolkit for the art generator: colours, smooth paths, tubes, documents.

Everything here is plain Python 3 standard library. The generator writes SVG text files;
only rsvg-convert is needed to rasterize them.
"""
import math
import os
import re
import struct
import subprocess
import tempfile
import zlib


# ---------------------------------------------------------------- colours

def _rgb(c):
    c = c.lstrip('#')
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


INK = '#4a2c44'   # warm plum used instead of black for outlines and shadows


def shade(c, t=0.14):
    """A darker tone of c, pulled toward a warm plum so shadows stay friendly."""
    return mix(c, INK, t)


def line(c):
    """Outline colour for a fill."""
    return mix(c, INK, 0.42)


def light(c, t=0.45):
    return mix(c, '#ffffff', t)


def hsl(h, s, l):
    """A colour from hue (degrees), saturation and lightness (0..1): skin tones are built this
    way so their shading stays in one hue band."""
    import colorsys
    r, g, b = colorsys.hls_to_rgb((h % 360) / 360.0, max(0.0, min(1.0, l)), max(0.0, min(1.0, s)))
    return _hex((r * 255, g * 255, b * 255))


# Shared paint effects, added to a document's defs only when its drawing names them, so the
# shading helpers need no document at hand.
STD_DEFS = {
    # soft edges for shading copies and glows (bounding-box regions, widened for thin shapes)
    'sf-b1': '<filter id="sf-b1" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="1"/></filter>',
    'sf-b2': '<filter id="sf-b2" x="-15%" y="-15%" width="130%" height="130%"><feGaussianBlur stdDeviation="2.2"/></filter>',
    'sf-b4': '<filter id="sf-b4" x="-25%" y="-25%" width="150%" height="150%"><feGaussianBlur stdDeviation="4"/></filter>',
    'sf-b8': '<filter id="sf-b8" x="-40%" y="-40%" width="180%" height="180%"><feGaussianBlur stdDeviation="8"/></filter>',
    # key light from the upper left over any fill: brighter there, a touch darker lower right
    'sf-sheen': '<linearGradient id="sf-sheen" x1="0" y1="0" x2="0.85" y2="1">'
                '<stop offset="0" stop-color="#ffffff" stop-opacity="0.34"/>'
                '<stop offset="0.45" stop-color="#ffffff" stop-opacity="0"/>'
                '<stop offset="1" stop-color="#4a2c44" stop-opacity="0.1"/></linearGradient>',
    # a white haze fading down a sheer layer
    'sf-veil': '<linearGradient id="sf-veil" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff" '
               'stop-opacity="0.45"/><stop offset="0.55" stop-color="#ffffff" stop-opacity="0.08"/>'
               '<stop offset="1" stop-color="#ffffff" stop-opacity="0.25"/></linearGradient>',
    # the soft shadow a layer casts on what lies under it
    'sf-drop': '<filter id="sf-drop" x="-10%" y="-10%" width="120%" height="130%" color-interpolation-filters="sRGB">'
               '<feGaussianBlur in="SourceAlpha" stdDeviation="5"/>'
               '<feColorMatrix type="matrix" values="0 0 0 0 0.29 0 0 0 0 0.17 0 0 0 0 0.27 0 0 0 0.28 0"/></filter>',
    # woven cloth: fine light and dark grain kept to the shape it is drawn with
    'sf-weave': '<filter id="sf-weave" x="0" y="0" width="1" height="1" color-interpolation-filters="sRGB">'
                '<feTurbulence type="fractalNoise" baseFrequency="0.7 0.22" numOctaves="2" seed="7" result="n"/>'
                '<feColorMatrix in="n" type="matrix" values="0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 1.1 0 0 0 -0.5" result="l"/>'
                '<feColorMatrix in="n" type="matrix" values="0 0 0 0 0.29 0 0 0 0 0.17 0 0 0 0 0.27 0 1.1 0 0 -0.52" '
                'result="d"/><feMerge><feMergeNode in="l"/><feMergeNode in="d"/></feMerge>'
                '<feComposite in2="SourceAlpha" operator="in"/></filter>',
}


def std_defs(text):
    return [v for k, v in STD_DEFS.items() if 'url(#%s)' % k in text]


# ---------------------------------------------------------------- numbers and points

def f(v):
    s = '%.1f' % v
    if s.endswith('.0'):
        s = s[:-2]
    return '0' if s == '-0' else s


def pt(p):
    return f(p[0]) + ',' + f(p[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def norm(v):
    d = math.hypot(v[0], v[1]) or 1.0
    return (v[0] / d, v[1] / d)


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def mirror_x(p, cx=350):
    return (2 * cx - p[0], p[1])


def rot(p, c, deg):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


# ---------------------------------------------------------------- paths

class S(tuple):
    """A sharp point: a smooth path makes a corner here instead of a curve."""
    def __new__(cls, x, y):
        return tuple.__new__(cls, (x, y))


def sharp(p):
    return S(p[0], p[1])


def smooth(points, closed=True, k=1 / 6.0):
    """Catmull-Rom curve through points as cubic Beziers; S points become corners."""
    n = len(points)
    if n < 2:
        return ''
    out = ['M' + pt(points[0])]
    count = n if closed else n - 1
    for i in range(count):
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p0 = points[(i - 1) % n] if (closed or i > 0) else p1
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = p1 if isinstance(p1, S) else add(p1, mul(sub(p2, p0), k))
        c2 = p2 if isinstance(p2, S) else sub(p2, mul(sub(p3, p1), k))
        if isinstance(p1, S) and isinstance(p2, S):
            out.append('L' + pt(p2))
        else:
            out.append('C' + pt(c1) + ' ' + pt(c2) + ' ' + pt(p2))
    if closed:
        out.append('Z')
    return ''.join(out)


def poly(points, closed=True):
    d = 'M' + ' L'.join(pt(p) for p in points)
    return d + ('Z' if closed else '')


def sym(left, cx=350):
    """Points of a left half (top centre to bottom centre, down the left side) mirrored
    into a closed symmetric outline, going back up the right side."""
    right = [mirror_x(p, cx) for p in reversed(left[1:-1])]
    right = [S(*p) if isinstance(q, S) else p for p, q in zip(right, reversed(left[1:-1]))]
    return list(left) + right


def ellipse_pts(c, rx, ry, n=16, start=0.0):
    return [(c[0] + rx * math.cos(start + 2 * math.pi * i / n), c[1] + ry * math.sin(start + 2 * math.pi * i / n))
            for i in range(n)]


def wavy_edge(a, b, waves, amp, phase=0.0):
    """Points from a to b (exclusive of b) bulging sideways like a wave or scallops."""
    pts = []
    steps = waves * 8
    d = sub(b, a)
    nrm = norm((-d[1], d[0]))
    for i in range(steps):
        t = i / steps
        o = amp * math.sin(phase + t * waves * 2 * math.pi)
        pts.append(add(lerp(a, b, t), mul(nrm, o)))
    return pts


def scallops(a, b, count, depth):
    """Points from a to b forming rounded scallops that bulge to the left of a->b."""
    pts = []
    d = sub(b, a)
    nrm = norm((-d[1], d[0]))
    for i in range(count):
        t0 = i / count
        tm = (i + 0.5) / count
        pts.append(S(*lerp(a, b, t0)))
        pts.append(add(lerp(a, b, tm - 0.22 / count), mul(nrm, depth * 0.8)))
        pts.append(add(lerp(a, b, tm + 0.22 / count), mul(nrm, depth * 0.8)))
    return pts


# ---------------------------------------------------------------- limbs

class Limb:
    """A polyline with a half-width per point (an arm or a leg)."""

    def __init__(self, pts, hw):
        self.pts = list(pts)
        self.hw = list(hw)
        self.lens = [0.0]
        for i in range(1, len(self.pts)):
            self.lens.append(self.lens[-1] + dist(self.pts[i - 1], self.pts[i]))

    @property
    def length(self):
        return self.lens[-1]

    def at(self, t):
        """Point, direction and half-width at fraction t of the length."""
        s = max(0.0, min(1.0, t)) * self.length
        for i in range(1, len(self.pts)):
            if s <= self.lens[i] or i == len(self.pts) - 1:
                seg = self.lens[i] - self.lens[i - 1] or 1.0
                u = (s - self.lens[i - 1]) / seg
                p = lerp(self.pts[i - 1], self.pts[i], u)
                d = norm(sub(self.pts[i], self.pts[i - 1]))
                w = self.hw[i - 1] + (self.hw[i] - self.hw[i - 1]) * u
                # ease the direction across joints so outlines bend smoothly
                if u < 0.25 and i > 1:
                    dp = norm(sub(self.pts[i - 1], self.pts[i - 2]))
                    m = 0.5 + 2 * u
                    d = norm(lerp(dp, d, m))
                elif u > 0.75 and i < len(self.pts) - 1:
                    dn = norm(sub(self.pts[i + 1], self.pts[i]))
                    m = 0.5 + 2 * (1 - u)
                    d = norm(lerp(dn, d, m))
                return p, d, w
        raise AssertionError

    def outline(self, t0=0.0, t1=1.0, extra=0.0, n=10, cap0=True, cap1=True, widen=None):
        """Closed outline of the part of the limb between t0 and t1; extra widens it,
        widen(t) adds a varying amount (puff sleeves, flares)."""
        left, right = [], []
        for i in range(n + 1):
            t = t0 + (t1 - t0) * i / n
            p, d, w = self.at(t)
            w += extra + (widen(t) if widen else 0.0)
            nl = (d[1], -d[0])
            left.append(add(p, mul(nl, w)))
            right.append(sub(p, mul(nl, w)))
        pts = []
        p0, d0, w0 = self.at(t0)
        p1, d1, w1 = self.at(t1)
        w0 += extra + (widen(t0) if widen else 0.0)
        w1 += extra + (widen(t1) if widen else 0.0)
        if cap0:
            pts.append(sub(p0, mul(d0, w0 * 0.85)))
        else:
            left[0], right[0] = S(*left[0]), S(*right[0])
        pts += left
        if cap1:
            pts.append(add(p1, mul(d1, w1 * 0.85)))
        else:
            pts[-1] = S(*pts[-1])
            right[-1] = S(*right[-1])
        pts += list(reversed(right))
        return smooth(pts)

    def cross(self, t, extra=0.0, bulge=0.0):
        """An open curve across the limb at t (cuff lines, seams)."""
        p, d, w = self.at(t)
        w += extra
        nl = (d[1], -d[0])
        a, b = add(p, mul(nl, w)), sub(p, mul(nl, w))
        m = add(p, mul(d, bulge))
        return 'M' + pt(a) + ' Q' + pt(m) + ' ' + pt(b)

    def mirrored(self, cx=350):
        return Limb([mirror_x(p, cx) for p in self.pts], self.hw)


# ---------------------------------------------------------------- documents

def _esc(s):
    return s.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


class Doc:
    """An SVG document. Parts added before rest() form the thumbnail subject."""


    def __init__(self, w, h, title=''):
        self.w, self.h = w, h
        self.title = title
        self.defs = []
        self.main = []
        self.tail = []
        self._target = self.main
        self._n = 0
        self.thumb = None   # (x, y, size) crop square, set by the generator
        self.backdrop = []  # drawn behind the item in the thumbnail only

    def uid(self, stem='i'):
        self._n += 1
        return '%s%d' % (stem, self._n)

    def add(self, s):
        self._target.append(s)

    def rest(self):
        """What follows is drawn but left out of the thumbnail crop (the second earring)."""
        self._target = self.tail

    def thumb_backdrop(self, s):
        """Drawn behind the item in its thumbnail only (an ear for earrings), hidden on the
        character; render_thumb.cmake shows it."""
        self.backdrop.append(s)

    def clip(self, d):
        i = self.uid('c')
        self.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (i, d))
        return i

    def clip_outside(self, ds):
        """A clip that keeps everything except the given shapes (e.g. keep a top off the arms)."""
        i = self.uid('c')
        d = 'M-50,-50 H%d V%d H-50 Z ' % (self.w + 50, self.h + 50) + ' '.join(ds)
        self.defs.append('<clipPath id="%s"><path d="%s" clip-rule="evenodd"/></clipPath>' % (i, d))
        return i

    def cast_shadow(self, content, onto, dx=0, dy=10):
        """A soft shadow of content, offset, falling only on the shapes onto (paths)."""
        cid = self.uid('c')
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, ''.join('<path d="%s"/>' % d for d in onto)))
        # only the outline matters to a shadow: leave out the shading's filters, the costly part
        content = re.sub(r' filter="url\(#sf-[a-z0-9]+\)"', '', content)
        return ('<g clip-path="url(#%s)"><g transform="translate(%s,%s)" filter="url(#sf-drop)">%s</g></g>'
                % (cid, f(dx), f(dy), content))

    def clipped(self, clip_id, parts):
        self.add('<g clip-path="url(#%s)">%s</g>' % (clip_id, ''.join(parts)))

    def define(self, s):
        self.defs.append(s)

    # A filled shape with a clipped group of flat shading and an outline on top.
    def shape(self, d, fill, stroke=None, sw=3.0, shades=(), opacity=None, pattern=None,
              outline=True, extra=''):
        op = ''
        if opacity is not None and opacity < 1:
            op = ' opacity="%s"' % f(opacity)
        parts = ['<path d="%s" fill="%s"/>' % (d, fill)]
        if pattern or shades:
            cid = self.clip(d)
            inner = []
            for sd, sc in shades:
                if sd.startswith('<'):
                    inner.append(sd)
                else:
                    inner.append('<path d="%s" fill="%s"/>' % (sd, sc))
            if pattern:
                # after the flat shading, so the shading shows between the motifs
                inner.insert(min(len(inner), 2), '<path d="%s" fill="url(#%s)"/>' % (d, pattern))
            parts.append('<g clip-path="url(#%s)">%s</g>' % (cid, ''.join(inner)))
        if extra:
            parts.append(extra)
        if outline:
            parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                         % (d, stroke or line(fill), f(sw)))
        if len(parts) == 1 and not op:
            self.add(parts[0])
        else:
            self.add('<g%s>%s</g>' % (op, ''.join(parts)))

    def union(self, ds, fill, stroke, sw=3.0, shade_d=()):
        """Several shapes drawn as one: a single outline around all of them."""
        parts = ['<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
                 % (d, stroke, f(sw * 2)) for d in ds]
        parts += ['<path d="%s" fill="%s"/>' % (d, fill) for d in ds]
        for d, sh in zip(ds, shade_d):
            cid = self.clip(d)
            inner = ''.join(sd if sd.startswith('<') else '<path d="%s" fill="%s"/>' % (sd, sc) for sd, sc in sh)
            parts.append('<g clip-path="url(#%s)">%s</g>' % (cid, inner))
        self.add('<g>%s</g>' % ''.join(parts))

    def stroke(self, d, color, sw=3.0, opacity=None, cap='round', dash=None):
        o = '' if opacity is None else ' opacity="%s"' % f(opacity)
        da = '' if dash is None else ' stroke-dasharray="%s"' % dash
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
                 'stroke-linejoin="round"%s%s/>' % (d, color, f(sw), cap, o, da))

    def fill(self, d, color, opacity=None):
        o = '' if opacity is None else ' opacity="%s"' % f(opacity)
        self.add('<path d="%s" fill="%s"%s/>' % (d, color, o))

    def circle(self, c, r, color, stroke=None, sw=2.0, opacity=None):
        o = '' if opacity is None else ' opacity="%s"' % f(opacity)
        s = '' if stroke is None else ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
        self.add('<circle cx="%s" cy="%s" r="%s" fill="%s"%s%s/>' % (f(c[0]), f(c[1]), f(r), color, s, o))

    def ellipse(self, c, rx, ry, color, stroke=None, sw=2.0, opacity=None, angle=0):
        o = '' if opacity is None else ' opacity="%s"' % f(opacity)
        s = '' if stroke is None else ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
        t = '' if not angle else ' transform="rotate(%s %s %s)"' % (f(angle), f(c[0]), f(c[1]))
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s%s%s/>'
                 % (f(c[0]), f(c[1]), f(rx), f(ry), color, s, o, t))

    def text(self, x, y, s, size, color, weight='bold', anchor='middle', stroke=None, sw=0,
             family='DejaVu Sans', spacing=None, extra=''):
        st = '' if stroke is None else (' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"'
                                        % (stroke, f(sw)))
        ls = '' if spacing is None else ' letter-spacing="%s"' % f(spacing)
        self.add('<text x="%s" y="%s" font-family="%s" font-size="%s" font-weight="%s" text-anchor="%s" '
                 'fill="%s"%s%s%s>%s</text>' % (f(x), f(y), family, f(size), weight, anchor, color, st, ls, extra,
                                               _esc(s)))

    def group(self, content, transform=None, opacity=None):
        t = '' if transform is None else ' transform="%s"' % transform
        o = '' if opacity is None else ' opacity="%s"' % f(opacity)
        return '<g%s%s>%s</g>' % (t, o, content)

    def capture(self):
        """Start collecting drawing calls into a separate list; returns it."""
        buf = []
        self._saved = getattr(self, '_saved', []) + [self._target]   # captures nest
        self._target = buf
        return buf

    def release(self):
        self._target = self._saved.pop()

    def svg(self, thumb=True):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h))
        out = [head]
        if self.title:
            out.append('<title>%s</title>' % _esc(self.title))
        defs = self.defs + std_defs(''.join(self.defs + self.main + self.tail + self.backdrop))
        if defs:
            out.append('<defs>')
            out.extend(defs)
            out.append('</defs>')
        if thumb and self.thumb is not None:
            # The crop the build renders thumbnails with (tools/art/render_thumb.cmake): the
            # item's own bounding square, centred on it.
            x, y, s = self.thumb
            out.append('<view id="thumb" viewBox="%s %s %s %s"/>' % (f(x), f(y), f(s), f(s)))
        if self.backdrop:
            out.append('<g id="thumb-backdrop" display="none">%s</g>' % ''.join(self.backdrop))
        out.extend(self.main)
        out.extend(self.tail)
        out.append('</svg>')
        return '\n'.join(out) + '\n'

    def subject_svg(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                % (self.w, self.h, self.w, self.h))
        defs = self.defs + std_defs(''.join(self.defs + self.main + self.backdrop))
        return head + '<defs>' + ''.join(defs) + '</defs>' + ''.join(self.backdrop + self.main) + '</svg>'


class Raw:
    """A document already written out (the masks derived from another drawing)."""

    def __init__(self, text):
        self.text = text
        self.thumb = None

    def svg(self, thumb=True):
        return self.text


def colour_mask(text, keep):
    """A mask on the same canvas as the SVG text: white where its drawing paints one of the
    colours in keep, transparent elsewhere (later paint of other colours covers it)."""
    keep = {c.lower() for c in keep}

    def sub_(m):
        return '#ffffff' if m.group(0).lower() in keep else '#000000'
    head_end = text.index('>', text.index('<svg')) + 1
    head, body = text[:head_end], text[head_end:text.rindex('</svg>')]
    body = re.sub(r'<title>.*?</title>', '', body)
    # masks inside the drawing keep their own black and white
    parts = re.split(r'(<mask\b.*?</mask>)', body, flags=re.S)
    body = ''.join(p if p.startswith('<mask') else re.sub(r'#[0-9a-fA-F]{6}\b', sub_, p) for p in parts)
    w = re.search(r'width="(\d+)"', head).group(1)
    h = re.search(r'height="(\d+)"', head).group(1)
    return (head + '<mask id="colour-mask" maskUnits="userSpaceOnUse" x="0" y="0" width="%s" height="%s">%s</mask>'
            '<rect width="%s" height="%s" fill="#ffffff" mask="url(#colour-mask)"/></svg>\n' % (w, h, body, w, h))


# ---------------------------------------------------------------- measuring (generator time only)

def _png_alpha_bbox(data):
    """Bounding box (x0, y0, x1, y1) of pixels with alpha > 8 in an RGBA PNG, or None."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos = 8
    idat = b''
    w = h = 0
    while pos < len(data):
        ln, typ = struct.unpack('>I4s', data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + ln]
        if typ == b'IHDR':
            w, h, depth, ctype = struct.unpack('>IIBB', chunk[:10])
            assert depth == 8 and ctype == 6, 'expected RGBA8'
        elif typ == b'IDAT':
            idat += chunk
        pos += 12 + ln
    raw = zlib.decompress(idat)
    bpp, stride = 4, w * 4
    prev = bytearray(stride)
    x0, y0, x1, y1 = w, h, -1, -1
    i = 0
    for y in range(h):
        ft = raw[i]
        line_ = bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if ft == 1:
            for x in range(bpp, stride):
                line_[x] = (line_[x] + line_[x - bpp]) & 255
        elif ft == 2:
            for x in range(stride):
                line_[x] = (line_[x] + prev[x]) & 255
        elif ft == 3:
            for x in range(stride):
                a = line_[x - bpp] if x >= bpp else 0
                line_[x] = (line_[x] + ((a + prev[x]) >> 1)) & 255
        elif ft == 4:
            for x in range(stride):
                a = line_[x - bpp] if x >= bpp else 0
                b = prev[x]
                c = prev[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if (pa <= pb and pa <= pc) else (b if pb <= pc else c)
                line_[x] = (line_[x] + pr) & 255
        alpha = line_[3::4]
        hit = [x for x, a in enumerate(alpha) if a > 8]
        if hit:
            x0, x1 = min(x0, hit[0]), max(x1, hit[-1])
            y0 = min(y0, y)
            y1 = y
        prev = line_
    if x1 < 0:
        return None
    return (x0, y0, x1 + 1, y1 + 1)


def measure(svg_text, zoom=0.25):
    """Ink bounding box of an SVG document in its own units, by rasterizing it small."""
    with tempfile.TemporaryDirectory() as td:
        src = os.path.join(td, 'm.svg')
        dst = os.path.join(td, 'm.png')
        with open(src, 'w') as fh:
            fh.write(svg_text)
        subprocess.run(['rsvg-convert', '-z', str(zoom), src, '-o', dst], check=True)
        with open(dst, 'rb') as fh:
            bb = _png_alpha_bbox(fh.read())
    if bb is None:
        return None
    return tuple(v / zoom for v in bb)


# The item slot (UI/ItemSlot, 160 x 160) a thumbnail is drawn over: its inner rounded rect
# (x, y, w, h, corner radius). Thumbnails stretch over the whole slot, so the crop has to keep
# the item inside this rect, clear of the frame and its rounded corners.
SLOT = 160
SLOT_INNER = (14, 14, 132, 126, 28)


def set_thumb(doc, margin=5):
    """Crops the thumbnail so the item's ink box sits in the slot's inner rect, aspect kept.

    The box is inset by the corners' bulge (r - r/sqrt 2), so even a shape that fills its box
    to the corners, like a flared skirt's hem, stays off the rounding."""
    bb = measure(doc.subject_svg())
    if bb is None:
        return
    x0, y0, x1, y1 = bb
    ix, iy, iw, ih, r = SLOT_INNER
    inset = r * (1 - math.sqrt(0.5)) + margin
    bw, bh = iw - 2 * inset, ih - 2 * inset          # the box the ink may fill, in slot pixels
    scale = min(bw / max(x1 - x0, 1), bh / max(y1 - y0, 1))   # slot pixels per item unit
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    s = SLOT / scale
    doc.thumb = (cx - (ix + iw / 2) / scale, cy - (iy + ih / 2) / scale, s)


# ---------------------------------------------------------------- patterns

def _pat(doc, w, h, content, rotate=0):
    i = doc.uid('p')
    t = '' if not rotate else ' patternTransform="rotate(%s)"' % f(rotate)
    doc.define('<pattern id="%s" patternUnits="userSpaceOnUse" width="%s" height="%s"%s>%s</pattern>'
               % (i, f(w), f(h), t, content))
    return i


def pat_dots(doc, color, r=4, step=22, opacity=1.0):
    c = ('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (f(step / 4), f(step / 4), f(r), color, f(opacity)) +
         '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="%s"/>' % (f(step * 3 / 4), f(step * 3 / 4), f(r), color,
                                                                     f(opacity)))
    return _pat(doc, step, step, c)


def pat_stripes(doc, color, width=6, step=18, angle=0, opacity=1.0):
    c = '<rect x="0" y="0" width="%s" height="%s" fill="%s" opacity="%s"/>' % (f(step), f(width), color, f(opacity))
    return _pat(doc, step, step, c, angle)


def pat_gingham(doc, color, step=20):
    h = step / 2
    c = ('<rect x="0" y="0" width="%s" height="%s" fill="%s" opacity="0.35"/>' % (f(step), f(h), color) +
         '<rect x="0" y="0" width="%s" height="%s" fill="%s" opacity="0.35"/>' % (f(h), f(step), color))
    return _pat(doc, step, step, c)


def flower_svg(cx, cy, r, petal, centre='#ffe08a', n=5, outline=True):
    out = []
    sw = ' stroke="%s" stroke-width="%s"' % (line(petal), f(max(0.8, r * 0.12))) if outline else ''
    for k in range(n):
        a = 360.0 * k / n
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s transform="rotate(%s %s %s)"/>'
                   % (f(cx), f(cy - r * 0.55), f(r * 0.36), f(r * 0.55), petal, sw, f(a), f(cx), f(cy)))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(cx), f(cy), f(r * 0.3), centre))
    return ''.join(out)


def pat_flowers(doc, petal, centre='#ffe08a', r=7, step=36, leaf=None):
    c = flower_svg(step * 0.25, step * 0.3, r, petal, centre, outline=False) + \
        flower_svg(step * 0.75, step * 0.8, r * 0.8, petal, centre, outline=False)
    if leaf:
        c += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" transform="rotate(35 %s %s)"/>' % (
            f(step * 0.52), f(step * 0.42), f(r * 0.5), f(r * 0.22), leaf, f(step * 0.52), f(step * 0.42))
    return _pat(doc, step, step, c)


def star_d(c, r, r2=None, n=5, rotate=-90):
    r2 = r2 or r * 0.45
    pts = []
    for i in range(2 * n):
        a = math.radians(rotate + 180.0 * i / n)
        rr = r if i % 2 == 0 else r2
        pts.append((c[0] + rr * math.cos(a), c[1] + rr * math.sin(a)))
    return 'M' + ' L'.join(pt(p) for p in pts) + 'Z'


def heart_d(c, s):
    x, y = c
    return ('M%s C%s %s %s C%s %s %s Z' % (
        pt((x, y + s * 0.9)), pt((x - s * 1.3, y)), pt((x - s * 0.7, y - s * 1.0)), pt((x, y - s * 0.35)),
        pt((x + s * 0.7, y - s * 1.0)), pt((x + s * 1.3, y)), pt((x, y + s * 0.9))))


def pat_stars(doc, color, r=6, step=40, opacity=1.0):
    c = ('<path d="%s" fill="%s" opacity="%s"/>' % (star_d((step * 0.25, step * 0.3), r), color, f(opacity)) +
         '<path d="%s" fill="%s" opacity="%s"/>' % (star_d((step * 0.75, step * 0.8), r * 0.7), color, f(opacity)) +
         '<circle cx="%s" cy="%s" r="1.6" fill="%s" opacity="%s"/>' % (f(step * 0.7), f(step * 0.2), color, f(opacity)))
    return _pat(doc, step, step, c)


def pat_hearts(doc, color, s=5, step=30):
    c = ('<path d="%s" fill="%s"/>' % (heart_d((step * 0.25, step * 0.3), s), color) +
         '<path d="%s" fill="%s"/>' % (heart_d((step * 0.75, step * 0.8), s), color))
    return _pat(doc, step, step, c)
