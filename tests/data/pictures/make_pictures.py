#!/usr/bin/env python3
"""Writes the test pictures in this folder: good ones whose pixels follow the formulas below
(the picture tests compute the same formulas) and, in bad/, files that must not decode.

PNGs are written byte by byte here, so colour type, bit depth, palette, transparency and
interlacing are exactly as named; the JPEGs come from ImageMagick's convert, except the two
four-channel CMYK ones, which are written byte by byte too (convert writes CMYK as YCCK). Run it from any
folder; it rewrites every file. The outputs are committed, so the tests never run it.
"""
import os
import struct
import subprocess
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
BAD = os.path.join(HERE, "bad")
CONVERT = "/usr/bin/convert"
SIGNATURE = b"\x89PNG\r\n\x1a\n"
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


# The pixel formulas; tests/picture/expected_pixels.h holds the same ones.
def red(x, y): return (x * 37 + y * 11) & 255
def green(x, y): return (y * 53 + 7) & 255
def blue(x, y): return (x * y * 5 + 3) & 255
def alpha(x, y): return (x * 29 + y * 71) & 255
def low_byte(x, y): return (x * 7 + y * 13 + 1) & 255  # the low byte of 16-bit samples
def grey(x, y): return (x * 23 + y * 41) & 255
def palette_index(x, y): return (x + 2 * y) % 6


PALETTE = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (10, 20, 30), (200, 100, 50)]
PALETTE_ALPHA = [0, 128, 255, 64]  # entries 4 and 5 have none: opaque


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def ihdr(width, height, depth, colour_type, interlace=0):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace))


def pack_row(samples, depth):
    if depth == 8:
        return bytes(samples)
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    bits, out, count = 0, bytearray(), 0
    for s in samples:
        bits = (bits << depth) | s
        count += depth
        if count == 8:
            out.append(bits)
            bits, count = 0, 0
    if count:
        out.append(bits << (8 - count))
    return bytes(out)


def scanlines(width, height, samples_at, depth, interlace, pass_count=len(ADAM7)):
    passes = ADAM7[:pass_count] if interlace else [(0, 0, 1, 1)]
    raw = bytearray()
    for x0, y0, dx, dy in passes:
        xs, ys = range(x0, width, dx), range(y0, height, dy)
        if not xs or not ys:
            continue
        for y in ys:
            row = [s for x in xs for s in samples_at(x, y)]
            raw += b"\x00" + pack_row(row, depth)
    return bytes(raw)


def png(width, height, depth, colour_type, samples_at, interlace=0, before_idat=b""):
    data = zlib.compress(scanlines(width, height, samples_at, depth, interlace), 9)
    return (SIGNATURE + ihdr(width, height, depth, colour_type, interlace) + before_idat +
            chunk(b"IDAT", data) + chunk(b"IEND", b""))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def good_pngs():
    rgba = lambda x, y: (red(x, y), green(x, y), blue(x, y), alpha(x, y))
    write(os.path.join(HERE, "rgba8.png"), png(7, 5, 8, 6, rgba))
    write(os.path.join(HERE, "png_named.jpg"), png(7, 5, 8, 6, rgba))  # the content decides, not the name
    wide = lambda x, y: [v * 256 + low_byte(x, y) for v in rgba(x, y)]
    write(os.path.join(HERE, "rgba16.png"), png(7, 5, 16, 6, wide))
    plte = chunk(b"PLTE", bytes(c for rgb in PALETTE for c in rgb)) + chunk(b"tRNS", bytes(PALETTE_ALPHA))
    write(os.path.join(HERE, "palette_trns.png"), png(5, 4, 4, 3, lambda x, y: [palette_index(x, y)], 0, plte))
    write(os.path.join(HERE, "grey8.png"), png(9, 3, 8, 0, lambda x, y: [grey(x, y)]))
    write(os.path.join(HERE, "grey_alpha8.png"), png(6, 4, 8, 4, lambda x, y: [grey(x, y), alpha(x, y)]))
    write(os.path.join(HERE, "grey1.png"), png(11, 3, 1, 0, lambda x, y: [(x + y) % 2]))
    rgb = lambda x, y: (red(x, y), green(x, y), blue(x, y))
    write(os.path.join(HERE, "interlaced.png"), png(11, 10, 8, 2, rgb, interlace=1))
    # The cap's edge: one row as wide as allowed, and one pixel wider.
    write(os.path.join(HERE, "widest16384.png"), png(16384, 1, 1, 0, lambda x, y: [x % 2]))
    write(os.path.join(BAD, "too_wide16385.png"), png(16385, 1, 1, 0, lambda x, y: [x % 2]))


