#!/usr/bin/env python3
"""Makes the stand-in sounds of the clip packages: one short sound per kind (a button's click, a
chip's clink, a card or die, a win, a loss, a clock's tick, a voice, music, any other effect), so
that a person at the window can tell them apart. Effects keep the length the packages' first
stand-in had (1775 samples at 8 kHz); music is 2.4 s and loops. Needs lame.

    python3 tools/standin_sounds.py assets/packages assets/SoundMedia

Each package's sound symbols get the file of their kind, told by the symbol's name (KIND_RULES),
written into the package's own folder; the lobby's sound files (LOBBY_FILES) are written under
the second folder, as the shell's sound player finds them.
"""
import json
import math
import re
import os
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 8000
EFFECT = 1775  # samples


def tone(parts, total):
    """parts: (start, length, frequencies, level) in samples; a short fade at each end."""
    out = [0.0] * total
    for start, length, freqs, level in parts:
        for i in range(length):
            t = start + i
            if t >= total:
                break
            env = min(1.0, i / 40.0, (length - i) / 80.0)
            v = sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs)
            out[t] += level * env * v
    return out


def voice(total):
    # A gliding vowel: a low pitch rich in harmonics, shaped like "ah".
    out = []
    for i in range(total):
        f0 = 180 + 60 * i / total
        env = min(1.0, i / 60.0, (total - i) / 200.0)
        v = sum(math.sin(2 * math.pi * f0 * k * i / RATE) / k for k in range(1, 8))
        out.append(0.45 * env * v)
    return out


def music(seconds=2.4):
    total = int(RATE * seconds)
    chords = [(262, 330, 392), (220, 277, 330), (175, 220, 262), (196, 247, 294)]
    step = total // len(chords)
    out = [0.0] * total
    for n, chord in enumerate(chords):
        for i in range(step):
            env = min(1.0, i / 400.0, (step - i) / 400.0)
            v = sum(math.sin(2 * math.pi * f * i / RATE) for f in chord) / 3
            out[n * step + i] = 0.35 * env * v
    return out


KINDS = {
    "click": tone([(0, 320, (2000,), 0.7)], EFFECT),
    "chip": tone([(0, 500, (1400, 2100), 0.6), (700, 500, (1800, 2700), 0.6)], EFFECT),
    "deal": tone([(0, 900, (520, 610), 0.6)], EFFECT),
    "win": tone([(0, 600, (523,), 0.7), (580, 600, (659,), 0.7), (1160, 615, (784,), 0.7)], EFFECT),
    "lose": tone([(0, 880, (392,), 0.7), (880, 895, (262,), 0.7)], EFFECT),
    "tick": tone([(0, 480, (1000,), 0.7)], EFFECT),
    "voice": voice(EFFECT),
    "effect": tone([(0, 1200, (700,), 0.6)], EFFECT),
    "music": music(),
}


def write(name, samples, folder):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, name + ".wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))
        subprocess.run(["lame", "--quiet", "-m", "m", "-V", "5", wav,
                        os.path.join(folder, name + ".mp3")], check=True)


# The first rule whose pattern the symbol's name holds gives its kind.
KIND_RULES = [
    ("music", r"BGM|^EQM\d"),
    ("voice", r"_RS_|^OS\d|^BETE"),
    ("click", r"Btn|Button|Tab|ChipClick"),
    ("tick", r"_Time"),
    ("lose", r"Lose|^lose$"),
    ("win", r"Win|^win$|JP|Leopard|GoldDice|ROYAL|STRAIGHT|FLUSH|FOUR|FULL|THREE|PAIR|HIGH_CARD|Bonus"),
    ("chip", r"Chip|Bet|Exchange|Coin|Gift"),
    ("deal", r"Card|Dice|Curtain"),
]


def kind_of(name):
    for kind, pattern in KIND_RULES:
        if re.search(pattern, name):
            return kind
    return "effect"


# The lobby's own files, by the shell's sound player's folders, and their kinds.
LOBBY_FILES = {
    "Lobby/BGM": {"bgmlogin": "music", "bgmlobby": "music", "bgmWaitTable0": "music",
                  "bgmWaitTable1": "music"},
    "Lobby/SE": {"sdHallButton": "click", "bankclick": "click", "bankok": "win",
                 "bankcancel": "lose", "sdWelcome": "win", "sdMissionPrize": "win",
                 "coinharvest": "chip", "redenvelope": "chip", "sdRevInvite": "effect",
                 "sdFriend": "effect", "sdJoinWaitTable": "tick", "sdLeaveWaitTable": "tick",
                 "gg": "voice", "txf039": "voice", "txf040": "voice", "mjf011": "voice",
                 "ltf054": "voice", "lof002_hk": "voice", "mjm004": "voice"},
}


def write_lobby(root):
    for folder, files in LOBBY_FILES.items():
        out = os.path.join(root, folder)
        os.makedirs(out, exist_ok=True)
        for name, kind in files.items():
            write(kind, KINDS[kind], out)
            os.replace(os.path.join(out, kind + ".mp3"), os.path.join(out, name + ".mp3"))


if __name__ == "__main__":
    if len(sys.argv) > 2:
        write_lobby(sys.argv[2])
    packages = sys.argv[1]
    for source in sorted(os.listdir(packages)):
        if not source.endswith(".json"):
            continue
        path = os.path.join(packages, source)
        with open(path, encoding="utf-8") as f:
            package = json.load(f)
        sounds = {k: v for k, v in package.get("symbols", {}).items()
                  if v.get("kind") == "sound" and v.get("file") != "ding.mp3"}
        if not sounds:
            continue
        folder = os.path.join(packages, source[:-5])
        used = set()
        for name, symbol in sounds.items():
            symbol["file"] = kind_of(name) + ".mp3"
            used.add(kind_of(name))
        for kind in used:
            write(kind, KINDS[kind], folder)
        old = os.path.join(folder, "tone.mp3")
        if os.path.exists(old):
            os.remove(old)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(package, f, ensure_ascii=False, indent=1)
            f.write("\n")
