#!/usr/bin/env python3
"""The release's winget and Scoop manifests: made from a small zip, they pass
scripts/check-manifests.py and come out the same bytes twice; each broken
variant in BROKEN fails it with the fault named.

    python3 tests/release/manifests_test.py
"""
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
MAKE = os.path.join(ROOT, "scripts", "make-manifests.py")
CHECK = os.path.join(ROOT, "scripts", "check-manifests.py")
VERSION = "3.4.5"
ZIP_NAME = f"qorvix-{VERSION}-win64.zip"

SCOOP = "qorvix.json"
INSTALLER = "winget/Qorvix.Qorvix.installer.yaml"
DEFAULT_LOCALE = "winget/Qorvix.Qorvix.locale.en-US.yaml"
CHINESE = "winget/Qorvix.Qorvix.locale.zh-CN.yaml"
VERSION_FILE = "winget/Qorvix.Qorvix.yaml"

# (what is broken, file, text replaced, replacement, a part of the fault line).
# {sha} is the zip's SHA-256 in lower case, {SHA} in upper case.
BROKEN = [
    ("scoop hash one digit short", SCOOP, '"{sha}"', '"{sha_short}"', "64bit/hash"),
    ("scoop hash with an unknown algorithm", SCOOP, '"{sha}"', '"sha3:{sha}"', "64bit/hash"),
    ("scoop without version", SCOOP, '"version": "3.4.5",', "", "'version' is a required property"),
    ("scoop homepage not an address", SCOOP, '"homepage": "https://', '"homepage": "', "homepage"),
    ("scoop hash of another file", SCOOP, '"{sha}"', '"{other}"', "not the zip's SHA-256"),
    ("winget hash one digit short", INSTALLER, "{SHA}", "{SHA_short}", "InstallerSha256"),
    ("winget hash not hex", INSTALLER, "{SHA}", "G{SHA_short}", "InstallerSha256"),
    ("winget hash of another file", INSTALLER, "{SHA}", "{OTHER}", "not the zip's SHA-256"),
    ("winget url of another zip", INSTALLER, f"/{ZIP_NAME}", "/qorvix-win64.zip", "does not name"),
    ("winget installer type unknown", INSTALLER, "InstallerType: zip", "InstallerType: tarball", "InstallerType"),
    ("winget without a license", DEFAULT_LOCALE, "License: MIT\n", "", "'License' is a required property"),
    ("winget without installers", INSTALLER, "Installers:", "Downloads:", "'Installers' is a required property"),
    ("winget older manifest version", CHINESE, "ManifestVersion: 1.10.0", "ManifestVersion: 1.9.0", "want 1.10.0"),
    ("winget without the schema line", CHINESE, "# yaml-language-server", "# language server", "no line"),
    ("winget schema line of another type", DEFAULT_LOCALE, ".defaultLocale.1.10.0", ".locale.1.10.0", "no line"),
    ("winget locale of another version", CHINESE, f"PackageVersion: {VERSION}", "PackageVersion: 3.4.6",
     "the version manifest says"),
    ("winget default locale not the one named", VERSION_FILE, "DefaultLocale: en-US", "DefaultLocale: en-GB",
     "DefaultLocale en-GB"),
    ("winget without the version file", VERSION_FILE, None, None, "0 version manifests"),
]


def run(*args):
    return subprocess.run([sys.executable, *args], capture_output=True, text=True)


def make(zip_path, out):
    result = run(MAKE, "--version", VERSION, "--repository", "example/qorvix",
                 "--publisher-url", "https://example.org/", "--zip", zip_path, "--out", out)
    assert result.returncode == 0, result.stderr
    return out


def tree(folder):
    files = {}
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


class ManifestsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.zip = os.path.join(cls.tmp, ZIP_NAME)
        with zipfile.ZipFile(cls.zip, "w") as z:
            z.writestr("qorvix.exe", b"MZ stand-in")
        with open(cls.zip, "rb") as f:
            cls.sha = hashlib.sha256(f.read()).hexdigest()
        cls.good = make(cls.zip, os.path.join(cls.tmp, "good"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_made_manifests_pass_and_name_the_zip(self):
        result = run(CHECK, self.good, "--zip", self.zip)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        files = tree(self.good)
        self.assertEqual(sorted(files), sorted([SCOOP, INSTALLER, DEFAULT_LOCALE, CHINESE, VERSION_FILE]))
        url = f"https://github.com/example/qorvix/releases/download/v{VERSION}/{ZIP_NAME}"
        self.assertIn(f"InstallerUrl: {url}\n  InstallerSha256: {self.sha.upper()}\n".encode(), files[INSTALLER])
        self.assertIn(f'"url": "{url}",\n            "hash": "{self.sha}"'.encode(), files[SCOOP])

    def test_made_twice_gives_the_same_bytes(self):
        again = make(self.zip, os.path.join(self.tmp, "again"))
        self.assertEqual(tree(again), tree(self.good))

    def test_broken_manifests_fail(self):
        values = {"sha": self.sha, "SHA": self.sha.upper(), "sha_short": self.sha[:-1],
                  "SHA_short": self.sha.upper()[:-1], "other": "0" * 64, "OTHER": "A" * 64}
        for index, (what, name, old, new, fault) in enumerate(BROKEN):
            with self.subTest(what):
                folder = os.path.join(self.tmp, f"broken{index}")
                shutil.copytree(self.good, folder)
                path = os.path.join(folder, name)
                if old is None:
                    os.remove(path)
                else:
                    with open(path, encoding="utf-8") as f:
                        text = f.read()
                    old, new = old.format(**values), new.format(**values)
                    self.assertIn(old, text)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(text.replace(old, new))
                result = run(CHECK, folder, "--zip", self.zip)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(fault, result.stdout)


if __name__ == "__main__":
    unittest.main(verbosity=2)
