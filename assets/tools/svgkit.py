"""Small helpers shared by the drawing scripts: an SVG document with its own
<defs>, number formatting, text and the list of pictures written so far."""

import math
import os

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
IMAGES = os.path.join(ASSETS, 'images')
FONT = 'font-family="Nimbus Sans, Helvetica, sans-serif" font-weight="bold"'

written = []  # (png path relative to the asset root, width, height)


def n(v):
    """A number as short SVG text."""
    s = '%.1f' % v
    s = s.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def esc(s):
    return s.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


class Doc:
    """One SVG file: width/height are the picture's content size."""

    def __init__(self, w, h, view=None):
        self.w, self.h = w, h
        self.view = view or (0, 0, w, h)
        self.defs = {}
        self.parts = []

    def define(self, key, body):
        """Register a definition once; returns url(#key)."""
        if key not in self.defs:
            self.defs[key] = body
        return 'url(#%s)' % key

    def lin(self, key, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        st = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            n(o), c, '' if a == 1 else ' stop-opacity="%s"' % n(a))
            for o, c, a in [(s + (1,))[:3] for s in stops])
        return self.define(key, '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            key, n(x1), n(y1), n(x2), n(y2), units, st))

    def rad(self, key, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        foc = '' if fx is None else ' fx="%s" fy="%s"' % (n(fx), n(fy))
        st = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
            n(o), c, '' if a == 1 else ' stop-opacity="%s"' % n(a))
            for o, c, a in [(s + (1,))[:3] for s in stops])
        return self.define(key, '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
            key, n(cx), n(cy), n(r), foc, units, st))

    def blur(self, key, sd):
        self.define(key, '<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (key, n(sd)))
        return 'url(#%s)' % key

    def add(self, *parts):
        self.parts.extend(parts)

    def svg(self):
        vx, vy, vw, vh = self.view
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">' % (
            self.w, self.h, n(vx), n(vy), n(vw), n(vh))]
        if self.defs:
            out.append('<defs>')
            out.extend(self.defs.values())
            out.append('</defs>')
        out.extend(self.parts)
        out.append('</svg>')
        return '\n'.join(out) + '\n'


def save(path, doc):
    """Write images/<path>.svg; path is the PNG name the game loads."""
    assert path.endswith('.png')
    full = os.path.join(IMAGES, path[:-4] + '.svg')
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as fh:
        fh.write(doc.svg())
    written.append((path, doc.w, doc.h))


def text(s, x, y, size, fill='#ffffff', anchor='middle', stroke=None, sw=0, extra=''):
    """Text whose visual middle sits at y (cap height about 0.72 em)."""
    st = ''
    if stroke:
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke"' % (stroke, n(sw))
    return '<text x="%s" y="%s" %s font-size="%s" fill="%s" text-anchor="%s"%s%s>%s</text>' % (
        n(x), n(y + size * 0.36), FONT, n(size), fill, anchor, st, extra, esc(s))


def g(body, tr=None, extra=''):
    t = ' transform="%s"' % tr if tr else ''
    return '<g%s%s>%s</g>' % (t, extra, body if isinstance(body, str) else ''.join(body))


def rrect(x, y, w, h, r, fill, extra=''):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>' % (
        n(x), n(y), n(w), n(h), n(r), fill, extra)


def circle(cx, cy, r, fill, extra=''):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (n(cx), n(cy), n(r), fill, extra)


def ellipse(cx, cy, rx, ry, fill, extra=''):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>' % (n(cx), n(cy), n(rx), n(ry), fill, extra)


def path(d, fill='none', extra=''):
    return '<path d="%s" fill="%s"%s/>' % (d, fill, extra)


def stroke(col, w, extra=''):
    return ' stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"%s' % (col, n(w), extra)


def shade(hexcol, k):
    """Scale a #rrggbb colour by k (k < 1 darker, k > 1 towards white)."""
    r, gg, b = (int(hexcol[i:i + 2], 16) for i in (1, 3, 5))
    if k <= 1:
        r, gg, b = (int(c * k) for c in (r, gg, b))
    else:
        t = min(k - 1, 1)
        r, gg, b = (int(c + (255 - c) * t) for c in (r, gg, b))
    return '#%02x%02x%02x' % (r, gg, b)


def frame(x, y, w, h, body):
    """A clipped frame of a sprite sheet."""
    return '<svg x="%s" y="%s" width="%s" height="%s" viewBox="0 0 %s %s" overflow="hidden">%s</svg>' % (
        n(x), n(y), n(w), n(h), n(w), n(h), body if isinstance(body, str) else ''.join(body))


def fit(points, box, angle=0.0, margin=0.0):
    """Transform that rotates unit-space points by angle (degrees) and fits them in box."""
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    rot = [(x * ca - y * sa, x * sa + y * ca) for x, y in points]
    xs = [p[0] for p in rot]
    ys = [p[1] for p in rot]
    bx, by, bw, bh = box
    bw -= 2 * margin
    bh -= 2 * margin
    s = min(bw / (max(xs) - min(xs)), bh / (max(ys) - min(ys)))
    cx = (max(xs) + min(xs)) / 2
    cy = (max(ys) + min(ys)) / 2
    return 'translate(%s %s) scale(%s) translate(%s %s) rotate(%s)' % (
        n(bx + margin + bw / 2), n(by + margin + bh / 2), '%.4f' % s, n(-cx), n(-cy), n(angle)), s
