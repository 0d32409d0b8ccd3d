#!/usr/bin/env python3
"""Checks a Windows program as it is shipped: stripped of its symbols, with a version record of
the given version and a program icon of 16, 32, 48 and 256 pixels.

Usage: check_windows_program.py VERSION PROGRAM.exe...

VERSION is the project's x.y.z; the record's file and product versions must be x.y.0.z and its
FileVersion and ProductVersion texts "x.y.00z". Prints one line per program; exits 1 on a fault.
"""

import struct
import sys

RT_ICON_GROUP = 14
RT_VERSION = 16


class Pe:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        coff = pe + 4
        (_, sections, _, self.symbol_table, self.symbols, optional_size,
         _) = struct.unpack_from("<HHIIIHH", data, coff)
        optional = coff + 20
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.resource_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            name, vsize, rva, raw_size, raw = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode(), rva, max(vsize, raw_size), raw))

    def offset(self, rva):
        for _, start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError(f"RVA {rva:#x} outside every section")

    def resources(self, kind):
        """The data of every resource of type `kind` (an ordinal), as bytes."""
        if self.resource_rva == 0:
            return []
        base = self.offset(self.resource_rva)

        def entries(directory):
            named, ids = struct.unpack_from("<HH", self.data, directory + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
                yield name, target

        out = []
        for name, target in entries(base):
            if name != kind or not target & 0x80000000:
                continue
            for _, by_name in entries(base + (target & 0x7FFFFFFF)):
                for _, leaf in entries(base + (by_name & 0x7FFFFFFF)):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(rva)
                    out.append(self.data[start:start + size])
        return out


def check(path, version):
    faults = []
    with open(path, "rb") as f:
        pe = Pe(f.read())
    if pe.symbol_table or pe.symbols:
        faults.append(f"not stripped ({pe.symbols} symbols)")
    debug = [name for name, _, _, _ in pe.sections if name.startswith((".debug", "/"))]
    if debug:
        faults.append("debugging sections " + " ".join(debug))

    major, minor, patch = (int(n) for n in version.split("."))
    records = pe.resources(RT_VERSION)
    if len(records) != 1:
        faults.append(f"{len(records)} version records")
    for record in records:
        fixed = record.find(struct.pack("<I", 0xFEEF04BD))
        if fixed < 0:
            faults.append("version record without its fixed part")
            continue
        file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", record, fixed + 8)
        want = ((major << 16) | minor, patch)
        if (file_ms, file_ls) != want or (product_ms, product_ls) != want:
            faults.append(f"version {file_ms >> 16}.{file_ms & 0xFFFF}.{file_ls >> 16}."
                          f"{file_ls & 0xFFFF}, not {major}.{minor}.0.{patch}")
        text = f"{major}.{minor}.{patch:03d}".encode("utf-16-le")
        for key in ("FileVersion", "ProductVersion", "ProductName", "FileDescription"):
            at = record.find(key.encode("utf-16-le"))
            if at < 0:
                faults.append(f"no {key} in the version record")
            elif key.endswith("Version") and record.find(text, at) < 0:
                faults.append(f"{key} is not {text.decode('utf-16-le')}")

    sizes = set()
    for group in pe.resources(RT_ICON_GROUP):
        count = struct.unpack_from("<H", group, 4)[0]
        for i in range(count):
            width = group[6 + 14 * i]
            sizes.add(width or 256)
    if not {16, 32, 48, 256} <= sizes:
        faults.append(f"icon sizes {sorted(sizes)}, not 16, 32, 48 and 256")
    return faults


def main():
    version, programs = sys.argv[1], sys.argv[2:]
    failed = False
    for path in programs:
        faults = check(path, version)
        print(f"{path}: {'; '.join(faults) if faults else 'ok'}")
        failed = failed or bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
