#!/usr/bin/env python3
"""Plays the windowed game under a virtual X server of its own and takes screenshots between
taps, as a player would see the screens.

usage: scripts/screenshots.py SAVE WIDTHxHEIGHT PREFIX ACTION...

SAVE is the save file the run plays on (PIXLING_SAVE; make one at a given stage with
`pixling --import-save`, its language under "language"). The window takes the whole virtual
screen, so 720x1280 shows the game full size and 1280x720 letter-boxed. Actions, in order:

  wait:S               let S seconds of real time pass
  tap:X,Y              tap at X,Y in the game's own 720x1280 pixels, from the top left
  drag:X1,Y1,X2,Y2     press at the first point, move to the second and let go there
  key:NAME             press a key (xdotool's names: Escape is the back key)
  shot:NAME            write PREFIX-NAME.png, the whole screen

Example: the battle screen and the collection, in a wide window:
  scripts/screenshots.py /tmp/save.db 1280x720 /tmp/shot wait:7 shot:battle tap:45,224 shot:collection

Needs Xvfb, xdotool and ImageMagick's import (deps/debian.txt)."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GAME = os.path.join(ROOT, "build", "release", "src", "app", "pixling")
LOGICAL = (720, 1280)


def main(argv):
    if len(argv) < 4:
        raise SystemExit(__doc__)
    save, size, prefix, actions = argv[0], argv[1], argv[2], argv[3:]
    width, height = map(int, size.split("x"))
    home = tempfile.mkdtemp(prefix="pixling-shots-")
    # The server picks a free display itself and names it, so runs side by side never share one.
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", f"{width}x{height}x24",
                             "-nolisten", "tcp"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True)
    display = ":" + xvfb.stdout.readline().strip()
    env = dict(os.environ, PIXLING_SAVE=save, DISPLAY=display,
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CONFIG_HOME=os.path.join(home, "config"))
    game = None
    try:
        with open(prefix + ".log", "w") as log:
            game = subprocess.Popen([GAME, "--offline", "--frames", "1000000"], env=env, stdout=log,
                                    stderr=log)

        def xdo(*args):
            return subprocess.run(["xdotool", *args], env=env, capture_output=True,
                                  text=True).stdout.strip()

        window = ""
        for _ in range(300):  # a loaded machine may take a while to open it
            window = xdo("search", "--name", "pixling").split("\n")[0]
            if window:
                break
            time.sleep(0.1)
        if not window:
            raise SystemExit("the game's window did not open (see " + prefix + ".log)")
        xdo("windowmove", window, "0", "0")
        xdo("windowsize", window, str(width), str(height))
        time.sleep(0.5)
        # The letter-boxed game's pixels in the window.
        scale = min(width / LOGICAL[0], height / LOGICAL[1])
        left, top = (width - LOGICAL[0] * scale) / 2, (height - LOGICAL[1] * scale) / 2

        def at(x, y):
            return str(int(left + float(x) * scale)), str(int(top + float(y) * scale))

        for action in actions:
            kind, _, arg = action.partition(":")
            if kind == "wait":
                time.sleep(float(arg))
            elif kind == "tap":
                xdo("mousemove", "--window", window, *at(*arg.split(",")))
                time.sleep(0.05)
                xdo("click", "1")
                time.sleep(0.3)
            elif kind == "drag":
                x1, y1, x2, y2 = map(float, arg.split(","))
                xdo("mousemove", "--window", window, *at(x1, y1))
                xdo("mousedown", "1")
                for step in range(1, 11):
                    t = step / 10
                    xdo("mousemove", "--window", window, *at(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t))
                    time.sleep(0.03)
                xdo("mouseup", "1")
                time.sleep(0.3)
            elif kind == "key":
                xdo("key", "--window", window, arg)
                time.sleep(0.3)
            elif kind == "shot":
                subprocess.run(["import", "-window", "root", f"{prefix}-{arg}.png"], env=env, check=True)
            else:
                raise SystemExit("unknown action: " + action)
    finally:
        if game:
            game.terminate()
            try:
                game.wait(10)
            except subprocess.TimeoutExpired:
                game.kill()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1:])
