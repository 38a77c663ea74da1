#!/usr/bin/env python3
"""Draws Qorvix's icons and writes them as .ico files (32-bit BGRA with alpha).

Plain Python 3, no extra modules: every pixel is computed from simple shapes
with 4 x 4 supersampling for smooth edges. The outputs are checked in; run
this again after changing a drawing:

    python3 scripts/make-icons.py            # writes resources/*.ico
    python3 scripts/make-icons.py --linux    # writes the Linux program's PNG icons

The Linux icons go to packaging/linux/icons/hicolor/<n>x<n>/apps/ under the
application id, in the sizes desktops and AppStream ask for.
"""
import os
import struct
import sys
import zlib

SAMPLES = 4  # per axis


def rounded_rect(x, y, left, top, right, bottom, radius):
    """Inside test for a rounded rectangle (coordinates in 0..1 units)."""
    if x < left or x > right or y < top or y > bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def in_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def near_segment(x, y, a, b, half_width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width


def lerp(c1, c2, t):
    return tuple(round(a + (b - a) * t) for a, b in zip(c1, c2))


def program_icon(x, y):
    """A blue rounded square with two white arrows, one over the other,
    pointing opposite ways: switching between accounts."""
    if not rounded_rect(x, y, 0.03, 0.03, 0.97, 0.97, 0.2):
        return None
    w = 0.075
    # upper arrow: pointing right
    if near_segment(x, y, (0.22, 0.36), (0.62, 0.36), w) or in_polygon(
            x, y, [(0.58, 0.20), (0.82, 0.36), (0.58, 0.52)]):
        return (255, 255, 255)
    # lower arrow: pointing left
    if near_segment(x, y, (0.38, 0.66), (0.78, 0.66), w) or in_polygon(
            x, y, [(0.42, 0.50), (0.18, 0.66), (0.42, 0.82)]):
        return (255, 255, 255)
    return lerp((52, 132, 228), (24, 78, 168), y)


def start_icon(x, y):
    """A green rounded square with a white play triangle."""
    if not rounded_rect(x, y, 0.02, 0.02, 0.98, 0.98, 0.22):
        return None
    if in_polygon(x, y, [(0.36, 0.24), (0.78, 0.5), (0.36, 0.76)]):
        return (255, 255, 255)
    return lerp((70, 190, 90), (34, 140, 60), y)


def render(draw, size):
    """Rows top to bottom of (r, g, b, a), alpha-weighted average of samples."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = draw((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            if a:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / SAMPLES ** 2)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def dib(rows):
    """BITMAPINFOHEADER + bottom-up BGRA pixels + AND mask, as an icon image."""
    size = len(rows)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def ico(draw, sizes):
    images = [dib(render(draw, size)) for size in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b''.join(images)


def png(rows):
    """A PNG file of RGBA rows: no time, no text, the same bytes every run."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    size = len(rows)
    raw = b''.join(b'\0' + b''.join(bytes(p) for p in row) for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


LINUX_APP_ID = 'io.github.qorvix.Qorvix'
LINUX_SIZES = (16, 32, 48, 64, 128, 256)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    if sys.argv[1:] == ['--linux']:
        for size in LINUX_SIZES:
            folder = os.path.join(here, '..', 'packaging', 'linux', 'icons', 'hicolor', f'{size}x{size}', 'apps')
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, LINUX_APP_ID + '.png'), 'wb') as f:
                f.write(png(render(program_icon, size)))
        return
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources')
    for name, draw, sizes in (('qorvix.ico', program_icon, (16, 32, 48)), ('start.ico', start_icon, (16,))):
        with open(os.path.join(target, name), 'wb') as f:
            f.write(ico(draw, sizes))


if __name__ == '__main__':
    main()
