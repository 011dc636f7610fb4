"""The tutorial's two explanation panels.

The game shows them at 0.3 of their size in the screen's bottom-right
corner, with nearest-pixel sampling: the picture covers screen x 300-639,
y 276-479. So each panel is laid out at its on-screen size (340 x 204, the
layout's pixel (i, j) lands on screen pixel (300 + i, 276 + j)) and blown up
with nearest sampling to 1134 x 680: shrunk again by the game, it comes back
pixel for pixel.

That corner is where player 2 starts, at (320, 330), and where player 2's
danger overlay shows, in the bottom 96 rows. So the text stands in one box
right of player 2's start and above those rows. A player can still walk
under the box: its background is translucent, dark enough to keep the text
readable over ice and magma, while the text, its dark outline and the box's
frame are opaque. The rest of the picture is fully transparent."""

from PIL import Image, ImageChops, ImageDraw, ImageFilter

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

BOX_ALPHA = 144
BOX_FILL = (8, 12, 32, BOX_ALPHA)
BOX_EDGE = (255, 200, 70, 255)
OUTLINE = (8, 10, 24, 255)
TEXT = (240, 244, 255, 255)
KEY = (255, 220, 80, 255)
TITLE = (255, 150, 60, 255)
P1 = (120, 170, 255, 255)
P2 = (255, 120, 120, 255)

SLIME_STEP = [
    [("HOW TO PLAY", TITLE)],
    [("1P", P1), (" move ", TEXT), ("W A S D", KEY), (", charge ", TEXT), ("C", KEY)],
    [("2P ", P2), ("@", KEY), (" up, ", TEXT), (";", KEY), (" left, ", TEXT), (":", KEY),
     (" down, ", TEXT), ("]", KEY), (" right, charge ", TEXT), (".", KEY)],
    [("    US keys: ", TEXT), ("[", KEY), (" up, ", TEXT), (";", KEY), (" left, ", TEXT),
     ("'", KEY), (" down, ", TEXT), ("\\", KEY), (" right", TEXT)],
    [("Pads: ", TEXT), ("stick", KEY), (" moves, ", TEXT), ("A / Cross", KEY),
     (" charges", TEXT)],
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


def text_pieces(lines):
    """Each piece of text as its coverage on the layout and its colour,
    line under line from the box's top-left corner."""
    pieces = []
    y = BOX_TOP + PADDING
    for i, line in enumerate(lines):
        f = font(13 if i == 0 else 11)
        x = BOX_LEFT + 8
        for text, colour in line:
            coverage = Image.new("L", (SCREEN_W, SCREEN_H), 0)
            ImageDraw.Draw(coverage).text((x, y), text, font=f, fill=255)
            pieces.append((coverage, colour))
            x += f.getlength(text)
        assert x <= BOX_RIGHT - 6, f"line {i} runs out of the box"
        y += TITLE_LINE if i == 0 else BODY_LINE
    return pieces


def paint(img, coverage, colour):
    """Lays one colour over the image wherever the coverage says."""
    layer = Image.new("RGBA", img.size, colour)
    layer.putalpha(coverage)
    img.alpha_composite(layer)


def panel(lines, figure):
    img = Image.new("RGBA", (SCREEN_W, SCREEN_H), (0, 0, 0, 0))
    left, top, right = BOX_LEFT, BOX_TOP, BOX_RIGHT
    bottom = top + PADDING + TITLE_LINE + BODY_LINE * (len(lines) - 1) + PADDING
    assert bottom <= BOX_BOTTOM_LIMIT, "the text runs into the bottom rows"
    ImageDraw.Draw(img).rounded_rectangle((left, top, right, bottom), radius=6, fill=BOX_FILL,
                                          outline=BOX_EDGE, width=2)
    box = img.getchannel("A")
    img.alpha_composite(figure, (right - figure.width - 5, top + 4))
    pieces = text_pieces(lines)
    text = pieces[0][0]
    for coverage, _ in pieces[1:]:
        text = ImageChops.lighter(text, coverage)
    paint(img, text.filter(ImageFilter.MaxFilter(3)), OUTLINE)
    for coverage, colour in pieces:
        paint(img, coverage, colour)
    check_alpha(img, box, text)
    return img.resize((FULL_W, FULL_H), Image.NEAREST)


def check_alpha(img, box, text):
    """Nothing outside the box, opaque text, and a box that mostly lets the
    game show through at its own alpha."""
    alpha = list(img.getchannel("A").getdata())
    inside = list(box.getdata())
    assert all(a == 0 for a, b in zip(alpha, inside) if b == 0), "a pixel outside the box is drawn"
    assert all(a >= BOX_ALPHA for a, b in zip(alpha, inside) if b), "a box pixel is too faint"
    assert all(a == 255 for a, t in zip(alpha, text.getdata()) if t == 255), "the text lets through"
    see_through = sum(a == BOX_ALPHA for a in alpha)
    assert see_through * 2 > sum(b > 0 for b in inside), "most of the box hides what is under it"


def figure(image):
    """A body shrunk to sit in the box's top-right corner."""
    return shrink(image, (22, 22))


def make(root):
    slime = figure(pictures_bodies.slime(0).crop((16, 16, 64, 64)))
    heater = figure(pictures_bodies.heater(0).crop((8, 8, 72, 72)))
    save_png(panel(SLIME_STEP, slime), root, "Resources/image/説明文_1.png")
    save_png(panel(HEATER_STEP, heater), root, "Resources/image/説明文_2.png")
