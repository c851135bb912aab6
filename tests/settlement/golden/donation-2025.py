#!/usr/bin/env python3
# Writes donation-2025.rec, the expected donation filing file (year 2025, written on 2026-01-15,
# 190 bytes a record) of the settlements in donation-2025.json, field by field from the record
# layouts. Run it from this folder after a layout change and review the difference.
import json

from earned_income_details import N, R, L, enc

COMPANY = dict(name="하린리조트", biz="1234567890", office="225")
CONTACT = dict(id="VWOE66", dept="총무부 인사팀", name="홍길동", tel="033-330-1000")
YEAR, TODAY = "2025", "20260115"
data = json.load(open("donation-2025.json", encoding="utf-8"))
employees = dict((e["EMP_NO"], e) for e in data["QA010MS"])

# Donors in employee-number order; each one's groups by code and donation year, ordered by their
# number of rows, code and year.
groups = []
for emp in sorted(set(p["EMP_NO"] for p in data["QE023MS"])):
    mine = {}
    for p in data["QE023MS"]:
        if p["EMP_NO"] == emp:
            mine.setdefault((p["PROV_RERA"], p["PROV_YEAR"]), []).append(p)
    for (rera, year), rows in sorted(mine.items(), key=lambda kv: (len(kv[1]), kv[0][0], kv[0][1])):
        def total(column, rows=rows):
            return sum(r.get(column) or 0 for r in rows)
        groups.append(dict(emp=emp, rera=rera, year=year, tot=total("PROV_TOT_AMT"), dedu=total("PROV_DEDU_AMT"),
                           tran=total("PROV_TRAN_AMT"), tran2=total("PROV_TRAN2_AMT"), dedu2=total("PROV_DEDU2_AMT"),
                           dis=total("PROV_DIS_AMT"),
                           donations=sorted([r for r in rows if r["PROV_YEAR"] == YEAR], key=lambda r: r["SEQ_NO"])))

record_a = b"".join([
    b"A", b"27", R(COMPANY["office"], 3), R(TODAY, 8), b"2", b" " * 6,  # 1-6
    L(CONTACT["id"], 20), b"9000", R(COMPANY["biz"], 10), L(COMPANY["name"], 40),  # 7-10
    R(CONTACT["dept"], 30), L(CONTACT["name"], 30), L(CONTACT["tel"], 15),  # 11-13
    b"00001", b"101", b" " * 12,  # 14-16
])
record_b = b"".join([
    b"B", b"27", R(COMPANY["office"], 3), N(1, 6), R(COMPANY["biz"], 10), L(COMPANY["name"], 40),  # 1-6
    N(len(groups), 7),  # 7: the groups written
    N(sum(len(g["donations"]) for g in groups), 7),  # 8: the donations written
    N(sum(g["tot"] for g in groups), 13),  # 9
    N(sum(g["tran"] for g in groups), 13),  # 10
    b"1", b" " * 87,  # 11, 12
])
records = [record_a, record_b]
donor, previous = 0, None
for g in groups:
    e = employees[g["emp"]]
    if g["emp"] != previous:
        donor, number, counter, previous = donor + 1, 0, 0, g["emp"]
    number += 1
    head = [R(COMPANY["office"], 3), N(donor, 6), R(COMPANY["biz"], 10), R(e["EMP_SOC_ID"], 13)]  # 3-6
    records.append(b"".join([b"C", b"27"] + head + [
        b"1" if e["EMP_CNTRY_IO_TYPE"] == "I" else b"9",  # 7
        R(e["EMP_K_NAME"], 30), R(g["rera"], 2), R(g["year"], 4),  # 8-10
        N(g["tot"], 13), N(g["dedu"], 13), N(g["tran"], 13), b"0" * 13,  # 11-14
        N(g["dedu2"], 13), N(g["dis"], 13), N(g["tran2"], 13),  # 15-17
        N(number, 5), b" " * 22,  # 18, 19
    ]))
    for p in g["donations"]:
        counter += 1
        records.append(b"".join([b"D", b"27"] + head + [
            R(p["PROV_RERA"], 2),  # 7
            R("" if p["PROV_RENO"] == "1" else p["PROV_RENO"], 13),  # 8: a stored '1' is no number
            R(p["PROV_NAME"].strip()[:30], 30),  # 9
            R(p["PROV_RERA_CODE"], 1), R(p["PROV_IO_TYPE"], 1), R(p["PROV_RERA_NAME"], 20),  # 10-12
            R(p["PROV_RESI_NO"].replace("-", ""), 13),  # 13
            N(p["PROV_COUN"], 5), N(p["PROV_AMT"], 13), N(p["PROV_AMT"], 13), b"0" * 13,  # 14-17
            N(counter, 5), b" " * 26,  # 18, 19
        ]))
for rec in records:
    assert len(rec) == 190, (rec[:1], len(rec))

# The cases the file must show (0-based slices of 1-based layout positions).
assert [r[:1] + r[6:12] + (r[163:168] if r[:1] == b"C" else r[159:164]) for r in records[2:]] == [
    b"C00000100001", b"D00000100001",  # the donor with the lower number first
    b"C00000200001", b"C00000200002", b"D00000200001", b"C00000200003", b"D00000200002", b"D00000200003"]
assert records[3][37:50] == b" " * 13  # D 8 of a stored '1'
assert records[4][66:72] == b"402023"  # the carried-over group: a C record and no D record
assert records[1][62:102] == b"0000004" + b"0000004" + N(2250000, 13) + N(600000, 13)
with open("donation-2025.rec", "wb") as out:
    out.write(b"".join(rec + b"\r" for rec in records))
