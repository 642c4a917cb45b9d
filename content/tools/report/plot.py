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
WAVES = 400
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


# What counts as something new happening, for the opening's pace.
NEW_THINGS = ("purchase", "evolution", "battle", "wave", "boss_win")


def run_profile(events):
    """{"visit_minutes": float, "ads": int} from the run's first line (60-minute visits when a
    run does not say)."""
    for e in events:
        if e["kind"] == "run":
            fields = dict(part.split(":", 1) for part in e["detail"].split(";") if ":" in part)
            return {"visit_minutes": float(fields.get("visit_minutes", 60)),
                    "ads": int(fields.get("ads", 0))}
    return {"visit_minutes": 60.0, "ads": 0}


def day_at(progress, seconds):
    """The calendar day of a moment of play (the row of its minute)."""
    if not progress:
        return 1
    return int(progress[min(int(seconds // 60), len(progress) - 1)]["day"])


def longest_without_news(events, start, end):
    """The longest stretch of [start, end] in which nothing new happened: no purchase,
    evolution, battle, wave, boss beaten or tutorial popup."""
    times = sorted(float(e["seconds"]) for e in events
                   if start <= float(e["seconds"]) <= end and
                   (e["kind"] in NEW_THINGS or (e["kind"] == "feature" and e["detail"] == "tutorial")))
    marks = [start] + times + [end]
    return max((b - a for a, b in zip(marks, marks[1:])), default=0.0)


def per_day(progress, events):
    """{day: {"minutes", "pixels", "coins", "purchases", and a count per feature}}"""
    days = {}
    for r in progress:
        d = days.setdefault(int(r["day"]), {"minutes": 0, "pixels": 0.0, "coins": 0.0,
                                            "purchases": 0})
        d["minutes"] += 1
        d["pixels"] += float(r["income_per_second"]) * 60
        d["coins"] += float(r.get("coin_income_per_second", "0") or 0) * 60
    for e in events:
        if e["kind"] not in ("purchase", "feature", "crystal"):
            continue
        d = days.setdefault(day_at(progress, float(e["seconds"])),
                            {"minutes": 0, "pixels": 0.0, "coins": 0.0, "purchases": 0})
        if e["kind"] == "purchase":
            d["purchases"] += 1
            key = "relic rank-ups" if e["detail"] == "relic" else None
        elif e["kind"] == "feature":
            key = e["detail"]
        else:
            change = int(e["detail"].split(":", 1)[1])
            key = "crystals earned" if change > 0 else "crystals spent"
            d[key] = d.get(key, 0) + abs(change)
            continue
        if key:
            d[key] = d.get(key, 0) + 1
    return days


def projected_day(progress, need, reached, days):
    """The day the last form would come at the recent daily growth of pixel income, or None
    when the run is too short to say (fewer than three days)."""
    income = {}
    for r in progress:
        income[int(r["day"])] = income.get(int(r["day"]), 0) + float(r["income_per_second"]) * 60
    if len(income) < 3 or days - 2 not in income or days - 1 not in income:
        return None
    before, last = income[days - 2], income[days - 1]
    growth = max(1.0, last / before) if before > 0 else 1.0
    remaining = sum(n for n in need[reached:len(need) - 1])
    paid, daily, eta = 0.0, last, 0
    while paid < remaining and eta < 3650:
        daily *= growth
        paid += daily
        eta += 1
    return days + eta if eta < 3650 else math.inf


def pacing(progress, events, total_seconds):
    """[(target, measured, verdict)]"""
    evolutions = [(float(e["seconds"]), int(e["detail"])) for e in events
                  if e["kind"] == "evolution"]
    first_at = {}
    for t, form in evolutions:
        first_at.setdefault(form, t)
    profile = run_profile(events)
    casual = 0 < profile["visit_minutes"] < 60  # 0: one endless visit
    rows = []
    first_shot = next((float(e["seconds"]) for e in events if e["kind"] == "first_shot"), 0.0)

    tries = {}
    for e in events:
        if e["kind"] == "boss_try":
            tries[int(e["detail"])] = tries.get(int(e["detail"]), 0) + 1
    worst = max(tries.values()) if tries else 0
    worst_wave = max(tries, key=tries.get) if tries else None
    boss_row = ("no boss needs more than 15 tries",
                "most: %d (wave %s)" % (worst, worst_wave + 1 if worst_wave is not None else "-"),
                worst <= 15)
    days = per_day(progress, events)
    played = sorted(d for d, v in days.items() if v["minutes"] > 0)
    dry = [d for d in played if days[d]["pixels"] <= 0 or days[d]["coins"] <= 0]
    income_row = ("pixel and coin income on every day of play",
                  "every day" if not dry else "none on day %s" % ", ".join(map(str, dry[:5])),
                  bool(played) and not dry)
    need = needs()
    last_form = len(need) - 1

    if casual:
        line = first_at.get(FORMS_PER_LINE)
        line_day = day_at(progress, line) if line is not None else None
        rows.append(("a new line (form %d) within the first two days" % FORMS_PER_LINE,
                     "day %d" % line_day if line_day else "not reached",
                     line_day is not None and line_day <= 2))
        f16 = first_at.get(16)
        f16_day = day_at(progress, f16) if f16 is not None else None
        rows.append(("form 16 within 7 days", "day %d" % f16_day if f16_day else
                     "not reached (form %s)" % (progress[-1]["form"] if progress else 0),
                     f16_day is not None and f16_day <= 7))
        rows.append(boss_row)
        rows.append(income_row)
        return rows, first_at, tries

    battles = [float(e["seconds"]) for e in events if e["kind"] == "battle"]
    first_battle = battles[0] - first_shot if battles else None
    rows.append(("first battle within 3 minutes of the first shot", clock(first_battle),
                 first_battle is not None and first_battle <= 180))
    hour_end = min(3600.0, total_seconds)
    quiet = longest_without_news(events, first_shot, hour_end)
    rows.append(("something new at least every 2 minutes in the first hour",
                 "longest quiet %s" % clock(quiet), total_seconds > 0 and quiet <= 120))

    t1 = first_at.get(1)
    rows.append(("first evolution in 1-3 minutes", clock(t1),
                 t1 is not None and 60 <= t1 <= 180))

    gaps = []
    previous_time = 0.0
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
    rows.append(boss_row)

    # Something affordable within 2 minutes: the longest stretch of the first day's play (after
    # the first evolution opens the shop) in which nothing in the lists was affordable with what
    # the player held; how long the bot itself chose to save does not count.
    window = first_day_window(progress, first_at)
    longest = longest_unaffordable(events, *window)
    recorded = any(e["kind"] == "affordable" for e in events)
    rows.append(("something affordable within 2 minutes during the first day",
                 "longest wait %s" % clock(longest) if recorded else "not recorded",
                 recorded and longest <= 120))
    if total_seconds > window[1]:
        later = longest_unaffordable(events, window[1], total_seconds)
        rows.append(("after the first day never more than 10 minutes with nothing affordable",
                     "longest wait %s" % clock(later), recorded and later <= 600))

    rates = [(days[d]["purchases"] * 60.0 / days[d]["minutes"], d) for d in played
             if days[d]["minutes"] >= 10]
    slowest = min(rates) if rates else None
    rows.append(("at least 10 purchases per hour of play on every day",
                 "fewest %.0f/h (day %d)" % slowest if slowest else "not measured",
                 slowest is not None and slowest[0] >= 10))

    last_wave = next((int(r["minute"]) * 60 for r in progress
                      if int(r["wave"]) >= WAVES - 1), None)
    form_at = first_at.get(last_form)
    if last_wave is None:
        measured, verdict = "last wave not reached", True
    elif form_at is None:
        measured, verdict = "last wave on day %d, last form not reached" % day_at(
            progress, last_wave), False
    else:
        measured = "last wave on day %d, last form on day %d" % (day_at(progress, last_wave),
                                                                  day_at(progress, form_at))
        verdict = last_wave >= form_at
    rows.append(("the last wave not before the last form", measured, verdict))

    reached = int(progress[-1]["form"]) if progress else 0
    run_days = int(progress[-1]["day"]) if progress else 0
    if form_at is not None:
        day = day_at(progress, form_at)
        rows.append(("the last form (%d) on day 21-35" % last_form, "day %d" % day,
                     21 <= day <= 35))
    else:
        eta = projected_day(progress, need, reached, run_days)
        if eta is None:
            measured = "form %d on day %d; the run is too short to project" % (reached, run_days)
        else:
            measured = "form %d on day %d; projected about day %s at the recent daily growth" % (
                reached, run_days, "%.0f" % eta if math.isfinite(eta) else "never")
        rows.append(("the last form (%d) on day 21-35" % last_form, measured,
                     eta is not None and 21 <= eta <= 35))
    rows.append(income_row)
    return rows, first_at, tries


TIME_TICKS = [(1, "1 min"), (10, "10 min"), (30, "30 min"), (60, "1 h"), (120, "2 h"),
              (240, "4 h"), (480, "8 h"), (960, "16 h"), (1920, "32 h"), (3840, "64 h")]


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


def crystal_flows(events):
    """{(source, "earned" | "spent"): [(seconds, running total)]} from the crystal lines."""
    flows = {}
    for e in events:
        if e["kind"] != "crystal":
            continue
        source, change = e["detail"].split(":", 1)
        change = int(change)
        key = (source, "earned" if change > 0 else "spent")
        series = flows.setdefault(key, [])
        series.append((float(e["seconds"]), (series[-1][1] if series else 0) + abs(change)))
    return flows


def plot_crystals(progress, events, out):
    flows = crystal_flows(events)
    fig, ax = plt.subplots(figsize=(7, 3.6), dpi=100)
    end = int(progress[-1]["minute"]) if progress else 1
    for (source, way), series in sorted(flows.items(), key=lambda kv: (kv[0][1], -kv[1][-1][1])):
        t = [max(minutes(a), 1) for a, _ in series] + [end]
        v = [b for _, b in series] + [series[-1][1]]
        ax.step(t, v, where="post", linestyle="-" if way == "earned" else "--",
                label="%s %s (%d)" % (way, source, series[-1][1]))
    if progress:
        time_axis(ax, progress)
    ax.set_yscale("log")
    ax.set_ylim(bottom=10)
    ax.set_ylabel("crystals so far (log scale)")
    if flows:
        ax.legend(loc="upper left", fontsize=7, ncol=2)
    ax.set_title("Crystals earned (solid) and spent (dashed) by source")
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


def saved_targets(folder):
    """A run's pacing rows: measured from its CSV files, or read from the targets.json its own
    report wrote (a committed seed keeps only its report, its plots and that file)."""
    if os.path.exists(os.path.join(folder, "progress.csv")):
        return run_targets(folder)[3][0]
    with open(os.path.join(folder, "targets.json")) as f:
        return [tuple(row) for row in json.load(f)]


def cell(measured, verdict):
    return "<td class=%s>%s: %s</td>" % ("ok" if verdict else "bad", "met" if verdict else "missed",
                                          html.escape(measured))


def short_target(text):
    return text.split(" (")[0]


def other_runs_table(folder, rows, others):
    """One row per run (this one first, then the other seeds, by folder name), one column per
    target: each seed's verdict and figure side by side."""
    if not others:
        return ""
    runs = [(folder, rows)] + [(d, saved_targets(d)) for d in others]
    head = "".join("<th>%s</th>" % html.escape(short_target(t)) for t, _, _ in rows)
    body = []
    for d, theirs in runs:
        name = os.path.basename(os.path.normpath(d)) if d != folder else "this run"
        link = html.escape(os.path.join(os.path.relpath(d, folder), "report.html"))
        met = sum(1 for _, _, v in theirs if v)
        body.append('<tr><td><a href="%s">%s</a> (%d/%d)</td>%s</tr>' % (
            link, html.escape(name), met, len(theirs),
            "".join(cell(m, v) for _, m, v in theirs)))
    return ("<h2>Every seed</h2>\n<p>The same run with other <code>--seed</code> values; their "
            "own reports are in the folders named.</p>\n<table class=seeds><tr><th>run</th>%s</tr>"
            "\n%s</table>" % (head, "\n".join(body)))


def after_last_form(progress, events, first_at):
    """What the player still worked toward after the last form, or None when the run did not
    reach it: the day it came, the waves and bosses won after it, the purchases after it by
    list and per hour of play, and the wave at the end."""
    last_form = len(needs()) - 1
    if last_form not in first_at or not progress:
        return None
    at = first_at[last_form]
    start = min(int(at // 60), len(progress) - 1)
    later = [e for e in events if float(e["seconds"]) > at]
    bought = {}
    for e in later:
        if e["kind"] == "purchase":
            key = PURCHASE_NAMES.get(e["detail"], e["detail"])
            bought[key] = bought.get(key, 0) + 1
    played = len(progress) - 1 - start
    return {"day": day_at(progress, at), "wave_then": int(progress[start]["wave"]) + 1,
            "wave_end": int(progress[-1]["wave"]) + 1,
            "bosses": sum(1 for e in later if e["kind"] == "boss_win"),
            "bought": bought, "minutes": played,
            "per_hour": sum(bought.values()) * 60.0 / played if played > 0 else 0.0,
            "days_after": int(progress[-1]["day"]) - day_at(progress, at)}


def after_last_form_text(after):
    if after is None:
        return "<p>The last form was not reached in this run.</p>"
    if after["minutes"] <= 0:
        return "<p>The last form came on day %d, at the end of the run.</p>" % after["day"]
    waves = ("the waves from %d to %d (%d %s beaten)" % (
        after["wave_then"], after["wave_end"], after["bosses"],
        "boss" if after["bosses"] == 1 else "bosses")
        if after["wave_end"] > after["wave_then"] else
        "no new wave (it stayed at wave %d)" % after["wave_end"])
    bought = ", ".join("%s %d" % kv for kv in sorted(after["bought"].items())) or "nothing"
    return ("<p>The last form came on day %d. In the %d days after it (%.0f minutes of play, the "
            "green rows of the table) the player still worked toward %s, for the wave ranking, "
            "and bought %.0f upgrades an hour: %s. The crystal bonuses on attack and pixel "
            "value, the relic ranks and the collection's looks keep going after the last form."
            "</p>" % (after["day"], after["days_after"], after["minutes"], waves,
                      after["per_hour"], bought))


DAY_COLUMNS = ["purchases", "relic rank-ups", "hunt", "collection", "achievement", "look",
               "exchange", "tutorial", "ad", "crystals earned", "crystals spent"]


def days_table(progress, events, first_at):
    days = per_day(progress, events)
    last_form = len(needs()) - 1
    final_day = day_at(progress, first_at[last_form]) if last_form in first_at else None
    end_of_day = {}
    for r in progress:
        end_of_day[int(r["day"])] = (r["form"], r["wave"])
    head = "".join("<th>%s</th>" % html.escape(c) for c in
                   ["day", "play", "form, wave at the end", "purchases per hour"] + DAY_COLUMNS)
    lines = []
    for d in sorted(days):
        v = days[d]
        if v["minutes"] == 0:
            continue
        form, wave = end_of_day.get(d, ("-", "-"))
        mark = " class=final" if final_day is not None and d >= final_day else ""
        lines.append("<tr%s><td>%d</td><td>%d min</td><td>%s, %s</td><td>%.0f</td>%s</tr>" % (
            mark, d, v["minutes"], form, int(wave) + 1 if wave != "-" else "-",
            v["purchases"] * 60.0 / v["minutes"],
            "".join("<td>%d</td>" % v.get(c, 0) for c in DAY_COLUMNS)))
    return "<table><tr>%s</tr>\n%s</table>" % (head, "\n".join(lines)), final_day


def main(folder, others=()):
    progress, events, total, (rows, first_at, _) = run_targets(folder)
    bosses = boss_times(events)
    if progress:
        plot_form_wave(progress, first_at, os.path.join(folder, "form_wave.png"))
        plot_economy(progress, os.path.join(folder, "economy.png"))
        plot_waits(progress, events, first_at, os.path.join(folder, "waits.png"))
    plot_crystals(progress, events, os.path.join(folder, "crystals.png"))
    plot_bosses(bosses, os.path.join(folder, "bosses.png"))
    days, _ = days_table(progress, events, first_at)
    profile = run_profile(events)
    features = {}
    for e in events:
        if e["kind"] == "feature":
            features[e["detail"]] = features.get(e["detail"], 0) + 1
    used = ", ".join("%s %d" % (k, features.get(k, 0)) for k in
                     ("tutorial", "hunt", "collection", "achievement", "look", "exchange", "ad"))
    after = after_last_form_text(after_last_form(progress, events, first_at))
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
.ok{background:#cfc}.bad{background:#fcc}.final{background:#efe}
.seeds td{font-size:80%%}</style></head><body>
<h1>pixling balance report</h1>
<p>A greedy bot played %s of game time as a new player does: the first drag the tutorial
shows, every tutorial popup read and closed, every button locked until its tutorial unlocks it.
It buys the cheapest upgrade in the unlocked lists within its money (before the final form a
pixel price may take at most half of its pixels, which also pay for evolving), ranks up every
relic that reaches its highest level, uses its skills, identifies its relics, buys pets, and
between battles visits the menu screens: it starts the boss hunt when it is ready, takes every
collection reward and achievement, wears the newest look and buys an exchange offer when it has
crystals to spare (%s). It plays as a player who comes back twice a day for %.0f minutes: each
visit is played, the time away until the next half day is not, and is paid with the game's rest
reward instead (%d payments). Times below are of play unless they say days. It ended at form
%s, wave %s. Purchases: %s. Features used: %s.</p>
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
<p><img src="crystals.png" alt="crystals earned and spent by source"></p>
<h2>Day by day, and after the last form</h2>
%s
%s
<h2>Evolutions</h2><table><tr><th>form</th><th>reached after</th></tr>%s</table>
<h2>Bosses</h2><table><tr><th>wave</th><th>tries</th><th>first try to win</th></tr>%s</table>
<p>Data: <a href="progress.csv">progress.csv</a> (one row per game minute),
<a href="events.csv">events.csv</a>.</p>
</body></html>
""" % (clock(total), "it watches the rewarded ads it is offered" if profile["ads"] else
       "it turns down rewarded ads", profile["visit_minutes"], len(rest), last.get("form", "0"),
       last.get("wave", "0"), purchases, used, table, other_runs_table(folder, rows, others),
       after, days, evolution_rows, boss_rows)
    with open(os.path.join(folder, "report.html"), "w") as f:
        f.write(page)
    with open(os.path.join(folder, "targets.json"), "w") as f:
        json.dump([[t, m, bool(v)] for t, m, v in rows], f, indent=1)
        f.write("\n")
    for t, m, v in rows:
        print("%-62s %-40s %s" % (t, m, "met" if v else "MISSED"))
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: plot.py REPORT_DIR [OTHER_RUN_DIR ...]")
    sys.exit(main(sys.argv[1], sys.argv[2:]))
