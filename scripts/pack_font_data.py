#!/usr/bin/env python3
"""Packs the character data that the engine carries into one C++ source, from the files of Debian packages.

    poppler-data       the predefined CMaps and the CID-to-Unicode tables
    aglfn              the Adobe Glyph List and the names of the dingbats
    fonts-urw-base35   the metrics of the 14 standard fonts, and the dingbats font

The source defines what engine/core/encodings/font_data.h declares.
"""

import argparse
import re
import struct
from pathlib import Path

PREDEFINED_CMAPS = """
    78-EUC-H 78-EUC-V 78-H 78-RKSJ-H 78-RKSJ-V 78-V 78ms-RKSJ-H 78ms-RKSJ-V 83pv-RKSJ-H 90ms-RKSJ-H 90ms-RKSJ-V
    90msp-RKSJ-H 90msp-RKSJ-V 90pv-RKSJ-H 90pv-RKSJ-V Add-H Add-RKSJ-H Add-RKSJ-V Add-V Adobe-CNS1-0 Adobe-CNS1-1
    Adobe-CNS1-2 Adobe-CNS1-3 Adobe-CNS1-4 Adobe-CNS1-5 Adobe-CNS1-6 Adobe-GB1-0 Adobe-GB1-1 Adobe-GB1-2 Adobe-GB1-3
    Adobe-GB1-4 Adobe-GB1-5 Adobe-Japan1-0 Adobe-Japan1-1 Adobe-Japan1-2 Adobe-Japan1-3 Adobe-Japan1-4 Adobe-Japan1-5
    Adobe-Japan1-6 Adobe-Korea1-0 Adobe-Korea1-1 Adobe-Korea1-2 B5-H B5-V B5pc-H B5pc-V CNS-EUC-H CNS-EUC-V CNS1-H
    CNS1-V CNS2-H CNS2-V ETen-B5-H ETen-B5-V ETenms-B5-H ETenms-B5-V ETHK-B5-H ETHK-B5-V EUC-H EUC-V Ext-H Ext-RKSJ-H
    Ext-RKSJ-V Ext-V GB-EUC-H GB-EUC-V GB-H GB-V GBK-EUC-H GBK-EUC-V GBK2K-H GBK2K-V GBKp-EUC-H GBKp-EUC-V GBpc-EUC-H
    GBpc-EUC-V GBT-EUC-H GBT-EUC-V GBT-H GBT-V GBTpc-EUC-H GBTpc-EUC-V H Hankaku Hiragana HKdla-B5-H HKdla-B5-V
    HKdlb-B5-H HKdlb-B5-V HKgccs-B5-H HKgccs-B5-V HKm314-B5-H HKm314-B5-V HKm471-B5-H HKm471-B5-V HKscs-B5-H
    HKscs-B5-V Identity-H Identity-V Katakana KSC-EUC-H KSC-EUC-V KSC-H KSC-Johab-H KSC-Johab-V KSC-V KSCms-UHC-H
    KSCms-UHC-HW-H KSCms-UHC-HW-V KSCms-UHC-V KSCpc-EUC-H KSCpc-EUC-V NWP-H NWP-V RKSJ-H RKSJ-V Roman UniCNS-UCS2-H
    UniCNS-UCS2-V UniCNS-UTF16-H UniCNS-UTF16-V UniCNS-UTF32-H UniCNS-UTF32-V UniCNS-UTF8-H UniCNS-UTF8-V UniGB-UCS2-H
    UniGB-UCS2-V UniGB-UTF16-H UniGB-UTF16-V UniGB-UTF32-H UniGB-UTF8-H UniGB-UTF8-V UniJIS-UCS2-H UniJIS-UCS2-HW-H
    UniJIS-UCS2-HW-V UniJIS-UCS2-V UniJIS-UTF16-H UniJIS-UTF16-V UniJIS-UTF32-H UniJIS-UTF32-V UniJIS-UTF8-H
    UniJIS-UTF8-V UniJIS2004-UTF16-H UniJIS2004-UTF16-V UniJIS2004-UTF32-H UniJIS2004-UTF32-V UniJIS2004-UTF8-H
    UniJIS2004-UTF8-V UniJISPro-UCS2-HW-V UniJISPro-UCS2-V UniJISPro-UTF8-V UniJISX0213-UTF32-H UniJISX0213-UTF32-V
    UniJISX02132004-UTF32-H UniJISX02132004-UTF32-V UniKS-UCS2-H UniKS-UCS2-V UniKS-UTF16-H UniKS-UTF16-V
    UniKS-UTF32-H UniKS-UTF32-V UniKS-UTF8-H UniKS-UTF8-V V WP-Symbol
""".split()

