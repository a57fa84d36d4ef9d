"""Wood, stone and headstone pieces, puffs and the shot's effects."""

import math
import random

from svgkit import Doc, n, g, rrect, circle, ellipse, path, stroke, text


def plank(doc, w, h, heavy=False, key='pl', seed=1):
    """A horizontal plank filling (0, 0, w, h); grain runs along its length."""
    rnd = random.Random(seed)
    if heavy:
        cols = ('#9a6232', '#74461f', '#4e2d12')
        edge, grain = '#24140a', '#2e1a0b'
    else:
        cols = ('#e2a866', '#c0813f', '#955a26')
        edge, grain = '#5a3414', '#7a4520'
    fill = doc.lin('pf_' + key, [(0, cols[0]), (0.45, cols[1]), (1, cols[2])])
    ew = 1.4 if heavy else 1
    r = 2.2 if heavy else 1.8
    p = [rrect(ew / 2, ew / 2, w - ew, h - ew, r, fill, stroke(edge, ew))]
    lines = 6 if heavy else 3
    for i in range(lines):
        y = h * (i + 1) / (lines + 1) + rnd.uniform(-0.8, 0.8)
        amp = h * 0.06
        d = 'M%s %s' % (n(2), n(y))
        x = 2
        while x < w - 2:
            x2 = min(w - 2, x + rnd.uniform(8, 16))
            d += ' Q%s %s %s %s' % (n((x + x2) / 2), n(y + rnd.uniform(-amp, amp) * 2), n(x2), n(y + rnd.uniform(-amp, amp)))
            x = x2
        p.append(path(d, extra=stroke(grain, 0.7 if heavy else 0.55, ' opacity="0.55"')))
    # a knot or two
    knots = [(0.58, 0.62)] if heavy else [(rnd.uniform(0.3, 0.7), rnd.uniform(0.4, 0.6))]
    for fx, fy in knots:
        kx, ky = w * fx, h * fy
        p.append(ellipse(kx, ky, h * 0.16 + 1, h * 0.11 + 0.5, 'none', stroke(grain, 0.7, ' opacity="0.75"')))
        p.append(ellipse(kx, ky, h * 0.06 + 0.4, h * 0.04 + 0.3, grain, ' opacity="0.8"'))
    # top light, end grain
    p.append(path('M%s %s L%s %s' % (n(r + 1), n(ew + 0.6), n(w - r - 1), n(ew + 0.6)),
                  extra=stroke('#ffe2b0' if not heavy else '#c88a52', 0.8, ' opacity="0.7"')))
    if heavy:
        for bx in (w * 0.16, w * 0.84):
            p.append('<rect x="%s" y="%s" width="%s" height="%s" fill="#3b3d48"%s/>' % (
                n(bx - 2.2), n(ew), n(4.4), n(h - 2 * ew), stroke('#15161c', 0.6)))
            p.append('<rect x="%s" y="%s" width="1" height="%s" fill="#7a7d8c"/>' % (n(bx - 1.6), n(ew), n(h - 2 * ew)))
            for ry in (h * 0.22, h * 0.78):
                p.append(circle(bx, ry, 1.1, '#a9adbb', stroke('#15161c', 0.4)))
    else:
        for nx in (4.5, w - 4.5):
            p.append(circle(nx, h / 2, 1.3, '#8b8f9c', stroke('#3a3c45', 0.5)))
            p.append(circle(nx - 0.35, h / 2 - 0.35, 0.45, '#e6e8f0'))
    return ''.join(p)


def vertical(w, h, body):
    """Turn a plank drawn h wide and w high into an upright one of w x h."""
    return g(body, 'translate(%s 0) rotate(90)' % n(w))


def stone_pillar(doc, w, h, seed=3):
    rnd = random.Random(seed)
    fill = doc.lin('st_pil', [(0, '#c4c8d4'), (0.35, '#9da2b2'), (1, '#5f6475')], 0, 0, 1, 0)
    p = [rrect(0.7, 0.7, w - 1.4, h - 1.4, 5, fill, stroke('#2e313d', 1.2))]
    # chipped block joints and cracks
    p.append(path('M1.5 %s Q%s %s %s %s' % (n(h * 0.38), n(w / 2), n(h * 0.36), n(w - 1.5), n(h * 0.4)),
                  extra=stroke('#474b59', 0.9)))
    p.append(path('M1.5 %s Q%s %s %s %s' % (n(h * 0.72), n(w / 2), n(h * 0.74), n(w - 1.5), n(h * 0.7)),
                  extra=stroke('#474b59', 0.9)))
    p.append(path('M%s 4 l3 6 l-2 4 l3 5' % n(w * 0.62), extra=stroke('#3e4250', 0.7)))
    p.append(path('M%s %s l-3 5 l2 3' % (n(w * 0.3), n(h * 0.5)), extra=stroke('#3e4250', 0.7)))
    for _ in range(14):
        p.append(circle(rnd.uniform(3, w - 3), rnd.uniform(3, h - 3), rnd.uniform(0.4, 0.9),
                        rnd.choice(['#6b7080', '#d5d8e2']), ' opacity="0.7"'))
    p.append(path('M3 %s Q8 %s 12 %s Q16 %s 20 %s L20 %s Q10 %s 3 %s Z' % (
        n(h - 3), n(h - 8), n(h - 5), n(h - 9), n(h - 4), n(h - 2), n(h - 1.5), n(h - 2)), '#4f8a3c', ' opacity="0.85"'))
    p.append(path('M3 5 L3 %s' % n(h - 8), extra=stroke('#eef0f6', 1, ' opacity="0.6"')))
    return ''.join(p)


