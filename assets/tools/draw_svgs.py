#!/usr/bin/env python3
"""Writes every SVG source under assets/images/ and the manifest assets/images.tsv.

Run it after changing a drawing:  python3 assets/tools/draw_svgs.py
The build (scripts/build_assets.sh) only rasterises the SVG files; it does not
need Python. Each SVG's width and height are the picture's content size, and
sprite sheets keep their frames in exact cells."""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import Doc, save, written, n, g, rrect, circle, ellipse, path, stroke, text, frame, shade, ASSETS  # noqa: E402
from characters import SKINS, ghost, monster, girl, speed_lines  # noqa: E402
from pieces import plank, vertical, stone_pillar, round_stone, headstone, puff, aim_ring, aim_arrow, flare  # noqa: E402
from scenery import (sky_scene, cloud_scene, trees_scene, ground_scene, pad_glow, moon, tree,  # noqa: E402
                     grave_shapes, chapel, W2)
from cutscenes import cutscenes  # noqa: E402
from ui import (button_pair, label_face, icon, panel, title, GREEN, PURPLE, BLUE, ORANGE, RED, GREY,  # noqa: E402
                TEAL)
import math  # noqa: E402
import random  # noqa: E402

CH = 'Character/'
SS = 'Select Screen/'


# ---------------------------------------------------------------- the ghost

def ghost_sprites():
    for i in range(5):
        wait = Doc(26, 26)
        ghost(wait, (0, 0, 26, 26), i, 'wait')
        fly = Doc(26, 26)
        ghost(fly, (0, 0, 26, 26), i, 'fly', 'wee')
        menu = Doc(50, 62)
        ghost(menu, (0, 0, 50, 62), i, 'wait')
        sheet = Doc(52, 26)
        for f, expr in enumerate(('happy', 'blink')):
            sub = Doc(26, 26)
            ghost(sub, (0, 0, 26, 26), i, 'wait', expr, key='f%d' % f)
            sheet.defs.update(sub.defs)
            sheet.add(frame(26 * f, 0, 26, 26, sub.parts))
        if i == 0:
            save('ghost1-waiting.png', wait)
            save('ghost1.png', fly)
            save('menughost.png', menu)
        else:
            save(CH + 'ghost1-waiting%d.png' % (i + 1), wait)
            save(CH + 'ghost%d.png' % (i + 1), fly)
            save(CH + 'menughost_%d.png' % i, menu)
        save(CH + 'newGhost1-waiting%d.png' % (i + 1), sheet)


def skin_cards():
    for i, skin in enumerate(SKINS):
        d = Doc(113, 139)
        glow = d.rad('cardglow', [(0, '#ffffff', 0.35), (0.6, '#b9a6ff', 0.12), (1, '#b9a6ff', 0)])
        d.add(ellipse(56.5, 58, 56, 58, glow))
        ghost(d, (8, 4, 97, 104), i, 'wait', 'happy')
        d.add(rrect(8, 112, 97, 24, 12, '#1e1440', stroke('#c9a6ff', 1.6)))
        d.add(text(skin['name'], 56.5, 124, 13 if len(skin['name']) < 9 else 11.5, '#ffffff'))
        if i >= 5:
            d.add(circle(96, 15, 13, '#2a2d3a', stroke('#c4c8d6', 1.6)))
            d.add(icon('lock', 96, 15, 16, '#ffd35a', '#5a3a00', 1.4))
        save(CH + 'Select%d.png' % (i + 1), d)


# ---------------------------------------------------------------- pieces

def pieces():
    d = Doc(98, 14)
    d.add(plank(d, 98, 14, key='h', seed=2))
    save('horizontal-wood.png', d)
    d = Doc(14, 98)
    d.add(vertical(14, 98, plank(d, 98, 14, key='v', seed=5)))
    save('vertical-wood.png', d)
    d = Doc(49, 29)
    d.add(plank(d, 49, 29, heavy=True, key='hb', seed=3))
    save('horizontal-Bigwood.png', d)
    d = Doc(29, 49)
    d.add(vertical(29, 49, plank(d, 49, 29, heavy=True, key='vb', seed=8)))
    save('vertical-Bigwood.png', d)
    d = Doc(28, 58)
    d.add(stone_pillar(d, 28, 58))
    save('vertical-stone.png', d)
    d = Doc(45, 45)
    d.add(round_stone(d, 45))
    save('stone.png', d)
    d = Doc(38, 46)
    d.add(headstone(d, 38, 46))
    save('tombstone.png', d)
    d = Doc(26, 30)
    monster(d, (0, 0, 26, 30))
    save('monster.png', d)


