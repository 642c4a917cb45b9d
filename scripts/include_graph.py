#!/usr/bin/env python3
"""Prints which folder of src/ includes which, with the number of #include lines
behind each arrow, and fails (exit 1) on an arrow that points up the layers or on
two folders that include each other, directly or round a longer loop. The CMake
dependencies of each folder (DEPS in its CMakeLists.txt) are held to the same rules.

Usage: scripts/include_graph.py [SRC_DIR]
"""
import pathlib
import re
import sys

# Lowest first; folders on one line are peers and may include each other one way.
LAYERS = [
    ["platform"],
    ["numbers"],
    ["presentation"],
    ["economy", "battle", "progression"],
    ["services", "content_check"],
    ["scenes"],
    ["app"],
]
RANK = {folder: rank for rank, peers in enumerate(LAYERS) for folder in peers}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"')


def include_graph(src):
    edges = {}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        source = path.relative_to(src).parts[0]
        for line in path.read_text(encoding="utf-8", errors="replace").splitlines():
            match = INCLUDE.match(line)
            if match and match.group(1) != source and match.group(1) in RANK:
                key = (source, match.group(1))
                edges[key] = edges.get(key, 0) + 1
    return edges


DEPS = re.compile(r"pixling_(?:library|program)\(\s*\S+(.*?)\)", re.S)


def cmake_graph(src):
    """Folder -> folder arrows of the DEPS lists (platform_core and the like are platform)."""
    edges = {}
    for lists in sorted(src.rglob("CMakeLists.txt")):
        source = lists.relative_to(src).parts[0]
        for match in DEPS.finditer(lists.read_text(encoding="utf-8")):
            words = match.group(1).split()
            if "DEPS" not in words:
                continue
            for dep in words[words.index("DEPS") + 1:]:
                folder = "platform" if dep.startswith("platform_") else dep
                if folder in RANK and folder != source:
                    edges[(source, folder)] = edges.get((source, folder), 0) + 1
    return edges


def check(edges, what):
    problems = []
    for (a, b), count in sorted(edges.items()):
        if RANK[b] > RANK[a]:
            problems.append(f"{what}: {a} -> {b}: points to a folder above it ({count})")
    for part in loops(edges):
        problems.append(f"{what}: folders that depend on each other: " + " <-> ".join(part))
    return problems


def loops(edges):
    """The folders that can reach themselves again (Tarjan's components of two or more)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, []).append(b)
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in graph.get(node, []):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            part = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                part.append(top)
                if top == node:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "src")
    edges = include_graph(src)
    unknown = sorted({p.name for p in src.iterdir() if p.is_dir() and p.name not in RANK})
    problems = [f"{name}: a folder with no layer (add it to LAYERS)" for name in unknown]
    for folder in sorted(RANK, key=lambda f: (-RANK[f], f)):
        targets = sorted((b for a, b in edges if a == folder), key=lambda b: (-RANK[b], b))
        line = ", ".join(f"{b} ({edges[(folder, b)]})" for b in targets) or "-"
        print(f"{folder:14} -> {line}")
    problems += check(edges, "includes")
    problems += check(cmake_graph(src), "CMake DEPS")
    for problem in problems:
        print("error: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
