#!/usr/bin/env python3
"""Makes the game's wave files: the click of a handed-over turn and the
computer-win (SndC*), human-win (SndH*) and tie (SndT*) sounds.

Run from this folder: python3 make_sounds.py. Only the standard library is used.
"""
import math
import struct
import wave

RATE = 22050


def tone(freq, seconds, volume=0.5, shape="sine", fade=0.02):
    """One note with a short fade in and out, as a list of floats."""
    count = int(RATE * seconds)
    fade_count = max(1, int(RATE * fade))
    samples = []
    for n in range(count):
        t = n / RATE
        phase = (freq * t) % 1.0
        if shape == "square":
            value = 1.0 if phase < 0.5 else -1.0
            value *= 0.6
        elif shape == "triangle":
            value = 4.0 * abs(phase - 0.5) - 1.0
        else:
            value = math.sin(2.0 * math.pi * phase)
        envelope = min(1.0, n / fade_count, (count - n) / fade_count)
        samples.append(value * volume * envelope)
    return samples


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def sequence(notes, shape="sine", volume=0.5, gap=0.02):
    out = []
    for freq, seconds in notes:
        out += tone(freq, seconds, volume, shape) if freq > 0 else silence(seconds)
        out += silence(gap)
    return out


def write(name, samples):
    with wave.open(name, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples)
        f.writeframes(frames)


def click():
    # A short wooden tick: a high tone that dies away quickly.
    count = int(RATE * 0.04)
    return [math.sin(2 * math.pi * 1800 * n / RATE) * math.exp(-n / (RATE * 0.006)) * 0.8 for n in range(count)]


C4, D4, E4, F4, G4, A4, B4 = 261.63, 293.66, 329.63, 349.23, 392.00, 440.00, 493.88
C5, E5, G5, C6 = 523.25, 659.25, 783.99, 1046.50

SOUNDS = {
    "SndClick.wav": click(),
    # The computer won: mechanical, falling.
    "SndC1.wav": sequence([(G4, 0.18), (E4, 0.18), (C4, 0.18), (0, 0.05), (C4 / 2, 0.5)], "square", 0.35),
    "SndC2.wav": sequence([(A4, 0.12), (A4, 0.12), (F4, 0.12), (F4, 0.12), (D4, 0.25), (D4 / 2, 0.6)], "square", 0.35),
    # The person won: bright, rising.
    "SndH1.wav": sequence([(C5, 0.14), (E5, 0.14), (G5, 0.14), (C6, 0.5)], "triangle", 0.6),
    "SndH2.wav": sequence([(G4, 0.12), (C5, 0.12), (E5, 0.12), (G5, 0.2), (E5, 0.12), (G5, 0.6)], "triangle", 0.6),
    # A draw: level, even.
    "SndT1.wav": sequence([(E4, 0.3), (E4, 0.3), (E4, 0.5)], "sine", 0.5),
    "SndT2.wav": sequence([(D4, 0.25), (A4, 0.25), (D4, 0.25), (A4, 0.5)], "sine", 0.5),
}

if __name__ == "__main__":
    for file_name, data in SOUNDS.items():
        write(file_name, data)
        print(file_name, len(data), "samples")
