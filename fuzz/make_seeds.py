#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into corpus/<target>/seed_*.

Seeds are small, well-formed inputs that lead each reader into its main paths. The
inputs found by fuzzing that once crashed a reader are kept beside them as crash_*; this
script never touches those. Run it from any folder: python3 fuzz/make_seeds.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = {}


def seed(target, name, data):
    if isinstance(data, str):
        data = data.encode('utf-8')
    SEEDS.setdefault(target, []).append((name, data))


# Page files: a BOM, a header line and widget records; a GBK one; an empty one.
PAGE = ('\ufeffPage:back.png,0x0001,,0,,0,,0,;;;Disable;0;0;Yes;\r\n'
        'label_1:x=10;y=20;w=100;h=30;text=hello;\r\n'
        'number_2:x=0;y=0;w=50;h=20;\r\n  continued;\r\n')
seed('page_file', 'utf8', PAGE)
seed('page_file', 'gbk', b'Page:a\r\nlabel_1:text=\xd6\xd0\xce\xc4;\r\n')
seed('page_file', 'empty', b'')


def rotate_nibbles_left(text):
    n = len(text)
    return bytes(((text[i] & 0x0F) << 4) | (text[(i + 1) % n] >> 4) for i in range(n))


def packed(text):
    body = text.encode('utf-8')
    head = b'KP' + struct.pack('<III', 0x5E17A9C3, len(body), 0) + b'\r\n'
    return head + rotate_nibbles_left(body)  # the harness writes the check word


seed('packed_page_file', 'page', packed(PAGE))
seed('packed_page_file', 'short_length', packed('Page:0123456\r\n')[:6] + struct.pack('<I', 3)
     + packed('Page:0123456\r\n')[10:])

seed('page_lines', 'header', 'Page:a,0x0001,b,0x0002,c,0x0003,d,0x0004,;;;Enable;4a8;-20;Yes;\n')
seed('page_lines', 'info', '3:back.png,Main,RGBColor(10,20,30)\n12:RGBColor(1,2,3),,\n')
seed('page_lines', 'odd', 'Page:,0x12345,,,,,,,;;;;99999999999;1;;\n:\n,,,\n')

INI = ['[INFO]', 'UserID: 0x5E17A9C3', 'UserVer: V3.20', 'SupplierID: 0x5E17A9C3', 'SupplierVer: V3.20',
       'Baudrate: 4', 'EOCheck: 0', 'Modbus: 0', 'NoFeedBack: 0', 'NoCRC: 0', 'StartByte: 0x5A,0xA5',
       'DevAddr: 0x01', 'DevNum: 1', '305Type: 3', 'XSIZE: 800', 'YSIZE: 480', 'VBPD: 20', 'VFPD: 12',
       'VSPW: 3', 'HBPD: 140', 'HFPD: 160', 'HSPW: 20', 'PCLKRISING: 1', 'HSYNCPolarity: 1',
       'VSYNCPolarity: 1', 'DEPolarity: 1', 'RGBSequence: 0', 'ColorDepth: 0', 'Rotate: 0', 'FlashType: 0',
       'FlashSize: 3', 'AutoBL: 0', 'BLON:63', 'BLSP:20', 'KPTM:5', 'KeyBeep: 0', 'InitVar: 1',
       'StartPage:0', 'Volume:10', 'GBKCode: 1', 'PIMGZip: 0', 'NDLDType:0', 'LanguageNum:1',
       'ByteSwap: 0', 'GeData:50', 'aRGB_Png: 1', 'Compilation_Time_Index: 0',
       'compileDateTime:2024-05-01 10:00:00', '[INFO]']
seed('project_settings', 'defaults', '\ufeff' + '\r\n'.join(INI) + '\r\n')
seed('project_settings', 'newer', 'SupplierVer: V3.50 // comment\nRotate: 9\n305Type: 5\nXSIZE: -1\n')


def modbus_row(function, flag, description='d', reg='0x0010'):
    return ('0xA5,0x01,' + function + ',' + reg + ',0x0002,0x0000,0x0064,0x03,0x00,0x0000,0x00;'
            + flag + ';' + description)


seed('modbus_command_list', 'rows', '\r\n'.join([modbus_row('0x03', '0'), modbus_row('0x04', '1'),
                                                  modbus_row('0x10', '0', 'pump', '0x1234'),
                                                  modbus_row('0x07', '0')]) + '\r\n')
seed('modbus_command_list', 'no_flag', '0xA5,0x01,0x03,0x0001,0x0001,0x0000,0x0064,0x01,0x00,0x0000,0x00\n')

