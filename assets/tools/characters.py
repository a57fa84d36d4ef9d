"""The ghost with its eight skins, the green monster and the little girl.

Every figure is drawn in its own unit space (about 100 units tall) and placed
with svgkit.fit(), so the same drawing serves the 26 x 26 sprites, the menu
ghost and the large pictures of the skin screens and cutscenes."""

from svgkit import n, g, circle, ellipse, path, stroke, text, fit

# body gradient (light, dark), outline colour, accessory, name on the skin card
SKINS = [
    dict(name='CLASSIC', body=('#ffffff', '#d3d9f5'), edge='#474c7c', acc=None),
    dict(name='WITCH', body=('#f7f0ff', '#c9b0f2'), edge='#4a3580', acc='witch'),
    dict(name='AVIATOR', body=('#f2fbff', '#a9d7f2'), edge='#2f5a7a', acc='aviator'),
    dict(name='GENTLEMAN', body=('#fffdf4', '#e3d6b8'), edge='#5b4a30', acc='tophat'),
    dict(name='ROYAL', body=('#fffbe6', '#f3d47c'), edge='#7a5a12', acc='crown'),
    dict(name='PIRATE', body=('#fff4ee', '#f0c4b4'), edge='#7a3a2c', acc='pirate'),
    dict(name='VIKING', body=('#eef8ff', '#b4c8ee'), edge='#34467a', acc='viking'),
    dict(name='NINJA', body=('#f2f2f6', '#b4b8c6'), edge='#3a3c48', acc='ninja'),
]

# silhouette sample points (unit space) used to fit a figure into its box
WAIT_PTS = [(16, 48), (84, 48), (50, 15), (26, 24), (74, 24), (14, 84), (86, 84),
            (50, 95), (27, 93), (73, 93), (8, 62), (92, 62)]
FLY_PTS = [(20, 44), (80, 44), (50, 13), (28, 20), (72, 20), (24, 66), (76, 62),
           (52, 112), (38, 100), (14, 14), (86, 14), (60, 104)]
ACC_PTS = {
    None: [],
    'witch': [(12, 24), (88, 24), (60, -22), (66, -14)],
    'aviator': [(86, 98), (90, 92)],
    'tophat': [(20, 22), (80, 22), (34, -14), (66, -14)],
    'crown': [(30, 0), (70, 0), (50, -4)],
    'pirate': [(98, 40), (94, 52), (16, 30)],
    'viking': [(2, 8), (98, 8), (6, 28), (94, 28)],
    'ninja': [(100, 52), (96, 62)],
}


def _ghost_defs(doc, skin, key):
    lo, hi = skin['body']
    return doc.rad('gb_' + key, [(0, lo), (0.55, lo), (1, hi)], cx=0.38, cy=0.3, r=0.8)