CID_TABLES = {932: "Adobe-Japan1", 936: "Adobe-GB1", 949: "Adobe-Korea1", 950: "Adobe-CNS1"}

# The metric twins of the twelve Latin standard fonts, in the order of TPDFStdFont.
LATIN_FONTS = """
    NimbusMonoPS-Regular NimbusMonoPS-Bold NimbusMonoPS-BoldItalic NimbusMonoPS-Italic
    NimbusSans-Regular NimbusSans-Bold NimbusSans-BoldItalic NimbusSans-Italic
    NimbusRoman-Regular NimbusRoman-Bold NimbusRoman-Italic NimbusRoman-BoldItalic
""".split()

# PDFDocEncoding has a code for every glyph of the Latin set, so it also serves as the list of that set.
PDF_DOC_ENCODING = {code: chr(code) for code in [*range(32, 127), *range(161, 173), *range(174, 256)]}
PDF_DOC_ENCODING.update(enumerate("˘ˇˆ˙˝˛˚˜", start=24))
PDF_DOC_ENCODING.update(enumerate("•†‡…—–ƒ⁄‹›−‰„“”‘’‚™ﬁﬂŁŒŠŸŽıłœšž", start=128))
PDF_DOC_ENCODING[160] = "€"

# Latin glyphs that the list of names for new fonts leaves out.
LEGACY_NAMES = {"ﬁ": "fi", "ﬂ": "fl", "¹": "onesuperior", "²": "twosuperior", "³": "threesuperior"}


def records(path):
    return [line.split(";") for line in path.read_text().splitlines() if line and not line.startswith("#")]


def read_glyph_list(path):
    return {name: int(values.split()[0], 16) for name, values in records(path)}


class Metrics:
    """What an AFM file says of codes, widths and kerning."""

    def __init__(self, path):
        text = path.read_text(encoding="latin-1")
        glyphs = re.findall(r"^C (-?\d+) ; WX (\d+) ; N (\S+)", text, re.M)
        self.codes = {name: int(code) for code, _, name in glyphs if code != "-1"}
        self.widths = {name: int(width) for _, width, name in glyphs}
        self.kerning = [(a, b, int(amount)) for a, b, amount in re.findall(r"^KPX (\S+) (\S+) (-?\d+)", text, re.M)]


def code_in(codec, character):
    return (character.encode(codec, "ignore") or b"\0")[0]


def latin_rows(names, fonts):
    for code, character in sorted(PDF_DOC_ENCODING.items(), key=lambda item: names[item[1]]):
        name = names[character]
        # MacRomanEncoding keeps the currency sign where Mac OS later put the euro.
        mac = {"¤": 219, "€": 0}.get(character, code_in("mac_roman", character))
        codes = [fonts[4].codes.get(name, 0), mac, code_in("cp1252", character), code]
        widths = [font.widths[name] for font in fonts]
        yield f'{{"{name}", {ord(character)}, {braces(codes)}, {braces(widths)}}}'


def symbolic_rows(font, unicodes):
    for name, code in sorted(font.codes.items()):
        if name != "apple":
            yield f'{{"{name}", {unicodes[name]}, {code}, {font.widths[name]}}}'


