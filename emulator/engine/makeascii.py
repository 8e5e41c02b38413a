#!/usr/bin/env python3
"""Writes builtinascii12.cpp, builtinascii16.cpp, builtinascii24.cpp and
builtinascii32.cpp, the engine's built-in ASCII glyph tables, from the
public-domain "Misc Fixed" bitmap fonts of Debian's xfonts-base package
(/usr/share/fonts/X11/misc; their COPYRIGHT property reads "Public domain font.  Share
and enjoy.").

    python3 emulator/engine/makeascii.py [font folder]

Cells and sources: 6 x 12 from 6x12, 8 x 16 from 8x13, 12 x 24 from 10x20, 16 x 32 from
8x13 with every pixel doubled. A glyph is placed on its font's baseline, the font's cell
centred in the engine's cell. Rows are ceil(width / 8) bytes, the leftmost pixel in the
most significant bit of the first byte; 95 glyphs, 0x20 to 0x7E, per table.
"""

import gzip
import os
import struct
import sys

PCF_ACCELERATORS = 1 << 1
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_COMPRESSED_METRICS = 0x100


class PcfFont:
    def __init__(self, path):
        with gzip.open(path, 'rb') as f:
            self.data = f.read()
        if self.data[:4] != b'\x01fcp':
            raise ValueError(path + ' is not a PCF font')
        count = struct.unpack_from('<i', self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            kind, fmt, size, offset = struct.unpack_from('<iiii', self.data, 8 + 16 * i)
            self.tables[kind] = (fmt, size, offset)
        self._read_accelerators()
        self._read_metrics()
        self._read_bitmaps()
        self._read_encodings()

    def _table(self, kind):
        fmt, _size, offset = self.tables[kind]
        own = struct.unpack_from('<i', self.data, offset)[0]
        endian = '>' if own & 4 else '<'
        return own, endian, offset + 4

    def _read_accelerators(self):
        kind = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in self.tables else PCF_ACCELERATORS
        _fmt, e, at = self._table(kind)
        self.ascent, self.descent = struct.unpack_from(e + 'ii', self.data, at + 8)

    def _read_metrics(self):
        fmt, e, at = self._table(PCF_METRICS)
        self.metrics = []
        if fmt & PCF_COMPRESSED_METRICS:
            count = struct.unpack_from(e + 'h', self.data, at)[0]
            at += 2
            for i in range(count):
                lsb, rsb, width, asc, desc = (b - 0x80 for b in self.data[at + 5 * i: at + 5 * i + 5])
                self.metrics.append((lsb, rsb, width, asc, desc))
        else:
            count = struct.unpack_from(e + 'i', self.data, at)[0]
            at += 4
            for i in range(count):
                self.metrics.append(struct.unpack_from(e + 'hhhhh', self.data, at + 12 * i))

    def _read_bitmaps(self):
        fmt, e, at = self._table(PCF_BITMAPS)
        count = struct.unpack_from(e + 'i', self.data, at)[0]
        self.offsets = struct.unpack_from(e + '%di' % count, self.data, at + 4)
        self.bitmap_start = at + 4 + 4 * count + 16
        self.row_pad = 1 << (fmt & 3)
        self.msb_bit_first = bool(fmt & 8)
        self.msb_byte_first = bool(fmt & 4)
        self.scan_unit = 1 << ((fmt >> 4) & 3)

    def _read_encodings(self):
        _fmt, e, at = self._table(PCF_BDF_ENCODINGS)
        min2, max2, min1, max1, _default = struct.unpack_from(e + 'hhhhh', self.data, at)
        self.enc = (min2, max2, min1, max1)
        per_row = max2 - min2 + 1
        rows = max1 - min1 + 1
        self.indices = struct.unpack_from(e + '%dh' % (per_row * rows), self.data, at + 10)

    def glyph_index(self, code):
        min2, max2, min1, _max1 = self.enc
        byte1, byte2 = code >> 8, code & 0xFF
        if byte2 < min2 or byte2 > max2 or byte1 < min1:
            return -1
        index = self.indices[(byte1 - min1) * (max2 - min2 + 1) + byte2 - min2]
        return -1 if index == 0xFFFF or index < 0 else index

    def pixels(self, code):
        """Set pixels of a character as (x, y) in a cell of the font's ascent + descent rows,
        x from the glyph origin."""
        index = self.glyph_index(code)
        if index < 0:
            return set()
        lsb, rsb, _width, asc, desc = self.metrics[index]
        width, height = rsb - lsb, asc + desc
        row_bytes = ((width + 7) // 8 + self.row_pad - 1) // self.row_pad * self.row_pad
        start = self.bitmap_start + self.offsets[index]
        result = set()
        for row in range(height):
            raw = bytearray(self.data[start + row * row_bytes: start + (row + 1) * row_bytes])
            if self.msb_byte_first != self.msb_bit_first and self.scan_unit > 1:
                for u in range(0, len(raw), self.scan_unit):
                    raw[u:u + self.scan_unit] = raw[u:u + self.scan_unit][::-1]
            for col in range(width):
                byte = raw[col // 8]
                bit = (byte >> (7 - col % 8)) & 1 if self.msb_bit_first else (byte >> (col % 8)) & 1
                if bit:
                    result.add((lsb + col, self.ascent - asc + row))
        return result


def table(font, cell_width, cell_height, scale):
    src_w = max(m[2] for m in font.metrics) * scale
    src_h = (font.ascent + font.descent) * scale
    left = (cell_width - src_w) // 2
    top = (cell_height - src_h) // 2
    row_bytes = (cell_width + 7) // 8
    glyphs = []
    for code in range(0x20, 0x7F):
        rows = [[0] * row_bytes for _ in range(cell_height)]
        for x, y in font.pixels(code):
            for dx in range(scale):
                for dy in range(scale):
                    cx, cy = left + x * scale + dx, top + y * scale + dy
                    if 0 <= cx < cell_width and 0 <= cy < cell_height:
                        rows[cy][cx // 8] |= 0x80 >> (cx % 8)
        glyphs.append([b for row in rows for b in row])
    return glyphs


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/fonts/X11/misc'
    sizes = [(12, '6x12', 1), (16, '8x13', 1), (24, '10x20', 1), (32, '8x13', 2)]
    here = os.path.dirname(os.path.abspath(__file__))
    for size, name, scale in sizes:
        font = PcfFont(os.path.join(folder, name + '.pcf.gz'))
        glyphs = table(font, size // 2, size, scale)
        total = sum(len(g) for g in glyphs)
        out = ['// Generated by emulator/engine/makeascii.py from the public-domain "Misc Fixed"',
               '// bitmap font %s of xfonts-base%s; do not edit by hand.' % (name, ' (pixels doubled)' if scale > 1 else ''),
               '',
               '#include "emulator/engine/builtinascii.h"',
               '',
               'namespace vimbrel {',
               '',
               '// %d x %d cells' % (size // 2, size),
               'const quint8 kBuiltinAscii%d[%d] = {' % (size, total)]
        for code, g in zip(range(0x20, 0x7F), glyphs):
            out.append('    // 0x%02X' % code)
            for i in range(0, len(g), 16):
                out.append('    ' + ', '.join('0x%02X' % b for b in g[i:i + 16]) + ',')
        out += ['};', '', '}  // namespace vimbrel']
        with open(os.path.join(here, 'builtinascii%d.cpp' % size), 'w') as f:
            f.write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
