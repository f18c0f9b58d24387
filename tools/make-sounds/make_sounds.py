#!/usr/bin/env python3
"""Makes the app's effect sounds and the music of the sound-matching game, synthesised
from plain tones.

    python3 tools/make-sounds/make_sounds.py

Writes into assets/Asset/:
  Exam/right.mp3        the chime of a right answer in an exercise run;
  music/clean.mp3       the sparkle of a pair found;
  type.mp3              the click of a key of the letter keyboard;
  right.mp3, wrong.mp3  the signals of a right and a wrong answer in the word quiz;
  Game/Music/6.mp3      the game's background music, a calm eight-bar loop (the game loops it);
  Game/Music/2.mp3      the short chime of a match;
  Game/Music/finish.mp3 the rising fanfare at the end of a game without a wrong pick;
  Game/Music/normal.mp3 the gentle falling close of a game with wrong picks.
Each is a mono 44,100 Hz tone sequence encoded by lame (installed with apt-get when
missing and run as root). The output is deterministic: running it again gives the same files.
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(REPO, "assets", "Asset")
RATE = 44100


def note(name):
    """Frequency of a note such as "C5" or "F#4"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base, octave = name[:-1], int(name[-1])
    semis = steps[base[0]] + (1 if base.endswith("#") else 0) + 12 * (octave - 4)
    return 440.0 * 2 ** (semis / 12.0)


def tone(freq, seconds, volume, attack=0.01, decay=4.0):
    """A bell-like tone: a sine with two soft overtones and an exponential fall."""
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        # A short release at the end so no tone clicks.
        env *= min(1.0, (n - i) / (0.01 * RATE))
        s = (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
             + 0.1 * math.sin(6 * math.pi * freq * t))
        out.append(volume * env * s / 1.4)
    return out


def mix(length, parts):
    """Adds (start seconds, samples) parts into a buffer of `length` seconds."""
    buf = [0.0] * int(RATE * length)
    for start, samples in parts:
        o = int(RATE * start)
        for i, s in enumerate(samples):
            if o + i < len(buf):
                buf[o + i] += s
    return buf


def sequence(notes, step, volume, length=None, decay=4.0, hold=None):
    parts = [(k * step, tone(note(n), hold or step * 1.8, volume, decay=decay))
             for k, n in enumerate(notes) if n]
    return mix(length or step * len(notes) + 0.6, parts)


def background():
    # Eight bars of a calm melody over a soft bass, two beats a bar at 96 beats a minute.
    beat = 60.0 / 96
    melody = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5",
              "E5", "G5", "C6", "B5", "A5", "G5", "E5", None]
    bass = ["C3", "A2", "F2", "G2", "C3", "A2", "F2", "G2"]
    length = beat * len(melody)
    tune = sequence(melody, beat, 0.22, length, decay=2.5)
    low = mix(length, [(k * 2 * beat, tone(note(n), 2 * beat, 0.18, attack=0.05, decay=1.2))
                       for k, n in enumerate(bass)])
    return [a + b for a, b in zip(tune, low)]


def click():
    # A very short, bright tick with a quick fall.
    return mix(0.08, [(0, tone(2200, 0.05, 0.5, attack=0.002, decay=60.0)),
                      (0, tone(1100, 0.05, 0.25, attack=0.002, decay=50.0))])


SOUNDS = {
    "Exam/right.mp3": lambda: sequence(["C6", "G6"], 0.09, 0.5, decay=7.0),
    "music/clean.mp3": lambda: sequence(["G6", "C7", "E7"], 0.045, 0.35, decay=12.0),
    "type.mp3": click,
    "right.mp3": lambda: sequence(["E6", "B6"], 0.09, 0.5, decay=7.0),
    "wrong.mp3": lambda: sequence(["E4", "C4"], 0.16, 0.5, decay=4.0, hold=0.3),
    "Game/Music/2.mp3": lambda: sequence(["E6", "A6"], 0.07, 0.5, decay=9.0),
    "Game/Music/finish.mp3": lambda: sequence(["C5", "E5", "G5", "C6", "E6"], 0.11, 0.45, decay=3.0),
    "Game/Music/normal.mp3": lambda: sequence(["G5", "E5", "C5"], 0.22, 0.4, decay=3.5),
    "Game/Music/6.mp3": background,
}


def need_lame():
    if shutil.which("lame"):
        return
    if os.geteuid() != 0:
        sys.exit("make_sounds: lame is missing (apt-get install lame)")
    subprocess.run(["apt-get", "install", "-y", "-q", "lame"], check=True)


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.9 / peak)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "sound.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(32767 * s * scale)) for s in samples))
        path = os.path.join(OUT, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["lame", "--quiet", "-m", "m", "-V", "6", "--noreplaygain", wav, path], check=True)
        print(path, os.path.getsize(path), "bytes")


def main():
    need_lame()
    os.makedirs(OUT, exist_ok=True)
    for name, make in SOUNDS.items():
        write(name, make())


if __name__ == "__main__":
    main()