def _eyes(expr, acc, pose):
    """Eyes and mouth, unit space of the waiting pose."""
    out = []
    ink = '#1b1a2e'
    ey = 46 if pose == 'wait' else 40
    lx, rx = 38.5, 61.5
    look = -3 if pose == 'fly' else 0
    if expr == 'blink':
        for x in (lx, rx):
            out.append(path('M%s %s Q%s %s %s %s' % (n(x - 7), ey + 1, n(x), ey - 6, n(x + 7), ey + 1),
                            extra=stroke(ink, 3.6)))
    elif expr == 'sad':
        for x in (lx, rx):
            out.append(ellipse(x, ey + 2, 5.5, 6.5, ink))
            out.append(circle(x - 1.5, ey - 0.5, 1.8, '#ffffff'))
        out.append(path('M%s %s L%s %s M%s %s L%s %s' % (lx - 8, ey - 9, lx + 4, ey - 12, rx + 8, ey - 9, rx - 4, ey - 12),
                        extra=stroke(ink, 2.6)))
    elif expr == 'angry':
        for x in (lx, rx):
            out.append(ellipse(x, ey + 1, 6, 7, ink))
            out.append(circle(x - 2, ey - 1.5, 2, '#ffffff'))
        out.append(path('M%s %s L%s %s M%s %s L%s %s' % (lx - 8, ey - 12, lx + 6, ey - 6, rx + 8, ey - 12, rx - 6, ey - 6),
                        extra=stroke(ink, 3.4)))
    else:
        for x in (lx, rx):
            if acc == 'ninja':
                out.append(ellipse(x, ey + look, 9, 6.5, '#ffffff'))
            out.append(ellipse(x, ey + look, 6.2, 8, ink))
            out.append(circle(x - 2, ey - 3 + look, 2.4, '#ffffff'))
    if acc == 'pirate':  # eye patch over the right eye
        out.append(path('M20 26 L84 56', extra=stroke('#22140f', 2.6)))
        out.append(ellipse(rx, ey, 9, 9.5, '#22140f'))
    cheeks = '#ff8fb1'
    out.append(ellipse(27, ey + 12, 6, 3.6, cheeks, ' opacity="0.55"'))
    out.append(ellipse(73, ey + 12, 6, 3.6, cheeks, ' opacity="0.55"'))
    my = ey + 15
    if expr == 'wee':
        out.append(ellipse(50, my + 2, 6, 7.5, '#5a1d3a'))
        out.append(ellipse(50, my + 5, 3.6, 3, '#ff6f91'))
    elif expr == 'sad':
        out.append(path('M42 %s Q50 %s 58 %s' % (my + 5, my - 2, my + 5), extra=stroke(ink, 3)))
    elif expr == 'cheer':
        out.append(path('M40 %s Q50 %s 60 %s Z' % (my - 1, my + 12, my - 1), '#5a1d3a', stroke(ink, 2)))
    elif expr == 'angry':
        out.append(path('M43 %s L57 %s' % (my + 1, my + 1), extra=stroke(ink, 3)))
    else:
        out.append(path('M42 %s Q50 %s 58 %s' % (my - 1, my + 6, my - 1), extra=stroke(ink, 3)))
    return out


def _accessory_back(acc):
    if acc == 'ninja':  # headband tails fly out behind
        return [path('M78 40 Q92 40 100 50 Q90 48 84 50 Q94 56 96 62 Q86 56 78 52 Z', '#c8262d',
                     stroke('#5a0e12', 1.6))]
    if acc == 'pirate':
        return [path('M80 34 Q92 34 98 40 Q90 40 86 44 Q94 48 94 54 Q84 48 78 44 Z', '#d8322c',
                     stroke('#6a1410', 1.6))]
    return []


def _accessory_front(acc, pose):
    out = []
    if acc == 'witch':
        out.append(ellipse(50, 23, 37, 7.5, '#4a2380', stroke('#22103e', 2)))
        out.append(path('M30 22 L54 -10 Q60 -24 66 -18 Q60 -14 62 -6 L70 22 Z', '#6533a8', stroke('#22103e', 2)))
        out.append(path('M32 18 L68 18 L69 22 L31 22 Z', '#f2c230'))
        out.append('<rect x="46" y="15" width="8" height="8" fill="none"%s/>' % stroke('#8a5a00', 1.6))
    elif acc == 'aviator':
        out.append(path('M16 62 Q50 76 84 62 L84 72 Q50 86 16 72 Z', '#e23d3d', stroke('#6a1212', 2)))
        out.append(path('M66 72 L86 96 L74 98 L60 76 Z', '#e23d3d', stroke('#6a1212', 2)))
        out.append(path('M18 28 Q50 20 82 28', extra=stroke('#6b4322', 4)))
        for x in (38, 62):
            out.append(circle(x, 27, 8.5, '#9fe3ff', stroke('#6b4322', 3)))
            out.append(circle(x - 2.5, 24.5, 2.2, '#ffffff'))
    elif acc == 'tophat':
        out.append(path('M34 20 L36 -12 L64 -12 L66 20 Z', '#23202c', stroke('#0a090e', 2)))
        out.append(path('M35 12 L65 12 L65.6 18 L34.4 18 Z', '#c8262d'))
        out.append(ellipse(50, 20, 31, 5.5, '#23202c', stroke('#0a090e', 2)))
        out.append(path('M50 %s L38 %s L38 %s Z M50 %s L62 %s L62 %s Z' % (
            (70, 64, 76, 70, 64, 76) if pose == 'wait' else (66, 60, 72, 66, 60, 72)), '#c8262d', stroke('#5a0e12', 1.6)))
        out.append(circle(50, 70 if pose == 'wait' else 66, 3, '#7a1016'))
    elif acc == 'crown':
        out.append(path('M30 22 L28 2 L39 12 L50 -2 L61 12 L72 2 L70 22 Z', '#ffd23a', stroke('#8a5a00', 2)))
        out.append('<rect x="29" y="17" width="42" height="6" rx="2" fill="#e6a817"/>')
        for x, c in ((39, '#e2304a'), (50, '#2f8cf0'), (61, '#2fc76a')):
            out.append(circle(x, 19.5, 2.6, c))
        for x, y in ((28, 2), (50, -2), (72, 2)):
            out.append(circle(x, y, 2.6, '#fff3b0', stroke('#8a5a00', 1)))
    elif acc == 'pirate':
        out.append(path('M17 42 C17 10 83 10 83 42 Q50 30 17 42 Z', '#d8322c', stroke('#6a1410', 2)))
        for x, y in ((32, 28), (46, 20), (60, 22), (72, 32), (52, 32)):
            out.append(circle(x, y, 2.6, '#ffffff'))
        out.append(circle(82, 38, 4.5, '#d8322c', stroke('#6a1410', 1.6)))
    elif acc == 'viking':
        out.append(path('M20 30 Q8 24 4 6 Q14 16 26 20 Z', '#f4ecd6', stroke('#6b5a3a', 2)))
        out.append(path('M80 30 Q92 24 96 6 Q86 16 74 20 Z', '#f4ecd6', stroke('#6b5a3a', 2)))
        out.append(path('M19 34 C19 8 81 8 81 34 Z', '#9aa3b5', stroke('#3b4250', 2)))
        out.append(path('M18 31 L82 31 L82 37 L18 37 Z', '#c9a24a', stroke('#6b5320', 1.4)))
        out.append(path('M50 10 L50 31', extra=stroke('#c9a24a', 3)))
        for x in (28, 40, 60, 72):
            out.append(circle(x, 34, 1.4, '#6b5320'))
    elif acc == 'ninja':
        out.append(path('M15 36 Q50 30 85 36 L85 56 Q50 50 15 56 Z', '#262632', stroke('#0c0c12', 1.6)))
        out.append(path('M16 33 Q50 26 84 33 L84 38 Q50 31 16 38 Z', '#c8262d'))
    return out


