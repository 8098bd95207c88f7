#!/usr/bin/env python3
"""Draws the program's two icons and writes them into resources/icons/.

    globe.ico        the main window's icon: 48, 32, 24 and 16 px, 32-bit BGRA
    padlock.ico      the tray and about window icon: one 32 x 32 image, 256 colours
    hicolor/*.png    the globe at the sizes a Linux desktop looks for

Everything is drawn here from geometry (no source images), with the standard
library only, so the output is the same on every run. The generated files are
committed; run this script again only after changing the artwork:
    python3 resources/draw_icons.py
"""
import math
import pathlib

from icon_files import ico_file, png_file, bmp_entry_32, bmp_entry_8

OUT = pathlib.Path(__file__).resolve().parent / "icons"
GLOBE_ICO_SIZES = (48, 32, 24, 16)
GLOBE_PNG_SIZES = (16, 24, 32, 48, 64, 128, 256)


# --- compositing --------------------------------------------------------------

def over(dst, src):
    """Porter-Duff "source over" of two straight-alpha RGBA tuples (0..1)."""
    sr, sg, sb, sa = src
    if sa <= 0.0:
        return dst
    dr, dg, db, da = dst
    a = sa + da * (1.0 - sa)
    k = da * (1.0 - sa)
    return ((sr * sa + dr * k) / a, (sg * sa + dg * k) / a, (sb * sa + db * k) / a, a)


