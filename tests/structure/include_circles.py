#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reports every include circle between the modules of the given folders.

    include_circles.py SOURCE_ROOT FOLDER...

A module is a .h/.cpp pair with the same stem; it depends on another when either of its files
includes the other's header. Includes are written from the source root or, failing that, from
the including file's folder. Exit status 0 when no folder has a circle, 1 when one has, 2 on bad
arguments."""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_ENDINGS = (".h", ".cpp")


def module_files(root, folders):
    """Maps each module's stem (a path from the root, without ending) to its files."""
    modules = {}
    for folder in folders:
        top = os.path.join(root, folder)
        if not os.path.isdir(top):
            raise ValueError(f"{top}: no such folder")
        for here, _, names in os.walk(top):
            for name in names:
                stem, ending = os.path.splitext(name)
                if ending in SOURCE_ENDINGS:
                    path = os.path.relpath(os.path.join(here, name), root)
                    modules.setdefault(os.path.join(os.path.dirname(path), stem), []).append(path)
    return modules


def included_header(root, including_file, written):
    for base in (root, os.path.join(root, os.path.dirname(including_file))):
        candidate = os.path.normpath(os.path.join(base, written))
        if os.path.isfile(candidate):
            return os.path.relpath(candidate, root)
    return None


def dependencies(root, modules):
    """Maps each module to {module it depends on: (including file, included header)}."""
    graph = {stem: {} for stem in modules}
    for stem, files in modules.items():
        for path in sorted(files):
            with open(os.path.join(root, path), encoding="utf-8") as source:
                text = source.read()
            for written in INCLUDE.findall(text):
                header = included_header(root, path, written)
                if header is None or not header.endswith(".h"):
                    continue
                target = os.path.splitext(header)[0]
                if target in graph and target != stem:
                    graph[stem].setdefault(target, (path, header))
    return graph


def strongly_connected(graph):
    """Tarjan's algorithm, iterative; yields each group of modules that reach one another."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, successors = work[-1]
            following = next(successors, None)
            if following is None:
                work.pop()
                if work:
                    parent = work[-1][0]
                    low[parent] = min(low[parent], low[node])
                if low[node] == index[node]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == node:
                            break
                    groups.append(sorted(group))
            elif following not in index:
                index[following] = low[following] = len(index)
                stack.append(following)
                on_stack.add(following)
                work.append((following, iter(sorted(graph[following]))))
            elif following in on_stack:
                low[node] = min(low[node], index[following])
    return [group for group in groups if len(group) > 1]


def circle_through(graph, group):
    """One shortest circle from the group's first module back to itself, inside the group."""
    start, members = group[0], set(group)
    came_from, frontier = {start: None}, [start]
    while frontier:
        following_frontier = []
        for node in frontier:
            for following in sorted(graph[node]):
                if following == start:
                    path = [node]
                    while came_from[path[-1]] is not None:
                        path.append(came_from[path[-1]])
                    return list(reversed(path)) + [start]
                if following in members and following not in came_from:
                    came_from[following] = node
                    following_frontier.append(following)
        frontier = following_frontier
    raise AssertionError("a strongly connected group has a circle")


def main(arguments):
    if len(arguments) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root, folders = arguments[0], arguments[1:]
    try:
        graph = dependencies(root, module_files(root, folders))
    except (ValueError, OSError, UnicodeDecodeError) as error:
        print(f"include_circles: {error}", file=sys.stderr)
        return 2
    groups = strongly_connected(graph)
    for group in groups:
        circle = circle_through(graph, group)
        print("include circle: " + " -> ".join(circle))
        for module, following in zip(circle, circle[1:]):
            including_file, header = graph[module][following]
            print(f"    {including_file} includes {header}")
        if len(group) > len(circle) - 1:
            print("    modules in the same circles: " + ", ".join(group))
    if groups:
        return 1
    print("no include circle in " + ", ".join(folders))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
