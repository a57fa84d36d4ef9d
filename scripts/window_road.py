"""Plays the game in a real window, the way a player does, and fails on any fault.

Starts a build of `morvane` (the sanitizer build by default) on an Xvfb display of
its own, with a fresh documents folder, and drives it with real X input (xdotool)
along one road of screens. It fails when a screen does not come in time, when the
game exits other than by its window being closed, or when a sanitizer reports
anything, at exit too. Called by scripts/window_road.sh, which says how.

A screen is told by comparing a region of the window with the game's own pictures
from the build's assets, laid out as the scene lays them out (the window is
960x640, twice the 480x320 content units, so the @2x pictures match pixel for
pixel). A region is shrunk to a small thumbnail before comparing, so that a pixel
or two of scaling or blending does not count.
"""

import argparse
import os
import random
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from PIL import Image, ImageChops, ImageStat
from Xlib import X, display, protocol
from Xlib.error import ConnectionClosedError, DisplayError, XError

WIDTH, HEIGHT = 960, 640
SCALE = 2  # window pixels per content unit
TITLE = "Morvane Vaultrix"
SANITIZER_DEFAULTS = {
    "ASAN_OPTIONS": "detect_leaks=1:halt_on_error=1:abort_on_error=1",
    "UBSAN_OPTIONS": "halt_on_error=1:print_stacktrace=1",
}
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error:|SUMMARY: \w+Sanitizer")


class RoadFailure(Exception):
    pass


# --- Pictures -------------------------------------------------------------

class Pictures:
    """The game's pictures, placed as scenes place them (content units)."""

    def __init__(self, asset_dir):
        self.dir = Path(asset_dir)
        self.cache = {}

    def load(self, name):
        if name not in self.cache:
            path = self.dir / name.replace(".png", "@2x.png")
            if not path.exists():
                path = self.dir / name
            if not path.exists():
                raise RoadFailure(f"picture {name} is not in {self.dir}")
            self.cache[name] = Image.open(path).convert("RGBA")
        return self.cache[name]

    def compose(self, layers):
        """A window-sized picture of layers, bottom first. A layer is
        (file, centre x, centre y, width, height) or ("shade", alpha)."""
        canvas = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 255))
        for layer in layers:
            if layer[0] == "shade":
                veil = Image.new("RGBA", canvas.size, (0, 0, 0, round(255 * layer[1])))
                canvas.alpha_composite(veil)
                continue
            name, cx, cy, w, h = layer
            pic = self.load(name).resize((round(w * SCALE), round(h * SCALE)), Image.BILINEAR)
            box = (round((cx - w / 2) * SCALE), round((cy - h / 2) * SCALE))
            piece = Image.new("RGBA", canvas.size, (0, 0, 0, 0))
            piece.paste(pic, box)
            canvas.alpha_composite(piece)
        return canvas.convert("RGB")


