"""The tutorial's two explanation panels.

The game shows them at 0.3 of their size in the screen's bottom-right
corner, with nearest-pixel sampling. So each panel is laid out at its
on-screen size (340 x 204) and blown up with nearest sampling to
1134 x 680: shrunk again by the game, it comes back pixel for pixel."""

from PIL import Image, ImageDraw

from draw_util import font, save_png
import pictures_bodies

SCREEN_W, SCREEN_H = 340, 204
FULL_W, FULL_H = 1134, 680

TEXT = (240, 244, 255, 255)
KEY = (255, 220, 80, 255)
TITLE = (255, 150, 60, 255)

CONTROLS = [
    [("1P", (120, 170, 255, 255)), ("  move ", TEXT), ("W A S D", KEY), ("  charge ", TEXT), ("C", KEY)],
    [("2P", (255, 120, 120, 255)), ("  move ", TEXT), ("@ ; : ]", KEY), ("  charge ", TEXT), (".", KEY)],
    [("      (US keyboard: ", TEXT), ("[ ; ' \\", KEY), (")", TEXT)],
    [("Pads: ", TEXT), ("stick", KEY), (" moves, ", TEXT), ("button 1", KEY), (" charges", TEXT)],
]

SLIME_STEP = [
    [("HOW TO PLAY", TITLE)],
    *CONTROLS,
    [("Hold charge, let go to ", TEXT), ("DASH!", KEY)],
    [("Dash into the slime and", TEXT)],
    [("push it into the magma!", TEXT)],
]

HEATER_STEP = [
    [("NOW THE HEATER", TITLE)],
    [("It is heavy: charge fully, then dash.", TEXT)],
    [("Every enemy melts the ice faster.", TEXT)],
    [("Off the ice you burn: get back on!", TEXT)],
    [("Push it into the magma.", TEXT)],
    [("The real match: ", TEXT), ("survive 2 minutes!", KEY)],
    [("Charge ", TEXT), ("C", KEY), (" / ", TEXT), (".", KEY), (", let go to ", TEXT), ("DASH", KEY)],
]


def panel(lines, figure):
    img = Image.new("RGBA", (SCREEN_W, SCREEN_H), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle([1, 1, SCREEN_W - 2, SCREEN_H - 2], radius=10, fill=(16, 22, 48, 200),
                           outline=(255, 200, 70, 255), width=2)
    img.alpha_composite(figure, (SCREEN_W - figure.width - 6, 4))
    y = 10
    for i, line in enumerate(lines):
        size = 15 if i == 0 else 12
        x = 12
        for text, colour in line:
            f = font(size)
            draw.text((x, y), text, font=f, fill=colour)
            x += draw.textlength(text, font=f)
        y += 22 if i == 0 else 21 if len(lines) < 9 else 19
    return img.resize((FULL_W, FULL_H), Image.NEAREST)


def make(root):
    slime = pictures_bodies.slime(0).crop((16, 16, 64, 64))
    heater = pictures_bodies.heater(0).crop((8, 8, 72, 72)).resize((48, 48), Image.LANCZOS)
    save_png(panel(SLIME_STEP, slime), root, "Resources/image/説明文_1.png")
    save_png(panel(HEATER_STEP, heater), root, "Resources/image/説明文_2.png")
