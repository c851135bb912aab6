#!/usr/bin/env python3
# Writes retirement-2025.rec, the expected retirement income filing file of the fixture company
# of tests/settlement/QEI080_test.cpp (year 2025, written on 2026-01-15), field by field from the
# record layouts, independently of the program's writer. Run it from this folder after a layout
# change and review the difference.

from filing_fields import COMPANY, N, R, L, blanks, enc

CONTACT = dict(id="CLZW87", dept="인사총무팀", name="홍길동", tel="033-330-1000")
YEAR = "2025"
TODAY = "20260115"


def lit(text):
    return enc(text)


def ymd(date):
    return date.replace("-", "")


def tenth(value):  # value x 0.1, halves away from zero (value >= 0 here)
    return (value + 5) // 10


def whole(numerator, denominator):  # numerator / denominator, halves away from zero
    return (2 * numerator + denominator) // (2 * denominator)


# The listed settlements in the list's order (management number descending).
ROWS = [
    # A foreign retiree whose service started in 2024; T = 12,345.
    dict(emp="10000014", name="스미스존", soc="8504045678901", resident="N", io="O", cntry="US",
         kind="", mng="20250004", bgn="2024-03-01", end="2025-09-30", ret_type="1", rpt_year=2, rpt_mon=19,
         tot_year=2, tot_mon=19, ret=5000000, ret_tot=5000000, inter=0, inter_tax=0, incm=12345, resd=1230,
         spc=0, tax2016=12345, tax3=12345, avg3=74070, asse=1234500, year_damt=2000000, change=18000000,
         change_d=16766000, insu="N", bank_tax=0, bank_amt=0, joined=None, work_bgn="2024-03-01"),
    # R4 of the retirement settlement, on the interim-join list: its 2022 interim settlement joined.
    dict(emp="10000013", name="박중간", soc="7503033456789", resident="Y", io="I", cntry="KR",
         kind="", mng="20250003", bgn="2023-01-01", end="2025-06-30", ret_type="1", rpt_year=3, rpt_mon=30,
         tot_year=10, tot_mon=114, ret=9390456, ret_tot=9390456, inter=20000000, inter_tax=100000, incm=85370,
         resd=8530, spc=0, tax2016=185370, tax3=185370, avg3=222445, asse=3707419, year_damt=15000000,
         change=17268547, change_d=13561128, insu="N", bank_tax=0, bank_amt=0,
         joined=dict(bgn="2016-01-01", end="2022-12-31", rpt_year=7, rpt_mon=84), work_bgn="2016-01-01"),
    # R1b: R1 with 20,000,000 paid into a pension account.
    dict(emp="10000012", name="이연금", soc="8102022345678", resident="Y", io="I", cntry="KR",
         kind="", mng="20250002", bgn="2018-03-01", end="2025-06-30", ret_type="1", rpt_year=8, rpt_mon=88,
         tot_year=8, tot_mon=88, ret=27584464, ret_tot=27584464, inter=0, inter_tax=0, incm=270026, resd=7420,
         spc=0, tax2016=270026, tax3=270026, avg3=405040, asse=6750679, year_damt=11000000, change=24876696,
         change_d=18126017, insu="Y", bank_tax=195781, bank_amt=20000000, bank_name="하린은행",
         bank_no="08812", bank_acc="110234567890", bank_date="2025-07-14", bank_cr_date="2025-07-01",
         joined=None, work_bgn="2018-03-01"),
    # R1 of the retirement settlement.
    dict(emp="10000011", name="김퇴직", soc="8001011234567", resident="Y", io="I", cntry="KR",
         kind="", mng="20250001", bgn="2018-03-01", end="2025-06-30", ret_type="1", rpt_year=8, rpt_mon=88,
         tot_year=8, tot_mon=88, ret=27584464, ret_tot=27584464, inter=0, inter_tax=0, incm=270026, resd=27000,
         spc=0, tax2016=270026, tax3=270026, avg3=405040, asse=6750679, year_damt=11000000, change=24876696,
         change_d=18126017, insu="N", bank_tax=0, bank_amt=0, joined=None, work_bgn="2018-03-01"),
]


def bank_tax2(r):
    return whole(r["incm"] * r["bank_amt"], r["ret_tot"]) if r["insu"] == "Y" else 0


