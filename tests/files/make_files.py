#!/usr/bin/env python3
"""Writes the small hostile files that the tests read and that seed the fuzzers: python3 make_files.py [NAME...].

Names are relative to this folder."""
import functools
import os
import struct
import sys
import zlib

import lzw_runs

HERE = os.path.dirname(os.path.abspath(__file__))


def pdf(objects):
    """A file of the given object bodies, numbered from 1; the first is the catalog."""
    out = bytearray(b'%PDF-1.7\n%\xe2\xe3\xcf\xd3\n')
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b'%d 0 obj\n' % number + body + b'\nendobj\n'
    xref = len(out)
    out += b'xref\n0 %d\n0000000000 65535 f \n' % (len(objects) + 1)
    for offset in offsets:
        out += b'%010d 00000 n \n' % offset
    out += b'trailer\n<</Size %d/Root 1 0 R>>\nstartxref\n%d\n%%%%EOF\n' % (len(objects) + 1, xref)
    return bytes(out)


def stream(entries, data):
    return b'<<' + entries + b'/Length %d>>stream\n' % len(data) + data + b'\nendstream'


def lzw_filter(stages):
    return b'/Filter[' + b'/LZWDecode' * stages + b']'


def one_page(content, content_entries=b'', resources=b'', catalog=b'', more=()):
    """Objects 1 to 4 are the catalog, the page tree, the page and its content; `more` follow from 5."""
    return pdf([b'<</Type/Catalog/Pages 2 0 R' + catalog + b'>>', b'<</Type/Pages/Kids[3 0 R]/Count 1>>',
                b'<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Resources<<' + resources + b'>>/Contents 4 0 R>>',
                stream(content_entries, content)] + list(more))


def endless_blanks(stages, blanks):
    """Content of nothing but blanks, through LZW stages."""
    return one_page(lzw_runs.chain(stages, b' ', blanks), lzw_filter(stages))


def pages_of(content, content_entries, count):
    """`count` pages that share one content."""
    kids = b' '.join(b'%d 0 R' % (4 + i) for i in range(count))
    pages = [b'<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Contents 3 0 R>>'] * count
    return pdf([b'<</Type/Catalog/Pages 2 0 R>>', b'<</Type/Pages/Kids[' + kids + b']/Count %d>>' % count,
                stream(content_entries, content)] + pages)


def metadata_without_end():
    """A catalog whose metadata decodes to gigabytes, on a page that shows a line of text."""
    return one_page(b'BT /F1 12 Tf 20 100 Td (Metadata) Tj ET', resources=b'/Font<</F1<</Type/Font/Subtype/Type1'
                    b'/BaseFont/Helvetica>>>>', catalog=b'/Metadata 5 0 R',
                    more=[stream(b'/Type/Metadata/Subtype/XML' + lzw_filter(2), lzw_runs.chain(2, b' ', 19 * 10**9))])


def font_program_without_end():
    """An embedded font program that decodes to gigabytes."""
    descriptor = (b'<</Type/FontDescriptor/FontName/Endless/Flags 32/FontBBox[0 0 1000 1000]/ItalicAngle 0/Ascent 800'
                  b'/Descent -200/CapHeight 700/StemV 80/FontFile2 6 0 R>>')
    return one_page(b'BT /F1 12 Tf 20 100 Td (Font) Tj ET',
                    resources=b'/Font<</F1<</Type/Font/Subtype/TrueType/BaseFont/Endless/FirstChar 32/LastChar 126'
                    b'/FontDescriptor 5 0 R>>>>',
                    more=[descriptor, stream(lzw_filter(2), lzw_runs.chain(2, b'\0', 19 * 10**9))])


def jbig2_segment(number, kind, data):
    """A segment of JBIG2 as PDF embeds it, on page 1, referring to no other."""
    return struct.pack('>IBBBI', number, kind, 0, 1, len(data)) + data


def jbig2_huge_page(side, black=False):
    """A JBIG2 image a few bytes long whose page information declares `side` x `side` white pixels, or black ones."""
    page = struct.pack('>IIIIBH', side, side, 0, 0, 0x04 if black else 0, 0)
    data = jbig2_segment(0, 48, page) + jbig2_segment(1, 49, b'')
    image = stream(b'/Type/XObject/Subtype/Image/Width %d/Height %d/BitsPerComponent 1/ColorSpace/DeviceGray'
                   b'/Filter/JBIG2Decode' % (side, side), data)
    return one_page(b'q 200 0 0 200 0 0 cm /I Do Q', resources=b'/XObject<</I 5 0 R>>', more=[image])


