#!/usr/bin/env python3
"""Checks the data sheets in content/sheets: every file parses, every row has
exactly the columns of its row class with the right types, and the invariants
the game relies on hold. Prints every problem and exits 1 when there is one.

    python3 content/tools/curve/validate.py [sheets folder]

Standard library only.
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT = os.path.normpath(os.path.join(HERE, "..", "..", "sheets"))

INT, FLOAT, BOOL, TEXT, DIGITS, INTS, FLOATS = "int", "float", "bool", "text", "digits", "ints", "floats"

SCHEMAS = {
    "AbilitySheet": {"id": INT, "level": INT, "basevalue": DIGITS, "cost": INT, "costinterval": INT,
                     "name": TEXT, "expl": TEXT, "costchangeinterval": INT, "interval": INT,
                     "maxlevel": INT, "abilitytype": INT, "resourcetype": INT, "modtype": INT,
                     "suffix": TEXT, "forgrowth": BOOL},
    "SkillSheet": {"id": INT, "level": INT, "basevalue": INT, "interval": INT, "cost": INT,
                   "costinterval": INT, "costchangeinterval": INT, "name": TEXT, "expl": TEXT,
                   "cooltime": INT, "maxlevel": INT, "ison": BOOL, "lastused": INT,
                   "abilitytype": INT, "lastended": INT},
    "RelicSheet": {"id": INT, "name": TEXT, "expl": TEXT, "level": INT, "basevalue": FLOAT,
                   "interval": FLOAT, "rank": INT, "modtype": INT, "maxlevel": INT, "abilitytype": INT},
    "Evol": {"id": INT, "pos": FLOATS, "need": DIGITS, "name": TEXT, "expl": TEXT,
             "isrewarded": BOOL, "reward": INT, "baseatk": DIGITS},
    "WaveSheet": {"wave": INT, "patternlength": INT, "hp": DIGITS},
    "BoxSheet": {"id": INT, "pattern": INTS, "repeat": INT, "weight": INT},
    "BossSheet": {"level": INT, "time": INT, "hp": INT, "wave": INT, "bossreward": INT, "rewardid": INT},
    "ObjectSheet": {"id": INT, "level": INT, "val": FLOAT, "activateinterval": INT,
                    "actinterval": FLOAT, "price": DIGITS},
    "ObjectInfoSheet": {"name": TEXT, "expl": TEXT, "currentlevel": INT, "isactivated": BOOL,
                        "isdisabled": BOOL, "lastused": INT, "lastended": INT, "pos": FLOAT},
    "GotchaSheet": {"id": INT, "weight": INT, "rankweight": INTS},
    "TutorialSheet": {"name": TEXT, "isshown": BOOL, "title": TEXT, "tutorialparamenum": INT,
                      "buttonname": TEXT, "unlockphase": INT, "image": TEXT},
    "ExchangeSheet": {"panelid": INT, "resourcetype": INT, "amount": INT, "cost": INTS},
    "AchieveSheet": {"id": INT, "level": INT, "name": TEXT, "expl": TEXT, "goal": INT,
                     "goalgap": INT, "reward": INT, "max": INT},
    "RewardedAdSheet": {"panelid": INT, "resourcetype": INT, "amount": INT, "lastshowntime": INT,
                        "cooltime": INT},
    "General": {"key": TEXT, "eng": TEXT, "kor": TEXT, "jap": TEXT},
}

INT32 = (-2 ** 31, 2 ** 31 - 1)
INT16_MAX = 32767


class Checker:
    def __init__(self, folder):
        self.folder = folder
        self.problems = []
        self.sheets = {}

    def fail(self, where, message):
        self.problems.append(f"{where}: {message}")

    # ---- files and types -------------------------------------------------
    def type_ok(self, kind, v):
        if kind == INT:
            return isinstance(v, int) and not isinstance(v, bool) and INT32[0] <= v <= INT32[1]
        if kind == FLOAT:
            return isinstance(v, (int, float)) and not isinstance(v, bool)
        if kind == BOOL:
            return isinstance(v, bool)
        if kind == TEXT:
            return isinstance(v, str)
        if kind == DIGITS:
            return isinstance(v, str) and re.fullmatch(r"-?[0-9]+", v.strip()) is not None
        if kind == INTS:
            return isinstance(v, list) and all(self.type_ok(INT, x) for x in v)
        if kind == FLOATS:
            return isinstance(v, list) and all(self.type_ok(FLOAT, x) for x in v)
        return False

    def load(self):
        for name, schema in SCHEMAS.items():
            path = os.path.join(self.folder, name + ".json")
            where = f"{name}.json"
            try:
                with open(path, encoding="utf-8") as f:
                    data = json.load(f)
            except (OSError, ValueError) as e:
                self.fail(where, f"cannot be read: {e}")
                continue
            if not isinstance(data, dict) or not isinstance(data.get("rows"), list):
                self.fail(where, 'needs an object with a "rows" array')
                continue
            if data.get("SheetName") != name:
                self.fail(where, f'SheetName is {data.get("SheetName")!r}, expected {name!r}')
            if not isinstance(data.get("WorksheetName"), str):
                self.fail(where, "WorksheetName must be text")
            good = True
            for i, row in enumerate(data["rows"]):
                if not isinstance(row, dict):
                    self.fail(f"{where} row {i}", "is not an object")
                    good = False
                    continue
                for col in row.keys() - schema.keys():
                    self.fail(f"{where} row {i}", f"unknown column {col!r}")
                for col, kind in schema.items():
                    if col not in row:
                        self.fail(f"{where} row {i}", f"missing column {col!r}")
                        good = False
                    elif not self.type_ok(kind, row[col]):
                        self.fail(f"{where} row {i} column {col}", f"{row[col]!r} is not {kind}")
                        good = False
            if good:
                self.sheets[name] = data["rows"]

    # ---- invariants ------------------------------------------------------
    def check(self):
        self.load()
        s = self.sheets
        if "AbilitySheet" in s:
            self.abilities(s["AbilitySheet"])
        if "SkillSheet" in s:
            self.skills(s["SkillSheet"])
        if "RelicSheet" in s:
            self.relics(s["RelicSheet"])
        if "Evol" in s:
            self.evol(s["Evol"])
        if "WaveSheet" in s and "BoxSheet" in s:
            self.waves(s["WaveSheet"], s["BoxSheet"])
        if {"BossSheet", "WaveSheet", "Evol", "ObjectInfoSheet"} <= s.keys():
            self.bosses()
        if "ObjectSheet" in s and "ObjectInfoSheet" in s:
            self.objects(s["ObjectSheet"], s["ObjectInfoSheet"])
        if "GotchaSheet" in s and "RelicSheet" in s:
            self.gotcha(s["GotchaSheet"], len(s["RelicSheet"]) // 4)
        if "ExchangeSheet" in s and "Evol" in s:
            self.exchange(s["ExchangeSheet"], len(s["Evol"]))
        if "AchieveSheet" in s:
            self.achievements(s["AchieveSheet"])
        if "RewardedAdSheet" in s:
            self.ads(s["RewardedAdSheet"])
        if {"AbilitySheet", "RelicSheet", "Evol"} <= s.keys():
            self.requirement()
        if "TutorialSheet" in s:
            self.tutorials(s["TutorialSheet"])
        if "General" in s:
            self.texts()
        return self.problems

    def abilities(self, rows):
        w = "AbilitySheet"
        if [r["abilitytype"] for r in rows] != list(range(14)):
            self.fail(w, "needs one row per AbilityType 0-13, in order")
        for i, r in enumerate(rows):
            if r["costchangeinterval"] < 1:
                self.fail(f"{w} row {i}", "costchangeinterval must be at least 1")
            if r["resourcetype"] not in (0, 1, 2, 3) or r["modtype"] not in (0, 1):
                self.fail(f"{w} row {i}", "resourcetype or modtype out of range")
            if r["maxlevel"] < 0 or r["level"] < 0 or r["level"] > r["maxlevel"]:
                self.fail(f"{w} row {i}", "level must lie in 0..maxlevel")
            if r["modtype"] == 1 and r["costinterval"] < 1:
                self.fail(f"{w} row {i}", "a multiplying cost needs costinterval >= 1")
            if r["cost"] < 1:
                self.fail(f"{w} row {i}", "cost must be positive")
        if len(rows) < 14:
            return
        vpp = rows[6]
        if not INT32[0] <= int(vpp["basevalue"]) <= INT32[1]:
            self.fail(f"{w} row 6", "ValuePerPixel basevalue must be a 32-bit integer")
        relic_mult = self.relic_max_factors()
        for t in (4, 5, 7, 9, 10):
            top = self.ability_max(t) * relic_mult.get(t, 1.0)
            if t == 7:
                top *= self.ability_max(12) / 100 + 1
            if top > INT16_MAX:
                self.fail(f"{w} row {t}", f"value at max level ({top:.0f}) does not fit 16 bits")
        for t in (1, 11, 12):
            if self.ability_max(t) * relic_mult.get(t, 1.0) > INT32[1]:
                self.fail(f"{w} row {t}", "bonus value at max level does not fit 32 bits")

    def ability_max(self, t):
        r = self.sheets["AbilitySheet"][t]
        return int(r["basevalue"]) + r["maxlevel"] * r["interval"] + self.relic_max_adds().get(t, 0)

    def relic_rows(self):
        return self.sheets.get("RelicSheet", [])

    def relic_max_adds(self):
        adds = {}
        for r in self.relic_rows():
            if r["modtype"] == 0:
                v = r["basevalue"] + r["interval"] * (r["maxlevel"] - 1)
                adds[r["abilitytype"]] = adds.get(r["abilitytype"], 0) + round(v)
        return adds

    def relic_max_factors(self):
        mult = {}
        for r in self.relic_rows():
            if r["modtype"] == 1:
                v = r["basevalue"] + r["interval"] * (r["maxlevel"] - 1)
                mult[r["abilitytype"]] = mult.get(r["abilitytype"], 1.0) * v
        return mult

    def skills(self, rows):
        w = "SkillSheet"
        types = [r["abilitytype"] for r in rows]
        if len(rows) != 5 or types[1] != 102 or types[4] != 105:
            self.fail(w, "needs five rows, row 1 TwiceValue (102) and row 4 Advertisement (105)")
        for t in (101, 102, 103, 104):
            if t not in types:
                self.fail(w, f"has no row of skill type {t}")
        for i, r in enumerate(rows):
            if r["costchangeinterval"] < 1:
                self.fail(f"{w} row {i}", "costchangeinterval must be at least 1")
            if r["cooltime"] < 0 or r["basevalue"] < 0 or r["cost"] < 1:
                self.fail(f"{w} row {i}", "cooltime, basevalue and cost must not be negative")
            if r["ison"] or r["lastused"] or r["lastended"] or r["level"]:
                self.fail(f"{w} row {i}", "progress columns must start cleared")

    def relics(self, rows):
        w = "RelicSheet"
        if len(rows) % 4:
            self.fail(w, "needs four rows per family")
        forms = len(self.sheets.get("Evol", []))
        if forms and len(rows) // 4 < forms // 4:
            self.fail(w, f"needs at least one family per line ({forms // 4}); has {len(rows) // 4}")
        ability_types = {r["abilitytype"] for r in self.sheets.get("AbilitySheet", [])}
        skill_types = {r["abilitytype"] for r in self.sheets.get("SkillSheet", [])}
        for i, r in enumerate(rows):
            if r["id"] != i or r["rank"] != i % 4:
                self.fail(f"{w} row {i}", "id must equal the row position and rank the position mod 4")
            first = rows[i - i % 4]
            if (r["abilitytype"], r["modtype"]) != (first["abilitytype"], first["modtype"]):
                self.fail(f"{w} row {i}", "all ranks of a family share target and modtype")
            t = r["abilitytype"]
            if t > 200 or (t > 100 and t not in skill_types) or (t <= 100 and t not in ability_types):
                self.fail(f"{w} row {i}", f"target {t} has no row to attach to")
            if r["maxlevel"] < 1 or r["level"] != 0:
                self.fail(f"{w} row {i}", "maxlevel must be at least 1 and level start at 0")

    def evol(self, rows):
        w = "Evol"
        if len(rows) != 40:
            self.fail(w, f"needs 40 rows (ten lines of four); has {len(rows)}")
        prev = 0
        for i, r in enumerate(rows):
            if len(r["pos"]) != 4 or r["pos"][2] <= 0 or r["pos"][3] <= 0:
                self.fail(f"{w} row {i}", "pos needs 4 numbers with a positive size")
            need = int(r["need"])
            if need <= prev:
                self.fail(f"{w} row {i}", "need must rise from form to form")
            prev = need
            if int(r["baseatk"]) < 1 or r["reward"] < 0 or r["isrewarded"]:
                self.fail(f"{w} row {i}", "baseatk positive, reward not negative, isrewarded false")

    def waves(self, waves, boxes):
        for i, r in enumerate(waves):
            if r["wave"] != i:
                self.fail(f"WaveSheet row {i}", "wave must equal the row position")
            if int(r["hp"]) < 1 or r["patternlength"] < 1:
                self.fail(f"WaveSheet row {i}", "hp and patternlength must be positive")
            coins = 30 if i > 25 else i + 5
            if int(r["hp"]) < coins:
                self.fail(f"WaveSheet row {i}", f"hp below {coins} makes a coin worth 0 (HP / coins per enemy)")
        drawn = boxes[:-1] if len(boxes) > 1 else boxes
        if not drawn:
            self.fail("BoxSheet", "has no rows")
        for i, b in enumerate(boxes):
            if len(b["pattern"]) != 5 or min(b["pattern"], default=-1) < 0:
                self.fail(f"BoxSheet row {i}", "pattern needs five entries of 0 or more")
            if max(b["pattern"], default=0) < 1:
                self.fail(f"BoxSheet row {i}", "pattern needs an entry >= 1 (else its wave never ends)")
            if b["weight"] < 1:
                self.fail(f"BoxSheet row {i}", "weight must be at least 1")

    def bosses(self):
        rows, waves = self.sheets["BossSheet"], self.sheets["WaveSheet"]
        forms, pets = len(self.sheets["Evol"]), len(self.sheets["ObjectInfoSheet"])
        if not rows:
            self.fail("BossSheet", "has no boss waves")
        if len(rows) > forms - 1:
            self.fail("BossSheet", f"at most {forms - 1} bosses: each borrows Evol row index + 1")
        prev = -1
        for i, r in enumerate(rows):
            where = f"BossSheet row {i}"
            if not prev < r["wave"] < len(waves):
                self.fail(where, "waves must rise and lie inside the wave sheet")
            if r["wave"] + 1 >= len(waves):
                self.fail(where, "the last wave cannot be a boss wave (it repeats)")
            prev = r["wave"]
            if r["time"] < 1 or r["hp"] < 1:
                self.fail(where, "time and hp must be positive")
            if r["bossreward"] not in (0, 1, 2):
                self.fail(where, "bossreward must be 0, 1 or 2")
            if r["bossreward"] == 1 and not 0 <= r["rewardid"] < pets:
                self.fail(where, "pet reward names no field object")
            if r["bossreward"] == 2 and r["rewardid"] < 1:
                self.fail(where, "crystal reward must be positive")
        if 0 in [r["wave"] for r in rows]:
            self.fail("BossSheet", "wave 0 cannot be a boss wave (a loss there would loop)")

    def objects(self, levels, infos):
        if len(levels) != 20 * len(infos):
            self.fail("ObjectSheet", "needs 20 rows per field object")
        for i, r in enumerate(levels):
            if r["id"] != i // 20 or r["level"] != i % 20 + 1:
                self.fail(f"ObjectSheet row {i}", "id and level must follow the row position")
            if int(r["price"]) < 1 or r["activateinterval"] < 0 or r["val"] < 0:
                self.fail(f"ObjectSheet row {i}", "price positive; val and activateinterval not negative")
        for i, r in enumerate(infos):
            if r["currentlevel"] != 0 or r["isactivated"] or r["lastused"] or r["lastended"]:
                self.fail(f"ObjectInfoSheet row {i}", "progress columns must start cleared")

    def gotcha(self, rows, families):
        if len(rows) != families:
            self.fail("GotchaSheet", f"needs one row per relic family ({families})")
        if sum(max(0, r["weight"]) for r in rows) < 1:
            self.fail("GotchaSheet", "weights must add up to at least 1")
        for i, r in enumerate(rows):
            if r["weight"] < 0 or len(r["rankweight"]) != 4 or min(r["rankweight"]) < 0 \
                    or sum(r["rankweight"]) < 1:
                self.fail(f"GotchaSheet row {i}", "four rank weights, none negative, sum at least 1")

    def exchange(self, rows, forms):
        for i, r in enumerate(rows):
            where = f"ExchangeSheet row {i}"
            if r["amount"] < 1:
                self.fail(where, "amount must be positive")
            if r["resourcetype"] == 0 and len(r["cost"]) != forms:
                self.fail(where, f"a pixel row needs one price per form ({forms})")
            if not r["cost"] or min(r["cost"]) < 1:
                self.fail(where, "prices must be positive")

    def achievements(self, rows):
        for i, r in enumerate(rows):
            where = f"AchieveSheet row {i}"
            if r["id"] != i or r["level"] < 1 or r["max"] < r["level"]:
                self.fail(where, "id equals position; level starts at 1 or more, at most max")
            if r["goal"] < 1 or r["goalgap"] < 0 or r["reward"] < 0:
                self.fail(where, "goal positive, goalgap and reward not negative")

    def ads(self, rows):
        if len(rows) != 4:
            self.fail("RewardedAdSheet", "needs four ad-offer rows")
        for i, r in enumerate(rows):
            if r["panelid"] != i or r["cooltime"] < 0 or r["amount"] < 1:
                self.fail(f"RewardedAdSheet row {i}", "panelid = position, cooltime >= 0, amount >= 1")
            if r["resourcetype"] not in (1, 3):
                self.fail(f"RewardedAdSheet row {i}", "resourcetype must be crystal (1) or time (3)")

    def requirement(self):
        """The discounts at their maximum must leave every requirement positive."""
        fair = self.ability_max(8)
        discount = self.ability_max(13)
        if fair >= 100:
            self.fail("AbilitySheet row 8", f"FairDeal can reach {fair}%, must stay below 100")
        if discount >= 100:
            self.fail("AbilitySheet row 13", f"DiscountRate can reach {discount}%, must stay below 100")
        for i, r in enumerate(self.sheets["Evol"]):
            need = int(r["need"])
            if need * (100 - fair) // 100 * (100 - discount) < 100:
                self.fail(f"Evol row {i}", f"need {need} is not above 0 after a {fair}% fair deal "
                          f"and a {discount}% discount")

    def tutorials(self, rows):
        for i, r in enumerate(rows):
            where = f"TutorialSheet row {i}"
            if r["tutorialparamenum"] not in (0, 1, 2, 3):
                self.fail(where, "tutorialparamenum must be 0-3")
            elif r["tutorialparamenum"] in (2, 3) and r["unlockphase"] > 0:
                self.fail(where, "treasure-box and battle-end events have the value 0: unlockphase must be 0")
            if r["isshown"] or not r["image"]:
                self.fail(where, "isshown starts false and image names a picture")

    def texts(self):
        rows = self.sheets["General"]
        keys = [r["key"] for r in rows]
        seen = set()
        for k in keys:
            if k in seen:
                self.fail("General", f"key {k!r} appears twice")
            seen.add(k)
        for r in rows:
            marks = [sorted(re.findall(r"\{\d+\}", r[c])) for c in ("eng", "kor", "jap")]
            if marks[0] != marks[1] or marks[0] != marks[2]:
                self.fail(f"General {r['key']}", "placeholders differ between languages")
            for c in ("eng", "kor", "jap"):
                if not r[c].strip():
                    self.fail(f"General {r['key']}", f"{c} is empty")
                if "<font" in r[c]:
                    self.fail(f"General {r['key']}", "font tags are added by the text manager")
                if r[c].count("<color") != r[c].count("</color>"):
                    self.fail(f"General {r['key']}", f"{c} has unbalanced colour tags")
        path = os.path.join(self.folder, "text_keys.txt")
        try:
            with open(path, encoding="utf-8") as f:
                listed = [line.strip() for line in f if line.strip()]
        except OSError as e:
            self.fail("text_keys.txt", f"cannot be read: {e}")
            listed = []
        for k in set(listed) - seen:
            self.fail("text_keys.txt", f"key {k!r} has no row in General")
        for k in self.needed_keys():
            if k not in seen:
                self.fail("General", f"the game asks for {k!r}, which has no row")
            if listed and k not in listed:
                self.fail("text_keys.txt", f"does not list {k!r}")

    def needed_keys(self):
        """Keys the sheets make the game ask for."""
        s = self.sheets
        keys = []
        for r in s.get("AbilitySheet", []):
            p = "AbilityGrowth" if r["forgrowth"] else "AbilityPower"
            keys += [f"{p}Title{r['id']}", f"{p}Expl{r['id']}-0", f"{p}Expl{r['id']}-1"]
        for i in range(len(s.get("SkillSheet", []))):
            keys += [f"SkillTitle{i}", f"SkillExpl{i}-0", f"SkillExpl{i}-1"]
        for f in range(len(s.get("RelicSheet", [])) // 4):
            keys += [f"RelicTitle{f}", f"RelicExpl{f}-0", f"RelicExpl{f}-1"]
        for i in range(len(s.get("ObjectInfoSheet", []))):
            keys += [f"PetTitle{i}", f"PetExpl{i}"]
        for i in range(len(s.get("Evol", []))):
            keys += [f"MonTitle{i}", f"MonExpl{i}"]
        for i in range(len(s.get("AchieveSheet", []))):
            keys += [f"AchieveTitle{i}", f"AchieveExpl{i}"]
        for i in range(len(s.get("RewardedAdSheet", []))):
            keys.append(f"Reward{i // 2}")
        for r in s.get("TutorialSheet", []):
            keys += [r["name"], r["name"] + "Expl", r["title"], r["buttonname"]]
        keys += ["NeedUpdate", "CrystalPopupTitle", "CrystalPopupExpl0", "CrystalPopupExpl1",
                 "ErrorRewardExpl", "RestRewardTitle", "RestRewardExpl", "Upgrade", "Select",
                 "Selected", "Pixel", "Coin", "Get", "Completed", "TimeX2", "TreasureBoxGained",
                 "NoSpace", "Crystal2", "SkillReset", "Hunt", "NoAdReady", "CloudUnable",
                 "OnCloudSave", "CloudSaveSuccess", "NoCloudData", "CloudLoadSuccess",
                 "RewardedADPopupTitle0", "RewardedADPopupTitle1", "RewardedADPopupInfo",
                 "ExitMessage", "CloudSaveInfo", "CloudLoadInfo", "Yes", "No", "TutorialReward",
                 "TutorialNormalMonster"]
        return keys


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else DEFAULT
    problems = Checker(folder).check()
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} problems in {folder}")
        return 1
    print(f"sheets in {folder} are valid")
    return 0


if __name__ == "__main__":
    sys.exit(main())