def record_a():
    return b"".join([
        lit("A"),  # 1 record kind
        lit("25"),  # 2 data code
        R(COMPANY["office"], 3),  # 3 tax office
        R(TODAY, 8),  # 4 submission date
        lit("2"),  # 5
        blanks(6),  # 6
        L(CONTACT["id"], 20),  # 7 submitter id and 14 blanks
        lit("9000"),  # 8
        R(COMPANY["biz"], 10),  # 9 business number
        L(COMPANY["name"], 40),  # 10 company name
        R(CONTACT["dept"], 30),  # 11 contact's department
        L(CONTACT["name"], 30),  # 12 contact's name
        L(CONTACT["tel"], 15),  # 13 contact's telephone
        lit("00001"),  # 14
        lit("101"),  # 15
        blanks(583),  # 16
    ])


def record_b():
    computed_incm = sum(r["incm"] - r["bank_tax"] for r in ROWS)
    computed_resd = sum(r["resd"] for r in ROWS if r["bank_tax"] == 0)
    computed_spc = sum(r["spc"] for r in ROWS)
    return b"".join([
        lit("B"),  # 1
        lit("25"),  # 2
        R(COMPANY["office"], 3),  # 3
        N(1, 6),  # 4 serial of the withholding agent
        R(COMPANY["biz"], 10),  # 5
        L(COMPANY["name"], 40),  # 6
        L(COMPANY["rep"], 30),  # 7 representative
        R(COMPANY["corp"], 13),  # 8 corporate number
        lit("1"),  # 9
        N(len(ROWS), 7),  # 10 C records
        blanks(7),  # 11
        N(sum(r["ret_tot"] + r["inter"] for r in ROWS), 14),  # 12 retirement pay with interim pay
        lit("0"),  # 13
        N(sum(r["incm"] for r in ROWS), 13),  # 14 decided income tax
        N(sum(bank_tax2(r) for r in ROWS), 13),  # 15 tax on the pension transfers
        lit("0"),  # 16
        N(computed_incm, 13),  # 17 income tax withheld (every row is computed)
        lit("0"),  # 18
        N(computed_resd, 13),  # 19 resident tax of the rows without a deferred tax
        lit("0"),  # 20
        N(sum(r["spc"] for r in ROWS), 13),  # 21 rural special tax
        lit("0"),  # 22
        N(computed_incm + computed_resd + computed_spc, 13),  # 23
        blanks(544),  # 24
    ])