def jbig2_huge_region(side):
    """A JBIG2 page of `side` x `side` pixels that one generic region, a few bytes of typical prediction, covers."""
    page = struct.pack('>IIIIBH', side, side, 0, 0, 0, 0)
    # Template 0 with typical prediction, its adaptive pixels where they usually are, and the end marker.
    region = (struct.pack('>IIIIBB', side, side, 0, 0, 0, 0x08) + bytes([3, 0xff, 0xfd, 0xff, 2, 0xfe, 0xfe, 0xfe]) +
              b'\x00' * 64 + b'\xff\xac')
    data = jbig2_segment(0, 48, page) + jbig2_segment(1, 38, region) + jbig2_segment(2, 49, b'')
    image = stream(b'/Type/XObject/Subtype/Image/Width %d/Height %d/BitsPerComponent 1/ColorSpace/DeviceGray'
                   b'/Filter/JBIG2Decode' % (side, side), data)
    return one_page(b'q 200 0 0 200 0 0 cm /I Do Q', resources=b'/XObject<</I 5 0 R>>', more=[image])


def jpeg2000_code_stream(side):
    """A bare JPEG 2000 code stream of one 8-bit channel, `side` pixels square in one tile, whose packets are all
    empty: a few bytes that its library decodes into four bytes for each pixel."""
    size = struct.pack('>HIIIIIIIIH', 0, side, side, 0, 0, side, side, 0, 0, 1) + b'\x07\x01\x01'
    coding = struct.pack('>BBHBBBBBB', 0, 0, 1, 0, 5, 4, 4, 0, 1)  # One layer, five levels, reversible.
    quantization = b'\x40' * 17
    tile = b'\xff\x93' + b'\x00' * 6  # One empty packet for each resolution.
    marker = lambda code, body: code + struct.pack('>H', 2 + len(body)) + body
    return (b'\xff\x4f' + marker(b'\xff\x51', size) + marker(b'\xff\x52', coding) +
            marker(b'\xff\x5c', quantization) + b'\xff\x90' + struct.pack('>HHIBB', 10, 0, 12 + len(tile), 0, 1) +
            tile + b'\xff\xd9')


def jpeg2000_huge_image(side):
    """A JPEG 2000 image of a few hundred bytes that declares `side` x `side` gray pixels."""
    image = stream(b'/Type/XObject/Subtype/Image/Width %d/Height %d/BitsPerComponent 8/ColorSpace/DeviceGray'
                   b'/Filter/JPXDecode' % (side, side), jpeg2000_code_stream(side))
    return one_page(b'q 200 0 0 200 0 0 cm /I Do Q', resources=b'/XObject<</I 5 0 R>>', more=[image])


def identical_annotations(count):
    """A page of a line of text under `count` annotations, each an object of its own, that show nothing when read."""
    annotations = b' '.join(b'%d 0 R' % (5 + i) for i in range(count))
    return pdf([b'<</Type/Catalog/Pages 2 0 R>>', b'<</Type/Pages/Kids[3 0 R]/Count 1>>',
                b'<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Resources<</Font<</F1<</Type/Font/Subtype/Type1'
                b'/BaseFont/Helvetica>>>>>>/Contents 4 0 R/Annots[' + annotations + b']>>',
                stream(b'', b'BT /F1 12 Tf 20 100 Td (Annotations) Tj ET')] +
               [b'<</Type/Annot/Subtype/Square/Rect[10 10 50 50]/C[1 0 0]>>'] * count)


@functools.cache
def blanks_chain(size):
    """Flate over one LZW stage, which gives `size` blanks from a few kilobytes."""
    return b'/Filter[/FlateDecode/LZWDecode]', zlib.compress(lzw_runs.chain(1, b' ', size), 9)


def over_a_gigabyte(content, resources, entries, more=(), size=1 << 30):
    """A page whose object 5, a stream of `entries`, holds data of a few kilobytes that decode to `size` (1 GiB)."""
    chain, data = blanks_chain(size)
    return one_page(content, resources=resources, more=[stream(entries + chain, data)] + list(more))


