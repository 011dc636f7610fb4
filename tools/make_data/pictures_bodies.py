"""The bodies: the two players, the four enemy kinds, the fire overlay and
the death puff. Each is a strip of animation tiles.

The game puts every enemy tile's top-left corner 40 pixels up and left of
the body's centre whatever the tile size, so each enemy figure is drawn
about the tile point (40, 40) to sit on its collision circle."""

import math

from draw_util import Sprite, save_png, seeded, strip

OUTLINE = (20, 24, 40, 255)
PLAYER1 = ((60, 110, 235, 255), (20, 50, 150, 255))  # body and scarf: blue
PLAYER2 = ((230, 55, 55, 255), (140, 20, 20, 255))  # red


def player(body, dark, frame):
    """A round penguin-like skater seen from the front; 8 frames of bobbing
    with swinging feet and a fluttering scarf."""
    sp = Sprite(64, 64)
    t = frame * 2 * math.pi / 8
    bob = math.sin(t) * 1.5
    squash = 1 + math.cos(t) * 0.04
    cx, cy = 32, 33 + bob
    rx, ry = 19 * squash, 21 / squash
    # Feet, swinging in turn.
    for side in (-1, 1):
        lift = max(0.0, math.sin(t) * side) * 3
        sp.ellipse(cx + side * 9, 55 - lift, 7, 4, (255, 160, 30, 255), OUTLINE, 1.5)
    sp.ellipse(cx, cy, rx, ry, body, OUTLINE, 2)
    sp.ellipse(cx, cy + 5, rx * 0.62, ry * 0.68, (245, 248, 255, 255))
    # Scarf with a tail that flutters.
    sp.rect(cx - rx + 2, cy - 4, cx + rx - 2, cy + 1, dark, radius=2)
    wave = math.sin(t * 2) * 3
    sp.polygon([(cx + rx - 6, cy - 2), (cx + rx + 8, cy + 2 + wave), (cx + rx + 6, cy + 7 + wave),
                (cx + rx - 6, cy + 2)], dark)
    # Eyes and beak.
    for side in (-1, 1):
        sp.ellipse(cx + side * 7, cy - 11, 4.5, 5, (255, 255, 255, 255), OUTLINE, 1)
        sp.ellipse(cx + side * 7 + 1, cy - 10, 2, 2.5, OUTLINE)
    sp.polygon([(cx - 4, cy - 6), (cx + 4, cy - 6), (cx, cy - 1)], (255, 170, 30, 255), OUTLINE, 1)
    return sp.done()


def heater(frame):
    """A red-orange electric heater with a grille over glowing coils."""
    sp = Sprite(80, 80)
    glow = [(255, 200, 60, 255), (255, 150, 40, 255), (255, 230, 110, 255), (255, 170, 50, 255)][frame]
    cx, cy = 40, 40
    sp.rect(cx - 24, cy + 22, cx - 14, cy + 29, (60, 60, 70, 255), OUTLINE, 1.5, radius=2)
    sp.rect(cx + 14, cy + 22, cx + 24, cy + 29, (60, 60, 70, 255), OUTLINE, 1.5, radius=2)
    sp.rect(cx - 30, cy - 28, cx + 30, cy + 24, (225, 85, 30, 255), OUTLINE, 2.5, radius=6)
    sp.rect(cx - 24, cy - 22, cx + 24, cy + 12, (90, 20, 10, 255), OUTLINE, 1.5, radius=3)
    for i in range(3):
        y = cy - 16 + i * 11
        sp.line([(cx - 20, y + 3), (cx - 12, y - 1), (cx - 4, y + 3), (cx + 4, y - 1),
                 (cx + 12, y + 3), (cx + 20, y - 1)], glow, 3)
    for x in range(-20, 24, 6):
        sp.line([(cx + x, cy - 22), (cx + x, cy + 12)], (70, 70, 80, 255), 1.5)
    sp.ellipse(cx - 18, cy + 18, 3, 3, (250, 240, 200, 255), OUTLINE, 1)
    sp.ellipse(cx + 18, cy + 18, 3, 3, (250, 240, 200, 255), OUTLINE, 1)
    sp.rect(cx - 8, cy + 15, cx + 8, cy + 20, (255, 220, 0, 255), OUTLINE, 1, radius=1)
    return sp.done()


