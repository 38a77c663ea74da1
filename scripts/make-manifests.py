#!/usr/bin/env python3
"""Writes the Scoop manifest and the winget manifest set for one release zip.

    make-manifests.py --version 1.2.0 --zip dist/qorvix-1.2.0-win64.zip --out dist
        [--repository OWNER/NAME] [--publisher-url URL]

gives OUT/qorvix.json (Scoop) and OUT/winget/ (the multi-file form that the
winget community repository takes: version, installer, the default locale
en-US and the locale zh-CN, manifest version 1.10.0). Both name the zip by its
GitHub release URL (tag v<version>) and its SHA-256. The same arguments and
zip give the same bytes: nothing here reads the clock, and the key order is
fixed.

The version comes from the caller (scripts/version.sh reads it where it is
written, in CMakeLists.txt). By default the publisher's address is the about
link's (QORVIX_MAKER_PAGE in CMakeLists.txt), and the repository QORVIX_REPOSITORY from the environment (the release workflow sets
it to its own repository) or else REPOSITORY of release_common.py.
"""
import argparse
import hashlib
import json
import os
import re
import sys

import yaml

from release_common import repository

CMAKELISTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "CMakeLists.txt")
MANIFEST_VERSION = "1.10.0"
PACKAGE_IDENTIFIER = "Qorvix.Qorvix"
PUBLISHER = "Qorvix authors"  # LICENSE: "Copyright (c) the Qorvix authors"
COMMAND = "qorvix"
EXE = "qorvix.exe"

TEXTS = {
    "en-US": {
        "ShortDescription": "Switches the Steam client between the accounts Steam has remembered on this PC.",
        "Description": (
            "Pick an account and press start, and Qorvix ends a running Steam, tells Steam to "
            "log into that account by itself, starts Steam again and closes. It keeps no "
            "files or settings of its own and writes only Steam's AutoLoginUser and "
            "RememberPassword registry values."),
        "Tags": ["steam", "account-switcher", "gaming"],
    },
    "zh-CN": {
        "ShortDescription": "在本机 Steam 记住的账户之间切换 Steam 客户端。",
        "Description": (
            "选一个账户，按“启动”：Qorvix 结束正在运行的 Steam，让 Steam 自动登录该账户，"
            "再启动 Steam，然后自己退出。不保存自己的文件或设置，只写入 Steam 的 "
            "AutoLoginUser 和 RememberPassword 两个注册表值。"),
        "Tags": ["steam", "账户切换", "游戏"],
    },
}
DEFAULT_LOCALE = "en-US"


