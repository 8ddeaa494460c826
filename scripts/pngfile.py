"""Writes RGBA PNG files with the standard library only (for the placeholder-art scripts)."""
import struct
import zlib


def encode_rgba(w, h, rgba):
    """PNG bytes of a w x h picture given as rows of RGBA bytes, top row first."""
    raw = b"".join(b"\x00" + bytes(rgba[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    return png + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write_rgba(path, w, h, rgba):
    with open(path, "wb") as f:
        f.write(encode_rgba(w, h, rgba))


def write_shader(path, w, h, pixel):
    """pixel(u, v) -> (r, g, b, a) in 0..1 at the pixel centre, v pointing up."""
    data = bytearray()
    for y in range(h):
        for x in range(w):
            r, g, b, a = pixel((x + 0.5) / w, 1.0 - (y + 0.5) / h)
            data += bytes(int(max(0.0, min(1.0, c)) * 255 + 0.5) for c in (r, g, b, a))
    write_rgba(path, w, h, data)