def thumbnail(picture, region):
    x0, y0, x1, y1 = (round(v * SCALE) for v in region)
    size = (max(1, (x1 - x0) // 6), max(1, (y1 - y0) // 6))
    return picture.crop((x0, y0, x1, y1)).resize(size, Image.BOX)


def distance(a, b):
    """Mean difference of two thumbnails, 0 (same) to 255, over all channels."""
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


class Look:
    """What one screen looks like in one region: any of a few reference
    pictures (a bobbing or panning picture has one per place it passes)."""

    def __init__(self, name, region, references, tolerance=10.0):
        self.name = name
        self.region = region
        self.thumbs = [thumbnail(r, region) for r in references]
        self.tolerance = tolerance

    def distance(self, shot):
        mine = thumbnail(shot, self.region)
        return min(distance(mine, t) for t in self.thumbs)


def share(picture, region, test):
    """The share of the region's pixels (content units) that pass test."""
    x0, y0, x1, y1 = (v * SCALE for v in region)
    crop = picture.crop((x0, y0, x1, y1))
    return sum(1 for p in crop.getdata() if test(p)) / (crop.width * crop.height)


class Alert:
    """The game's own alert dialog, drawn by the engine rather than from the
    game's pictures: told by its dark purple panel and yellow title in the
    middle of the window. Its buttons are found by their colours, the first
    green and the others blue, wherever the words on them put them."""

    name = "the leave alert"
    region = (130, 100, 350, 220)
    tolerance = 1.0

    @staticmethod
    def panel(p):
        r, g, b = p
        return b > r + 20 and b > g + 30 and r < 90 and 45 < b < 140

    @staticmethod
    def title(p):
        r, g, b = p
        return r > 220 and g > 190 and b < 140

    def distance(self, shot):
        if share(shot, self.region, self.panel) > 0.5 and share(shot, self.region, self.title) > 0.01:
            return 0.0
        return 100.0

    def button(self, shot, first):
        """The middle of the first (green) or the last (blue) button, in content units."""
        def green(p):
            return p[1] > 140 and p[1] > p[0] + 40 and p[1] > p[2] + 60

        def blue(p):
            return p[2] > 180 and p[2] > p[0] + 60
        test = green if first else blue
        x0, y0, x1, y1 = (v * SCALE for v in self.region)
        xs, ys = [], []
        for y in range(y0, y1, 2):
            for x in range(x0, x1, 2):
                if test(shot.getpixel((x, y))):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            raise RoadFailure(f"the {'first' if first else 'last'} button of {self.name} is not to be seen")
        return (sum(xs) / len(xs) / SCALE, sum(ys) / len(ys) / SCALE)


class Prompt:
    """The blinking "TAP TO CONTINUE": text, so it is told by its colour."""

    name = "the TAP TO CONTINUE prompt"
    region = (150, 6, 330, 30)
    colour = (249, 203, 64)

    def distance(self, shot):
        near = share(shot, self.region, lambda p: all(abs(a - b) < 40 for a, b in zip(p, self.colour)))
        return 0.0 if near > 0.03 else 100.0 * (1 - near)

    tolerance = 1.0


# --- The scenes' layouts (content units, from menus/ and levels/) ----------

class Screens:
    def __init__(self, pics):
        self.pics = pics
        self.loading = Look("the loading screen", (0, 0, 480, 320), [pics.compose([("loading.png", 240, 160, 480, 320)])])

        menu = [("mainmenu.png", 240, 160, 480, 320)]
        buttons = [
            ("Select Screen/SelectCharacter_bt.png", 133, 315 - 89 / 2, 135, 89),
            ("menuofbtn.png", 268, 315 - 88 / 2, 118, 88),
            ("playbtn.png", 378, 315 - 116 / 2, 146, 116),
        ]
        menu_in_place = pics.compose(menu + buttons)
        self.menu = Look("the main menu", (0, 0, 480, 140), [menu_in_place])
        self.characters_button = Look("the main menu's Characters button", (70, 232, 196, 312), [menu_in_place])
        self.play_button = Look("the main menu's Play button", (330, 212, 440, 310), [menu_in_place])

        panel = menu + buttons + [("shade", 0.85), ("levelselection.png", 240, 160, 328, 194)]
        self.stage_panel = Look("the level-selection panel", (110, 66, 400, 112), [pics.compose(panel)])
        self.level1_button = Look("the panel's Stage 1 button", (120, 120, 228, 230),
                                  [pics.compose(panel + [("level1btn.png", 174, 175, 114, 114)])])

        self.grid = Look("the level-select grid", (60, 0, 480, 58), [pics.compose([("background1.png", 240, 160, 480, 320)])])

        self.cutscene = Look("the opening cutscene", (0, 0, 200, 300),
                             [pics.compose([("ani1.png", x, 160, 596, 335)]) for x in range(250, 205, -10)])

        self.skin_background = [("Select Screen/background.png", 240, 160, 480, 320)]
        self.skin_screen = Look("a skin screen", (120, 0, 360, 90), [pics.compose(self.skin_background)])
        self.skins = {k: self._skin(k) for k in range(1, 9)}
        arrows = self.skin_background + [
            ("Select Screen/L_Bt.png", 48, 160, 64, 94),
            ("Select Screen/R_Bt.png", 432, 160, 64, 94),
            ("Select Screen/Select_Bt.png", 408, 0.81 * 320, 120, 39),
            ("Select Screen/Main_Bt.png", 0.13 * 480, 30, 91, 30),
        ]
        shown = pics.compose(arrows)
        self.right_button = Look("the skin screen's right arrow", (402, 115, 462, 205), [shown])
        self.left_button = Look("the skin screen's left arrow", (18, 115, 78, 205), [shown])
        self.select_button = Look("the skin screen's Select button", (350, 242, 466, 277), [shown])
        self.main_button = Look("the skin screen's Main button", (18, 16, 106, 44), [shown])
        self.popup = Look("the skin chosen popup", (140, 100, 340, 220),
                          [pics.compose(arrows + [("Select Screen/popup1.png", 240, 160, 231, 137)])])

        self.prompt = Prompt()
        self.alert = Alert()
        self.end_panels = {
            result: Look(f"the end panel ({result})", (60, 92, 420, 150),
                         [pics.compose([(f"you{result}.png", 240, 165, 390, 154)])])
            for result in ("win", "lose")
        }

    def _skin(self, k):
        rest = 0.54 * 320
        refs = [self.pics.compose(self.skin_background + [(f"Character/Select{k}.png", 240, rest + dy, 113, 139)])
                for dy in range(-5, 6)]
        return Look(f"skin screen {k}", (185, 100, 295, 250), refs)

    def level(self, backdrop):
        """The level at the launch side, its pause button shown (armed),
        paused, and playing on after a resume."""
        field = [(backdrop, 240, 160, 480, 320), ("trees-left.png", 240, 160, 480, 320),
                 ("groundlight.png", 150, 190, 228, 156), ("ground1.png", 240, 282, 480, 76)]
        pause = ("pausebtn.png", 442, 273, 44, 44)
        pause_menu = [("pausemenubtn.png", 38, 273, 44, 44), ("restartbtn.png", 95, 273, 44, 44)]
        playing = self.pics.compose(field + [pause])
        paused = self.pics.compose(field + [("shade", 0.5)] + pause_menu + [pause])
        return {
            "field": Look("the level at the launch side", (170, 180, 470, 240), [playing]),
            "armed": Look("the level's pause button (a ghost ready to fling)", (421, 252, 463, 294), [playing]),
            "paused": Look("the level's pause menu", (16, 266, 117, 295), [paused]),
            "playing": Look("the level without its pause menu", (16, 266, 117, 295), [playing]),
        }

    def end_panel_button(self, result, x):
        refs = [self.pics.compose([(f"you{result}.png", 240, 165, 390, 154), ("menubtn.png", x, 186, 60, 60)])]
        return Look("the end panel's Menu button", (x - 28, 158, x + 28, 214), refs)


# --- The game in its window -----------------------------------------------

class Session:
    def __init__(self, args, out):
        self.args = args
        self.out = out
        self.start = time.monotonic()
        self.rng = random.Random(args.seed)
        self.xvfb = self.game = self.x = None
        self.game_log = out / "game.log"
        self.shot_count = 0
        self.waiting_for = "while the road waited for its window"  # said when the game exits early

    def log(self, text):
        print(f"[{time.monotonic() - self.start:6.1f}s] {text}", flush=True)

    # Display and game.
    def open(self, documents):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=open(self.out / "xvfb.log", "w"))
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise RoadFailure(f"Xvfb did not start (see {self.out / 'xvfb.log'})")
        self.display_name = f":{number}"
        self.x = display.Display(self.display_name)

        env = dict(os.environ)
        env.update(DISPLAY=self.display_name, XDG_DATA_HOME=str(documents), SDL_VIDEODRIVER="x11",
                   SDL_AUDIODRIVER="dummy")
        env.pop("WAYLAND_DISPLAY", None)
        report = self.out / "sanitizer"
        for key, default in SANITIZER_DEFAULTS.items():
            env[key] = f"{env.get(key) or default}:log_path={report}"
        if not env.get("LSAN_OPTIONS"):
            env["LSAN_OPTIONS"] = f"suppressions={self.args.suppressions}:print_suppressions=0"
        self.game = subprocess.Popen([str(self.args.game)], env=env, stdin=subprocess.DEVNULL,
                                     stdout=open(self.game_log, "w"), stderr=subprocess.STDOUT)
        self.log(f"started {self.args.game} on display {self.display_name} (pid {self.game.pid})")
        self._wait_window()

    def _find_window(self):
        """The game's window as it is now, or None. SDL may make its window
        again when the renderer starts, so it is looked up each time."""
        for w in self.x.screen().root.query_tree().children:
            try:
                if w.get_wm_name() == TITLE and w.get_attributes().map_state == X.IsViewable:
                    return w
            except XError:  # gone between the listing and the question
                continue
        return None

    def _wait_window(self):
        size = self._ask_window(lambda w: w.get_geometry())
        if (size.width, size.height) != (WIDTH, HEIGHT):
            raise RoadFailure(f"the game's window is {size.width}x{size.height}, not {WIDTH}x{HEIGHT}")

    def _shown_window(self):
        """The game's window, waiting a moment if it is being made again."""
        deadline = time.monotonic() + self.args.timeout
        while (w := self._find_window()) is None:
            self._check_alive()
            if time.monotonic() > deadline:
                raise RoadFailure(f"the game's window was not shown for {self.args.timeout} s")
            time.sleep(0.05)
        return w

    def _ask_window(self, question):
        """Asks the game's window something, asking again if the window went
        away between being found and being asked (SDL made it again)."""
        for _ in range(20):
            try:
                return question(self._shown_window())
            except XError:
                time.sleep(0.05)
        raise RoadFailure("the game's window kept going away")

    def origin(self):
        """Where the window's top-left corner is on the screen."""
        at = self._ask_window(lambda w: w.translate_coords(self.x.screen().root, 0, 0))
        return -at.x, -at.y

    def _check_alive(self):
        code = self.game.poll()
        if code is not None:
            raise RoadFailure(f"the game exited (code {code}) {self.waiting_for}")

    def close(self):
        """Asks the window to close, as a window manager's close button does."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        window = self._shown_window()
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.x.sync()
        self.log("asked the window to close")
        try:
            code = self.game.wait(timeout=self.args.exit_timeout)
        except subprocess.TimeoutExpired:
            raise RoadFailure(f"the game did not exit within {self.args.exit_timeout} s of the close request")
        if code != 0:
            raise RoadFailure(f"the game exited with code {code} after the close request")
        self.log("the game exited with code 0")

    def shutdown(self):
        for proc in (self.game, self.xvfb):
            if proc and proc.poll() is None:
                proc.kill()
                proc.wait()
        if self.x:
            try:
                self.x.close()
            except Exception:
                pass

    # Screens.
    def screenshot(self):
        x, y = self.origin()
        raw = self.x.screen().root.get_image(x, y, WIDTH, HEIGHT, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (WIDTH, HEIGHT), raw.data, "raw", "BGRX")

    def wait(self, *looks):
        """Polls until one of the looks holds; returns it. Fails at the deadline
        naming the first look, with the last screenshot kept."""
        deadline = time.monotonic() + self.args.timeout
        best = {look.name: float("inf") for look in looks}
        self.waiting_for = f"while the road waited for {looks[0].name}"
        while True:
            self._check_alive()
            shot = self.screenshot()
            for look in looks:
                d = look.distance(shot)
                best[look.name] = min(best[look.name], d)
                if d <= look.tolerance:
                    if self.args.verbose:
                        self.log(f"  {look.name}: {d:.1f}")
                    self._keep(shot, look.name)
                    self.waiting_for = f"after {look.name} came"
                    return look
            if time.monotonic() > deadline:
                path = self.out / "failed.png"
                shot.save(path)
                closest = ", ".join(f"{n}: {d:.1f}" for n, d in best.items())
                raise RoadFailure(f"{looks[0].name} did not come within {self.args.timeout} s "
                                  f"(closest {closest}; tolerance {looks[0].tolerance}); screenshot {path}")
            time.sleep(0.05)

    def console_says(self, line):
        lines = self.game_log.read_text(errors="replace").splitlines()
        if line not in lines:
            raise RoadFailure(f'the game never printed "{line}"')

    def wait_gone(self, look):
        """Polls until the look no longer holds: the game has taken the input."""
        deadline = time.monotonic() + self.args.timeout
        self.waiting_for = f"while the road waited for {look.name} to go"
        while True:
            shot = self.screenshot()
            if look.distance(shot) > look.tolerance:
                self._keep(shot, look.name + " gone")
                return
            self._check_alive()
            if time.monotonic() > deadline:
                raise RoadFailure(f"{look.name} was still there {self.args.timeout} s after the input")
            time.sleep(0.05)

    def see(self, look, text=None):
        self.wait(look)
        self.log(text or look.name)

    def _keep(self, shot, name):
        if self.args.keep:
            self.shot_count += 1
            slug = re.sub(r"[^\w]+", "_", name)
            shot.save(self.out / f"{self.shot_count:03d}_{slug}.png")

    # Input, at content points.
    def _xdotool(self, *steps):
        if self.args.verbose:
            self.log("  xdotool " + " ".join(map(str, steps)))
        env = dict(os.environ, DISPLAY=self.display_name)
        subprocess.run(["xdotool", *map(str, steps)], env=env, check=True, timeout=30)

    def pause_a_moment(self):
        """Players press at any moment: a random wait before each press."""
        time.sleep(self.rng.uniform(0, self.args.jitter))

    def _screen_points(self, points):
        """Content points as screen pixels: scaled to the window, moved to where it is."""
        ox, oy = self.origin()
        return [(ox + round(x * SCALE), oy + round(y * SCALE)) for x, y in points]

    def click(self, x, y):
        self.pause_a_moment()
        (sx, sy), = self._screen_points([(x, y)])
        self._xdotool("mousemove", sx, sy, "sleep", 0.05, "mousedown", 1, "sleep", 0.08, "mouseup", 1)

    def key(self, name):
        self.pause_a_moment()
        self._xdotool("key", name)

    def drag(self, x0, y0, x1, y1, steps=8):
        self.pause_a_moment()
        path = [(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps) for i in range(steps + 1)]
        (sx, sy), *rest = self._screen_points(path)
        moves = []
        for px, py in rest:
            moves += ["mousemove", px, py, "sleep", 0.03]
        self._xdotool("mousemove", sx, sy, "sleep", 0.05, "mousedown", 1, "sleep", 0.05, *moves, "mouseup", 1)

    # Logs.
    def sanitizer_reports(self):
        found = []
        for path in sorted(self.out.glob("sanitizer*")):
            if path.stat().st_size:
                found.append(path)
        if self.game_log.exists() and SANITIZER_REPORT.search(self.game_log.read_text(errors="replace")):
            found.append(self.game_log)
        return found


# --- Roads ----------------------------------------------------------------

GHOST = (150, 195)          # the ghost at the launch point
WINNING_RELEASE = (63, 249)  # level 1's first winning shot (tests/fixtures/winning_shots.tsv)
WEAK_RELEASE = (140, 200)    # the ghost drops to the ground in front of the pad
TAP = (240, 160)


def to_menu(s, sc):
    s.see(sc.loading)
    s.see(sc.menu)


def menu_to_grid(s, sc):
    s.wait(sc.play_button)
    s.click(378, 257)
    s.see(sc.stage_panel, "Play: the level-selection panel")
    s.wait(sc.level1_button)
    s.click(174, 175)
    s.see(sc.grid, "Stage 1: the level-select grid")


def on_skin(s, sc, k):
    s.wait(sc.skin_screen)
    s.see(sc.skins[k])


def arrow(s, sc, look, x, k):
    s.wait(look)
    s.click(x, 160)
    on_skin(s, sc, k)


def right_of(k):
    return k % 8 + 1


def left_of(k):
    return (k - 2) % 8 + 1


def menu_to_skins(s, sc):
    s.wait(sc.characters_button)
    s.click(133, 270)
    on_skin(s, sc, 1)


def play_level(s, sc, level, release):
    """Flings the ghost; returns at the next ready ghost or at the end panel."""
    s.wait(level["armed"])
    s.drag(*GHOST, *release)
    s.wait_gone(level["armed"])
    came = s.wait(sc.prompt, level["armed"], *sc.end_panels.values())
    if came is sc.prompt:
        s.log("a shot; TAP TO CONTINUE")
        s.click(*TAP)
        s.wait_gone(sc.prompt)
        came = s.wait(level["armed"], *sc.end_panels.values())
    return came


def ask_to_leave(s, sc):
    """The pause menu's button, from a paused level: the leave alert comes."""
    s.click(38, 273)
    s.see(sc.alert, "Menu: the leave alert")


def answer_alert(s, sc, first):
    """A click on the alert's first (Yes) or last (Cancel) button; it goes."""
    s.click(*sc.alert.button(s.screenshot(), first))
    s.wait_gone(sc.alert)


def road_main(s, sc):
    to_menu(s, sc)
    menu_to_skins(s, sc)
    k = 1
    for _ in range(9):  # all eight and round to skin 2
        k = right_of(k)
        arrow(s, sc, sc.right_button, 432, k)
    s.wait(sc.select_button)
    s.click(408, 259)
    s.see(sc.popup, "Select: skin 2 chosen")
    s.see(sc.menu)

    menu_to_grid(s, sc)
    s.click(80, 92)
    s.see(sc.loading)
    s.see(sc.cutscene)
    s.click(*TAP)
    s.see(sc.loading, "skipped: the loading screen")
    level = sc.level("altbackground1.png")
    s.see(level["field"], "level 1")

    came = play_level(s, sc, level, WEAK_RELEASE)
    if came is not level["armed"]:
        raise RoadFailure(f"a weak first shot should leave level 1 going, but {came.name} came")
    s.log("the next ghost is ready")
    s.click(442, 273)
    s.see(level["paused"], "paused")
    ask_to_leave(s, sc)
    answer_alert(s, sc, first=False)
    s.see(level["paused"], "Cancel: still paused")
    ask_to_leave(s, sc)
    s.key("Escape")
    s.wait_gone(sc.alert)
    s.see(level["paused"], "Escape: still paused")
    s.click(442, 273)
    s.wait(level["playing"])
    s.see(level["armed"], "resumed")
    s.click(442, 273)
    s.see(level["paused"], "paused")
    s.click(95, 273)
    s.see(sc.loading, "restart: the loading screen")
    s.see(level["field"], "level 1 again")

    for shot in range(1, 6):
        came = play_level(s, sc, level, WINNING_RELEASE)
        if came in sc.end_panels.values():
            break
    else:
        raise RoadFailure("the level did not end after its four shots")
    result = "win" if came is sc.end_panels["win"] else "lose"
    s.log(f"{came.name} after {shot} shot(s)")
    menu_x = 227 if result == "win" else 266
    s.wait(sc.end_panel_button(result, menu_x))
    s.click(menu_x, 186)
    to_menu(s, sc)

    # A level again (the next one when this one was won), left by the alert's Yes.
    menu_to_grid(s, sc)
    if result == "win":
        s.click(160, 92)
    else:
        s.click(80, 92)
        s.see(sc.cutscene)
        s.click(*TAP)
    s.see(sc.loading)
    s.see(level["field"], "level 2" if result == "win" else "level 1")
    s.wait(level["armed"])
    s.click(442, 273)
    s.see(level["paused"], "paused")
    ask_to_leave(s, sc)
    answer_alert(s, sc, first=True)
    to_menu(s, sc)


def road_skins(s, sc):
    to_menu(s, sc)
    menu_to_skins(s, sc)
    k = 1
    for _ in range(8):
        k = right_of(k)
        arrow(s, sc, sc.right_button, 432, k)
    for _ in range(8):
        k = left_of(k)
        arrow(s, sc, sc.left_button, 48, k)
    for step in range(8):  # back and forth
        if step % 2:
            k = left_of(k)
            arrow(s, sc, sc.left_button, 48, k)
        else:
            k = right_of(k)
            arrow(s, sc, sc.right_button, 432, k)
    s.wait(sc.main_button)
    s.click(62, 30)
    s.see(sc.menu)


def road_grid15(s, sc):
    to_menu(s, sc)
    menu_to_grid(s, sc)
    s.click(400, 252)
    s.see(sc.loading, "level 15: the loading screen")
    level = sc.level("background1.png")
    s.wait(level["field"])
    s.see(level["armed"], "level 15")
    s.console_says("currentLevel: 15")  # levels 8 to 15 share their pictures


def fill_store(documents, rows):
    """The score store as the game keeps it, with `rows` levels open."""
    folder = documents / "Morvane" / "Vaultrix"
    folder.mkdir(parents=True)
    db = sqlite3.connect(folder / "gameScores.db3")
    with db:
        db.execute("CREATE TABLE scores (id INTEGER PRIMARY KEY, highscore)")
        db.executemany("INSERT INTO scores (id, highscore) VALUES (?, '0')", [(i,) for i in range(1, rows + 1)])
    db.close()


ROADS = {
    "main": (road_main, 0),
    "skins": (road_skins, 0),
    "grid15": (road_grid15, 15),
}


def run_many(args):
    """Plays the road args.runs times, args.jobs at once, each in a process of
    its own with its own display, seed and folder; returns how many failed."""
    out = args.out or Path(tempfile.mkdtemp(prefix="morvane-window-runs-"))
    out.mkdir(parents=True, exist_ok=True)
    common = [args.road, "--game", args.game, "--suppressions", args.suppressions, "--timeout", args.timeout,
              "--exit-timeout", args.exit_timeout, "--jitter", args.jitter]
    if args.assets:
        common += ["--assets", args.assets]
    if args.keep:
        common.append("--keep")
    pending = list(range(1, args.runs + 1))
    running = {}
    failed = []
    start = time.monotonic()
    while pending or running:
        while pending and len(running) < args.jobs:
            i = pending.pop(0)
            folder = out / f"run-{i:03d}"
            seed = args.seed + i
            log = open(out / f"run-{i:03d}.log", "w")
            cmd = [sys.executable, __file__, *map(str, common), "--seed", str(seed), "--out", str(folder)]
            running[i] = (subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT), folder, log, seed)
        for i, (proc, folder, log, seed) in list(running.items()):
            if proc.poll() is None:
                continue
            log.close()
            del running[i]
            if proc.returncode:
                failed.append(i)
                print(f"run {i} FAILED (seed {seed}): see {log.name}", flush=True)
                for line in Path(log.name).read_text(errors="replace").splitlines():
                    if "FAILED" in line or "ERROR: " in line or "SUMMARY: " in line:
                        print("    " + line, flush=True)
            else:
                print(f"run {i} passed (seed {seed})", flush=True)
                if not args.keep:
                    shutil.rmtree(folder, ignore_errors=True)
        time.sleep(0.2)
    print(f"window road '{args.road}': {args.runs - len(failed)} of {args.runs} runs passed, {len(failed)} failed, "
          f"in {time.monotonic() - start:.0f} s; logs in {out}", flush=True)
    return len(failed)