CIDS = b'/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>'
# A page and what decodes to 1 GiB in it: a reader of each has a use for far less.
OVER_A_GIGABYTE = {
    'cmap': (b'BT /F1 12 Tf 20 100 Td <0041> Tj ET',
             b'/Font<</F1<</Type/Font/Subtype/Type0/BaseFont/Helvetica/Encoding 5 0 R/DescendantFonts[<</Type/Font'
             b'/Subtype/CIDFontType2/BaseFont/Helvetica' + CIDS + b'>>]>>>>', b'/Type/CMap/CMapName/Endless'),
    'function': (b'/S sh', b'/Shading<</S<</ShadingType 2/ColorSpace/DeviceGray/Coords[0 0 200 0]/Function 5 0 R>>>>',
                 b'/FunctionType 0/Domain[0 1]/Range[0 1]/Size[100000000]/BitsPerSample 8'),
    'glyph': (b'BT /F1 12 Tf 20 100 Td (A) Tj ET',
              b'/Font<</F1<</Type/Font/Subtype/Type3/FontBBox[0 0 1000 1000]/FontMatrix[0.001 0 0 0.001 0 0]'
              b'/FirstChar 65/LastChar 65/Widths[1000]/Encoding<</Differences[65/a]>>/CharProcs<</a 5 0 R>>>>>>', b''),
    'mesh': (b'/S sh', b'/Shading<</S 5 0 R>>', b'/ShadingType 4/ColorSpace/DeviceGray/BitsPerCoordinate 8'
             b'/BitsPerComponent 8/BitsPerFlag 8/Decode[0 200 0 200 0 1]'),
    'palette': (b'q 200 0 0 200 0 0 cm /I Do Q', b'/XObject<</I 6 0 R>>', b'',
                [stream(b'/Type/XObject/Subtype/Image/Width 2/Height 2/BitsPerComponent 8'
                        b'/ColorSpace[/Indexed/DeviceRGB 255 5 0 R]', b'\x01\x02\x03\x04')]),
    'profile': (b'q 200 0 0 200 0 0 cm /I Do Q', b'/XObject<</I 6 0 R>>', b'/N 1',
                [stream(b'/Type/XObject/Subtype/Image/Width 2/Height 2/BitsPerComponent 8/ColorSpace[/ICCBased 5 0 R]',
                        b'\x01\x02\x03\x04')]),
    'jbig2_globals': (b'q 200 0 0 200 0 0 cm /I Do Q', b'/XObject<</I 6 0 R>>', b'',
                      [stream(b'/Type/XObject/Subtype/Image/Width 64/Height 64/BitsPerComponent 1/ColorSpace/DeviceGray'
                              b'/Filter/JBIG2Decode/DecodeParms<</JBIG2Globals 5 0 R>>',
                              jbig2_segment(0, 48, struct.pack('>IIIIBH', 64, 64, 0, 0, 0, 0)))]),
}


def image_of(size, side, soft_mask=False):
    """A gray image `side` pixels square whose data are `size` blanks of the chain: a soft mask of a small image when
    `soft_mask` is set."""
    image = b'/Type/XObject/Subtype/Image/Width %d/Height %d/BitsPerComponent 8/ColorSpace/DeviceGray' % (side, side)
    if not soft_mask:
        return over_a_gigabyte(b'q 200 0 0 200 0 0 cm /I Do Q', b'/XObject<</I 5 0 R>>', image, size=size)
    masked = stream(b'/Type/XObject/Subtype/Image/Width 2/Height 2/BitsPerComponent 8/ColorSpace/DeviceGray'
                    b'/SMask 5 0 R', b'\x01\x02\x03\x04')
    return over_a_gigabyte(b'q 200 0 0 200 0 0 cm /I Do Q', b'/XObject<</I 6 0 R>>', image, [masked], size=size)


def head_and_blanks(head, size):
    """Flate over one LZW stage: `head`, then blanks, `size` bytes in all."""
    start, unit, units = lzw_runs.encode(head, b' ', size - len(head))
    return b'/Filter[/FlateDecode/LZWDecode]', zlib.compress(start + unit * units, 9)


