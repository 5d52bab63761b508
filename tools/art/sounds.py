"""Short, soft synthesised sounds: 16-bit PCM, 44.1 kHz, mono, under resources/sounds/."""

import io
import math
import random
import struct
import wave

RATE = 44100


def tone(freq, dur, amp=1.0, decay=8.0, attack=0.005, partials=((1, 1.0),), glide=None):
    """A bell-like tone; glide is the frequency at the end (linear sweep)."""
    n = int(dur * RATE)
    out = [0.0] * n
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq if glide is None else freq + (glide - freq) * (t / dur)
        env = min(1.0, t / attack) * math.exp(-decay * t)
        v = 0.0
        for k, (mult, a) in enumerate(partials):
            phase[k] += 2 * math.pi * f * mult / RATE
            v += a * math.sin(phase[k])
        out[i] = amp * env * v
    return out


def noise(dur, amp=1.0, decay=30.0, smooth=0.2, seed=1):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out, y = [0.0] * n, 0.0
    for i in range(n):
        t = i / RATE
        y += smooth * (rnd.uniform(-1, 1) - y)  # one-pole low-pass: a soft hiss
        out[i] = amp * y * math.exp(-decay * t) * min(1.0, t / 0.002)
    return out


def mix(length, *items):
    """items: (start seconds, samples)."""
    out = [0.0] * int(length * RATE)
    for start, s in items:
        o = int(start * RATE)
        for i, v in enumerate(s):
            if o + i < len(out):
                out[o + i] += v
    return out


def wav(samples, peak=0.45):
    m = max(1e-9, max(abs(v) for v in samples))
    fade = int(0.004 * RATE)
    n = len(samples)
    frames = bytearray()
    for i, v in enumerate(samples):
        g = min(1.0, (n - 1 - i) / fade) if fade else 1.0
        frames += struct.pack("<h", int(max(-1, min(1, v / m * peak * g)) * 32767))
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return buf.getvalue()


BELL = ((1, 1.0), (2, 0.35), (3, 0.12))
SOFT = ((1, 1.0), (2, 0.15))


def build(out):
    s = {}
    # a soft pop
    s["tap"] = tone(900, 0.09, decay=40, partials=SOFT, glide=620)
    # two little munches
    s["eat"] = mix(0.42, (0, noise(0.12, decay=28, smooth=0.08, seed=2)), (0.0, tone(260, 0.1, 0.5, 30, glide=200)),
                   (0.2, noise(0.12, decay=28, smooth=0.08, seed=3)), (0.2, tone(280, 0.1, 0.5, 30, glide=210)))
    # evolution build-up: a rising shimmer for the three seconds before the change
    dur = 3.0
    rise = []
    for i, base in enumerate((330, 495, 660)):
        rise.append((0, tone(base, dur, 0.5, decay=0.0, attack=2.4, partials=SOFT, glide=base * 2.6)))
    sparkle = [(0.3 + k * 0.2, tone(1400 + 90 * k, 0.25, 0.25, 18, partials=BELL)) for k in range(13)]
    build_up = mix(dur, *rise, *sparkle)
    for i in range(len(build_up)):  # gentle tremolo
        build_up[i] *= 0.75 + 0.25 * math.sin(2 * math.pi * 6 * i / RATE)
    s["evolve_charge"] = build_up
    # evolution change: a bright chime arpeggio
    notes = (523.25, 659.25, 783.99, 1046.5, 1318.5)
    s["evolve"] = mix(1.8, *[(k * 0.09, tone(f, 1.4, 1.0, 3.0, partials=BELL)) for k, f in enumerate(notes)],
                      (0, noise(0.6, 0.15, decay=5, smooth=0.6, seed=4)))
    # buy: two bright coins
    s["buy"] = mix(0.5, (0, tone(1318.5, 0.3, 1.0, 14, partials=BELL)), (0.08, tone(1760, 0.4, 1.0, 10, partials=BELL)))
    # sell: the same coins going down
    s["sell"] = mix(0.5, (0, tone(1568, 0.3, 1.0, 14, partials=BELL)), (0.09, tone(1174.7, 0.4, 1.0, 10, partials=BELL)))
    # loot: a small happy fanfare
    s["loot"] = mix(1.0, (0, tone(523.25, 0.2, 0.8, 12, partials=BELL)), (0.1, tone(659.25, 0.2, 0.8, 12, partials=BELL)),
                    (0.2, tone(783.99, 0.2, 0.8, 12, partials=BELL)), (0.32, tone(1046.5, 0.65, 1.0, 5, partials=BELL)))
    # shutter: two soft clicks
    s["shutter"] = mix(0.2, (0, noise(0.05, 1.0, decay=90, smooth=0.5, seed=5)), (0.0, tone(1800, 0.02, 0.3, 200)),
                       (0.07, noise(0.06, 0.8, decay=70, smooth=0.35, seed=6)))
    # pouring: a string of little bubbles
    rnd = random.Random(7)
    bubbles = []
    t = 0.0
    while t < 1.3:
        f = rnd.uniform(500, 900)
        bubbles.append((t, tone(f, 0.07, rnd.uniform(0.4, 0.8), 45, partials=SOFT, glide=f * 1.8)))
        t += rnd.uniform(0.04, 0.11)
    s["pour"] = mix(1.45, *bubbles, (0, noise(1.4, 0.25, decay=1.5, smooth=0.05, seed=8)))
    for name, samples in s.items():
        out.binary(f"sounds/{name}.wav", wav(samples))