def pack_glyph_list(unicodes):
    """58 three-byte offsets (from 1) of the first name for "A" to "z"; then length, name and value of each glyph."""
    header, entries = b"", b""
    for initial in map(chr, range(ord("A"), ord("z") + 1)):
        header += (58 * 3 + len(entries) + 1).to_bytes(3, "little")
        for name in sorted(name for name in unicodes if name[0] == initial):
            entries += bytes([len(name)]) + name.encode() + struct.pack("<H", unicodes[name])
    return header + entries


def pack_cid_table(path):
    values = [int(line.split()[0], 16) for line in path.read_text().splitlines()]
    return b"".join(struct.pack("<H", value if value <= 0xFFFF else 0) for value in values)


CMAP_TOKEN = re.compile(rb"<[^>]*>|[\[\]]|/?[^\s\[\]<>/%]+")
CMAP_TYPES = {b"0": 1, b"1": 1, b"2": 2}


def varint(value):
    out = bytearray()
    while value >= 0x80:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def cmap_number(token):
    """The value and length in bytes of a code or a CID, as the engine's CMap parser reads them."""
    if token.startswith(b"<"):
        digits = re.sub(rb"\s", b"", token[1:-1])
        return int(digits, 16), min((len(digits) + 1) // 2, 4)
    return int(token), 2


def pack_cmap(text):
    """A predefined CMap read ahead of time: its writing mode, type and parent, its code space, whether a range has
    one-byte codes, and its ranges of CIDs sorted by their first code, in the fixed records that the engine searches
    where they lie (`PackedCIDRanges`). Mappings of text, which no predefined CMap has, are refused."""
    tokens = CMAP_TOKEN.findall(re.sub(rb"%[^\r\n]*", b"", text))
    vertical, cmap_type, parent, codespace, ranges = False, 0, b"", [], []
    for at, token in enumerate(tokens):
        previous = tokens[at - 1] if at else b""
        if previous == b"/WMode":
            vertical = token == b"1"
        elif previous == b"/CMapType":
            cmap_type = CMAP_TYPES.get(token, cmap_type)
        elif token == b"usecmap":
            parent = previous[1:]
        elif token in (b"beginbfchar", b"beginbfrange"):
            raise ValueError("a predefined CMap with mappings of text")
        elif token in (b"begincodespacerange", b"begincidrange", b"begincidchar"):
            width = 3 if token == b"begincidrange" else 2
            count = int(previous)
            if tokens[at + 1 + width * count] != b"end" + token[5:]:
                raise ValueError(f"a block of {token} whose count is wrong")
            for entry in range(at + 1, at + 1 + width * count, width):
                low, length = cmap_number(tokens[entry])
                high = cmap_number(tokens[entry + 1])[0] if width == 3 or token == b"begincodespacerange" else low
                if token == b"begincodespacerange":
                    codespace.append((length, low, high))
                else:
                    ranges.append((length, low, high, cmap_number(tokens[entry + width - 1])[0]))
    packed = bytearray([vertical, cmap_type]) + varint(len(parent)) + parent + varint(len(codespace))
    for length, low, high in codespace:
        packed += bytes([length]) + varint(low) + varint(high)
    packed += bytes([any(length == 1 for length, *_ in ranges)]) + varint(len(ranges))
    return bytes(packed + pack_cid_ranges(ranges))


def pack_cid_ranges(ranges):
    """Eight bytes for each range: its first code (32 bits), its first CID (16 bits), its last code less its first and
    its code length (8 bits each), little-endian, sorted by the first code. The engine finds the one range that may
    hold a code by its first code alone, so the ranges must not overlap, as those of every predefined CMap do not."""
    ranges = sorted(ranges, key=lambda entry: entry[1])
    for (_, _, last, _), (_, low, _, _) in zip(ranges, ranges[1:]):
        if low <= last:
            raise ValueError("a predefined CMap with overlapping ranges")
    records = bytearray()
    for length, low, high, cid in ranges:
        if high - low > 0xFF or cid > 0xFFFF or low > 0xFFFFFFFF:
            raise ValueError("a range of a predefined CMap that its record cannot hold")
        records += struct.pack("<IHBB", low, cid, high - low, length)
    return records


def pack_kerning(font, unicodes):
    """Two characters and the amount, each 16 bits, for every kerned pair of Latin glyphs."""
    pairs = [(a, b, amount) for a, b, amount in font.kerning if a in unicodes and b in unicodes]
    return b"".join(struct.pack("<HHh", unicodes[a], unicodes[b], amount) for a, b, amount in pairs)


def braces(values):
    return "{" + ", ".join(map(str, values)) + "}"


def table(row_type, name, rows):
    body = "".join(f"    {row},\n" for row in rows)
    return f"std::span<const {row_type}> {name}() {{\n  static constexpr {row_type} kRows[] = {{\n{body}  }};\n  return kRows;\n}}\n"


def c_string(data):
    """The bytes as the body of a C++ string literal: printable ones as they are, others as short octal escapes, of
    three digits where a digit follows."""
    out = []
    for at, byte in enumerate(data):
        if 0x20 <= byte < 0x7F and byte not in b'\\"?':
            out.append(chr(byte))
        elif at + 1 < len(data) and 0x30 <= data[at + 1] <= 0x39:
            out.append(f"\\{byte:03o}")
        else:
            out.append(f"\\{byte:o}")
    return "".join(out)


def resource_rows(resources):
    """The resources as they are used, so that the engine reads them where they lie: deflated, the CMaps would cost
    more to inflate than a page spends on them."""
    for name, data in sorted(resources.items()):
        yield f'{{"{name}", {{"{c_string(data)}", {len(data)}}}}}'


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("output", type=Path)
    parser.add_argument("--share", type=Path, default=Path("/usr/share"), help="where the packages keep their data")
    arguments = parser.parse_args()
    poppler, aglfn, fonts = (arguments.share / folder for folder in ["poppler", "aglfn", "fonts"])

    def metrics(name):
        return Metrics(fonts / "type1/urw-base35" / f"{name}.afm")

    glyph_list = read_glyph_list(aglfn / "glyphlist.txt")
    dingbat_list = read_glyph_list(aglfn / "zapfdingbats.txt") | {"space": 32}
    names = {chr(int(value, 16)): name for value, name, _ in records(aglfn / "aglfn.txt")} | LEGACY_NAMES
    latin_unicodes = {names[character]: ord(character) for character in PDF_DOC_ENCODING.values()}
    latin_fonts = [metrics(name) for name in LATIN_FONTS]
    cmap_files = {path.name: path for path in (poppler / "cMap").rglob("*")}

    resources = {f"cmap/{name}": pack_cmap(cmap_files[name].read_bytes()) for name in PREDEFINED_CMAPS}
    for code_page, collection in CID_TABLES.items():
        resources[f"cid/{code_page}"] = pack_cid_table(poppler / "cidToUnicode" / collection)
    for number, font in enumerate(latin_fonts):
        resources[f"kerning/{number}"] = pack_kerning(font, latin_unicodes)
    resources["glyph-list"] = pack_glyph_list(glyph_list)
    resources["dingbats"] = (fonts / "opentype/urw-base35/D050000L.otf").read_bytes()

    arguments.output.write_text("\n".join([
        f"// Written by {Path(__file__).name}.",
        '#include "engine/core/encodings/font_data.h"',
        "namespace veldomark {",
        table("LatinGlyph", "LatinGlyphSet", latin_rows(names, latin_fonts)),
        table("SymbolicGlyph", "SymbolGlyphSet", symbolic_rows(metrics("StandardSymbolsPS"), glyph_list)),
        table("SymbolicGlyph", "DingbatGlyphSet", symbolic_rows(metrics("D050000L"), dingbat_list)),
        table("PackedResource", "PackedResources", resource_rows(resources)),
        "}  // namespace veldomark\n",
    ]))


if __name__ == "__main__":
    main()
