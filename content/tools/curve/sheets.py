#!/usr/bin/env python3
"""Builds every numeric data sheet of the game from the numbers below.

The numbers live here, not in the JSON, so that a curve can be retuned in one
place: edit, run `python3 content/tools/curve/sheets.py`, then run model.py to
see the new timings and validate.py to check the files. The evolution
requirements come from need_table.json, which `model.py --calibrate` writes.

Standard library only.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SHEETS = os.path.normpath(os.path.join(HERE, "..", "..", "sheets"))

# Enumerations, by their stored values.
ADD, MULT = 0, 1
PIXEL, CRYSTAL, WHITE_PIXEL, TIME = 0, 1, 2, 3
WAVE, LEVEL, TREASURE_BOX, BATTLE_END = 0, 1, 2, 3
RELIC_REWARD, PET_REWARD, CRYSTAL_REWARD = 0, 1, 2

LINES = 10  # lines of four forms
FORMS = LINES * 4
WAVES = 400
BOSS_EVERY = 10  # the boss stands on wave index 9, 19, ... (shown as 10, 20, ...)
OBJECTS = 8
OBJECT_LEVELS = 20


def sheet(name, rows, worksheet="Sheet1"):
    return {"SheetName": name, "WorksheetName": worksheet, "rows": rows}


# --------------------------------------------------------------------------
# Abilities: one row per AbilityType 0-13, in order. Power rows are paid with
# pixels (the power list's counter), growth rows with coins (the growth list's
# counter); resourcetype crystal rows are paid with crystals in either list.
#            type name               base   cost ci cci interval max  res      mod  growth suffix
CRYSTAL_BONUS_PRICE, CRYSTAL_BONUS_RISE, CRYSTAL_BONUS_LEVELS = 50, 2, 5000
VALUE_STEPS, VALUE_LEVELS = 40, 3600
ABILITIES = [
    (0, "ATK", "10", 20, 6, 1, 0, 80, PIXEL, MULT, False, ""),
    # The two crystal bonuses on attack and pixel value are a steady buy for every day of the
    # month: crystals come in at about the same rate every day, so a level adds one percent and
    # the price rises by CRYSTAL_BONUS_RISE crystals a level (a price that grew by a factor a
    # level was bought out in the first days and left the crystals of the weeks after with
    # nothing to buy).
    (1, "BonusATK", "0", CRYSTAL_BONUS_PRICE, CRYSTAL_BONUS_RISE, 1, 1, CRYSTAL_BONUS_LEVELS,
     CRYSTAL, ADD, False, "%"),
    (2, "Critical", "5", 50, 2, 2, 1, 45, PIXEL, MULT, False, "%"),
    (3, "CriticalDamage", "150", 80, 2, 2, 10, 80, PIXEL, MULT, False, "%"),
    (4, "MagnetPower", "4", 60, 2, 2, 1, 26, PIXEL, MULT, True, ""),
    (5, "ShootingSpeed", "400", 60, 2, 2, 10, 60, PIXEL, MULT, False, ""),
    # The value doubles every VALUE_STEPS levels and the price triples with it: the finer the
    # steps, the more often a next level is within reach as the coins grow.
    (6, "ValuePerPixel", "1", 20, 3, VALUE_STEPS, 0, VALUE_LEVELS, PIXEL, MULT, True, ""),
    (7, "RainingFrequency", "2", 40, 2, 2, 1, 28, PIXEL, MULT, True, "/s"),
    # Fair deal is a percentage off every requirement (a flat amount meant nothing after the first
    # hour); its price grows steeply so that its levels come over the weeks.
    (8, "FairDeal", "0", 30, 4, 1, 1, 20, PIXEL, MULT, True, "%"),
    (9, "MagnetRange", "100", 50, 2, 2, 5, 40, PIXEL, MULT, True, ""),
    (10, "SlowdownRate", "150", 60, 2, 2, 5, 50, PIXEL, MULT, False, ""),
    (11, "BonusPerPixel", "0", CRYSTAL_BONUS_PRICE, CRYSTAL_BONUS_RISE, 1, 1,
     CRYSTAL_BONUS_LEVELS, CRYSTAL, ADD, True, "%"),
    (12, "BonusDrop", "0", 150, 2, 4, 5, 20, CRYSTAL, MULT, True, "%"),
    (13, "DiscountRate", "0", 200, 2, 5, 1, 25, CRYSTAL, MULT, True, "%"),
]

ABILITY_EXPL = {
    "ATK": "Damage of one hit",
    "BonusATK": "Percent added to attack",
    "Critical": "Chance of a critical hit",
    "CriticalDamage": "Damage of a critical hit, percent",
    "MagnetPower": "Pull speed of the magnet",
    "ShootingSpeed": "Launch force",
    "ValuePerPixel": "Value of one pixel",
    "RainingFrequency": "Pixels of rain per second",
    "FairDeal": "Percent taken off every evolution",
    "MagnetRange": "Magnet radius, hundredths of a unit",
    "SlowdownRate": "Least speed after a strong shot, fiftieths",
    "BonusPerPixel": "Percent added to pixel value",
    "BonusDrop": "Percent added to the rain",
    "DiscountRate": "Percent taken off every evolution",
}


def ability_sheet():
    rows = []
    for t, name, base, cost, ci, cci, interval, mx, res, mod, growth, suffix in ABILITIES:
        rows.append({
            "id": t, "level": 0, "basevalue": base, "cost": cost, "costinterval": ci,
            "name": name, "expl": ABILITY_EXPL[name], "costchangeinterval": cci,
            "interval": interval, "maxlevel": mx, "abilitytype": t, "resourcetype": res,
            "modtype": mod, "suffix": suffix, "forgrowth": growth,
        })
    return sheet("AbilitySheet", rows)


# --------------------------------------------------------------------------
# Skills: the row index is the button index. Row 1 doubles the pixel value,
# row 4 is the skill-reset advertisement (its cooltime is the ad's cool-down).
# The skills (and critical damage above) have levels left into the second day: with fewer, most
# rows stood at their maximum late in the first day's second hour and the bot's report found
# nothing affordable for up to three minutes at a time.
#          type name          base interval cost ci cci cooltime max
SKILLS = [
    (101, "BlackHole", 10, 1, 60, 3, 3, 120, 60),
    (102, "TwiceValue", 15, 1, 100, 3, 3, 180, 60),
    (103, "PixelFall", 10, 1, 80, 3, 3, 150, 60),
    (104, "FullPower", 5, 1, 150, 3, 2, 240, 30),
    (105, "Advertisement", 0, 0, 1, 1, 1, 900, 0),
]

SKILL_EXPL = {
    "BlackHole": "Magnet radius 5 and pull 30 while on",
    "TwiceValue": "Pixels and coins count twice while on",
    "PixelFall": "A second pixel rain while on",
    "FullPower": "Every touch breaks an enemy; double damage on bosses",
    "Advertisement": "Watch an ad to reset the other skills",
}


def skill_sheet():
    rows = []
    for i, (t, name, base, interval, cost, ci, cci, cool, mx) in enumerate(SKILLS):
        rows.append({
            "id": i, "level": 0, "basevalue": base, "interval": interval, "cost": cost,
            "costinterval": ci, "costchangeinterval": cci, "name": name,
            "expl": SKILL_EXPL[name], "cooltime": cool, "maxlevel": mx, "ison": False,
            "lastused": 0, "abilitytype": t, "lastended": 0,
        })
    return sheet("SkillSheet", rows)


# --------------------------------------------------------------------------
# Relics: family f is rows 4f..4f+3 (ranks 0-3). A grade-up out of line f
# levels the rank-3 relic of family f. Multiplying relics start at 1 + step so
# that level 0 (after a merge) leaves a factor of exactly 1 behind; adding
# relics start at their step so that level 0 leaves 0.
#   family name, target, modtype, per-rank step, per-rank maxlevel, gotcha weight
RELIC_FAMILIES = [
    ("Ember Fang", 0, MULT, (0.02, 0.05, 0.10, 0.25), (5, 5, 5, 8), 14),  # attack
    ("Prism Seed", 6, MULT, (0.02, 0.05, 0.10, 0.25), (5, 5, 5, 8), 14),  # pixel value
    ("Cloud Jar", 7, MULT, (0.02, 0.04, 0.08, 0.15), (5, 5, 5, 8), 12),  # rain
    ("Lucky Eye", 2, ADD, (1, 1, 2, 3), (3, 3, 3, 5), 10),  # critical rate
    ("Void Pearl", 101, ADD, (1, 2, 3, 5), (5, 5, 5, 5), 8),  # black hole seconds
    ("Twin Mirror", 102, ADD, (1, 2, 3, 5), (5, 5, 5, 5), 10),  # double value seconds
    ("Rain Bell", 103, ADD, (1, 2, 3, 5), (5, 5, 5, 5), 8),  # pixel fall seconds
    ("Star Heart", 104, ADD, (1, 1, 2, 3), (3, 3, 3, 5), 6),  # full power seconds
    ("Thrift Coin", 13, ADD, (1, 1, 2, 3), (3, 3, 3, 3), 8),  # evolution discount
    ("Storm Crown", 3, MULT, (0.05, 0.10, 0.20, 0.40), (5, 5, 5, 8), 10),  # critical damage
]
RANK_WEIGHTS = [60, 25, 11, 4]


def relic_sheet():
    rows = []
    for f, (name, target, mod, steps, maxes, _) in enumerate(RELIC_FAMILIES):
        for rank in range(4):
            step = steps[rank]
            base = round(1 + step, 4) if mod == MULT else step
            rows.append({
                "id": 4 * f + rank, "name": f"{name} {'I' * (rank + 1) if rank < 3 else 'IV'}",
                "expl": "", "level": 0, "basevalue": float(base), "interval": float(step),
                "rank": rank, "modtype": mod, "maxlevel": maxes[rank], "abilitytype": target,
            })
    return sheet("RelicSheet", rows)


def gotcha_sheet():
    rows = [{"id": f, "weight": fam[5], "rankweight": list(RANK_WEIGHTS)}
            for f, fam in enumerate(RELIC_FAMILIES)]
    return sheet("GotchaSheet", rows)


# --------------------------------------------------------------------------
# Waves: enemy HP per wave index. Growth per wave slows down a little over the
# game so that later walls are softer; bosses stand on every tenth wave.
# From LATE_WAVES_FROM on the waves grow by LATE_WAVE_GROWTH: the last wave must not come
# before the last form, weeks into the game (with x1.022 the bot stood at the last wave from the
# fourth day of a month's run, with nothing left to fight for).
LATE_WAVES_FROM, LATE_WAVE_GROWTH = 200, 1.13
# And the last waves steeper still, so that the last wave stays ahead of the player until after
# the last form: the crystal bonuses keep raising the damage after it.
FINAL_WAVES_FROM, FINAL_WAVE_GROWTH = 350, 1.30


def wave_growth(i):
    """How much more HP wave i + 1 has than wave i."""
    if i < 40:
        return 1.18
    if i < 120:
        return 1.09
    if i < LATE_WAVES_FROM:
        return 1.045
    return LATE_WAVE_GROWTH if i < FINAL_WAVES_FROM else FINAL_WAVE_GROWTH


def wave_hp(w):
    hp = 12.0
    for i in range(w):
        hp *= wave_growth(i)
    return int(hp)


def patternlength(w):
    return min(3 + w // 10, 20)


def row_hp(w):
    """The HP of wave row w: a boss wave's row is only its boss's HP (the boss is the whole
    wave), and from LATE_BOSSES_FROM on the bosses follow a curve of their own, BOSS_GROWTH a
    boss. The boss hunt fights the next boss in the list whenever the player likes, so the boss
    met at a wave is often one from further ahead: with the bosses as steep as the waves
    (x2.6 from one to the next) each such boss stood as a wall of 20 to 40 tries, while the
    waves between them are what holds the player back."""
    boss, last = divmod(w - (BOSS_EVERY - 1), BOSS_EVERY)
    if last != 0 or not LATE_BOSSES_FROM <= boss < boss_count():
        return wave_hp(w)
    first = wave_hp(BOSS_EVERY * LATE_BOSSES_FROM + BOSS_EVERY - 1)
    return min(wave_hp(w), int(first * BOSS_GROWTH ** (boss - LATE_BOSSES_FROM)))


def wave_sheet():
    rows = [{"wave": w, "patternlength": patternlength(w), "hp": str(row_hp(w))}
            for w in range(WAVES)]
    return sheet("WaveSheet", rows)


# Box rows: five columns, entry n spawns at step n (2.5 s apart); the weight is
# the row's enemy count. The draw never picks the last row, so the sheet ends
# with a spare single-enemy row.
BOXES = [
    ([0, 0, 1, 0, 0], 1),
    ([1, 0, 0, 0, 1], 2),
    ([0, 1, 0, 1, 0], 2),
    ([0, 2, 1, 0, 2], 3),
    ([1, 0, 2, 0, 1], 3),
    ([1, 1, 1, 1, 1], 5),
    ([3, 2, 1, 2, 3], 5),
    ([1, 2, 3, 2, 1], 5),
    ([0, 0, 1, 0, 0], 1),  # never drawn
]


def box_sheet():
    rows = [{"id": i, "pattern": p, "repeat": 1, "weight": w} for i, (p, w) in enumerate(BOXES)]
    return sheet("BoxSheet", rows)


# Bosses: boss i fights on wave index 10i + 9. Even bosses give a field-object
# level (in the objects' unlock order), odd ones crystals.
def boss_count():
    # The boss borrows the evolution row bossLevel + 1, so there can be at most
    # FORMS - 1 bosses; one per ten waves.
    return min(WAVES // BOSS_EVERY, FORMS - 1)


LATE_BOSSES_FROM, LATE_BOSS_HP, BOSS_GROWTH = 20, 1, 1.6
LATE_BOSS_TIME, LATE_SMALL_BOSS_TIME = 5, 7


def boss_sheet():
    rows = []
    for i in range(boss_count()):
        if i % 2 == 0:
            reward, rid = PET_REWARD, (i // 2) % OBJECTS
        else:
            reward, rid = CRYSTAL_REWARD, 200 + 50 * i
        # Later bosses get a little more time: from boss 20 on the bot's report showed walls of
        # up to 17 tries at the end of the first day, once the cheap upgrades were bought out.
        time, hp = 30 + min(i, 30) * 2 // 3, 7 + min(i, 25) // 5
        if (i + 1) % 4 == 0:
            # This boss borrows the body box of a line's first form, the smallest and lowest,
            # which is far harder to hit: the bot's report showed a wall of 20-70 tries at each
            # of these until their HP came down to three waves' worth.
            time, hp = time * 3 // 2, 3
        if i >= LATE_BOSSES_FROM:
            # Where the waves grow steeply a boss of many waves' HP is a wall of hundreds of
            # tries for days (the month-long run of the bot): there the waves before it are
            # the test, and the boss is one wave's worth with twice the time (three times for the
            # small bodies, which stood as walls of 30-60 tries even so).
            time = time * (LATE_SMALL_BOSS_TIME if (i + 1) % 4 == 0 else LATE_BOSS_TIME)
            hp = LATE_BOSS_HP
        rows.append({
            "level": i + 1, "time": time, "hp": hp,
            "wave": BOSS_EVERY * i + BOSS_EVERY - 1, "bossreward": reward, "rewardid": rid,
        })
    return sheet("BossSheet", rows)


# --------------------------------------------------------------------------
# Field objects. Kinds by id (scene wiring): 0 prism cannon (shooter, big
# pixels), 1 sweeper (collects rain), 2 sprinkler (shooter), 3 spring,
# 4 twin cannon (shooter), 5 glue pad, 6 hourglass pot (haste fruit),
# 7 gem pot (crystal fruit).
#   name, kind, wave whose coins buy level 1, pos, val(L), rest(L), rate(L)
OBJECT_DEFS = [
    ("Prism Cannon", "shooter", 9, 0.7,
     lambda L: 8 + L, lambda L: 90 - 2 * L, lambda L: 0.5 + 0.05 * L),
    ("Sweeper", "sweeper", 18, 0.8,
     lambda L: 10 + L, lambda L: 80 - 2 * L, lambda L: 2.0 - 0.05 * L),
    ("Sprinkler", "shooter", 30, 0.5,
     lambda L: 8 + L, lambda L: 75 - 2 * L, lambda L: 4 + 0.5 * L),
    ("Spring", "spring", 45, 0.3,
     lambda L: 36 + 2 * L, lambda L: 30 - L, lambda L: 0.0),
    ("Twin Cannon", "shooter", 65, -0.5,
     lambda L: 10 + L, lambda L: 70 - 2 * L, lambda L: 3 + 0.4 * L),
    ("Glue Pad", "glue", 90, 0.0,
     lambda L: 4 + 0.5 * L, lambda L: 60 - 2 * L, lambda L: 0.0),
    ("Hourglass Pot", "pot", 120, -0.6,
     lambda L: 20 + 5 * L, lambda L: 900 - 30 * L, lambda L: 0.0),
    ("Gem Pot", "pot", 160, 0.6,
     lambda L: 5 + 2 * L, lambda L: 1800 - 60 * L, lambda L: 0.0),
]
OBJECT_PRICE_GROWTH = (11, 5)  # x2.2 a level, in whole coins


def object_price(obj, level):
    """Coin price of reaching `level` (1..20) of object `obj`."""
    first = wave_hp(OBJECT_DEFS[obj][2]) * 150
    up, down = OBJECT_PRICE_GROWTH
    return first * up ** (level - 1) // down ** (level - 1)


def object_sheet():
    rows = []
    for i, (_, _, _, _, val, rest, rate) in enumerate(OBJECT_DEFS):
        for L in range(1, OBJECT_LEVELS + 1):
            rows.append({
                "id": i, "level": L, "val": float(round(val(L), 3)),
                "activateinterval": int(rest(L)), "actinterval": float(round(rate(L), 3)),
                "price": str(object_price(i, L)),
            })
    return sheet("ObjectSheet", rows)


def object_info_sheet():
    rows = [{"name": name, "expl": kind, "currentlevel": 0, "isactivated": False,
             "isdisabled": False, "lastused": 0, "lastended": 0, "pos": float(pos)}
            for name, kind, _, pos, _, _, _ in OBJECT_DEFS]
    return sheet("ObjectInfoSheet", rows)


# --------------------------------------------------------------------------
# Evolution: 40 forms. `need` comes from need_table.json (calibrated by the
# model); `baseatk` rises with the form so that evolving also hits harder.
LINE_NAMES = ["Sprout", "Ember", "Ripple", "Breeze", "Pebble",
              "Spark", "Frost", "Bloom", "Shade", "Nova"]
STAGE_NAMES = ["Baby", "Little", "", "Grand"]  # as the texts name the forms


# The first line's requirements as the bot's balance report measured them (pixling --headless
# --bot --days 7 --report DIR): the model underrates how fast the first upgrades pay, which put the
# first grade-up at 17 minutes of play instead of the intended half hour to an hour.
EARLY_NEEDS = {0: 135, 1: 18000, 2: 5000000, 3: 700000000, 4: 1000000000, 5: 1200000000}
# The middle of the first day's forms a little nearer, so that a player of two quarter-hour visits
# a day reaches form 16 within a week (the casual profile of the bot's report).
MID_NEED_FROM, MID_NEED_TO, MID_NEED_SCALE = 6, 16, 0.5
# The last lines a little further, so that the final form stays weeks away for a player who plays
# two hours a day: requirements from this form on are multiplied by LATE_NEED_SCALE.
LATE_NEED_FROM, LATE_NEED_SCALE = 24, (2, 1)
# And every form from STRETCH_FROM on a further STRETCH times the one before, so that the last form
# comes in the fourth week of two one-hour visits a day, not in the second: the month-long run of
# the bot measured it.
STRETCH_FROM, STRETCH = 20, 1.8


def load_needs():
    path = os.path.join(HERE, "need_table.json")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            needs = json.load(f)
        if len(needs) == FORMS:
            needs = [int(n) for n in needs]
            for form, need in EARLY_NEEDS.items():
                needs[form] = max(needs[form], need)
            for form in range(MID_NEED_FROM, MID_NEED_TO):
                needs[form] = int(needs[form] * MID_NEED_SCALE)
            up, down = LATE_NEED_SCALE
            for form in range(LATE_NEED_FROM, FORMS):
                needs[form] = needs[form] * up // down
            for form in range(STRETCH_FROM, FORMS):
                needs[form] = int(needs[form] * STRETCH ** (form - STRETCH_FROM + 1))
            return needs
    # First guess before any calibration: 80 pixels, then x2.6 per form.
    return [int(80 * 2.6 ** i) for i in range(FORMS)]


def base_atk(form):
    return int(10 * 1.5 ** form)


def body_boxes():
    """The body box of each form as the creature pictures draw it (offset x, offset y, size x,
    size y in world units), written by the art generator. The character's collider is this box,
    so the walls keep the body that the player sees on screen."""
    path = os.path.join(HERE, "..", "..", "assets", "Character", "boxes.json")
    with open(path, encoding="utf-8") as f:
        boxes = json.load(f)["pos"]
    if len(boxes) != FORMS:
        raise SystemExit(f"{path}: {len(boxes)} body boxes for {FORMS} forms")
    return [[float(v) for v in box] for box in boxes]


def evol_sheet():
    needs = load_needs()
    boxes = body_boxes()
    rows = []
    for i in range(FORMS):
        line, stage = divmod(i, 4)
        rows.append({
            "id": i, "pos": boxes[i], "need": str(needs[i]),
            "name": f"{STAGE_NAMES[stage]} {LINE_NAMES[line]}".strip(), "expl": "",
            "isrewarded": False, "reward": 100 + 25 * i, "baseatk": str(base_atk(i)),
        })
    return sheet("Evol", rows)


# --------------------------------------------------------------------------
# Tutorials, in checking order. Every locked menu button has a row; the
# button's ButtonLocker.id is the row index (see content/README.md).
TUTORIALS = [
    # name, title, kind, button key, threshold, picture
    ("TutorialEvolution", "TutorialTitleNew", LEVEL, "ButtonCollection", 10, "Character/char1-2"),
    # The first battle comes with the first evolution: a player who has just shot once and
    # evolved has the enemies to fight at once, instead of minutes of rain with nothing to buy.
    ("TutorialNormalMonster", "TutorialTitleNew", LEVEL, "ButtonBattle", 10, "Icon/coin0"),
    ("TutorialPower", "TutorialTitleNew", BATTLE_END, "ButtonPower", 0, "Icon/ability1"),
    ("TutorialGrowth", "TutorialTitleNew", WAVE, "ButtonGrowth", 3, "Icon/ability7"),
    ("TutorialSkill", "TutorialTitleNew", WAVE, "ButtonSkill", 5, "Icon/skill2"),
    ("TutorialAchievement", "TutorialTitleNew", WAVE, "ButtonAchievement", 7, "Icon/achievement1"),
    ("TutorialBoss", "TutorialTitleTip", WAVE, "ButtonBattle", 10, "Icon/diamond"),
    ("TutorialPet", "TutorialTitleNew", WAVE, "ButtonPet", 11, "FieldObject/object1"),
    ("TutorialExchange", "TutorialTitleNew", WAVE, "ButtonExchange", 15, "Icon/exchange0"),
    ("TutorialAd", "TutorialTitleNew", WAVE, "ButtonAd", 20, "FieldObject/sandglass"),
    ("TutorialRelic", "TutorialTitleNew", WAVE, "ButtonRelic", 41, "Icon/relic1"),  # relic fruits start here
    ("TutorialCharacter", "TutorialTitleNew", LEVEL, "ButtonCharacter", 41, "Character/char2-1"),
    ("TutorialTreasureBox", "TutorialTitleTip", TREASURE_BOX, "ButtonRelic", 0, "Icon/Qmark"),
    ("TutorialBossHunt", "TutorialTitleNew", LEVEL, "ButtonHunt", 60, "Character/char3-1"),
]


def tutorial_sheet():
    rows = [{"name": n, "isshown": False, "title": t, "tutorialparamenum": k,
             "buttonname": b, "unlockphase": u, "image": img}
            for n, t, k, b, u, img in TUTORIALS]
    return sheet("TutorialSheet", rows)


# --------------------------------------------------------------------------
# Exchange: crystals for pixels (a share of the next requirement, priced by
# form) or coins (a number of enemies' worth at the current wave).
def exchange_sheet():
    small = [30 + 5 * i for i in range(FORMS)]
    large = [120 + 20 * i for i in range(FORMS)]
    rows = [
        {"panelid": 0, "resourcetype": PIXEL, "amount": 10, "cost": small},
        {"panelid": 1, "resourcetype": PIXEL, "amount": 50, "cost": large},
        {"panelid": 2, "resourcetype": WHITE_PIXEL, "amount": 20, "cost": [50]},
        {"panelid": 3, "resourcetype": WHITE_PIXEL, "amount": 100, "cost": [200]},
    ]
    return sheet("ExchangeSheet", rows)


# --------------------------------------------------------------------------
# Achievements, one per counter, in the counter order the scene must use:
# 0 SunnyDay, 1 SoftFeeling, 2 Transformer, 3 Decipher, 4 Skillful,
# 5 SuperSonic, 6 SavingForFuture, 7 FullHouse. A row pays max - 1 claims
# (level starts at 1), at goal, goal + goalgap, ...
ACHIEVEMENTS = [
    ("SunnyDay", "Defeat enemies", 50, 150, 50, 60),
    ("SoftFeeling", "Hit enemies", 200, 500, 40, 60),
    ("Transformer", "Grade up", 1, 1, 300, 10),  # all nine grade-ups pay
    ("Decipher", "Identify relics", 1, 2, 100, 30),
    ("Skillful", "Use skills", 10, 20, 50, 50),
    ("SuperSonic", "Upgrade shooting speed", 5, 5, 100, 13),  # 60 levels
    ("SavingForFuture", "Upgrade fair deal", 2, 2, 100, 10),  # 20 levels
    ("FullHouse", "Gain field-object levels", 1, 3, 150, 11),  # 8 buys + 20 boss pets
]


def achieve_sheet():
    rows = [{"id": i, "level": 1, "name": n, "expl": e, "goal": g, "goalgap": gg,
             "reward": r, "max": m}
            for i, (n, e, g, gg, r, m) in enumerate(ACHIEVEMENTS)]
    return sheet("AchieveSheet", rows)


# --------------------------------------------------------------------------
# Ad offers: the rewards are fixed in the ad manager (200 and 500 crystals,
# 120 s and 300 s of double speed); the rows label them and set cool-downs.
def rewarded_ad_sheet():
    rows = [
        {"panelid": 0, "resourcetype": CRYSTAL, "amount": 200, "lastshowntime": 0, "cooltime": 1800},
        {"panelid": 1, "resourcetype": CRYSTAL, "amount": 500, "lastshowntime": 0, "cooltime": 14400},
        {"panelid": 2, "resourcetype": TIME, "amount": 120, "lastshowntime": 0, "cooltime": 1800},
        {"panelid": 3, "resourcetype": TIME, "amount": 300, "lastshowntime": 0, "cooltime": 7200},
    ]
    return sheet("RewardedAdSheet", rows)


BUILDERS = {
    "AbilitySheet": ability_sheet, "SkillSheet": skill_sheet, "RelicSheet": relic_sheet,
    "Evol": evol_sheet, "WaveSheet": wave_sheet, "BoxSheet": box_sheet,
    "BossSheet": boss_sheet, "ObjectSheet": object_sheet, "ObjectInfoSheet": object_info_sheet,
    "GotchaSheet": gotcha_sheet, "TutorialSheet": tutorial_sheet,
    "ExchangeSheet": exchange_sheet, "AchieveSheet": achieve_sheet,
    "RewardedAdSheet": rewarded_ad_sheet,
}


def write_json(name, data):
    path = os.path.join(SHEETS, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    os.makedirs(SHEETS, exist_ok=True)
    for name, build in BUILDERS.items():
        write_json(name, build())
    # The text sheet and its key list come from texts.py.
    sys.path.insert(0, HERE)
    import texts  # noqa: E402
    texts.write(SHEETS)
    print(f"wrote {len(BUILDERS) + 1} sheets to {SHEETS}")


if __name__ == "__main__":
    main()
