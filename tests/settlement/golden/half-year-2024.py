#!/usr/bin/env python3
# Writes half-year-2024-1.rec, the expected half-year simplified pay statement file of the first
# half of 2024 for the fixture of tests/settlement/HalfYearStatement_test.cpp (written on
# 2026-01-15), field by field from the record layouts. Run it from this folder after a layout
# change.

from filing_fields import COMPANY, N, R, L, blanks, submitter, write

YEAR = "2024"
TODAY = "20260115"

# Employees by number descending: taxable pay of January to June after the month rules.
ROWS = [
    # Left in 2023; a pay correction in February only: end date the half's first day.
    dict(soc="7501011234567", name="정정급", io="I", resident="Y", cntry="KR",
         bgn="20240101", end="20240101", tax=[0, 120000, 0, 0, 0, 0]),
    # Left on 2024-05-10; a month of -50,000 (March) beside positive months is written as 0.
    dict(soc="8802022345678", name="퇴사자", io="I", resident="Y", cntry="KR",
         bgn="20240101", end="20240510", tax=[2000000, 2000000, 0, 2000000, 1000000, 0]),
    # Joined 2024-03-15; a foreigner not resident.
    dict(soc="9003035234567", name="신입외국", io="O", resident="N", cntry="US",
         bgn="20240315", end="20240630", tax=[0, 0, 1500000, 3000000, 3000000, 3000000]),
]

a = submitter("77", TODAY, 30, "인사총무팀", "홍길동", "033-330-1000") + blanks(115)
b = (b"B77" + R(COMPANY["office"], 3) + N(1, 6) + R(COMPANY["name"], 40) + L(COMPANY["rep"], 30)
     + R(COMPANY["biz"], 10) + R(COMPANY["corp"], 13) + R(YEAR, 4) + b"1" + N(len(ROWS), 10)
     + N(sum(sum(r["tax"]) for r in ROWS), 13) + N(0, 13) + blanks(134))
records = [a, b]
for i, r in enumerate(ROWS):
    c = (b"C77" + R(COMPANY["office"], 3) + N(i + 1, 7) + R(COMPANY["biz"], 10) + R(r["soc"], 13)
         + R(r["name"], 30) + blanks(20) + (b"1" if r["io"] == "I" else b"9")
         + (b"1" if r["resident"] == "Y" else b"2") + R(r["cntry"], 2) + R(r["bgn"], 8) + R(r["end"], 8))
    for tax in r["tax"]:
        c += N(tax, 13) + N(0, 13)
    c += blanks(18)
    records.append(c)

write("half-year-2024-1.rec", records, 280)