def record_c(r, serial):
    pension = r["insu"] == "Y"
    t = r["tax2016"] - r["inter_tax"]
    bt2 = bank_tax2(r)
    start = YEAR + "0101" if r["bgn"][:4] < YEAR else ymd(r["bgn"])
    j = r["joined"]
    bgn3 = r["work_bgn"] if j else r["bgn"]
    return b"".join([
        lit("C"),  # 1
        lit("25"),  # 2
        R(COMPANY["office"], 3),  # 3
        N(serial, 6),  # 4 serial
        R(COMPANY["biz"], 10),  # 5
        lit("1"),  # 6
        lit("1" if r["resident"] == "Y" else "2"),  # 7 resident
        lit("1" if r["io"] == "I" else "9"),  # 8 domestic
        lit("2"),  # 9
        R(r["cntry"] if r["io"] == "O" else "", 2),  # 10 country of a foreigner
        L(r["name"], 30),  # 11 name
        R(r["soc"], 13),  # 12 resident number
        lit("1" if r["kind"] == "임원" else "2"),  # 13 executive
        R(ymd(r["bank_cr_date"]), 8) if pension else lit("00000000"),  # 14 pension account opened
        lit("00000000000"),  # 15
        R(start, 8),  # 16 start, not before the year
        R(ymd(r["end"]), 8),  # 17 end
        R(r["ret_type"], 1),  # 18 reason
        L(COMPANY["name"] if j else "", 40),  # 19 previous payer
        R(COMPANY["biz"] if j else "", 10),  # 20 its business number
        N(r["inter"], 11),  # 21 interim pay
        lit("00000000000"),  # 22
        N(r["inter"], 11),  # 23
        R(COMPANY["name"], 40),  # 24 this payer
        R(COMPANY["biz"], 10),  # 25
        N(r["ret"], 11),  # 26 retirement pay
        lit("00000000000"),  # 27
        N(r["ret"], 11),  # 28
        N(r["ret_tot"] + r["inter"], 11),  # 29 total
        lit("00000000000"),  # 30
        N(r["ret_tot"] + r["inter"], 11),  # 31
        N(int(ymd(j["bgn"])) if j else 0, 8),  # 32 interim start
        N(int(ymd(j["bgn"])) if j else 0, 8),  # 33
        N(int(ymd(j["end"])) if j else 0, 8),  # 34 interim end
        N(int(ymd(j["end"])) if j else 0, 8),  # 35
        N(j["rpt_mon"] if j else 0, 4),  # 36 interim months
        lit("0000"),  # 37
        lit("0000"),  # 38
        lit("0000"),  # 39
        N(j["rpt_year"] if j else 0, 4),  # 40 interim years
        R(ymd(r["bgn"]), 8),  # 41 stored start
        R(ymd(r["bgn"]), 8),  # 42
        R(ymd(r["end"]), 8),  # 43
        R(ymd(r["end"]), 8),  # 44
        N(r["rpt_mon"], 4),  # 45 months
        lit("0000"),  # 46
        lit("0000"),  # 47
        N(0, 4),  # 48
        N(r["rpt_year"], 4),  # 49 years
        lit("00000000"),  # 50
        R(ymd(bgn3), 8),  # 51 start of the whole service
        R(ymd(r["end"]), 8),  # 52
        lit("00000000"),  # 53
        N(r["tot_mon"], 4),  # 54
        lit("0000"),  # 55
        lit("0000"),  # 56
        N(0, 4),  # 57
        N(r["tot_year"], 4),  # 58
        N(r["ret_tot"], 11),  # 59
        N(r["year_damt"], 11),  # 60 service deduction
        N(r["change"], 11),  # 61 converted pay
        N(r["change_d"], 11),  # 62 conversion deduction
        N(r["asse"], 11),  # 63 tax base
        N(r["avg3"], 11),  # 64 tax on the converted base
        N(r["tax3"], 11),  # 65 computed tax
        N(r["inter_tax"], 11),  # 66 tax of the interim settlement
        N(r["inter_tax"], 11),  # 67
        lit("0"),  # 68
        N(t, 11),  # 69 T
        lit("0"),  # 70
        N(r["bank_tax"] if pension else 0, 11),  # 71 deferred tax
        N(r["bank_amt"] if pension else 0, 11),  # 72 transfer
        N(r["ret_tot"] if pension else 0, 11),  # 73
        N(bt2 if pension else 0, 11),  # 74
        lit("0"),  # 75
        N(r["incm"], 11),  # 76 decided income tax
        lit("0"),  # 77
        N(tenth(t), 11),  # 78 T x 0.1
        lit("0"),  # 79
        N(r["spc"], 11),  # 80
        lit("0"),  # 81
        N(t + tenth(t), 11),  # 82 T + T x 0.1, rounded once
        N(bt2, 11),  # 83
        N(tenth(bt2), 11),  # 84
        lit("00000000000"),  # 85
        N(bt2 + tenth(bt2), 11),  # 86
        lit("0"),  # 87
        N(r["incm"] - bt2 if pension else r["incm"], 11),  # 88 withheld income tax
        lit("0"),  # 89
        N(tenth(r["incm"] - bt2) if pension else r["resd"], 11),  # 90 withheld resident tax
        lit("0"),  # 91
        N(r["spc"], 11),  # 92
        lit("0"),  # 93
        N(0 if pension else r["resd"] + r["incm"], 11),  # 94
        blanks(2),  # 95
    ])


def record_d(r, serial):
    return b"".join([
        lit("D"),  # 1
        lit("25"),  # 2
        R(COMPANY["office"], 3),  # 3
        N(serial, 6),  # 4 serial of the retiree's C record
        R(COMPANY["biz"], 10),  # 5
        blanks(50),  # 6
        R(r["soc"], 13),  # 7
        lit("01"),  # 8
        L(r["bank_name"], 30),  # 9
        R(r["bank_no"], 10),  # 10
        R(r["bank_acc"], 20),  # 11
        R(ymd(r["bank_date"]), 8),  # 12
        N(r["bank_amt"], 11),  # 13
        blanks(595),  # 14
    ])


records = [record_a(), record_b()]
for serial, row in enumerate(ROWS, 1):
    records.append(record_c(row, serial))
    if row["insu"] == "Y":
        records.append(record_d(row, serial))
for rec in records:
    assert len(rec) == 761, (rec[:1], len(rec))
with open("retirement-2025.rec", "wb") as out:
    out.write(b"".join(rec + b"\r" for rec in records))
