#!/usr/bin/env python3
"""Turns a bot run's report folder (progress.csv, events.csv) into report.html with PNG plots
and the pacing targets with their verdicts.

    python3 content/tools/report/plot.py DIR

Needs matplotlib (Debian: python3-matplotlib)."""

import csv
import html
import json
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

FORMS_PER_LINE = 4
CONTENT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def big(text):
    """A decimal big number as a float (inf past the float range)."""
    try:
        return float(text)
    except (OverflowError, ValueError):
        return math.inf


def needs():
    with open(os.path.join(CONTENT, "sheets", "Evol.json")) as f:
        sheet = json.load(f)
    rows = sheet["rows"] if isinstance(sheet, dict) and "rows" in sheet else sheet
    return [big(str(r.get("need", r.get("Need", "0")))) for r in rows]


def minutes(seconds):
    return seconds / 60.0


def clock(seconds):
    if seconds is None:
        return "never"
    if seconds < 3600:
        return "%.1f min" % minutes(seconds)
    if seconds < 86400:
        return "%.1f h" % (seconds / 3600)
    return "%.1f days" % (seconds / 86400)


def longest_unaffordable(events, start, end):
    """The longest stretch of [start, end] from an "affordable 0" event (nothing in the lists
    within the money held) to the next "affordable 1". An evolution is paid the moment its
    pixels are there, so it ends a stretch too; one that goes on after it starts again there."""
    longest, since = 0.0, None

    def close(t):
        a, b = max(since, start), min(t, end)
        return max(longest, b - a)

    for e in events:
        t = float(e["seconds"])
        if e["kind"] == "affordable":
            if e["detail"] == "0" and since is None:
                since = t
            elif e["detail"] == "1" and since is not None:
                longest, since = close(t), None
        elif e["kind"] == "evolution" and since is not None:
            longest, since = close(t), t
    if since is not None:
        longest = close(end)
    return longest


def pacing(progress, events, total_seconds):
    """[(target, measured, verdict)]"""
    evolutions = [(float(e["seconds"]), int(e["detail"])) for e in events
                  if e["kind"] == "evolution"]
    first_at = {}
    for t, form in evolutions:
        first_at.setdefault(form, t)
    rows = []

    t1 = first_at.get(1)
    rows.append(("first evolution in 1-3 minutes", clock(t1),
                 t1 is not None and 60 <= t1 <= 180))

    gaps = []
    previous_time, previous_gap = 0.0, None
    for form in (1, 2, 3, 4):
        t = first_at.get(form)
        if t is None:
            gaps.append(None)
            break
        gaps.append(t - previous_time)
        previous_time = t
    ratios = [b / a for a, b in zip(gaps, gaps[1:]) if a and b is not None]
    ok = len(ratios) == 3 and all(r <= 3 for r in ratios)
    rows.append(("each of evolutions 2-4 takes at most 3x the one before",
                 ", ".join("%.2fx" % r for r in ratios) or "not reached", ok))

    grade = first_at.get(FORMS_PER_LINE)
    rows.append(("first grade-up (form %d, a new line) in 30-60 minutes" % FORMS_PER_LINE,
                 clock(grade), grade is not None and 1800 <= grade <= 3600))

    tries = {}
    for e in events:
        if e["kind"] == "boss_try":
            tries[int(e["detail"])] = tries.get(int(e["detail"]), 0) + 1
    worst = max(tries.values()) if tries else 0
    worst_wave = max(tries, key=tries.get) if tries else None
    rows.append(("no boss needs more than 15 tries",
                 "most: %d (wave %s)" % (worst, worst_wave + 1 if worst_wave is not None else "-"),
                 worst <= 15))

    # Something affordable within 2 minutes: the longest stretch of the first day's play (after
    # the first evolution opens the shop) in which nothing in the lists was affordable with what
    # the player held; how long the bot itself chose to save does not count.
    first_day = max((int(r["minute"]) * 60 for r in progress if int(r["day"]) == 1), default=0)
    start = first_at.get(1, 0.0)
    longest = longest_unaffordable(events, start, max(start, first_day))
    recorded = any(e["kind"] == "affordable" for e in events)
    rows.append(("something affordable within 2 minutes during the first day",
                 "longest wait %s" % clock(longest) if recorded else "not recorded",
                 recorded and longest <= 120))

    need = needs()
    last_form = len(need) - 1
    reached = int(progress[-1]["form"]) if progress else 0
    days = int(progress[-1]["day"]) if progress else 0
    # Projected from the last two whole calendar days: their pixels (play and rest reward) and
    # the growth from one to the other, kept up day after day, until the requirements left are
    # paid (given up after ten years).
    per_day = {}
    for r in progress:
        per_day[int(r["day"])] = per_day.get(int(r["day"]), 0) + float(r["income_per_second"]) * 60
    remaining = sum(n for n in need[reached:last_form])
    eta = math.inf
    if len(per_day) >= 3:
        before, last = per_day[days - 2], per_day[days - 1]
        growth = max(1.0, last / before) if before > 0 else 1.0
        paid, daily, eta = 0.0, last, 0
        while paid < remaining and eta < 3650:
            daily *= growth
            paid += daily
            eta += 1
    verdict = reached < last_form and 14 <= days + eta <= 120
    rows.append(("the last form (%d) weeks of play away (2 weeks to 4 months)" % last_form,
                 "form %d on day %d; form %d about day %s at the recent daily growth" %
                 (reached, days, last_form, "%.0f" % (days + eta) if math.isfinite(eta) else "never"),
                 verdict))
    return rows, first_at, tries