def nabe(frame):
    """A ramen pot seen from above the rim: broth, noodles, egg and fish cake."""
    sp = Sprite(80, 80)
    cx, cy = 40, 42
    for side in (-1, 1):
        sp.rect(cx + side * 32 - 5, cy - 6, cx + side * 32 + 5, cy + 2, (60, 60, 66, 255), OUTLINE, 1.5,
                radius=3)
    sp.rect(cx - 28, cy - 8, cx + 28, cy + 24, (80, 82, 92, 255), OUTLINE, 2.5, radius=12)
    sp.ellipse(cx, cy - 8, 28, 12, (110, 112, 124, 255), OUTLINE, 2.5)
    sp.ellipse(cx, cy - 8, 23, 9, (200, 120, 50, 255))
    wiggle = [0, 1, 0, -1][frame]
    for i in range(4):
        y = cy - 12 + i * 2.5
        pts = [(cx - 18 + j * 4, y + math.sin(j * 1.6 + frame + i) * 1.2 + wiggle * 0.3) for j in range(9)]
        sp.line(pts, (250, 220, 100, 255), 1.5)
    sp.ellipse(cx + 10, cy - 9, 5, 3.5, (255, 255, 250, 255), OUTLINE, 0.8)
    sp.ellipse(cx + 10, cy - 9, 2.2, 1.8, (255, 190, 20, 255))
    sp.ellipse(cx - 10, cy - 8, 4.5, 3, (255, 250, 250, 255), OUTLINE, 0.8)
    sp.ellipse(cx - 10, cy - 8, 2, 1.2, (240, 90, 140, 255))
    # Steam curls rising in turn.
    for i, x in enumerate((-8, 4)):
        rise = ((frame + i * 2) % 4) * 3
        a = 200 - rise * 12
        sp.line([(cx + x, cy - 18 - rise), (cx + x + 3, cy - 23 - rise), (cx + x, cy - 28 - rise),
                 (cx + x + 3, cy - 33 - rise)], (255, 255, 255, a), 2)
    sp.line([(cx - 20, cy + 8), (cx + 20, cy + 8)], (120, 40, 30, 255), 2)
    return sp.done()


def slime(frame):
    """A green blob that wobbles over 6 frames, drawn about (40, 40)."""
    sp = Sprite(64, 64)
    t = frame * 2 * math.pi / 6
    rx = 20 + math.sin(t) * 2.5
    ry = 17 - math.sin(t) * 2.5
    cx, base = 40, 60
    cy = base - ry
    sp.ellipse(cx, cy, rx, ry, (70, 200, 70, 255), (20, 80, 20, 255), 2)
    sp.polygon([(cx - rx * 0.6, cy - ry * 0.5), (cx, cy - ry - 6 + math.sin(t) * 2),
                (cx + rx * 0.6, cy - ry * 0.5)], (70, 200, 70, 255))
    sp.ellipse(cx - rx * 0.45, cy - ry * 0.45, 4, 3, (200, 255, 200, 255))
    for side in (-1, 1):
        sp.ellipse(cx + side * 7, cy + 1, 3, 4, (20, 40, 20, 255))
        sp.ellipse(cx + side * 7 + 1, cy - 0.5, 1, 1.2, (255, 255, 255, 255))
    sp.line([(cx - 4, cy + 8), (cx, cy + 10), (cx + 4, cy + 8)], (20, 60, 20, 255), 1.5)
    return sp.done()


