#!/usr/bin/env python3
"""Makes the designer's built-in pinyin table (pinyintable.bin beside this script), the
72,784 bytes that a flash image carries for the module's Chinese keyboard.

The readings come from the Unicode Han database as Debian's unicode-data package installs
it (/usr/share/unicode/Unihan_*.txt.bz2; apt-get install unicode-data); the GBK codes come
from iconv. Run it by hand and commit the table it writes:

    python3 designer/resources/pinyin/makepinyintable.py [--unihan DIR] [--output FILE]

Layout of the table:
    0 ..          16-byte syllable records in alphabetical order (at most 420), then the
                  record "bd" (punctuation and full-width symbols) and the end record
                  (six 0x1F, one 0x7F, four 0xFF, five 0); zero up to byte 8,191.
                  Record: bytes 0-6 the syllable (lower case, zero padded), 7-8 big-endian
                  index of its first candidate in two-byte units from the table's start,
                  9-10 big-endian candidate count, 11-15 zero.
    8,192 ..      32,292 two-byte candidate slots (GBK, lead byte first); the runs of the
                  records follow one another from index 4,096; slots past the last run are 0.
    72,776        0xFF, then seven zero bytes.

A character's readings are all those the database gives (kMandarin, kHanyuPinlu,
kXHC1983, kTGHZ2013, kHanyuPinyin), without tones, u-umlaut written v. Within a syllable
the candidates are ordered: readings of today's usage (all sources but kHanyuPinyin) of
GB2312 characters, then the other readings of today, then the historical ones; within
these GB2312 level 1, then level 2, then the rest of GBK; then more frequent in the
kHanyuPinlu counts for that reading first; then kFrequency; then GBK code.
"""
import argparse
import bz2
import collections
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

TABLE_SIZE = 72784
RECORD_SIZE = 16
MAX_SYLLABLES = 420
CANDIDATES_AT = 8192
CANDIDATE_SLOTS = 32292
END_MARK_AT = 72776
END_RECORD = bytes([0x1F] * 6 + [0x7F] + [0xFF] * 4 + [0] * 5)
SYMBOL_KEY = 'bd'

CURRENT_SOURCES = ('kMandarin', 'kHanyuPinlu', 'kXHC1983', 'kTGHZ2013')
HISTORICAL_SOURCES = ('kHanyuPinyin',)

# The "bd" record: GBK's punctuation and symbol row A1, the full-width ASCII of row A3, the
# numbering signs of row A2, the vertical punctuation forms A6E0-A6F5 and the marks
# A840-A848 (tone marks, dashes, two-dot leader, reversed prime, care-of, degree F).
SYMBOL_RANGES = [(0xA1, 0xA1, 0xFE), (0xA3, 0xA1, 0xFE), (0xA2, 0xA1, 0xFE), (0xA6, 0xE0, 0xF5),
                 (0xA8, 0x40, 0x48)]


def fail(text):
    sys.exit('makepinyintable: ' + text)


def read_unihan(folder, name):
    path = os.path.join(folder, 'Unihan_%s.txt.bz2' % name)
    if not os.path.exists(path):
        fail('%s is missing (apt-get install unicode-data)' % path)
    fields = collections.defaultdict(dict)
    with bz2.open(path, 'rt', encoding='utf-8') as f:
        for line in f:
            if not line.startswith('U+'):
                continue
            parts = line.rstrip('\n').split('\t', 2)
            if len(parts) == 3:
                fields[int(parts[0][2:], 16)][parts[1]] = parts[2]
    return fields


def toneless(reading):
    for umlaut in 'üǖǘǚǜ':
        reading = reading.replace(umlaut, 'v')
    reading = unicodedata.normalize('NFD', reading)
    return ''.join(c for c in reading if not unicodedata.combining(c)).lower()


def readings_of(fields, sources):
    """Toneless syllable -> usage count (kHanyuPinlu's, 0 where it gives none)."""
    out = {}
    for source in sources:
        for token in fields.get(source, '').split():
            count = 0
            m = re.match(r'^(.*)\((\d+)\)$', token)
            if m:
                token, count = m.group(1), int(m.group(2))
            if ':' in token:
                token = token.split(':', 1)[1]
            for reading in token.split(','):
                syllable = toneless(reading)
                if not re.fullmatch(r'[a-z]{1,6}', syllable):
                    fail('unexpected reading %r' % reading)
                out[syllable] = out.get(syllable, 0) + count
    return out


