#!/usr/bin/env python3
"""Checks that the program's folders form layers.

Each folder of the program's code may include its own headers and those of
the folders in the layers below it, never a folder in its own layer or above.
The layers are listed here once, from the bottom up; the README's "Layout"
paragraph and CMakeLists.txt follow the same order.

Usage: check-layers.py [--root DIR] [--counts]
  --counts  print, for every pair of folders, how many includes run from the
            one to the other (upward ones marked), and exit 0.
Exit status 1 names every include that runs upward or sideways as file:line.

A call that must run upward goes through a service installed from above, never
through an include; there are no exceptions.
"""
import argparse
import os
import re
import sys

# From the bottom up. A layer may hold several folders that do not use each
# other; a folder's sub-folders belong to it.
LAYERS = [
    ["platform"],
    ["settings"],
    ["core"],
    ["Common"],
    ["math"],
    ["world"],
    ["render"],
    ["trains"],
    ["sim"],
    ["construction"],
    ["ui"],
    ["app", "configtool"],
]

SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(folder):
    for level, folders in enumerate(LAYERS):
        if folder in folders:
            return level
    return None


def source_files(root):
    for folders in LAYERS:
        for folder in folders:
            top = os.path.join(root, folder)
            for directory, subdirs, files in os.walk(top):
                subdirs.sort()
                for name in sorted(files):
                    if name.endswith(SOURCE_EXTENSIONS):
                        yield folder, os.path.join(directory, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match and "/" in match.group(1):
                yield number, match.group(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--counts", action="store_true")
    args = parser.parse_args()
    root = os.path.normpath(args.root)

    missing = [f for folders in LAYERS for f in folders if not os.path.isdir(os.path.join(root, f))]
    if missing:
        print("check-layers: folder(s) listed in LAYERS but not found: " + ", ".join(missing))
        return 1

    faults = []
    upward = 0
    counts = {}
    for folder, path in source_files(root):
        own = layer_of(folder)
        relative = os.path.relpath(path, root).replace(os.sep, "/")
        for number, header in includes(path):
            target = header.split("/", 1)[0]
            target_layer = layer_of(target)
            if target_layer is None or target == folder:
                continue
            counts[(folder, target)] = counts.get((folder, target), 0) + 1
            if target_layer < own:
                continue
            upward += 1
            faults.append("%s:%d: %s includes %s, which is not in a layer below it"
                          % (relative, number, folder, header))

    if args.counts:
        order = [f for folders in LAYERS for f in folders]
        for (source, target), count in sorted(counts.items(), key=lambda item: (order.index(item[0][0]), order.index(item[0][1]))):
            mark = "  UP" if layer_of(target) >= layer_of(source) else ""
            print("%-10s -> %-10s %5d%s" % (source, target, count, mark))
        print("upward includes: %d" % upward)
        return 0

    for fault in faults:
        print(fault)
    if faults:
        print("check-layers: %d fault(s) against the layer order" % len(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
