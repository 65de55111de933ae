#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The include scan on small source trees made for each case, each in a fresh folder."""

import os
import subprocess
import sys
import tempfile
import unittest

SCAN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "include_circles.py")


def scan(files, folders):
    """Writes files ({path: text}) into a fresh folder and runs the scan of folders on it."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, SCAN, root, *folders], capture_output=True,
                              text=True, check=False)
    return done.returncode, done.stdout, done.stderr


def includes(*headers):
    return "".join(f'#include "{header}"\n' for header in headers)


class CirclesFound(unittest.TestCase):
    CASES = [
        # (what, files, the circle as reported, the include lines that make it)
        ("two headers include each other",
         {"lib/A.h": includes("lib/B.h"), "lib/B.h": includes("lib/A.h")},
         "lib/A -> lib/B -> lib/A",
         ["lib/A.h includes lib/B.h", "lib/B.h includes lib/A.h"]),
        ("a source includes the header of a module that needs its own",
         {"lib/A.h": "", "lib/A.cpp": includes("lib/A.h", "lib/B.h"),
          "lib/B.h": includes("lib/A.h"), "lib/B.cpp": includes("lib/B.h")},
         "lib/A -> lib/B -> lib/A",
         ["lib/A.cpp includes lib/B.h", "lib/B.h includes lib/A.h"]),
        ("three modules, one written from the including folder",
         {"lib/one/A.h": includes("lib/two/B.h"), "lib/two/B.cpp": includes("C.h"),
          "lib/two/B.h": "", "lib/two/C.h": includes("lib/one/A.h")},
         "lib/one/A -> lib/two/B -> lib/two/C -> lib/one/A",
         ["lib/one/A.h includes lib/two/B.h", "lib/two/B.cpp includes lib/two/C.h",
          "lib/two/C.h includes lib/one/A.h"]),
    ]

    def test_each_circle_is_reported_with_its_modules_and_includes(self):
        for what, files, circle, lines in self.CASES:
            with self.subTest(what):
                status, out, _ = scan(files, ["lib"])
                self.assertEqual(status, 1)
                self.assertIn("include circle: " + circle + "\n", out)
                for line in lines:
                    self.assertIn("    " + line + "\n", out)

    def test_a_circle_in_one_folder_fails_the_scan_of_several(self):
        status, out, _ = scan({"clean/A.h": "", "tangled/A.h": includes("tangled/B.h"),
                               "tangled/B.h": includes("tangled/A.h")}, ["clean", "tangled"])
        self.assertEqual(status, 1)
        self.assertEqual(out.count("include circle: "), 1)
        self.assertIn("tangled/A -> tangled/B -> tangled/A", out)


class NoCircle(unittest.TestCase):
    def test_one_way_includes_pass(self):
        files = {
            # A source with its own header, the header-only module it uses, and the system's.
            "lib/A.h": includes("lib/Plain.h"),
            "lib/A.cpp": includes("lib/A.h", "lib/B.h") + "#include <vector>\n",
            "lib/B.h": includes("lib/Plain.h", "other/Outside.h"),
            "lib/Plain.h": "",
            "lib/Tool.cpp": includes("lib/A.h", "lib/B.h"),
            # Outside the scanned folder, so its include back does not count.
            "other/Outside.h": includes("lib/A.h"),
            # A commented include and an included file that is not a header are no dependency.
            "lib/C.h": '// #include "lib/A.h"\n' + includes("lib/Table.inc"),
            "lib/Table.inc": "",
        }
        files["lib/A.h"] += includes("lib/C.h")
        status, out, _ = scan(files, ["lib"])
        self.assertEqual(status, 0, out)
        self.assertEqual(out, "no include circle in lib\n")


class BadArguments(unittest.TestCase):
    def test_a_missing_folder_is_named(self):
        status, out, err = scan({"lib/A.h": ""}, ["lib", "nowhere"])
        self.assertEqual(status, 2)
        self.assertEqual(out, "")
        self.assertIn("nowhere: no such folder", err)

    def test_no_folder_prints_the_usage(self):
        done = subprocess.run([sys.executable, SCAN, "."], capture_output=True, text=True,
                              check=False)
        self.assertEqual(done.returncode, 2)
        self.assertIn("include_circles.py SOURCE_ROOT FOLDER...", done.stderr)


if __name__ == "__main__":
    unittest.main()
