"""The tutorial's two explanation panels.

The game shows them at 0.3 of their size in the screen's bottom-right
corner, with nearest-pixel sampling: the picture covers screen x 300-639,
y 276-479. So each panel is laid out at its on-screen size (340 x 204, the
layout's pixel (i, j) lands on screen pixel (300 + i, 276 + j)) and blown up
with nearest sampling to 1134 x 680: shrunk again by the game, it comes back
pixel for pixel.

That corner is where player 2 starts, at (320, 330), and where player 2's
danger overlay shows, in the bottom 96 rows. So the text stands in one
opaque box right of player 2's start and above those rows, and the rest of
the picture is fully transparent."""

from PIL import Image, ImageDraw

from draw_util import font, save_png, shrink
import pictures_bodies

SCREEN_W, SCREEN_H = 340, 204
FULL_W, FULL_H = 1134, 680
# The box on the layout, as high as its text: screen x 362-637 from y 279,
# its last row above screen row 384 (layout row 108).
BOX_LEFT, BOX_TOP, BOX_RIGHT = 62, 3, 337
BOX_BOTTOM_LIMIT = 107
PADDING = 5
TITLE_LINE, BODY_LINE = 15, 13

BOX_FILL = (16, 22, 48, 255)
BOX_EDGE = (255, 200, 70, 255)
TEXT = (240, 244, 255, 255)
KEY = (255, 220, 80, 255)
TITLE = (255, 150, 60, 255)
P1 = (120, 170, 255, 255)
P2 = (255, 120, 120, 255)

SLIME_STEP = [
    [("HOW TO PLAY", TITLE)],
    [("1P", P1), (" move ", TEXT), ("W A S D", KEY), (", charge ", TEXT), ("C", KEY)],
    [("2P", P2), (" move ", TEXT), ("@ ; : ]", KEY), (", charge ", TEXT), (".", KEY)],
    [("   (US keyboard: ", TEXT), ("[ ; ' \\", KEY), (")", TEXT)],
    [("Pads: ", TEXT), ("stick", KEY), (" moves, ", TEXT), ("button 1", KEY), (" charges", TEXT)],
    [("Hold charge, let go to ", TEXT), ("DASH", KEY), (": push", TEXT)],
    [("the slime into the magma!", TEXT)],
]

HEATER_STEP = [
    [("NOW THE HEATER", TITLE)],
    [("It is heavy: charge fully, then ", TEXT), ("DASH", KEY)],
    [("and push it into the magma.", TEXT)],
    [("Every enemy melts the ice faster.", TEXT)],
    [("Off the ice you burn: get back on!", TEXT)],
    [("Then the match: ", TEXT), ("survive 2 minutes!", KEY)],
]


def panel(lines, figure):
    img = Image.new("RGBA", (SCREEN_W, SCREEN_H), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    left, top, right = BOX_LEFT, BOX_TOP, BOX_RIGHT
    bottom = top + PADDING + TITLE_LINE + BODY_LINE * (len(lines) - 1) + PADDING
    assert bottom <= BOX_BOTTOM_LIMIT, "the text runs into the bottom rows"
    draw.rounded_rectangle((left, top, right, bottom), radius=6, fill=BOX_FILL, outline=BOX_EDGE,
                           width=2)
    img.alpha_composite(figure, (right - figure.width - 5, top + 4))
    y = top + PADDING
    for i, line in enumerate(lines):
        f = font(13 if i == 0 else 11)
        x = left + 8
        for text, colour in line:
            draw.text((x, y), text, font=f, fill=colour)
            x += draw.textlength(text, font=f)
        assert x <= right - 6, f"line {i} runs out of the box"
        y += TITLE_LINE if i == 0 else BODY_LINE
    assert set(img.getchannel("A").getdata()) == {0, 255}, "a pixel is only partly transparent"
    return img.resize((FULL_W, FULL_H), Image.NEAREST)


def figure(image):
    """A body shrunk to sit in the box's top-right corner, laid on the box's
    colour so that its soft edge stays opaque."""
    small = shrink(image, (22, 22))
    out = Image.new("RGBA", small.size, BOX_FILL)
    out.alpha_composite(small)
    return out


def make(root):
    slime = figure(pictures_bodies.slime(0).crop((16, 16, 64, 64)))
    heater = figure(pictures_bodies.heater(0).crop((8, 8, 72, 72)))
    save_png(panel(SLIME_STEP, slime), root, "Resources/image/説明文_1.png")
    save_png(panel(HEATER_STEP, heater), root, "Resources/image/説明文_2.png")