seed('csv_readers', 'rows', '\ufeff1,alpha,beta\r\n2,"quoted, text",x\r\n\r\n65535,last\r\n')
seed('csv_readers', 'gbk', b'1,\xd6\xd0\n2,\xce\xc4\n')
seed('csv_readers', 'numbers', '0x10,a\n-5,b\n99999999999,c\nabc,d\n')


def font_header(tag, width, height, start, end, pixel_format, widths=None):
    widths = widths if widths is not None else bytes([width]) * 95
    return tag + bytes([width, height]) + struct.pack('<HH', start, end) + bytes([pixel_format]) + widths


ascii_font = font_header(b'AS', 8, 16, 0x20, 0x7E, 0) + bytes(range(256)) * 6
gb_font = font_header(b'GB', 16, 16, 0xB0A1, 0xB0FE, 0) + bytes(32 * 94)
un_font = font_header(b'un', 16, 16, 0x4E00, 0x4E03, 2) + (bytes([12]) + bytes(128)) * 4
string_font = b'SS' + bytes([8, 8]) + struct.pack('<H', 2) + b'UN' + bytes([0]) \
    + struct.pack('<HH', 0x41, 0x42) + (bytes([8]) + bytes(8)) * 2
seed('font_file', 'ascii', ascii_font)
seed('font_file', 'gb2312', gb_font)
seed('font_file', 'unicode_width', un_font)
seed('font_file', 'string', string_font)
seed('font_file', 'argb4444', font_header(b'GK', 4, 4, 0x8140, 0x8141, 4) + bytes(range(200)))


def with_text(text, font):
    body = text.encode('utf-8')
    return bytes([len(body)]) + body + font


seed('font_render', 'ascii', with_text('Hello 123', ascii_font))
seed('font_render', 'gb2312', with_text('\u554a\u963f', gb_font))
seed('font_render', 'unicode', with_text('\u4e00\u4e01x', un_font))
seed('font_render', 'string', with_text('AB', string_font))
seed('font_render', 'truetype', with_text('Ab', font_header(b'TF', 16, 16, 0, 0, 0) + bytes(8)))


