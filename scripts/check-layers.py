#!/usr/bin/env python3
"""Checks that the program's folders form layers.

Each folder of the program's code may include its own headers and those of
the folders in the layers below it, never a folder in its own layer or above.
The layers are listed here once, from the bottom up; the README's "Layout"
paragraph and CMakeLists.txt follow the same order.

The tests mirror the program: tests/<folder>/ holds the tests of <folder>/
(sub-folders too: tests/ui/windows/game/ those of ui/windows/game/). A test
file named after a header (FooTest.cpp, FooGLTest.cpp or FooXTest.cpp for
Foo.h) sits in the mirror of that header's folder, and every folder under
tests/ mirrors a folder of the program (or of tools/), save tests/support/,
which holds what the tests of several folders share.

What a folder's headers declare, that folder defines: a free function or a
global that a header declares is defined in a source or header of the same
folder (or its sub-folders), never only in another one. Read with Universal
Ctags (the ctags program), which the set-up script installs.

Usage: check-layers.py [--root DIR] [--counts]
  --counts  print, for every pair of folders, how many includes run from the
            one to the other (upward ones marked), and exit 0.
Exit status 1 names every include that runs upward or sideways as file:line,
every declaration in a folder's header that only another folder defines,
every test file outside the folder of the header it is named after with the
folder where it belongs, and every tests folder that mirrors none.

A call that must run upward goes through a service installed from above, never
through an include; there are no exceptions.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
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


# The tests' own folders that mirror no folder of the program, and where the
# folders that do mirror one may also come from besides the layers.
TESTS = "tests"
TEST_SHARED_FOLDERS = ["support"]
TEST_MIRRORED_EXTRA = ["tools"]
# What a test file's name ends with after the name of the header it tests,
# the plain form first (GfxGLTest.cpp tests GfxGL.h).
TEST_SUFFIXES = ("Test.cpp", "GLTest.cpp", "XTest.cpp")


def header_folders(root):
    """Maps each header's name (without .h) to the folders, relative to root,
    that hold a header of that name."""
    folders = {}
    for folders_of_layer in LAYERS:
        for folder in folders_of_layer:
            for directory, subdirs, files in os.walk(os.path.join(root, folder)):
                subdirs.sort()
                relative = os.path.relpath(directory, root).replace(os.sep, "/")
                for name in files:
                    if name.endswith(".h"):
                        folders.setdefault(name[:-2], []).append(relative)
    return folders


def tested_header(name, headers):
    """The header name a test file's name names, or None."""
    for suffix in TEST_SUFFIXES:
        if name.endswith(suffix) and name[:-len(suffix)] in headers:
            return name[:-len(suffix)]
    return None


def test_folder_faults(root):
    """Test files outside the mirror of their header's folder, and tests
    folders that mirror no folder of the program."""
    tests = os.path.join(root, TESTS)
    if not os.path.isdir(tests):
        return []
    headers = header_folders(root)
    mirrored = [f for folders in LAYERS for f in folders] + TEST_MIRRORED_EXTRA
    faults = []
    for directory, subdirs, files in os.walk(tests):
        subdirs.sort()
        inside = os.path.relpath(directory, tests).replace(os.sep, "/")
        top = inside.split("/", 1)[0]
        if inside != "." and top not in TEST_SHARED_FOLDERS and (
                top not in mirrored or not os.path.isdir(os.path.join(root, inside))):
            faults.append("%s/%s/: mirrors no folder of the program's layers or of %s (what the tests "
                          "of several folders share goes in %s)"
                          % (TESTS, inside, ", ".join(f + "/" for f in TEST_MIRRORED_EXTRA),
                             ", ".join("%s/%s/" % (TESTS, f) for f in TEST_SHARED_FOLDERS)))
        for name in sorted(files):
            header = tested_header(name, headers)
            if header is None:
                continue
            homes = headers[header]
            if inside in homes:
                continue
            faults.append("%s/%s: tests %s, so it belongs in %s"
                          % (TESTS, name if inside == "." else inside + "/" + name,
                             " or ".join("%s/%s.h" % (h, header) for h in homes),
                             " or ".join("%s/%s/" % (TESTS, h) for h in homes)))
    return faults


def ctags_tags(paths):
    """The tags Universal Ctags reads from the given C++ files, as dicts."""
    ctags = shutil.which("ctags")
    if ctags is None:
        raise RuntimeError("check-layers: the ctags program (Universal Ctags) is not installed; "
                           "scripts/setup.sh installs it")
    tags = []
    # In batches, so that no command line grows too long.
    for start in range(0, len(paths), 400):
        result = subprocess.run(
            [ctags, "--output-format=json", "--language-force=C++", "--kinds-C++=+px", "--fields=+KsZ", "-f", "-"]
            + paths[start:start + 400], capture_output=True, text=True, check=True)
        for line in result.stdout.splitlines():
            tag = json.loads(line)
            if tag.get("_type") == "tag":
                tags.append(tag)
    return tags


def declaration_faults(root):
    """Free functions and globals that a folder's header declares but only
    other folders define: "header: name, defined in folder/"."""
    paths = [path for _, path in source_files(root)]
    declared = []
    defined = {}
    for tag in ctags_tags(paths):
        scope_kind = tag.get("scopeKind")
        if scope_kind not in (None, "namespace"):
            continue  # members are defined where their class is checked by the link
        name = tag["name"] if scope_kind is None else tag["scope"] + "::" + tag["name"]
        relative = os.path.relpath(tag["path"], root).replace(os.sep, "/")
        folder = relative.split("/", 1)[0]
        kind = tag["kind"]
        if kind in ("prototype", "externvar") and relative.endswith(".h"):
            declared.append((relative, folder, name))
        elif kind in ("function", "variable"):
            defined.setdefault(name, set()).add(folder)
    faults = []
    for header, folder, name in sorted(declared):
        homes = defined.get(name)
        if homes and folder not in homes:
            faults.append("%s: declares %s, which only %s define%s"
                          % (header, name, ", ".join(f + "/" for f in sorted(homes)),
                             "s" if len(homes) == 1 else ""))
    return faults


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

    try:
        strays = declaration_faults(root)
    except (RuntimeError, subprocess.CalledProcessError) as error:
        print(error)
        return 1
    for fault in strays:
        print(fault)
    if strays:
        print("check-layers: %d declaration(s) in a folder's headers that the folder does not define" % len(strays))

    misplaced = test_folder_faults(root)
    for fault in misplaced:
        print(fault)
    if misplaced:
        print("check-layers: %d fault(s) against the tests' mirror of the program" % len(misplaced))
    return 1 if faults or strays or misplaced else 0


if __name__ == "__main__":
    sys.exit(main())
