"""Small wrappers round sox and lame. Every file is mono, 16-bit, 22050 Hz;
sox runs with -R so that its noise and dither repeat from run to run."""

import os
import subprocess

RATE = 22050
FORMAT = ["-r", str(RATE), "-c", "1", "-b", "16"]
# Sounds are synthesised at twice the file rate (sox plucks strings only at
# 44.1 kHz or more) and halved on output.
SYNTH_RATE = 2 * RATE
NULL_INPUT = ["-r", str(SYNTH_RATE), "-c", "1", "-n"]


def samples(n):
    """A length of n output samples, as sox reads it in a synth chain."""
    return f"{n * SYNTH_RATE // RATE}s"


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def synth(out, length, generator, effects=()):
    """One synthesised layer: `length` in seconds or from samples(),
    `generator` the synth arguments after the length."""
    run(["sox", "-R", *NULL_INPUT, *FORMAT, out, "synth", str(length), *generator.split(),
         *effects])


def silence(out, n):
    run(["sox", "-R", *NULL_INPUT, *FORMAT, out, "trim", "0", samples(n)])


def mix(out, inputs, effects=()):
    """Mixes the inputs (summed, not scaled down) and applies the effects."""
    if len(inputs) == 1:
        run(["sox", "-R", inputs[0], *FORMAT, out, *effects])
    else:
        run(["sox", "-R", "-m", *[arg for i in inputs for arg in ("-v", "1", i)], *FORMAT, out,
             *effects])


def concat(out, inputs, effects=()):
    run(["sox", "-R", *inputs, *FORMAT, out, *effects])


def pad(out, source, seconds):
    """Prepends silence."""
    run(["sox", "-R", source, *FORMAT, out, "pad", str(seconds)])


def to_mp3(wav, out, kbps=32):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    run(["lame", "--quiet", "-m", "m", "-b", str(kbps), "--resample", "22.05", wav, out])


def seconds(path):
    """Playing time of a sound file as sox reads it."""
    result = subprocess.run(["soxi", "-D", path], check=True, capture_output=True, text=True)
    return float(result.stdout.strip())