def effects():
    for name, w, h, cols, bits in (
            ('poof.png', 80, 70, ('#ffffff', '#ecebff', '#c3bff0', '#8f8ac8'), 'dots'),
            ('brownpoof.png', 70, 60, ('#e0ad70', '#a8703a', '#6e4420', '#4a2a10'), 'splinters'),
            ('greenpoof.png', 80, 70, ('#d0f7a2', '#6ccf4a', '#2f8a26', '#1c5a16'), 'stars'),
            ('girlPoof.png', 60, 50, ('#ffe0f0', '#ff9cc8', '#e0508c', '#a8306a'), 'hearts')):
        d = Doc(w, h)
        d.add(puff(d, w, h, cols, name[:4], bits=bits))
        save(name, d)
    d = Doc(96, 96)
    d.add(aim_ring(d, 96))
    save('orb.png', d)
    d = Doc(240, 240)
    d.add(aim_arrow(d, 240))
    save('arrow.png', d)
    d = Doc(54, 54)
    d.add(flare(d, 54))
    save('blastglow.png', d)
    d = Doc(228, 156)
    d.add(pad_glow(d, 228, 156))
    save('groundlight.png', d)


# ---------------------------------------------------------------- the field

def halves(name_left, name_right, draw, h=320):
    for name, x in ((name_left, 0), (name_right, 480)):
        d = Doc(480, h, view=(x, 0, 480, h))
        d.add(draw(d))
        save(name, d)


def field():
    halves('altbackground1.png', 'altbackground2.png', lambda d: sky_scene(d, 'alt'))
    halves('background1.png', 'background2.png', lambda d: sky_scene(d, 'b'))
    halves('clouds-left.png', 'clouds-right.png', cloud_scene)
    halves('trees-left.png', 'trees-right.png', trees_scene)
    halves('ground1.png', 'ground2.png', ground_scene, h=76)


def girl_sheet():
    sheet = Doc(195, 40)
    for f, (pose, bubble) in enumerate((('stand', 'HELP!'), ('wave', 'HELP!'), ('startled', 'EEK!'))):
        sub = Doc(65, 40)
        girl(sub, (2.5, 0, 30, 40), pose, key='g%d' % f)
        # a speech bubble over the half of the picture that has no body
        bx, by = 35, 3
        sub.add(path('M%s %s h26 a3 3 0 0 1 3 3 v9 a3 3 0 0 1 -3 3 h-18 l-5 5 l1 -5 h-4 a3 3 0 0 1 -3 -3 v-9 '
                     'a3 3 0 0 1 3 -3 z' % (n(bx), n(by)), '#ffffff' if f < 2 else '#ffe3ec', stroke('#5a2a40', 0.9)))
        sub.add(text(bubble, bx + 13, by + 7.5, 7.2, '#c2185b' if f < 2 else '#d01848'))
        if f == 2:  # shock lines around her head
            sub.add(path('M5 6 l-3 -3 M8 3 l-1 -3 M27 5 l3 -3 M30 9 l4 -1', extra=stroke('#ffd35a', 1.1)))
        sheet.defs.update(sub.defs)
        sheet.add(frame(65 * f, 0, 65, 40, sub.parts))
    save('newGirl.png', sheet)


# ---------------------------------------------------------------- buttons

def pair(name, pressed_name, w, h, cols, face, **kw):
    a, b = button_pair(w, h, cols, face, **kw)
    save(name, a)
    save(pressed_name, b)


def ghost_face(label, size):
    def face(d, x, y, w, h, cols, pressed):
        ghost(d, (x + w / 2 - h * 0.3, y + 4, h * 0.6, h * 0.56), 0, 'wait', 'happy', key='bf')
        return text(label, x + w / 2, y + h * 0.8, size, '#ffffff' if not pressed else '#e4e4ee', stroke=cols[2], sw=size * 0.22)
    return face


