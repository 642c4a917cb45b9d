#!/usr/bin/env python3
"""A small model of the game's economy, read from the sheets in content/sheets.

It plays a sensible player second by second and prints when each form is
reached. The game's own formulas are used where the sheets decide: ability
values and costs, skill durations and costs, the evolution requirement with
its two discounts, coins per enemy and ValuePerCoin, boss HP and time limits,
field-object rows, relic modifiers earned at grade-ups. What the scene decides
(how many rain pixels the magnet catches, how often the character hits, how
long an enemy walks) is an assumption, listed in ASSUMPTIONS below.

    python3 model.py               # table of forms and times
    python3 model.py --calibrate   # rescale the requirements to TARGET_GAPS,
                                   # write need_table.json, rebuild the sheets

Standard library only.
"""

import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SHEETS = os.path.normpath(os.path.join(HERE, "..", "..", "sheets"))

ASSUMPTIONS = {
    "field_width": 5.6,  # world units across the visible field
    "catch_base": 0.30,  # share of the rain caught with no magnet at all
    "catch_per_unit": 0.30,  # extra share per unit of magnet radius
    "catch_max": 0.95,
    "hits_per_second": 1.1,  # at shooting speed 400 and least speed 3
    "enemy_walk_s": 16.0,  # from the spawn line to the EnemyKiller line
    "skill_rain_per_s": 20.0,  # the pixel-fall emitter's rate
    "shooter_catch": 0.7,  # share of a shooter's pixels that are caught
    "sweeper_catch": 0.15,  # extra share of the rain while the sweeper runs
    "pixel_enemy_every_s": 40.0,  # pixel-kind enemy in battle (30 pixels)
    "battle_s": 120.0,  # the player fights up to this long, or until a loss,
    "idle_s": 120.0,  # then lets the rain fall this long
    "coin_share_power": 0.15,  # pixels spent on power while not stuck, share of need
    "coin_share_stuck": 0.6,  # ... while the frontier wave cannot be cleared
}

# Target gaps in seconds of active play between form i and i + 1.
TARGET_GAPS = [90, 150, 300, 660] + [int(780 * 1.10 ** k) for k in range(35)]


def load(name):
    with open(os.path.join(SHEETS, name + ".json"), encoding="utf-8") as f:
        return json.load(f)["rows"]


def multpercent(v):
    q, r = divmod(v, 100)
    return q + 1 if r // 10 > 5 else q


