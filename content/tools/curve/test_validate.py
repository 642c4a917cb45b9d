#!/usr/bin/env python3
"""The shipped sheets pass the validator, and broken copies of them do not.

    python3 -m unittest content/tools/curve/test_validate.py
"""

import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import validate  # noqa: E402


class ValidateTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        for name in os.listdir(validate.DEFAULT):
            shutil.copy(os.path.join(validate.DEFAULT, name), self.dir)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def edit(self, sheet, change):
        path = os.path.join(self.dir, sheet + ".json")
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        change(data["rows"])
        with open(path, "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False)

    def problems(self):
        return validate.Checker(self.dir).check()

    def assert_reported(self, *words):
        found = self.problems()
        self.assertTrue(any(all(w in p for w in words) for p in found), found)

    def test_shipped_sheets_are_valid(self):
        self.assertEqual(self.problems(), [])

    def test_unreadable_and_misshapen_files(self):
        with open(os.path.join(self.dir, "BoxSheet.json"), "w") as f:
            f.write("{ not json")
        self.assert_reported("BoxSheet.json", "cannot be read")

        def drop_column(rows):
            del rows[3]["cost"]
        self.edit("AbilitySheet", drop_column)
        self.assert_reported("AbilitySheet.json row 3", "missing column 'cost'")

    def test_wrong_types(self):
        cases = [
            ("WaveSheet", lambda rows: rows[5].update(hp=500), "column hp"),  # big number as a number
            ("WaveSheet", lambda rows: rows[5].update(hp="12a"), "column hp"),
            ("SkillSheet", lambda rows: rows[0].update(ison=0), "column ison"),
            ("Evol", lambda rows: rows[0].update(pos="0,0,1,1"), "column pos"),
            ("AbilitySheet", lambda rows: rows[0].update(cost=2 ** 31), "column cost"),
        ]
        for sheet, change, words in cases:
            with self.subTest(sheet=sheet, words=words):
                self.tearDown()
                self.setUp()
                self.edit(sheet, change)
                self.assert_reported(words)

    def test_broken_invariants(self):
        cases = [
            ("AbilitySheet", lambda rows: rows[2].update(costchangeinterval=0), "costchangeinterval"),
            ("AbilitySheet", lambda rows: rows.reverse(), "one row per AbilityType"),
            ("AbilitySheet", lambda rows: rows[13].update(maxlevel=100), "DiscountRate"),
            ("SkillSheet", lambda rows: rows.reverse(), "row 1 TwiceValue"),
            ("RelicSheet", lambda rows: rows[5].update(id=9), "id must equal"),
            ("BoxSheet", lambda rows: rows[2].update(pattern=[0, 0, 0, 0, 0]), "entry >= 1"),
            ("BossSheet", lambda rows: rows[1].update(wave=rows[0]["wave"]), "waves must rise"),
            ("BossSheet", lambda rows: rows[0].update(bossreward=1, rewardid=99), "pet reward"),
            ("ObjectSheet", lambda rows: rows.pop(), "20 rows per field object"),
            ("ExchangeSheet", lambda rows: rows[0].update(cost=[10]), "one price per form"),
            ("TutorialSheet", lambda rows: rows[2].update(unlockphase=3), "unlockphase must be 0"),
            ("Evol", lambda rows: rows.pop(), "40 rows"),
            ("General", lambda rows: rows.pop(0), "NeedUpdate"),
            ("General", lambda rows: rows[0].update(kor="{0}"), "placeholders differ"),
        ]
        for sheet, change, words in cases:
            with self.subTest(sheet=sheet, words=words):
                self.tearDown()
                self.setUp()
                self.edit(sheet, change)
                self.assert_reported(words)


if __name__ == "__main__":
    unittest.main()