def stage_face(d, x, y, w, h, cols, pressed):
    """A little moonlit graveyard window with the stage's name below it."""
    wx, wy, ww, wh = x + 9, y + 8, w - 18, h * 0.58
    sky = d.lin('stagesky', [(0, '#0c1438'), (1, '#4a3a86')])
    out = [rrect(wx, wy, ww, wh, 8, sky, stroke(cols[2], 1.4))]
    out.append(circle(wx + ww * 0.74, wy + wh * 0.3, 8, '#fff2c0'))
    out.append(path('M%s %s Q%s %s %s %s L%s %s L%s %s Z' % (
        n(wx + 0.7), n(wy + wh * 0.75), n(wx + ww / 2), n(wy + wh * 0.55), n(wx + ww - 0.7), n(wy + wh * 0.72),
        n(wx + ww - 0.7), n(wy + wh - 8), n(wx + 0.7), n(wy + wh - 8)), '#1e1a44'))
    out.append(path('M%s %s L%s %s Q%s %s %s %s L%s %s L%s %s Q%s %s %s %s Z' % (
        n(wx + 8), n(wy + wh - 0.7), n(wx + 8), n(wy + wh - 8), n(wx + 8), n(wy + wh - 8), n(wx + 8), n(wy + wh - 8),
        n(wx + ww - 8), n(wy + wh - 8), n(wx + ww - 8), n(wy + wh - 0.7), n(wx + ww - 8), n(wy + wh - 0.7),
        n(wx + 8), n(wy + wh - 0.7)), '#2d5a36'))
    out.append(g(headstone(d, 38, 46, key='sth'), 'translate(%s %s) scale(0.42)' % (n(wx + 14), n(wy + wh - 24))))
    out.append(g(headstone(d, 38, 46, key='sth'), 'translate(%s %s) scale(0.32)' % (n(wx + ww - 30), n(wy + wh - 20))))
    col = '#ffffff' if not pressed else '#e4e4ee'
    out.append(text('STAGE 1', x + w / 2, y + h * 0.83, 17, col, stroke=cols[2], sw=3.6))
    d.add(''.join(out))
    ghost(d, (wx + ww * 0.36, wy + wh * 0.3, 22, 22), 0, 'wait', key='sg')
    return ''


def soon_face(d, x, y, w, h, cols, pressed):
    col = '#ffffff' if not pressed else '#e4e4ee'
    return (icon('lock', x + w / 2, y + h * 0.34, 40, '#ffd35a', '#5a3a00', 2) +
            text('COMING', x + w / 2, y + h * 0.67, 15, col, stroke=cols[2], sw=3.2) +
            text('SOON', x + w / 2, y + h * 0.84, 15, col, stroke=cols[2], sw=3.2))


