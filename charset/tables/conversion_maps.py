"""The conversion tables of the charset library as Python dictionaries, built from Python's
cp932 and euc_jp codecs and the rules the engines rely on."""

USER_AREA = range(0xF040, 0xF9FD)
NEC_ROW13 = range(0x8740, 0x879D)
NEC_SELECTED_IBM = range(0xED40, 0xEEFD)
IBM = range(0xFA40, 0xFC4C)


def decode(data, codec):
    try:
        text = data.decode(codec)
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


def area_rank(code):
    """Which of several codes of one character is preferred: lower first."""
    for rank, area in enumerate((NEC_ROW13, NEC_SELECTED_IBM, IBM), start=1):
        if code in area:
            return rank
    return 0


def sjis_from_row_cell(row, cell):
    lead = (row + 1) // 2 + (0x80 if row <= 62 else 0xC0)
    if row % 2:
        trail = cell + 0x3F if cell <= 63 else cell + 0x40
    else:
        trail = cell + 0x9E
    return lead << 8 | trail


def row_cell_from_sjis(code):
    lead, trail = code >> 8, code & 0xFF
    row = 2 * (lead - (0x81 if lead <= 0x9F else 0xC1)) + 1
    if trail >= 0x9F:
        return row + 1, trail - 0x9E
    return row, trail - (0x3F if trail <= 0x7E else 0x40)


def euc_from_sjis(code):
    row, cell = row_cell_from_sjis(code)
    return (0xA0 + row) << 8 | (0xA0 + cell)


def build():
    cp932_unicode = {b: 0xFF61 + b - 0xA1 for b in range(0xA1, 0xE0)}
    for lead in range(0x81, 0x100):
        for trail in range(0x40, 0x100):
            code = lead << 8 | trail
            unit = None if code in USER_AREA else decode(bytes((lead, trail)), "cp932")
            if unit is not None:
                cp932_unicode[code] = unit

    unicode_cp932 = {}
    for code in sorted(cp932_unicode, key=lambda c: (area_rank(c), c)):
        unicode_cp932.setdefault(cp932_unicode[code], code)
    # Characters that other converters write for the code page 932 ones, taken one way only.
    unicode_cp932.update({0x00A2: 0x8191, 0x00A3: 0x8192, 0x00AC: 0x81CA, 0x2014: 0x815C,
                          0x2016: 0x8161, 0x2212: 0x817C, 0x301C: 0x8160})

    sjis_euc = {code: euc_from_sjis(unicode_cp932[cp932_unicode[code]])
                for code in cp932_unicode if code in IBM}
    euc_sjis = {euc: code for code, euc in sjis_euc.items()}

    euc2_unicode = {0x8E00 | b: 0xFF61 + b - 0xA1 for b in range(0xA1, 0xE0)}
    for row in range(1, 95):
        for cell in range(1, 95):
            sjis = sjis_from_row_cell(row, cell)
            unit = cp932_unicode.get(sjis)
            if unit is not None and unicode_cp932[unit] == sjis:
                euc2_unicode[(0xA0 + row) << 8 | (0xA0 + cell)] = unit

    euc3_unicode = {}
    for b2 in range(0xA1, 0xFF):
        for b3 in range(0xA1, 0xFF):
            unit = decode(bytes((0x8F, b2, b3)), "euc_jp")
            if unit is not None:
                euc3_unicode[b2 << 8 | b3] = unit

    unicode_euc = {unit: code for code, unit in euc2_unicode.items()}
    for key, unit in euc3_unicode.items():
        unicode_euc.setdefault(unit, 0x8F0000 | key)

    return {
        "sjis_euc_table": sjis_euc,
        "euc_sjis_table": euc_sjis,
        "cp932_unicode_table": cp932_unicode,
        "unicode_cp932_table": unicode_cp932,
        "euc2_unicode_table": euc2_unicode,
        "euc3_unicode_table": euc3_unicode,
        "unicode_euc_table": unicode_euc,
    }


if __name__ == "__main__":
    for name, table in build().items():
        print(name, len(table))
