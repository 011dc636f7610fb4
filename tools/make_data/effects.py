"""Sound effects and the two title sounds, made of synthesised layers."""

import os

from sox_util import mix, pad, synth, to_mp3

# Each effect: layers of (length, synth generator, effects, delay in seconds),
# mixed and normalised.
EFFECTS = {
    "Resources/sound/衝突１.mp3": [
        (0.18, "sine 190:50", ["fade", "l", "0", "0.18", "0.16"], 0),
        (0.05, "whitenoise", ["lowpass", "2500", "fade", "0", "0.05", "0.045", "vol", "0.5"], 0),
    ],
    "Resources/sound/衝突２.mp3": [
        (0.14, "sine 290:90", ["fade", "l", "0", "0.14", "0.12"], 0),
        (0.04, "whitenoise", ["highpass", "1500", "fade", "0", "0.04", "0.035", "vol", "0.4"], 0),
    ],
    "Resources/sound/衝突（派手）.mp3": [
        (0.7, "brownnoise", ["lowpass", "1400", "fade", "l", "0", "0.7", "0.65"], 0),
        (0.5, "sine 110:30", ["fade", "l", "0", "0.5", "0.45", "overdrive", "10"], 0),
        (0.15, "whitenoise", ["highpass", "2500", "fade", "0", "0.15", "0.14", "vol", "0.6"], 0),
    ],
    "Resources/sound/チャージ.mp3": [
        (0.7, "square 220:880", ["vol", "0.35", "tremolo", "18", "60", "fade", "0.02", "0.7", "0.1"], 0),
        (0.7, "sine 440:1760", ["vol", "0.5", "fade", "0.02", "0.7", "0.1"], 0),
    ],
    "Resources/sound/（ぴゅーん).mp3": [
        (0.45, "sine 1500:450", ["fade", "0.01", "0.45", "0.3"], 0),
        (0.35, "pinknoise", ["highpass", "900", "vol", "0.5", "fade", "0.1", "0.35", "0.25"], 0),
    ],
    "Resources/sound/破壊（ラーメン１） (2).mp3": [
        (0.9, "sine 587", ["vol", "0.5", "fade", "l", "0", "0.9", "0.88"], 0),
        (0.7, "sine 1319", ["vol", "0.35", "fade", "l", "0", "0.7", "0.68"], 0),
        (0.5, "sine 2093", ["vol", "0.25", "fade", "l", "0", "0.5", "0.48"], 0),
        (0.4, "sine 2761", ["vol", "0.2", "fade", "l", "0", "0.4", "0.38"], 0),
        (0.3, "whitenoise", ["bandpass", "3000", "1000h", "vol", "0.5", "fade", "0", "0.3", "0.28"], 0),
    ],
    "Resources/sound/破壊（スライム） (1).mp3": [
        (0.35, "sine 320:60", ["tremolo", "28", "80", "fade", "0.01", "0.35", "0.2"], 0),
        (0.3, "brownnoise", ["lowpass", "700", "vol", "0.8", "fade", "0.01", "0.3", "0.25"], 0.05),
    ],
    "Resources/sound/破壊成功.mp3": [
        (0.6, "brownnoise", ["lowpass", "1800", "fade", "l", "0", "0.6", "0.55"], 0),
        (0.3, "pluck 1047", ["vol", "0.6"], 0.10),
        (0.3, "pluck 1319", ["vol", "0.6"], 0.20),
        (0.3, "pluck 1568", ["vol", "0.6"], 0.30),
        (0.6, "pluck 2093", ["vol", "0.6", "fade", "0", "0.6", "0.4"], 0.40),
    ],
    "sound/セレクト.mp3": [
        (0.06, "square 880", ["vol", "0.5", "fade", "0", "0.06", "0.02"], 0),
        (0.06, "square 1320", ["vol", "0.5", "fade", "0", "0.06", "0.03"], 0.05),
    ],
    "sound/決定.mp3": [
        (0.2, "pluck 784", [], 0),
        (0.38, "pluck 1175", ["fade", "0", "0.38", "0.25"], 0.12),
        (0.38, "sine 1175", ["vol", "0.3", "fade", "0", "0.38", "0.3"], 0.12),
    ],
}


def make_effect(root, path, layers, tmp):
    parts = []
    for i, (length, generator, effects, delay) in enumerate(layers):
        part = os.path.join(tmp, f"layer{i}.wav")
        synth(part, length, generator, effects)
        if delay:
            delayed = os.path.join(tmp, f"layer{i}d.wav")
            pad(delayed, part, delay)
            part = delayed
        parts.append(part)
    wav = os.path.join(tmp, "effect.wav")
    mix(wav, parts, ["gain", "-n", "-4"])
    to_mp3(wav, os.path.join(root, path))


def make(root, tmp):
    for path, layers in EFFECTS.items():
        make_effect(root, path, layers, tmp)
