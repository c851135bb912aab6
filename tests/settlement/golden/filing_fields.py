# Field rendering of the electronic filing files, shared by the golden file scripts of this
# folder: every width a count of CP949 bytes.

COMPANY = dict(name="하린리조트", rep="김하린", biz="1234567890", corp="1101110123456", office="225")


def enc(text):
    return text.encode("cp949")


def L(text, width):  # text, left-aligned
    b = enc(text)
    assert len(b) <= width
    return b + b" " * (width - len(b))


def R(text, width):  # text, right-aligned
    b = enc(text)
    assert len(b) <= width
    return b" " * (width - len(b)) + b


def N(value, width):  # whole number, zero-padded
    assert value >= 0
    s = str(value).encode()
    assert len(s) <= width
    return b"0" * (width - len(s)) + s


def blanks(width):
    return b" " * width


def submitter(code, today, name_width, dept, contact_name, tel):
    """Header record A up to and including "00001"."""
    return (b"A" + enc(code) + R(COMPANY["office"], 3) + R(today, 8) + b"2" + blanks(6)
            + L("VWOE66", 20) + b"9000" + R(COMPANY["biz"], 10) + L(COMPANY["name"], name_width)
            + R(dept, 30) + L(contact_name, 30) + L(tel, 15) + b"00001")


def write(path, records, length):
    out = b""
    for r in records:
        assert len(r) == length, (len(r), r)
        out += r + b"\r"
    with open(path, "wb") as f:
        f.write(out)
