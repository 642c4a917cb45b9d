#!/usr/bin/env python3
"""Turns a bot run's report folder (progress.csv, events.csv) into report.html with PNG plots
and the pacing targets with their verdicts.

    python3 content/tools/report/plot.py DIR [OTHER_RUN_DIR ...]

Other run folders (the same run with other seeds) add a table of their verdicts beside this
run's.

Needs matplotlib (Debian: python3-matplotlib)."""

import csv
import html
import json
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.patches  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402
import matplotlib.ticker  # noqa: E402

FORMS_PER_LINE = 4
# The lists the bot buys in, as events.csv names them.
PURCHASE_NAMES = {"power": "power abilities", "growth": "growth abilities", "skill": "skills",
                  "pet": "pets", "relic": "relic rank-ups"}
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


def unaffordable_stretches(events, start, end):
    """[(from, seconds)]: the stretches of [start, end] from an "affordable 0" event (nothing in
    the lists within the money held) to the next "affordable 1". An evolution is paid the moment
    its pixels are there, so it ends a stretch too; one that goes on after it starts again there."""
    stretches, since = [], None

    def close(t):
        a, b = max(since, start), min(t, end)
        if b > a:
            stretches.append((a, b - a))

    for e in events:
        t = float(e["seconds"])
        if e["kind"] == "affordable":
            if e["detail"] == "0" and since is None:
                since = t
            elif e["detail"] == "1" and since is not None:
                close(t)
                since = None
        elif e["kind"] == "evolution" and since is not None:
            close(t)
            since = t
    if since is not None:
        close(end)
    return stretches


def longest_unaffordable(events, start, end):
    return max((n for _, n in unaffordable_stretches(events, start, end)), default=0.0)


def first_day_window(progress, first_at):
    """The first day's play after the first evolution opens the shop, in game seconds."""
    first_day = max((int(r["minute"]) * 60 for r in progress if int(r["day"]) == 1), default=0)
    start = first_at.get(1, 0.0)
    return start, max(start, first_day)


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
    longest = longest_unaffordable(events, *first_day_window(progress, first_at))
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


TIME_TICKS = [(1, "1 min"), (10, "10 min"), (30, "30 min"), (60, "1 h"), (120, "2 h"),
              (240, "4 h"), (480, "8 h"), (960, "16 h"), (1920, "32 h")]


def time_axis(ax, progress):
    """A log axis of play time with readable ticks, and the first play minute of each new
    calendar day marked."""
    ax.set_xscale("log")
    last = int(progress[-1]["minute"]) if progress else 1
    ticks = [(m, label) for m, label in TIME_TICKS if m <= last * 1.2]
    ax.set_xticks([m for m, _ in ticks])
    ax.set_xticklabels([label for _, label in ticks])
    ax.xaxis.set_minor_formatter(matplotlib.ticker.NullFormatter())
    ax.set_xlabel("time played (log scale; dotted: a new day begins)")
    day = 1
    for r in progress:
        if int(r["day"]) > day:
            day = int(r["day"])
            ax.axvline(int(r["minute"]), color="gray", linestyle=":", linewidth=0.8)


def plot_form_wave(progress, first_at, out):
    t = [int(r["minute"]) for r in progress]
    fig, ax = plt.subplots(figsize=(7, 3.6), dpi=100)
    lines = ax.step(t, [int(r["form"]) for r in progress], where="post", label="form",
                    color="tab:blue")
    time_axis(ax, progress)
    ax.set_ylabel("form", color="tab:blue")
    grades = [max(minutes(at), 1) for form, at in first_at.items() if form % FORMS_PER_LINE == 0]
    for i, at in enumerate(grades):
        line = ax.axvline(at, color="tab:blue", alpha=0.25, label="grade-up (new line)")
        if i == 0:
            lines.append(line)
    ax2 = ax.twinx()
    lines += ax2.step(t, [int(r["wave"]) for r in progress], where="post", color="tab:red",
                      label="wave reached")
    ax2.set_ylabel("wave", color="tab:red")
    ax.legend(lines, [line.get_label() for line in lines], loc="upper left")
    ax.set_title("Form and wave over time")
    fig.tight_layout()
    fig.savefig(out)
    plt.close(fig)