def mix(c0, c1, t):
    t = min(1.0, max(0.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def rgb(r, g, b):
    return (r / 255.0, g / 255.0, b / 255.0)


def render(size, shade):
    """Samples `shade(x, y, px)` on a supersampled grid and averages it per pixel.

    x and y run from -1 to 1 across the image, y pointing up; px is the length of
    one pixel in those units, so shapes can keep hairlines one pixel wide.
    Returns rows of straight-alpha RGBA bytes, top row first.
    """
    sub = 4 if size <= 48 else (3 if size <= 128 else 2)
    px = 2.0 / size
    rows = []
    for j in range(size):
        row = []
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(sub):
                for si in range(sub):
                    x = -1.0 + (i + (si + 0.5) / sub) * px
                    y = 1.0 - (j + (sj + 0.5) / sub) * px
                    r, g, b, a = shade(x, y, px)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = sub * sub
            a = acc[3] / n
            if a <= 0.0:
                row.append((0, 0, 0, 0))
                continue
            row.append(tuple(round(min(1.0, c / acc[3]) * 255) for c in acc[:3]) + (round(a * 255),))
        rows.append(row)
    return rows


# --- the globe ------------------------------------------------------------------

RING_OUTER = 0.97
OCEAN_DEEP, OCEAN_LIGHT = rgb(8, 62, 168), rgb(86, 170, 255)
LAND_DEEP, LAND_LIGHT = rgb(24, 120, 196), rgb(150, 215, 255)
RING_TOP, RING_BOTTOM = rgb(40, 74, 150), rgb(6, 22, 78)
GRID = rgb(200, 232, 255)
LIGHT = (-0.45, 0.6, 0.66)

# Land as caps on the unit sphere: (latitude, longitude, angular radius), degrees.
LAND = ((38, -28, 24), (14, -8, 18), (-18, 2, 20), (50, 36, 22), (-40, -55, 14), (24, 62, 16))


def _unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def _sphere_point(lat, lon):
    la, lo = math.radians(lat), math.radians(lon)
    return (math.cos(la) * math.sin(lo), math.sin(la), math.cos(la) * math.cos(lo))


LIGHT_DIR = _unit(LIGHT)
LAND_CAPS = tuple((_sphere_point(la, lo), math.cos(math.radians(r))) for la, lo, r in LAND)
TILT = math.radians(18)


def globe_shade(x, y, px):
    d = math.hypot(x, y)
    if d > RING_OUTER:
        return (0.0, 0.0, 0.0, 0.0)
    ring = max(1.6 * px, 0.11)
    sphere = RING_OUTER - ring
    if d > sphere:
        # The dark-blue ring: lit from above, with a lighter inner edge.
        c = mix(RING_BOTTOM, RING_TOP, (y / RING_OUTER + 1.0) / 2.0)
        edge = 1.0 - min(1.0, (d - sphere) / (0.6 * ring))
        c = mix(c, rgb(70, 110, 190), 0.5 * edge)
        return c + (1.0,)
    nx, ny = x / sphere, y / sphere
    nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
    diffuse = max(0.0, nx * LIGHT_DIR[0] + ny * LIGHT_DIR[1] + nz * LIGHT_DIR[2])
    # Globe coordinates: the axis leans to the right like a desk globe.
    gx = nx * math.cos(TILT) - ny * math.sin(TILT)
    gy = nx * math.sin(TILT) + ny * math.cos(TILT)
    p = (gx, gy, nz)
    # Coasts wobble with a few low waves so the caps do not read as circles.
    coast = 0.03 * (math.sin(9.0 * gx + 2.0) * math.sin(7.0 * gy + 1.0)
                    + math.sin(13.0 * nz + 5.0 * gx) * math.cos(11.0 * gy))
    on_land = any(sum(a * b for a, b in zip(p, c)) + coast > cos_r for c, cos_r in LAND_CAPS)
    deep, light = (LAND_DEEP, LAND_LIGHT) if on_land else (OCEAN_DEEP, OCEAN_LIGHT)
    c = mix(deep, light, 0.15 + 0.85 * diffuse) + (1.0,)
    # Meridians and parallels every 30 degrees, about one pixel wide, fading
    # towards the limb where they crowd together.
    if px < 0.07:
        lat = math.asin(max(-1.0, min(1.0, gy)))
        lon = math.atan2(gx, nz)
        step = math.radians(30)
        width = 0.55 * px / sphere
        near_parallel = abs(lat - step * round(lat / step)) < width
        near_meridian = abs(lon - step * round(lon / step)) * math.cos(lat) < width
        if near_parallel or near_meridian:
            c = over(c, GRID + (0.45 * nz,))
    # Gloss: a soft white cap over the upper half, brightest at its top.
    gx0, gy0, rx, ry = -0.05 * sphere, 0.42 * sphere, 0.74 * sphere, 0.52 * sphere
    e = ((x - gx0) / rx) ** 2 + ((y - gy0) / ry) ** 2
    if e < 1.0:
        t = (y - (gy0 - ry)) / (2.0 * ry)
        c = over(c, (1.0, 1.0, 1.0, 0.8 * t * t * min(1.0, (1.0 - e) * 3.0)))
    # A small hard highlight, and a darker rim that rounds the sphere off.
    s = math.hypot(x + 0.36 * sphere, y - 0.5 * sphere) / (0.13 * sphere)
    if s < 1.0:
        c = over(c, (1.0, 1.0, 1.0, 0.85 * (1.0 - s * s)))
    rim = max(0.0, (d / sphere - 0.82) / 0.18)
    return over(c, rgb(4, 30, 100) + (0.55 * rim * rim,))


# --- the padlock ---------------------------------------------------------------

GOLD_DARK, GOLD, GOLD_LIGHT = rgb(150, 96, 6), rgb(238, 182, 30), rgb(255, 240, 150)
OUTLINE = rgb(96, 58, 0)
KEYHOLE = rgb(58, 32, 0)
BODY = (-0.74, -0.92, 0.74, 0.06, 0.16)  # left, bottom, right, top, corner radius
SHACKLE_CENTRE, SHACKLE_RADIUS, SHACKLE_HALF_WIDTH = (0.0, 0.34), 0.47, 0.12


def _rounded_rect_distance(x, y, rect):
    """Signed distance to a rounded rectangle (negative inside)."""
    left, bottom, right, top, r = rect
    cx, cy = (left + right) / 2.0, (bottom + top) / 2.0
    hx, hy = (right - left) / 2.0 - r, (top - bottom) / 2.0 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def _shackle_distance(x, y):
    """Distance from the centre line of the U-shaped shackle."""
    cx, cy = SHACKLE_CENTRE
    if y >= cy:
        return abs(math.hypot(x - cx, y - cy) - SHACKLE_RADIUS)
    return abs(abs(x - cx) - SHACKLE_RADIUS)


def padlock_shade(x, y, px):
    c = (0.0, 0.0, 0.0, 0.0)
    line = 1.0 * px
    # Shackle: a round golden bar, shaded across its width like a cylinder.
    if y > BODY[3] - 0.1:
        ds = _shackle_distance(x, y)
        if ds < SHACKLE_HALF_WIDTH:
            across = ds / SHACKLE_HALF_WIDTH
            side = 1.0 if (x < SHACKLE_CENTRE[0]) == (y < SHACKLE_CENTRE[1]) else -1.0
            t = 0.5 + 0.5 * side * across if y < SHACKLE_CENTRE[1] else 0.5 + 0.5 * across
            bar = mix(GOLD_LIGHT, GOLD_DARK, t * 0.9)
            if ds > SHACKLE_HALF_WIDTH - line:
                bar = OUTLINE
            c = over(c, bar + (1.0,))
    # Body: a golden block lit from the top left.
    db = _rounded_rect_distance(x, y, BODY)
    if db < 0.0:
        left, bottom, right, top, _ = BODY
        u = (x - left) / (right - left)
        v = (top - y) / (top - bottom)
        body = mix(GOLD_LIGHT, GOLD, min(1.0, 2.2 * v + 0.5 * u))
        body = mix(body, GOLD_DARK, max(0.0, v - 0.55) * 1.6 + max(0.0, u - 0.8) * 1.5)
        # A bright band near the top edge gives the block its shine.
        if 0.1 < v < 0.2:
            body = mix(body, GOLD_LIGHT, 0.6)
        if db > -line:
            body = OUTLINE
        c = over(c, body + (1.0,))
        # Keyhole: a round head over a tapering slot.
        kx, ky = 0.0, -0.34
        if math.hypot(x - kx, y - ky) < 0.13:
            c = over(c, KEYHOLE + (1.0,))
        elif ky - 0.36 < y < ky and abs(x - kx) < 0.045 + 0.05 * (ky - y) / 0.36:
            c = over(c, KEYHOLE + (1.0,))
    return c


# --- output ---------------------------------------------------------------------

def main():
    OUT.mkdir(exist_ok=True)
    (OUT / "hicolor").mkdir(exist_ok=True)
    globes = {size: render(size, globe_shade) for size in GLOBE_PNG_SIZES}
    (OUT / "globe.ico").write_bytes(ico_file([bmp_entry_32(globes[s]) for s in GLOBE_ICO_SIZES]))
    for size in GLOBE_PNG_SIZES:
        (OUT / "hicolor" / f"lanzhou-{size}.png").write_bytes(png_file(globes[size]))
    (OUT / "padlock.ico").write_bytes(ico_file([bmp_entry_8(render(32, padlock_shade))]))


if __name__ == "__main__":
    main()
