"""Every data file the game loads, in one table.

Pictures carry their full size and, for tile strips, the tile size and count,
so the check can tell a strip cut wrongly from one drawn at the wrong size.
Sounds carry an upper bound on their length in seconds.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Picture:
    path: str
    tile_w: int
    tile_h: int
    tiles: int = 1

    @property
    def size(self):
        return (self.tile_w * self.tiles, self.tile_h)


@dataclass(frozen=True)
class Sound:
    path: str
    max_seconds: float
    min_seconds: float = 0.05


PICTURES = [
    # Bodies and their effects.
    Picture("Resources/anim/player.png", 64, 64, 8),
    Picture("Resources/anim/player2.png", 64, 64, 8),
    Picture("Resources/anim/heater.png", 80, 80, 4),
    Picture("Resources/anim/nabe.png", 80, 80, 4),
    Picture("Resources/anim/slime.png", 64, 64, 6),
    Picture("Resources/anim/ushi.png", 96, 96, 4),
    Picture("Resources/anim/fire.png", 64, 64, 5),
    Picture("Resources/anim/delete.png", 96, 96, 5),
    Picture("Resources/anim/arrow.png", 128, 64),
    Picture("Resources/image/indicator.png", 48, 48),
    Picture("Resources/image/roupe.png", 96, 96),
    # The match's overlays.
    Picture("Resources/image/time.png", 640, 32),
    Picture("Resources/image/icon.png", 32, 32),
    Picture("Resources/anim/1pdanger.png", 256, 96, 2),
    Picture("Resources/anim/1pdanger_2.png", 256, 96, 2),
    Picture("Resources/anim/2pdanger.png", 256, 96, 2),
    Picture("Resources/anim/2pdanger_2.png", 256, 96, 2),
    # The field and the particles.
    Picture("Resources/image/ice.png", 480, 480),
    Picture("Resources/anim/maguma.png", 640, 480, 6),
    Picture("Resources/fog/fog_4.png", 800, 800),
    Picture("Resources/image/hit.png", 128, 128),
    Picture("Resources/image/steam.png", 128, 128),
    # The title.
    Picture("Resources/image/title2.png", 640, 480),
    Picture("Resources/image/mask.png", 640, 480),
    Picture("Resources/image/logo2.png", 390, 130),
    Picture("Resources/image/a.png", 66, 100, 3),
    Picture("Resources/anim/logo_play.png", 100, 50, 3),
    Picture("Resources/anim/logo_exit.png", 100, 50, 3),
    # The tutorial's explanations, drawn at 0.3 about their bottom-right corner.
    Picture("Resources/image/説明文_1.png", 1134, 680),
    Picture("Resources/image/説明文_2.png", 1134, 680),
]

EFFECTS = [
    Sound("Resources/sound/衝突１.mp3", 0.5),
    Sound("Resources/sound/衝突２.mp3", 0.5),
    Sound("Resources/sound/衝突（派手）.mp3", 1.2),
    Sound("Resources/sound/チャージ.mp3", 1.0),
    Sound("Resources/sound/（ぴゅーん).mp3", 0.8),
    Sound("Resources/sound/破壊（ラーメン１） (2).mp3", 1.2),
    Sound("Resources/sound/破壊（スライム） (1).mp3", 1.0),
    Sound("Resources/sound/破壊成功.mp3", 1.5),
    Sound("sound/セレクト.mp3", 0.3),
    Sound("sound/決定.mp3", 0.7, 0.3),
]

VOICES = [Sound(f"Resources/voice/{name}.wav", 2.0) for name in (
    "1_あつい", "1_うおおお", "1_おわりだ", "1_なにすんだ",
    "1_むり", "1_もういっちょ", "1_やったぜ", "1_死亡",
    "2_あつい", "2_いて", "2_うおおお", "2_おせー",
    "2_もういっかい", "2_やったね", "2_やばい", "2_死亡",
)]

MUSIC = [
    Sound("Resources/music/main.mp3", 140.0, 100.0),
    Sound("Resources/music/op.mp3", 25.0, 5.0),
    Sound("Resources/music/vumbrel_kaze_kouya01.mp3", 70.0, 5.0),
]

SOUNDS = EFFECTS + VOICES + MUSIC

# The whole of Resources/ and sound/ must stay small enough to ship in the repository.
MAX_TOTAL_BYTES = 8 * 1024 * 1024
