#!/usr/bin/env python3
# Writes medical-2025.rec (237-byte records, the year-end filing screen's file) and
# medical-lines-2025.rec (251-byte records, the half-year screen's copy): the expected medical
# expense files of the fixture of tests/settlement/MedicalFiling_test.cpp, submitted 2026-02-10,
# field by field from the record layouts. Run it from this folder after a layout change.

from filing_fields import COMPANY, N, R, L, blanks, write

YEAR = "2025"
SUBMITTED = "20260210"

EMP = {
    "10000031": dict(soc="8001011234567", io="I", name="김의료"),
    "10000033": dict(soc="8505055234567", io="O", name="박외국"),
}


def fami_io(resi):
    return "1" if resi[6] in "1234" else "9"


def hand_old(hand, rera):
    return "1" if hand in ("A", "B") or rera == "0" else "2"


def record(serial, line, per_patient):
    e = EMP[line["emp"]]
    r = b"A" + b"26" + R(COMPANY["office"], 3) + N(serial, 6) + R(SUBMITTED, 8) + R(COMPANY["biz"], 10)
    r += R("VWOE66", 20) if per_patient else L("VWOE66", 20)
    r += b"9000"
    if per_patient:
        r += R(YEAR, 4)
    r += (R(COMPANY["biz"], 10) + R(COMPANY["name"], 40) + R(e["soc"], 13)
          + (b"1" if e["io"] == "I" else b"9") + R(e["name"], 30) + R(line["reno"], 10)
          + R(line["pname"], 40) + R(line["code"], 1) + N(line["coun"], 5) + N(line["paym"], 11))
    if per_patient:
        r += R(line["pre"], 1)
    r += (R("" if line["baby"] == "N" else line["baby"], 1) + R(line["resi"], 13)
          + fami_io(line["resi"]).encode() + hand_old(line["hand"], line["rera"]).encode() + b"1")
    if not per_patient:
        r += blanks(19)
    return r


def line(emp, reno, pname, code, coun, paym, pre, baby, resi, rera, hand):
    return dict(emp=emp, reno=reno, pname=pname, code=code, coun=coun, paym=paym, pre=pre, baby=baby,
                resi=resi, rera=rera, hand=hand)


# The stored lines of the computed employees with a medical deduction, by employee and number.
LINES = [
    line("10000031", "1234567890", "서울병원", "1", 2, 300000, "N", "N", "5001011234561", "1", "A"),
    line("10000031", "2222222222", "동네의원", "1", 1, 150000, "N", "N", "5001011234561", "1", ""),
    line("10000031", "3333333333", "약국", "2", 1, 50000, "", "", "8001011234567", "0", ""),
    line("10000031", "3333333333", "약국", "2", 1, 50000, "", "", "8001011234567", "0", ""),
    line("10000031", "4444444444", "치과", "3", 1, 80000, "N", "Y", "9001015234567", "3", ""),
    line("10000033", "5555555555", "외국병원", "1", 1, 70000, "N", "N", "8505055234567", "0", "B"),
]

# The filing screen's lines: code '1' merged per patient and baby flag (no provider, counts and
# amounts added), the identical code '2' lines once; by employee and relation.
MERGED = [
    LINES[2],
    line("10000031", "", "", "1", 3, 450000, "N", "N", "5001011234561", "1", "A"),
    LINES[4],
    line("10000033", "", "", "1", 1, 70000, "N", "N", "8505055234567", "0", "B"),
]

write("medical-2025.rec", [record(i + 1, l, True) for i, l in enumerate(MERGED)], 237)
write("medical-lines-2025.rec", [record(i + 1, l, False) for i, l in enumerate(LINES)], 251)
