#!/usr/bin/env python3
"""Packs the release zip and SHA256SUMS, the same bytes on every run.

The zip holds qorvix.exe, README.txt (the users' guide: docs/guide.zh-CN.md, then
docs/guide.en.md) and LICENSE.txt, in that order, each with
the time SOURCE_DATE_EPOCH (UTC), MS-DOS attributes of a plain file, deflate at
level 9 and no extra fields. The texts get CRLF line ends, and README.txt a
UTF-8 byte order mark, so that Notepad on any Windows 10 shows the Chinese.
"""
import argparse
import hashlib
import os
import time
import zipfile

from release_common import guide, read, source_date_epoch


def crlf(text):
    return text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def entry(name, when):
    info = zipfile.ZipInfo(name, date_time=when)
    info.create_system = 0          # MS-DOS: attributes below are DOS ones
    info.external_attr = 0x20       # FILE_ATTRIBUTE_ARCHIVE, as Explorer makes them
    info.compress_type = zipfile.ZIP_DEFLATED
    return info


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--guides", required=True, help="docs/, holding the users' guides")
    parser.add_argument("--licence", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--sums", required=True)
    args = parser.parse_args()

    when = time.gmtime(max(source_date_epoch(), 315532800))[:6]   # a zip time starts in 1980
    exe = read(args.exe)
    with open(args.licence, encoding="utf-8") as f:
        licence = f.read()
    members = [
        ("qorvix.exe", exe),
        ("README.txt", b"\xef\xbb\xbf" + crlf(guide(args.guides))),
        ("LICENSE.txt", crlf(licence)),
    ]

    tmp = args.zip + ".tmp"
    with zipfile.ZipFile(tmp, "w") as z:
        for name, data in members:
            z.writestr(entry(name, when), data, compresslevel=9)
    os.replace(tmp, args.zip)

    zipped = read(args.zip)
    lines = [f"{hashlib.sha256(data).hexdigest()}  {name}\n"
             for name, data in (("qorvix.exe", exe), (os.path.basename(args.zip), zipped))]
    with open(args.sums, "w", newline="\n") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
