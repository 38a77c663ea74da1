#!/usr/bin/python3
"""Checks the Flatpak manifest offline, as far as that goes without the KDE
runtime (which comes from the network):

- flatpak-builder parses it (--show-manifest) without a warning (an unknown
  or misspelt key warns);
- flatpak's own option parser takes every finish-arg without a complaint
  (`flatpak override` in a throw-away home);
- the app id agrees with the .desktop file and the AppStream metainfo, the
  runtime and SDK are KDE's, the command is qorvix;
- the permissions are the narrow ones: no network, no home or host folders,
  no plain X11; Steam's roots read-only, the folders of registry.vdf
  read-write; every finish-arg has its justification in PERMISSIONS.md and
  every justification names a finish-arg;
- a release copy (given with --release) fetches an archive whose SHA-256 it
  names.

    check-flatpak-manifest.py [--release MANIFEST --archive TARBALL]
"""
import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
APP_ID = "io.github.qorvix.Qorvix"
MANIFEST = os.path.join(ROOT, "packaging/flatpak", APP_ID + ".yml")
PERMISSIONS = os.path.join(ROOT, "packaging/flatpak/PERMISSIONS.md")
FORBIDDEN = re.compile(r"^--(share=network|socket=x11|filesystem=(home|host|host-os|host-etc|/|~)(:.*)?$|device=all)")
STEAM_DATA = ("~/.steam", "~/.var/app/com.valvesoftware.Steam/.steam", "~/snap/steam/common/.steam")
STEAM_ROOTS = ("~/.local/share/Steam", "~/.var/app/com.valvesoftware.Steam/.local/share/Steam",
               "~/snap/steam/common/.local/share/Steam")

problems = []


def fail(message):
    problems.append(message)


def parsed(path):
    # flatpak-builder makes its state folder (.flatpak-builder/) where it runs:
    # a throw-away folder, not the sources.
    with tempfile.TemporaryDirectory() as elsewhere:
        run = subprocess.run(["flatpak-builder", "--show-manifest", os.path.abspath(path)],
                             capture_output=True, text=True, cwd=elsewhere)
    if run.returncode != 0 or run.stderr.strip():
        fail(f"{path}: flatpak-builder: {run.stderr.strip() or run.returncode}")
        return None
    return json.loads(run.stdout)


def check_manifest(path):
    manifest = parsed(path)
    if manifest is None:
        return None
    for key, want in (("id", APP_ID), ("runtime", "org.kde.Platform"), ("sdk", "org.kde.Sdk"), ("command", "qorvix")):
        if manifest.get(key) != want:
            fail(f"{path}: {key} is {manifest.get(key)!r}, not {want!r}")
    args = manifest.get("finish-args", [])
    for arg in args:
        if FORBIDDEN.match(arg):
            fail(f"{path}: {arg} is broader than Qorvix needs")
    filesystems = {a.split("=", 1)[1] for a in args if a.startswith("--filesystem=")}
    for folder in STEAM_DATA:
        if folder not in filesystems:
            fail(f"{path}: --filesystem={folder} (read-write, for registry.vdf) is missing")
    for root in STEAM_ROOTS:
        if root + ":ro" not in filesystems:
            fail(f"{path}: --filesystem={root}:ro is missing")
    extra = filesystems - set(STEAM_DATA) - {r + ":ro" for r in STEAM_ROOTS}
    if extra:
        fail(f"{path}: folders beyond Steam's: {sorted(extra)}")
    return manifest


def check_with_flatpak(args):
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"))
        run = subprocess.run(["flatpak", "override", "--user", APP_ID, *args], capture_output=True, text=True, env=env)
        if run.returncode != 0 or run.stderr.strip():
            fail(f"flatpak does not take the finish-args: {run.stderr.strip() or run.returncode}")


def check_justified(args):
    with open(PERMISSIONS, encoding="utf-8") as f:
        rows = re.findall(r"^\| `([^`]+)` \|\s*\S", f.read(), re.M)
    for arg in args:
        if arg not in rows:
            fail(f"{arg} has no justification in PERMISSIONS.md")
    for row in rows:
        if row not in args:
            fail(f"PERMISSIONS.md justifies {row}, which the manifest does not ask for")


def check_ids():
    desktop = os.path.join(ROOT, "packaging/linux", APP_ID + ".desktop")
    if not os.path.exists(desktop):
        fail(f"no {desktop}")
    metainfo = ET.parse(os.path.join(ROOT, "packaging/linux", APP_ID + ".metainfo.xml")).getroot()
    if metainfo.findtext("id") != APP_ID:
        fail(f"the metainfo's id is {metainfo.findtext('id')!r}")
    launchable = metainfo.findtext("launchable")
    if launchable != APP_ID + ".desktop":
        fail(f"the metainfo launches {launchable!r}")


def check_release(path, archive):
    manifest = check_manifest(path)
    if manifest is None:
        return
    sources = manifest["modules"][-1].get("sources", [])
    with open(archive, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    if not any(s.get("type") == "archive" and s.get("sha256") == digest and
               s.get("url", "").endswith("/" + os.path.basename(archive)) for s in sources):
        fail(f"{path}: no archive source with {os.path.basename(archive)}'s address and SHA-256 {digest}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--release")
    parser.add_argument("--archive")
    options = parser.parse_args()
    manifest = check_manifest(MANIFEST)
    if manifest is not None:
        check_with_flatpak(manifest.get("finish-args", []))
        check_justified(manifest.get("finish-args", []))
    check_ids()
    if options.release:
        check_release(options.release, options.archive)
    for p in problems:
        print("check-flatpak-manifest: " + p)
    if not problems:
        print("check-flatpak-manifest: the manifest parses, its finish-args are flatpak's and justified, ids agree"
              + (", the release copy names its archive" if options.release else ""))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