def mean_income(progress, window=5):
    """Pixel income per minute, averaged over the last `window` minutes: the rain stops during
    battles, which makes single minutes swing by orders of magnitude."""
    per_minute = [float(r["income_per_second"]) * 60 for r in progress]
    out = []
    for i in range(len(per_minute)):
        part = per_minute[max(0, i - window + 1):i + 1]
        out.append(max(sum(part) / len(part), 1e-3))
    return out


def plot_economy(progress, out):
    t = [int(r["minute"]) for r in progress]
    fig, ax = plt.subplots(figsize=(7, 3.6), dpi=100)
    ax.plot(t, mean_income(progress), label="pixel income per minute (5-minute mean)",
            color="tab:green")
    ax.step(t, [max(big(r["next_evolution"]), 1e-3) for r in progress], where="post",
            label="pixels the next evolution needs", color="tab:purple")
    time_axis(ax, progress)
    ax.set_yscale("log")
    ax.set_ylabel("pixels (log scale)")
    ax.legend(loc="upper left")
    ax.set_title("Income and the cost of the next evolution")
    fig.tight_layout()
    fig.savefig(out)
    plt.close(fig)


def plot_waits(progress, events, first_at, out):
    start, end = first_day_window(progress, first_at)
    stretches = unaffordable_stretches(events, start, end)
    fig, ax = plt.subplots(figsize=(7, 3.6), dpi=100)
    ax.bar([minutes(a) for a, _ in stretches], [n for _, n in stretches], width=0.6,
           align="edge", color="tab:cyan", label="a stretch with nothing affordable")
    ax.axhline(120, color="red", alpha=0.4, label="longest wait allowed (2 minutes)")
    ax.set_xlim(0, max(1.0, minutes(end)))
    ax.set_ylim(0, max([130] + [n * 1.1 for _, n in stretches]))
    ax.set_xlabel("time played on the first day (minutes; the shop opens at the first evolution)")
    ax.set_ylabel("seconds")
    ax.legend(loc="upper left")
    ax.set_title("Waits for something affordable on the first day")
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
    fig, ax = plt.subplots(figsize=(7, 3.6), dpi=100)
    waves = list(bosses)
    ax.bar([str(w + 1) for w in waves],
           [minutes(bosses[w][1]) if bosses[w][1] is not None else 0 for w in waves],
           color=["tab:orange" if bosses[w][1] is not None else "tab:gray" for w in waves])
    ax.set_xlabel("boss wave (grey: not beaten)")
    ax.set_ylabel("minutes from first try to win")
    ax2 = ax.twinx()
    ax2.plot([str(w + 1) for w in waves], [bosses[w][0] for w in waves], "k.", label="tries")
    ax2.axhline(15, color="red", alpha=0.4, label="most tries allowed (15)")
    ax2.set_ylim(0, max([16] + [bosses[w][0] + 1 for w in waves]))
    ax2.set_ylabel("tries (dots)")
    ax.set_xticks(range(len(waves)))
    ax.set_xticklabels([str(w + 1) if i % 5 == 4 else "" for i, w in enumerate(waves)])
    bar = matplotlib.patches.Patch(color="tab:orange", label="minutes to win")
    dots, limit = ax2.get_legend_handles_labels()[0]
    ax2.legend([bar, dots, limit], [bar.get_label(), dots.get_label(), limit.get_label()],
               loc="upper left")
    ax.set_title("Time spent per boss")
    fig.tight_layout()
    fig.savefig(out)
    plt.close(fig)


def run_targets(folder):
    progress = read_rows(os.path.join(folder, "progress.csv"))
    events = read_rows(os.path.join(folder, "events.csv"))
    total = int(progress[-1]["minute"]) * 60 if progress else 0
    return progress, events, total, pacing(progress, events, total)