class Game:
    """The player's state and the sheet formulas, in floats where exactness does not matter."""

    def __init__(self):
        self.ab = load("AbilitySheet")
        self.sk = load("SkillSheet")
        self.relics = load("RelicSheet")
        self.evol = load("Evol")
        self.waves = load("WaveSheet")
        self.boxes = load("BoxSheet")
        self.bosses = load("BossSheet")
        self.objects = load("ObjectSheet")
        self.nobj = len(load("ObjectInfoSheet"))
        self.a = {r["abilitytype"]: r for r in self.ab}
        self.alv = {t: 0 for t in self.a}
        self.slv = [0] * len(self.sk)
        self.olv = [0] * self.nobj
        self.rlv = [0] * len(self.relics)
        self.pixel = 0.0
        self.coin = 0.0
        self.crystal = 5000.0 + 200 * 3  # one-time grant and the first tutorials
        self.form = 0
        self.wave = 0
        self.boss = 0
        self.t = 0.0
        self.stuck = False
        self.lost_once = False  # the power list unlocks after the first lost wave
        self.box_stats()

    # ---- sheet formulas ------------------------------------------------
    def start_value(self, t, level=None):
        r = self.a[t]
        L = self.alv[t] if level is None else level
        if t == 0:
            return int(self.evol[self.form]["baseatk"]) + 10 * 3 ** L - 10
        if t == 6:
            b, c = int(r["basevalue"]), r["costchangeinterval"]
            return (b - c) + 2 ** (L // c) * (c + L % c)
        return int(r["basevalue"]) + L * r["interval"]

    def relic_mods(self, target):
        adds, mult = 0.0, 1.0
        for i, rel in enumerate(self.relics):
            if rel["abilitytype"] != target or self.rlv[i] == 0:
                continue
            v = rel["basevalue"] + rel["interval"] * (self.rlv[i] - 1)
            if rel["modtype"] == 0:
                adds += round(v) if target < 100 else int(v)
            else:
                mult *= v
        return adds, mult

    def value(self, t, level=None):
        s = self.start_value(t, level)
        adds, mult = self.relic_mods(t)
        bonus = {0: 1, 6: 11, 7: 12}.get(t)
        if bonus is not None:
            mult *= self.value(bonus) / 100 + 1
        s += adds
        if mult == 1:
            return s
        return multpercent(int(s) * round(100 * mult)) if s < 1e15 else s * round(100 * mult) / 100

    def cost(self, t):
        r, L = self.a[t], self.alv[t]
        k = L // r["costchangeinterval"]
        if r["modtype"] == 1:
            return r["cost"] * float(r["costinterval"]) ** k
        return r["cost"] + k * r["costinterval"]

    def skill_time(self, i):
        r = self.sk[i]
        d = r["basevalue"] + self.slv[i] * r["interval"]
        adds, mult = self.relic_mods(r["abilitytype"])
        return round((d + adds) * mult)

    def skill_cost(self, i):
        r = self.sk[i]
        return r["cost"] * float(r["costinterval"]) ** (self.slv[i] // r["costchangeinterval"] + 1)

    def skill_uptime(self, i):
        if self.wave < 4:  # the skill buttons unlock at wave 5
            return 0.0
        d = self.skill_time(i)
        return d / (d + self.sk[i]["cooltime"]) if d > 0 else 0.0

    def need(self):
        v = int(self.evol[self.form]["need"])
        off = lambda t: 100 - min(max(self.value(t), 0), 99)
        return max(1, multpercent(multpercent(v * off(8)) * off(13)))

    def obj_row(self, i):
        return self.objects[i * 20 + self.olv[i] - 1] if self.olv[i] else None

    def obj_price(self, i):
        return float(self.objects[i * 20 + self.olv[i]]["price"]) if self.olv[i] < 20 else math.inf

    # ---- scene assumptions -------------------------------------------
    def catch(self):
        A = ASSUMPTIONS
        radius = self.value(9) / 100
        f = A["catch_base"] + A["catch_per_unit"] * radius
        sweep = self.obj_row(1)
        if sweep:
            f += A["sweeper_catch"] * sweep["val"] / (sweep["val"] + sweep["activateinterval"]) * 3
        u = self.skill_uptime(0)
        f = (1 - u) * min(A["catch_max"], f) + u * 0.98
        return min(0.98, f)

    def twice(self):
        return 1 + self.skill_uptime(1)

    def haste(self):
        pot = self.obj_row(6)
        if not pot:
            return 1.0
        return 1 + min(1.0, pot["val"] / (pot["activateinterval"] + 30))

    def shooter_rate(self):
        """Pixels per second from the shooters, in both modes."""
        total = 0.0
        v = self.value(6)
        for i in (0, 2, 4):
            row = self.obj_row(i)
            if not row:
                continue
            size = row["level"] // 2 + 10 if i == 0 else (row["level"] // 5 + 1 if i == 4 else row["level"] // 10 + 1)
            active = row["val"] / (row["val"] + row["activateinterval"])
            total += row["actinterval"] * active * size * v
        return total * ASSUMPTIONS["shooter_catch"] * self.twice()

    def idle_rate(self):
        rain = self.value(7) + ASSUMPTIONS["skill_rain_per_s"] * self.skill_uptime(2)
        return (rain * self.value(6) * self.twice() * self.catch() + self.shooter_rate()) * self.haste()

    def battle_pixel_rate(self):
        v = self.value(6) * self.twice() * 30 / ASSUMPTIONS["pixel_enemy_every_s"]
        return (v + self.shooter_rate()) * self.haste()

    def hits(self):
        A = ASSUMPTIONS
        speed = self.value(5) / 400
        least = self.value(10) / 50 / 3
        spring = 0.15 if self.olv[3] else 0.0
        return A["hits_per_second"] * speed ** 0.5 * least ** 0.25 * (1 + spring)

    def damage(self):
        atk = self.value(0)
        rate = min(100, self.value(2)) / 100
        return atk * (1 + rate * (self.value(3) / 100 - 1))

    def box_stats(self):
        drawn = self.boxes[:-1] if len(self.boxes) > 1 else self.boxes
        n = len(drawn)
        self.box_weight = sum(b["weight"] for b in drawn) / n
        self.box_enemies = sum(sum(1 for e in b["pattern"] if e >= 1) for b in drawn) / n
        self.box_steps = sum(max(b["pattern"]) for b in drawn) / n

    def wave_shape(self, w):
        rows = self.waves[w]["patternlength"] / self.box_weight + 0.5
        return rows * self.box_enemies, rows * self.box_steps * 2.5

    def boss_row(self, w):
        if self.boss < len(self.bosses) and self.bosses[self.boss]["wave"] == w:
            return self.bosses[self.boss]
        return None

    def coins_per_enemy(self, w):
        n = 30 if w > 25 else w + 5
        return (int(self.waves[w]["hp"]) // n) * n

    # ---- one wave -------------------------------------------------------
    def try_wave(self):
        """Fights the current wave: returns (seconds, won)."""
        w = self.wave
        hp = int(self.waves[w]["hp"])
        dmg = self.damage()
        full = self.skill_uptime(3)
        boss = self.boss_row(w)
        if boss:
            bhp = hp * boss["hp"]
            fp = min(self.skill_time(3), boss["time"])
            dealt = self.hits() * dmg * (boss["time"] + fp)
            if dealt < bhp:
                return boss["time"], False
            secs = bhp / (self.hits() * dmg * (1 + fp / boss["time"]))
            self.coin += 50 * (hp // (30 if w > 25 else w + 5)) * self.twice()
            if boss["bossreward"] == 1:
                pet = boss["rewardid"]
                if self.olv[pet] < 20:
                    self.olv[pet] += 1
                else:
                    self.crystal += 4000
            elif boss["bossreward"] == 2:
                self.crystal += boss["rewardid"]
            self.boss += 1
            return secs + 6, True
        enemies, spawn = self.wave_shape(w)
        per_hit = min(1.0, dmg / hp)
        kills = self.hits() * (full + (1 - full) * per_hit)
        secs = max(spawn + 3, enemies / kills)
        if kills * (spawn + ASSUMPTIONS["enemy_walk_s"]) < enemies:
            return min(secs, spawn + ASSUMPTIONS["enemy_walk_s"]), False
        self.coin += enemies * self.coins_per_enemy(w) * self.twice()
        return secs, True

    # ---- purchases ------------------------------------------------------
    def progress_rate(self):
        return (self.idle_rate() + self.battle_pixel_rate()) / 2 / self.need()

    def coin_options(self):
        opts = []
        if self.wave < 2:  # the growth list unlocks at wave 3
            return []
        for t in (4, 6, 7, 8, 9):
            r = self.a[t]
            if r["resourcetype"] == 0 and self.alv[t] < r["maxlevel"]:
                opts.append(("ability", t, self.cost(t)))
        for i in range(4 if self.wave >= 4 else 0):  # skills unlock at wave 5
            if self.slv[i] < self.sk[i]["maxlevel"]:
                opts.append(("skill", i, self.skill_cost(i)))
        for i in range(self.nobj if self.wave >= 10 else 0):  # pets unlock at wave 11
            if self.olv[i] < 20:
                opts.append(("object", i, self.obj_price(i)))
        return opts

    def apply(self, kind, key, delta):
        if kind == "ability":
            self.alv[key] += delta
        elif kind == "skill":
            self.slv[key] += delta
        else:
            self.olv[key] += delta

    def buy_with(self, purse, options, rate):
        """Greedy: the affordable option with the best relative gain per cost."""
        bought = 0
        while bought < 50:
            money = getattr(self, purse)
            base = rate()
            best, best_score = None, 0.0
            for kind, key, price in options():
                if price > money:
                    continue
                self.apply(kind, key, 1)
                gain = rate() / base - 1
                self.apply(kind, key, -1)
                score = gain / price if gain > 0 else (1e-12 / price if price < 0.03 * money else 0)
                if score > best_score:
                    best, best_score = (kind, key, price), score
            if not best:
                return
            setattr(self, purse, money - best[2])
            self.apply(best[0], best[1], 1)
            bought += 1

    def power_options(self):
        opts = []
        if not self.lost_once:
            return opts
        for t in (0, 2, 3, 5, 10):
            r = self.a[t]
            if r["resourcetype"] == 0 and self.alv[t] < r["maxlevel"]:
                opts.append(("ability", t, self.cost(t)))
        return opts

    def crystal_options(self):
        # Bonus attack sits in the power list, the others in the growth list.
        return [("ability", t, self.cost(t)) for t in (1, 11, 12, 13)
                if self.alv[t] < self.a[t]["maxlevel"]
                and (self.lost_once if t == 1 else self.wave >= 2)]

    def fight_rate(self):
        return self.hits() * self.damage()

    def shop(self):
        self.buy_with("coin", self.coin_options, self.progress_rate)
        self.buy_with("crystal", self.crystal_options,
                      lambda: self.progress_rate() * self.fight_rate() ** 0.5)
        share = ASSUMPTIONS["coin_share_stuck" if self.stuck else "coin_share_power"]
        budget = min(self.pixel, share * self.need())
        keep = self.pixel - budget
        self.pixel = budget
        self.buy_with("pixel", self.power_options, self.fight_rate)
        self.pixel += keep

    # ---- evolution ------------------------------------------------------
    def evolve(self, log):
        while self.form < len(self.evol) - 1 and self.pixel >= self.need():
            self.pixel -= self.need()
            if self.form % 4 == 3:
                relic = self.form // 4 * 4 + 3
                if self.rlv[relic] < self.relics[relic]["maxlevel"]:
                    self.rlv[relic] += 1
                else:
                    self.crystal += 4000
            self.form += 1
            self.crystal += self.evol[self.form]["reward"]
            log.append((self.form, self.t, self.wave))

    def wave_log_at(self, t):
        best = 1
        for when, wave in self.wave_log:
            if when <= t:
                best = max(best, wave)
        return best

    def run(self, limit_s=150 * 3600, daily_s=None):
        """Plays until the last form. With daily_s, the player plays that many
        seconds a day and collects the rest reward for the hours away."""
        log = []
        self.form_day = {}
        today = 0.0
        day = 0
        self.wave_log = []
        mode, left = "idle", ASSUMPTIONS["idle_s"]
        last_shop = 0.0
        while self.form < len(self.evol) - 1 and self.t < limit_s:
            if mode == "battle":
                secs, won = self.try_wave()
                secs = secs / self.haste()
                self.pixel += self.battle_pixel_rate() * secs
                if won:
                    self.wave_log.append((self.t, self.wave + 2))
                    if self.wave + 1 < len(self.waves):
                        self.wave += 1
                    self.stuck = False
                else:
                    self.stuck = True
                    self.lost_once = True
                    if self.wave > 0 and not self.boss_row(self.wave - 1):
                        self.wave -= 1
                    left = 0
            else:
                secs = 5.0
                self.pixel += self.idle_rate() * secs
            self.t += secs
            left -= secs
            today += secs
            if daily_s and today >= daily_s:
                day, today = day + 1, 0.0
                hours = min(24, int(24 - daily_s / 3600))
                if self.form > 0:
                    self.pixel += hours * (int(self.evol[self.form]["need"]) // 100)
            before = len(log)
            self.evolve(log)
            for form, _, _ in log[before:]:
                self.form_day[form] = day + (today / daily_s if daily_s else 0)
            if mode == "battle" or self.t - last_shop >= 20:
                self.shop()
                last_shop = self.t
            if left <= 0 and self.form >= 1:  # battles unlock after the first evolution
                mode = "idle" if mode == "battle" else "battle"
                left = ASSUMPTIONS[mode + "_s"]
        return log


def fmt(s):
    if s < 3600:
        return f"{s / 60:.1f} min"
    return f"{s / 3600:.1f} h"


def simulate(daily_s=None):
    g = Game()
    log = g.run(limit_s=400 * 3600 if daily_s else 150 * 3600, daily_s=daily_s)
    return g, log


def calendar(hours_a_day):
    """Days to each line's first form for a player who plays hours_a_day."""
    g, log = simulate(hours_a_day * 3600)
    marks = [f for f in sorted(g.form_day) if f % 4 == 0 or f == len(g.evol) - 1]
    print(f"| playing {hours_a_day} h a day, day reached | " + " | ".join(f"form {f}" for f in marks) + " |")
    print("|---|" + "---:|" * len(marks))
    print("| day | " + " | ".join(f"{g.form_day[f] + 1:.0f}" for f in marks) + " |")


def report(g, log):
    print(f"{'form':>4} {'requirement':>14} {'reached after':>14} {'gap':>10} {'wave':>5}")
    prev = 0.0
    for form, t, wave in log:
        need = int(g.evol[form - 1]["need"])
        print(f"{form:>4} {need:>14.3g} {fmt(t):>14} {fmt(t - prev):>10} {wave + 1:>5}")
        prev = t
    marks = [600, 1200, 3600, 3 * 3600, 10 * 3600, 30 * 3600, 60 * 3600]
    print("frontier wave (shown number) after " + ", ".join(
        f"{fmt(m)}: {g.wave_log_at(m)}" for m in marks))
    print(f"final: wave {g.wave + 1}, bosses beaten {g.boss}, "
          f"ATK lv {g.alv[0]}, pixel value lv {g.alv[6]}, objects {g.olv}")


def markdown(g, log):
    """The curve table of content/README.md."""
    print("| form | name | requirement (pixels) | reached after (active play) | gap | wave reached |")
    print("|---:|---|---:|---:|---:|---:|")
    prev = 0.0
    for form, t, wave in log:
        need = int(g.evol[form - 1]["need"])
        print(f"| {form} | {g.evol[form]['name']} | {need:.3g} | {fmt(t)} | {fmt(t - prev)} | {wave + 1} |")
        prev = t
    marks = [600, 1200, 3600, 3 * 3600, 10 * 3600, 30 * 3600, 60 * 3600]
    print()
    print("| after | " + " | ".join(fmt(m) for m in marks) + " |")
    print("|---|" + "---:|" * len(marks))
    print("| frontier wave | " + " | ".join(str(g.wave_log_at(m)) for m in marks) + " |")


def calibrate(rounds=10):
    """Rescales each requirement so that the simulated gaps meet TARGET_GAPS."""
    path = os.path.join(HERE, "need_table.json")
    for rnd in range(rounds):
        subprocess.run([sys.executable, os.path.join(HERE, "sheets.py")], check=True,
                       stdout=subprocess.DEVNULL)
        g, log = simulate()
        needs = [int(r["need"]) for r in g.evol]
        times = {form: t for form, t, _ in log}
        worst = 0.0
        prev = 0.0
        for i in range(len(needs) - 1):
            if i + 1 not in times:
                # Never reached: flatten the rest of the curve and try again.
                for j in range(len(needs) - 1, i, -1):
                    needs[j] = needs[i] * (needs[j] / needs[i]) ** 0.7
                needs[i] = max(10, needs[i] // 2)
                needs = [int(n) for n in needs]
                worst = 1.0
                break
            gap = times[i + 1] - prev
            prev = times[i + 1]
            ratio = TARGET_GAPS[i] / max(gap, 1.0)
            worst = max(worst, abs(math.log(ratio)))
            needs[i] = max(10, int(needs[i] * ratio ** 0.6))
        # Each form asks at least 15 % more than the one before, so the
        # counter never seems to stand still between two forms.
        for i in range(1, len(needs)):
            needs[i] = max(needs[i], int(needs[i - 1] * 1.15) + 1)
        needs[-1] = needs[-2] * 2
        with open(path, "w", encoding="utf-8") as f:
            json.dump(needs, f)
        print(f"round {rnd + 1}: worst gap error x{math.exp(worst):.2f}, "
              f"forms reached {len(log)}, last at {fmt(log[-1][1]) if log else '-'}")
    subprocess.run([sys.executable, os.path.join(HERE, "sheets.py")], check=True,
                   stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    if "--calibrate" in sys.argv:
        calibrate(int(sys.argv[sys.argv.index("--calibrate") + 1]) if sys.argv[-1].isdigit() else 10)
    if "--calendar" in sys.argv:
        for h in (1, 2):
            calendar(h)
            print()
    elif "--markdown" in sys.argv:
        markdown(*simulate())
    else:
        report(*simulate())
