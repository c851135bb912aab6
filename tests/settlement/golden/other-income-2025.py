#!/usr/bin/env python3
# Writes other-income-2025.rec, the expected other-income filing file of the fixture of
# tests/settlement/OtherIncomeFiling_test.cpp (written on 2026-01-15), field by field from the
# record layouts. Run it from this folder after a layout change.

from filing_fields import COMPANY, N, R, L, blanks, submitter, write

YEAR = "2025"
TODAY = "20260115"

# Earners in the file's order (name, then resident number).
EARNERS = [
    dict(soc="7001011234567", name="강사일", resi="1", io="1", kind="76", cnt=3,
         tot=("", 3000000), cost=("", 2400000), pay=("", 600000), rate="20",
         incm=("", 120000), resd=("", 12000), totax=("", 132000)),
    dict(soc="6502022345678", name="원고료", resi="1", io="1", kind="75", cnt=1,
         tot=("-", 500000), cost=("-", 400000), pay=("-", 100000), rate="20",
         incm=("-", 20000), resd=("-", 2000), totax=("-", 22000)),
    dict(soc="9903035234567", name="큰상금", resi="2", io="9", kind="62", cnt=1,
         tot=("", 9999999999999), cost=("", 0), pay=("", 9999999999999), rate="22",
         incm=("", 1999999999999), resd=("", 199999999999), totax=("", 2199999999998)),
]

a = submitter("23", TODAY, 30, "재무팀 일반회계파트", "홍길동", "033-330-1000") + b"1" + blanks(4)

b = (b"B23" + R(COMPANY["office"], 3) + N(1, 6) + R(COMPANY["biz"], 10) + L(COMPANY["name"], 30)
     + N(len(EARNERS), 6) + N(sum(e["cnt"] for e in EARNERS), 10)
     + N(sum(e["tot"][1] for e in EARNERS), 15) + N(sum(e["pay"][1] for e in EARNERS), 15)
     + N(sum(e["incm"][1] for e in EARNERS), 15) + N(sum(e["resd"][1] for e in EARNERS), 15)
     + N(sum(e["totax"][1] for e in EARNERS), 15) + blanks(27))

records = [a, b]
for i, e in enumerate(EARNERS):
    c = (b"C23" + R(COMPANY["office"], 3) + N(i + 1, 6) + R(COMPANY["biz"], 10) + R(e["soc"], 13)
         + R(e["name"], 30) + R(e["resi"], 1) + R(e["io"], 1) + R(e["kind"], 2) + R(YEAR, 4) + R(YEAR, 4)
         + N(e["cnt"], 4))
    for key in ("tot", "cost", "pay"):
        c += R(e[key][0], 1) + N(e[key][1], 13)
    c += R(e["rate"], 2)
    for key in ("incm", "resd", "totax"):
        c += R(e[key][0], 1) + N(e[key][1], 13)
    c += blanks(3)
    records.append(c)

write("other-income-2025.rec", records, 170)
