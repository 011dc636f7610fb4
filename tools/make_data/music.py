"""Three short synthesised tunes: the title's loop, the tutorial's calm
piece and the match's piece, which lasts a little longer than the
two-minute match since the game plays it once without looping."""

import os

from sox_util import RATE, concat, mix, run, samples, silence, synth, to_mp3

NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    """'A4', 'C#5', 'Bb3' -> MIDI note number."""
    step = NOTE[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        step, rest = step + 1, rest[1:]
    elif rest.startswith("b"):
        step, rest = step - 1, rest[1:]
    return 12 * (int(rest) + 1) + step


def freq(name):
    return 440.0 * 2 ** ((midi(name) - 69) / 12)


def notes(text):
    """'E5:2 -:1 C#5:4' -> [("E5", 2), (None, 1), ("C#5", 4)]: note (or - for
    a rest) and length in eighth notes."""
    out = []
    for item in text.split():
        name, steps = item.split(":")
        out.append((None if name == "-" else name, int(steps)))
    return out


def track(tmp, label, notes, step, voice, volume):
    """Renders (note name or None, length in steps) pairs one after another;
    every length is a whole number of samples so all tracks stay in time."""
    parts = []
    for i, (name, steps) in enumerate(notes):
        part = os.path.join(tmp, f"{label}{i}.wav")
        n = steps * step
        if name is None:
            silence(part, n)
        else:
            synth(part, samples(n), f"{voice} {freq(name):.3f}",
                  ["vol", str(volume), "fade", "0.005", samples(n), f"{min(0.08, n / RATE / 2):.3f}"])
        parts.append(part)
    out = os.path.join(tmp, f"{label}.wav")
    concat(out, parts)
    return out


def drums(tmp, label, pattern, step, bars):
    """A kick ('k'), hat ('h') or rest ('.') per step, repeated for every bar."""
    kick = os.path.join(tmp, f"{label}_k.wav")
    hat = os.path.join(tmp, f"{label}_h.wav")
    rest = os.path.join(tmp, f"{label}_r.wav")
    synth(kick, samples(step), "sine 150:40", ["fade", "0", samples(step), samples(step), "vol", "0.9"])
    synth(hat, samples(step), "whitenoise", ["highpass", "6000", "fade", "0", samples(step), samples(step),
                                              "vol", "0.25"])
    silence(rest, step)
    sounds = {"k": kick, "h": hat, ".": rest}
    out = os.path.join(tmp, f"{label}.wav")
    concat(out, [sounds[c] for c in pattern * bars])
    return out


def arpeggio(chords, octave_notes, steps_per_note):
    """Walks each chord's notes up and down, one chord per bar of 8 steps."""
    out = []
    for chord in chords:
        seq = octave_notes(chord)
        for i in range(8 // steps_per_note):
            out.append((seq[i % len(seq)], steps_per_note))
    return out


def piece(tmp, label, bpm, layers, drum_pattern, bars, repeats, out):
    step = round(RATE * 60 / bpm / 2)  # an eighth note
    for notes_, _, _ in layers:
        assert sum(steps for _, steps in notes_) == bars * 8, f"{label}: a layer is not {bars} bars long"
    rendered = [track(tmp, f"{label}{i}", notes, step, voice, volume)
                for i, (notes, voice, volume) in enumerate(layers)]
    if drum_pattern:
        rendered.append(drums(tmp, f"{label}d", drum_pattern, step, bars))
    once = os.path.join(tmp, f"{label}_once.wav")
    mix(once, rendered, ["gain", "-n", "-3"])
    full = os.path.join(tmp, f"{label}_full.wav")
    run(["sox", "-R", once, full, "repeat", str(repeats - 1)])
    to_mp3(full, out, kbps=32)


CHORDS = {
    "Am": ["A3", "C4", "E4"], "F": ["F3", "A3", "C4"], "C": ["C4", "E4", "G4"], "G": ["G3", "B3", "D4"],
    "Dm": ["D4", "F4", "A4"], "Bb": ["Bb3", "D4", "F4"], "A": ["A3", "C#4", "E4"],
    "Em": ["E3", "G3", "B3"],
}


def bass(chords):
    out = []
    for chord in chords:
        root = CHORDS[chord][0][:-1] + "2"
        out += [(root, 1), (None, 1), (root, 1), (root, 1)] * 2
    return out


def up_down(chord):
    a, b, c = CHORDS[chord]
    top = a[:-1] + str(int(a[-1]) + 1)
    return [a, b, c, top, c, b]


def title_theme(tmp, out):
    chords = ["Am", "F", "C", "G", "Am", "F", "G", "G"]
    melody = notes(
        "E5:2 D5:1 C5:1 B4:2 C5:2 A4:3 -:1 C5:2 "
        "E5:2 G5:2 E5:2 D5:2 C5:2 B4:4 D5:4 E5:2 "
        "D5:1 C5:1 B4:2 C5:2 A4:2 C5:2 F5:4 E5:2 "
        "D5:2 B4:2 G4:2 A4:8")
    piece(tmp, "op", 132, [(melody, "square", 0.16), (arpeggio(chords, up_down, 1), "triangle", 0.2),
                           (bass(chords), "triangle", 0.5)],
          "k.h.k.hh", 8, 1, out)


def match_theme(tmp, out):
    chords = ["Dm", "Dm", "Bb", "C", "Dm", "Dm", "Bb", "A"]
    melody = notes(
        "D5:2 A4:2 D5:1 E5:1 F5:2 E5:2 D5:2 C5:2 "
        "A4:2 D5:2 F5:2 A5:2 G5:2 F5:4 E5:2 C5:2 "
        "D5:2 A4:2 D5:1 E5:1 F5:2 G5:2 A5:2 G5:2 "
        "F5:2 D5:2 F5:2 E5:2 C#5:2 E5:4 A4:4")
    piece(tmp, "main", 150, [(melody, "square", 0.14), (arpeggio(chords, up_down, 1), "square", 0.07),
                             (bass(chords), "triangle", 0.55)],
          "khkhkhkk", 8, 10, out)


def tutorial_theme(tmp, out):
    chords = ["Em", "C", "G", "G", "Em", "C", "Am", "Em"]
    melody = notes(
        "B4:4 G4:2 E4:2 E5:6 D5:2 D5:4 B4:4 G4:8 "
        "B4:4 C5:2 B4:2 G4:6 E4:2 A4:4 C5:4 B4:8")
    piece(tmp, "tut", 96, [(melody, "sine", 0.35), (arpeggio(chords, up_down, 2), "triangle", 0.22),
                           (bass(chords), "sine", 0.45)],
          None, 8, 3, out)


def make(root, tmp):
    title_theme(tmp, os.path.join(root, "Resources/music/op.mp3"))
    match_theme(tmp, os.path.join(root, "Resources/music/main.mp3"))
    tutorial_theme(tmp, os.path.join(root, "Resources/music/vumbrel_kaze_kouya01.mp3"))
