#!/usr/bin/env python3
"""tools/notices.py check against small game folders whose compiled-in headers are known: it
passes the folder tools/notices.py copy made, and fails on a missing or changed text, on a
text that belongs to no row, and on a compiled-in library or data folder that no row covers."""
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent
NOTICES = [sys.executable, str(SOURCE / "tools" / "notices.py")]


class LinuxArchive(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix="rift-notices-"))
        self.build = self.work / "build"
        self.folder = self.work / "riftgame"
        subprocess.run([*NOTICES, "copy", "linux", str(self.folder)], check=True)
        # glm and RapidXML are compiled in; GLFW is a shared library Debian ships.
        self.compiled(["/usr/include/glm/glm.hpp", "/usr/include/rapidxml/rapidxml.hpp", "/usr/include/GLFW/glfw3.h"])

    def tearDown(self):
        shutil.rmtree(self.work)

    def compiled(self, headers):
        depfile = self.build / "game/CMakeFiles/riftlib.dir/app/run/GameMain.cpp.o.d"
        depfile.parent.mkdir(parents=True, exist_ok=True)
        depfile.write_text("GameMain.cpp.o: " + " \\\n ".join([str(SOURCE / "game/app/run/GameMain.cpp"), *headers]) + "\n")

    def check(self):
        archive = self.work / "riftgame.tar.gz"
        with tarfile.open(archive, "w:gz") as tar:
            tar.add(self.folder, arcname="riftgame")
        result = subprocess.run([*NOTICES, "check", "tar", str(archive), str(self.build)], capture_output=True, text=True)
        return result.returncode, result.stdout

    def test_the_copied_texts_pass(self):
        self.assertEqual(self.check(), (0, ""))

    def test_a_missing_or_changed_text_fails(self):
        (self.folder / "notices" / "glm.txt").unlink()
        (self.folder / "notices" / "rapidxml.txt").write_text("changed\n")
        (self.folder / "LICENSE").unlink()
        code, out = self.check()
        self.assertEqual(code, 1)
        self.assertIn("notices/glm.txt is missing", out)
        self.assertIn("notices/rapidxml.txt is not the text of", out)
        self.assertIn("LICENSE is missing", out)

    def test_a_text_of_no_row_fails(self):
        (self.folder / "notices" / "something.txt").write_text("x\n")
        code, out = self.check()
        self.assertEqual(code, 1)
        self.assertIn("notices/something.txt belongs to no row", out)

    def test_a_new_compiled_in_library_without_a_row_fails(self):
        # GoogleTest is a static library: compiled into a program, its notice would have to ship.
        self.compiled(["/usr/include/glm/glm.hpp", "/usr/include/rapidxml/rapidxml.hpp", "/usr/include/gtest/gtest.h"])
        code, out = self.check()
        self.assertEqual(code, 1)
        self.assertIn("debian:libgtest-dev", out)

    def test_no_dependency_files_is_an_error_not_a_pass(self):
        shutil.rmtree(self.build)
        self.build.mkdir()
        self.assertNotEqual(self.check()[0], 0)


if __name__ == "__main__":
    unittest.main()
