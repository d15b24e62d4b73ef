#!/usr/bin/env python3
"""Benchmark runner for lpj2qdx (Python 3, standard library only).

Measures, in one run, on generated projects (bench/projgen.cpp):
  * reference workload (65,000 rows, 12 languages, a DRC file): wall time and
    peak memory of lpj2qdxbuild in every encoding, context-sensitive and flat,
    with and without pre-processing, against the parse floor (pugixml loading
    the same file, bench/parse_floor.cpp);
  * start-up: lpj2qdxbuild without arguments against a program that links
    the same libraries and does nothing (bench/startup_baseline.cpp);
  * progress reporting: ConvertProject with a recording progress object
    against none (bench/convert_bench.cpp);
  * scaling: time per translated string for 1k..65k rows and 1..40 languages;
  * checks: the reference workload with -check against without, and with
    -check, a baseline of its own findings and every report format;
  * statistics: the desktop program's Statistics page showing and sorting
    the reference workload's findings (bench/statistics_bench.cpp);
  * identity: the optimised build writes the same bytes as a debug build.

Programs of one comparison run interleaved, several times; figures are
medians. See docs/performance.md.
"""

import argparse
import hashlib
import json
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

ENCODINGS = ["unicode", "codepage", "utf8"]
REFERENCE = dict(rows=65000, languages=12, targets=3, seed=1)
SCALING_ROWS = [1000, 4000, 16000, 65000]
SCALING_LANGUAGES = [1, 4, 12, 40]

TARGET_FLOOR_RATIO = 1.5
TARGET_MEMORY_RATIO = 2.5
TARGET_FLATNESS = 1.25
TARGET_STARTUP_RATIO = 2.0
TARGET_PROGRESS_RATIO = 1.02
TARGET_CHECK_RATIO = 1.25
TARGET_CI_RATIO = 1.3
TARGET_STATISTICS_SECONDS = 0.1  # a pause that a person notices
# The report formats a CI run writes (bench/run.py --report-formats).
REPORT_FORMATS = "json,sarif,html"


def log(*args):
    print(*args, file=sys.stderr, flush=True)


