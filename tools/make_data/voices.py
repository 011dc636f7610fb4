"""The players' voice clips, spoken by espeak-ng in English: player 1 in a
low male voice, player 2 in a higher female one."""

import os
import subprocess

from sox_util import FORMAT, run

# espeak-ng voice, speed (words per minute) and pitch (0-99) of each player.
SPEAKERS = {1: ("en-us+m3", 165, 40), 2: ("en-us+f3", 175, 70)}

# The clip's words and a tempo factor: below 1 drags the cries out.
LINES = {
    "1_あつい": ("Hot!", 1),
    "1_うおおお": ("Whoa!", 0.55),
    "1_おわりだ": ("It's over!", 1),
    "1_なにすんだ": ("Hey, what now?", 1),
    "1_むり": ("No way!", 1),
    "1_もういっちょ": ("One more!", 1),
    "1_やったぜ": ("Did it!", 1),
    "1_死亡": ("Argh!", 0.5),
    "2_あつい": ("Hot hot!", 1),
    "2_いて": ("Ouch!", 1),
    "2_うおおお": ("Yah!", 0.55),
    "2_おせー": ("Too slow!", 1),
    "2_もういっかい": ("Once more!", 1),
    "2_やったね": ("We did it!", 1),
    "2_やばい": ("Uh oh!", 1),
    "2_死亡": ("No!", 0.45),
}


def make(root, tmp):
    for name, (text, tempo) in LINES.items():
        voice, speed, pitch = SPEAKERS[int(name[0])]
        raw = os.path.join(tmp, "voice.wav")
        subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-a", "180",
                        "-w", raw, text], check=True)
        out = os.path.join(root, "Resources/voice", name + ".wav")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        # Trim the leading and trailing silence, then bring the clip to full level.
        run(["sox", "-R", raw, *FORMAT, out, "silence", "1", "0.02", "0.5%", "reverse",
             "silence", "1", "0.02", "0.5%", "reverse", "tempo", str(tempo), "gain", "-n", "-1"])
