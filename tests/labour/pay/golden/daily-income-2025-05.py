#!/usr/bin/env python3
# Writes daily-income-2025-05.rec, the expected daily-income filing file of the fixture of
# tests/labour/pay/DailyIncomeFiling_test.cpp (year 2025, quarter "2/4", month "05", submitted
# 2025/07/10), field by field from the record layouts, independently of the program's writer.
# Run it from this folder after a layout change and review the difference.

COMPANY = dict(name="하린리조트", rep="김하린", biz="1234567890", corp="1101110123456", office="225",
               phone="033-330-1000", mail="pay@harinresort.co.kr")
CONTACT = dict(id="VWOE66", dept="총무인사팀", name="홍길동", tel="033-330-1234")
YEAR, QUARTER, MONTH, SUBMITTED = "2025", "2", "05", "20250710"
MONTH_DAYS = 31


def enc(text):
    return text.encode("cp949")


def R(text, width):  # every field: right-aligned, blanks before
    b = enc(text)
    assert len(b) <= width
    return b" " * (width - len(b)) + b


def N(value, width):  # a number, zero-padded
    assert value >= 0
    s = str(value).encode()
    assert len(s) <= width
    return b"0" * (width - len(s)) + s


def blanks(width):
    return b" " * width


# The people of the month in the file's order (name, then resident number). Days are the sums of
# the month's rows, capped at the month's days and rounded half away from zero.
ROWS = [
    # A labourer with a name of five syllables: 20.5 worked days and 1 paid holiday, 21.5 -> 22.
    dict(name="가나다라마", resi="8001011234567", foreign=False, phone="010-1111-2222", days=22,
         income=2000000, tax=10000, resd=1000, labourer=True),
    # Paid as a labourer (18 days) and as a part-timer (15 days): one row, 33 days -> 31.
    dict(name="김겸직", resi="8502021234567", foreign=False, phone="033-123-4567", days=31,
         income=1800000 + 600000, tax=9000 + 1200, resd=900 + 120, labourer=True),
    # A part-timer only, settled with 31 days: counted 30, no month length.
    dict(name="박파트", resi="9203032234567", foreign=False, phone="033-111-2222", days=30,
         income=900000, tax=0, resd=0, labourer=False),
    # A foreign labourer.
    dict(name="스미스", resi="9001015234567", foreign=True, phone="033-123-4567", days=10,
         income=1000000, tax=5000, resd=500, labourer=True),
    # A labourer paid without attendance in the window.
    dict(name="이무출", resi="7703031234567", foreign=False, phone="033-123-4567", days=5,
         income=500000, tax=0, resd=0, labourer=True),
    # A labourer whose non-taxable amounts are split over two rows: every welfare amount of both
    # is added (22,000 + 9,000 + 2,000 + 200,000 + 5,000); foreign workers' pay is not.
    dict(name="최비과", resi="8804041234567", foreign=False, phone="033-123-4567", days=10,
         income=1500000 + 238000, tax=3000, resd=300, labourer=True),
]


def record_a():
    fields = [
        b"A", b"28", R(COMPANY["office"], 3),  # 1-3
        R(SUBMITTED, 8),  # 4 submission date
        b"2", blanks(6),  # 5, 6
        enc(CONTACT["id"]) + blanks(20 - len(CONTACT["id"])),  # 7 the id followed by blanks
        b"9000",  # 8
        R(COMPANY["biz"], 10), R(COMPANY["name"], 40),  # 9, 10
        R(CONTACT["dept"], 30), R(CONTACT["name"], 30), R(CONTACT["tel"], 15),  # 11-13
        N(1, 5), enc(QUARTER), R(MONTH, 2),  # 14-16
        blanks(62),  # 17
    ]
    return b"".join(fields)


def record_b():
    fields = [
        b"B", b"28", R(COMPANY["office"], 3), N(1, 6),  # 1-4
        R(COMPANY["biz"], 10), R(COMPANY["name"], 40), R(COMPANY["rep"], 30), R(COMPANY["corp"], 13),  # 5-8
        R(COMPANY["phone"], 15), R(COMPANY["mail"], 40),  # 9, 10
        R(YEAR, 4), enc(QUARTER),  # 11, 12
        N(len({r["resi"] for r in ROWS}), 6), N(len(ROWS), 6),  # 13 earners, 14 C records
        N(sum(r["income"] for r in ROWS), 15), N(0, 15),  # 15, 16
        N(sum(r["tax"] for r in ROWS), 15), N(sum(r["resd"] for r in ROWS), 15),  # 17, 18
        R(MONTH, 2), blanks(1),  # 19, 20
    ]
    return b"".join(fields)


def record_c(r, serial):
    fields = [
        b"C", b"28", R(COMPANY["office"], 3), N(serial, 6),  # 1-4
        R(COMPANY["biz"], 10), R(r["resi"], 13), R(r["name"], 30),  # 5-7
        b"9" if r["foreign"] else b"1",  # 8
        R(r["phone"], 15),  # 9
        R(MONTH, 2), N(int(MONTH), 2),  # 10, 11
        N(r["days"], 2),  # 12
        N(r["income"], 13), N(0, 13), N(r["tax"], 13), N(r["resd"], 13),  # 13-16
        N(MONTH_DAYS if r["labourer"] else 0, 2),  # 17
        blanks(99),  # 18
    ]
    return b"".join(fields)


records = [record_a(), record_b()]
for serial, row in enumerate(ROWS, 1):
    records.append(record_c(row, serial))
for rec in records:
    assert len(rec) == 240, (rec[:1], len(rec))
c1, c2, c3, c4 = records[2:6]
assert c1[35:65] == b" " * 20 + enc("가나다라마") and c1[85:87] == b"22"
assert c2[85:87] == b"31" and c3[85:87] == b"30" and c3[139:141] == b"00"
assert c4[65:66] == b"9"
with open("daily-income-2025-05.rec", "wb") as out:
    out.write(b"".join(rec + b"\r" for rec in records))