def cell(measured, verdict):
    return "<td class=%s>%s: %s</td>" % ("ok" if verdict else "bad", "met" if verdict else "missed",
                                          html.escape(measured))


def other_runs_table(folder, rows, others):
    """The targets of this run beside those of other runs (other seeds), by folder name."""
    if not others:
        return ""
    columns = [(d, run_targets(d)[3][0]) for d in others]
    head = "".join('<th><a href="%s">%s</a></th>' % (
        html.escape(os.path.join(os.path.relpath(d, folder), "report.html")),
        html.escape(os.path.basename(os.path.normpath(d)))) for d, _ in columns)
    body = "\n".join(
        "<tr><td>%s</td>%s%s</tr>" % (html.escape(t), cell(m, v),
                                      "".join(cell(*theirs[i][1:]) for _, theirs in columns))
        for i, (t, m, v) in enumerate(rows))
    return ("<h2>The same targets over other seeds</h2>\n<p>Runs of the same length with another "
            "<code>--seed</code>; their own reports are in the folders named.</p>\n"
            "<table><tr><th>target</th><th>this run</th>%s</tr>\n%s</table>" % (head, body))


def main(folder, others=()):
    progress, events, total, (rows, first_at, _) = run_targets(folder)
    bosses = boss_times(events)
    if progress:
        plot_form_wave(progress, first_at, os.path.join(folder, "form_wave.png"))
        plot_economy(progress, os.path.join(folder, "economy.png"))
        plot_waits(progress, events, first_at, os.path.join(folder, "waits.png"))
    plot_bosses(bosses, os.path.join(folder, "bosses.png"))
    rest = [e for e in events if e["kind"] == "rest_reward"]
    bought = {}
    for e in events:
        if e["kind"] == "purchase":
            bought[e["detail"]] = bought.get(e["detail"], 0) + 1
    purchases = ", ".join("%s %d" % (PURCHASE_NAMES.get(k, k), bought.get(k, 0))
                          for k in PURCHASE_NAMES)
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
<p>A greedy bot played %s of game time: it buys the cheapest upgrade in the lists within its
money (a pixel price may take at most half of its pixels, which also pay for evolving), ranks up
every relic that reaches its highest level, uses its skills, identifies its relics, buys pets,
and plays as a player who comes back
twice a day: each visit is played, the time away until the next half day is not, and is paid
with the game's rest reward instead (%d payments). Times below are of play unless they say
days. It ended at form %s, wave %s. Purchases: %s.</p>
<h2>Pacing targets</h2>
<table><tr><th>target</th><th>measured</th><th>verdict</th></tr>
%s</table>
<p>A wait for something affordable is play time in which nothing in the lists (abilities,
skills, pets, a relic rank-up) could be bought with the money held, whatever the bot itself was
saving for; an evolution, paid the moment its pixels are there, ends a wait.</p>
%s
<h2>Plots</h2>
<p><img src="form_wave.png" alt="form and wave over time"></p>
<p><img src="economy.png" alt="income and the cost of the next evolution"></p>
<p><img src="bosses.png" alt="time spent per boss"></p>
<p><img src="waits.png" alt="waits for something affordable on the first day"></p>
<h2>Evolutions</h2><table><tr><th>form</th><th>reached after</th></tr>%s</table>
<h2>Bosses</h2><table><tr><th>wave</th><th>tries</th><th>first try to win</th></tr>%s</table>
<p>Data: <a href="progress.csv">progress.csv</a> (one row per game minute),
<a href="events.csv">events.csv</a>.</p>
</body></html>
""" % (clock(total), len(rest), last.get("form", "0"), last.get("wave", "0"), purchases, table,
       other_runs_table(folder, rows, others), evolution_rows, boss_rows)
    with open(os.path.join(folder, "report.html"), "w") as f:
        f.write(page)
    for t, m, v in rows:
        print("%-62s %-40s %s" % (t, m, "met" if v else "MISSED"))
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: plot.py REPORT_DIR [OTHER_RUN_DIR ...]")
    sys.exit(main(sys.argv[1], sys.argv[2:]))
