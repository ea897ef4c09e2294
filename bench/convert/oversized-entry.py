#!/usr/bin/python3
"""Imports a Gerber archive of 2 MB whose piece entry claims a body of 2 GiB of zeros, and tells how long the host
took and how much memory it held. It should refuse the entry at once: within a second and 200 MB.

  bench/convert/oversized-entry.py [build/bin/orvel]
"""
import os
import struct
import subprocess
import sys
import tempfile
import zipfile

ORVEL = sys.argv[1] if len(sys.argv) > 1 else "build/bin/orvel"
CLAIMED = 2**31 - 1
CHUNK = 1 << 24


def header(name: bytes, kind: int, length: int) -> bytes:
    head = bytearray(54)
    head[21 : 21 + len(name)] = name
    head[42] = kind
    head[46:50] = struct.pack("<i", length)
    return bytes(head)


with tempfile.TemporaryDirectory() as folder:
    archive = os.path.join(folder, "bomb.zip")
    with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zip:
        with zip.open("a.tmp", "w", force_zip64=True) as entry:
            entry.write(header(b"FRONT", 20, CLAIMED))
            for _ in range(CLAIMED // CHUNK):
                entry.write(bytes(CHUNK))
    size = os.path.getsize(archive)
    timed = subprocess.run(
        ["/usr/bin/time", "-f", "%e %M", ORVEL, "--batch", archive], capture_output=True, text=True
    )
    seconds, kilobytes = timed.stderr.strip().splitlines()[-1].split()
    print(timed.stdout.strip())
    print(f"archive {size / 1e6:.1f} MB: exit {timed.returncode}, {float(seconds):.2f} s, {int(kilobytes) / 1024:.0f} MB")
    sys.exit(0 if float(seconds) < 1 and int(kilobytes) < 200 * 1024 else 1)