def ghost(doc, box, skin_index=0, pose='wait', expr='happy', angle=None, key=None, margin=0.6):
    """The ghost fitted into box (x, y, w, h). pose 'wait' stands upright with
    its head up (the way it points when aimed); 'fly' streams with the head
    up-right and the tail behind."""
    skin = SKINS[skin_index]
    acc = skin['acc']
    key = key or 's%d' % skin_index
    fill = _ghost_defs(doc, skin, key)
    edge = skin['edge']
    if angle is None:
        angle = 45 if pose == 'fly' else 0
    pts = (WAIT_PTS if pose == 'wait' else FLY_PTS) + ACC_PTS[acc]
    tr, s = fit(pts, box, angle, margin)
    ew = max(3.4, 1.05 / s)  # outline stays about one pixel wide at small sizes
    parts = _accessory_back(acc)
    if pose == 'wait':
        body = ('M18 50 C18 14 82 14 82 50 L85 80 Q81 94 72 85 Q64 95 56 86 Q50 96 44 86 '
                'Q36 95 28 85 Q19 94 15 80 Z')
        parts.append(ellipse(12, 62, 7, 10, fill, stroke(edge, ew * 0.8) + ' transform="rotate(25 12 62)"'))
        parts.append(ellipse(88, 62, 7, 10, fill, stroke(edge, ew * 0.8) + ' transform="rotate(-25 88 62)"'))
        parts.append(path(body, fill, stroke(edge, ew)))
        parts.append(path('M28 80 Q50 88 72 80', extra=stroke(skin['body'][1], 3, ' opacity="0.8"')))
    else:
        body = ('M22 42 C22 10 78 10 78 42 C78 62 72 74 64 86 Q60 98 52 110 Q50 100 44 102 '
                'Q46 92 38 88 C28 76 22 62 22 42 Z')
        parts.append(ellipse(20, 30, 6, 11, fill, stroke(edge, ew * 0.8) + ' transform="rotate(-20 20 30)"'))
        parts.append(ellipse(80, 30, 6, 11, fill, stroke(edge, ew * 0.8) + ' transform="rotate(20 80 30)"'))
        parts.append(path(body, fill, stroke(edge, ew)))
        parts.append(path('M40 80 Q50 86 62 78', extra=stroke(skin['body'][1], 3, ' opacity="0.8"')))
    parts.append(ellipse(36, 28 if pose == 'wait' else 24, 9, 5, '#ffffff', ' opacity="0.9" transform="rotate(-30 36 28)"'))
    lift = 'translate(0 -6)' if pose == 'fly' else None
    if acc == 'ninja':
        parts.append(g(_accessory_front(acc, pose), lift))
        parts.extend(_eyes(expr, acc, pose))
    else:
        parts.extend(_eyes(expr, acc, pose))
        parts.append(g(_accessory_front(acc, pose), lift))
    doc.add(g(parts, tr))
    return s