GREY_KEY = 0x1234  # the transparent grey of the tRNS pictures
RGB_KEY = (0x1234, 0xABCD, 0x0F0F)  # the transparent colour
STRIPE_EVEN, STRIPE_ODD = (0xFFFF, 0x8080, 0x0000), (0x0000, 0x4040, 0xFFFF)


def wide(v, x, y): return v * 256 + low_byte(x, y)
def is_key_pixel(x, y): return (x + y) % 3 == 0


def sixteen_bit_pngs():
    """Sixteen-bit pictures of every colour type, each written both plain and interlaced: the plain
    one is the reference the interlaced one must decode to. Nine rows, so that Adam7's seven passes
    all fill rows, and every row unlike the one above it."""
    grey16 = lambda x, y: [wide(grey(x, y), x, y)]
    grey_alpha16 = lambda x, y: [wide(grey(x, y), x, y), wide(alpha(x, y), x, y)]
    rgb16 = lambda x, y: [wide(v, x, y) for v in (red(x, y), green(x, y), blue(x, y))]
    rgba16 = lambda x, y: [wide(v, x, y) for v in (red(x, y), green(x, y), blue(x, y), alpha(x, y))]
    grey16_keyed = lambda x, y: [GREY_KEY] if is_key_pixel(x, y) else grey16(x, y)
    rgb16_keyed = lambda x, y: list(RGB_KEY) if is_key_pixel(x, y) else rgb16(x, y)
    stripes = lambda x, y: list(STRIPE_ODD if y % 2 else STRIPE_EVEN)
    for x in range(5):
        for y in range(9):
            assert is_key_pixel(x, y) or (grey16(x, y) != [GREY_KEY] and rgb16(x, y) != list(RGB_KEY))
    grey_trns = chunk(b"tRNS", struct.pack(">H", GREY_KEY))
    rgb_trns = chunk(b"tRNS", struct.pack(">HHH", *RGB_KEY))
    linear = chunk(b"gAMA", struct.pack(">I", 100000))  # samples in linear light: the decoder converts them
    pictures = [
        ("grey16", 5, 9, 0, grey16, b""),
        ("grey_alpha16", 5, 9, 4, grey_alpha16, b""),
        ("rgb16", 5, 9, 2, rgb16, b""),
        ("rgba16", 7, 5, 6, rgba16, b""),
        ("grey16_trns", 5, 9, 0, grey16_keyed, grey_trns),
        ("rgb16_trns", 5, 9, 2, rgb16_keyed, rgb_trns),
        ("rgba16_linear", 5, 9, 6, rgba16, linear),
        ("stripes16", 4, 9, 2, stripes, b""),
    ]
    for name, width, height, colour_type, samples_at, before_idat in pictures:
        write(os.path.join(HERE, name + ".png"), png(width, height, 16, colour_type, samples_at, 0, before_idat))
        write(os.path.join(HERE, name + "_interlaced.png"),
              png(width, height, 16, colour_type, samples_at, 1, before_idat))
    # Refused: cut inside the image data; whole chunks holding only Adam7's first four passes; and a
    # header over the cap.
    whole = png(24, 24, 16, 2, lambda x, y: [wide(v, x, y) for v in noise_png_pixel(x, y)], 1)
    write(os.path.join(BAD, "truncated_interlaced16.png"), whole[:len(whole) // 2])
    four_passes = zlib.compress(scanlines(16, 16, lambda x, y: [0x1111, 0x2222, 0x3333], 16, 1, pass_count=4))
    write(os.path.join(BAD, "short_interlaced16.png"), SIGNATURE + ihdr(16, 16, 16, 2, 1) +
          chunk(b"IDAT", four_passes) + chunk(b"IEND", b""))
    write(os.path.join(BAD, "interlaced16_over_256mb.png"), SIGNATURE + ihdr(8193, 8192, 16, 2, 1) +
          chunk(b"IDAT", zlib.compress(b"\x00" * 1000)) + chunk(b"IEND", b""))


QUADRANT_COLOURS = [(220, 30, 40), (30, 200, 60), (40, 50, 210), (250, 250, 250)]


def quadrant_at(x, y, size):
    half = size // 2
    return QUADRANT_COLOURS[(y >= half) * 2 + (x >= half)]


def quadrants_ppm(size):
    pixels = bytearray()
    for y in range(size):
        for x in range(size):
            pixels += bytes(quadrant_at(x, y, size))
    return b"P6 %d %d 255\n" % (size, size) + bytes(pixels)


def good_jpegs():
    ppm = os.path.join(HERE, "quadrants.ppm")
    write(ppm, quadrants_ppm(32))
    common = ["-quality", "95", "-sampling-factor", "2x2", "-strip"]
    subprocess.run([CONVERT, ppm] + common + ["-interlace", "none", os.path.join(HERE, "baseline.jpg")], check=True)
    subprocess.run([CONVERT, ppm] + common + ["-interlace", "JPEG", os.path.join(HERE, "progressive.jpg")],
                   check=True)
    subprocess.run([CONVERT, ppm, "-colorspace", "Gray", "-quality", "95", "-strip",
                    os.path.join(HERE, "grey.jpg")], check=True)
    # What print tools save: four channels, an Adobe marker, the colour coded as YCCK.
    subprocess.run([CONVERT, ppm, "-colorspace", "CMYK", "-quality", "95", "-sampling-factor", "1x1", "-strip",
                    os.path.join(HERE, "ycck_adobe.jpg")], check=True)
    os.remove(ppm)
    write(os.path.join(HERE, "cmyk_adobe.jpg"), flat_cmyk_jpeg(32, adobe=True))
    write(os.path.join(HERE, "cmyk_plain.jpg"), flat_cmyk_jpeg(32, adobe=False))


def textured_ppm(width, height):
    pixels = bytearray()
    for y in range(height):
        for x in range(width):
            pixels += bytes(((x * 5 + y * 3) & 255, (x * y + 40) & 255, ((x ^ y) * 9) & 255))
    return b"P6 %d %d 255\n" % (width, height) + bytes(pixels)


def end_marker_jpegs():
    """A detailed picture as baseline and progressive JPEG, each also without its end marker (read
    as the whole picture) and, refused, cut inside its last scan, or without the end marker but with
    other bytes after the last scan; and the progressive one cut between two scans."""
    ppm = os.path.join(HERE, "textured.ppm")
    write(ppm, textured_ppm(48, 40))
    for kind, interlace in (("baseline", "none"), ("progressive", "JPEG")):
        whole_path = os.path.join(HERE, "textured_%s.jpg" % kind)
        subprocess.run([CONVERT, ppm, "-quality", "90", "-sampling-factor", "2x2", "-strip", "-interlace", interlace,
                        whole_path], check=True)
        with open(whole_path, "rb") as f:
            jpeg = f.read()
        assert jpeg.endswith(b"\xff\xd9")
        scan_data = jpeg[:-2]
        last_scan = scan_data.rindex(b"\xff\xda")
        assert len(scan_data) - last_scan > 40
        write(os.path.join(HERE, "textured_%s_no_end_marker.jpg" % kind), scan_data)
        write(os.path.join(BAD, "%s_cut_in_last_scan.jpg" % kind), scan_data[:-8])
        write(os.path.join(BAD, "%s_no_end_marker_then_bytes.jpg" % kind), scan_data + bytes(range(1, 40)))
        if kind == "progressive":
            # Every scan up to the last one whole, then the file ends where the last one would begin.
            write(os.path.join(BAD, "progressive_cut_between_scans.jpg"), scan_data[:last_scan])
        else:
            # Bytes after the end marker are no part of the picture: such a file is read as it stands.
            write(os.path.join(HERE, "textured_baseline_bytes_after_end.jpg"), jpeg + b"trailing")
    os.remove(ppm)


def ink(r, g, b):
    """The cyan, magenta, yellow and black inks (0 none, 255 full) that print an RGB colour."""
    k = 255 - max(r, g, b)
    if k == 255:
        return 0, 0, 0, 255
    return tuple(round((255 - v - k) * 255 / (255 - k)) for v in (r, g, b)) + (k,)


def segment(marker, body):
    return b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body


class BitWriter:
    def __init__(self):
        self.out, self.bits, self.count = bytearray(), 0, 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.bits = (self.bits << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out += b"\xff\x00" if self.bits == 0xFF else bytes([self.bits])  # byte stuffing
                self.bits, self.count = 0, 0

    def finish(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)  # pad with one-bits
        return bytes(self.out)


# The usual luminance DC table: code lengths per category 0 to 11, as canonical Huffman codes.
DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]


def canonical_codes(bits, values):
    codes, code, at = {}, 0, 0
    for length, count in enumerate(bits, start=1):
        for _ in range(count):
            codes[values[at]] = (code, length)
            code += 1
            at += 1
        code <<= 1
    return codes


def flat_cmyk_jpeg(size, adobe):
    """A baseline four-channel JPEG of the quadrants with no chroma subsampling, every 8 x 8 block
    flat and every quantiser 1, so each block is its DC coefficient alone and decodes exactly.
    With the Adobe marker (transform 0) the samples are stored inverted (255 is no ink), as
    Photoshop writes them; without it they are the plain ink amounts."""
    dc_codes = canonical_codes(DC_BITS, list(range(12)))
    writer, previous = BitWriter(), [0, 0, 0, 0]
    for by in range(0, size, 8):
        for bx in range(0, size, 8):
            inks = ink(*quadrant_at(bx, by, size))
            for c in range(4):
                sample = 255 - inks[c] if adobe else inks[c]
                dc = 8 * (sample - 128)
                diff, previous[c] = dc - previous[c], dc
                category = abs(diff).bit_length()
                writer.put(*dc_codes[category])
                writer.put(diff if diff >= 0 else diff + (1 << category) - 1, category)
                writer.put(0, 1)  # end of block: the AC table's one code, "0"
    components = b"".join(bytes([i, 0x11, 0]) for i in range(1, 5))
    header = (segment(0xDB, b"\x00" + b"\x01" * 64) +
              segment(0xC0, struct.pack(">BHHB", 8, size, size, 4) + components) +
              segment(0xC4, b"\x00" + bytes(DC_BITS) + bytes(range(12)) + b"\x10" + bytes([1] + [0] * 15) + b"\x00") +
              segment(0xDA, b"\x04" + b"".join(bytes([i, 0x00]) for i in range(1, 5)) + b"\x00\x3f\x00"))
    adobe_marker = segment(0xEE, b"Adobe" + struct.pack(">HHHB", 100, 0, 0, 0)) if adobe else b""
    return b"\xff\xd8" + adobe_marker + header + writer.finish() + b"\xff\xd9"


def noise_png_pixel(x, y): return (x * 7919 + y * 104729) % 251, (x ^ y) & 255, (x * y) & 255


def noise_png(size):
    return png(size, size, 8, 2, noise_png_pixel)


def replace_sof_size(jpeg, width, height):
    at = 2
    while at + 4 <= len(jpeg):
        marker, length = jpeg[at + 1], struct.unpack(">H", jpeg[at + 2:at + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            return jpeg[:at + 5] + struct.pack(">HH", height, width) + jpeg[at + 9:]
        at += 2 + length
    raise ValueError("no SOF marker")


def bad_pictures():
    one_bit_huge = ihdr(65535, 65535, 1, 0)
    # IHDR claims 65535 x 65535 (CRC correct), followed by the start of an IDAT that never ends.
    write(os.path.join(BAD, "huge_ihdr.png"),
          SIGNATURE + one_bit_huge + struct.pack(">I", 1000) + b"IDAT" + zlib.compress(b"\x00" * 200)[:20])
    # A sane IHDR, then a chunk whose length field claims almost 2 GiB; the file is 53 bytes.
    small = ihdr(16, 16, 8, 2)
    write(os.path.join(BAD, "chunk_2gib_idat.png"), SIGNATURE + small + struct.pack(">I", 0x7FFFFFF0) + b"IDAT" +
          b"\x78\x9c\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00")
    write(os.path.join(BAD, "chunk_2gib_text.png"), SIGNATURE + small + struct.pack(">I", 0x7FFFFFF0) + b"tEXt" +
          b"Comment\x00aaaa")
    write(os.path.join(BAD, "chunk_over_2gib.png"), SIGNATURE + small + struct.pack(">I", 0x80000000) + b"IDAT" +
          b"\x00" * 12)
    # Over the decoded-bytes cap (8193 x 8192 x 4 > 256 MB) while each side is allowed.
    write(os.path.join(BAD, "over_256mb.png"), SIGNATURE + ihdr(8193, 8192, 1, 0) +
          chunk(b"IDAT", zlib.compress(b"\x00" * 1000)))
    whole = noise_png(24)
    write(os.path.join(BAD, "truncated.png"), whole[:len(whole) // 2])
    write(os.path.join(BAD, "truncated_header.png"), whole[:20])
    write(os.path.join(BAD, "no_image_data.png"), SIGNATURE + small + chunk(b"IEND", b""))
    broken_crc = bytearray(SIGNATURE + small + whole[33:])
    broken_crc[29] ^= 0xFF
    write(os.path.join(BAD, "bad_ihdr_crc.png"), bytes(broken_crc))
    write(os.path.join(BAD, "zero_width.png"), SIGNATURE + ihdr(0, 16, 8, 2) + whole[33:])
    # Whole chunks, but the image data holds only three of sixteen rows, or is no zlib stream.
    three_rows = zlib.compress(b"".join(b"\x00" + bytes(48) for _ in range(3)))
    write(os.path.join(BAD, "short_image_data.png"), SIGNATURE + small + chunk(b"IDAT", three_rows) +
          chunk(b"IEND", b""))
    write(os.path.join(BAD, "bad_zlib.png"), SIGNATURE + small + chunk(b"IDAT", bytes(range(7, 200, 3))) +
          chunk(b"IEND", b""))
    bad_jpegs()
    write(os.path.join(BAD, "text.png"), b"This is a text file, not a picture.\n")
    write(os.path.join(BAD, "empty.png"), b"")
    write(os.path.join(BAD, "garbage_after_soi.jpg"), b"\xff\xd8\xff" + b"\x00" * 13)


def bad_jpegs():
    for name in ("baseline", "progressive"):
        with open(os.path.join(HERE, name + ".jpg"), "rb") as f:
            jpeg = f.read()
        scan = jpeg.index(b"\xff\xda")  # cut halfway through the coded data after the first scan header
        write(os.path.join(BAD, "truncated_%s.jpg" % name), jpeg[:scan + (len(jpeg) - scan) // 2])
    with open(os.path.join(HERE, "progressive.jpg"), "rb") as f:
        jpeg = f.read()
    # The last scan repeated 600 times: a stream that would keep a decoder busy scan after scan.
    end = jpeg.rindex(b"\xff\xd9")
    last_scan = jpeg[jpeg.rindex(b"\xff\xda"):end]
    write(os.path.join(BAD, "many_scans.jpg"), jpeg[:end] + last_scan * 600 + b"\xff\xd9")
    with open(os.path.join(HERE, "baseline.jpg"), "rb") as f:
        jpeg = f.read()
    write(os.path.join(BAD, "huge_header.jpg"), replace_sof_size(jpeg, 65500, 65500))
    write(os.path.join(BAD, "header_only.jpg"), jpeg[:jpeg.index(b"\xff\xda")])
    with open(os.path.join(HERE, "ycck_adobe.jpg"), "rb") as f:
        jpeg = f.read()
    # Each side allowed, but 8193 x 8192 pixels of four bytes are more than the cap.
    write(os.path.join(BAD, "ycck_over_256mb.jpg"), replace_sof_size(jpeg, 8193, 8192))


if __name__ == "__main__":
    os.makedirs(BAD, exist_ok=True)
    good_pngs()
    sixteen_bit_pngs()
    good_jpegs()
    end_marker_jpegs()
    bad_pictures()
