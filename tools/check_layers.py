#!/usr/bin/env python3
"""Checks that each folder of game/ includes only from the folders below it, and that no
module (a .h and its .cpp) needs, through its includes, a module that needs it back.

Layers, bottom to top: core (shared services), platform, world, render, behaviours, and
the program's top, app/, in four folders: driver (the test driver), levels (level loading
and checking, the player rig), screens (menu lists, the pause and settings screens, the
finishing passes' overlays) and run (the program entry, the level run and its frame loop).
The one include upwards allowed is the behaviour interface "behaviours/UpdateModule.h":
game objects own a module and the physics step reports contacts to it.

    tools/check_layers.py [--graph]     # --graph prints the include counts between folders
Exit status 1 when an include goes upwards or modules form a circle.
"""
import collections
import os
import re
import sys

LAYERS = ["core", "platform", "world", "render", "behaviours", "app/driver", "app/levels", "app/screens", "app/run"]
ALLOWED_UPWARDS = {"behaviours/UpdateModule.h"}
INCLUDE = re.compile(r'\s*#include "((?:app/)?[a-z]+)/([A-Za-z0-9_]+\.h)"')


def folder_of(header):
    """The layer a header such as "app/run/LevelRun.h" belongs to, or None."""
    for layer in sorted(LAYERS, key=len, reverse=True):
        if header.startswith(layer + "/") and "/" not in header[len(layer) + 1:]:
            return layer
    return None


def module_of(path):
    """"app/run/LevelRun.cpp" and "app/run/LevelRun.h" are one module, "app/run/LevelRun"."""
    return os.path.splitext(path)[0]


def circles(edges):
    """The strongly connected parts of more than one module (Tarjan, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in edges:
                    continue
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.append(member)
                    if member == node:
                        break
                if len(part) > 1:
                    found.append(sorted(part))
    return found


def main():
    game = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game")
    counts = collections.Counter()
    wrong = []
    modules = collections.defaultdict(set)
    for folder in LAYERS:
        directory = os.path.join(game, folder)
        for name in sorted(os.listdir(directory)):
            if not name.endswith((".h", ".cpp")):
                continue
            source = folder + "/" + name
            modules[module_of(source)]
            for number, line in enumerate(open(os.path.join(directory, name), encoding="utf-8"), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1) + "/" + match.group(2)
                target = folder_of(header)
                if target is None:
                    continue
                if header not in ALLOWED_UPWARDS and module_of(header) != module_of(source):
                    modules[module_of(source)].add(module_of(header))
                if target == folder:
                    continue
                counts[(folder, target)] += 1
                if LAYERS.index(target) > LAYERS.index(folder) and header not in ALLOWED_UPWARDS:
                    wrong.append(f"game/{source}:{number}: {folder} includes {header}, a layer above it")
    for part in circles(modules):
        wrong.append("a circle of modules (each needs the next, the last the first): " + ", ".join(part))
    if "--graph" in sys.argv:
        for (source, target), count in sorted(counts.items(), key=lambda item: (LAYERS.index(item[0][0]), LAYERS.index(item[0][1]))):
            arrow = "->" if LAYERS.index(target) < LAYERS.index(source) else "=> (upwards)"
            print(f"{source:12} {arrow} {target:12} {count:3} includes")
    for problem in wrong:
        print(problem)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