def buttons():
    pair('playbtn.png', 'playbtn-over.png', 146, 116, GREEN,
         label_face('PLAY', 30, 'play', 50, 'column'), radius=22, key='play')
    pair('menuofbtn.png', 'menuofbtn-over.png', 118, 88, BLUE,
         label_face('SCORES', 17, 'trophy', 38, 'column'), radius=18, key='of')
    pair(SS + 'SelectCharacter_bt.png', SS + 'SelectCharacter_Push_bt.png', 135, 89, PURPLE,
         ghost_face('CHARACTERS', 14), radius=18, key='sc')
    pair('level1btn.png', 'level1btn-over.png', 114, 114, TEAL, stage_face, radius=16, key='l1')
    pair('comingSoonbtn.png', 'comingSoonbtn-over.png', 114, 114, GREY, soon_face, radius=16, key='cs')
    pair('closebtn.png', 'closebtn-over.png', 44, 44, RED,
         lambda d, x, y, w, h, c, p: icon('close', x + w / 2, y + h / 2, 22, '#ffffff' if not p else '#e4e4ee', c[2], 2),
         shape='circle', key='cl')
    for name, cols, ic, lab in (('menubtn', BLUE, 'home', 'MENU'), ('restartbtn', ORANGE, 'restart', 'RESTART'),
                                ('nextlevelbtn', GREEN, 'next', 'NEXT')):
        pair(name + '.png', name + '-over.png', 60, 60, cols,
             label_face(lab, 10 if lab != 'RESTART' else 8.6, ic, 26, 'column'), shape='circle', key=name)
    pair('pausebtn.png', 'pausebtn-over.png', 44, 44, PURPLE,
         label_face('PAUSE', 7, 'pause', 18, 'column'), shape='circle', key='pa')
    pair('pausemenubtn.png', 'pausemenubtn-over.png', 44, 44, BLUE,
         label_face('MENU', 7.4, 'home', 19, 'column'), shape='circle', key='pm')
    fb = ('#8aa8ff', '#3a5cc8', '#101f5a')
    pair('facebookbtn.png', 'facebookbtn-over.png', 302, 40, fb,
         label_face('SHARE YOUR SCORE ON FACEBOOK', 14), radius=12, key='fb')
    pair(SS + 'L_Bt.png', SS + 'L_Push_Bt.png', 64, 94, PURPLE,
         lambda d, x, y, w, h, c, p: icon('left', x + w / 2, y + h / 2, 40, '#ffffff' if not p else '#e4e4ee', c[2], 2.4),
         radius=20, key='lb')
    pair(SS + 'R_Bt.png', SS + 'R_Push_Bt.png', 64, 94, PURPLE,
         lambda d, x, y, w, h, c, p: icon('right', x + w / 2, y + h / 2, 40, '#ffffff' if not p else '#e4e4ee', c[2], 2.4),
         radius=20, key='rb')
    pair(SS + 'Main_Bt.png', SS + 'Main_Push_Bt.png', 91, 30, BLUE, label_face('MAIN', 13, 'home', 16), key='mb')
    pair(SS + 'Export_Bt.png', SS + 'Export_Push_Bt.png', 91, 30, ORANGE, label_face('EXPORT', 12, 'export', 15), key='eb')
    pair(SS + 'Select_Bt.png', SS + 'Select_Push_Bt.png', 120, 39, GREEN, label_face('SELECT', 16, 'check', 20), key='sb')

    # the grid's level tiles: an open tile (the grid writes the number and score on it) and a locked one.
    # The open tile's number sits under an arch with two rivets; its score, at y 41, on a band across the
    # tile's whole width, so that even the widest score has nothing but the plain face beside it.
    d = Doc(60, 60)
    f = d.lin('tile', [(0, '#fbf1d4'), (1, '#dcc48e')])
    trim = stroke('#b08a4a', 1, ' opacity="0.8"')
    d.add(rrect(2, 4, 56, 55, 10, '#000000', ' opacity="0.35"'))
    d.add(rrect(1.5, 1.5, 57, 55, 10, f))
    d.add('<rect x="1.5" y="31.5" width="57" height="18" fill="#b08a4a" opacity="0.16"/>')
    d.add(path('M1.5 31.5 H58.5 M1.5 49.5 H58.5', extra=trim))
    d.add(path('M5 28 V12 A7 7 0 0 1 12 5 H48 A7 7 0 0 1 55 12 V28', extra=trim))
    d.add(rrect(1.5, 1.5, 57, 55, 10, 'none', stroke('#6b4a22', 2)))
    for cx, cy in ((9, 9), (51, 9), (9, 53), (51, 53)):
        d.add(circle(cx, cy, 1.4, '#b08a4a'))
    save('stage1SelectBtn.png', d)
    d = Doc(60, 60)
    f = d.lin('tile', [(0, '#7b8094'), (1, '#474a5c')])
    d.add(rrect(2, 4, 56, 55, 10, '#000000', ' opacity="0.35"'))
    d.add(rrect(1.5, 1.5, 57, 55, 10, f, stroke('#23252f', 2)))
    d.add(rrect(5, 5, 50, 48, 7, 'none', stroke('#9ea3b6', 1, ' opacity="0.6"')))
    d.add(icon('lock', 30, 29, 30, '#d6dae6', '#2a2d3a', 1.8))
    save('stage1SelectBtn-over.png', d)


# ---------------------------------------------------------------- panels

def grade_sheet():
    d = Doc(120, 160)
    looks = [('?', ('#6a6f88', '#3a3d52'), '#20222e', '#c8ccdc'),
             ('C', ('#ffc08a', '#b8662a'), '#4a2208', '#4a2208'),
             ('B', ('#ffffff', '#9aa4ba'), '#2a3044', '#2a3044'),
             ('A', ('#fff2a0', '#e6a800'), '#5a3a00', '#5a3a00')]
    for i, (letter, (lo, hi), edge, ink) in enumerate(looks):
        sub = Doc(120, 40)
        fill = sub.lin('gp%d' % i, [(0, lo), (1, hi)])
        tails = shade(hi, 0.7)
        sub.add(path('M4 10 L30 10 L30 34 L4 34 L11 22 Z', tails, stroke(edge, 1.2)))
        sub.add(path('M116 10 L90 10 L90 34 L116 34 L109 22 Z', tails, stroke(edge, 1.2)))
        sub.add(rrect(24, 2, 72, 36, 9, fill, stroke(edge, 1.6)))
        sub.add(rrect(28, 5, 64, 12, 6, '#ffffff', ' opacity="0.35"'))
        sub.add(text(letter, 60, 20.5, 30, ink, stroke='#ffffff' if i else None, sw=1.2,
                     extra='' if i else ' opacity="0.8"'))
        if letter == 'A':
            for x in (16, 104):
                sub.add(path('M%s 15 l1.8 4 l4.4 0.5 l-3.3 3 l1 4.3 l-3.9 -2.3 l-3.9 2.3 l1 -4.3 l-3.3 -3 l4.4 -0.5 z' % n(x),
                             '#fff6c0', stroke(edge, 0.8)))
        d.defs.update(sub.defs)
        d.add(frame(0, 40 * i, 120, 40, sub.parts))
    save('grade.png', d)


