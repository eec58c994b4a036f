"""Building blocks of the scene generator: JSON layout, rectangles, objects and components."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content'))

def fmt(v, ind=0, width=120):
    """JSON with two-space indents; a value that fits on its line stays on one line."""
    one = json.dumps(v, ensure_ascii=False)
    if len(one) + ind <= width or not isinstance(v, (dict, list)) or not v:
        return one
    pad = ' ' * (ind + 2)
    if isinstance(v, dict):
        items = [pad + json.dumps(k, ensure_ascii=False) + ': ' + fmt(x, ind + 2, width) for k, x in v.items()]
        return '{\n' + ',\n'.join(items) + '\n' + ' ' * ind + '}'
    items = [pad + fmt(x, ind + 2, width) for x in v]
    return '[\n' + ',\n'.join(items) + '\n' + ' ' * ind + ']'

def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = fmt(data) + '\n'
    old = open(path).read() if os.path.exists(path) else None
    if old != text:
        open(path, 'w').write(text)

# ---- rectangles ---------------------------------------------------------------------
def R(x, y, w, h, anchor=(0, 0), pivot=(0.5, 0.5), **extra):
    """A rectangle whose pivot sits at (x, y) from the anchor point of the parent."""
    r = {"anchor": list(anchor), "pivot": list(pivot), "pos": [x, y], "size": [w, h]}
    r.update(extra)
    return r

def TL(x, y, w, h, **extra):
    """Top-left corner at (x, y) of the parent."""
    return R(x, y, w, h, (0, 0), (0, 0), **extra)

def C(x, y, w, h, **extra):
    """Centre at (x, y) measured from the parent's top-left corner."""
    return R(x, y, w, h, (0, 0), (0.5, 0.5), **extra)

def obj(name, rect=None, comps=None, children=None, active=None, stretch=False, **extra):
    o = {"name": name}
    if active is False:
        o["active"] = False
    if stretch:
        o["stretch"] = True
    if rect:
        o["rect"] = rect
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    o.update(extra)
    return o

def inst(prefab, name=None, rect=None, args=None, active=None, comps=None, children=None):
    o = {"prefab": prefab}
    if args:
        o["args"] = args
    if name:
        o["name"] = name
    if active is False:
        o["active"] = False
    if rect:
        o["rect"] = rect
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o

def call(target, comp, op, arg=None):
    c = {"target": target, "component": comp, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c

def setactive(target, on=True):
    return call(target, "Activation", "SetActive", on)

# ---- components -----------------------------------------------------------------------
def image(sprite, color=None, hit=None, aspect=None):
    c = {"type": "Image", "sprite": sprite}
    if color: c["color"] = color
    if hit is not None: c["takesPointer"] = hit
    if aspect: c["keepAspect"] = True
    return c

def panel(color, radius=0, hit=None):
    c = {"type": "Panel", "color": color}
    if radius: c["cornerRadius"] = radius
    if hit is not None: c["takesPointer"] = hit
    return c

# The game's two faces (system font packages): a rounded display face for titles, buttons and
# captions (the bold texts), a friendly one for what is read.
DISPLAY, BODY = "Comfortaa", "Quicksand-Medium"

def text(t, size=40, color="#5a2a4aff", align="Center", bold=False, wrap=None, font=None):
    c = {"type": "Text", "text": t, "fontSize": size, "color": color, "alignment": align,
         "font": font or (DISPLAY if bold else BODY)}
    if bold: c["bold"] = True
    if wrap is not None: c["wrap"] = wrap
    return c

def animator(states, default=None, enabled=None):
    c = {"type": "Animator", "states": [dict(name=n, clip="Animations/" + clip, **({"next": nx} if nx else {}))
                                        for n, clip, nx in states]}
    if default: c["defaultState"] = default
    if enabled is not None: c["enabled"] = enabled
    return c

ACTIVATION = {"type": "Activation"}

# Past the canvas on every side: dims, blockers and the flash cover the whole screen, also where
# a screen that is not 16:9 shows more than the 1920x1080 canvas.
COVER = {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [4000, 4000]}
# The canvas itself: 1920x1080 units in the middle of the screen, so that layouts keep their
# places on the background at any aspect.
CANVAS = {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [1920, 1080]}
