"""Buttons (each with its pressed twin), icons, panels and labels."""

from svgkit import Doc, n, g, rrect, circle, ellipse, path, stroke, text, shade

# colour sets: light, dark, outline
GREEN = ('#8ee85a', '#2e9a2c', '#0f4a14')
PURPLE = ('#c39bff', '#6a3cc8', '#2a1260')
BLUE = ('#7fd0ff', '#2a6fd6', '#0c2c66')
ORANGE = ('#ffd36a', '#e8801e', '#6a3008')
RED = ('#ff8a80', '#d0303a', '#5a0c12')
GREY = ('#c4c8d6', '#6c7186', '#2a2d3a')
TEAL = ('#7ff0d8', '#1f9e96', '#0a4440')


def icon(kind, cx, cy, size, col='#ffffff', edge='#000000', ew=2.0):
    """Icons drawn in a 24 x 24 box centred at (cx, cy)."""
    k = size / 24.0
    sw = ew / k
    st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round" paint-order="stroke"' % (edge, n(sw))
    if kind == 'play':
        body = path('M7 3 L21 12 L7 21 Z', col, st)
    elif kind == 'next':
        body = path('M3 4 L12 12 L3 20 Z M12 4 L21 12 L12 20 Z', col, st)
    elif kind == 'pause':
        body = rrect(5, 3, 5, 18, 1.5, col, st) + rrect(14, 3, 5, 18, 1.5, col, st)
    elif kind == 'home':
        body = path('M2 12 L12 3 L22 12 L19 12 L19 21 L14 21 L14 15 L10 15 L10 21 L5 21 L5 12 Z', col, st)
    elif kind == 'restart':
        body = (path('M19.5 12 A7.5 7.5 0 1 1 15.5 5.4', 'none',
                     ' stroke="%s" stroke-width="%s" stroke-linecap="round"' % (edge, n(4.4 + sw))) +
                path('M19.5 12 A7.5 7.5 0 1 1 15.5 5.4', 'none',
                     ' stroke="%s" stroke-width="4.4" stroke-linecap="round"' % col) +
                path('M12.5 1.5 L21 4 L15 10.5 Z', col, st))
    elif kind == 'close':
        body = (path('M5 5 L19 19 M19 5 L5 19', 'none', ' stroke="%s" stroke-width="%s" stroke-linecap="round"' % (edge, n(4.6 + sw))) +
                path('M5 5 L19 19 M19 5 L5 19', 'none', ' stroke="%s" stroke-width="4.6" stroke-linecap="round"' % col))
    elif kind == 'trophy':
        body = (path('M6 3 L18 3 L18 9 A6 6 0 0 1 6 9 Z M10.5 14.5 L13.5 14.5 L14 18 L17 19 L17 21 L7 21 L7 19 L10 18 Z', col, st) +
                path('M6 5 Q1 5 2.5 9 Q4 12 7.5 12 M18 5 Q23 5 21.5 9 Q20 12 16.5 12', 'none',
                     ' stroke="%s" stroke-width="1.8" stroke-linecap="round"' % col))
    elif kind == 'lock':
        body = (path('M7 11 L7 7.5 A5 5 0 0 1 17 7.5 L17 11', 'none',
                     ' stroke="%s" stroke-width="%s" stroke-linecap="round"' % (edge, n(3 + sw))) +
                path('M7 11 L7 7.5 A5 5 0 0 1 17 7.5 L17 11', 'none', ' stroke="%s" stroke-width="3"' % col) +
                rrect(4, 10, 16, 12, 2.5, col, st) + circle(12, 15, 1.8, edge) + rrect(11.2, 15, 1.6, 4, 0.8, edge))
    elif kind == 'left':
        body = path('M16 2 L5 12 L16 22 L19 19 L11 12 L19 5 Z', col, st)
    elif kind == 'right':
        body = path('M8 2 L19 12 L8 22 L5 19 L13 12 L5 5 Z', col, st)
    elif kind == 'check':
        body = path('M3 12 L9 18 L21 5', 'none', ' stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (
            edge, n(4 + sw))) + path('M3 12 L9 18 L21 5', 'none', ' stroke="%s" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"' % col)
    elif kind == 'export':
        body = path('M12 2 L19 9 L14.5 9 L14.5 15 L9.5 15 L9.5 9 L5 9 Z M4 14 L4 21 L20 21 L20 14', col, st)
    else:
        raise ValueError(kind)
    return g(body, 'translate(%s %s) scale(%s) translate(-12 -12)' % (n(cx), n(cy), '%.4f' % k))


