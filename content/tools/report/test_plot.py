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


if __name__ == "__main__":
    unittest.main()
