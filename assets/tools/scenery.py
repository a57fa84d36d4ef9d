"""The graveyard field: skies, hills, clouds, trees and ground.

The field is two screens wide. Each layer is drawn once over the whole width
(0 to 960) and written out as two halves that only differ in their viewBox,
so the left and right pictures always join at x = 480."""

import math
import random

from svgkit import Doc, n, g, circle, ellipse, path, stroke, rrect

W2 = 960


def wave(x, terms):
    return sum(a * math.sin(2 * math.pi * x / p + ph) for a, p, ph in terms)


def ridge(y0, terms, x0=-10, x1=W2 + 10, step=8, bottom=330, period=None):
    """Closed silhouette path whose top follows y0 + waves."""
    pts = []
    x = x0
    while x <= x1:
        pts.append((x, y0 + wave(x, terms)))
        x += step
    d = 'M%s %s ' % (n(x0), n(bottom)) + ' '.join('L%s %s' % (n(a), n(b)) for a, b in pts)
    return d + ' L%s %s Z' % (n(x1), n(bottom))


def stars(rnd, count, x0, x1, y0, y1, cols=('#ffffff', '#fff4c8', '#cfe0ff')):
    out = []
    for _ in range(count):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        r = rnd.choice([0.5, 0.6, 0.7, 0.8, 1.0, 1.2])
        op = rnd.uniform(0.45, 1.0) * (1 - 0.5 * (y - y0) / (y1 - y0))
        out.append(circle(x, y, r, rnd.choice(cols), ' opacity="%s"' % n(op)))
    for _ in range(count // 12):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1 * 0.7)
        s = rnd.uniform(2.5, 4.5)
        out.append(path('M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z' % (
            n(x), n(y - s), n(x + 0.6), n(y - 0.6), n(x + s), n(y), n(x + 0.6), n(y + 0.6), n(x), n(y + s),
            n(x - 0.6), n(y + 0.6), n(x - s), n(y), n(x - 0.6), n(y - 0.6), n(x), n(y - s)), '#ffffff', ' opacity="0.9"'))
    return ''.join(out)


def moon(doc, cx, cy, r, crescent=False, key='moon'):
    glow = doc.rad(key + 'glow', [(0, '#fff6d0', 0.5), (0.3, '#ffe9a8', 0.22), (1, '#ffe9a8', 0)])
    body = doc.rad(key + 'body', [(0, '#fffbe8'), (0.7, '#fff0be'), (1, '#f2d98a')], cx=0.4, cy=0.38, r=0.7)
    out = [circle(cx, cy, r * 3.4, glow), circle(cx, cy, r, body)]
    if crescent:
        doc.define(key + 'cut', '<mask id="%scut" maskUnits="userSpaceOnUse" x="%s" y="%s" width="%s" height="%s">'
                                '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/><circle cx="%s" cy="%s" r="%s" fill="#000000"/>'
                                '</mask>' % (key, n(cx - r - 2), n(cy - r - 2), n(2 * r + 4), n(2 * r + 4), n(cx), n(cy),
                                             n(r + 1), n(cx + r * 0.5), n(cy - r * 0.28), n(r * 0.9)))
        out = [circle(cx, cy, r * 3.4, glow), circle(cx, cy, r, body, ' mask="url(#%scut)"' % key)]
    else:
        for dx, dy, rr in ((-0.3, -0.2, 0.18), (0.25, 0.15, 0.24), (-0.05, 0.42, 0.12), (0.4, -0.35, 0.1)):
            out.append(circle(cx + dx * r, cy + dy * r, rr * r, '#e6cf8a', ' opacity="0.55"'))
    return ''.join(out)


def tree(rnd, x, y, height, width, col, rim=None, depth=6, lean=0.0):
    """A bare, gnarled tree as stroked branches from its foot at (x, y)."""
    segs = []

    def branch(x0, y0, ang, ln, w, d):
        bend = rnd.uniform(-0.35, 0.35)
        x1 = x0 + math.sin(ang) * ln
        y1 = y0 - math.cos(ang) * ln
        mx = (x0 + x1) / 2 + math.cos(ang) * ln * bend * 0.3
        my = (y0 + y1) / 2 + math.sin(ang) * ln * bend * 0.3
        segs.append((w, 'M%s %s Q%s %s %s %s' % (n(x0), n(y0), n(mx), n(my), n(x1), n(y1))))
        if d == 0 or w < 0.8:
            return
        k = rnd.choice([2, 2, 3])
        for i in range(k):
            a = ang + (i - (k - 1) / 2) * rnd.uniform(0.45, 0.8) + rnd.uniform(-0.2, 0.2)
            branch(x1, y1, a, ln * rnd.uniform(0.62, 0.8), w * rnd.uniform(0.55, 0.7), d - 1)

    branch(x, y + 4, lean, height * 0.36, width, depth)
    # one path per stroke width keeps the file small
    buckets = {}
    for w, d in segs:
        buckets.setdefault(max(0.6, round(w * 2) / 2), []).append(d)
    out = []
    if rim:
        out.append(g([path(' '.join(ds), extra=stroke(rim, w + 1.6)) for w, ds in sorted(buckets.items())],
                     extra=' opacity="0.55"'))
    out.append(g([path(' '.join(ds), extra=stroke(col, w)) for w, ds in sorted(buckets.items())]))
    # roots
    out.append(path('M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z' % (
        n(x - width * 1.6), n(y + 6), n(x - width * 0.5), n(y), n(x - width * 0.4), n(y - height * 0.12),
        n(x + width * 0.4), n(y - height * 0.12), n(x + width * 0.5), n(y), n(x + width * 1.7), n(y + 6)), col))
    return ''.join(out)


def fence(x0, x1, y, h, col):
    out = []
    out.append(path('M%s %s L%s %s M%s %s L%s %s' % (n(x0), n(y - h * 0.75), n(x1), n(y - h * 0.75),
                                                     n(x0), n(y - h * 0.3), n(x1), n(y - h * 0.3)), extra=stroke(col, 1.6)))
    x = x0
    while x <= x1:
        out.append(path('M%s %s L%s %s L%s %s L%s %s L%s %s Z' % (
            n(x - 1.2), n(y), n(x - 1.2), n(y - h), n(x), n(y - h - 4), n(x + 1.2), n(y - h), n(x + 1.2), n(y)), col))
        x += 9
    return ''.join(out)


def grave_shapes(rnd, x0, x1, yfun, col, count, size):
    out = []
    for _ in range(count):
        x = rnd.uniform(x0, x1)
        y = yfun(x) + 2
        s = size * rnd.uniform(0.7, 1.2)
        kind = rnd.choice(['round', 'cross', 'round', 'slab'])
        if kind == 'round':
            out.append(path('M%s %s L%s %s A%s %s 0 0 1 %s %s L%s %s Z' % (
                n(x - s * 0.4), n(y), n(x - s * 0.4), n(y - s * 0.7), n(s * 0.4), n(s * 0.4), n(x + s * 0.4), n(y - s * 0.7),
                n(x + s * 0.4), n(y)), col))
        elif kind == 'cross':
            out.append(path('M%s %s L%s %s M%s %s L%s %s' % (n(x), n(y), n(x), n(y - s * 1.2), n(x - s * 0.4),
                                                             n(y - s * 0.85), n(x + s * 0.4), n(y - s * 0.85)),
                            extra=stroke(col, s * 0.22)))
        else:
            out.append(rrect(x - s * 0.45, y - s * 0.8, s * 0.9, s * 0.8, s * 0.12, col))
    return ''.join(out)


def chapel(x, y, s, col, window='#f7d36a'):
    d = ('M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z' % (
        n(x - 30 * s), n(y), n(x - 30 * s), n(y - 30 * s), n(x - 10 * s), n(y - 48 * s), n(x - 10 * s), n(y - 70 * s),
        n(x - 2 * s), n(y - 90 * s), n(x + 6 * s), n(y - 70 * s), n(x + 6 * s), n(y - 44 * s), n(x + 34 * s),
        n(y - 30 * s), n(x + 34 * s), n(y)))
    out = [path(d, col)]
    out.append(path('M%s %s L%s %s M%s %s L%s %s' % (n(x - 2 * s), n(y - 90 * s), n(x - 2 * s), n(y - 104 * s),
                                                     n(x - 7 * s), n(y - 98 * s), n(x + 3 * s), n(y - 98 * s)),
                    extra=stroke(col, 2.2 * s)))
    out.append(path('M%s %s l%s 0 l0 -%s a%s %s 0 0 0 -%s 0 z' % (
        n(x - 5 * s), n(y - 56 * s), n(6 * s), n(6 * s), n(3 * s), n(3 * s), n(6 * s)), window, ' opacity="0.85"'))
    for wx in (-20, 14):
        out.append(rrect(x + wx * s, y - 22 * s, 6 * s, 9 * s, 2 * s, window, ' opacity="0.7"'))
    return ''.join(out)


def castle(x, y, s, col, window='#f7d36a'):
    out = []
    for tx, th, tw in ((-40, 60, 18), (-8, 90, 22), (30, 70, 18)):
        d = 'M%s %s L%s %s ' % (n(x + (tx - tw / 2) * s), n(y), n(x + (tx - tw / 2) * s), n(y - th * s))
        for i in range(4):
            bx = x + (tx - tw / 2 + i * tw / 3.5) * s
            d += 'L%s %s L%s %s L%s %s ' % (n(bx), n(y - (th + 6) * s), n(bx + tw / 7 * s), n(y - (th + 6) * s),
                                           n(bx + tw / 7 * s), n(y - th * s))
        d += 'L%s %s L%s %s Z' % (n(x + (tx + tw / 2) * s), n(y - th * s), n(x + (tx + tw / 2) * s), n(y))
        out.append(path(d, col))
        out.append(rrect(x + (tx - 2) * s, y - th * s * 0.7, 4 * s, 7 * s, 2 * s, window, ' opacity="0.8"'))
    out.append(path('M%s %s L%s %s L%s %s L%s %s Z' % (n(x - 50 * s), n(y), n(x - 50 * s), n(y - 34 * s),
                                                         n(x + 40 * s), n(y - 34 * s), n(x + 40 * s), n(y)), col))
    return ''.join(out)


def bat(x, y, s, col):
    return path('M0 -2 C-3 -5 -6 -4 -8 -7 C-9 -4 -12 -4 -14 -6 C-13 -2 -10 0 -8 2 C-6 0 -3 1 0 3 '
                'C3 1 6 0 8 2 C10 0 13 -2 14 -6 C12 -4 9 -4 8 -7 C6 -4 3 -5 0 -2 Z M-1.5 -2 L-1 -4.5 L0 -2.5 '
                'L1 -4.5 L1.5 -2 Z', col, ' transform="translate(%s %s) scale(%s)"' % (n(x), n(y), n(s)))


SKY_A = dict(top='#060a22', mid='#18205a', low='#3a2f72', horizon='#6a4a8a',
             hill1='#2b2a62', hill2='#1d1b45', hill3='#141233', seed=11)
SKY_B = dict(top='#0e0622', mid='#2a0f4a', low='#5a1f66', horizon='#9a3f6e',
             hill1='#3a1a52', hill2='#27123e', hill3='#1a0c2c', seed=23)


def sky_scene(doc, kind, reach=W2, behind=''):
    """The 960 x 320 backdrop: sky, moon, stars and hills (no ground).

    A picture that shows the field further right than 960 passes the x it
    needs as reach: sky and hills then go on that far, with stars and graves
    of their own beyond 960, and the field up to 960 is drawn as always.
    behind is drawn over the sky and under the hills (a dawn's glow)."""
    c = SKY_A if kind == 'alt' else SKY_B
    rnd = random.Random(c['seed'])
    more = random.Random(c['seed'] + 1)  # only for what lies beyond 960
    sky = doc.lin('sky', [(0, c['top']), (0.45, c['mid']), (0.75, c['low']), (1, c['horizon'])],
                  0, 0, 0, 320, user=True)
    out = ['<rect x="-10" y="-10" width="%d" height="340" fill="%s"/>' % (reach + 20, sky)]
    out.append(stars(rnd, 170, 0, W2, 0, 210))
    if reach > W2:
        out.append(stars(more, int(170 * (reach - W2) / W2), W2, reach, 0, 210))
    if kind == 'alt':
        out.append(moon(doc, 740, 72, 34))
    else:
        out.append(moon(doc, 300, 44, 26, crescent=True))
    # a band of mist near the horizon
    mist = doc.lin('mist', [(0, '#b9a6e6', 0), (0.6, '#b9a6e6', 0.18), (1, '#b9a6e6', 0)], 0, 170, 0, 250, user=True)
    out.append('<rect x="-10" y="170" width="%d" height="80" fill="%s"/>' % (reach + 20, mist))
    out.append(behind)
    t1 = [(10, 410, 0.5), (6, 170, 1.7), (3, 77, 0.3)]
    t2 = [(8, 300, 2.1), (5, 130, 0.9), (2.5, 53, 1.3)]
    t3 = [(4, 240, 0.4), (2, 90, 2.2)]
    out.append(path(ridge(196, t1, x1=reach + 10), c['hill1']))
    if kind == 'alt':
        out.append(chapel(330, 196 + wave(330, t1) + 4, 0.55, c['hill1']))
        out.append(fence(130, 250, 197 + wave(190, t1), 8, c['hill1']))
    else:
        out.append(castle(880, 196 + wave(880, t1) + 4, 0.7, c['hill1']))
        for bx, by, s in ((560, 80, 1.1), (590, 66, 0.8), (170, 100, 0.9), (700, 110, 0.7)):
            out.append(bat(bx, by, s, '#120820'))

    def graves(y0, terms, col, count, size):
        out.append(grave_shapes(rnd, 0, W2, lambda x: y0 + wave(x, terms), col, count, size))
        if reach > W2:
            out.append(grave_shapes(more, W2, reach, lambda x: y0 + wave(x, terms), col,
                                    int(count * (reach - W2) / W2), size))

    graves(196, t1, c['hill1'], 26, 9)
    out.append(path(ridge(222, t2, x1=reach + 10), c['hill2']))
    graves(222, t2, c['hill2'], 20, 12)
    out.append(path(ridge(242, t3, x1=reach + 10), c['hill3']))
    return ''.join(out)


def cloud(cx, cy, s, fill, rim):
    blobs = [(-40, 6, 18), (-20, -6, 24), (6, -12, 28), (32, -2, 22), (52, 8, 14), (12, 8, 22), (-12, 10, 18)]
    out = [g([ellipse(cx + x * s, cy + y * s, r * s * 1.25, r * s * 0.9, rim) for x, y, r in blobs])]
    out.append(g([ellipse(cx + x * s, cy + y * s + 2 * s, r * s * 1.2, r * s * 0.82, fill) for x, y, r in blobs]))
    return ''.join(out)


def cloud_scene(doc):
    """Clouds that repeat every 960 units (the strips wrap left, right, left...)."""
    fill = doc.lin('cloudfill', [(0, '#9a98c8'), (1, '#4e4a86')])
    rim = '#c8c6ee'
    spots = [(60, 60, 0.8, 0.55), (250, 110, 0.6, 0.45), (420, 40, 1.0, 0.6), (610, 92, 0.7, 0.5),
             (780, 50, 0.9, 0.55), (930, 120, 0.55, 0.45), (150, 150, 0.45, 0.35), (700, 160, 0.5, 0.35)]
    out = []
    for x, y, s, op in spots:
        for shift in (-W2, 0, W2):
            if -90 < x + shift < W2 + 90:
                out.append(g(cloud(x + shift, y, s, fill, rim), extra=' opacity="%s"' % n(op)))
    return g(out, extra=' filter="%s"' % doc.blur('soft', 0.8))


def trees_scene(doc):
    rnd = random.Random(5)
    col, rim = '#120c22', '#4a3d7a'
    out = []
    out.append(tree(rnd, 42, 252, 200, 11, col, rim, depth=6, lean=0.12))
    out.append(tree(rnd, 300, 250, 120, 6, col, rim, depth=5, lean=-0.1))
    out.append(fence(175, 285, 252, 20, '#1c1430'))
    out.append(fence(330, 460, 252, 20, '#1c1430'))
    out.append(tree(rnd, 520, 252, 150, 7, col, rim, depth=6, lean=-0.15))
    out.append(tree(rnd, 935, 252, 210, 12, col, rim, depth=6, lean=-0.2))
    out.append(fence(860, 915, 252, 20, '#1c1430'))
    # low bushes along the foot of the trees
    for x, s in ((20, 1.0), (80, 0.7), (510, 0.8), (548, 0.6), (905, 0.9), (955, 0.8)):
        out.append(g([ellipse(x + dx * s, 248 - dy * s, r * s, r * s * 0.8, '#17102b') for dx, dy, r in
                      ((-12, 0, 12), (0, 6, 14), (12, 0, 11))]))
    return ''.join(out)


def ground_scene(doc, reach=W2):
    """960 x 76: grass tufts on top (drawn in front of what stands at y 20) and soil.

    reach, as for sky_scene, carries the strip on beyond 960 for a picture
    that needs it; the strip up to 960 stays as it is."""
    rnd = random.Random(9)
    more = random.Random(10)  # only for what lies beyond 960
    extra = (reach - W2) / W2
    soil = doc.lin('soil', [(0, '#3d3347'), (0.3, '#2e2536'), (1, '#17111d')], 0, 14, 0, 76, user=True)
    grass = doc.lin('grass', [(0, '#5fae5a'), (0.5, '#3c8043'), (1, '#2a5a33')], 0, 0, 0, 26, user=True)
    out = []
    top = [(1.6, 97, 0.3), (1.0, 41, 1.2)]
    out.append(path(ridge(18, top, -10, reach + 10, 6, 90), soil))

    # pebbles, roots and a bone in the soil
    def pebbles(r, count, x0, x1):
        for _ in range(count):
            x, y = r.uniform(x0, x1), r.uniform(30, 74)
            out.append(ellipse(x, y, r.uniform(1.5, 3.5), r.uniform(1, 2.2), r.choice(['#4a4056', '#221a29', '#574a62']),
                               ' opacity="0.8"'))

    pebbles(rnd, 90, 0, W2)
    pebbles(more, int(90 * extra), W2, reach)
    for x in (120, 400, 610, 860):
        out.append(path('M%s 30 q10 10 4 22 q-2 8 6 16' % n(x), extra=stroke('#241b2a', 2)))
    out.append(g(path('M0 0 L14 0', extra=stroke('#d8d2c4', 3)) + circle(-1, -1.6, 2.2, '#d8d2c4') +
                 circle(-1, 1.6, 2.2, '#d8d2c4') + circle(15, -1.6, 2.2, '#d8d2c4') + circle(15, 1.6, 2.2, '#d8d2c4'),
                 'translate(700 52) rotate(-12)', ' opacity="0.75"'))
    out.append(g(path('M0 0 L12 0', extra=stroke('#d8d2c4', 3)) + circle(-1, -1.5, 2, '#d8d2c4') +
                 circle(-1, 1.5, 2, '#d8d2c4') + circle(13, -1.5, 2, '#d8d2c4') + circle(13, 1.5, 2, '#d8d2c4'),
                 'translate(250 60) rotate(20)', ' opacity="0.6"'))
    # a grass band, then blades
    out.append(path(ridge(20, top, -10, reach + 10, 6, 27) + '', grass))

    def blades(r, x, x1):
        parts = []
        while x < x1:
            h = r.uniform(7, 16)
            wdt = r.uniform(2.5, 4.5)
            base = 22 + wave(x, top)
            lean = r.uniform(-3, 3)
            parts.append('M%s %s Q%s %s %s %s Q%s %s %s %s Z' % (
                n(x - wdt / 2), n(base), n(x - wdt / 4 + lean / 2), n(base - h * 0.6), n(x + lean), n(base - h),
                n(x + wdt / 4 + lean / 2), n(base - h * 0.6), n(x + wdt / 2), n(base)))
            x += r.uniform(2.2, 4.2)
        return parts, x

    strip, end = blades(rnd, -6, W2 + 6)
    if reach > W2:
        strip += blades(more, end, reach + 6)[0]
    out.append(path(' '.join(strip), grass))

    def tips(r, count, x0, x1):
        parts = []
        for _ in range(count):
            x = r.uniform(x0, x1)
            base = 20 + wave(x, top)
            parts.append('M%s %s l%s -%s' % (n(x), n(base), n(r.uniform(-2, 2)), n(r.uniform(5, 11))))
        return parts

    out.append(path(' '.join(tips(rnd, 120, 0, W2) + tips(more, int(120 * extra), W2, reach)),
                    extra=stroke('#8fd68a', 0.9, ' opacity="0.6"')))
    # a few flowers and mushrooms
    for x in (60, 230, 530, 780, 930):
        base = 20 + wave(x, top)
        out.append(path('M%s %s l0 -8' % (n(x), n(base)), extra=stroke('#3c8043', 1.2)))
        out.append(circle(x, base - 9, 2.2, rnd.choice(['#f2c6ff', '#fff2a8', '#a8e6ff'])))
    return ''.join(out)


def pad_glow(doc, w, h):
    glow = doc.rad('pad', [(0, '#e6f6ff', 0.85), (0.35, '#9fd8ff', 0.45), (0.7, '#7a8cff', 0.16), (1, '#7a8cff', 0)])
    return ellipse(w / 2, h / 2, w / 2, h / 2, glow)
