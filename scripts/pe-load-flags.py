#!/usr/bin/env python3
"""scripts/pe-load-flags.py EXE [--require FLAGS]

Prints the DependentLoadFlags of a 64-bit PE's load configuration as hex, or
"none" when the image has no load configuration (GNU ld 2.40 writes none).
With --require, exits 1 unless every bit of FLAGS is set (MSVC's
/DEPENDENTLOADFLAG:0x800, LOAD_LIBRARY_SEARCH_SYSTEM32, for the CI job).
"""
import struct
import sys

LOAD_CONFIG_ENTRY = 10
DEPENDENT_LOAD_FLAGS = 0x4E  # a WORD in IMAGE_LOAD_CONFIG_DIRECTORY64


def dependent_load_flags(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE image")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x20B:
        raise ValueError("not a PE32+ image")
    rva, size = struct.unpack_from("<II", data, optional + 112 + LOAD_CONFIG_ENTRY * 8)
    if rva == 0 or size == 0:
        return None
    for i in range(sections):
        entry = optional + optional_size + 40 * i
        vsize, vaddr, rawsize, rawptr = struct.unpack_from("<IIII", data, entry + 8)
        if vaddr <= rva < vaddr + max(vsize, rawsize):
            offset = rawptr + rva - vaddr
            length = struct.unpack_from("<I", data, offset)[0]
            if length < DEPENDENT_LOAD_FLAGS + 2:
                return 0
            return struct.unpack_from("<H", data, offset + DEPENDENT_LOAD_FLAGS)[0]
    raise ValueError("load configuration outside every section")


def main(argv):
    if len(argv) not in (2, 4) or (len(argv) == 4 and argv[2] != "--require"):
        sys.exit(__doc__.strip().splitlines()[0])
    try:
        with open(argv[1], "rb") as exe:
            flags = dependent_load_flags(exe.read())
    except (OSError, ValueError, struct.error) as error:
        sys.exit(f"pe-load-flags: {argv[1]}: {error}")
    print("none" if flags is None else hex(flags))
    if len(argv) == 4:
        required = int(argv[3], 0)
        if flags is None or flags & required != required:
            sys.exit(f"pe-load-flags: {argv[1]}: DependentLoadFlags lacks {argv[3]}")


if __name__ == "__main__":
    main(sys.argv)