def sha256_of(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def yaml_text(manifest_type, body):
    # The comment lines that the community repository's manifests start with;
    # the schema line lets an editor check the file (its address spells the
    # type as the community repository does: defaultLocale, not the $id's
    # lower case).
    schema = f"https://aka.ms/winget-manifest.{manifest_type}.{MANIFEST_VERSION}.schema.json"
    body = dict(body, ManifestType=manifest_type, ManifestVersion=MANIFEST_VERSION)
    return (f"# Created by scripts/make-manifests.py\n"
            f"# yaml-language-server: $schema={schema}\n\n"
            + yaml.safe_dump(body, sort_keys=False, allow_unicode=True,
                             default_flow_style=False, width=1000))


def winget_files(version, repo_url, publisher_url, zip_url, zip_sha256):
    head = {"PackageIdentifier": PACKAGE_IDENTIFIER, "PackageVersion": version}
    base = PACKAGE_IDENTIFIER
    files = {
        f"{base}.yaml": yaml_text("version", dict(head, DefaultLocale=DEFAULT_LOCALE)),
        f"{base}.installer.yaml": yaml_text("installer", dict(
            head,
            Platform=["Windows.Desktop"],
            # Windows 10 version 1607: the exe imports GetDpiForWindow, which
            # earlier builds lack (it would not start there at all).
            MinimumOSVersion="10.0.14393.0",
            InstallerType="zip",
            NestedInstallerType="portable",
            NestedInstallerFiles=[{"RelativeFilePath": EXE, "PortableCommandAlias": COMMAND}],
            Commands=[COMMAND],
            Installers=[{
                "Architecture": "x64",
                "InstallerUrl": zip_url,
                "InstallerSha256": zip_sha256.upper(),
            }],
        )),
    }
    for locale, texts in TEXTS.items():
        body = dict(
            head,
            PackageLocale=locale,
            Publisher=PUBLISHER,
            PublisherUrl=publisher_url,
            PublisherSupportUrl=f"{repo_url}/issues",
            PackageName="Qorvix",
            PackageUrl=repo_url,
            License="MIT",
            LicenseUrl=f"{repo_url}/blob/v{version}/LICENSE",
            Copyright="Copyright (c) the Qorvix authors",
            ShortDescription=texts["ShortDescription"],
            Description=texts["Description"],
            Moniker=COMMAND,
            Tags=texts["Tags"],
            ReleaseNotesUrl=f"{repo_url}/releases/tag/v{version}",
        )
        if locale != DEFAULT_LOCALE:
            del body["Moniker"]  # the default locale's only
        kind = "defaultLocale" if locale == DEFAULT_LOCALE else "locale"
        files[f"{base}.locale.{locale}.yaml"] = yaml_text(kind, body)
    return files


def scoop_text(version, repo_url, zip_url, zip_sha256):
    download = f"{repo_url}/releases/download/v$version/{COMMAND}-$version-win64.zip"
    manifest = {
        "version": version,
        "description": TEXTS["en-US"]["ShortDescription"],
        "homepage": repo_url,
        "license": "MIT",
        "architecture": {"64bit": {"url": zip_url, "hash": zip_sha256}},
        "bin": EXE,
        "shortcuts": [[EXE, "Qorvix"]],
        "checkver": {"github": repo_url},
        "autoupdate": {
            "architecture": {"64bit": {"url": download}},
            # SHA256SUMS names the zip: Scoop finds its line by the file name.
            "hash": {"url": "$baseurl/SHA256SUMS"},
        },
    }
    return json.dumps(manifest, indent=4, ensure_ascii=False) + "\n"


def from_cmakelists(pattern, what):
    with open(CMAKELISTS, encoding="utf-8") as f:
        found = re.search(pattern, f.read(), re.MULTILINE)
    if not found:
        sys.exit(f"make-manifests: no {what} in CMakeLists.txt")
    return found.group(1)


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--repository", help="GitHub OWNER/NAME of the releases")
    parser.add_argument("--publisher-url")
    args = parser.parse_args()
    args.publisher_url = args.publisher_url or from_cmakelists(
        r'^set\(QORVIX_MAKER_PAGE "([^"]+)"', "QORVIX_MAKER_PAGE")
    args.repository = args.repository or repository()

    zip_name = os.path.basename(args.zip)
    if zip_name != f"{COMMAND}-{args.version}-win64.zip":
        sys.exit(f"make-manifests: {zip_name} is not the zip of version {args.version}")
    if args.repository.count("/") != 1:
        sys.exit(f"make-manifests: --repository {args.repository}: want OWNER/NAME")
    repo_url = f"https://github.com/{args.repository}"
    zip_url = f"{repo_url}/releases/download/v{args.version}/{zip_name}"
    zip_sha256 = sha256_of(args.zip)

    winget_dir = os.path.join(args.out, "winget")
    os.makedirs(winget_dir, exist_ok=True)
    files = winget_files(args.version, repo_url, args.publisher_url, zip_url, zip_sha256)
    for name in os.listdir(winget_dir):  # nothing of an earlier version stays
        if name.endswith(".yaml") and name not in files:
            os.remove(os.path.join(winget_dir, name))
    for name, text in files.items():
        write(os.path.join(winget_dir, name), text)
    write(os.path.join(args.out, "qorvix.json"),
          scoop_text(args.version, repo_url, zip_url, zip_sha256))


if __name__ == "__main__":
    main()