def speed_lines(box, col='#ffffff', op=0.7):
    """Three short streaks trailing to the lower left of a flying ghost box."""
    x, y, w, h = box
    out = []
    for i, k in enumerate((0.55, 0.7, 0.85)):
        x0 = x + w * (0.05 + 0.08 * i)
        y0 = y + h * k
        out.append(path('M%s %s L%s %s' % (n(x0), n(y0), n(x0 + w * 0.22), n(y0 - h * 0.22)),
                        extra=stroke(col, max(0.8, w * 0.04), ' opacity="%s"' % n(op))))
    return ''.join(out)


MON_PTS = [(8, 60), (92, 60), (20, 24), (80, 24), (28, 12), (72, 12), (14, 100), (86, 100),
           (30, 112), (70, 112)]


def monster(doc, box, expr='grin', look=-1, key='mon', margin=0.4, hue=0):
    """A green monster with two big eyes, fitted into box; look -1 peers left."""
    greens = [('#b6f06a', '#5cc23c', '#2c7d22', '#173f12'),
              ('#a7ec8a', '#49b454', '#23783a', '#123d1c')][hue]
    fill = doc.lin('mb_' + key, [(0, greens[0]), (0.45, greens[1]), (1, greens[2])])
    tr, s = fit(MON_PTS, box, 0, margin)
    ew = max(3.6, 1.05 / s)
    edge = greens[3]
    p = []
    p.append(ellipse(32, 106, 13, 7, greens[2], stroke(edge, ew * 0.8)))
    p.append(ellipse(68, 106, 13, 7, greens[2], stroke(edge, ew * 0.8)))
    p.append(path('M24 22 L30 8 L38 20 Z M76 22 L70 8 L62 20 Z', '#e8f7a0', stroke(edge, ew * 0.8)))
    p.append(path('M14 100 C4 80 6 40 22 26 C30 16 42 16 50 20 C58 16 70 16 78 26 '
                  'C94 40 96 80 86 100 Q50 108 14 100 Z', fill, stroke(edge, ew)))
    p.append(ellipse(50, 84, 26, 14, '#d9f79a', ' opacity="0.45"'))
    for x, y, r in ((20, 70, 4), (80, 76, 3.4), (74, 34, 3), (26, 40, 2.6)):
        p.append(circle(x, y, r, greens[2], ' opacity="0.6"'))
    ink = '#10200c'
    if expr == 'scared':
        for x, rx_ in ((35, 12), (65, 12)):
            p.append(ellipse(x, 48, rx_, 14, '#ffffff', stroke(ink, ew * 0.7)))
            p.append(circle(x, 48, 4, ink))
        p.append(ellipse(50, 80, 9, 8, '#5a0f1c', stroke(ink, ew * 0.6)))
    else:
        p.append(ellipse(35, 48, 12, 14, '#ffffff', stroke(ink, ew * 0.7)))
        p.append(ellipse(65, 46, 13, 15, '#ffffff', stroke(ink, ew * 0.7)))
        p.append(circle(35 + 5 * look, 50, 6.5, ink))
        p.append(circle(65 + 5 * look, 48, 7, ink))
        p.append(circle(33 + 5 * look, 47, 2.2, '#ffffff'))
        p.append(circle(63 + 5 * look, 45, 2.4, '#ffffff'))
        p.append(path('M22 30 L46 36 M78 28 L56 35', extra=stroke(ink, ew * 1.1)))
        if expr == 'grin':
            p.append(path('M28 72 Q50 94 74 70 Q50 80 28 72 Z', '#5a0f1c', stroke(ink, ew * 0.7)))
            p.append(path('M36 75 L40 82 L44 77 Z M58 77 L62 82 L66 74 Z', '#ffffff'))
        else:
            p.append(path('M34 78 Q50 70 68 78', extra=stroke(ink, ew)))
    doc.add(g(p, tr))
    return s


