#!/usr/bin/env python3
"""Checks the Scoop manifest and the winget manifest set that a release writes.

    check-manifests.py DIR [--zip ZIP]

DIR holds qorvix.json and winget/*.yaml (as scripts/make-manifests.py writes
them). Each is validated against its official JSON schema in
packaging/schemas/ with python3-jsonschema (formats such as "uri" checked
too). The winget files are also held to what the community repository
expects of a multi-file set: the schema comment line of their type, manifest
version 1.10.0, one version, one installer and one default-locale file with
the same identifier and version, and file names that follow the identifier.
With --zip, both manifests must name that zip and its SHA-256.
Prints one line per fault and exits 1 when there is any.
"""
import argparse
import hashlib
import json
import os
import sys

import jsonschema
import yaml

MANIFEST_VERSION = "1.10.0"
SCHEMAS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "schemas")
WINGET_TYPES = ("version", "installer", "defaultLocale", "locale")


def load_schema(*parts):
    with open(os.path.join(SCHEMAS, *parts), encoding="utf-8") as f:
        return json.load(f)


def format_checker():
    checker = jsonschema.FormatChecker()
    # jsonschema checks "uri" only when an RFC 3987 parser is importable, and
    # skips the format silently otherwise: a missing one is a fault here.
    if "uri" not in checker.checkers:
        sys.exit("check-manifests: this jsonschema cannot check \"format\": \"uri\" "
                 "(run it with /usr/bin/python3 after scripts/install-deps.sh: python3-rfc3987)")
    return checker


def schema_faults(name, document, schema):
    cls = jsonschema.validators.validator_for(schema)
    validator = cls(schema, format_checker=format_checker())
    return [f"{name}: {'/'.join(str(p) for p in e.absolute_path) or '(top)'}: {e.message}"
            for e in sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))]


def check_scoop(path, zip_name, zip_sha256):
    name = os.path.basename(path)
    try:
        with open(path, encoding="utf-8") as f:
            manifest = json.load(f)
    except (OSError, ValueError) as e:
        return [f"{name}: {e}"]
    faults = schema_faults(name, manifest, load_schema("scoop", "schema.json"))
    if zip_name and not faults:
        download = manifest.get("architecture", {}).get("64bit", {})
        if not str(download.get("url", "")).endswith("/" + zip_name):
            faults.append(f"{name}: the 64-bit url does not name {zip_name}")
        if str(download.get("hash", "")).lower() != zip_sha256:
            faults.append(f"{name}: the 64-bit hash is not the zip's SHA-256 {zip_sha256}")
    return faults


def read_winget(path):
    """(document, faults) of one winget YAML file."""
    name = os.path.basename(path)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    try:
        document = yaml.safe_load(text)
    except yaml.YAMLError as e:
        return None, [f"{name}: not YAML: {e}"]
    if not isinstance(document, dict):
        return None, [f"{name}: not a mapping"]
    kind = document.get("ManifestType")
    if kind not in WINGET_TYPES:
        return None, [f"{name}: ManifestType {kind!r} is none of {', '.join(WINGET_TYPES)}"]
    faults = []
    header = f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{MANIFEST_VERSION}.schema.json"
    comments = [line for line in text.splitlines() if line.startswith("#")]
    if header not in comments:
        faults.append(f"{name}: no line {header!r}")
    if document.get("ManifestVersion") != MANIFEST_VERSION:
        faults.append(f"{name}: ManifestVersion {document.get('ManifestVersion')!r}, want {MANIFEST_VERSION}")
    schema = load_schema(f"winget-{MANIFEST_VERSION}", f"manifest.{kind}.{MANIFEST_VERSION}.json")
    faults += schema_faults(name, document, schema)
    return document, faults


def check_winget(folder, zip_name, zip_sha256):
    try:
        names = sorted(n for n in os.listdir(folder) if n.endswith(".yaml"))
    except OSError as e:
        return [f"winget: {e}"]
    faults = []
    documents = {}
    for name in names:
        document, found = read_winget(os.path.join(folder, name))
        faults += found
        if document is not None:
            documents[name] = document
    by_kind = {kind: [(n, d) for n, d in documents.items() if d["ManifestType"] == kind]
               for kind in WINGET_TYPES}
    for kind in ("version", "installer", "defaultLocale"):
        if len(by_kind[kind]) != 1:
            faults.append(f"winget: {len(by_kind[kind])} {kind} manifests, want 1")
    if faults:
        return faults

    version = by_kind["version"][0][1]
    identifier = version["PackageIdentifier"]
    for name, document in documents.items():
        for key in ("PackageIdentifier", "PackageVersion"):
            if document[key] != version[key]:
                faults.append(f"{name}: {key} {document[key]!r}, the version manifest says {version[key]!r}")
        kind = document["ManifestType"]
        expected = {"version": f"{identifier}.yaml", "installer": f"{identifier}.installer.yaml"}.get(
            kind, f"{identifier}.locale.{document.get('PackageLocale')}.yaml")
        if name != expected:
            faults.append(f"{name}: a {kind} manifest of {identifier} is named {expected}")
    default_locale = by_kind["defaultLocale"][0][1]["PackageLocale"]
    if version["DefaultLocale"] != default_locale:
        faults.append(f"winget: DefaultLocale {version['DefaultLocale']} but the default-locale file is {default_locale}")

    if zip_name:
        for installer in by_kind["installer"][0][1]["Installers"]:
            if not installer["InstallerUrl"].endswith("/" + zip_name):
                faults.append(f"winget: InstallerUrl {installer['InstallerUrl']} does not name {zip_name}")
            if installer.get("InstallerSha256", "").lower() != zip_sha256:
                faults.append(f"winget: InstallerSha256 is not the zip's SHA-256 {zip_sha256}")
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--zip", help="the release zip that both manifests must name")
    args = parser.parse_args()

    zip_name = zip_sha256 = None
    if args.zip:
        zip_name = os.path.basename(args.zip)
        with open(args.zip, "rb") as f:
            zip_sha256 = hashlib.sha256(f.read()).hexdigest()
    faults = check_scoop(os.path.join(args.folder, "qorvix.json"), zip_name, zip_sha256)
    faults += check_winget(os.path.join(args.folder, "winget"), zip_name, zip_sha256)
    for fault in faults:
        print(f"check-manifests: {fault}")
    if faults:
        sys.exit(1)
    print(f"check-manifests: {args.folder}/qorvix.json and {args.folder}/winget/: valid")


if __name__ == "__main__":
    main()