def with_xref_stream(objects, placed, size, xref_entries=b''):
    """A file of `objects` (number: body) whose cross-reference stream comes last. `placed` gives the type 2 rows of
    the objects that an object stream holds; with a `size`, the stream's rows are followed by blanks to that size."""
    out = bytearray(b'%PDF-1.7\n%\xe2\xe3\xcf\xd3\n')
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(out)
        out += b'%d 0 obj\n' % number + objects[number] + b'\nendobj\n'
    xref = len(out)
    count = max(list(objects) + list(placed)) + 2
    rows = struct.pack('>BIH', 0, 0, 65535)
    for number in range(1, count):
        if number in placed:
            rows += struct.pack('>BIH', 2, *placed[number])
        else:
            rows += struct.pack('>BIH', 1, offsets.get(number, xref), 0)
    chain, data = head_and_blanks(rows, size) if size else (b'', rows)
    out += b'%d 0 obj\n' % (count - 1) + stream(b'/Type/XRef/Size %d/W[1 4 2]/Root 1 0 R' % count + chain, data)
    out += b'\nendobj\nstartxref\n%d\n%%%%EOF\n' % xref
    return bytes(out)


TEXT_PAGE = (b'<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Contents 4 0 R/Resources<</Font<</F1 5 0 R>>>>>>')
HELVETICA = b'<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>'


def xref_stream_of(size):
    """A page of text whose one cross-reference section is a stream of its rows followed by blanks."""
    return with_xref_stream({1: b'<</Type/Catalog/Pages 2 0 R>>', 2: b'<</Type/Pages/Kids[3 0 R]/Count 1>>',
                             3: TEXT_PAGE, 4: stream(b'', b'BT /F1 12 Tf 20 100 Td (Cross references) Tj ET'),
                             5: HELVETICA}, {}, size)


def object_stream_of(size):
    """A page of text whose page tree and font lie in an object stream of those two objects followed by blanks."""
    members = [(2, b'<</Type/Pages/Kids[3 0 R]/Count 1>>'), (5, HELVETICA)]
    index, data = b'', b''
    for number, body in members:
        index += b'%d %d ' % (number, len(data))
        data += body + b' '
    chain, encoded = head_and_blanks(index + data, size)
    return with_xref_stream({1: b'<</Type/Catalog/Pages 2 0 R>>', 3: TEXT_PAGE,
                             4: stream(b'', b'BT /F1 12 Tf 20 100 Td (Object stream) Tj ET'),
                             6: stream(b'/Type/ObjStm/N 2/First %d' % len(index) + chain, encoded)},
                            {2: (6, 0), 5: (6, 1)}, 0)


def attachment_of(size):
    """A page of text and an embedded file of `size` blanks."""
    chain, data = head_and_blanks(b'', size)
    return one_page(b'BT /F1 12 Tf 20 100 Td (Attachment) Tj ET', resources=b'/Font<</F1 ' + HELVETICA + b'>>',
                    catalog=b'/Names<</EmbeddedFiles<</Names[(blanks.txt) 6 0 R]>>>>',
                    more=[stream(b'/Type/EmbeddedFile' + chain, data),
                          b'<</Type/Filespec/F(blanks.txt)/UF(blanks.txt)/EF<</F 5 0 R>>>>'])


def free_text_appearance_of(size):
    """A free text note whose appearance shows its words, then blanks to `size`."""
    chain, data = head_and_blanks(b'BT /Helv 12 Tf 2 20 Td (Note) Tj ET ', size)
    appearance = stream(b'/Type/XObject/Subtype/Form/BBox[0 0 100 40]/Resources<</Font<</Helv ' + HELVETICA + b'>>>>' +
                        chain, data)
    note = b'<</Type/Annot/Subtype/FreeText/Rect[100 100 200 140]/Contents(Note)/DA(/Helv 12 Tf 0 g)/AP<</N 5 0 R>>>>'
    return pdf([b'<</Type/Catalog/Pages 2 0 R>>', b'<</Type/Pages/Kids[3 0 R]/Count 1>>',
                b'<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 200]/Contents 4 0 R/Annots[6 0 R]>>',
                stream(b'', b'0 0 1 rg 20 20 50 50 re f'), appearance, note])