def round_stone(doc, d, seed=4):
    rnd = random.Random(seed)
    r = d / 2
    fill = doc.rad('st_round', [(0, '#d8dbe4'), (0.45, '#9ca1b1'), (1, '#545869')], cx=0.38, cy=0.32, r=0.7)
    p = [circle(r, r, r - 0.8, fill, stroke('#2a2d38', 1.2))]
    p.append(path('M%s %s l5 4 l-1 5 l6 3' % (n(r * 0.9), n(r * 0.35)), extra=stroke('#3e4250', 0.8)))
    p.append(path('M%s %s l-4 3 l1 4' % (n(r * 0.5), n(r * 1.3)), extra=stroke('#3e4250', 0.8)))
    for _ in range(16):
        a = rnd.uniform(0, 2 * math.pi)
        rr = rnd.uniform(0, r - 4)
        p.append(circle(r + rr * math.cos(a), r + rr * math.sin(a), rnd.uniform(0.5, 1.1),
                        rnd.choice(['#6b7080', '#e2e5ee']), ' opacity="0.7"'))
    p.append(path('M%s %s A%s %s 0 0 0 %s %s Q%s %s %s %s Z' % (
        n(r * 0.25), n(r * 1.45), n(r - 0.8), n(r - 0.8), n(r * 1.4), n(d - 1.5), n(r * 0.8), n(r * 1.6), n(r * 0.25), n(r * 1.45)),
        '#4f8a3c', ' opacity="0.8"'))
    p.append(ellipse(r * 0.7, r * 0.55, r * 0.28, r * 0.14, '#ffffff', ' opacity="0.45" transform="rotate(-35 %s %s)"' % (
        n(r * 0.7), n(r * 0.55))))
    return ''.join(p)


def headstone(doc, w, h, key='tomb'):
    fill = doc.lin('tb_' + key, [(0, '#c2c7d6'), (0.5, '#9198ac'), (1, '#646a80')], 0, 0, 1, 0.3)
    p = []
    # base slab
    p.append(rrect(0.6, h - 7, w - 1.2, 6.4, 1.5, '#6c7186', stroke('#2b2e3c', 1)))
    body = 'M4 %s L4 16 A15 15 0 0 1 %s 16 L%s %s Z' % (n(h - 6.5), n(w - 4), n(w - 4), n(h - 6.5))
    p.append(path(body, fill, stroke('#2b2e3c', 1.1)))
    p.append(path('M7 %s L7 16.5 A12 12 0 0 1 %s 16.5 L%s %s Z' % (n(h - 9), n(w - 7), n(w - 7), n(h - 9)),
                  'none', stroke('#e6e9f2', 0.7, ' opacity="0.55"')))
    cx = w / 2
    # engraved cross and RIP
    p.append(path('M%s 6.5 L%s 19 M%s 10.5 L%s 10.5' % (n(cx), n(cx), n(cx - 4), n(cx + 4)),
                  extra=stroke('#454a5e', 2.4)))
    p.append(path('M%s 7 L%s 19 M%s 11 L%s 11' % (n(cx + 0.6), n(cx + 0.6), n(cx - 3.4), n(cx + 4.6)),
                  extra=stroke('#e6e9f2', 0.6, ' opacity="0.5"')))
    p.append(text('RIP', cx + 0.5, 28.5, 9.5, '#e3e6ef', extra=' opacity="0.55"'))
    p.append(text('RIP', cx, 28, 9.5, '#3b4052'))
    p.append(path('M%s 26 l3 3 l-1 3 M%s 14 l2 3' % (n(w - 9), n(8)), extra=stroke('#4a4f62', 0.6)))
    p.append(path('M4 %s Q9 %s 13 %s Q18 %s 22 %s L22 %s L4 %s Z' % (
        n(h - 6.5), n(h - 11), n(h - 8), n(h - 12), n(h - 6.5), n(h - 6.5), n(h - 6.5)), '#4f8a3c', ' opacity="0.9"'))
    return ''.join(p)


