"""Screenshots taken with `xwd -root` as pixels, for the end-to-end tests.

As a program: `xwd_image.py FILE.xwd OUT.png` writes the screenshot as a PNG, to look at.
"""
import struct
import sys
import zlib


class XwdImage:
    """A 24- or 32-bit TrueColor xwd dump of the screen or of one window; pixel(x, y) answers
    (red, green, blue) in the dump's own coordinates."""

    def __init__(self, path):
        data = open(path, "rb").read()
        header = struct.unpack(">25I", data[:100])
        header_size, ncolors = header[0], header[19]
        self.width, self.height = header[4], header[5]
        self.byte_order = header[7]  # 0 LSBFirst
        self.bits_per_pixel = header[11]
        self.bytes_per_line = header[12]
        self.masks = header[14:17]
        if self.bits_per_pixel not in (24, 32):
            raise ValueError(f"{path}: {self.bits_per_pixel} bits a pixel")
        self.pixels = data[header_size + ncolors * 12:]

    def _value(self, x, y):
        size = self.bits_per_pixel // 8
        offset = y * self.bytes_per_line + x * size
        return int.from_bytes(self.pixels[offset:offset + size], "little" if self.byte_order == 0 else "big")

    def pixel(self, x, y):
        value = self._value(x, y)
        return tuple(self._channel(value, mask) for mask in self.masks)

    def alpha(self, x, y):
        """The alpha of a pixel of a 32-bit window (premultiplied, as the window holds it)."""
        mask = 0xFFFFFFFF & ~(self.masks[0] | self.masks[1] | self.masks[2])
        return self._channel(self._value(x, y), mask)

    @staticmethod
    def _channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    def write_png(self, path):
        rows = b"".join(b"\0" + bytes(c for x in range(self.width) for c in self.pixel(x, y))
                        for y in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(rows, 6)))
            out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    XwdImage(sys.argv[1]).write_png(sys.argv[2])
