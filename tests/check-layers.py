#!/usr/bin/env python3
"""Checks the layering of src/ from its paths, #include lines and CMake files.

A file's layer is its path: src/app, src/platform and every ui/ folder hold
windows (murvo_ui); every other folder is logic (murvo_core).
- logic files never reach a Qt header through their includes, and never
  include a window file;
- the CMake lists put logic files in murvo_core and window files in
  murvo_ui, and glob nothing;
- src/model includes no other folder;
- nothing outside src/app includes src/app;
- the folders (a ui/ folder counts as a folder of its own) include one
  another without a cycle, and so do the files.
Prints every breach and exits 1 when there is one.
"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
src = root / "src"
local = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
system_qt = re.compile(r"^\s*#\s*include\s+<Q", re.M)
UI_FOLDERS = ("app", "platform")

files = {}
for path in sorted(src.rglob("*")):
    if path.suffix in (".h", ".cpp"):
        text = path.read_text(encoding="utf-8")
        files[path.relative_to(src).as_posix()] = (local.findall(text),
                                                   bool(system_qt.search(text)))

breaches = []


def folder(name):
    """The folder a file belongs to: "timer" or "timer/ui"."""
    parts = name.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 and parts[1] == "ui" else parts[0]


def is_ui(name):
    parts = name.split("/")
    return parts[0] in UI_FOLDERS or "ui" in parts[1:-1]


for name, (includes, _) in files.items():
    for inc in includes:
        if inc not in files:
            continue
        if folder(name) == "model" and folder(inc) != "model":
            breaches.append(f"{name}: the model includes {inc}")
        if folder(inc) == "app" and folder(name) != "app":
            breaches.append(f"{name}: includes the main window's {inc}")
        if not is_ui(name) and is_ui(inc):
            breaches.append(f"{name}: a logic file includes the window file {inc}")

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


for name in sorted(files):
    if not is_ui(name) and qt(name):
        breaches.append(f"{name}: a logic file reaches Qt (windows belong in a ui/ folder)")

listing = re.compile(r"target_sources\s*\(\s*(murvo_core|murvo_ui)\s+PRIVATE([^)]*)\)", re.S)
listed = set()
for cmake in src.glob("*/CMakeLists.txt"):
    for target, block in listing.findall(cmake.read_text(encoding="utf-8")):
        for item in block.split():
            name = f"{cmake.parent.name}/{item}"
            listed.add(name)
            if name not in files:
                breaches.append(f"{name}: listed for {target} but missing")
            elif is_ui(name) != (target == "murvo_ui"):
                layer = "window" if is_ui(name) else "logic"
                breaches.append(f"{name}: a {layer} file listed for {target}")
for name in sorted(files):
    top = name.split("/")[0]
    if name.endswith(".cpp") and top not in ("app", "cli") and name not in listed:
        breaches.append(f"{name}: in no CMake list")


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