def gbk_codes(chars):
    """GBK bytes of each character through iconv; None where GBK has no two-byte code."""
    text = ''.join(c + '\n' for c in chars).encode('utf-8')
    try:
        done = subprocess.run(['iconv', '-c', '-f', 'UTF-8', '-t', 'GBK'], input=text,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    except OSError as e:
        fail('cannot run iconv: %s' % e)
    lines = done.stdout.split(b'\n')[:-1]
    if len(lines) != len(chars):
        fail('iconv gave %d lines for %d characters' % (len(lines), len(chars)))
    return [b if len(b) == 2 and b[0] >= 0x81 else None for b in lines]


def symbol_codes():
    """The codes of SYMBOL_RANGES that iconv reads as one GBK character."""
    kept = []
    for lead, first, last in SYMBOL_RANGES:
        for trail in range(first, last + 1):
            code = bytes([lead, trail])
            done = subprocess.run(['iconv', '-f', 'GBK', '-t', 'UTF-8'], input=code,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            if done.returncode == 0 and len(done.stdout.decode('utf-8')) == 1:
                kept.append(code)
    return kept


def gb2312_level(code):
    lead, trail = code[0], code[1]
    if 0xA1 <= trail <= 0xFE and 0xB0 <= lead <= 0xD7:
        return 1
    if 0xA1 <= trail <= 0xFE and 0xD8 <= lead <= 0xF7:
        return 2
    return 3


def build_runs(readings, dictionary):
    chars = sorted(readings)
    codes = gbk_codes([chr(cp) for cp in chars])
    runs = collections.defaultdict(list)
    for cp, code in zip(chars, codes):
        if code is None:
            continue
        fields = readings[cp]
        current = readings_of(fields, CURRENT_SOURCES)
        every = dict(current)
        for syllable in readings_of(fields, HISTORICAL_SOURCES):
            every.setdefault(syllable, 0)
        level = gb2312_level(code)
        frequency = int(dictionary.get(cp, {}).get('kFrequency', '6'))
        for syllable, count in every.items():
            today = syllable in current
            key = (0 if today and level < 3 else 1, 0 if today else 1, level, -count, frequency, code)
            runs[syllable].append((key, code))
    return {s: [code for _, code in sorted(entries)] for s, entries in runs.items()}


def make_table(runs, symbols):
    syllables = sorted(runs)
    if len(syllables) > MAX_SYLLABLES:
        fail('%d syllables, the table holds %d' % (len(syllables), MAX_SYLLABLES))
    total = sum(len(runs[s]) for s in syllables) + len(symbols)
    if total > CANDIDATE_SLOTS:
        fail('%d candidates, the table holds %d' % (total, CANDIDATE_SLOTS))
    table = bytearray(TABLE_SIZE)
    index = CANDIDATES_AT // 2
    at = 0
    for syllable, codes in [(s, runs[s]) for s in syllables] + [(SYMBOL_KEY, symbols)]:
        record = syllable.encode('ascii').ljust(7, b'\0') + index.to_bytes(2, 'big') \
            + len(codes).to_bytes(2, 'big') + bytes(5)
        table[at:at + RECORD_SIZE] = record
        at += RECORD_SIZE
        table[index * 2:index * 2 + len(codes) * 2] = b''.join(codes)
        index += len(codes)
    table[at:at + RECORD_SIZE] = END_RECORD
    table[END_MARK_AT] = 0xFF
    assert len(table) == TABLE_SIZE
    return bytes(table), len(syllables), total


def write_atomically(path, data):
    folder = os.path.dirname(os.path.abspath(path))
    fd, tmp = tempfile.mkstemp(dir=folder, prefix='.pinyin')
    with os.fdopen(fd, 'wb') as f:
        f.write(data)
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description='Makes the built-in pinyin table.')
    parser.add_argument('--unihan', default='/usr/share/unicode', help='folder of Unihan_*.txt.bz2')
    parser.add_argument('--output', default=os.path.join(here, 'pinyintable.bin'))
    args = parser.parse_args()

    readings = read_unihan(args.unihan, 'Readings')
    dictionary = read_unihan(args.unihan, 'DictionaryLikeData')
    sources = CURRENT_SOURCES + HISTORICAL_SOURCES
    readings = {cp: f for cp, f in readings.items() if any(s in f for s in sources)}
    runs = build_runs(readings, dictionary)
    symbols = symbol_codes()
    table, syllable_count, total = make_table(runs, symbols)
    write_atomically(args.output, table)
    print('%s: %d syllables and "%s", %d candidates (%d symbols), %d slots left zero'
          % (args.output, syllable_count, SYMBOL_KEY, total, len(symbols), CANDIDATE_SLOTS - total))


if __name__ == '__main__':
    main()
