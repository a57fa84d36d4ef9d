"""The cutscenes' pictures: the opening's two, the closing's four panels and
its title card, and the dragon that flies over the closing.

The panels of a cutscene fade one into the next, so each cutscene draws them
all over one backdrop (sky and moon, hills, trees, ground, the caption's box
and the characters who stay): a cross-fade changes only what the story
changes. The characters stand above the band at the bottom of the screen that
the skip hint and the closing's captions take."""

import random

from svgkit import Doc, save, n, g, rrect, circle, ellipse, path, stroke, text
from characters import ghost, monster, girl
from pieces import plank, vertical, stone_pillar, round_stone, headstone, puff
from scenery import sky_scene, ground_scene, tree, fence, W2
from ui import title

TREE, TREE_RIM = '#120c22', '#4a3d7a'


def floor(d, top, dx, reach):
    """The field's ground seen from x = dx, its grass at about y top + 20 and its soil to the picture's foot."""
    d.add(rrect(-10, top + 70, d.w + 20, d.h - top - 60, 0, '#17111d'))
    d.add(g(ground_scene(d, reach), 'translate(%s %s)' % (n(-dx), n(top))))


def caption(d, box, lines, size):
    """The lines in the caption's box, from 12 in from its left and centred on its height."""
    x, y, w, h = box
    lead = size * 1.3
    top = y + (h - len(lines) * lead) / 2
    for i, s in enumerate(lines):
        d.add(text(s, x + 12, top + lead * (i + 0.5), size, '#ffffff', 'start', '#0c0620', 2.4))


def caption_box(d, box):
    x, y, w, h = box
    d.add(rrect(x, y, w, h, 10, '#0c0620', ' opacity="0.6"'))


# ---------------------------------------------------------------- the opening

# Both pictures are 596 x 335; the second is only ever shown where the pan of
# the first ends, its x 88 at the screen's left edge.
OPEN_CAPTION = (108, 14, 332, 54)
OPEN_GHOST = (126, 146, 88, 100)


def opening_backdrop(d):
    d.add(g(sky_scene(d, 'alt'), 'translate(-277 -30) scale(1.05)'))
    rnd = random.Random(5)
    d.add(tree(rnd, 40, 254, 210, 11, TREE, TREE_RIM, depth=6, lean=0.12))
    d.add(tree(rnd, 300, 252, 120, 6, TREE, TREE_RIM, depth=5, lean=-0.1))
    d.add(fence(176, 286, 254, 20, '#1c1430'))
    floor(d, 232, 0, W2)
    caption_box(d, OPEN_CAPTION)
    d.add(ellipse(170, 196, 92, 80, d.rad('og', [(0, '#e6f6ff', 0.65), (0.6, '#9fd8ff', 0.2), (1, '#7a8cff', 0)])))


def opening():
    # the graveyard at midnight, then the monsters' fort
    d = Doc(596, 335)
    opening_backdrop(d)
    ghost(d, OPEN_GHOST, 0, 'wait', 'happy')
    for i, x in enumerate((396, 470, 540)):
        monster(d, (x + 6 + (i % 2) * 10, 178, 32, 37), key='a1m%d' % i, look=-1)
        d.add(g(headstone(d, 38, 46, key='a1t'), 'translate(%s 199.5) scale(1.2)' % n(x)))
    caption(d, OPEN_CAPTION, ['Midnight in the old graveyard...', 'All is quiet. Or is it?'], 16)
    save('ani1.png', d)

    d = Doc(596, 335)
    opening_backdrop(d)
    ghost(d, OPEN_GHOST, 0, 'wait', 'angry')
    fort = []
    for x in (392, 470, 548):
        fort.append(g(vertical(14, 98, plank(d, 98, 14, key='a2v')), 'translate(%s 154)' % n(x - 7)))
    fort.append(g(plank(d, 98, 14, key='a2h'), 'translate(385 140) scale(0.85 1)'))
    fort.append(g(plank(d, 98, 14, key='a2h'), 'translate(465 140) scale(0.9 1)'))
    d.add(''.join(fort))
    d.add(g(stone_pillar(d, 28, 58), 'translate(418 82)'))
    d.add(g(round_stone(d, 45), 'translate(480 95)'))
    monster(d, (410, 206, 40, 46), key='a2m1')
    monster(d, (488, 202, 44, 50), key='a2m2')
    monster(d, (534, 100, 34, 40), key='a2m3')
    caption(d, OPEN_CAPTION, ['Monsters took over the graveyard!', 'Fling the ghost to knock them out!'], 16)
    save('ani2.png', d)


