#!/usr/bin/python3
"""The browser build's data packs hold what each part of the game shows: the
title and the stage select play from the first pack alone, and every stage's
solution clears with only the packs up to its own (what a new player has when
the stage opens), with no picture missing. Played headless by velmora-replay
(VELMORA_REPLAY) on a folder holding just those packs' files."""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
import web_site  # noqa: E402

REPLAY = os.environ.get("VELMORA_REPLAY", "")
STAGES = 50


def unpack(data):
    n = int.from_bytes(data[:4], "little")
    index = json.loads(data[4:4 + n])
    return {path[len("/assets/"):]: data[4 + n + a:4 + n + b] for path, a, b in index}


@unittest.skipUnless(os.path.isfile(REPLAY), "VELMORA_REPLAY names no velmora-replay")
class PacksHoldWhatEachPartShows(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.packs = {name: unpack(data) for name, data, _ in web_site.make_packs(os.path.join(ROOT, "assets"))}

    def play(self, packs, script, *options):
        with tempfile.TemporaryDirectory() as tmp:
            assets = os.path.join(tmp, "assets")
            for name in packs:
                for rel, data in self.packs[name].items():
                    os.makedirs(os.path.dirname(os.path.join(assets, rel)), exist_ok=True)
                    with open(os.path.join(assets, rel), "wb") as f:
                        f.write(data)
            path = os.path.join(tmp, "script.txt")
            with open(path, "w") as f:
                f.write(script)
            run = subprocess.run([REPLAY, *options, "--assets", assets, path], capture_output=True, text=True,
                                 timeout=120)
        return run.stdout + run.stderr

    def test_every_file_is_in_one_pack(self):
        seen = {}
        for name, files in self.packs.items():
            for rel in files:
                self.assertNotIn(rel, seen, "%s is in %s and %s" % (rel, seen.get(rel), name))
                seen[rel] = name
        shipped = set()
        for base, dirs, names in os.walk(os.path.join(ROOT, "assets")):
            dirs[:] = [d for d in dirs if os.path.relpath(os.path.join(base, d), os.path.join(ROOT, "assets"))
                       not in web_site.BESIDE]
            shipped.update(os.path.relpath(os.path.join(base, n), os.path.join(ROOT, "assets")).replace(os.sep, "/")
                           for n in names)
        self.assertEqual(set(seen), shipped)

    def test_title_and_select_from_the_first_pack(self):
        out = self.play(["first"], "wait 2.5\ntap 150 250\nwait 1.5\n")
        self.assertIn("scene SelectStageScene", out)
        self.assertNotIn("cannot load", out)

    def test_each_stage_from_the_packs_up_to_its_own(self):
        for stage in range(1, STAGES + 1):
            with self.subTest(stage=stage):
                packs = {web_site.pack_of(k) for k in range(stage + 1)}
                if stage == STAGES:
                    packs.add(web_site.pack_of(web_site.ENDING))  # its clear goes on to the ending
                with open(os.path.join(ROOT, "tests", "solutions", "stage%02d.txt" % stage)) as f:
                    script = f.read()
                out = self.play(sorted(packs), script, "--stage", str(stage))
                self.assertRegex(out, r"clear stage=%d " % stage)
                self.assertFalse(re.search(r"cannot load", out), out[-2000:])


if __name__ == "__main__":
    unittest.main()
