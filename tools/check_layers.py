#!/usr/bin/env python3
"""Checks that each folder of game/ includes only from the folders below it.

Layers, bottom to top: core (shared services), platform, world, render,
behaviours, app (the program's top). The one include upwards allowed is the
behaviour interface "behaviours/UpdateModule.h": game objects own a module and
the physics step reports contacts to it.

    tools/check_layers.py [--graph]     # --graph prints the include counts between folders
Exit status 1 when an include goes upwards.
"""
import collections
import os
import re
import sys

LAYERS = ["core", "platform", "world", "render", "behaviours", "app"]
ALLOWED_UPWARDS = {"behaviours/UpdateModule.h"}
INCLUDE = re.compile(r'\s*#include "([a-z]+)/([^"]+)"')


def main():
    game = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game")
    counts = collections.Counter()
    wrong = []
    for folder in LAYERS:
        for name in sorted(os.listdir(os.path.join(game, folder))):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(game, folder, name)
            for number, line in enumerate(open(path, encoding="utf-8"), 1):
                match = INCLUDE.match(line)
                if not match or match.group(1) == folder or match.group(1) not in LAYERS:
                    continue
                target = match.group(1)
                counts[(folder, target)] += 1
                header = target + "/" + match.group(2)
                if LAYERS.index(target) > LAYERS.index(folder) and header not in ALLOWED_UPWARDS:
                    wrong.append(f"game/{folder}/{name}:{number}: {folder} includes {header}, a layer above it")
    if "--graph" in sys.argv:
        for (source, target), count in sorted(counts.items(), key=lambda item: (LAYERS.index(item[0][0]), LAYERS.index(item[0][1]))):
            arrow = "->" if LAYERS.index(target) < LAYERS.index(source) else "=> (interface)"
            print(f"{source:10} {arrow} {target:10} {count:3} includes")
    for problem in wrong:
        print(problem)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
