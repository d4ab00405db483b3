#!/usr/bin/env python3
"""Writes the seed files of the saved-game and configuration fuzzers.

Run from fuzz/: ./make_seeds.py. The RTF seeds are small hand-written files
and copies of the game's own help texts.
"""
import os


def num(n):
    return (" " if n >= 0 else "") + str(n) + " "


def saved_game(across, down, drawn=(), owners=None, current=1, spacing=25, left=10, top=10,
               names=("Ann", "Bob"), types=(0, 2), end="\r\n"):
    """A consistent saved game with the given lines drawn; owners maps box -> player."""
    owners = owners or {}
    boxes = across * down
    horizontal = (down + 1) * across
    vertical = (across + 1) * down
    lines = horizontal + vertical
    drawn = set(drawn)
    box_lines = [[0] * 4]
    for b in range(1, boxes + 1):
        r, c = (b - 1) // across, (b - 1) % across
        leftline = horizontal + c * down + r + 1
        box_lines.append([b, b + across, leftline, leftline + down])
    sides = [0] + [sum(1 for l in box_lines[b] if l in drawn) for b in range(1, boxes + 1)]
    own = [0] * (boxes + 1)
    for b in range(1, boxes + 1):
        if sides[b] == 4:
            own[b] = owners.get(b, 1)
    score = [0, own.count(1), own.count(2)]
    out = [num(spacing), num(spacing), num(across), num(down), num(current)]
    for p in (1, 2):
        out += [num([0, 0x123456, 0xFFFFFF][p]), names[p - 1], num(score[p]), num(types[p - 1])]
    out += [num(score[1] + score[2]), num(len(drawn)), num(left), num(left + across * spacing),
            num(top), num(top + down * spacing), num(boxes)]
    out += [num(0)] * 6
    for b in range(1, boxes + 1):
        out += [num(sides[b]), num(own[b])] + [num(x) for x in box_lines[b]]
    out += [num(horizontal), num(vertical), num(lines)]
    out += [num(0)] * 5
    for n in range(1, lines + 1):
        if n <= horizontal:
            r, c = (n - 1) // across, (n - 1) % across
            x, y = left + c * spacing, top + r * spacing
            a = n - across if r > 0 else 0
            b = n if r < down else 0
        else:
            k = n - horizontal - 1
            c, r = k // down, k % down
            x, y = left + c * spacing, top + r * spacing
            a = r * across + c if c > 0 else 0
            b = r * across + c + 1 if c < across else 0
        out += [num(n if n in drawn else 0), num(x), num(y), num(a), num(b)]
    return end.join(out) + end


def write(folder, name, text):
    with open(os.path.join("corpus", folder, name), "wb") as f:
        f.write(text.encode("latin-1") if isinstance(text, str) else text)


def main():
    g = "saved_game"
    write(g, "empty-1x1.ltk", saved_game(1, 1))
    write(g, "taken-1x1.ltk", saved_game(1, 1, drawn=(1, 2, 3, 4), owners={1: 2}, current=2))
    write(g, "three-sides-2x2.ltk", saved_game(2, 2, drawn=(1, 3, 7), types=(3, 1)))
    # 3 x 2: box 1 taken by player 2, line 15 between boxes 5 and 6.
    mid = saved_game(3, 2, drawn=(1, 4, 10, 12, 2, 15), owners={1: 2}, names=("Ann, the Bold", "Bob"), types=(0, 3))
    write(g, "mid-game-3x2.ltk", mid)
    write(g, "chains-4x3.ltk", saved_game(4, 3, drawn=(1, 2, 5, 6, 9, 10, 17, 21, 26), types=(2, 2)))
    write(g, "full-2x1.ltk", saved_game(2, 1, drawn=range(1, 8), owners={1: 1, 2: 2}, types=(1, 1)))
    write(g, "lf-only-2x2.ltk", saved_game(2, 2, drawn=(5, 6), end="\n"))
    write(g, "cr-only-2x2.ltk", saved_game(2, 2, drawn=(5, 6), end="\r"))
    write(g, "hires-2x2.ltk", saved_game(2, 2, spacing=375, left=300, top=200, types=(1, 3)))
    write(g, "truncated-3x2.ltk", mid[: len(mid) // 2])
    bad = mid.split("\r\n")
    bad[20 + 6 * 3] = num(1)  # box 3 claims a side it does not have
    write(g, "bad-sides-3x2.ltk", "\r\n".join(bad))
    write(g, "spacing-zero-1x1.ltk", " 0 " + saved_game(1, 1)[4:])
    write(g, "binary", bytes(range(256)))

    c = "configuration"
    default = [num(0), num(65280), num(255), num(16777215), num(10), num(10), num(0), "Vidudove", num(2),
               num(16777215), "Guardian", num(1), "True"]
    write(c, "default.cfg", "\r\n".join(default) + "\r\n")
    custom = [num(1), num(2), num(255), num(4), num(6), num(7), num(8), "Ann, the Bold", num(0), num(9),
              "Bob", num(3), "False"]
    write(c, "custom.cfg", "\r\n".join(custom) + "\r\n")
    write(c, "cr-only.cfg", "\r".join(custom) + "\r")
    write(c, "lf-no-last-end.cfg", "\n".join(default))
    write(c, "twelve-lines.cfg", "\r\n".join(default[:12]) + "\r\n")
    huge = list(default)
    huge[4], huge[5] = num(32767), num(-32768)
    write(c, "huge-boxes.cfg", "\r\n".join(huge) + "\r\n")
    write(c, "commas.cfg", ",".join(default[:7]) + "\r\nA\xe9\xff\r\n" + "\r\n".join(default[8:]) + "\r\n")
    write(c, "binary", bytes(range(255, -1, -1)))

    r = "rtf"
    for name in ("lattiko.rtf", "lttkhist.rtf"):
        with open(os.path.join("..", "data", name), "rb") as f:
            write(r, name, f.read())
    write(r, "formats.rtf", r"{\rtf1\ansi{\colortbl;\red255\green0\blue0;}\pard\qc\b Bold\b0\par"
                            r"\li720\fi-360\tx1440 \i italic\tab\ul under\ulnone\line\fs48\cf1 big red\par}")
    write(r, "escapes.rtf", r"{\rtf1 caf\'e9 \u8364? \uc2\u8212 xx \~\_\-\{\}\\ \emdash\bullet}")
    write(r, "skipped.rtf", r"{\rtf1{\*\unknown hidden}{\fonttbl{\f0 Arial;}}{\info{\title t}}shown\par}")
    write(r, "unbalanced.rtf", r"{\rtf1 {{{ open \b bold }}}}}} closed \'4")
    write(r, "not-rtf.txt", "plain text, not RTF\r\n")


if __name__ == "__main__":
    main()