FILES = {
    # 12 KB that decode to 19 GB of blanks, and 22 KB that decode to 48 TB.
    'endless_blanks_2.pdf': lambda: endless_blanks(2, 19 * 10**9),
    'endless_blanks_3.pdf': lambda: endless_blanks(3, 48 * 10**12),
    # The same kind in a size that a fuzzer goes through quickly, read a window at a time all the same.
    '../../devtools/fuzz/seeds/extraction_fuzzer/blanks_2.pdf': lambda: endless_blanks(2, 16 << 20),
    # Forty pages of such content, which keep every worker of a window busy.
    'endless_pages.pdf': lambda: pages_of(lzw_runs.chain(3, b' ', 48 * 10**12), lzw_filter(3), 40),
    'endless_metadata.pdf': metadata_without_end,
    'endless_font_program.pdf': font_program_without_end,
    'jbig2_huge_page.pdf': lambda: jbig2_huge_page(60000),
    'jbig2_huge_black_page.pdf': lambda: jbig2_huge_page(60000, black=True),
    'jpeg2000_huge_image.pdf': lambda: jpeg2000_huge_image(16384),
    'jbig2_huge_region.pdf': lambda: jbig2_huge_region(60000),
    '../../devtools/fuzz/seeds/extraction_fuzzer/jbig2_large_region.pdf': lambda: jbig2_huge_region(4000),
    '../../devtools/fuzz/seeds/extraction_fuzzer/jpeg2000_large_image.pdf': lambda: jpeg2000_huge_image(2048),
    '../../devtools/fuzz/seeds/extraction_fuzzer/jbig2_large_page.pdf': lambda: jbig2_huge_page(20000),
    # Each reading of a page's text or images would parse its annotations again.
    '../../devtools/fuzz/seeds/extraction_fuzzer/identical_annotations.pdf': lambda: identical_annotations(200),
}
FILES.update({'%s_of_a_gigabyte.pdf' % kind: lambda page=page: over_a_gigabyte(*page)
              for kind, page in OVER_A_GIGABYTE.items()})
# Images whose data give 1 GiB of samples, 32768 pixels square, and the same in a size for the fuzzers.
FILES.update({'image_of_a_gigabyte.pdf': lambda: image_of(1 << 30, 32768),
              'soft_mask_of_a_gigabyte.pdf': lambda: image_of(1 << 30, 32768, soft_mask=True),
              '../../devtools/fuzz/seeds/extraction_fuzzer/image_of_blanks.pdf': lambda: image_of(4 << 20, 2048),
              '../../devtools/fuzz/seeds/extraction_fuzzer/soft_mask_of_blanks.pdf':
                  lambda: image_of(4 << 20, 2048, soft_mask=True)})
# The file's own structure in streams of 1 GiB, and the same in a size for the fuzzers.
FILES.update({'xref_stream_of_a_gigabyte.pdf': lambda: xref_stream_of(1 << 30),
              'object_stream_of_a_gigabyte.pdf': lambda: object_stream_of(1 << 30),
              '../../devtools/fuzz/seeds/load_save_fuzzer/xref_stream_of_blanks.pdf': lambda: xref_stream_of(16 << 20),
              '../../devtools/fuzz/seeds/load_save_fuzzer/object_stream_of_blanks.pdf':
                  lambda: object_stream_of(16 << 20)})
FILES['free_text_appearance_of_a_gigabyte.pdf'] = lambda: free_text_appearance_of(1 << 30)
FILES['../../devtools/fuzz/seeds/annotations_fuzzer/free_text_appearance_of_blanks.pdf'] = \
    lambda: free_text_appearance_of(16 << 20)
# An attachment of 64 MB, which is written out a piece at a time.
FILES['attachment_of_blanks.pdf'] = lambda: attachment_of(64 << 20)
# The same kinds in a size that a fuzzer goes through quickly.
FILES.update({'../../devtools/fuzz/seeds/extraction_fuzzer/%s_of_blanks.pdf' % kind:
              lambda page=page: over_a_gigabyte(*page, size=16 << 20) for kind, page in OVER_A_GIGABYTE.items()})

if __name__ == '__main__':
    for name in sys.argv[1:] or FILES:
        with open(os.path.join(HERE, name), 'wb') as file:
            file.write(FILES[name]())