# ---------------------------------------------------------------- the closing

# The panels are 480 x 320 and fill the screen. The field is seen from x 676,
# which puts the moon in the top-left corner, clear of the dragon's flight
# (top right) and of the title card's text (top middle).
CLOSE_DX = 676
CLOSE_CAPTION = (14, 258, 246, 54)
CLOSE_GHOST = (202, 140, 76, 86)  # over its own grave, in every panel
GIRL = (118, 176, 44, 72)
HOUSE_X = 140


def dawn_glow(d):
    """The sky warming from the horizon up, and the sun coming up behind the hills."""
    glow = d.lin('dawn', [(0, '#ff9a8a', 0), (0.55, '#ff9a8a', 0.5), (1, '#ffd08a', 0.9)], 0, 110, 0, 236, user=True)
    sun = d.rad('sun', [(0, '#fff6c0', 0.7), (0.5, '#ffd08a', 0.25), (1, '#ffd08a', 0)])
    return g(['<rect x="-10" y="110" width="500" height="140" fill="%s"/>' % glow,
              circle(384, 206, 92, sun), circle(384, 206, 34, '#fff0a8')], 'translate(%d 0)' % CLOSE_DX)


def closing_backdrop(d, dawn):
    reach = CLOSE_DX + d.w
    d.add(g(sky_scene(d, 'alt', reach, dawn_glow(d) if dawn else ''), 'translate(%d 0)' % -CLOSE_DX))
    rnd = random.Random(12)
    d.add(tree(rnd, 20, 250, 170, 9, TREE, TREE_RIM, depth=6, lean=0.18))
    d.add(tree(rnd, 462, 250, 190, 10, TREE, TREE_RIM, depth=6, lean=-0.2))
    d.add(fence(300, 420, 250, 18, '#1c1430'))
    floor(d, 226, CLOSE_DX, reach)
    d.add(g(headstone(d, 38, 46, key='grave'), 'translate(219.1 200) scale(1.1)'))
    caption_box(d, CLOSE_CAPTION)


def house(d):
    hx, hy = HOUSE_X, 248
    d.add(path('M%s %s L%s %s L%s %s L%s %s L%s %s Z' % (hx - 58, hy, hx - 58, hy - 56, hx, hy - 96, hx + 58, hy - 56,
                                                         hx + 58, hy), '#4a3050', stroke('#1a0c20', 2)))
    d.add(path('M%s %s L%s %s L%s %s Z' % (hx - 70, hy - 52, hx, hy - 106, hx + 70, hy - 52), '#7a2f3a',
               stroke('#1a0c20', 2)))
    for wx in (hx - 49, hx + 27):
        d.add(rrect(wx, hy - 46, 22, 20, 3, '#ffd86a', stroke('#1a0c20', 2)))
        d.add(path('M%s %s l0 20 M%s %s l22 0' % (wx + 11, hy - 46, wx, hy - 36), extra=stroke('#1a0c20', 1.6)))
    d.add(rrect(hx - 12, hy - 36, 24, 36, 3, '#2a1820', stroke('#1a0c20', 2)))
    d.add(ellipse(hx, hy - 34, 70, 40, d.rad('win', [(0, '#ffd86a', 0.22), (1, '#ffd86a', 0)])))


def closing_panel(name, dawn, scene, expr, words, girl_stays=True):
    """One panel: the backdrop, what the panel's scene adds (drawn behind the ghost), the ghost over its
    grave with the panel's expression, the girl where she stands until she goes in, and the words."""
    d = Doc(480, 320)
    closing_backdrop(d, dawn)
    scene(d)
    ghost(d, CLOSE_GHOST, 0, 'wait', expr)
    if girl_stays:
        girl(d, GIRL, 'wave', key='cg')
    caption(d, CLOSE_CAPTION, words, 16)
    save(name, d)


def the_win(d):
    d.add(g(plank(d, 98, 14, key='a3p'), 'translate(298 230) rotate(-8)'))
    d.add(g(vertical(14, 98, plank(d, 98, 14, key='a3q')), 'translate(372 168) rotate(62 7 49)'))
    d.add(g(puff(d, 70, 60, ('#d0f7a2', '#6ccf4a', '#2f8a26', '#1c5a16'), 'a3g', bits='stars'), 'translate(336 152)'))