def plot_form_wave(progress, first_at, out):
    t = [int(r["minute"]) for r in progress]
    fig, ax = plt.subplots(figsize=(7, 3.6), dpi=80)
    ax.step(t, [int(r["form"]) for r in progress], where="post", label="form", color="tab:blue")
    ax.set_xscale("log")
    ax.set_xlabel("game minutes (log)")
    ax.set_ylabel("form", color="tab:blue")
    for form, at in first_at.items():
        if form % FORMS_PER_LINE == 0:
            ax.axvline(max(minutes(at), 1), color="tab:blue", alpha=0.2)
    ax2 = ax.twinx()
    ax2.step(t, [int(r["wave"]) for r in progress], where="post", color="tab:red", label="wave")
    ax2.set_ylabel("wave", color="tab:red")
    ax.set_title("Form and wave over time")
    fig.tight_layout()
    fig.savefig(out)
    plt.close(fig)


def plot_economy(progress, out):
    t = [int(r["minute"]) for r in progress]
    fig, ax = plt.subplots(figsize=(7, 3.6), dpi=80)
    ax.plot(t, [max(float(r["income_per_second"]), 1e-3) * 60 for r in progress],
            label="pixel income per minute", color="tab:green")
    ax.plot(t, [max(big(r["next_evolution"]), 1e-3) for r in progress],
            label="cost of the next evolution", color="tab:purple")
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set_xlabel("game minutes (log)")
    ax.set_ylabel("pixels")
    ax.legend(loc="upper left")
    ax.set_title("Income and the cost of the next evolution")
    fig.tight_layout()
    fig.savefig(out)
    plt.close(fig)


def boss_times(events):
    """{wave: (tries, seconds from the first try to the win or None)}"""
    first, tries, won = {}, {}, {}
    for e in events:
        if e["kind"] not in ("boss_try", "boss_win"):
            continue
        wave, t = int(e["detail"]), float(e["seconds"])
        if e["kind"] == "boss_try":
            first.setdefault(wave, t)
            tries[wave] = tries.get(wave, 0) + 1
        elif e["kind"] == "boss_win" and wave not in won:
            won[wave] = t
    return {w: (tries[w], won[w] - first[w] if w in won else None) for w in sorted(tries)}


