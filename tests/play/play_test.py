#!/usr/bin/env python3
"""Plays the real game in a real window the way a person does, and checks what the player sees.

An X server (Xvfb) shows the window, xdotool presses keys and moves and clicks the mouse, and
ImageMagick takes screenshots. The game's --trace file says once a second what it is doing (the
scene, the screen, the buttons shown and where, the local character); the test reads it to know
when the next step can start and what each step did, and clicks buttons where the trace says they
are, as a person clicks what they see.

Usage: play_test.py BUILD_DIR [--keep DIR] [--only offline|paced|fighters|car|online|settings|sandbox|shop]
"""

import argparse
import json
import math
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

WIDTH, HEIGHT = 1280, 720


class PlayFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise PlayFailure(message)


class Display:
    """A virtual X display of a phone-landscape size."""

    def __init__(self, workdir):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=open(workdir / "xvfb.log", "w"))
        os.close(write)
        number = b""
        deadline = time.time() + 10
        while time.time() < deadline and not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        check(number.strip(), "Xvfb did not start (see xvfb.log)")
        self.name = ":" + number.decode().strip()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


class Game:
    """One run of the game in the display, with its trace."""

    def __init__(self, build, display, workdir, data, args, label):
        self.display = display
        self.trace = workdir / f"{label}-trace.jsonl"
        self.workdir = workdir
        self.label = label
        env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy", RUCKUS_DATA_DIR=str(data))
        self.env = env
        self.log = open(workdir / f"{label}-game.log", "w")
        # Adverts show only where a part of the test asks for them.
        if "--ads" not in args:
            args = ["--ads", "never", *args]
        self.process = subprocess.Popen([str(build / "ruckus"), "--trace", str(self.trace), *args],
                                        env=env, stdout=self.log, stderr=subprocess.STDOUT)
        self.shots = 0
        # How far the game's clock runs behind the wall clock, as the trace shows it at the least.
        self.clock_offset = math.inf

    def last(self):
        """The newest whole line of the trace."""
        try:
            with open(self.trace, "rb") as trace:
                # A line is a few kilobytes; the tail holds the newest whole one.
                trace.seek(0, os.SEEK_END)
                trace.seek(max(0, trace.tell() - 65536))
                text = trace.read().decode(errors="replace")
        except FileNotFoundError:
            return {}
        # A line still being written has no line break yet.
        whole = [line for line in text[:text.rfind("\n") + 1].splitlines() if line.strip()]
        return json.loads(whole[-1]) if whole else {}

    def wait_for(self, what, predicate, seconds):
        """Waits until the newest trace line satisfies predicate; returns that line."""
        deadline = time.time() + seconds
        seen = None
        while time.time() < deadline:
            check(self.process.poll() is None, f"the game quit while waiting for {what} (see {self.log.name})")
            line = self.last()
            if line and line is not seen:
                seen = line
                if predicate(line):
                    return line
            time.sleep(0.05)
        raise PlayFailure(f"no {what} within {seconds} s; the game last said {json.dumps(self.last())[:600]}")

    def next_line(self, after):
        """The first trace line written after the line `after`."""
        return self.wait_for("a new trace line", lambda line: line.get("real", 0) > after.get("real", 0), 10)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True)

    def key(self, key, hold=None):
        if hold:
            self.xdotool("keydown", key)
            time.sleep(hold)
            self.xdotool("keyup", key)
        else:
            self.xdotool("key", key)

    def click(self, x, y):
        """A person's click: the button stays down for a moment, so a slow frame still sees it."""
        self.xdotool("mousemove", x, y)
        time.sleep(0.1)
        self.xdotool("mousedown", 1)
        time.sleep(0.12)
        self.xdotool("mouseup", 1)

    def type(self, text):
        self.xdotool("type", "--delay", 60, text)

    def look(self, dx, dy, steps=10):
        for _ in range(steps):
            self.xdotool("mousemove_relative", "--", dx // steps, dy // steps)
            time.sleep(0.03)

    def screenshot(self, name):
        """Saves what the screen shows and checks that it is a picture, not one flat colour."""
        self.shots += 1
        path = self.workdir / f"{self.label}-{self.shots:02d}-{name}.png"
        subprocess.run(["import", "-display", self.display.name, "-window", "root", str(path)], check=True)
        colours = int(subprocess.run(["identify", "-format", "%k", str(path)], capture_output=True, text=True,
                                     check=True).stdout.strip() or 0)
        check(colours > 50, f"{path.name} shows only {colours} colours")
        return path

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self.log.close()


def button(line, *words):
    """The shown button whose label or object name holds one of the words, in any case."""
    for shown in line.get("buttons", []):
        text = (shown.get("text", "") + " " + shown.get("name", "")).lower()
        if any(word.lower() in text for word in words):
            return shown
    return None


def press(game, what, *words, seconds=15):
    """Clicks the button once it can be pressed, as a person waits for a greyed button."""
    line = game.wait_for(f"the {what} button",
                         lambda l: (button(l, *words) or {}).get("interactable", False), seconds)
    found = button(line, *words)
    game.click(found["x"], found["y"])
    return line


def in_menu(line):
    return line.get("scene") == "MainMenu" and "main" in line.get("screen", "").lower()


def in_match(line):
    return line.get("scene") not in (None, "MainMenu") and line.get("position") is not None


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def yaw_turn(a, b):
    return abs(turn_between(a, b))


def reach_main_menu(game):
    started = time.time()
    line = game.wait_for("a screen", lambda l: l.get("scene") == "MainMenu" and l.get("buttons"), 30)
    # The first start greets the player and asks for a name.
    if button(line, "ok") is not None:
        game.screenshot("welcome")
        ok = button(line, "ok")
        fields = line.get("fields", [])
        check(fields, "the welcome panel shows no name field")
        # The panel's own field is the one next to its OK button.
        field = min(fields, key=lambda f: abs(f["x"] - ok["x"]) + abs(f["y"] - ok["y"]))
        game.click(field["x"], field["y"])
        time.sleep(0.3)
        game.type("Tester")
        game.key("Return")
        press(game, "welcome OK", "ok")
    line = game.wait_for("the main menu",
                         lambda l: in_menu(l) and button(l, "ok") is None and len(l.get("buttons", [])) >= 5, 30)
    print(f"main menu after {time.time() - started:.1f} s with {len(line['buttons'])} buttons")
    game.screenshot("main-menu")
    return line


def play_offline(build, display, workdir):
    data = workdir / "offline-data"
    data.mkdir()
    game = Game(build, display, workdir, data, [], "offline")
    try:
        reach_main_menu(game)
        press(game, "offline play", "offline")
        # The offline entry asks what to play; one step back from the team fight is the sandbox.
        game.wait_for("the offline choice", lambda l: button(l, "start") is not None, 10)
        game.screenshot("offline-choice")
        press(game, "previous mode", "previousmode")
        time.sleep(0.3)
        press(game, "start", "start")
        start = game.wait_for("the offline match", in_match, 60)
        check(start["scene"] == "TovelHouse" and not start.get("fighters"),
              f"the offline sandbox is {start['scene']} with {len(start.get('fighters', []))} fighters")
        time.sleep(1.5)
        start = game.next_line(game.last())
        game.screenshot("offline-match")

        game.key("w", hold=1.0)
        walked = game.next_line(game.next_line(start))
        moved = distance(start["position"], walked["position"])
        print(f"walked {moved:.1f} m holding W for a second")
        check(moved >= 2.0, f"holding W for a second moved the character only {moved:.2f} m")

        game.look(400, 0)
        turned = game.next_line(walked)
        print(f"the mouse turned the view by {yaw_turn(walked['yaw'], turned['yaw']):.0f} degrees")
        check(yaw_turn(walked["yaw"], turned["yaw"]) > 10.0, "moving the mouse did not turn the view")

        ammo = turned.get("ammo")
        check(ammo is not None, "the character holds no gun with ammunition")
        game.click(WIDTH // 2, HEIGHT // 2)
        fired = game.wait_for("a shot", lambda l: l.get("ammo") is not None and l["ammo"] < ammo, 10)
        print(f"a click fired: ammunition {ammo} -> {fired['ammo']}")

        # A chat line from the keyboard: T opens the field and frees the pointer, the keys type
        # (and neither walk nor shoot), Return sends, and the line shows in the chat labels.
        game.key("t")
        typing = game.wait_for("the chat field", lambda l: l.get("pointer") == "free" and l.get("fields"), 10)
        game.type("ready when you are")
        time.sleep(0.5)
        typed = game.next_line(game.last())
        check(any(f["name"] == "ChatField" for f in typed.get("fields", [])), "the chat field closed while typing")
        game.screenshot("chat-typing")
        check(distance(typing["position"], typed["position"]) < 0.2, "the keys typed into the chat moved the player")
        check(typed.get("ammo") == typing.get("ammo"), "the keys typed into the chat fired")
        game.key("Return")
        said = game.wait_for("the chat line",
                             lambda l: any(t.endswith(" : ready when you are") for t in l.get("chat", [])), 10)
        print(f"the chat shows {said['chat']}")
        check(not said.get("fields"), "the chat field stays open after Return")
        game.screenshot("chat")
        game.wait_for("the pointer held again", lambda l: l.get("pointer") == "held", 10)

        game.key("Escape")
        game.wait_for("the pause window", lambda l: button(l, "continue") and button(l, "menu"), 10)
        game.screenshot("pause")
        press(game, "menu", "menu")
        game.wait_for("the main menu again", in_menu, 30)
        game.screenshot("back-in-menu")
    finally:
        game.stop()


def field_with(line, text):
    """The shown text field that holds exactly this text."""
    return next((f for f in line.get("fields", []) if f.get("text") == text), None)


def open_settings(game):
    press(game, "settings", "settings")
    return game.wait_for("the settings screen", lambda l: "settings" in l.get("screen", "").lower(), 15)


def play_settings(build, display, workdir):
    """The field of view set on the settings screen is still set after a restart."""
    data = workdir / "settings-data"
    data.mkdir()
    game = Game(build, display, workdir, data, [], "settings")
    try:
        reach_main_menu(game)
        line = open_settings(game)
        line = game.wait_for("the stored field of view", lambda l: field_with(l, "65") is not None, 10)
        fov = field_with(line, "65")
        game.click(fov["x"], fov["y"])
        # The keyboard opens with the field's text; a slow frame may come before it takes keys.
        time.sleep(1.0)
        for _ in range(3):
            game.key("BackSpace")
            time.sleep(0.3)
        game.type("90")
        time.sleep(0.5)
        game.key("Return")
        game.wait_for("the new field of view", lambda l: field_with(l, "90") is not None, 10)
        game.screenshot("settings")
        press(game, "back", "back")
        game.wait_for("the main menu after the settings", in_menu, 15)
    finally:
        game.stop()
    game = Game(build, display, workdir, data, [], "settings-again")
    try:
        reach_main_menu(game)
        open_settings(game)
        line = game.wait_for("the field of view kept over a restart", lambda l: field_with(l, "90") is not None, 10)
        print(f"after a restart the field of view reads {field_with(line, '90')['text']}")
        game.screenshot("settings-again")
    finally:
        game.stop()


def play_paced(build, display, workdir):
    """A window held near 20 frames per second keeps game time with the wall clock."""
    data = workdir / "paced-data"
    data.mkdir()
    game = Game(build, display, workdir, data, ["--mode", "TeamFight", "--team", "A", "--max-fps", "20"], "paced")
    try:
        first = game.next_line(game.wait_for("the match", in_match, 60))
        last = game.wait_for("ten seconds of play", lambda l: l["real"] - first["real"] >= 10.0, 30)
        real = last["real"] - first["real"]
        played = last["game"] - first["game"]
        drift = abs(played - real) / real
        print(f"at {last['fps']:.0f} frames per second: {played:.2f} s of game time in {real:.2f} s ({drift:.1%} apart)")
        # Below 10 frames per second every frame would be a stall that the game caps on purpose.
        check(10.0 <= last["fps"] <= 21.0,
              f"the window was not held at or below 20 frames per second, above 10 ({last['fps']:.1f})")
        check(drift <= 0.02, f"game time drifted {drift:.1%} from the wall clock at 20 frames per second")
    finally:
        game.stop()


def bearing(source, target):
    """The yaw in degrees that faces from source to target: 0 along +z, 90 along +x."""
    return math.degrees(math.atan2(target[0] - source[0], target[2] - source[2]))


def turn_between(a, b):
    """The short way from yaw a to yaw b, in degrees."""
    return (b - a + 180.0) % 360.0 - 180.0


EYE_HEIGHT, CHEST_HEIGHT = 1.6, 1.2


def view_yaw(line):
    """Where the view looks across; the body turns after it."""
    return line.get("viewYaw", line.get("yaw"))


def aim_point(fighter, previous, lead):
    """Where a fighter's chest will be after lead seconds, going on as it went since its last line."""
    position = fighter["position"]
    if previous is not None and fighter["real"] > previous["real"]:
        seconds = fighter["real"] - previous["real"]
        position = [p + (p - q) / seconds * lead for p, q in zip(position, previous["position"])]
    return [position[0], position[1] + CHEST_HEIGHT, position[2]]


def settled(game, line, since):
    """The first trace line after `line` from a frame that began after the wall-clock time `since`,
    so that it shows what the input sent before then did."""
    while True:
        line = game.next_line(line)
        game.clock_offset = min(game.clock_offset, time.time() - line["real"])
        frame = 1.0 / max(line.get("fps") or 10.0, 1.0)
        if line["real"] + game.clock_offset - frame > since:
            return line


def play_fighters(build, display, workdir):
    """An offline team fight with four computer fighters, chosen at the main menu's offline entry:
    they find and shoot the player, and the player, with the shotgun in hand and automatic fire
    switched on, turning with the mouse onto the nearest enemy's chest, kills one."""
    data = workdir / "fighters-data"
    data.mkdir()
    game = Game(build, display, workdir, data, ["--trace-every", "0.1"], "fighters")
    try:
        # The offline entry: a team fight in Dust, one fighter fewer than the five offered, easy.
        reach_main_menu(game)
        press(game, "offline play", "offline")
        game.wait_for("the offline choice", lambda l: button(l, "start") is not None, 10)
        press(game, "fewer fighters", "fewerfighters")
        time.sleep(0.3)
        press(game, "easier fighters", "previousdifficulty")
        time.sleep(0.3)
        game.screenshot("fighters-chosen")
        press(game, "start", "start")
        press(game, "join team", "join", seconds=60)
        start = game.wait_for("four fighters", lambda l: in_match(l) and len(l.get("fighters", [])) >= 4, 60)
        time.sleep(1.0)
        check(len(game.last().get("fighters", [])) == 4,
              f"the match has {len(game.last().get('fighters', []))} fighters, not the four chosen")
        check(start["scene"] == "Dust", f"the team fight is in {start['scene']}, not Dust")
        # The fighters come close: the shotgun, the second weapon of the list, is the gun for it.
        game.key("2")
        start = game.wait_for("the shotgun in hand", lambda l: l.get("weapon") == "CopSG", 10)
        # Automatic fire on, as most players on a phone have it: the gun fires while an enemy is
        # in the sights.
        switch = toggle(start, "AutoFire")
        check(switch is not None and not switch["on"], "no automatic-fire switch, or it is already on")
        free_press(game, switch["x"], switch["y"])
        start = game.wait_for("automatic fire on", lambda l: (toggle(l, "AutoFire") or {}).get("on"), 10)
        # How far the view turns for a pixel of mouse, across and up and down, as a person gets
        # the feel of it.
        before = game.next_line(start)
        game.look(300, 60)
        time.sleep(0.3)
        after = game.next_line(game.next_line(before))
        gain = turn_between(view_yaw(before), view_yaw(after)) / 300.0
        pitch_gain = (after["pitch"] - before["pitch"]) / 60.0
        print(f"the view turns {gain:.3f} degrees across and {pitch_gain:.3f} up and down per pixel")
        check(abs(gain) > 0.01 and abs(pitch_gain) > 0.01, "the mouse does not turn the view")
        full = after.get("health") or 0
        shot_at = False
        numbers_seen = False
        line = after
        seen = {}
        target = None
        walking = None
        deadline = time.time() + 60
        while time.time() < deadline and (not shot_at or (line.get("kills") or 0) < 1):
            line = game.next_line(line)
            shot_at = shot_at or (line.get("health") or 0) < full or (line.get("deaths") or 0) > 0
            numbers_seen = numbers_seen or (line.get("damageNumbers") or 0) > 0
            previous, seen = seen, {f["name"]: dict(f, real=line["real"]) for f in line.get("fighters", [])}
            if button(line, "continue") is not None:
                found = button(line, "continue")
                game.click(found["x"], found["y"])
                continue
            enemies = [f for f in line.get("fighters", []) if f["team"] != line.get("team") and f["health"] > 0]
            if not enemies or line.get("position") is None:
                continue
            me = line["position"]
            nearest = min(enemies, key=lambda f: distance(me, f["position"]))
            # Of the enemies about as near as the nearest, one no team mate stands beside (a mate
            # there is about to take the kill), the most hurt of those: one more hit may finish it.
            near = [f for f in enemies if distance(me, f["position"]) <= 1.5 * distance(me, nearest["position"]) + 2.0]
            mates = [f["position"] for f in line.get("fighters", []) if f["team"] == line.get("team") and f["health"] > 0]

            def crowded(fighter):
                return sum(1 for mate in mates if distance(mate, fighter["position"]) < 8.0)

            weakest = min(near, key=lambda f: (crowded(f), f["health"]))
            # Keep on the enemy in the sights unless it moved off or another is plainly weaker.
            kept = next((f for f in near if f["name"] == target), None)
            if kept is None or (crowded(weakest), weakest["health"] + 20) < (crowded(kept), kept["health"]):
                kept = weakest
            target = kept["name"]
            chest = aim_point(seen[target], previous.get(target), 0.3)
            eye = line.get("eye") or [me[0], me[1] + EYE_HEIGHT, me[2]]
            across = math.hypot(chest[0] - eye[0], chest[2] - eye[2])
            turn = turn_between(view_yaw(line), bearing(eye, chest))
            tilt = -math.degrees(math.atan2(chest[1] - eye[1], across)) - line["pitch"]
            # The shotgun's pellets spread: from ten metres one or two of the five hit, from five
            # nearly all. Nearer still, an enemy circling the player is hard to follow. The player
            # walks in shooting to about five metres, and backs off from one that comes too close.
            step = "w" if across > 6.0 else "s" if across < 3.0 else None
            if step != walking:
                if walking:
                    game.xdotool("keyup", walking)
                if step:
                    game.xdotool("keydown", step)
                walking = step
            # Far off, most of the way at once and the rest on the next look, as a hand does without
            # overshooting. Close by, an enemy circling the player crosses the view faster than a
            # cautious hand follows: the whole turn at once, onto where it is going.
            close = across < 8.0
            share = 1.0 if close else 0.7
            game.look(int(share * turn / gain), int(share * tilt / pitch_gain), steps=2)
            # The next look starts from the view this one reached: a line of a frame begun after it.
            line = settled(game, line, time.time())
            if not game.shots:
                game.screenshot("fighters")
        if walking:
            game.xdotool("keyup", walking)
        print(f"shot at: {shot_at}; the player killed {line.get('kills')} fighters, died {line.get('deaths')} times")
        check(shot_at, "no fighter shot at the player in a minute")
        check((line.get("kills") or 0) >= 1, "the player's shots killed no fighter in a minute")
        check(numbers_seen, "the player's hits showed no damage numbers")
        game.screenshot("fighters-after")
    finally:
        game.stop()


def vehicle(line, name):
    return next((v for v in line.get("vehicles", []) if v["name"] == name), None)


def pad(line, *words):
    """The hold-down pad shown (a pedal, a steering button) whose label or name holds a word."""
    for shown in line.get("pads", []):
        text = (shown.get("text", "") + " " + shown.get("name", "")).lower()
        if any(word.lower() in text for word in words):
            return shown
    return None


def toggle(line, name):
    """The switch shown whose name holds a word."""
    return next((shown for shown in line.get("toggles", []) if name.lower() in shown["name"].lower()), None)


def free_press(game, x, y, hold=None):
    """A press on the interface while playing: Left Alt frees the held pointer, as a player does."""
    game.xdotool("keydown", "Alt_L")
    time.sleep(1.0)
    game.xdotool("mousemove", x, y)
    time.sleep(0.6)
    game.xdotool("mousedown", 1)
    time.sleep(hold or 0.5)
    game.xdotool("mouseup", 1)
    time.sleep(0.5)
    game.xdotool("keyup", "Alt_L")


def play_car(build, display, workdir):
    """A player walks to the jeep in the city, gets in with the button, holds the gas pedal for two
    seconds, fires the jeep's gun, gets out with the button, then drives it again with the keyboard
    (E, S, E)."""
    data = workdir / "car-data"
    data.mkdir()
    args = ["--map", "City", "--mode", "PvPsandbox", "--fighters", "0"]
    game = Game(build, display, workdir, data, args, "car")
    try:
        line = walk_up_to(game, "Jeep")
        print(f"the get-in button is shown {distance(line['position'], vehicle(line, 'Jeep')['position']):.1f} m "
              "from the jeep")
        game.screenshot("get-in-offered")
        found = button(line, "get in")
        free_press(game, found["x"], found["y"])
        seated = game.wait_for("the player in the jeep", lambda l: l.get("seated") and pad(l, "gas"), 10)
        time.sleep(1.0)
        game.screenshot("in-the-jeep")
        gas = pad(seated, "gas")
        parked = vehicle(seated, "Jeep")["position"]
        free_press(game, gas["x"], gas["y"], hold=2.0)
        driven = game.next_line(game.next_line(seated))
        moved = distance(parked, vehicle(driven, "Jeep")["position"])
        print(f"two seconds on the gas pedal drove the jeep {moved:.1f} m")
        check(moved >= 10.0, f"two seconds on the gas pedal moved the jeep only {moved:.1f} m")
        game.screenshot("driving")
        fire = pad(driven, "fire")
        check(fire is not None, "the jeep's panel shows no fire button")
        belt = vehicle(driven, "Jeep")["gunAmmo"]
        free_press(game, fire["x"], fire["y"], hold=1.0)
        fired = belt - vehicle(game.next_line(game.next_line(driven)), "Jeep")["gunAmmo"]
        print(f"a second on the fire button fired {fired} rounds from the jeep's gun")
        check(fired >= 5, f"a second on the fire button fired only {fired} rounds")
        leave = button(driven, "get out")
        check(leave is not None, "the car panel shows no get-out button")
        free_press(game, leave["x"], leave["y"])
        out = game.wait_for("the player on foot", lambda l: l.get("seated") is False, 10)
        jeep = vehicle(out, "Jeep")["position"]
        check(distance(out["position"], jeep) < 4.0, "the player did not get out beside the jeep")
        game.screenshot("got-out")

        # The keyboard: E gets in, W drives, E gets out.
        game.wait_for("the get-in button again", lambda l: button(l, "get in") is not None, 10)
        game.key("e")
        keyed = game.wait_for("the player in the jeep by E", lambda l: l.get("seated"), 10)
        # The jeep stands near the far wall by now: S backs it up, away from it.
        game.key("s", hold=2.0)
        rolled = game.next_line(game.next_line(keyed))
        moved = distance(vehicle(keyed, "Jeep")["position"], vehicle(rolled, "Jeep")["position"])
        print(f"holding S for 2 s backed the jeep up {moved:.1f} m")
        check(moved >= 3.0, f"holding S in the jeep moved it only {moved:.1f} m")
        game.key("e")
        game.wait_for("the player on foot after E", lambda l: l.get("seated") is False, 10)
    finally:
        game.stop()


def walk_up_to(game, name):
    """Waits for the city match, learns how far the mouse turns the view, then turns towards the
    vehicle and walks up to it until the get-in button is offered; returns that trace line."""
    start = game.wait_for(f"the {name} in the city", lambda l: in_match(l) and vehicle(l, name), 60)
    before = game.next_line(start)
    game.look(300, 0)
    after = game.next_line(game.next_line(before))
    gain = ((after["yaw"] - before["yaw"] + 180.0) % 360.0 - 180.0) / 300.0
    check(abs(gain) > 0.01, "the mouse does not turn the view")
    line = after
    deadline = time.time() + 40
    # The button offers the vehicle the player stands at: close to this one, not one left behind.
    while time.time() < deadline and (button(line, "get in") is None or
                                      distance(line["position"], vehicle(line, name)["position"]) > 4.5):
        target = vehicle(line, name)["position"]
        turn = (bearing(line["position"], target) - line["yaw"] + 180.0) % 360.0 - 180.0
        game.look(int(turn / gain), 0, steps=4)
        game.key("w", hold=0.6 if distance(line["position"], target) > 5.0 else 0.25)
        line = game.next_line(line)
    check(button(line, "get in") is not None, f"walking up to the {name} offered no get-in button")
    return line


def board(game, line, name, pad_word):
    """Presses the get-in button and waits until the player sits with the vehicle's panel up."""
    game.screenshot(f"{name.lower()}-get-in-offered")
    found = button(line, "get in")
    free_press(game, found["x"], found["y"])
    seated = game.wait_for(f"the player on the {name}", lambda l: l.get("seated") and pad(l, pad_word), 10)
    time.sleep(1.0)
    game.screenshot(f"on-the-{name.lower()}")
    return game.next_line(seated)


def get_off(game, line, name):
    leave = button(line, "get out")
    check(leave is not None, f"the {name} panel shows no get-out button")
    free_press(game, leave["x"], leave["y"])
    out = game.wait_for("the player on foot", lambda l: l.get("seated") is False, 10)
    game.screenshot(f"off-the-{name.lower()}")
    return out


def play_flight(build, display, workdir):
    """A player walks to the helicopter in the city, gets in, holds the climb button for three
    seconds (it must climb 10 m), flies forward, sinks back down and gets out; then rides the
    horse forward for two seconds and gets off."""
    data = workdir / "flight-data"
    data.mkdir()
    args = ["--map", "City", "--mode", "PvPsandbox", "--fighters", "0"]
    game = Game(build, display, workdir, data, args, "flight")
    try:
        seated = board(game, walk_up_to(game, "Heli"), "Heli", "climb")
        ground = vehicle(seated, "Heli")["position"]
        climb = pad(seated, "climb")
        free_press(game, climb["x"], climb["y"], hold=3.0)
        up = settled(game, seated, time.time())
        height = vehicle(up, "Heli")["position"][1] - ground[1]
        print(f"three seconds on the climb button lifted the helicopter {height:.1f} m")
        check(height >= 10.0, f"three seconds on the climb button lifted the helicopter only {height:.1f} m")
        game.screenshot("heli-climbed")
        game.key("w", hold=1.5)
        forward = settled(game, up, time.time())
        flown = distance(vehicle(up, "Heli")["position"], vehicle(forward, "Heli")["position"])
        print(f"holding W flew the helicopter {flown:.1f} m")
        check(flown >= 3.0, f"holding W flew the helicopter only {flown:.1f} m")
        game.screenshot("heli-forward")
        sink = pad(forward, "sink")
        free_press(game, sink["x"], sink["y"], hold=height / 5.0 + 1.5)
        landed = settled(game, forward, time.time())
        check(vehicle(landed, "Heli")["position"][1] - ground[1] < 1.0, "the sink button did not land the helicopter")
        game.screenshot("heli-landed")
        get_off(game, landed, "Heli")

        seated = board(game, walk_up_to(game, "Horse"), "Horse", "ride")
        stood = vehicle(seated, "Horse")["position"]
        ride = pad(seated, "ride")
        free_press(game, ride["x"], ride["y"], hold=2.0)
        ridden = settled(game, seated, time.time())
        moved = distance(stood, vehicle(ridden, "Horse")["position"])
        print(f"two seconds on the ride button carried the horse {moved:.1f} m")
        check(moved >= 10.0, f"two seconds on the ride button moved the horse only {moved:.1f} m")
        game.screenshot("horse-ridden")
        get_off(game, ridden, "Horse")
    finally:
        game.stop()


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def play_online(build, display, workdir):
    port = free_port()
    server_log = open(workdir / "server.log", "w")
    server = subprocess.Popen([str(build / "ruckus-server"), "--bind", "127.0.0.1", "--port", str(port)],
                              stdout=server_log, stderr=subprocess.STDOUT)
    address = f"127.0.0.1:{port}"
    data = workdir / "online-data"
    data.mkdir()
    bots = []
    game = Game(build, display, workdir, data, ["--server", address], "online")
    try:
        reach_main_menu(game)
        press(game, "team fight quick play", "team fight", "teamfight")
        game.wait_for("the online match", in_match, 60)
        coins = game.last().get("coins")
        for _ in range(2):
            bots.append(subprocess.Popen(
                [str(build / "ruckus"), "--headless", "--server", address, "--mode", "TeamFight", "--bot",
                 "--seconds", "400"], env=dict(os.environ, RUCKUS_DATA_DIR=tempfile.mkdtemp(dir=workdir)),
                stdout=open(workdir / f"bot{len(bots)}.log", "w"), stderr=subprocess.STDOUT))
        game.screenshot("online-match")

        dead = game.wait_for("the player's death", lambda l: (l.get("deaths") or 0) >= 1, 200)
        killer = game.wait_for("the killer window", lambda l: button(l, "continue") is not None, 15)
        game.screenshot("killer-window")
        press(game, "continue", "continue", seconds=30)
        game.wait_for("the respawn", lambda l: (l.get("health") or 0) > 0 and button(l, "continue") is None, 30)
        print(f"died after {dead['real']:.0f} s, saw the killer window, respawned")

        final = game.wait_for("the final table", lambda l: button(l, "play again") is not None, 260)
        game.screenshot("final-table")
        if coins is not None:
            check(final.get("coins", 0) > coins, f"the match paid no coins ({coins} -> {final.get('coins')})")
            print(f"the match paid {final['coins'] - coins} coins")
        press(game, "menu", "menu")
        game.wait_for("the main menu after the match", in_menu, 30)
    finally:
        game.stop()
        for bot in bots:
            bot.terminate()
        for bot in bots:
            bot.wait(timeout=15)
        server.terminate()
        server.wait(timeout=15)
        server_log.close()


def open_shop(game):
    press(game, "shop", "shopbutton")
    return game.wait_for("the shop", lambda l: l.get("screen") == "ShopScreen" and button(l, "tabhats"), 15)


def play_offline_fight_alone(game):
    """An offline team fight with no computer fighters, from the main menu."""
    press(game, "offline play", "offline")
    game.wait_for("the offline choice", lambda l: button(l, "start") is not None, 10)
    for _ in range(5):
        press(game, "fewer fighters", "fewerfighters")
        time.sleep(0.3)
    press(game, "start", "start")
    return game.wait_for("the offline match", in_match, 60)


def play_shop(build, display, workdir):
    """Coins won in a match buy a hat in the shop; the next match shows the character wearing it."""
    data = workdir / "shop-data"
    data.mkdir()
    game = Game(build, display, workdir, data, ["--ads", "play"], "shop")
    try:
        start = reach_main_menu(game)
        coins = start.get("coins")
        line = open_shop(game)
        check(line["coins"] == coins, "the shop shows other coins than the menu")
        press(game, "hats tab", "tabhats")
        line = game.wait_for("the top hat", lambda l: button(l, "shopitem_tophat"), 10)
        press(game, "top hat", "shopitem_tophat")
        time.sleep(0.5)
        line = game.next_line(game.last())
        check(line.get("hat") == "TopHat", f"the character tries on {line.get('hat')!r}, not the top hat")
        check(button(line, "buybutton") is not None, "the top hat has no buy button")
        press(game, "buy", "buybutton")
        line = game.wait_for("the not-enough-coins panel", lambda l: button(l, "okbutton") is not None, 10)
        check(line["coins"] == coins, f"a refused purchase took coins ({coins} -> {line['coins']})")
        game.screenshot("not-enough-coins")
        press(game, "OK", "okbutton")
        game.wait_for("the panel to close", lambda l: button(l, "okbutton") is None, 10)
        press(game, "back", "back")
        line = game.wait_for("the main menu after the shop", in_menu, 15)
        check(line.get("hat") == "", f"the menu character keeps the hat {line.get('hat')!r} it only tried on")

        # A match pays: a team fight alone ends on its clock with the final table.
        play_offline_fight_alone(game)
        final = game.wait_for("the final table", lambda l: button(l, "play again") is not None, 260)
        won = final["coins"] - coins
        check(won > 0, f"the match paid no coins ({coins} -> {final['coins']})")
        print(f"the match paid {won} coins")
        # The run is past the advert pause: a plain video follows the final table.
        advert = game.wait_for("the end-of-match advert", lambda l: button(l, "skipbutton") is not None, 10)
        game.screenshot("match-advert")
        game.wait_for("the advert's end", lambda l: button(l, "skipbutton") is None and l.get("real", 0) > advert["real"],
                      15)
        press(game, "menu", "menu")
        game.wait_for("the main menu after the match", in_menu, 30)

        open_shop(game)
        press(game, "hats tab", "tabhats")
        game.wait_for("the top hat", lambda l: button(l, "shopitem_tophat"), 10)
        press(game, "top hat", "shopitem_tophat")
        paid = game.wait_for("the buy button", lambda l: button(l, "buybutton"), 10)["coins"]
        press(game, "buy", "buybutton")
        bought = game.wait_for("the purchase", lambda l: l["coins"] < paid and button(l, "applybutton"), 10)
        print(f"bought the top hat: {paid} -> {bought['coins']} coins")
        time.sleep(1.0)
        game.screenshot("shop-hat")
        press(game, "guns tab", "tabweaponscat1")
        press(game, "shotgun", "shopitem_3s")
        time.sleep(1.0)
        game.screenshot("shop-gun")
        press(game, "cars tab", "tabvehicles")
        time.sleep(1.5)
        game.screenshot("shop-car")

        # Free coins: a rewarded video watched to the end pays.
        press(game, "free coins", "freecoinsbutton")
        game.wait_for("the free-coins screen", lambda l: l.get("screen") == "FreeMoneyScreen", 10)
        before = game.next_line(game.last())["coins"]
        press(game, "watch", "watchbutton")
        game.wait_for("the video", lambda l: button(l, "skipbutton") is not None, 10)
        game.screenshot("advert")
        paid = game.wait_for("the reward", lambda l: l["coins"] > before, 15)
        print(f"a watched video paid {paid['coins'] - before} coins")
        game.screenshot("free-coins")
        press(game, "back", "back")
        press(game, "back", "back")
        line = game.wait_for("the main menu after the shop", in_menu, 15)
        check(line.get("hat") == "TopHat", f"the menu character wears {line.get('hat')!r}, not the top hat")
        game.screenshot("menu-hat")

        line = play_offline_fight_alone(game)
        time.sleep(1.5)
        check(line.get("hat") == "TopHat", f"in the next match the character wears {line.get('hat')!r}")
        game.key("v")
        time.sleep(1.5)
        game.screenshot("match-hat")
    finally:
        game.stop()


def placed(line, name):
    return [p for p in line.get("placed", []) if p["name"] == name]


def play_sandbox(build, display, workdir):
    """In the sandbox house the player opens the catalogue (B), places a crate, throws it with a
    held left button, saves the map from the pause window under a title, returns to the menu and
    plays the saved map again from the offline panel's saved maps."""
    data = workdir / "sandbox-data"
    data.mkdir()
    game = Game(build, display, workdir, data, ["--map", "TovelHouse", "--mode", "Sandbox"], "sandbox")
    try:
        game.wait_for("the build button", lambda l: in_match(l) and button(l, "build"), 60)
        time.sleep(1.0)
        game.screenshot("sandbox")
        game.key("b")
        line = game.wait_for("the catalogue", lambda l: button(l, "crate") is not None, 10)
        game.screenshot("catalogue")
        crate = button(line, "crate")
        game.click(crate["x"], crate["y"])
        line = game.wait_for("a crate in the hands", lambda l: any(p["held"] for p in placed(l, "Crate")), 10)
        check(pad(line, "throw") is not None, "holding a crate shows no throw button")
        time.sleep(0.5)
        game.screenshot("holding-a-crate")
        held = game.next_line(line)
        held_at = placed(held, "Crate")[0]["position"]
        # A short hold throws it gently (a long one hurls it out of the yard).
        game.xdotool("mousedown", 1)
        time.sleep(0.3)
        game.xdotool("mouseup", 1)
        thrown = game.wait_for("the crate flying off", lambda l: placed(l, "Crate") and not placed(l, "Crate")[0]["held"]
                               and distance(placed(l, "Crate")[0]["position"], held_at) > 2.0, 10)
        print(f"the thrown crate flew {distance(placed(thrown, 'Crate')[0]['position'], held_at):.1f} m")
        game.screenshot("thrown")
        line = thrown
        for _ in range(20):
            following = game.next_line(line)
            if distance(placed(line, "Crate")[0]["position"], placed(following, "Crate")[0]["position"]) < 0.05:
                break
            line = following
        else:
            raise PlayFailure("the thrown crate never came to rest")
        rest = placed(line, "Crate")[0]["position"]
        game.key("Escape")
        press(game, "save map", "save map")
        line = game.wait_for("the title field", lambda l: l.get("fields") and button(l, "confirmsave"), 10)
        field = line["fields"][-1]
        game.click(field["x"], field["y"])
        time.sleep(0.3)
        game.type("Crate yard")
        game.key("Return")
        game.wait_for("the typed title", lambda l: any(f["text"] == "Crate yard" for f in l.get("fields", [])), 20)
        time.sleep(1.0)
        game.screenshot("saving")
        # A press that only ends the typing is pressed again, as a person would.
        for _ in range(3):
            press(game, "save", "confirmsave")
            try:
                game.wait_for("the save panel closing", lambda l: button(l, "confirmsave") is None, 5)
                break
            except PlayFailure:
                continue
        press(game, "menu", "menu")
        reach_main_menu(game)
        press(game, "play offline", "play offline")
        press(game, "saved maps", "saved maps")
        line = game.wait_for("the saved map", lambda l: button(l, "crate yard") is not None, 10)
        game.screenshot("saved-maps")
        press(game, "the saved map", "crate yard")
        line = game.wait_for("the saved map played again", lambda l: in_match(l) and placed(l, "Crate"), 60)
        back = placed(line, "Crate")[0]["position"]
        check(distance(back, rest) < 0.5, f"the crate came back at {back}, not where it lay ({rest})")
        time.sleep(1.0)
        game.screenshot("loaded")
    finally:
        game.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=Path)
    parser.add_argument("--keep", type=Path, help="keep the screenshots and logs in this folder")
    parser.add_argument("--only", choices=["offline", "paced", "fighters", "car", "flight", "online", "settings",
                                           "sandbox", "shop"])
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "import", "identify"):
        if shutil.which(tool) is None:
            print(f"play test: {tool} is missing (tools/setup.sh installs it)")
            return 1
    if args.keep is None:
        workdir = Path(tempfile.mkdtemp(prefix="ruckus-play-"))
    else:
        workdir = args.keep
        shutil.rmtree(workdir, ignore_errors=True)
        workdir.mkdir(parents=True)
    display = Display(workdir)
    results = []
    try:
        for name, play in (("offline", play_offline), ("paced", play_paced), ("fighters", play_fighters),
                           ("car", play_car), ("flight", play_flight), ("online", play_online),
                           ("settings", play_settings), ("sandbox", play_sandbox), ("shop", play_shop)):
            if args.only in (None, name):
                try:
                    play(args.build.resolve(), display, workdir)
                    results.append((name, None))
                except PlayFailure as failure:
                    results.append((name, str(failure)))
    finally:
        display.stop()
    for name, failure in results:
        print(f"{name}: {'passed' if failure is None else 'FAILED: ' + failure}")
    print(f"screenshots and logs in {workdir}")
    failed = sum(1 for _, failure in results if failure)
    print(f"{len(results) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