def the_chase(d):
    for i, (x, s) in enumerate(((300, 28), (342, 24), (382, 27), (424, 22))):
        y = 248 - s * 1.15
        monster(d, (x, y, s, s * 1.15), 'scared', key='a4m%d' % i)
        d.add(path('M%s %s l-10 0 M%s %s l-7 0' % (n(x - 2), n(y + s * 0.5), n(x - 2), n(y + s * 0.8)),
                   extra=stroke('#ffffff', 1.2, ' opacity="0.6"')))


def the_nap(d):
    house(d)
    for i, (x, y) in enumerate(((290, 126), (302, 110), (316, 92))):
        d.add(text('z', x, y, 12 + i * 4, '#ffffff', stroke='#4a2a5e', sw=2))


def the_end(d):
    """The title over the dawn, and the ghost's two friends either side of it: the three centred under the text."""
    d.add(title('MORVANE', 240, 40, 44, '#ffe36a', '#3a1460', key='e1', doc=d))
    d.add(title('VAULTRIX', 240, 82, 36, '#b8f0ff', '#1a2a6a', key='e2', doc=d))
    d.add(text('STAGE 1 COMPLETE!', 240, 114, 18, '#ffffff', stroke='#1e1440', sw=3.4))
    gx = CLOSE_GHOST[0] + CLOSE_GHOST[2] / 2
    girl(d, (gx - 72 - 22, 176, 44, 72), 'wave', key='eg')
    monster(d, (gx + 72 - 18, 206, 36, 42), 'grin', key='em')


def closing():
    closing_panel('ani3.png', False, the_win, 'cheer', ['You did it!', 'The monsters are beaten!'])
    closing_panel('ani4.png', False, the_chase, 'happy', ['A friendly dragon chases', 'the last of them away...'])
    closing_panel('ani5.png', False, house, 'happy', ['...and the little girl', 'gets home safe.'])
    closing_panel('ani6.png', True, the_nap, 'blink', ['Dawn breaks.', 'Time for a ghostly nap!'], girl_stays=False)
    closing_panel('morvane.png', True, the_end, 'cheer', ['Thanks for playing!', 'More spooky nights soon!'],
                  girl_stays=False)


def dragon(d, box, key='dr'):
    x, y, w, h = box
    s = min(w / 170, h / 97)
    body = d.lin(key + 'b', [(0, '#c28cff'), (1, '#6a3cc8')])
    wing = d.lin(key + 'w', [(0, '#ff9ad0'), (1, '#c2457e')])
    ink = '#2a1050'
    p = []
    p.append(path('M96 52 Q120 4 160 10 Q140 22 146 34 Q128 28 126 46 Q114 40 104 58 Z', wing, stroke(ink, 2.4)))
    p.append(path('M112 62 Q140 70 150 88 Q160 92 166 84 Q160 96 146 94 Q132 80 108 74 Z', body, stroke(ink, 2.4)))
    p.append(path('M46 50 Q60 36 84 42 Q112 48 118 64 Q116 80 92 82 Q66 84 54 70 Z', body, stroke(ink, 2.4)))
    p.append(ellipse(86, 70, 22, 9, '#ffe3a8', stroke(ink, 1.6)))
    p.append(path('M72 50 Q70 20 40 10 Q58 26 50 36 Q36 30 30 44 Q46 42 56 56 Z', wing, stroke(ink, 2.4)))
    p.append(path('M20 30 Q34 18 52 26 Q60 34 54 46 Q44 56 28 52 Q10 50 8 40 Q8 34 20 30 Z', body, stroke(ink, 2.4)))
    p.append(path('M30 24 L26 10 L36 20 Z M42 23 L44 9 L49 22 Z', '#ffe3a8', stroke(ink, 1.6)))
    p.append(circle(28, 36, 5.5, '#ffffff', stroke(ink, 1.4)))
    p.append(circle(26.5, 36.5, 2.8, ink))
    p.append(path('M10 44 Q20 50 30 46', extra=stroke(ink, 2)))
    p.append(circle(13, 38, 1.4, ink))
    p.append(ellipse(38, 44, 4, 2.4, '#ff8fb1', ' opacity="0.7"'))
    p.append(path('M70 80 L66 92 M92 82 L94 94', extra=stroke(ink, 4)))
    d.add(g(p, 'translate(%s %s) scale(%s)' % (n(x), n(y), '%.4f' % s)))


def cutscenes():
    opening()
    closing()
    d = Doc(170, 97)
    dragon(d, (0, 0, 170, 97))
    save('ani_dragon.png', d)
