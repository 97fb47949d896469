#!/usr/bin/env python3
"""The difficulty curve: the level bot plays every level over several seeds, in parallel
headless runs of the game, and the results come out as a table (printed, and written as
Markdown and JSON) and a chart (SVG) under the output folder.

    python3 tools/level-report/level_report.py --exe build/streetbrawl --out build/levels
    make levels                       # the same, after building the game

Each run is `streetbrawl --headless --scene 1 --level L --bot --seed S --report FILE`; a run
that ends "running" (the level never ended) or that announces two results is a fault, listed
after the table, and makes the tool exit with status 1. docs/levels.md explains how to read it.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

RESULT_LINE = re.compile(r"level \d+ (won|lost) after ")


def parse_levels(text):
    levels = []
    for part in text.split(","):
        if "-" in part:
            first, last = part.split("-", 1)
            levels.extend(range(int(first), int(last) + 1))
        else:
            levels.append(int(part))
    return levels


def play(exe, level, seed, work):
    """One bot run; its report with the number of results its log announced."""
    report = work / f"report-{level}-{seed}.json"
    data = work / f"data-{level}-{seed}"
    cmd = [exe, "--headless", "--scene", "1", "--level", str(level), "--bot", "--seed",
           str(seed), "--data-dir", str(data), "--report", str(report)]
    run = subprocess.run(cmd, capture_output=True, text=True, timeout=1800)
    log = run.stdout + run.stderr
    try:
        result = json.loads(report.read_text())
    except (OSError, json.JSONDecodeError) as e:
        result = {"level": level, "seed": seed, "result": "no report",
                  "why": f"{e}; exit status {run.returncode}"}
    result["announced"] = len(RESULT_LINE.findall(log))
    result["exit_status"] = run.returncode
    shutil.rmtree(data, ignore_errors=True)
    return result


def span(values):
    low, high = min(values, default=0), max(values, default=0)
    return str(low) if low == high else f"{low}-{high}"


def median(values):
    return statistics.median(values) if values else None


def summarise(level, runs):
    wins = [r for r in runs if r["result"] == "won"]
    first = runs[0]
    # Levels draw their street with the run's seed: name every street the seeds played.
    layouts = sorted({r.get("layout", "?").replace("Street ", "") for r in runs})
    return {
        "level": level,
        "layout": "/".join(layouts),
        "waves": first.get("waves", 0),
        # A gated street brings its gang on top of the level's table: a range when streets differ.
        "enemies": span([r.get("enemies", 0) for r in runs]),
        "runs": len(runs),
        "win_rate": len(wins) / len(runs),
        "median_clear_seconds": median([r["level_seconds"] for r in wins]),
        "median_hp_left": median([r["fighter_hp"] / r["fighter_max_hp"] for r in wins
                                  if r.get("fighter_max_hp")]),
        "median_seconds_all": median([r.get("level_seconds", 0) for r in runs]),
    }


def faults(runs):
    out = []
    for r in runs:
        where = f"level {r.get('level')} seed {r.get('seed')}"
        if r["result"] not in ("won", "lost"):
            out.append(f"{where}: ended '{r['result']}' {r.get('why', '')}".rstrip())
        if r["announced"] > 1:
            out.append(f"{where}: announced {r['announced']} results")
        if r["result"] == "won" and r.get("fighter_hp", 1) == 0:
            out.append(f"{where}: won with a dead fighter")
        if r.get("exit_status", 0) != 0:
            out.append(f"{where}: exit status {r['exit_status']}")
    return out


def fmt(value, pattern):
    return "-" if value is None else pattern.format(value)


def table_rows(summary):
    yield ["level", "layout", "waves", "enemies", "win rate", "median clear", "median hp left"]
    for s in summary:
        yield [str(s["level"]), s["layout"], str(s["waves"]), str(s["enemies"]),
               f"{s['win_rate'] * 100:.0f}%", fmt(s["median_clear_seconds"], "{:.0f} s"),
               fmt(s["median_hp_left"], "{:.0%}")]


def text_table(summary):
    rows = list(table_rows(summary))
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    lines = ["  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip() for r in rows]
    lines.insert(1, "  ".join("-" * w for w in widths))
    return "\n".join(lines)


def markdown_table(summary):
    rows = list(table_rows(summary))
    lines = ["| " + " | ".join(r) + " |" for r in rows]
    lines.insert(1, "|" + "---|" * len(rows[0]))
    return "\n".join(lines) + "\n"


def svg_chart(summary, seeds):
    """Win rate as bars and the median hit points left as a dashed line (left axis, 0..100 %),
    the median clear time as a line (right axis)."""
    width, height = 960, 420
    left, right, top, bottom = 60, 60, 50, 60
    plot_w, plot_h = width - left - right, height - top - bottom
    n = max(len(summary), 1)
    slot = plot_w / n
    times = [s["median_clear_seconds"] for s in summary if s["median_clear_seconds"] is not None]
    t_max = max(times + [60.0])
    t_max = 60.0 * (int(t_max / 60.0) + 1)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'font-family="DejaVu Sans, sans-serif" font-size="12">',
             f'<rect width="{width}" height="{height}" fill="#14181f"/>',
             f'<text x="{left}" y="28" fill="#f2f2f2" font-size="16">Streetbrawl difficulty '
             f'curve: the level bot over {seeds} seeds a level</text>']
    for i in range(0, 5):
        y = top + plot_h - plot_h * i / 4
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{left + plot_w}" y2="{y:.1f}" '
                     f'stroke="#2c3340"/>')
        parts.append(f'<text x="{left - 8}" y="{y + 4:.1f}" fill="#7fb2ff" '
                     f'text-anchor="end">{25 * i}%</text>')
        parts.append(f'<text x="{left + plot_w + 8}" y="{y + 4:.1f}" fill="#f2c94c">'
                     f'{t_max * i / 4:.0f} s</text>')
    points, hp_points = [], []
    for i, s in enumerate(summary):
        x = left + slot * i
        bar_h = plot_h * s["win_rate"]
        parts.append(f'<rect x="{x + slot * 0.15:.1f}" y="{top + plot_h - bar_h:.1f}" '
                     f'width="{slot * 0.7:.1f}" height="{bar_h:.1f}" fill="#2f6fd0"/>')
        parts.append(f'<text x="{x + slot / 2:.1f}" y="{top + plot_h + 18}" fill="#f2f2f2" '
                     f'text-anchor="middle">{s["level"]}</text>')
        if s["median_clear_seconds"] is not None:
            y = top + plot_h - plot_h * s["median_clear_seconds"] / t_max
            points.append(f"{x + slot / 2:.1f},{y:.1f}")
            parts.append(f'<circle cx="{x + slot / 2:.1f}" cy="{y:.1f}" r="4" fill="#f2c94c"/>')
        if s["median_hp_left"] is not None:
            y = top + plot_h - plot_h * s["median_hp_left"]
            hp_points.append(f"{x + slot / 2:.1f},{y:.1f}")
    for series, colour, dash in ((points, "#f2c94c", ""), (hp_points, "#6fdc8c", "6 4")):
        if len(series) > 1:
            parts.append(f'<polyline points="{" ".join(series)}" fill="none" stroke="{colour}" '
                         f'stroke-width="2" stroke-dasharray="{dash}"/>')
    parts.append(f'<text x="{left + plot_w / 2}" y="{height - 18}" fill="#f2f2f2" '
                 f'text-anchor="middle">level (bars: win rate; gold: median clear time of the won '
                 f'runs; green dashes: median hit points left, left axis)</text>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    here = pathlib.Path(__file__).resolve()
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=str(here.parents[2] / "build" / "streetbrawl"))
    parser.add_argument("--out", default=str(here.parents[2] / "build" / "levels"))
    parser.add_argument("--levels", default="1-21", help="e.g. 1-21 or 1,5,9")
    parser.add_argument("--seeds", type=int, default=8, help="seeds 1..N a level")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()

    exe = pathlib.Path(args.exe)
    if not exe.is_file():
        sys.exit(f"level-report: no game at {exe}; build it first (make build)")
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    levels = parse_levels(args.levels)
    jobs = [(level, seed) for level in levels for seed in range(1, args.seeds + 1)]
    print(f"level-report: {len(jobs)} bot runs ({len(levels)} levels x {args.seeds} seeds) "
          f"on {args.jobs} processes", flush=True)
    with tempfile.TemporaryDirectory(prefix="level-report-") as tmp:
        work = pathlib.Path(tmp)
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            runs = list(pool.map(lambda job: play(str(exe), job[0], job[1], work), jobs))

    by_level = {level: [r for r in runs if r.get("level") == level] for level in levels}
    summary = [summarise(level, by_level[level]) for level in levels if by_level[level]]
    problems = faults(runs)
    (out / "levels.json").write_text(json.dumps({"summary": summary, "runs": runs}, indent=1))
    (out / "levels.md").write_text(markdown_table(summary))
    (out / "difficulty.svg").write_text(svg_chart(summary, args.seeds))
    print(text_table(summary))
    print(f"\nchart: {out / 'difficulty.svg'}  table: {out / 'levels.md'}  "
          f"runs: {out / 'levels.json'}")
    if problems:
        print("\nfaults:\n  " + "\n  ".join(problems))
        return 1
    print("every run ended in exactly one result")
    return 0


if __name__ == "__main__":
    sys.exit(main())
