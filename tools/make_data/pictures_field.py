"""The arena: ice floe, magma, fog, and the hit and steam particles."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from draw_util import (Sprite, blend_layers, grid_image, palette_image, periodic_grid, radial_alpha,
                       ramp, save_png, seeded, stretch, strip)

MAGMA_RAMP = ramp([(0.0, (60, 6, 4)), (0.35, (150, 20, 6)), (0.6, (230, 80, 10)),
                   (0.8, (255, 170, 30)), (1.0, (255, 245, 150))])
FOG_RAMP = ramp([(0.0, (60, 50, 56)), (0.5, (125, 116, 120)), (1.0, (215, 208, 205))])


def fbm(rng, w, h, octaves, phase=None):
    """Seamless fractal noise of w x h. With `phase` the cell values turn
    round a circle per cell, so that six phases make a looping animation."""
    layers, weights = [], []
    for cells_x, cells_y, weight in octaves:
        a = periodic_grid(rng, cells_x, cells_y)
        b = periodic_grid(rng, cells_x, cells_y)
        if phase is None:
            grid = a
        else:
            grid = [[0.8 * av + 0.1 + 0.1 * math.cos(phase + 6.2832 * bv)
                     for av, bv in zip(ra, rb)] for ra, rb in zip(a, b)]
        layers.append(grid_image(grid, w, h))
        weights.append(weight)
    return blend_layers(layers, weights)


def magma():
    tiles = []
    for k in range(6):
        rng = seeded("magma")  # the same cells every frame; only the phase turns
        base = fbm(rng, 640, 480, [(8, 6, 4), (16, 12, 2), (32, 24, 1), (64, 48, 0.5)],
                   phase=k * 2 * math.pi / 6)
        # Glowing veins where the noise crosses its middle, over darker crust.
        ridge = base.point(lambda v: max(0, 255 - abs(v - 128) * 9))
        crust = stretch(base, 70, 190).point(lambda v: v * 6 // 10)
        tiles.append(ImageChops.lighter(crust, ridge))
    return palette_image(strip(tiles), MAGMA_RAMP)


def fog():
    rng = seeded("fog")
    grey = fbm(rng, 800, 800, [(5, 5, 4), (10, 10, 2), (20, 20, 1), (40, 40, 0.5)])
    return palette_image(stretch(grey, 80, 180), FOG_RAMP)


def ice():
    """The floe: a disc of radius 240 about (240, 240)."""
    size = 480
    rng = seeded("ice")
    shade = stretch(fbm(rng, size, size, [(4, 4, 2), (12, 12, 1)]), 60, 200)
    colours = ramp([(0.0, (105, 155, 200)), (1.0, (195, 225, 245))])
    body = shade.point(lambda v: v).convert("L")
    rgb = Image.merge("RGB", [body.point(lambda v, i=i: colours[v][i]) for i in range(3)])

    ss = 2
    mask = Image.new("L", (size * ss, size * ss), 0)
    md = ImageDraw.Draw(mask)
    md.ellipse([0, 0, size * ss - 1, size * ss - 1], fill=255)
    mask = mask.resize((size, size), Image.LANCZOS)

    over = Sprite(size, size)
    # Cracks running in from the rim.
    for i in range(9):
        a = rng.uniform(0, 2 * math.pi)
        r = 238
        pts = [(240 + math.cos(a) * r, 240 + math.sin(a) * r)]
        for _ in range(rng.randint(3, 6)):
            r -= rng.uniform(20, 45)
            a += rng.uniform(-0.25, 0.25)
            pts.append((240 + math.cos(a) * r, 240 + math.sin(a) * r))
        over.line(pts, (255, 255, 255, 170), 2.5)
        over.line(pts, (110, 160, 200, 120), 1)
    # A darker rim band and a bright highlight so the edge reads against the magma.
    over.ellipse(240, 240, 236, 236, None, (90, 140, 190, 230), 8)
    over.ellipse(240, 240, 226, 226, None, (255, 255, 255, 120), 3)
    over.draw.arc(over.box(240, 240, 200, 200), 200, 250, fill=(255, 255, 255, 140), width=6 * 4)
    over.draw.arc(over.box(240, 240, 180, 180), 205, 235, fill=(255, 255, 255, 110), width=4 * 4)

    out = rgb.convert("RGBA")
    out.alpha_composite(over.done())
    out.putalpha(mask)
    return out


def hit():
    """A white-yellow burst, alpha blended about its centre (64, 64)."""
    sp = Sprite(128, 128)
    glow = radial_alpha(128, 6, 44, (255, 230, 120), power=2.0)
    sp.image.alpha_composite(glow.resize((512, 512), Image.BICUBIC))
    for radius, inner, colour in ((44, 12, (255, 200, 60, 230)), (30, 8, (255, 255, 220, 255))):
        pts = []
        for i in range(16):
            a = i * math.pi / 8
            r = radius if i % 2 == 0 else inner
            pts.append((64 + math.cos(a) * r, 64 + math.sin(a) * r))
        sp.polygon(pts, colour)
    sp.ellipse(64, 64, 9, 9, (255, 255, 255, 255))
    return sp.done()


def steam():
    """A soft white puff, drawn additively at low strength about (64, 64)."""
    rng = seeded("steam")
    out = radial_alpha(128, 6, 44, (255, 255, 255), power=1.4)
    for i in range(6):
        r = rng.randint(18, 26)
        a = i * math.pi / 3 + rng.uniform(-0.3, 0.3)
        d = rng.uniform(18, 26)
        blob = radial_alpha(2 * r, r * 0.2, r, (255, 255, 255), power=1.5)
        out.alpha_composite(blob, (int(64 + math.cos(a) * d - r), int(64 + math.sin(a) * d - r)))
    return out.filter(ImageFilter.GaussianBlur(2))


def make(root):
    save_png(ice(), root, "Resources/image/ice.png")
    save_png(magma(), root, "Resources/anim/maguma.png")
    save_png(fog(), root, "Resources/fog/fog_4.png")
    save_png(hit(), root, "Resources/image/hit.png")
    save_png(steam(), root, "Resources/image/steam.png")