class Runner:
    def __init__(self, args):
        self.args = args
        self.build = os.path.abspath(args.build)
        self.work = os.path.abspath(args.work)
        os.makedirs(self.work, exist_ok=True)
        self.env = dict(os.environ)
        self.env.update({
            "LPJ2QDX_ANSI_CODEPAGE": "1252",
            "TMPDIR": self.work,
            # The settings folder that start-up creates when missing.
            "XDG_DATA_DIRS": os.path.join(self.work, "share"),
        })
        self.results = {}
        self.verdicts = []

    def exe(self, name, build=None):
        build = build or self.build
        sub = "bench" if name.startswith("lpj2qdx_") else "src"
        path = os.path.join(build, sub, name)
        if not os.path.exists(path):
            sys.exit(f"run.py: {path} is missing; build with -DLPJ2QDX_BENCH=ON")
        return path

    # One process: wall seconds and peak resident memory (bytes), measured by
    # a small fork-and-wait4 wrapper (bench/measure.cpp): a child's peak
    # counts the process it was forked from, which must not be this Python.
    def measure(self, argv, env=None):
        out = subprocess.run([self.exe("lpj2qdx_measure")] + argv, env=env or self.env, check=True,
                             capture_output=True, text=True).stdout.split()
        wall, peak_kib, code, cpu = float(out[0]), int(out[1]), int(out[2]), float(out[3])
        # -check ends with 4 when a translation has a placeholder error.
        if code != 0 and not (code == 4 and "-check" in argv):
            sys.exit(f"run.py: {' '.join(argv)} exited with {code}")
        return wall, peak_kib * 1024, cpu

    # Runs the commands interleaved (rotating the order each round); returns
    # per command the median wall time and the largest peak memory.
    def interleaved(self, commands, reps):
        walls = {k: [] for k in commands}
        cpus = {k: [] for k in commands}
        peaks = {k: 0 for k in commands}
        keys = list(commands)
        for rep in range(reps):
            order = keys[rep % len(keys):] + keys[:rep % len(keys)]
            for key in order:
                wall, peak, cpu = self.measure(commands[key])
                walls[key].append(wall)
                cpus[key].append(cpu)
                peaks[key] = max(peaks[key], peak)
        return {k: {"median": statistics.median(walls[k]), "min": min(walls[k]), "cpu": statistics.median(cpus[k]),
                    "cpu_min": min(cpus[k]), "peak": peaks[k]} for k in keys}

    def project(self, rows, languages, targets=3, seed=1, drc=True):
        name = f"p{rows}r{languages}l{targets}t{seed}s"
        lpj = os.path.join(self.work, name + ".lpj")
        stats = os.path.join(self.work, name + ".stats")
        gen = self.exe("lpj2qdx_projgen")
        if not (os.path.exists(stats) and os.path.getmtime(stats) >= os.path.getmtime(gen)):
            log(f"generating {name} ...")
            argv = [gen, "-o", lpj, "--rows", str(rows), "--languages", str(languages),
                    "--targets", str(targets), "--seed", str(seed)]
            if drc:
                argv += ["--drc", os.path.join(self.work, name + ".drc")]
            out = subprocess.run(argv, check=True, capture_output=True, text=True).stdout
            with open(stats, "w") as f:
                f.write(out)
        with open(stats) as f:
            figures = dict(item.split("=") for item in f.read().split())
        return lpj, (os.path.join(self.work, name + ".drc") if drc else None), {k: int(v) for k, v in figures.items()}

    @staticmethod
    def configs():
        for encoding in ENCODINGS:
            for flat in (False, True):
                for pre in (False, True):
                    yield encoding, flat, pre

    @staticmethod
    def config_name(encoding, flat, pre):
        return f"{encoding}/{'flat' if flat else 'context'}{'/preprocess' if pre else ''}"

    def convert_argv(self, lpj, drc, encoding, flat, pre, build=None):
        argv = [self.exe("lpj2qdxbuild", build), "-file:" + lpj, "-charset:" + encoding]
        if drc:
            argv.append("-drc:" + drc)
        if flat:
            argv.append("-flat")
        if pre:
            argv.append("-preprocess")
        return argv

    # --- reference workload -------------------------------------------------
    def reference(self):
        lpj, drc, stats = self.project(**self.reference_shape())
        size = os.path.getsize(lpj)
        log(f"reference workload: {stats['rows']} rows, {stats['languages']} languages, {size / 1e6:.1f} MB")
        commands = {"floor": [self.exe("lpj2qdx_parse_floor"), lpj]}
        if os.path.exists(os.path.join(self.build, "bench", "lpj2qdx_load_floor")):
            commands["loader alone"] = [self.exe("lpj2qdx_load_floor"), lpj]
        for c in self.configs():
            commands[self.config_name(*c)] = self.convert_argv(lpj, drc, *c)
        figures = self.interleaved(commands, self.args.reps)
        floor = figures["floor"]
        rows = []
        for key, f in figures.items():
            rows.append({"config": key, "wall": f["median"], "floor_ratio": f["median"] / floor["median"],
                         "cpu": f["cpu"], "cpu_ratio": f["cpu"] / floor["cpu"],
                         "peak": f["peak"], "memory_ratio": f["peak"] / size})
        self.results["reference"] = {"input_bytes": size, "stats": stats, "rows": rows}
        print(f"\n## Reference workload: {stats['rows']} rows, {stats['languages']} languages, "
              f"{stats['translations']} translations, {size / 1e6:.1f} MB ({self.args.reps} runs each, median)\n")
        print("| run | wall s | / parse floor | CPU s | / parse floor | peak MB | peak / input |")
        print("|---|---:|---:|---:|---:|---:|---:|")
        for r in rows:
            print(f"| {r['config']} | {r['wall']:.3f} | {r['floor_ratio']:.2f} | {r['cpu']:.3f} | "
                  f"{r['cpu_ratio']:.2f} | {r['peak'] / 1e6:.0f} | {r['memory_ratio']:.2f} |")
        conv = [r for r in rows if r["config"] not in ("floor", "loader alone")]
        self.check("conversion / parse floor (wall)", max(r["floor_ratio"] for r in conv), TARGET_FLOOR_RATIO)
        self.check("conversion / parse floor (CPU)", max(r["cpu_ratio"] for r in conv), TARGET_FLOOR_RATIO)
        self.check("peak memory / input size", max(r["memory_ratio"] for r in conv), TARGET_MEMORY_RATIO)

    def reference_shape(self):
        shape = dict(REFERENCE)
        if self.args.quick:
            shape["rows"] = 16000
        return shape

    # --- translation checks --------------------------------------------------
    def checks(self):
        lpj, drc, stats = self.project(**self.reference_shape())
        commands = {}
        ci = {}
        for c in [("unicode", False, False), ("codepage", False, True)]:
            name = self.config_name(*c)
            commands[name] = self.convert_argv(lpj, drc, *c)
            commands[name + " -check"] = self.convert_argv(lpj, drc, *c) + ["-check"]
            # As in CI: a baseline of the run's own findings (all known), and
            # every report format.
            tag = name.replace("/", "-")
            baseline = os.path.join(self.work, f"baseline-{tag}.json")
            subprocess.run(self.convert_argv(lpj, drc, *c) + ["-check", "-report:" + baseline], env=self.env,
                           capture_output=True)
            reports = ["-report:" + os.path.join(self.work, f"report-{tag}.{ext}")
                       for ext in self.args.report_formats.split(",")]
            ci[name + " -check -baseline -report"] = name
            commands[name + " -check -baseline -report"] = (self.convert_argv(lpj, drc, *c) +
                                                             ["-check", "-baseline:" + baseline] + reports)
        figures = self.interleaved(commands, self.args.reps)
        self.results["checks"] = figures
        print(f"\n## Translation checks (reference workload, {self.args.reps} runs each, median)\n")
        # The fastest of the runs too: on a shared machine the other tenants
        # only ever add time, so the minimum is the steadier figure.
        print("| run | wall s | CPU s | fastest CPU s | peak MB | / without (CPU) | / without (fastest CPU) |")
        print("|---|---:|---:|---:|---:|---:|---:|")
        worst = worst_ci = 0.0
        for key, f in figures.items():
            ratio = fastest = ""
            base = key[:-len(" -check")] if key.endswith(" -check") else ci.get(key)
            if base:
                r = f["cpu"] / figures[base]["cpu"]
                if key in ci:
                    worst_ci = max(worst_ci, r)
                else:
                    worst = max(worst, r)
                ratio = f"{r:.2f}"
                fastest = f"{f['cpu_min'] / figures[base]['cpu_min']:.2f}"
            print(f"| {key} | {f['median']:.3f} | {f['cpu']:.3f} | {f['cpu_min']:.3f} | {f['peak'] / 1e6:.0f} | "
                  f"{ratio} | {fastest} |")
        self.check("conversion with -check / without (CPU)", worst, TARGET_CHECK_RATIO)
        self.check("with -check, a baseline and the reports / without (CPU)", worst_ci, TARGET_CI_RATIO)

    # --- start-up ------------------------------------------------------------
    def startup(self):
        commands = {"lpj2qdxbuild": [self.exe("lpj2qdxbuild")],
                    "baseline": [self.exe("lpj2qdx_startup_baseline")]}
        reps = max(21, self.args.reps * 8)
        figures = self.interleaved(commands, reps)
        ratio = figures["lpj2qdxbuild"]["median"] / figures["baseline"]["median"]
        self.results["startup"] = {"figures": figures, "ratio": ratio}
        print(f"\n## Start-up ({reps} runs each, median)\n")
        print("| program | wall ms | CPU ms | peak MB |")
        print("|---|---:|---:|---:|")
        for k, f in figures.items():
            print(f"| {k} | {f['median'] * 1e3:.2f} | {f['cpu'] * 1e3:.2f} | {f['peak'] / 1e6:.1f} |")
        self.check("start-up / baseline", ratio, TARGET_STARTUP_RATIO)

    # --- the Statistics page ------------------------------------------------------
    def statistics(self):
        if not os.path.exists(os.path.join(self.build, "bench", "lpj2qdx_statistics_bench")):
            print("\n## Statistics page: skipped (built without the desktop program)")
            return
        lpj, drc, _ = self.project(**self.reference_shape())
        argv = [self.exe("lpj2qdx_statistics_bench"), "-file:" + lpj, "-drc:" + drc,
                "--reps", str(max(5, self.args.reps))]
        out = json.loads(subprocess.run(argv, env=self.env, check=True, capture_output=True, text=True).stdout)
        self.results["statistics"] = out
        print(f"\n## Statistics page (reference workload, {out['findings']} findings, offscreen, median)\n")
        print("| step | wall s |")
        print("|---|---:|")
        print(f"| show the findings and paint | {out['fill']:.3f} |")
        print(f"| sort by a column and paint (slowest of ten) | {out['sort']:.3f} |")
        print(f"| back to the run's order and paint | {out['unsort']:.3f} |")
        self.check("Statistics page: show the findings (s)", out["fill"], TARGET_STATISTICS_SECONDS)
        self.check("Statistics page: sort the findings (s)", out["sort"], TARGET_STATISTICS_SECONDS)

    # --- progress --------------------------------------------------------------
    def progress(self):
        lpj, drc, _ = self.project(**self.reference_shape())
        argv = [self.exe("lpj2qdx_convert_bench"), "-file:" + lpj, "-drc:" + drc, "--progress", "both",
                "--reps", str(max(5, self.args.reps))]
        out = json.loads(subprocess.run(argv, env=self.env, check=True, capture_output=True, text=True).stdout)
        ratio = out["record"]["median"] / out["none"]["median"]
        self.results["progress"] = dict(out, ratio=ratio)
        print("\n## Progress reporting (reference workload, unicode/context, in one process, median)\n")
        print("| progress object | wall s |")
        print("|---|---:|")
        print(f"| none | {out['none']['median']:.3f} |")
        print(f"| recording, under a lock ({out['progress_calls']} calls) | {out['record']['median']:.3f} |")
        self.check("with progress / without", ratio, TARGET_PROGRESS_RATIO)

    # --- scaling ---------------------------------------------------------------
    # ConvertProject in one process (bench/convert_bench.cpp), each run as cold
    # as a new process. A run's fixed cost (a project with the same languages
    # and no rows) is taken off, so each cell shows what a translated string
    # adds. A fit of time = per row x rows + per string x strings over every
    # cell shows whether the work grows in proportion to the project.
    def convert_in_process(self, lpj, drc, reps):
        argv = [self.exe("lpj2qdx_convert_bench"), "-file:" + lpj, "-drc:" + drc, "--progress", "none",
                "--reps", str(reps)]
        out = subprocess.run(argv, env=self.env, check=True, capture_output=True, text=True).stdout
        return json.loads(out)["none"]["median"]

    def scaling(self):
        rows_list = [r for r in SCALING_ROWS if not (self.args.quick and r > 16000)]
        table = {}
        for languages in SCALING_LANGUAGES:
            lpj, drc, _ = self.project(0, languages)
            fixed = self.convert_in_process(lpj, drc, 41)
            for rows in rows_list:
                lpj, drc, stats = self.project(rows, languages)
                reps = max(5, min(41, int(2e6 / max(1, stats["translations"]))))
                seconds = self.convert_in_process(lpj, drc, reps)
                per = (seconds - fixed) / stats["translations"]
                table[(rows, languages)] = {"seconds": seconds, "fixed": fixed, "rows": stats["rows"],
                                            "translations": stats["translations"], "ns_per_string": per * 1e9}
                log(f"scaling {rows} rows x {languages} languages: {per * 1e9:.0f} ns per translated string")
        # Least squares for (seconds - fixed) = a * rows + b * translations.
        cells = list(table.values())
        sxx = sum(c["rows"] ** 2 for c in cells)
        syy = sum(c["translations"] ** 2 for c in cells)
        sxy = sum(c["rows"] * c["translations"] for c in cells)
        sxz = sum(c["rows"] * (c["seconds"] - c["fixed"]) for c in cells)
        syz = sum(c["translations"] * (c["seconds"] - c["fixed"]) for c in cells)
        det = sxx * syy - sxy * sxy
        a = (sxz * syy - syz * sxy) / det
        b = (syz * sxx - sxz * sxy) / det
        for c in cells:
            model = a * c["rows"] + b * c["translations"]
            c["fit_error"] = (c["seconds"] - c["fixed"]) / model - 1
        self.results["scaling"] = {"per_row_ns": a * 1e9, "per_string_ns": b * 1e9,
                                   "cells": [dict(languages=l, **v) for (r, l), v in table.items()]}
        print("\n## Scaling: ns per translated string (ConvertProject in one process, unicode/context, "
              "fixed cost taken off, median)\n")
        print("| languages \\ rows | " + " | ".join(f"{r:,}" for r in rows_list) + " |")
        print("|---|" + "---:|" * len(rows_list))
        for languages in SCALING_LANGUAGES:
            print(f"| {languages} | " + " | ".join(f"{table[(r, languages)]['ns_per_string']:.0f}"
                                                   for r in rows_list) + " |")
        print(f"\nFit over every cell: {a * 1e9:.0f} ns per row + {b * 1e9:.0f} ns per translated string; "
              "cells off the fit by:\n")
        print("| languages \\ rows | " + " | ".join(f"{r:,}" for r in rows_list) + " |")
        print("|---|" + "---:|" * len(rows_list))
        for languages in SCALING_LANGUAGES:
            print(f"| {languages} | " + " | ".join(f"{table[(r, languages)]['fit_error'] * 100:+.0f}%"
                                                   for r in rows_list) + " |")
        for languages in SCALING_LANGUAGES:
            row = [table[(r, languages)]["ns_per_string"] for r in rows_list]
            self.check(f"per-string time across rows, {languages} language(s): slowest / fastest",
                       max(row) / min(row), TARGET_FLATNESS)
        worst = max(abs(c["fit_error"]) for c in cells)
        self.check("every cell within the per-row + per-string fit: 1 + worst deviation", 1 + worst,
                   TARGET_FLATNESS)
        per_string = [c["ns_per_string"] for c in cells]
        print(f"\nSlowest / fastest cell of the whole table: {max(per_string) / min(per_string):.2f} (a row's "
              "own work is shared by fewer strings when a project has fewer languages).")

    # --- identity --------------------------------------------------------------
    def identity(self):
        debug = self.args.debug_build
        if not debug or not os.path.exists(os.path.join(debug, "src", "lpj2qdxbuild")):
            print("\n## Identity: skipped (no debug build; pass --debug-build DIR)")
            self.results["identity"] = "skipped"
            return
        rows = self.args.identity_rows or self.reference_shape()["rows"]
        lpj, drc, _ = self.project(rows, REFERENCE["languages"])
        env = dict(self.env, SOURCE_DATE_EPOCH="1700000000")
        mismatches = []
        builds = [("optimised", self.build), ("debug", os.path.abspath(debug))]
        if self.args.compare_build:
            builds.append(("other", os.path.abspath(self.args.compare_build)))
        for c in self.configs():
            digests = {}
            for label, build in builds:
                d = os.path.join(self.work, "identity", label)
                os.makedirs(d, exist_ok=True)
                link = os.path.join(d, os.path.basename(lpj))
                if not os.path.lexists(link):
                    os.symlink(lpj, link)
                out = os.path.splitext(link)[0] + ".qdx"
                subprocess.run(self.convert_argv(link, drc, *c, build=build), env=env, check=True,
                               stdout=subprocess.DEVNULL)
                with open(out, "rb") as f:
                    digests[label] = hashlib.sha256(f.read()).hexdigest()
            same = len(set(digests.values())) == 1
            log(f"identity {self.config_name(*c)}: {'same' if same else 'DIFFERENT'}")
            if not same:
                mismatches.append(self.config_name(*c))
        self.results["identity"] = {"rows": rows, "mismatches": mismatches}
        print(f"\n## Identity ({rows} rows, every configuration, SOURCE_DATE_EPOCH set)\n")
        print(f"{', '.join(label for label, _ in builds)} builds write the same bytes" if not mismatches
              else "DIFFERENT dictionaries: " + ", ".join(mismatches))
        self.verdicts.append(("optimised = debug dictionaries", not mismatches, "", ""))

    # --- verdicts --------------------------------------------------------------
    def check(self, what, value, limit):
        self.verdicts.append((what, value <= limit, f"{value:.2f}", f"{limit:.2f}"))

    def summary(self):
        print("\n## Targets\n")
        print("| target | measured | limit | met |")
        print("|---|---:|---:|---|")
        for what, ok, value, limit in self.verdicts:
            print(f"| {what} | {value} | {limit} | {'yes' if ok else 'NO'} |")
        self.results["verdicts"] = [dict(target=w, met=o, value=v, limit=l) for w, o, v, l in self.verdicts]
        with open(os.path.join(self.work, "results.json"), "w") as f:
            json.dump(self.results, f, indent=1, default=str)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(ROOT, "build-release"), help="optimised build directory")
    p.add_argument("--debug-build", default=os.path.join(ROOT, "build-debug"),
                   help="debug build directory, for the identity check")
    default_work = "/dev/shm/lpj2qdx-bench" if os.path.isdir("/dev/shm") else os.path.join(ROOT, "build-bench")
    p.add_argument("--work", default=default_work, help="directory for projects and dictionaries (tmpfs by default)")
    p.add_argument("--reps", type=int, default=5, help="runs per program and comparison")
    p.add_argument("--quick", action="store_true", help="16,000-row reference workload, scaling up to 16k rows")
    p.add_argument("--compare-build", default="",
                   help="one more build directory (say, of the main branch) that must write the same bytes")
    p.add_argument("--identity-rows", type=int, default=0, help="rows of the identity project (default: reference)")
    p.add_argument("--report-formats", default=REPORT_FORMATS,
                   help="comma-separated extensions of the reports of the CI run in the checks section")
    p.add_argument("--only", default="reference,checks,statistics,startup,progress,scaling,identity",
                   help="comma-separated sections to run")
    args = p.parse_args()
    runner = Runner(args)
    for section in args.only.split(","):
        getattr(runner, section.strip())()
    runner.summary()


if __name__ == "__main__":
    main()
