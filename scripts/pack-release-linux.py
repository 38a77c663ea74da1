#!/usr/bin/env python3
"""Packs the Linux release tarball, the same bytes on every run, and lists it
in SHA256SUMS.

qorvix-<version>-linux-x86_64.tar.gz holds one folder of that name with
qorvix (the program), install.sh, the .desktop file, the AppStream metainfo,
the icons (icons/hicolor/<n>x<n>/apps/), README.txt (the users' guide:
docs/guide.zh-CN.md, then docs/guide.en.md) and LICENSE, in that order. Every
entry has the time SOURCE_DATE_EPOCH, owner root (0), mode 0755 (folders,
programs) or 0644; the gzip stream carries no name and no time.
SHA256SUMS keeps the lines of other files (the Windows exe's and zip's) in
their order; the tarball's line replaces its old one or comes last.
"""
import argparse
import gzip
import hashlib
import io
import os
import tarfile

from release_common import guide, read, source_date_epoch

APP_ID = "io.github.qorvix.Qorvix"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--packaging", required=True, help="packaging/linux")
    parser.add_argument("--guides", required=True, help="docs/, holding the users' guides")
    parser.add_argument("--licence", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--out", required=True, help="folder of the tarball and SHA256SUMS")
    args = parser.parse_args()

    epoch = source_date_epoch()
    top = f"qorvix-{args.version}-linux-x86_64"
    files = [
        ("qorvix", read(args.program), 0o755),
        ("install.sh", read(os.path.join(args.packaging, "install.sh")), 0o755),
        (f"{APP_ID}.desktop", read(os.path.join(args.packaging, f"{APP_ID}.desktop")), 0o644),
        (f"{APP_ID}.metainfo.xml", read(os.path.join(args.packaging, f"{APP_ID}.metainfo.xml")), 0o644),
    ]
    icons = os.path.join(args.packaging, "icons", "hicolor")
    for size in sorted(os.listdir(icons), key=lambda s: int(s.split("x")[0])):
        files.append((f"icons/hicolor/{size}/apps/{APP_ID}.png",
                      read(os.path.join(icons, size, "apps", f"{APP_ID}.png")), 0o644))
    files.append(("README.txt", guide(args.guides).encode("utf-8"), 0o644))
    files.append(("LICENSE", read(args.licence), 0o644))

    def info(name, mode, size=0, folder=False):
        entry = tarfile.TarInfo(f"{top}/{name}" if name else top)
        entry.type = tarfile.DIRTYPE if folder else tarfile.REGTYPE
        entry.mode, entry.size, entry.mtime = mode, size, epoch
        entry.uid = entry.gid = 0
        entry.uname = entry.gname = "root"
        return entry

    tar_bytes = io.BytesIO()
    with tarfile.open(fileobj=tar_bytes, mode="w", format=tarfile.USTAR_FORMAT) as tar:
        written = set()
        for name, data, mode in files:
            # Each folder just before the first file inside it.
            parts = name.split("/")[:-1]
            for folder in ["/".join(parts[:i]) for i in range(len(parts) + 1)]:
                if folder not in written:
                    tar.addfile(info(folder, 0o755, folder=True))
                    written.add(folder)
            tar.addfile(info(name, mode, len(data)), io.BytesIO(data))

    os.makedirs(args.out, exist_ok=True)
    tarball = os.path.join(args.out, f"{top}.tar.gz")
    with open(tarball + ".tmp", "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as z:
            z.write(tar_bytes.getvalue())
    os.replace(tarball + ".tmp", tarball)

    sums_path = os.path.join(args.out, "SHA256SUMS")
    lines = {}
    if os.path.exists(sums_path):
        with open(sums_path, encoding="utf-8") as f:
            for line in f:
                digest, _, name = line.rstrip("\n").partition("  ")
                if name:
                    lines[name] = digest
    lines[os.path.basename(tarball)] = hashlib.sha256(read(tarball)).hexdigest()
    with open(sums_path, "w", newline="\n") as f:
        f.writelines(f"{digest}  {name}\n" for name, digest in lines.items())


if __name__ == "__main__":
    main()