GIRL_PTS = [(10, 4), (90, 4), (10, 160), (90, 160)]


def girl(doc, box, pose='stand', key='girl'):
    """The little girl: pigtails, pink dress; pose 'stand', 'wave' or 'startled'."""
    tr, s = fit(GIRL_PTS, box, 0, 0.2)
    ew = max(2.6, 0.9 / s)
    ink = '#2a1622'
    skin = '#ffd9bf'
    hair = '#7a4424'
    dress = doc.lin('gd_' + key, [(0, '#ff9cc8'), (1, '#e0508c')])
    p = []
    jump = -8 if pose == 'startled' else 0
    # legs and shoes
    p.append(path('M40 128 L38 150 M60 128 L62 150', extra=stroke(skin, 8)))
    p.append(ellipse(36, 154, 9, 5, '#7a2040', stroke(ink, ew * 0.7)))
    p.append(ellipse(64, 154, 9, 5, '#7a2040', stroke(ink, ew * 0.7)))
    # arms
    if pose == 'wave':
        p.append(path('M30 86 Q18 96 16 112 M70 86 Q86 70 88 50', extra=stroke(skin, 8)))
        p.append(circle(88, 48, 6, skin, stroke(ink, ew * 0.6)))
    elif pose == 'startled':
        p.append(path('M30 84 Q14 70 10 52 M70 84 Q86 70 90 52', extra=stroke(skin, 8)))
        p.append(circle(10, 50, 6, skin, stroke(ink, ew * 0.6)))
        p.append(circle(90, 50, 6, skin, stroke(ink, ew * 0.6)))
    else:
        p.append(path('M30 86 Q18 98 18 114 M70 86 Q82 98 82 114', extra=stroke(skin, 8)))
        p.append(circle(18, 116, 5.5, skin, stroke(ink, ew * 0.6)))
        p.append(circle(82, 116, 5.5, skin, stroke(ink, ew * 0.6)))
    # dress
    p.append(path('M36 78 L64 78 L80 132 Q50 140 20 132 Z', dress, stroke(ink, ew)))
    p.append(path('M24 124 Q50 132 76 124', extra=stroke('#ffffff', 3, ' opacity="0.8"')))
    p.append(circle(50, 96, 3, '#ffffff', ' opacity="0.9"'))
    # head
    hy = 46 + jump
    p.append(ellipse(22, hy + 6, 9, 14, hair, stroke(ink, ew * 0.7)))
    p.append(ellipse(78, hy + 6, 9, 14, hair, stroke(ink, ew * 0.7)))
    p.append(circle(50, hy, 27, skin, stroke(ink, ew)))
    p.append(path('M23 %s C24 %s 76 %s 77 %s Q64 %s 50 %s Q40 %s 23 %s Z' % (
        hy - 2, hy - 38, hy - 38, hy - 2, hy - 16, hy - 20, hy - 12, hy - 2), hair, stroke(ink, ew * 0.7)))
    p.append(path('M70 %s l8 -6 l2 9 z' % (hy - 18), '#ff5a9a', stroke(ink, ew * 0.5)))
    if pose == 'startled':
        for x in (40, 60):
            p.append(circle(x, hy + 2, 6.5, '#ffffff', stroke(ink, ew * 0.7)))
            p.append(circle(x, hy + 2, 2.4, ink))
        p.append(ellipse(50, hy + 16, 5, 6, '#7a1030', stroke(ink, ew * 0.5)))
        p.append(path('M84 %s q4 6 0 10 q-4 -4 0 -10 z' % (hy - 16), '#8fd8ff'))
    else:
        for x in (40, 60):
            p.append(ellipse(x, hy + 2, 3.6, 5, ink))
            p.append(circle(x - 1, hy, 1.3, '#ffffff'))
        p.append(path('M43 %s Q50 %s 57 %s' % (hy + 13, hy + 19, hy + 13), extra=stroke(ink, 2.6)))
        p.append(ellipse(31, hy + 10, 5, 3, '#ff8fb1', ' opacity="0.6"'))
        p.append(ellipse(69, hy + 10, 5, 3, '#ff8fb1', ' opacity="0.6"'))
    doc.add(g(p, tr))
    return s
