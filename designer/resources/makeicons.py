#!/usr/bin/env python3
"""Draws the designer's 48 x 48 tool icons: a rounded tile in the group's colour with a
short caption in a 3 x 5 pixel font. Run it to make designer/resources/icons/ again.
File names on disk are ASCII; kestrune.qrc gives the curve, undo and redo icons the
resource names the forms use."""
import os
import struct
import zlib

FONT = {
    'A': "010101111101101", 'B': "110101110101110", 'C': "011100100100011", 'D': "110101101101110",
    'E': "111100110100111", 'F': "111100110100100", 'G': "011100101101011", 'H': "101101111101101",
    'I': "111010010010111", 'J': "001001001101010", 'K': "101101110101101", 'L': "100100100100111",
    'M': "101111111101101", 'N': "110101101101101", 'O': "010101101101010", 'P': "110101110100100",
    'Q': "010101101110011", 'R': "110101110101101", 'S': "011100010001110", 'T': "111010010010010",
    'U': "101101101101111", 'V': "101101101101010", 'W': "101101111111101", 'X': "101101010101101",
    'Y': "101101010010010", 'Z': "111001010100111", '0': "111101101101111", '1': "010110010010111",
    '2': "110001010100111", '3': "110001010001110", '4': "101101111001001", '5': "111100110001110",
    '6': "011100111101111", '7': "111001010010010", '8': "111101111101111", '9': "111101111001110",
    '+': "000010111010000", '-': "000000111000000", '%': "101001010100101", '<': "001010100010001",
    '>': "100010001010100", '|': "010010010010010", '=': "000111000111000",
}

GROUPS = {
    'touch': (52, 120, 200), 'display': (46, 150, 90), 'media': (170, 90, 160),
    'edit': (90, 90, 100), 'view': (200, 130, 40), 'lock': (190, 60, 60),
}

ICONS = [
    ("button.png", "BTN", 'touch'), ("number.png", "NUM", 'display'), ("clock.png", "CLK", 'display'),
    ("Gif.png", "GIF", 'media'), ("Slider.png", "SLD", 'touch'), ("pngNumber.png", "PN", 'display'),
    ("RTC.png", "RTC", 'display'), ("QRCode.png", "QR", 'display'), ("Progress.png", "PRG", 'display'),
    ("WAV.png", "WAV", 'media'), ("VarAdj.png", "ADJ", 'touch'), ("Keypad.png", "KPD", 'touch'),
    ("KBK.png", "KEY", 'touch'), ("Icon.png", "ICO", 'display'), ("RTouch.png", "RT", 'touch'),
    ("rProgress.png", "RP", 'display'), ("Label.png", "TXT", 'display'), ("TextRoll.png", "ROL", 'display'),
    ("SlideMenu.png", "MNU", 'touch'), ("EnKeyB.png", "EN", 'touch'), ("gbk.png", "CN", 'touch'),
    ("BatVarAdj.png", "BAT", 'touch'), ("curve.png", "CRV", 'display'), ("box.png", "POP", 'touch'),
    ("encoder.png", "ENC", 'touch'), ("Timer.png", "TMR", 'display'), ("Video.png", "VID", 'media'),
    ("autoVar.png", "AV", 'display'), ("needle.png", "NDL", 'display'), ("Zommin.png", "+", 'view'),
    ("Zommout.png", "-", 'view'), ("org.png", "1", 'view'), ("copy.png", "CPY", 'edit'),
    ("paste.png", "PST", 'edit'), ("Delete-1.png", "DEL", 'lock'), ("L_Align.png", "|<", 'edit'),
    ("R_Align.png", ">|", 'edit'), ("T_Align.png", "T", 'edit'), ("B_Align.png", "B", 'edit'),
    ("W_Align.png", "W", 'edit'), ("H_Align.png", "H", 'edit'), ("W_H_Align.png", "WH", 'edit'),
    ("H_Layout.png", "|||", 'edit'), ("V_Layout.png", "=", 'edit'), ("clone.png", "CLN", 'edit'),
    ("Label2.png", "ST", 'display'), ("Lock.png", "LCK", 'lock'), ("Unlock.png", "UNL", 'lock'),
    ("20250904.png", "XPM", 'touch'), ("undo.png", "<", 'view'), ("redo.png", ">", 'view'),
    ("bitIcon.png", "BIT", 'display'), ("camera.png", "CAM", 'media'),
    ("logo.png", "KES", 'touch'),
]

# Resource names the forms use where they differ from the file name.
ALIASES = {"curve.png": "折线图.png", "undo.png": "上一步.png", "redo.png": "下一步.png"}

SIZE = 48


def png(pixels):
    raw = b''.join(b'\x00' + bytes(row) for row in pixels)
    def chunk(tag, data):
        c = tag + data
        return struct.pack('>I', len(data)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def draw(caption, colour):
    rows = [[0] * (SIZE * 4) for _ in range(SIZE)]
    def put(x, y, rgba):
        rows[y][x * 4:x * 4 + 4] = list(rgba)
    radius = 8
    for y in range(2, SIZE - 2):
        for x in range(2, SIZE - 2):
            cx = min(max(x, 2 + radius), SIZE - 3 - radius)
            cy = min(max(y, 2 + radius), SIZE - 3 - radius)
            if (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius:
                shade = 1.0 - 0.25 * y / SIZE
                put(x, y, (int(colour[0] * shade), int(colour[1] * shade), int(colour[2] * shade), 255))
    scale = 4 if len(caption) <= 2 else 3
    width = len(caption) * 4 * scale - scale
    x0 = (SIZE - width) // 2
    y0 = (SIZE - 5 * scale) // 2
    for i, ch in enumerate(caption):
        bits = FONT[ch]
        for r in range(5):
            for c in range(3):
                if bits[r * 3 + c] == '1':
                    for dy in range(scale):
                        for dx in range(scale):
                            put(x0 + (i * 4 + c) * scale + dx, y0 + r * scale + dy, (255, 255, 255, 255))
    return rows


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'icons')
    os.makedirs(folder, exist_ok=True)
    for name, caption, group in ICONS:
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(png(draw(caption, GROUPS[group])))
    with open(os.path.join(os.path.dirname(folder), 'kestrune.qrc'), 'w', encoding='utf-8') as f:
        f.write('<RCC>\n    <qresource prefix="/img/Icon48_48">\n')
        for name, _, _ in ICONS:
            f.write('        <file alias="%s">icons/%s</file>\n' % (ALIASES.get(name, name), name))
        f.write('    </qresource>\n</RCC>\n')
    print(len(ICONS), 'icons')


if __name__ == '__main__':
    main()