def bmp(width, height, bits, compression=0, pixels=None):
    row = (width * bits // 8 + 3) // 4 * 4
    pixels = pixels if pixels is not None else bytes((i * 37) & 0xFF for i in range(row * height))
    header = b'BM' + struct.pack('<IHHI', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, compression, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


for target in ('bmp_loader', 'bmp_preview'):
    seed(target, 'rgb24', bmp(5, 3, 24))
    seed(target, 'rgb32', bmp(2, 2, 32))
    seed(target, 'rgb555', bmp(3, 2, 16))
    seed(target, 'rgb565', bmp(3, 2, 16, 3))
    seed(target, 'palette8', bmp(4, 1, 8))


def png(width, height):
    raw = b''.join(b'\x00' + bytes((x * 50 + y * 20) & 0xFF for x in range(width * 4)) for y in range(height))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def gif(frames):
    out = b'GIF89a' + struct.pack('<HHBBB', 2, 2, 0x80, 0, 0) + b'\x00\x00\x00\xff\xff\xff'
    out += b'\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00'
    for i in range(frames):
        out += b'\x21\xf9\x04\x00' + struct.pack('<H', 10) + b'\x00\x00'
        out += b'\x2c' + struct.pack('<HHHHB', 0, 0, 2, 2, 0) + b'\x02\x02\x44\x01\x00'
    return out + b'\x3b'


# The first byte: bits 0-1 the file kind (bmp, png, jpg, gif), the rest the picture code.
seed('picture_readers', 'bmp_code0', bytes([0]) + bmp(5, 3, 24))
seed('picture_readers', 'png_zip', bytes([1 | (3 << 2)]) + png(6, 5))
seed('picture_readers', 'png_argb', bytes([1 | (6 << 2)]) + png(3, 3))
seed('picture_readers', 'icon_png', bytes([2 | (1 << 2)]) + png(4, 4))
seed('picture_readers', 'gif', bytes([3]) + gif(2))


def zip_picture(width, height, runs, fmt=3, coding=1):
    codes = b''.join(bytes([count - 1, index]) for count, index in runs) if coding == 1 \
        else bytes(index for _, index in runs)
    block = struct.pack('<H', len(codes) & 0xFFFF) + bytes([len(codes) >> 16, coding]) \
        + b''.join(struct.pack('<H', (i * 257) & 0xFFFF) for i in range(256))
    total = 12 + len(block) + len(codes)
    return b'RV' + struct.pack('<HHBBI', width, height, 1, fmt, total) + block + codes


seed('zip_picture', 'runs', zip_picture(4, 3, [(5, 1), (7, 2)]))
seed('zip_picture', 'plain_codes', zip_picture(3, 2, [(1, i) for i in range(6)], 4, 0))
seed('zip_picture', 'padded_rows', zip_picture(3, 2, [(8, 9)], 5))


def wav(channels, bits, samples, rate=8000, extra=b''):
    data = bytes((i * 11) & 0xFF for i in range(samples * channels * bits // 8))
    fmt = struct.pack('<HHIIHH', 1, channels, rate, rate * channels * bits // 8, channels * bits // 8, bits)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + extra + b'data' + struct.pack('<I', len(data)) + data
    return b'RIFF' + struct.pack('<I', len(body)) + body


seed('wav_reader', 'mono8', wav(1, 8, 40) + bytes([0x10]))
seed('wav_reader', 'stereo16', wav(2, 16, 30) + bytes([0x2A]))
seed('wav_reader', 'list_chunk', wav(1, 16, 20, extra=b'LIST' + struct.pack('<I', 4) + b'INFO') + bytes([0xC7]))

# First byte: bit 0 two-byte header, bits 1-7 the piece size - 1; then the header bytes.
FRAMES = bytes.fromhex('5AA5038200105AA50582000101025AA5')
seed('received_frames', 'whole', bytes([1 | (31 << 1), 0x5A, 0xA5]) + FRAMES)
seed('received_frames', 'byte_by_byte', bytes([1, 0x5A, 0xA5]) + FRAMES)
seed('received_frames', 'overlapping', bytes([1 | (2 << 1), 0x5A, 0xA5]) + bytes.fromhex('5AA55AA5035AA50011'))
seed('received_frames', 'one_byte_header', bytes([0 | (3 << 1), 0xAA, 0x00]) + bytes.fromhex('AA0282AAAA0101'))

seed('command_list_file', 'rows', '\ufeffread,select,82 0010 01 02\r\nwait,unselect,++ 100\r\n'
     '// comment\r\n,select,%% %%%% \r\nlegacy,x,83 1234 0A0B0C\r\n')
seed('command_list_file', 'paths', '\ufeff/home/user/load\n/home/user/save')
seed('command_list_file', 'gbk', b'\xd6\xd0,select,82 0000 01\n')

# Vimbrel's engine: steering bytes, then patches of the harness's own seed image.
seed('engine_image', 'unchanged', bytes(range(2, 34)))
seed('engine_image', 'patched', bytes(range(2, 34)) + bytes([0x10, 0x20, 0xFF, 0x00, 0x90, 0x00, 0x40, 0x01, 0x07]))
seed('engine_image', 'whole_header_only', bytes([1]) + bytes(31) + bytes(384))

# Vimbrel's variable lists: TouchWidget.csv, a NUL byte, DisplayWidget.csv.
TOUCH_HEADER = 'PageID,WidgetName,Name    ,WriteAddr,Length,\n'
DISPLAY_HEADER = 'PageID,WidgetName,Name    ,WriteAddr,Length,ParameterAddr,Length\n'
seed('variable_lists', 'pages', TOUCH_HEADER + '1,slider_1,T1,0x0010,1,\n1,button_1,B1,0x0011,1,\n'
     '3,rtouch_1,T3,0x0012,1,\n3,slider_2,None, ,1,\n\0' + DISPLAY_HEADER
     + '0,label_1,Title,0x0100,20,0xFFFF,0,6\n0,number_1,N,0x0110,2,0x2000,2,0x82\n'
     '2,pngNumber_1,P,0x0120,4,0xFFFF,0,0x83\n2,qrcode_1,Q,0x0130,100,0xFFFF,0\n'
     '2,uitimer_1,U,0x0140,2,0x3000,2,0x0141,2,0x0142\n4,textroll_1,R,0x0150,20,0xFFFF,0,2\n'
     '4,icon_1,I, ,0,0x3010,2\n')
seed('variable_lists', 'display_only', DISPLAY_HEADER + '1,number_2,M,0x0200,2,0xFFFF,0,0x40\n'
     '1,label_2,L,0x0210,8,0xFFFF,0\n')
seed('variable_lists', 'short_line', TOUCH_HEADER + '5,slider_1,T5,0x0010,1,\n\0' + DISPLAY_HEADER
     + '0,icon_1,D0,0x0020,1,0xFFFF,0\n1,icon_2,Short,0x0021,1\n2,icon_3,D2,0x0022,1,0xFFFF,0\n')

# The seeds of emulator_run, kind_lines and project_open are made by the designer's own
# code: build/tests/fuzz_seed_maker fuzz/corpus (tests/fuzz/make_fuzz_seeds.cpp).

for target, files in SEEDS.items():
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    for name, data in files:
        with open(os.path.join(folder, 'seed_' + name), 'wb') as out:
            out.write(data)