def result_panels():
    for name, label, col, edge, fill, border in (
            ('youwin.png', 'YOU WIN!', '#ffe36a', '#6a3a00', ('#4a2a8e', '#22124a'), '#ffd35a'),
            ('youlose.png', 'YOU LOSE!', '#ff8a8a', '#4a0c18', ('#2e2a52', '#141228'), '#9aa0c8')):
        d = Doc(390, 154)
        d.add(panel(d, 0, 0, 390, 154, 18, key='rp', fill=fill, border=border))
        d.add(title(label, 195, 32, 34, col, edge, key='rt', doc=d))
        if name == 'youwin.png':
            ghost(d, (26, 58, 86, 82), 0, 'wait', 'cheer')
            for x, y, c in ((20, 60, '#ffd35a'), (126, 70, '#8ee85a'), (108, 140, '#ff8fb1'), (36, 136, '#7fd0ff'),
                            (350, 18, '#ffd35a'), (40, 22, '#8ee85a')):
                d.add(path('M%s %s l2 4.4 l4.8 0.6 l-3.6 3.2 l1 4.8 l-4.2 -2.6 l-4.2 2.6 l1 -4.8 l-3.6 -3.2 l4.8 -0.6 z' % (
                    n(x), n(y - 6)), c, stroke('#3a1a00', 0.6)))
        else:
            ghost(d, (26, 60, 84, 80), 0, 'wait', 'sad')
            monster(d, (336, 86, 40, 46), 'grin', look=-1, key='lm')
            for x, y in ((72, 138), (58, 146)):
                d.add(ellipse(x, y, 2.2, 3, '#7fd0ff', ' opacity="0.8"'))
        save(name, d)


def popups():
    for name, ic, head, lines in (
            (SS + 'popup1.png', 'check', 'SKIN SELECTED!', ['Your ghost is ready', 'to fly!']),
            (SS + 'popup2.png', 'lock', 'LOCKED SKIN', ["This ghost can't be", 'chosen yet. Try EXPORT!'])):
        d = Doc(231, 137)
        d.add(panel(d, 0, 0, 231, 137, 16, key='pp', border='#8ee85a' if ic == 'check' else '#ffd35a'))
        d.add(circle(38, 40, 20, '#2e9a2c' if ic == 'check' else '#6c7186', stroke('#0c0620', 2)))
        d.add(icon(ic, 38, 40, 24, '#ffffff' if ic == 'check' else '#ffd35a', '#0c0620', 1.6))
        d.add(text(head, 132, 40, 17, '#ffffff', stroke='#0c0620', sw=3))
        for i, line in enumerate(lines):
            d.add(text(line, 115.5, 80 + i * 18, 13, '#e8dcff'))
        save(name, d)


def stage_panel():
    d = Doc(328, 194)
    d.add(panel(d, 0, 0, 328, 194, 20, key='lsp'))
    d.add(title('SELECT STAGE', 170, 28, 24, '#ffe36a', '#3a1460', key='lst', doc=d))
    save('levelselection.png', d)


def skip_hint():
    d = Doc(182, 34)
    d.add(rrect(1, 1, 180, 32, 16, '#0c0620', ' opacity="0.65"' + stroke('#ffffff', 1.4, ' stroke-opacity="0.8"')))
    d.add(text('TAP TO SKIP', 80, 17, 16, '#ffffff'))
    d.add(icon('next', 150, 17, 16, '#ffd35a', '#5a3a00', 1.2))
    save('skipBtn.png', d)


# ---------------------------------------------------------------- screens

def night(d, kind='alt', dx=0, ground=True, trees=True):
    """The night field seen from x = dx: a full-screen picture, opaque to its right edge."""
    reach = max(W2, dx + d.w)
    d.add(g(sky_scene(d, kind, reach), 'translate(%s 0)' % n(-dx)))
    if trees:
        d.add(g(trees_scene(d), 'translate(%s 0)' % n(-dx)))
    if ground:
        d.add(g(ground_scene(d, reach), 'translate(%s 244)' % n(-dx)))


