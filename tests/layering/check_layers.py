#!/usr/bin/env python3
"""Checks the layers of the build: a logic target (a logic library or a logic test) links no
widget library, no real device class and no imported target outside the allowed ones (Qt Core,
Network, Test, pugixml, SQLite), and none of its files, nor any project header they reach,
includes a Qt Gui, Widgets or Multimedia header or a header of a widget library.

Usage: check_layers.py <build>/layers.txt <source root>

layers.txt is written by tests/layering/CMakeLists.txt, one tab-separated record a line:
  qt       <Qt Core include directories, |-separated>
  allowed  <imported targets logic targets may link, |-separated>
  target   <name> <LOGIC|WIDGET> <source dir> <links> <sources> <include dirs>
"""

import functools
import os
import re
import sys
from dataclasses import dataclass, field

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
# Qt modules a logic file may include from.
LOGIC_QT_MODULES = {"QtCore", "QtNetwork", "QtTest"}


@dataclass
class Target:
    name: str
    layer: str
    source_dir: str
    links: list = field(default_factory=list)
    sources: list = field(default_factory=list)
    include_dirs: list = field(default_factory=list)


@dataclass
class Graph:
    targets: dict = field(default_factory=dict)
    allowed: set = field(default_factory=set)
    qt_dirs: list = field(default_factory=list)


def _split(text):
    return [item for item in text.split("|") if item]


def parse_graph(text):
    graph = Graph()
    for line in text.splitlines():
        if not line.strip():
            continue
        parts = line.split("\t")
        kind = parts[0]
        if kind == "qt":
            graph.qt_dirs = _split(parts[1])
        elif kind == "allowed":
            graph.allowed = set(_split(parts[1]))
        elif kind == "target":
            parts += [""] * (7 - len(parts))
            t = Target(parts[1], parts[2], parts[3], _split(parts[4]), _split(parts[5]), _split(parts[6]))
            graph.targets[t.name] = t
        else:
            raise ValueError(f"unknown record {kind!r} in the layer graph")
    return graph


def _link_items(target):
    for item in target.links:
        if item.startswith("::@") or item.startswith("-"):
            continue  # directory markers of target_link_libraries and linker flags
        yield item


def link_violations(graph):
    """Everything a logic target reaches through its links that a logic target may not."""
    found = []
    for t in graph.targets.values():
        if t.layer != "LOGIC":
            continue
        seen = {t.name}
        queue = [(t.name, [t.name])]
        while queue:
            name, path = queue.pop(0)
            for item in _link_items(graph.targets[name]):
                if item in seen:
                    continue
                seen.add(item)
                via = " -> ".join(path + [item])
                dep = graph.targets.get(item)
                if dep is None:
                    if item not in graph.allowed:
                        found.append(f"{t.name}: links {item} ({via})")
                elif dep.layer != "LOGIC":
                    found.append(f"{t.name}: links the widget library {item} ({via})")
                else:
                    queue.append((item, path + [item]))
    return found


def qt_base_dirs(qt_dirs):
    """The folders that hold one folder per Qt module (QtCore, QtWidgets, ...)."""
    return tuple(sorted({d for d in qt_dirs if os.path.isdir(os.path.join(d, "QtCore"))}))


@functools.lru_cache(maxsize=None)
def qt_module_of(header, bases):
    """The Qt module a <header> comes from, or None when it is no Qt header. bases: a tuple."""
    first = header.split("/", 1)[0]
    if "/" in header:
        return first if first.startswith("Qt") else None
    if not header.startswith("Q"):
        return None
    for base in bases:
        for module in sorted(os.listdir(base)):
            if module.startswith("Qt") and os.path.isfile(os.path.join(base, module, header)):
                return module
    return None


def _read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def include_violations(graph, root, build_dir=None):
    """Qt Gui/Widgets/Multimedia headers and widget-library headers that logic files reach.
    Files under build_dir (generated moc sources) are not read."""
    root = os.path.realpath(root)
    build = os.path.realpath(build_dir) + os.sep if build_dir else None
    bases = qt_base_dirs(graph.qt_dirs)
    owners = {}
    for t in graph.targets.values():
        for s in t.sources:
            owners.setdefault(os.path.realpath(os.path.join(t.source_dir, s)), {})[t.name] = t
    fallback = [os.path.join(root, "src"), os.path.join(root, "tests")]

    def in_project(path):
        return path.startswith(root + os.sep) and not (build and path.startswith(build))

    def resolve(name, quoted, including_dir, dirs):
        candidates = ([including_dir] if quoted else []) + dirs + fallback
        for d in candidates:
            path = os.path.realpath(os.path.join(d, name))
            if in_project(path) and os.path.isfile(path):
                return path
        return None

    found = []
    for t in graph.targets.values():
        if t.layer != "LOGIC":
            continue
        dirs = [d for d in t.include_dirs if in_project(os.path.realpath(d))]
        files = [os.path.realpath(os.path.join(t.source_dir, s)) for s in t.sources]
        queue = [(f, None) for f in files if in_project(f) and f.endswith(SOURCE_SUFFIXES) and os.path.isfile(f)]
        seen = {f for f, _ in queue}
        while queue:
            path, reached_from = queue.pop(0)
            where = os.path.relpath(path, root)
            if reached_from:
                where += f" (reached from {os.path.relpath(reached_from, root)})"
            for mark, name in INCLUDE.findall(_read(path)):
                inc = resolve(name, mark == '"', os.path.dirname(path), dirs)
                if inc is None:
                    module = qt_module_of(name, bases) if mark == "<" else None
                    if module and module not in LOGIC_QT_MODULES:
                        found.append(f"{t.name}: {where} includes <{name}> of {module}")
                    continue
                layers = {o.layer for o in owners.get(inc, {}).values()}
                if layers and "LOGIC" not in layers:
                    names = ", ".join(sorted(owners[inc]))
                    found.append(f"{t.name}: {where} includes {name} of the widget library {names}")
                    continue
                if inc not in seen:
                    seen.add(inc)
                    queue.append((inc, reached_from or path))
    return found


def check(graph, root, build_dir=None):
    return link_violations(graph) + include_violations(graph, root, build_dir)


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    graph = parse_graph(_read(argv[1]))
    logic = [t.name for t in graph.targets.values() if t.layer == "LOGIC"]
    if not logic:
        print("no logic target in the layer graph", file=sys.stderr)
        return 1
    found = check(graph, argv[2], os.path.dirname(os.path.abspath(argv[1])))
    for v in found:
        print(v)
    if found:
        print(f"{len(found)} layering fault(s)", file=sys.stderr)
        return 1
    print(f"{len(logic)} logic targets reach no widgets: {', '.join(sorted(logic))}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