def button_pair(w, h, cols, face, shape='round', radius=None, key='b'):
    """Two Docs: the button at rest and pressed. face(doc, x, y, w, h, cols) draws
    the label and icon in the body box; the pressed picture sinks the body onto
    its lip and darkens it."""
    lip = 3 if h >= 40 else 2
    docs = []
    for pressed in (False, True):
        d = Doc(w, h)
        light, dark, edge = cols
        if pressed:
            light, dark = shade(light, 0.72), shade(dark, 0.72)
        fill = d.lin(key + 'fill', [(0, light), (1, dark)])
        bx, by, bw, bh = 1, 1 + (lip - 0.5 if pressed else 0), w - 2, h - 2 - lip
        r = radius if radius is not None else min(bh / 2, 10)
        if shape == 'circle':
            r = bh / 2
        # drop shadow and lip
        d.add(rrect(bx, 1 + lip, bw, bh, r, '#000000', ' opacity="0.35"'))
        d.add(rrect(bx, 1 + lip - 0.5, bw, bh, r, shade(cols[1], 0.5), stroke(edge, 1.2)))
        d.add(rrect(bx, by, bw, bh, r, fill, stroke(edge, 1.2)))
        # gloss on the upper half (weaker when pressed), inner shadow when pressed
        gl = d.lin(key + 'gloss', [(0, '#ffffff', 0.55 if not pressed else 0.15), (1, '#ffffff', 0)])
        d.add(rrect(bx + 3, by + 2, bw - 6, bh * 0.45, max(0, r - 3), gl))
        if pressed:
            ins = d.lin(key + 'inset', [(0, '#000000', 0.35), (0.25, '#000000', 0)])
            d.add(rrect(bx, by, bw, bh, r, ins))
        d.add(g(face(d, bx, by, bw, bh, cols, pressed)))
        docs.append(d)
    return docs


def label_face(label, size=None, icon_kind=None, icon_size=None, layout='row', dark=None):
    """A face with a text label and an optional icon."""
    def face(d, x, y, w, h, cols, pressed):
        edge = dark or cols[2]
        col = '#ffffff' if not pressed else '#e4e4ee'
        out = []
        sz = size or h * 0.5
        if icon_kind and layout == 'column':
            isz = icon_size or h * 0.45
            out.append(icon(icon_kind, x + w / 2, y + h * 0.38, isz, col, edge, 2.2))
            out.append(text(label, x + w / 2, y + h * 0.78, sz, col, stroke=edge, sw=sz * 0.22))
        elif icon_kind:
            isz = icon_size or h * 0.55
            tw = len(label) * sz * 0.66
            total = isz + sz * 0.3 + tw
            ix = x + (w - total) / 2 + isz / 2
            out.append(icon(icon_kind, ix, y + h / 2, isz, col, edge, 2.0))
            out.append(text(label, ix + isz / 2 + sz * 0.3, y + h / 2, sz, col, 'start', edge, sz * 0.22))
        else:
            out.append(text(label, x + w / 2, y + h / 2, sz, col, stroke=edge, sw=sz * 0.22))
        return ''.join(out)
    return face


def panel(doc, x, y, w, h, r=16, key='panel', fill=('#3a2a6e', '#1e1440'), border='#c9a6ff', edge='#0c0620'):
    f = doc.lin(key + 'f', [(0, fill[0]), (1, fill[1])])
    out = [rrect(x + 2, y + 4, w - 4, h - 4, r, '#000000', ' opacity="0.45"'),
           rrect(x + 1, y + 1, w - 2, h - 5, r, f, stroke(edge, 2)),
           rrect(x + 5, y + 5, w - 10, h - 13, r - 4, 'none', stroke(border, 2, ' opacity="0.85"'))]
    return ''.join(out)


def title(s, x, y, size, fill='#ffe36a', edge='#5a2a00', key='t', doc=None):
    if doc is not None:
        fill = doc.lin(key, [(0, '#fff6b0'), (0.5, fill), (1, shade(fill, 0.75))])
    return text(s, x, y, size, fill, stroke=edge, sw=size * 0.18)