def loading():
    d = Doc(480, 320)
    night(d, 'alt', 480, trees=False)
    glow = d.rad('lg', [(0, '#e6f6ff', 0.7), (0.5, '#9fd8ff', 0.25), (1, '#7a8cff', 0)])
    d.add(ellipse(240, 150, 110, 90, glow))
    ghost(d, (200, 100, 80, 90), 0, 'wait', 'happy')
    d.add(text('LOADING', 232, 228, 30, '#ffffff', stroke='#1e1440', sw=5))
    for i in range(3):
        d.add(circle(304 + i * 11, 236, 3.4, '#ffd35a', stroke('#1e1440', 1.5)))
    save('loading.png', d)


def main_menu():
    d = Doc(480, 320)
    d.add(g(sky_scene(d, 'alt'), 'translate(-330 0)'))
    rnd = random.Random(3)
    d.add(tree(rnd, 36, 252, 190, 10, '#120c22', '#4a3d7a', depth=6, lean=0.15))
    d.add(tree(rnd, 452, 252, 150, 8, '#120c22', '#4a3d7a', depth=5, lean=-0.2))
    d.add(g(ground_scene(d), 'translate(-200 244)'))
    glow = d.rad('mg', [(0, '#e6f6ff', 0.6), (0.5, '#9fd8ff', 0.22), (1, '#7a8cff', 0)])
    d.add(ellipse(240, 188, 70, 60, glow))
    d.add(g(headstone(d, 38, 46, key='mt'), 'translate(392 198)'))
    d.add(g(headstone(d, 38, 46, key='mt'), 'translate(436 212) scale(0.7)'))
    monster(d, (412, 170, 26, 30), key='mm')
    monster(d, (8, 206, 30, 35), key='mm2', look=1)
    d.add(title('MORVANE', 240, 44, 50, '#ffe36a', '#3a1460', key='t1', doc=d))
    d.add(title('VAULTRIX', 240, 96, 42, '#b8f0ff', '#1a2a6a', key='t2', doc=d))
    save('mainmenu.png', d)


def skin_background():
    d = Doc(480, 320)
    night(d, 'b', 480, trees=False)
    beam = d.lin('beam', [(0, '#fff6d0', 0.32), (1, '#fff6d0', 0.02)])
    d.add(path('M212 0 L268 0 L330 255 L150 255 Z', beam))
    d.add(ellipse(240, 256, 86, 14, '#000000', ' opacity="0.35"'))
    stonef = d.lin('plinth', [(0, '#a9aec0'), (1, '#5d6275')])
    d.add(path('M170 244 L310 244 L300 262 L180 262 Z', stonef, stroke('#2b2e3c', 1.4)))
    d.add(rrect(164, 238, 152, 9, 3, '#c2c7d6', stroke('#2b2e3c', 1.4)))
    d.add(title('CHOOSE YOUR GHOST', 240, 30, 21, '#ffe36a', '#3a1460', key='cyg', doc=d))
    save(SS + 'background.png', d)


def gradient_shade():
    """The shade the opening slides off to the right: its soft side leads, see-through at its left edge and
    wholly dark from a third of the way in, the same in every row (the game tints it black)."""
    d = Doc(480, 320)
    # eases in and out; the stops want more digits than n() gives
    ramp = ''.join('<stop offset="%.4f" stop-opacity="%.4f"/>' % (k / 24, (1 - math.cos(math.pi * k / 8)) / 2)
                   for k in range(9))
    f = d.define('gs', '<linearGradient id="gs" x2="1" y2="0">%s<stop offset="1"/></linearGradient>' % ramp)
    d.add('<rect width="480" height="320" fill="%s"/>' % f)
    save('graShade.png', d)


def main():
    ghost_sprites()
    skin_cards()
    pieces()
    effects()
    field()
    girl_sheet()
    buttons()
    grade_sheet()
    result_panels()
    popups()
    stage_panel()
    skip_hint()
    loading()
    main_menu()
    skin_background()
    gradient_shade()
    cutscenes()
    rows = sorted(written)
    with open(os.path.join(ASSETS, 'images.tsv'), 'w') as fh:
        fh.write('path\twidth\theight\n')
        for p, w, h in rows:
            fh.write('%s\t%d\t%d\n' % (p, w, h))
    print('%d pictures' % len(rows))


if __name__ == '__main__':
    main()
