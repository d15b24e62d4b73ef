#!/usr/bin/env python3
"""lpj2qdxbuild against Qt's lrelease on the same strings.

Writes the translations of a project as Qt Linguist files, one per project
language (a row's name is its context, its native text the source, its
"lang" text the translation, quotes stripped as the converter strips them),
then times, in turns, lrelease compiling every one of them and
lpj2qdxbuild converting the project once. Installs Debian's
qt6-l10n-tools (lrelease) when it is missing.

    bench/lrelease_compare.py --build build-release PROJECT.lpj [--reps 3]
"""

import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
LRELEASE = "/usr/lib/qt6/bin/lrelease"


def strip_quotes(text):
    text = text or ""
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        return text[1:-1]
    return text


def write_ts(project, folder):
    """One .ts file per language of the project; returns their paths."""
    codes = []
    files = {}
    for event, element in ET.iterparse(project, events=("end",)):
        if element.tag == "language" and not files:
            codes.append((element.text or "").strip())
        elif element.tag == "row":
            if not files:
                for code in codes:
                    f = open(os.path.join(folder, code + ".ts"), "w", encoding="utf-8")
                    f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n'
                            f'<TS version="2.1" language="{escape(code)}">\n')
                    files[code] = f
            name = escape(element.get("name", ""))
            native = element.find("native")
            source = escape(strip_quotes(native.text if native is not None else ""))
            for lang in element.iter("lang"):
                f = files.get(lang.get("id"))
                text = strip_quotes(lang.text)
                if f and text:
                    f.write(f"<context><name>{name}</name><message><source>{source}</source>"
                            f"<translation>{escape(text)}</translation></message></context>\n")
            element.clear()
    for f in files.values():
        f.write("</TS>\n")
        f.close()
    return [os.path.join(folder, code + ".ts") for code in files]


def cpu_of(argv):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("project")
    p.add_argument("--build", default=os.path.join(ROOT, "build-release"))
    p.add_argument("--reps", type=int, default=3)
    args = p.parse_args()
    subprocess.run([os.path.join(ROOT, "scripts", "ensure-packages.sh"), "qt6-l10n-tools"], check=True)
    converter = os.path.join(args.build, "src", "lpj2qdxbuild")
    with tempfile.TemporaryDirectory() as folder:
        ts = write_ts(args.project, folder)
        ours, theirs = [], []
        for _ in range(args.reps):
            theirs.append(sum(cpu_of([LRELEASE, "-silent", t, "-qm", t[:-3] + ".qm"]) for t in ts))
            ours.append(cpu_of([converter, "-file:" + args.project, "-out:" + os.path.join(folder, "p.qdx")]))
        a, b = statistics.median(theirs), statistics.median(ours)
        print(f"lrelease, {len(ts)} languages: {a:.3f} s CPU; lpj2qdxbuild: {b:.3f} s CPU; "
              f"lpj2qdxbuild is {a / b:.1f} times as fast")


if __name__ == "__main__":
    sys.exit(main())
