"""Drawing helpers shared by the picture makers: supersampled sprites,
seamless noise, fonts and PNG output."""

import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor of sprite drawings

FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_MONO_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"


def font(size, mono=False):
    return ImageFont.truetype(FONT_MONO_BOLD if mono else FONT_BOLD, size)


class Sprite:
    """An RGBA drawing made at SS times its size, shrunk with premultiplied
    alpha so that edges blend without dark fringes."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.image = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def s(v):
        return v * SS

    def box(self, cx, cy, rx, ry):
        return [(cx - rx) * SS, (cy - ry) * SS, (cx + rx) * SS, (cy + ry) * SS]

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=0):
        self.draw.ellipse(self.box(cx, cy, rx, ry), fill=fill, outline=outline,
                          width=int(width * SS))

    def rect(self, x0, y0, x1, y1, fill, outline=None, width=0, radius=0):
        self.draw.rounded_rectangle([x0 * SS, y0 * SS, x1 * SS, y1 * SS], radius=radius * SS,
                                    fill=fill, outline=outline, width=int(width * SS))

    def polygon(self, points, fill, outline=None, width=0):
        pts = [(x * SS, y * SS) for x, y in points]
        self.draw.polygon(pts, fill=fill)
        if outline:
            self.draw.line(pts + [pts[0]], fill=outline, width=int(width * SS), joint="curve")

    def line(self, points, fill, width):
        self.draw.line([(x * SS, y * SS) for x, y in points], fill=fill, width=int(width * SS),
                       joint="curve")

    def text(self, cx, cy, string, size, fill, stroke=0, stroke_fill=None, mono=False):
        """Text centred on (cx, cy)."""
        self.draw.text((cx * SS, cy * SS), string, font=font(size * SS, mono), fill=fill,
                       anchor="mm", stroke_width=int(stroke * SS), stroke_fill=stroke_fill)

    def paste(self, other, x, y):
        """Lays another sprite over this one with its top-left corner at (x, y)."""
        self.image.alpha_composite(other.image, (x * SS, y * SS))

    def done(self):
        return shrink(self.image, (self.w, self.h))


def shrink(image, size):
    """Resizes an RGBA image with premultiplied alpha, so that edges blend
    without dark fringes."""
    return image.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")


def strip(tiles):
    """Lays equal tiles left to right in one row."""
    w, h = tiles[0].size
    out = Image.new(tiles[0].mode, (w * len(tiles), h))
    for i, tile in enumerate(tiles):
        out.paste(tile, (i * w, 0))
    return out


def periodic_grid(rng, cells_x, cells_y):
    return [[rng.random() for _ in range(cells_x)] for _ in range(cells_y)]


def grid_image(grid, w, h):
    """Smoothly interpolates a grid of values in 0..1 to w x h pixels so that
    the result repeats seamlessly every w and every h pixels."""
    cells_y, cells_x = len(grid), len(grid[0])
    small = Image.new("L", (cells_x * 3, cells_y * 3))
    small.putdata([int(grid[y % cells_y][x % cells_x] * 255 + 0.5)
                   for y in range(cells_y * 3) for x in range(cells_x * 3)])
    big = small.resize((w * 3, h * 3), Image.BICUBIC)
    return big.crop((w, h, 2 * w, 2 * h))


def blend_layers(layers, weights):
    """Weighted average of greyscale layers of one size."""
    total = sum(weights)
    out = layers[0]
    acc = weights[0]
    for layer, weight in zip(layers[1:], weights[1:]):
        acc += weight
        out = Image.blend(out, layer, weight / acc)
    assert abs(acc - total) < 1e-9
    return out


def stretch(image, low, high):
    """Maps grey levels low..high onto 0..255, clamping outside."""
    return image.point(lambda v: max(0, min(255, int((v - low) * 255 / (high - low)))))


def ramp(stops):
    """A 256-entry colour ramp through (position 0..1, (r, g, b)) stops."""
    out = []
    for i in range(256):
        t = i / 255
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t0 <= t <= t1:
                f = (t - t0) / (t1 - t0) if t1 > t0 else 0
                out.append(tuple(int(a + (b - a) * f + 0.5) for a, b in zip(c0, c1)))
                break
    return out


def palette_image(grey, colours, levels=32):
    """Turns a greyscale image into a palette image of `levels` colours taken
    from a 256-entry ramp: small files for large opaque pictures."""
    step = 256 // levels
    index = grey.point(lambda v: v // step)
    out = Image.frombytes("P", index.size, index.tobytes())
    pal = []
    for i in range(levels):
        pal.extend(colours[min(255, i * step + step // 2)])
    out.putpalette(pal + [0] * (768 - len(pal)))
    return out


def radial_alpha(size, inner, outer, colour, power=1.0):
    """A disc of one colour whose alpha falls from full at `inner` to none at
    `outer` (radii in pixels, centred in a size x size square)."""
    img = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    c = (size - 1) / 2
    data = []
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            a = 1.0 if d <= inner else max(0.0, 1 - (d - inner) / (outer - inner))
            a = a ** power
            data.append(colour + (int(a * 255 + 0.5),) if a > 0 else (0, 0, 0, 0))
    img.putdata(data)
    return img


def save_png(image, root, path):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    image.save(full, "PNG", optimize=True)


def seeded(name):
    """A generator with a fixed seed per picture, so every picture comes out
    the same on every run whatever order they are made in."""
    return random.Random(name)


__all__ = ["Sprite", "shrink", "strip", "periodic_grid", "grid_image", "blend_layers", "stretch",
           "ramp", "palette_image", "radial_alpha", "save_png", "seeded", "font", "ImageFilter", "SS"]
