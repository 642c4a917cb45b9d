"""Tests of the report's pacing measures on small hand-made event lists.

    python3 -m unittest content/tools/report/test_plot.py
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import plot  # noqa: E402


def events(*rows):
    return [{"seconds": str(t), "kind": k, "detail": d} for t, k, d in rows]


class LongestUnaffordable(unittest.TestCase):
    def test_cases(self):
        cases = [
            # A bot that saves for six minutes while a cheaper row stays affordable: the player
            # always had something to buy (the old measure took the gap between purchases).
            ("saving is not waiting",
             events((60, "affordable", "1"), (60, "purchase", "power"),
                    (420, "purchase", "skill")), 0),
            ("one stretch",
             events((60, "affordable", "0"), (100, "affordable", "1"),
                    (200, "affordable", "0"), (350, "affordable", "1")), 150),
            ("an evolution ends a stretch and the rest starts from it",
             events((100, "affordable", "0"), (190, "evolution", "2"),
                    (300, "affordable", "1")), 110),
            ("a stretch open at the end runs to the end",
             events((900, "affordable", "0")), 100),
            ("clipped to the window",
             events((0, "affordable", "0"), (150, "affordable", "1"),
                    (950, "affordable", "0"), (1200, "affordable", "1")), 90),
            ("repeated zeros keep the first start",
             events((60, "affordable", "0"), (90, "affordable", "0"),
                    (170, "affordable", "1")), 110),
        ]
        for name, rows, expected in cases:
            with self.subTest(name):
                self.assertAlmostEqual(plot.longest_unaffordable(rows, 60, 1000), expected)


class AffordableTarget(unittest.TestCase):
    def progress(self):
        return [{"minute": str(m), "form": "1", "wave": "1", "day": "1",
                 "income_per_second": "1", "next_evolution": "10"} for m in range(1, 21)]

    def verdict(self, rows):
        table, _, _ = plot.pacing(self.progress(), rows, 1200)
        return next((m, v) for t, m, v in table if t.startswith("something affordable"))

    def test_met_while_the_bot_saves(self):
        rows = events((61, "evolution", "1"), (61, "affordable", "1"), (70, "purchase", "power"),
                      (500, "purchase", "growth"), (600, "affordable", "0"),
                      (690, "affordable", "1"))
        self.assertEqual(self.verdict(rows), ("longest wait 1.5 min", True))

    def test_missed_when_nothing_is_affordable(self):
        rows = events((61, "evolution", "1"), (100, "affordable", "0"), (280, "affordable", "1"))
        self.assertEqual(self.verdict(rows), ("longest wait 3.0 min", False))

    def test_a_run_without_the_record_is_not_met(self):
        self.assertEqual(self.verdict(events((61, "evolution", "1"))), ("not recorded", False))


class OpeningAndLongRun(unittest.TestCase):
    def test_longest_without_news(self):
        cases = [
            ("a purchase, a battle and a tutorial popup each count",
             events((10, "purchase", "power"), (100, "battle", "0"),
                    (130, "feature", "tutorial")), 0, 200, 90),
            ("the stretch before the first thing counts from the start",
             events((150, "wave", "1")), 0, 160, 150),
            ("a crystal line or an affordable change is nothing new",
             events((50, "crystal", "field:10"), (60, "affordable", "1")), 0, 100, 100),
        ]
        for name, rows, start, end, expected in cases:
            with self.subTest(name):
                self.assertAlmostEqual(plot.longest_without_news(rows, start, end), expected)

    def progress(self, days, minutes_a_day=120, coins="1"):
        rows, minute = [], 0
        for day in range(1, days + 1):
            for _ in range(minutes_a_day):
                minute += 1
                rows.append({"minute": str(minute), "form": "39", "wave": "1", "day": str(day),
                             "income_per_second": "1", "coin_income_per_second": coins,
                             "next_evolution": "10"})
        return rows

    def verdicts(self, progress, rows):
        table, _, _ = plot.pacing(progress, rows, int(progress[-1]["minute"]) * 60)
        return {t: (m, v) for t, m, v in table}

    def test_purchases_per_hour_and_income_every_day(self):
        progress = self.progress(3)
        rows = events(*[(60 * m, "purchase", "growth") for m in range(0, 3 * 120, 5)])
        got = self.verdicts(progress, rows)
        self.assertEqual(got["at least 10 purchases per hour of play on every day"],
                         ("fewest 12/h (day 1)", True))
        self.assertEqual(got["pixel and coin income on every day of play"], ("every day", True))
        got = self.verdicts(self.progress(3, coins="0"), rows)
        self.assertFalse(got["pixel and coin income on every day of play"][1])

    def test_the_casual_profile_has_its_own_targets(self):
        progress = self.progress(7, minutes_a_day=30)
        rows = events((0, "run", "visit_minutes:15;ads:0"), (100, "evolution", "4"),
                      (60 * 200, "evolution", "16"))
        got = self.verdicts(progress, rows)
        self.assertEqual(got["a new line (form 4) within the first two days"], ("day 1", True))
        self.assertEqual(got["form 16 within 7 days"], ("day 7", True))
        self.assertNotIn("first evolution in 1-3 minutes", got)


class AfterTheLastForm(unittest.TestCase):
    def progress(self, waves):
        return [{"minute": str(m + 1), "form": "39", "wave": str(w), "day": str(m // 120 + 1),
                 "income_per_second": "1", "next_evolution": "10"} for m, w in enumerate(waves)]

    def test_what_the_player_still_works_toward(self):
        last = len(plot.needs()) - 1
        progress = self.progress([300] * 120 + [310] * 120 + [320] * 120)
        rows = events((100, "purchase", "power"), (7300, "purchase", "growth"),
                      (7400, "purchase", "growth"), (9000, "boss_win", "309"),
                      (14000, "purchase", "relic"))
        after = plot.after_last_form(progress, rows, {last: 7200.0})
        self.assertEqual((after["day"], after["days_after"]), (2, 1))
        self.assertEqual((after["wave_then"], after["wave_end"], after["bosses"]), (311, 321, 1))
        self.assertEqual(after["bought"], {"growth abilities": 2, "relic rank-ups": 1})
        self.assertAlmostEqual(after["per_hour"], 3 * 60.0 / 239)
        self.assertIn("from 311 to 321", plot.after_last_form_text(after))

    def test_a_run_that_never_reaches_it_says_so(self):
        self.assertIsNone(plot.after_last_form(self.progress([1] * 10), [], {3: 10.0}))
        self.assertIn("not reached", plot.after_last_form_text(None))


class SavedTargets(unittest.TestCase):
    def test_a_seed_without_its_csv_files_is_read_from_its_targets(self):
        import json
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "targets.json"), "w") as f:
                json.dump([["first evolution in 1-3 minutes", "1.4 min", True]], f)
            self.assertEqual(plot.saved_targets(folder),
                             [("first evolution in 1-3 minutes", "1.4 min", True)])


if __name__ == "__main__":
    unittest.main()
