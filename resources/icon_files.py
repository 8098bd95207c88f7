"""Writers for the file formats the icons are stored in: ICO (with BMP images)
and PNG. Images are rows of straight-alpha (r, g, b, a) byte tuples, top row
first."""
import struct
import zlib

from palette import median_cut, nearest

BITMAPINFOHEADER_SIZE = 40


def _bitmap_info(width, height, bpp, image_bytes):
    # An icon's BMP header counts the colour image and the AND mask together,
    # hence the doubled height.
    return struct.pack("<IiiHHIIiiII", BITMAPINFOHEADER_SIZE, width, 2 * height, 1, bpp,
                       0, image_bytes, 0, 0, 0, 0)


def _and_mask(rows):
    """1 bit per pixel, set where the pixel is transparent; rows bottom-up,
    each padded to 32 bits."""
    width = len(rows[0])
    stride = (width + 31) // 32 * 4
    out = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for i, (_, _, _, a) in enumerate(row):
            if a < 128:
                line[i // 8] |= 0x80 >> (i % 8)
        out += line
    return bytes(out)


def bmp_entry_32(rows):
    """A 32-bit BGRA image with alpha, plus the AND mask older readers use."""
    height, width = len(rows), len(rows[0])
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            pixels += bytes((b, g, r, a))
    mask = _and_mask(rows)
    return width, height, 0, 32, _bitmap_info(width, height, 32, len(pixels) + len(mask)) + pixels + mask


def bmp_entry_8(rows):
    """A 256-colour image: a 256-entry palette, one index per pixel and the AND
    mask for transparency. Palette entry 0 is black, the colour a transparent
    pixel must have so that AND-then-XOR drawing leaves the background alone."""
    height, width = len(rows), len(rows[0])
    if width % 4:
        raise ValueError("8-bit rows are written without padding: width must be a multiple of 4")
    opaque = [(r, g, b) for row in rows for r, g, b, a in row if a >= 128]
    colours = [(0, 0, 0)] + median_cut(opaque, 255)
    table = bytearray()
    for r, g, b in colours + [(0, 0, 0)] * (256 - len(colours)):
        table += bytes((b, g, r, 0))
    cache = {}
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            if a < 128:
                pixels.append(0)
                continue
            key = (r, g, b)
            if key not in cache:
                cache[key] = 1 + nearest(colours[1:], key)
            pixels.append(cache[key])
    mask = _and_mask(rows)
    image = bytes(table) + bytes(pixels) + mask
    return width, height, 0, 8, _bitmap_info(width, height, 8, len(pixels) + len(mask)) + image


def ico_file(entries):
    """An ICO file: ICONDIR, one ICONDIRENTRY per image, then the images."""
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = len(out) + 16 * len(entries)
    directory, images = b"", b""
    for width, height, colour_count, bpp, data in entries:
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, colour_count, 0,
                                 1, bpp, len(data), offset)
        images += data
        offset += len(data)
    return out + directory + images


def _png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_file(rows):
    """An 8-bit RGBA PNG, every row with filter type 0."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for pixel in row:
            raw += bytes(pixel)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header)
            + _png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _png_chunk(b"IEND", b""))
