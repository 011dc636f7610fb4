"""The title screen: background, additive glow, logo, the three bobbing
letters and the two menu entries."""

import math

from PIL import Image, ImageChops, ImageDraw

import pictures_bodies
from draw_util import Sprite, grid_image, palette_image, periodic_grid, ramp, save_png, seeded, strip

OUTLINE = (20, 24, 40, 255)
FIRE_TOP, FIRE_BOTTOM = (255, 235, 90), (230, 50, 10)


def background():
    """Dusk over a sea of magma with the ice floe floating in it."""
    rng = seeded("title background")
    sky = ramp([(0.0, (20, 10, 40)), (0.55, (90, 20, 50)), (1.0, (200, 60, 30))])
    img = Image.new("RGB", (640, 480))
    img.putdata([sky[min(255, y * 255 // 300)] for y in range(480) for _ in range(640)])
    draw = ImageDraw.Draw(img)
    for _ in range(70):
        x, y = rng.randrange(640), rng.randrange(200)
        v = rng.randint(140, 255)
        draw.point((x, y), fill=(v, v, v))
    lava = grid_image(periodic_grid(rng, 32, 6), 640, 180)
    ridge = lava.point(lambda v: max(0, 255 - abs(v - 128) * 8))
    glow = ramp([(0.0, (110, 15, 5)), (0.6, (240, 90, 10)), (1.0, (255, 240, 140))])
    sea = ImageChops.lighter(lava.point(lambda v: v // 3), ridge)
    img.paste(palette_image(sea, glow).convert("RGB"), (0, 300))
    floe = Sprite(640, 480)
    floe.ellipse(420, 392, 200, 50, (70, 110, 160, 255))
    floe.ellipse(420, 382, 200, 50, (215, 238, 255, 255), (120, 170, 220, 255), 3)
    floe.ellipse(380, 372, 100, 15, (245, 252, 255, 255))
    img = img.convert("RGBA")
    img.alpha_composite(floe.done())
    # The two players on the floe, facing a heater.
    img.alpha_composite(pictures_bodies.player(*pictures_bodies.PLAYER1, 0), (330, 330))
    img.alpha_composite(pictures_bodies.player(*pictures_bodies.PLAYER2, 4), (400, 336))
    img.alpha_composite(pictures_bodies.heater(0), (480, 318))
    return img.convert("RGB").quantize(256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)


def mask():
    """A warm glow behind the logo and over the magma, added at a pulsing strength."""
    img = Image.new("RGB", (640, 480))
    data = []
    for y in range(480):
        for x in range(640):
            logo = max(0.0, 1 - math.hypot((x - 425) / 260, (y - 185) / 120))
            sea = max(0.0, min(1.0, (y - 280) / 200))
            v = min(1.0, logo ** 1.5 * 0.9 + sea * 0.45)
            data.append((int(255 * v), int(120 * v), int(30 * v)))
    img.putdata(data)
    return img


def fire_text(w, h, cx, cy, text, size, top, bottom):
    """Text with a vertical colour gradient and a dark outline."""
    sp = Sprite(w, h)
    sp.text(cx, cy, text, size, (255, 255, 255, 255), 4, OUTLINE)
    shape = sp.image.split()[3]
    fill = Sprite(w, h)
    fill.text(cx, cy, text, size, (255, 255, 255, 255))
    inner = fill.image.split()[3]
    grad = Image.new("RGBA", sp.image.size)
    gh = sp.image.size[1]
    grad.putdata([tuple(int(a + (b - a) * y / gh) for a, b in zip(top, bottom)) + (255,)
                  for y in range(gh) for _ in range(sp.image.size[0])])
    out = Image.new("RGBA", sp.image.size, OUTLINE)
    out.putalpha(shape)
    out.paste(grad, (0, 0), inner)
    sp.image = out
    return sp.done()


def logo():
    out = Image.new("RGBA", (390, 130), (0, 0, 0, 0))
    out.alpha_composite(fire_text(390, 80, 195, 42, "MAGMA", 64, FIRE_TOP, FIRE_BOTTOM), (0, 0))
    out.alpha_composite(fire_text(390, 56, 230, 28, "FLOE", 44, (250, 255, 255), (110, 180, 240)), (0, 70))
    return out


def letters():
    """Three big letters, each on a 66 x 100 tile."""
    return strip([fire_text(66, 100, 33, 52, ch, 78, FIRE_TOP, FIRE_BOTTOM) for ch in "HOT"])


def entry(text, tile):
    """A 100 x 50 menu entry. Tile 0 is the plain entry; tiles 1 and 2 are
    the selected entry's highlight frames. The entries are drawn 30 pixels
    apart, so everything stays in the top 30 rows."""
    sp = Sprite(100, 50)
    colour = [(230, 230, 240, 255), (255, 230, 80, 255), (255, 160, 40, 255)][tile]
    if tile:
        sp.rect(2, 2, 98, 28, (20, 24, 40, 150), (255, 200, 60, 220), 1.5, radius=8)
        x = 12 + (tile - 1) * 2
        sp.polygon([(x - 5, 8), (x + 4, 15), (x - 5, 22)], colour, OUTLINE, 1)
    sp.text(56, 15, text, 20, colour, 2, OUTLINE)
    return sp.done()


def make(root):
    save_png(background(), root, "Resources/image/title2.png")
    save_png(mask(), root, "Resources/image/mask.png")
    save_png(logo(), root, "Resources/image/logo2.png")
    save_png(letters(), root, "Resources/image/a.png")
    save_png(strip([entry("PLAY", t) for t in range(3)]), root, "Resources/anim/logo_play.png")
    save_png(strip([entry("EXIT", t) for t in range(3)]), root, "Resources/anim/logo_exit.png")