def plot_bosses(bosses, out):
    fig, ax = plt.subplots(figsize=(7, 3.6), dpi=80)
    waves = list(bosses)
    ax.bar([str(w + 1) for w in waves],
           [minutes(bosses[w][1]) if bosses[w][1] is not None else 0 for w in waves],
           color=["tab:orange" if bosses[w][1] is not None else "tab:gray" for w in waves])
    ax.set_xlabel("boss wave (grey: not beaten)")
    ax.set_ylabel("minutes from first try to win")
    ax2 = ax.twinx()
    ax2.plot([str(w + 1) for w in waves], [bosses[w][0] for w in waves], "k.", label="tries")
    ax2.axhline(15, color="red", alpha=0.4, label="15 tries")
    ax2.set_ylim(0, max([16] + [bosses[w][0] + 1 for w in waves]))
    ax2.set_ylabel("tries (dots)")
    ax.set_xticks(range(len(waves)))
    ax.set_xticklabels([str(w + 1) if i % 5 == 4 else "" for i, w in enumerate(waves)])
    ax.set_title("Time spent per boss")
    fig.tight_layout()
    fig.savefig(out)
    plt.close(fig)


def main(folder):
    progress = read_rows(os.path.join(folder, "progress.csv"))
    events = read_rows(os.path.join(folder, "events.csv"))
    total = int(progress[-1]["minute"]) * 60 if progress else 0
    rows, first_at, _ = pacing(progress, events, total)
    bosses = boss_times(events)
    if progress:
        plot_form_wave(progress, first_at, os.path.join(folder, "form_wave.png"))
        plot_economy(progress, os.path.join(folder, "economy.png"))
    plot_bosses(bosses, os.path.join(folder, "bosses.png"))
    rest = [e for e in events if e["kind"] == "rest_reward"]
    last = progress[-1] if progress else {}
    table = "\n".join(
        "<tr><td>%s</td><td>%s</td><td class=%s>%s</td></tr>" %
        (html.escape(t), html.escape(m), "ok" if v else "bad", "met" if v else "missed")
        for t, m, v in rows)
    evolution_rows = "\n".join("<tr><td>%d</td><td>%s</td></tr>" % (f, clock(t))
                               for f, t in sorted(first_at.items()))
    boss_rows = "\n".join("<tr><td>%d</td><td>%d</td><td>%s</td></tr>" %
                          (w + 1, n, clock(s) if s is not None else "not beaten")
                          for w, (n, s) in bosses.items())
    page = """<!doctype html>
<html><head><meta charset="utf-8"><title>pixling balance report</title>
<style>body{font-family:sans-serif;max-width:60em;margin:1em auto}
td,th{border:1px solid #ccc;padding:2px 8px}table{border-collapse:collapse;margin:1em 0}
.ok{background:#cfc}.bad{background:#fcc}</style></head><body>
<h1>pixling balance report</h1>
<p>A greedy bot played %s of game time: it buys the cheapest upgrade that raises its damage or
income, uses its skills, identifies its relics, buys pets, and plays as a player who comes back
twice a day: each visit is played, the time away until the next half day is not, and is paid
with the game's rest reward instead (%d payments). Times below are of play unless they say
days. It ended at form %s, wave %s.</p>
<h2>Pacing targets</h2>
<table><tr><th>target</th><th>measured</th><th>verdict</th></tr>
%s</table>
<h2>Plots</h2>
<p><img src="form_wave.png" alt="form and wave over time"></p>
<p><img src="economy.png" alt="income and the cost of the next evolution"></p>
<p><img src="bosses.png" alt="time spent per boss"></p>
<h2>Evolutions</h2><table><tr><th>form</th><th>reached after</th></tr>%s</table>
<h2>Bosses</h2><table><tr><th>wave</th><th>tries</th><th>first try to win</th></tr>%s</table>
<p>Data: <a href="progress.csv">progress.csv</a> (one row per game minute),
<a href="events.csv">events.csv</a>.</p>
</body></html>
""" % (clock(total), len(rest), last.get("form", "0"), last.get("wave", "0"), table,
       evolution_rows, boss_rows)
    with open(os.path.join(folder, "report.html"), "w") as f:
        f.write(page)
    for t, m, v in rows:
        print("%-62s %-40s %s" % (t, m, "met" if v else "MISSED"))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: plot.py REPORT_DIR")
    sys.exit(main(sys.argv[1]))
