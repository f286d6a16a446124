#!/usr/bin/env python3
"""Writes fixtures/cp936_pairs.txt: the UTF-16 unit of every two-byte code of code page 936 as
the C library's converter gives it, one line per lead byte (0x81..0xFE), 190 four-digit hex
units per line for the trail bytes 0x40..0xFE without 0x7F, 0000 where the code is undefined.
Run once; the GBK codec's test checks that every one of these codes keeps its mapping."""
import ctypes
import ctypes.util
import pathlib

libc = ctypes.CDLL(ctypes.util.find_library("c"))
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4
converter = libc.iconv_open(b"UTF-16BE", b"CP936")


def convert(pair: bytes) -> int:
    libc.iconv(converter, None, None, None, None)
    source = ctypes.create_string_buffer(pair, 2)
    target = ctypes.create_string_buffer(8)
    in_ptr = ctypes.c_char_p(ctypes.addressof(source))
    out_ptr = ctypes.c_char_p(ctypes.addressof(target))
    in_left = ctypes.c_size_t(2)
    out_left = ctypes.c_size_t(8)
    result = libc.iconv(converter, ctypes.byref(in_ptr), ctypes.byref(in_left), ctypes.byref(out_ptr),
                        ctypes.byref(out_left))
    if result == ctypes.c_size_t(-1).value or in_left.value != 0 or out_left.value != 6:
        return 0
    return int.from_bytes(target.raw[:2], "big")


lines = []
for lead in range(0x81, 0xFF):
    units = [convert(bytes([lead, trail])) for trail in range(0x40, 0xFF) if trail != 0x7F]
    lines.append(" ".join(f"{u:04X}" for u in units))
out = pathlib.Path(__file__).parent / "fixtures" / "cp936_pairs.txt"
out.write_text("\n".join(lines) + "\n")