def main():
    root = Path(__file__).resolve().parent.parent
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("road", nargs="?", default="main", choices=sorted(ROADS))
    p.add_argument("--game", type=Path, default=root / "build-asan" / "morvane")
    p.add_argument("--assets", type=Path, help="the game's pictures (default: assets beside the game)")
    p.add_argument("--suppressions", type=Path, default=root / "scripts" / "lsan.supp")
    p.add_argument("--timeout", type=float, default=30, help="seconds a screen may take to come")
    p.add_argument("--exit-timeout", type=float, default=60, help="seconds the game may take to exit")
    p.add_argument("--jitter", type=float, default=0.5, help="most seconds to wait at random before a press")
    p.add_argument("--seed", type=int, default=None)
    p.add_argument("--out", type=Path, help="folder for logs and screenshots (default: a new temporary one)")
    p.add_argument("--keep", action="store_true", help="keep the folder, with a screenshot of every screen")
    p.add_argument("-v", "--verbose", action="store_true")
    p.add_argument("--runs", type=int, default=1, help="play the road this many times (seeds follow --seed)")
    p.add_argument("--jobs", type=int, default=1, help="runs at once, each on a display of its own")
    args = p.parse_args()
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1 << 30)
    if not args.game.exists():
        sys.exit(f"window road: no {args.game}; build it first (the sanitizer section of scripts/test.sh)")
    if args.runs > 1:
        return 1 if run_many(args) else 0
    assets = args.assets or args.game.parent / "assets"

    out = args.out or Path(tempfile.mkdtemp(prefix="morvane-window-"))
    out.mkdir(parents=True, exist_ok=True)
    documents = Path(tempfile.mkdtemp(prefix="documents-", dir=out))
    road, rows = ROADS[args.road]
    if rows:
        fill_store(documents, rows)

    s = Session(args, out)
    s.log(f"window road '{args.road}', seed {args.seed}, logs in {out}")
    failure = None
    try:
        screens = Screens(Pictures(assets))
        s.open(documents)
        road(s, screens)
        s.close()
    except RoadFailure as e:
        failure = str(e)
    except (OSError, subprocess.SubprocessError, XError, DisplayError, ConnectionClosedError) as e:
        failure = f"the road could not go on: {e!r}"
    finally:
        s.shutdown()
    reports = s.sanitizer_reports()
    if reports:
        failure = (failure + "; " if failure else "") + "sanitizer report in " + ", ".join(map(str, reports))
        for path in reports:
            print(path.read_text(errors="replace")[-6000:], file=sys.stderr)
    if failure:
        print(f"window road '{args.road}' FAILED (seed {args.seed}): {failure}", file=sys.stderr)
        print(f"logs and screenshots kept in {out}; the game's last lines:", file=sys.stderr)
        if s.game_log.exists():
            print("".join(s.game_log.read_text(errors="replace").splitlines(True)[-25:]), file=sys.stderr)
        return 1
    s.log(f"window road '{args.road}' passed")
    if not args.keep and not args.out:
        shutil.rmtree(out, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
