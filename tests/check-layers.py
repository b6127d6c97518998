#!/usr/bin/env python3
"""Checks the layering of src/ from its #include lines and its CMake files.

- src/model includes no other folder;
- nothing outside src/app includes src/app;
- no source of the logic library (murvo_core in the CMake lists) reaches a
  Qt header through its includes, so it stays free of the window toolkit;
- the folders include one another without a cycle, and so do the files;
- no CMake file globs its sources.
Prints every breach and exits 1 when there is one.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
src = root / "src"
local = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
system_qt = re.compile(r"^\s*#\s*include\s+<Q", re.M)

files = {}
for path in sorted(src.rglob("*")):
    if path.suffix in (".h", ".cpp"):
        text = path.read_text(encoding="utf-8")
        files[str(path.relative_to(src))] = (local.findall(text), bool(system_qt.search(text)))

breaches = []


def folder(name):
    return name.split("/", 1)[0]


for name, (includes, _) in files.items():
    for inc in includes:
        if inc not in files:
            continue
        if folder(name) == "model" and folder(inc) != "model":
            breaches.append(f"{name}: the model includes {inc}")
        if folder(inc) == "app" and folder(name) != "app":
            breaches.append(f"{name}: includes the main window's {inc}")

reaches_qt = {}


def qt(name, trail=()):
    if name in reaches_qt:
        return reaches_qt[name]
    if name in trail:
        return False
    includes, direct = files[name]
    result = direct or any(qt(i, trail + (name,)) for i in includes if i in files)
    reaches_qt[name] = result
    return result


core_sources = set()
listing = re.compile(r"target_sources\s*\(\s*murvo_core\s+PRIVATE([^)]*)\)", re.S)
for cmake in src.glob("*/CMakeLists.txt"):
    for block in listing.findall(cmake.read_text(encoding="utf-8")):
        for item in block.split():
            core_sources.add(f"{cmake.parent.name}/{item}")
for name in sorted(core_sources):
    if name not in files:
        breaches.append(f"{name}: listed for the logic library but missing")
    elif qt(name):
        breaches.append(f"{name}: a source of the logic library reaches Qt")


def cycles(graph):
    found, state = [], {}

    def visit(node, stack):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                found.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node, [])
    return found


file_graph = {n: {i for i in inc if i in files} for n, (inc, _) in files.items()}
folder_graph = {}
for n, incs in file_graph.items():
    for i in incs:
        if folder(i) != folder(n):
            folder_graph.setdefault(folder(n), set()).add(folder(i))
for c in cycles(file_graph):
    breaches.append("file include cycle: " + " -> ".join(c))
for c in cycles(folder_graph):
    breaches.append("folder include cycle: " + " -> ".join(c))

for cmake in sorted(root.glob("**/CMakeLists.txt")):
    rel = cmake.relative_to(root)
    if rel.parts[0] in ("build", "dist"):
        continue
    if re.search(r"file\s*\(\s*GLOB", cmake.read_text(encoding="utf-8"), re.I):
        breaches.append(f"{rel}: globs its files")

for b in breaches:
    print(b)
print(f"{len(files)} files, {len(breaches)} breaches")
sys.exit(1 if breaches else 0)
