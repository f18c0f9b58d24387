"""Cases of the layering check over a small project tree and a stand-in Qt include folder."""

import os
import tempfile
import unittest

import check_layers

ALLOWED = "Qt6::Core|Qt6::Network|Qt6::Test"

# Every case starts from this clean project; a case adds links and file contents.
CLEAN_FILES = {
    "src/logic/Model.h": '#pragma once\n#include <QString>\n#include "logic/Rules.h"\n',
    "src/logic/Model.cpp": '#include "logic/Model.h"\n#include <QtCore/QHash>\n#include <vector>\n',
    "src/logic/Rules.h": "#pragma once\n#include <QtGlobal>\n",
    "src/ui/View.h": '#pragma once\n#include <QWidget>\n#include "logic/Model.h"\n',
    "src/ui/View.cpp": '#include "ui/View.h"\n#include <QLabel>\n',
    "tests/tst_model.cpp": '#include <QtTest>\n#include "logic/Model.h"\n',
}
QT_HEADERS = ["QtCore/QString", "QtCore/QHash", "QtCore/QtGlobal", "QtTest/QtTest", "QtGui/QPixmap",
              "QtWidgets/QWidget", "QtWidgets/QLabel", "QtMultimedia/QMediaPlayer"]


class Project:
    """The clean project in a folder of its own, with a stand-in Qt include folder beside it."""

    def __init__(self, folder):
        self.root = os.path.join(folder, "project")
        self.qt = os.path.join(folder, "qt6")
        for h in QT_HEADERS:
            write(os.path.join(self.qt, h), "")
        for rel, text in CLEAN_FILES.items():
            write(os.path.join(self.root, rel), text)
        self.links = {"logic": ["Qt6::Core"], "ui": ["logic", "Qt6::Widgets"], "tst_model": ["logic", "Qt6::Test"]}

    def append(self, rel, line):
        with open(os.path.join(self.root, rel), "a", encoding="utf-8") as f:
            f.write(line + "\n")

    def graph_text(self):
        incs = "|".join([os.path.join(self.root, "src"), os.path.join(self.qt, "QtCore"), self.qt])
        rows = [
            ("logic", "LOGIC", "src/logic", "Model.h|Model.cpp|Rules.h"),
            ("ui", "WIDGET", "src/ui", "View.h|View.cpp"),
            ("tst_model", "LOGIC", "tests", "tst_model.cpp"),
        ]
        lines = [f"qt\t{os.path.join(self.qt, 'QtCore')}|{self.qt}", f"allowed\t{ALLOWED}"]
        for name, layer, folder, sources in rows:
            links = "|".join(self.links[name])
            lines.append(f"target\t{name}\t{layer}\t{os.path.join(self.root, folder)}\t{links}\t{sources}\t{incs}")
        return "\n".join(lines) + "\n"

    def faults(self):
        return check_layers.check(check_layers.parse_graph(self.graph_text()), self.root)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.count = 0

    def tearDown(self):
        self.tmp.cleanup()

    def assertFault(self, project, expected):
        faults = project.faults()
        self.assertTrue(any(expected in f for f in faults), faults)

    def project(self):
        self.count += 1
        return Project(os.path.join(self.tmp.name, str(self.count)))

    def test_clean_tree_passes(self):
        self.assertEqual(self.project().faults(), [])

    def test_faults_in_links(self):
        cases = [
            # (target, added link, text every fault names)
            ("logic", "Qt6::Widgets", "logic: links Qt6::Widgets"),
            ("logic", "Qt6::Gui", "logic: links Qt6::Gui"),
            ("logic", "Qt6::Multimedia", "logic: links Qt6::Multimedia"),
            ("logic", "ui", "logic: links the widget library ui"),
            ("tst_model", "ui", "tst_model: links the widget library ui"),
            # reached through a logic library the test links
            ("logic", "Qt6::Gui", "tst_model: links Qt6::Gui (tst_model -> logic -> Qt6::Gui)"),
            ("tst_model", "somelib", "tst_model: links somelib"),
        ]
        for target, link, expected in cases:
            with self.subTest(target=target, link=link):
                p = self.project()
                p.links[target].append(link)
                self.assertFault(p, expected)

    def test_linker_flags_and_directory_markers_are_not_links(self):
        p = self.project()
        p.links["logic"] += ["::@(0x55d0)", "-fsanitize=address", "::@"]
        self.assertEqual(p.faults(), [])

    def test_faults_in_includes(self):
        cases = [
            # (file, line added, text every fault names)
            ("src/logic/Model.cpp", "#include <QWidget>", "Model.cpp includes <QWidget> of QtWidgets"),
            ("src/logic/Model.cpp", "#include <QtWidgets/QLabel>", "includes <QtWidgets/QLabel> of QtWidgets"),
            ("src/logic/Model.cpp", "  #  include <QPixmap>", "includes <QPixmap> of QtGui"),
            ("src/logic/Model.cpp", "#include <QMediaPlayer>", "includes <QMediaPlayer> of QtMultimedia"),
            ("src/logic/Model.cpp", '#include "ui/View.h"', "includes ui/View.h of the widget library ui"),
            ("src/logic/Model.cpp", "#include <ui/View.h>", "includes ui/View.h of the widget library ui"),
            # a header of the logic library, reached from a logic file, that includes a widget
            ("src/logic/Rules.h", "#include <QLabel>", "Rules.h includes <QLabel> of QtWidgets"),
            ("src/logic/Rules.h", "#include <QLabel>",
             "tst_model: src/logic/Rules.h (reached from tests/tst_model.cpp) includes <QLabel>"),
            ("tests/tst_model.cpp", "#include <QLabel>", "tst_model: tests/tst_model.cpp includes <QLabel>"),
        ]
        for rel, line, expected in cases:
            with self.subTest(file=rel, line=line):
                p = self.project()
                p.append(rel, line)
                self.assertFault(p, expected)

    def test_a_project_header_listed_by_no_target_is_followed(self):
        p = self.project()
        write(os.path.join(p.root, "src/logic/Loose.h"), "#pragma once\n#include <QWidget>\n")
        p.append("src/logic/Model.cpp", '#include "Loose.h"')
        faults = p.faults()
        self.assertTrue(any("Loose.h" in f and "<QWidget>" in f for f in faults), faults)

    def test_widget_libraries_may_include_and_link_widgets(self):
        p = self.project()
        p.links["ui"].append("Qt6::Multimedia")
        p.append("src/ui/View.cpp", "#include <QMediaPlayer>\n#include <QPixmap>")
        self.assertEqual(p.faults(), [])

    def test_main_fails_on_a_fault_and_passes_a_clean_tree(self):
        p = self.project()
        graph = os.path.join(self.tmp.name, "layers.txt")
        write(graph, p.graph_text())
        self.assertEqual(check_layers.main(["check", graph, p.root]), 0)
        p.links["logic"].append("Qt6::Widgets")
        write(graph, p.graph_text())
        self.assertEqual(check_layers.main(["check", graph, p.root]), 1)


if __name__ == "__main__":
    unittest.main()
