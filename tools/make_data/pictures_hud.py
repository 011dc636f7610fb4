"""Marks drawn over the match: charge arrow, player labels, edge marker,
time bar with its icon, and the danger overlays."""

import math

from PIL import Image

from draw_util import Sprite, save_png, shrink, strip
import pictures_bodies

OUTLINE = (20, 24, 40, 255)
P1 = (50, 100, 235, 255)
P2 = (225, 45, 45, 255)


def arrow():
    """Points right; its tail's middle (0, 32) sits on the body's rim."""
    sp = Sprite(128, 64)
    sp.polygon([(2, 22), (78, 22), (78, 6), (125, 32), (78, 58), (78, 42), (2, 42)],
               (255, 210, 40, 255), OUTLINE, 4)
    sp.polygon([(10, 27), (84, 27), (84, 16), (110, 32), (84, 32), (10, 32)], (255, 245, 170, 255))
    return sp.done()


def indicator():
    """Two 48 x 24 labels stacked: "1P" on top, "2P" below."""
    sp = Sprite(48, 48)
    for i, (text, colour) in enumerate((("1P", P1), ("2P", P2))):
        y = i * 24
        sp.rect(4, y + 2, 44, y + 21, colour, OUTLINE, 2, radius=6)
        sp.text(24, y + 11.5, text, 15, (255, 255, 255, 255), 1.5, OUTLINE)
    return sp.done()


def roupe():
    """A white ring with an inner dot: the game tints it per player."""
    sp = Sprite(96, 96)
    sp.ellipse(48, 48, 42, 42, None, (40, 40, 40, 200), 10)
    sp.ellipse(48, 48, 42, 42, None, (255, 255, 255, 255), 6)
    sp.ellipse(48, 48, 26, 26, None, (255, 255, 255, 220), 4)
    sp.ellipse(48, 48, 9, 9, (255, 255, 255, 255))
    return sp.done()


def time_bar():
    """A 640 x 32 track from cool to hot; the icon's centre runs from x 16 to 624.
    Ticks mark each quarter of the match, where the view starts to sway."""
    sp = Sprite(640, 32)
    sp.rect(10, 9, 630, 23, (20, 24, 40, 200), radius=7)
    steps = 60
    for i in range(steps):
        t = i / (steps - 1)
        r = int(60 + 195 * t)
        g = int(170 - 120 * abs(t - 0.5) * 2 if t < 0.5 else 170 - 140 * (t - 0.5) * 2)
        b = int(240 - 220 * t)
        x0 = 16 + i * 608 / steps
        sp.rect(x0, 12, x0 + 608 / steps + 0.5, 20, (r, max(g, 30), b, 255))
    for q in (1, 2, 3):
        x = 16 + 608 * q / 4
        sp.rect(x - 1.5, 6, x + 1.5, 26, (255, 255, 255, 230))
    sp.rect(10, 9, 630, 23, None, (255, 255, 255, 160), 1.5, radius=7)
    return sp.done()


def icon():
    """A small clock that rides along the time bar."""
    sp = Sprite(32, 32)
    sp.ellipse(16, 16, 14, 14, (255, 250, 235, 255), OUTLINE, 2.5)
    for i in range(12):
        a = i * math.pi / 6
        sp.line([(16 + math.cos(a) * 10, 16 + math.sin(a) * 10),
                 (16 + math.cos(a) * 12, 16 + math.sin(a) * 12)], OUTLINE, 1.2)
    sp.line([(16, 16), (16, 7)], OUTLINE, 2.2)
    sp.line([(16, 16), (22, 19)], (220, 40, 30, 255), 2.2)
    sp.ellipse(16, 16, 2, 2, OUTLINE)
    return sp.done()


def danger_tile(player, step):
    """One of four warning frames for a player low on health; player 1's sits
    in the screen's bottom-left corner, player 2's in the bottom-right. The
    player's own figure on the outer side says whose it is: the "1P" or "2P"
    is the label's to say."""
    sp = Sprite(256, 96)
    pulse = (0.55, 0.8, 1.0, 0.8)[step]
    left = player == 1
    # A red glow rising from the screen's bottom edge, strongest at the outer side.
    glow = Image.new("RGBA", (256, 96))
    def strength(x, y):
        outer = (255 - x if left else x) / 255
        return 190 * pulse * (y / 95) ** 1.6 * (0.35 + 0.65 * outer)
    glow.putdata([(255, 30, 20, int(strength(x, y))) for y in range(96) for x in range(256)])
    sp.image.alpha_composite(glow.resize((256 * 4, 96 * 4), Image.BILINEAR))
    # Hazard stripes along the bottom edge, shifting each frame.
    for k in range(-1, 18):
        x = k * 16 + step * 4
        sp.polygon([(x, 96), (x + 8, 84), (x + 16, 84), (x + 8, 96)], (255, 210, 0, int(230 * pulse)))
    colour = (255, int(60 + 150 * (1 - pulse)), 40, 255)
    sp.text(146 if left else 110, 52, "DANGER!", 34, colour, 3, OUTLINE)
    # A badge in the player's colour with the player's figure in it.
    badge_x = 28 if left else 228
    sp.ellipse(badge_x, 50, 25, 25, (20, 24, 40, 220), P1 if left else P2, 3)
    tile = sp.done()
    body = pictures_bodies.PLAYER1 if left else pictures_bodies.PLAYER2
    figure = shrink(pictures_bodies.player(*body, 0), (44, 44))
    tile.alpha_composite(figure, (badge_x - 22, 28))
    return tile


def make(root):
    save_png(arrow(), root, "Resources/anim/arrow.png")
    save_png(indicator(), root, "Resources/image/indicator.png")
    save_png(roupe(), root, "Resources/image/roupe.png")
    save_png(time_bar(), root, "Resources/image/time.png")
    save_png(icon(), root, "Resources/image/icon.png")
    for player in (1, 2):
        save_png(strip([danger_tile(player, 0), danger_tile(player, 1)]), root,
                 f"Resources/anim/{player}pdanger.png")
        save_png(strip([danger_tile(player, 2), danger_tile(player, 3)]), root,
                 f"Resources/anim/{player}pdanger_2.png")
