#!/usr/bin/env python3
"""Checks the Windows programs as files, for an architecture that may not run here.

    check_executables.py x86_64|i686 FOLDER

For Rivomat.exe and QOREN2.exe in FOLDER: the machine type and the GUI subsystem; the DLLs they
import, against the few each may use; the application manifest (UTF-8 code page, DPI aware,
asInvoker, the supported systems, the classic controls); and, where the program carries one, its
version record (an application, named after the program). Prints one line per check and a closing
"N passed, N failed"; exits non-zero when anything failed.
"""
import struct
import sys
import xml.etree.ElementTree as ET

MACHINES = {"x86_64": 0x8664, "i686": 0x14C}
# What each program may import: the system's libraries and the C runtime that mingw-w64 links.
# QOREN2 loads comdlg32 when a file dialog first opens (a delay-load), so it is not among them.
IMPORTS = {
    "Rivomat.exe": {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll"},
    "QOREN2.exe": {"kernel32.dll", "user32.dll", "gdi32.dll", "msvcrt.dll", "comctl32.dll"},
}
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
RT_VERSION, RT_MANIFEST = 16, 24


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        if d[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", d, 0x3C)[0]
        if d[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE header")
        self.machine, sections, _, _, _, optional_size, _ = struct.unpack_from("<HHIIIHH", d,
                                                                               pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", d, optional)[0]
        self.subsystem = struct.unpack_from("<H", d, optional + 68)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.directories = [struct.unpack_from("<II", d, directories + 8 * i) for i in range(16)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            _, size, address, raw_size, raw = struct.unpack_from("<8sIIII", d, table + 40 * i)
            self.sections.append((address, max(size, raw_size), raw))

    def offset(self, rva):
        for address, size, raw in self.sections:
            if address <= rva < address + size:
                return raw + rva - address
        raise ValueError("address %#x is in no section" % rva)

    def c_string(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imports(self):
        rva, size = self.directories[1]
        names = []
        if size == 0:
            return names
        at = self.offset(rva)
        while True:
            lookup, _, _, name, thunks = struct.unpack_from("<IIIII", self.data, at)
            if lookup == 0 and name == 0 and thunks == 0:
                return names
            names.append(self.c_string(name))
            at += 20

    def resource(self, type_id, name_id):
        """The bytes of the first language of resource type_id/name_id, or None."""
        root_rva, size = self.directories[2]
        if size == 0:
            return None
        root = self.offset(root_rva)

        def entries(directory):
            named, ids = struct.unpack_from("<HH", self.data, directory + 12)
            for i in range(named + ids):
                yield struct.unpack_from("<II", self.data, directory + 16 + 8 * i)

        def find(directory, wanted):
            for name, target in entries(directory):
                if wanted is None or name == wanted:
                    return target
            return None

        level = root
        for wanted in (type_id, name_id, None):
            target = find(level, wanted)
            if target is None:
                return None
            if target & 0x80000000:
                level = root + (target & 0x7FFFFFFF)
            else:
                data_rva, data_size = struct.unpack_from("<II", self.data, root + target)
                start = self.offset(data_rva)
                return self.data[start:start + data_size]
        return None


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def check(self, ok, what):
        print(("ok   " if ok else "FAIL ") + what)
        if ok:
            self.passed += 1
        else:
            self.failed += 1


def local(tag):
    return tag.rsplit("}", 1)[-1]


def check_manifest(checks, program, text):
    try:
        root = ET.fromstring(text)
    except ET.ParseError as error:
        checks.check(False, "%s: the manifest is XML (%s)" % (program, error))
        return
    settings = {local(e.tag): (e.text or "").strip() for e in root.iter()
                if local(e.tag) in ("dpiAware", "activeCodePage")}
    levels = [e.get("level") for e in root.iter() if local(e.tag) == "requestedExecutionLevel"]
    systems = [e.get("Id") for e in root.iter() if local(e.tag) == "supportedOS"]
    dependencies = [e.get("name") for e in root.iter() if local(e.tag) == "assemblyIdentity"
                    and e.get("name") == "Microsoft.Windows.Common-Controls"]
    checks.check(settings.get("activeCodePage") == "UTF-8",
                 "%s: the manifest declares the UTF-8 code page" % program)
    checks.check(settings.get("dpiAware") == "true",
                 "%s: the manifest declares the program DPI aware" % program)
    checks.check(levels == ["asInvoker"], "%s: the manifest asks to run as the invoker (%s)"
                 % (program, levels))
    checks.check(WINDOWS_10 in systems,
                 "%s: the manifest lists Windows 10 and 11 among %d supported systems"
                 % (program, len(systems)))
    checks.check(not dependencies, "%s: the manifest keeps the classic common controls" % program)


def check_version(checks, program, record):
    # VS_VERSIONINFO: length, value length, type, L"VS_VERSION_INFO", padding, VS_FIXEDFILEINFO.
    key = "VS_VERSION_INFO\0".encode("utf-16-le")
    at = record.find(key)
    fixed = (at + len(key) + 3) & ~3
    signature = struct.unpack_from("<I", record, fixed)[0] if at >= 0 else 0
    checks.check(signature == 0xFEEF04BD, "%s: the version record holds the fixed file info"
                 % program)
    if signature == 0xFEEF04BD:
        file_type = struct.unpack_from("<I", record, fixed + 36)[0]
        checks.check(file_type == 1, "%s: the version record says: application" % program)
    stem = program.rsplit(".", 1)[0]
    checks.check(stem.encode("utf-16-le") in record or stem.upper().encode("utf-16-le") in record,
                 "%s: the version record names the program" % program)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in MACHINES:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    arch, folder = sys.argv[1], sys.argv[2]
    checks = Checks()
    for program in ("Rivomat.exe", "QOREN2.exe"):
        try:
            pe = PeFile("%s/%s" % (folder, program))
        except (OSError, ValueError) as error:
            checks.check(False, "%s: a Windows program (%s)" % (program, error))
            continue
        checks.check(pe.machine == MACHINES[arch], "%s: built for %s" % (program, arch))
        checks.check(pe.subsystem == 2, "%s: a GUI program" % program)
        imported = {name.lower() for name in pe.imports()}
        checks.check(imported <= IMPORTS[program] and "user32.dll" in imported,
                     "%s: imports only %s" % (program, ", ".join(sorted(imported))))
        manifest = pe.resource(RT_MANIFEST, 1)
        checks.check(manifest is not None, "%s: carries an application manifest" % program)
        if manifest is not None:
            check_manifest(checks, program, manifest)
        version = pe.resource(RT_VERSION, 1)
        if version is None:
            print("     %s: no version record, not checked" % program)
        else:
            check_version(checks, program, version)
    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