def cow(frame):
    """A black-and-white cow walking, drawn about (42, 42) within its tile."""
    sp = Sprite(96, 96)
    t = frame * 2 * math.pi / 4
    white, black = (248, 248, 244, 255), (25, 25, 30, 255)
    cx, cy = 38, 44
    for i, x in enumerate((-20, -10, 12, 22)):
        swing = math.sin(t + i * math.pi) * 3
        sp.rect(cx + x - 3 + swing, cy + 12, cx + x + 3 + swing, cy + 34, white, OUTLINE, 1.5, radius=2)
        sp.rect(cx + x - 3 + swing, cy + 30, cx + x + 3 + swing, cy + 35, black, radius=1)
    sp.line([(cx - 30, cy - 6), (cx - 37, cy + 4 + math.sin(t) * 3)], black, 2)
    sp.ellipse(cx, cy, 31, 20, white, OUTLINE, 2)
    sp.ellipse(cx - 12, cy - 5, 9, 7, black)
    sp.ellipse(cx + 10, cy + 6, 8, 6, black)
    sp.ellipse(cx - 4, cy + 12, 5, 4, black)
    sp.ellipse(cx + 14, cy + 14, 6, 4, (255, 170, 190, 255), OUTLINE, 1)
    # Head with horns, nodding as it walks.
    hx, hy = cx + 33, cy - 10 + math.sin(t) * 1.5
    sp.polygon([(hx - 8, hy - 12), (hx - 12, hy - 20), (hx - 4, hy - 13)], (240, 230, 190, 255), OUTLINE, 1)
    sp.polygon([(hx + 6, hy - 12), (hx + 10, hy - 20), (hx + 2, hy - 13)], (240, 230, 190, 255), OUTLINE, 1)
    sp.ellipse(hx, hy, 12, 13, white, OUTLINE, 2)
    sp.ellipse(hx - 4, hy - 5, 5, 4, black)
    sp.ellipse(hx + 1, hy + 8, 10, 6, (255, 175, 190, 255), OUTLINE, 1.5)
    sp.ellipse(hx - 3, hy + 8, 1.5, 1.5, OUTLINE)
    sp.ellipse(hx + 5, hy + 8, 1.5, 1.5, OUTLINE)
    sp.ellipse(hx + 4, hy - 3, 2, 2.5, OUTLINE)
    return sp.done()


def fire(frame):
    """Flames licking up around a body, 64 x 64 about the centre."""
    sp = Sprite(64, 64)
    rng = seeded(f"fire{frame}")
    for layer, colour in ((0, (230, 60, 10, 200)), (1, (255, 150, 20, 210)), (2, (255, 230, 90, 220))):
        for i in range(7):
            x = 8 + i * 8 + rng.uniform(-2, 2)
            h = (26 - layer * 7) * (0.7 + 0.5 * abs(math.sin(frame * 1.3 + i * 2.1)))
            w = 6 - layer * 1.5
            base = 60 - layer * 2
            sp.polygon([(x - w, base), (x - w * 0.6, base - h * 0.5), (x + rng.uniform(-3, 3), base - h),
                        (x + w * 0.6, base - h * 0.5), (x + w, base)], colour)
    return sp.done()


def puff(frame):
    """A cloud bursting out and thinning over 5 frames, 96 x 96 about the centre."""
    sp = Sprite(96, 96)
    rng = seeded("puff")
    grow = 0.45 + frame * 0.14
    alpha = 255 - frame * 40
    for i in range(9):
        a = i * 2 * math.pi / 9 + rng.uniform(-0.2, 0.2)
        d = 26 * grow + rng.uniform(-3, 3)
        r = (12 + rng.uniform(0, 6)) * (0.6 + grow * 0.6)
        sp.ellipse(48 + math.cos(a) * d, 48 + math.sin(a) * d, r, r, (200, 200, 205, alpha),
                   (120, 120, 130, alpha), 2)
    sp.ellipse(48, 48, 22 * grow, 22 * grow, (245, 245, 250, alpha))
    for i in range(6):
        a = i * math.pi / 3 + frame * 0.3
        d = 42 * grow
        sp.ellipse(48 + math.cos(a) * d, 48 + math.sin(a) * d, 2.5, 2.5, (255, 240, 120, alpha))
    return sp.done()


def make(root):
    save_png(strip([player(*PLAYER1, f) for f in range(8)]), root, "Resources/anim/player.png")
    save_png(strip([player(*PLAYER2, f) for f in range(8)]), root, "Resources/anim/player2.png")
    save_png(strip([heater(f) for f in range(4)]), root, "Resources/anim/heater.png")
    save_png(strip([nabe(f) for f in range(4)]), root, "Resources/anim/nabe.png")
    save_png(strip([slime(f) for f in range(6)]), root, "Resources/anim/slime.png")
    save_png(strip([cow(f) for f in range(4)]), root, "Resources/anim/ushi.png")
    save_png(strip([fire(f) for f in range(5)]), root, "Resources/anim/fire.png")
    save_png(strip([puff(f) for f in range(5)]), root, "Resources/anim/delete.png")