def puff(doc, w, h, cols, key, seed=7, bits='dots'):
    """A soft cloud burst with a few flying bits around it."""
    rnd = random.Random(seed)
    fill = doc.rad('pf_' + key, [(0, cols[0]), (0.6, cols[1]), (1, cols[2])], cx=0.45, cy=0.4, r=0.6)
    cx, cy = w / 2, h / 2
    p = []
    blobs = []
    for i in range(9):
        a = i / 9 * 2 * math.pi + rnd.uniform(-0.2, 0.2)
        blobs.append((cx + math.cos(a) * w * 0.24, cy + math.sin(a) * h * 0.22, min(w, h) * rnd.uniform(0.17, 0.22)))
    blobs.append((cx, cy, min(w, h) * 0.3))
    edge = cols[3]
    p.append(g([circle(x, y, r, edge) for x, y, r in blobs], extra=' opacity="0.9"'))
    p.append(g([circle(x, y, r - 1.2, fill) for x, y, r in blobs]))
    for x, y, r in blobs[:4]:
        p.append(circle(x - r * 0.3, y - r * 0.35, r * 0.35, '#ffffff', ' opacity="0.35"'))
    for i in range(7):
        a = rnd.uniform(0, 2 * math.pi)
        x = cx + math.cos(a) * w * 0.44
        y = cy + math.sin(a) * h * 0.42
        if bits == 'splinters':
            ang = rnd.uniform(0, 180)
            p.append(rrect(x - 3, y - 0.9, 6, 1.8, 0.6, cols[2], ' transform="rotate(%s %s %s)"' % (n(ang), n(x), n(y))))
        elif bits == 'hearts':
            p.append(path('M%s %s c-1.2 -2.2 -4.4 -1.2 -3.4 1.4 c0.6 1.4 2.2 2.4 3.4 3.4 '
                          'c1.2 -1 2.8 -2 3.4 -3.4 c1 -2.6 -2.2 -3.6 -3.4 -1.4 z' % (n(x), n(y)),
                          cols[2], stroke('#ffffff', 0.5)))
        elif bits == 'stars':
            p.append(path('M%s %s l1 2.4 l2.6 0.3 l-2 1.7 l0.6 2.6 l-2.2 -1.4 l-2.2 1.4 l0.6 -2.6 l-2 -1.7 l2.6 -0.3 z' % (
                n(x), n(y - 3)), cols[0], stroke(cols[3], 0.5)))
        else:
            p.append(circle(x, y, rnd.uniform(1.4, 2.6), cols[1], ' opacity="0.85"'))
    return ''.join(p)


def aim_ring(doc, d):
    r = d / 2
    glow = doc.rad('orbglow', [(0, '#9fe8ff', 0), (0.72, '#9fe8ff', 0), (0.86, '#bff2ff', 0.55), (1, '#9fe8ff', 0)])
    p = [circle(r, r, r, glow)]
    p.append(circle(r, r, r - 7, 'none', stroke('#ffffff', 3.2)))
    p.append(circle(r, r, r - 13, 'none', stroke('#bdefff', 1.4, ' stroke-dasharray="5 6" opacity="0.9"')))
    for i in range(12):
        a = i * math.pi / 6
        p.append(path('M%s %s L%s %s' % (n(r + math.cos(a) * (r - 4)), n(r + math.sin(a) * (r - 4)),
                                         n(r + math.cos(a) * (r - 10)), n(r + math.sin(a) * (r - 10))),
                      extra=stroke('#ffffff', 1.6)))
    return ''.join(p)


def aim_arrow(doc, size):
    """Points up from the centre (the ghost) to the top edge."""
    c = size / 2
    fill = doc.lin('arrowfill', [(0, '#ffe26a'), (0.6, '#ffb43a'), (1, '#ff7a2a', 0.2)])
    d = 'M%s 6 L%s 40 L%s 40 L%s %s L%s %s L%s 40 L%s 40 Z' % (
        n(c), n(c + 24), n(c + 9), n(c + 6), n(c - 22), n(c - 6), n(c - 22), n(c - 9), n(c - 24))
    p = [path(d, fill, stroke('#7a3a08', 2.5, ' opacity="0.95"'))]
    p.append(path('M%s 14 L%s 36' % (n(c), n(c)), extra=stroke('#fff7d0', 2.5, ' opacity="0.8"')))
    for i, y in enumerate((c - 14, c - 6)):
        p.append(circle(c, y + 4, 2.4 - i * 0.6, '#ffd15a', ' opacity="0.8"'))
    return ''.join(p)


def flare(doc, d):
    r = d / 2
    glow = doc.rad('flare', [(0, '#ffffff'), (0.22, '#fff3a8'), (0.5, '#ffb03a', 0.75), (1, '#ff5a1a', 0)])
    p = []
    for i in range(8):
        a = i * math.pi / 4 + 0.2
        ln = r * (0.95 if i % 2 == 0 else 0.7)
        p.append(path('M%s %s L%s %s L%s %s Z' % (
            n(r + math.cos(a - 0.18) * r * 0.3), n(r + math.sin(a - 0.18) * r * 0.3),
            n(r + math.cos(a) * ln), n(r + math.sin(a) * ln),
            n(r + math.cos(a + 0.18) * r * 0.3), n(r + math.sin(a + 0.18) * r * 0.3)), '#ffd86a', ' opacity="0.75"'))
    p.append(circle(r, r, r, glow))
    return ''.join(p)
