#!/usr/bin/env python3
# Writes earned-income-2025.rec, the expected earned-income filing file of the fixture company of
# tests/settlement/QEI150_test.cpp (year 2025, written on 2026-01-15), field by field from the
# record layouts, independently of the program's writer. Run it from this folder after a layout
# change and review the difference.

import earned_income_details as d

COMPANY = dict(name="하린리조트", rep="김하린", biz="1234567890", corp="1101110123456", office="225")
CONTACT = dict(id="VWOE66", dept="인사총무팀", name="홍길동", tel="033-330-1000")
YEAR = "2025"
TODAY = "20260115"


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


def lit(text):
    return enc(text)


def blanks(width):
    return b" " * width


def zeros(width):
    return b"0" * width


def ymd(date):
    return date.replace("-", "")


# The listed settlements in the list's order (management number descending). Stored columns
# not given are NULL; "counts" are the employee's detail rows as the fixture inserts them.
ROWS = [
    # A national with a refund, the standard tax credit and a negative pension deduction.
    dict(emp="10000021", name="김국민", soc="8001011234567", resident="Y", io="I", cntry="KR",
         type="1", bgn="2025-01-01", end="2025-12-31", house="Y",
         v=dict(YCAL_WKIN_0_SAL_AMT=36000000, YCAL_WKIN_0_BON1_AMT=4000000, YCAL_WKIN_0_BON2_AMT=0,
                YCAL_WKIN_0_TOT_AMT=40000000, YCAL_FTAX_NIGHT_AMT=1200000, YCAL_INCM_TOT_AMT=40000000,
                YCAL_INCM_DAMT=11250000, YCAL_INCM_AMT=28750000, YCAL_HM1D_SELF_DAMT=1500000,
                YCAL_HM1D_MATE_DAMT=1500000, YCAL_HM1D_FAM_20_CNT=2, YCAL_HM1D_FAM_60_CNT=1,
                YCAL_HM1D_FAM_YO_CNT=0, YCAL_HM1D_FAM_DAMT=4500000, YCAL_HM2D_OLD_CNT=1, YCAL_HM2D_OLD70_CNT=1,
                YCAL_HM2D_OLD_DAMT=2000000, YCAL_HM2D_OBS_CNT=1, YCAL_HM2D_OBS_DAMT=2000000,
                YCAL_PENS_DAMT=-5000, YCAL_STND_DTAX=130000, YCAL_SPCD_1_HINS_AMT=1400000,
                YCAL_SPCD_1_EINS_AMT=320000, YCAL_SPCD_TOT_AMT=1720000, YCAL_RSLT_INCM_AMT=15000000,
                YCAL_NTXD_1_DAMT=500000, YCAL_NTXD_TOT_AMT=500000, YCAL_INCM_TAX_STND_AMT=14500000,
                YCAL_TAX_AMT=1095000, YCAL_TAXD_1_DAMT=660000, YCAL_TAXD_TOT_AMT=790000,
                YCAL_TAXD_22_FAM_BON_CNT=1, YCAL_TAXD_22_FAM_BON_DAMT=150000, YCAL_TAXD_11_PRAS_DAMT=120000,
                YCAL_TAX_CALC_AMT=305000, YCAL_TAX_CALC_INCM_AMT=305000, YCAL_TAX_CALC_RESD_AMT=30500,
                YCAL_TAX_CALC_SPC_AMT=0, YCAL_TAX_PAYM_0_INCM_AMT=500000, YCAL_TAX_PAYM_0_RESD_AMT=50000,
                YCAL_TAX_PAYM_0_SPC_AMT=0, YCAL_TAX_RSLT_INCM_AMT=-195000, YCAL_TAX_RSLT_RESD_AMT=-19500,
                YCAL_TAX_RSLT_SPC_AMT=0),
         sub=1, rear=1),
    # A foreigner with a result of exactly 0 and a political donation of 150,000 with a deduction.
    dict(emp="10000022", name="스미스존", soc="8504045678901", resident="N", io="O", cntry="US",
         type="2", bgn="2025-03-01", end="2025-12-31", house="N",
         v=dict(YCAL_WKIN_0_SAL_AMT=30000000, YCAL_WKIN_0_TOT_AMT=30000000, YCAL_INCM_TOT_AMT=30000000,
                YCAL_INCM_DAMT=9750000, YCAL_INCM_AMT=20250000, YCAL_HM1D_SELF_DAMT=1500000,
                YCAL_PENS_DAMT=1350000, YCAL_SPCD_1_HINS_AMT=1050000, YCAL_SPCD_1_EINS_AMT=240000,
                YCAL_SPCD_2_DAMT=800000, YCAL_SPCD_2_OBS_DAMT=200000, YCAL_TAXD_13_MEDI_LDAMT=90000,
                YCAL_TAXD_13_MEDI_OBS_LDAMT=30000, YCAL_TAXD_12_GINS_TOT_DAMT=120000,
                YCAL_SPCD_5_POLI_AMT=150000, YCAL_SPCD_5_POLI_DAMT=109090, YCAL_SPCD_5_TOWN_AMT=50000,
                YCAL_SPCD_5_TOWN_DAMT=0, YCAL_TAXD_16_1_DTRG_AMT=300000, YCAL_TAXD_16_1_DAMT=45000,
                YCAL_TAX_CALC_AMT=420000, YCAL_TAX_CALC_INCM_AMT=420000, YCAL_TAX_CALC_RESD_AMT=42000,
                YCAL_TAX_PAYM_0_INCM_AMT=420000, YCAL_TAX_PAYM_0_RESD_AMT=42000, YCAL_TAX_RSLT_INCM_AMT=0,
                YCAL_TAX_RSLT_RESD_AMT=0, YCAL_TAX_RSLT_SPC_AMT=0),
         sub=2, rear=0),
    # A national whose political donation has no deduction and whose tax is 3.45 % of the pay.
    dict(emp="10000023", name="이세율", soc="7503033456789", resident="Y", io="I", cntry="KR",
         type="1", bgn="2025-01-01", end="2025-12-31", house=None,
         v=dict(YCAL_WKIN_0_SAL_AMT=40000000, YCAL_WKIN_0_TOT_AMT=40000000, YCAL_INCM_TOT_AMT=40000000,
                YCAL_SPCD_1_HINS_AMT=1400000, YCAL_SPCD_1_EINS_AMT=320000, YCAL_SPCD_5_POLI_AMT=150000,
                YCAL_SPCD_5_POLI_DAMT=0, YCAL_TAXD_17_MONT_AMT=6000000, YCAL_TAXD_17_MONT_DTRG_AMT=720000,
                YCAL_TAX_CALC_AMT=1380000, YCAL_TAX_CALC_INCM_AMT=1380000, YCAL_TAX_CALC_RESD_AMT=138000,
                YCAL_TAX_CALC_SPC_AMT=0, YCAL_TAX_PAYM_0_INCM_AMT=1000000, YCAL_TAX_PAYM_0_RESD_AMT=100000,
                YCAL_TAX_RSLT_INCM_AMT=380000, YCAL_TAX_RSLT_RESD_AMT=38000),
         sub=0, rear=1),
]


def g(r, column):
    return r["v"].get(column) or 0


def pos(value):
    return max(value, 0)


def donation(r, amt, damt):  # kept to 100,000 from 100,000 on, and only with a deduction
    if g(r, damt) == 0:
        return 0
    return 100000 if g(r, amt) >= 100000 else g(r, amt)


def rate(r):  # tenths of a percent, halves up (positive values here)
    tax, pay = g(r, "YCAL_TAX_CALC_AMT"), g(r, "YCAL_INCM_TOT_AMT")
    if tax == 0 or pay == 0:
        return 0
    return (2000 * tax + pay) // (2 * pay)


def sign(value):
    return "0" if value > 0 else "1"


def record_a():
    return b"".join([
        lit("A"),  # 1
        lit("20"),  # 2
        R(COMPANY["office"], 3),  # 3
        R(TODAY, 8),  # 4
        lit("2"),  # 5
        blanks(6),  # 6
        L(CONTACT["id"], 20),  # 7
        lit("9000"),  # 8
        R(COMPANY["biz"], 10),  # 9
        L(COMPANY["name"], 60),  # 10
        R(CONTACT["dept"], 30),  # 11
        L(CONTACT["name"], 30),  # 12
        L(CONTACT["tel"], 15),  # 13
        R(YEAR, 4),  # 14
        N(1, 5),  # 15
        lit("101"),  # 16
        blanks(1808),  # 17
    ])


def record_b(rows=None, previous=None):  # the list's rows and the count of previous employers read
    rows = ROWS if rows is None else rows
    previous = len(PREVIOUS) if previous is None else previous

    def total(column):
        return sum(g(r, column) for r in rows)
    taxes = ["YCAL_TAX_CALC_INCM_AMT", "YCAL_TAX_CALC_RESD_AMT", "YCAL_TAX_CALC_SPC_AMT"]
    return b"".join([
        lit("B"),  # 1
        lit("20"),  # 2
        R(COMPANY["office"], 3),  # 3
        N(1, 6),  # 4
        R(COMPANY["biz"], 10),  # 5
        L(COMPANY["name"], 60),  # 6
        L(COMPANY["rep"], 30),  # 7
        R(COMPANY["corp"], 13),  # 8
        R(YEAR, 4),  # 9
        N(len(rows), 7),  # 10
        N(previous, 7),  # 11 previous employers numbered below 9
        N(total("YCAL_INCM_TOT_AMT"), 14),  # 12
        N(total(taxes[0]), 13),  # 13
        N(total(taxes[1]), 13),  # 14
        N(total(taxes[2]), 13),  # 15
        N(sum(total(t) for t in taxes), 13),  # 16
        lit("1"),  # 17
        blanks(1800),  # 18
    ])


def record_c(r, serial):
    national = r["io"] == "I"
    hins = 0 if g(r, "YCAL_STND_DTAX") > 0 else g(r, "YCAL_SPCD_1_HINS_AMT")
    eins = 0 if g(r, "YCAL_STND_DTAX") > 0 else g(r, "YCAL_SPCD_1_EINS_AMT")
    spcd_taxd = sum(g(r, c) for c in [
        "YCAL_TAXD_12_GINS_TOT_DAMT", "YCAL_TAXD_14_EDUC_LDAMT", "YCAL_TAXD_13_MEDI_LDAMT",
        "YCAL_TAXD_13_MEDI_OBS_LDAMT", "YCAL_SPCD_5_POLI_DAMT", "YCAL_SPCD_5_TOWN_DAMT", "YCAL_TAXD_16_7_DAMT",
        "YCAL_TAXD_16_1_DAMT", "YCAL_TAXD_16_2_DAMT", "YCAL_TAXD_16_5_DAMT", "YCAL_TAXD_16_6_DAMT"])
    incm = g(r, "YCAL_TAX_RSLT_INCM_AMT")
    resd = g(r, "YCAL_TAX_RSLT_RESD_AMT")
    spc = g(r, "YCAL_TAX_RSLT_SPC_AMT")
    fields = [
        lit("C"),  # 1
        lit("20"),  # 2
        R(COMPANY["office"], 3),  # 3
        N(serial, 6),  # 4
        R(COMPANY["biz"], 10),  # 5
        N(r["sub"], 2),  # 6
        lit("1" if r["resident"] == "Y" else "2"),  # 7
        R(r["cntry"] if r["io"] == "O" else "", 2),  # 8
        lit("2"),  # 9
        lit("2"),  # 10
        L(r["name"], 30),  # 11
        lit("1" if national else "9"),  # 12
        R(r["soc"], 13),  # 13
        blanks(2),  # 14
        R("1" if r["house"] == "Y" else "2", 1),  # 15
        R(r["type"], 1),  # 16
        lit("2"),  # 17
        blanks(4),  # 18
        lit("2"),  # 19
        R(COMPANY["biz"], 10),  # 20
        L(COMPANY["name"], 60),  # 21
        R(ymd(r["bgn"]), 8),  # 22
        R(ymd(r["end"]), 8),  # 23
        R("00000000" if national else ymd(r["bgn"]), 8),  # 24
        R("00000000" if national else ymd(r["end"]), 8),  # 25
        N(g(r, "YCAL_WKIN_0_SAL_AMT"), 11),  # 26
        N(g(r, "YCAL_WKIN_0_BON1_AMT"), 11),  # 27
        N(g(r, "YCAL_WKIN_0_BON2_AMT"), 11),  # 28
        zeros(6 * 11),  # 29-34
        N(g(r, "YCAL_WKIN_0_TOT_AMT"), 11),  # 35
        zeros(18 * 10),  # 36-53
        N(g(r, "YCAL_FTAX_FORG_AMT"), 10),  # 54
        N(g(r, "YCAL_FTAX_NIGHT_AMT"), 10),  # 55
        zeros(23 * 10),  # 56-78
        N(g(r, "YCAL_FTAX_FORG_AMT") + g(r, "YCAL_FTAX_NIGHT_AMT"), 10),  # 79
        zeros(2 * 10),  # 80-81
        N(g(r, "YCAL_INCM_TOT_AMT"), 11),  # 82
        N(g(r, "YCAL_INCM_DAMT"), 10),  # 83
        N(g(r, "YCAL_INCM_AMT"), 11),  # 84
        N(g(r, "YCAL_HM1D_SELF_DAMT"), 8),  # 85
        N(g(r, "YCAL_HM1D_MATE_DAMT"), 8),  # 86
        N(g(r, "YCAL_HM1D_FAM_20_CNT") + g(r, "YCAL_HM1D_FAM_60_CNT") + g(r, "YCAL_HM1D_FAM_YO_CNT"), 2),  # 87
        N(g(r, "YCAL_HM1D_FAM_DAMT"), 8),  # 88
        N(g(r, "YCAL_HM2D_OLD_CNT") + g(r, "YCAL_HM2D_OLD70_CNT"), 2),  # 89
        N(g(r, "YCAL_HM2D_OLD_DAMT"), 8),  # 90
        N(g(r, "YCAL_HM2D_OBS_CNT"), 2),  # 91
        N(g(r, "YCAL_HM2D_OBS_DAMT"), 8),  # 92
        N(g(r, "YCAL_HM2D_WOMN_DAMT"), 8),  # 93
        N(g(r, "YCAL_HM2D_ONE_DAMT"), 10),  # 94
        N(pos(g(r, "YCAL_PENS_DAMT")), 10),  # 95
        N(pos(g(r, "YCAL_PENS_DAMT")), 10),  # 96
        zeros(8 * 10),  # 97-104
        N(hins, 10),  # 105
        N(hins, 10),  # 106
        N(eins, 10),  # 107
        N(eins, 10),  # 108
        N(g(r, "YCAL_SPCD_4_2_DAMT"), 8),  # 109
        N(g(r, "YCAL_SPCD_4_2_2_DAMT"), 8),  # 110
    ]
    fields += [N(g(r, "YCAL_SPCD_4_3_%d_DAMT" % i), 8) for i in range(1, 6)]  # 111-115
    fields += [N(g(r, "YCAL_SPCD_4_15_%d_I_REFN_DAMT" % i), 8) for i in range(1, 5)]  # 116-119
    fields += [
        zeros(2 * 11),  # 120-121
        N(g(r, "YCAL_SPCD_TOT_AMT"), 11),  # 122
        N(g(r, "YCAL_RSLT_INCM_AMT"), 11),  # 123
        N(g(r, "YCAL_NTXD_1_DAMT"), 8),  # 124
        N(g(r, "YCAL_NTXD_7_DAMT"), 10),  # 125
        N(g(r, "YCAL_SPCD_4_1_2_DAMT"), 10),  # 126
        N(g(r, "YCAL_SPCD_4_1_1_DAMT"), 10),  # 127
        N(g(r, "YCAL_SPCD_4_1_3_DAMT"), 10),  # 128
        N(g(r, "YCAL_NTXD_3_DAMT"), 10),  # 129
        N(g(r, "YCAL_NTXD_4_DAMT"), 8),  # 130
        N(g(r, "YCAL_NTXD_5_DAMT"), 10),  # 131
        zeros(10),  # 132
        N(g(r, "YCAL_NTXD_10_DAMT"), 10),  # 133
        N(g(r, "YCAL_NTXD_11_DAMT"), 10),  # 134
        zeros(10),  # 135
        N(g(r, "YCAL_NTXD_TOT_AMT"), 11),  # 136
        N(g(r, "YCAL_TOT_LIM_AMT"), 11),  # 137
        N(g(r, "YCAL_INCM_TAX_STND_AMT"), 11),  # 138
        N(g(r, "YCAL_TAX_AMT"), 11),  # 139
        N(g(r, "YCAL_TAXR_1_DAMT"), 10),  # 140
        N(g(r, "YCAL_TAXR_2_DAMT"), 10),  # 141
        zeros(3 * 10),  # 142-144
        N(g(r, "YCAL_TAXR_TOT_AMT"), 10),  # 145
        N(g(r, "YCAL_TAXD_1_DAMT"), 10),  # 146
        N(g(r, "YCAL_SPCD_6_DAMT"), 10),  # 147
        N(r["rear"], 2),  # 148
        N(g(r, "YCAL_TAXD_6_DAMT"), 10),  # 149
        N(g(r, "YCAL_TAXD_22_FAM_BON_CNT"), 2),  # 150
        N(g(r, "YCAL_TAXD_22_FAM_BON_DAMT"), 10),  # 151
        zeros(2 * 10),  # 152-153
        N(g(r, "YCAL_TAXD_11_RETI_DAMT"), 10),  # 154
        N(g(r, "YCAL_TAXD_11_RETI_LDAMT"), 10),  # 155
        N(g(r, "YCAL_TAXD_11_PRAS_DAMT"), 10),  # 156
        N(g(r, "YCAL_TAXD_11_PRAS_LDAMT"), 10),  # 157
        N(g(r, "YCAL_TAXD_11_ISA_DAMT"), 10),  # 158
        N(g(r, "YCAL_TAXD_11_ISA_LDAMT"), 10),  # 159
        N(g(r, "YCAL_SPCD_1_GINS_DAMT"), 10),  # 160
        N(g(r, "YCAL_TAXD_12_GINS_DAMT"), 10),  # 161
        N(g(r, "YCAL_SPCD_1_GINS_OBS_DAMT"), 10),  # 162
        N(g(r, "YCAL_TAXD_12_GINS_OBS_DAMT"), 10),  # 163
        N(g(r, "YCAL_SPCD_2_DAMT") - g(r, "YCAL_SPCD_2_OBS_DAMT"), 10),  # 164
        N(g(r, "YCAL_TAXD_13_MEDI_LDAMT") + g(r, "YCAL_TAXD_13_MEDI_OBS_LDAMT"), 10),  # 165
        N(g(r, "YCAL_TAXD_14_EDUC_DAMT"), 10),  # 166
        N(g(r, "YCAL_TAXD_14_EDUC_LDAMT"), 10),  # 167
        N(donation(r, "YCAL_SPCD_5_POLI_AMT", "YCAL_SPCD_5_POLI_DAMT"), 10),  # 168
        N(g(r, "YCAL_SPCD_5_POLI_DAMT"), 10),  # 169
        N(0 if g(r, "YCAL_TAXD_16_1_DAMT") == 0 else g(r, "YCAL_TAXD_16_1_DTRG_AMT"), 11),  # 170
        N(g(r, "YCAL_TAXD_16_1_DAMT"), 10),  # 171
        N(donation(r, "YCAL_SPCD_5_TOWN_AMT", "YCAL_SPCD_5_TOWN_DAMT"), 11),  # 172
        N(g(r, "YCAL_SPCD_5_TOWN_DAMT"), 10),  # 173
    ]
    for k in ["7", "2", "4", "6", "5"]:  # 174-183
        fields += [N(g(r, "YCAL_TAXD_16_%s_DTRG_AMT" % k), 11), N(g(r, "YCAL_TAXD_16_%s_DAMT" % k), 10)]
    fields += [
        N(spcd_taxd, 10),  # 184
        N(g(r, "YCAL_STND_DTAX"), 10),  # 185
        N(g(r, "YCAL_TAXD_2_DAMT"), 10),  # 186
        N(g(r, "YCAL_TAXD_3_DAMT"), 10),  # 187
        N(g(r, "YCAL_TAXD_5_DAMT"), 10),  # 188
        N(g(r, "YCAL_TAXD_17_MONT_AMT"), 10),  # 189
        N(g(r, "YCAL_TAXD_17_MONT_DTRG_AMT"), 8),  # 190
        N(g(r, "YCAL_TAXD_TOT_AMT"), 10),  # 191
        N(g(r, "YCAL_TAX_CALC_INCM_AMT"), 11),  # 192
        N(g(r, "YCAL_TAX_CALC_RESD_AMT"), 10),  # 193
        N(g(r, "YCAL_TAX_CALC_SPC_AMT"), 10),  # 194
        N(rate(r), 3),  # 195
        N(g(r, "YCAL_TAX_PAYM_0_INCM_AMT"), 11),  # 196
        N(g(r, "YCAL_TAX_PAYM_0_RESD_AMT"), 10),  # 197
        N(g(r, "YCAL_TAX_PAYM_0_SPC_AMT"), 10),  # 198
        zeros(11),  # 199
        zeros(2 * 10),  # 200-201
        lit(sign(incm)),  # 202
        N(abs(incm), 11),  # 203
        lit(sign(resd)),  # 204
        N(abs(resd), 10),  # 205
        lit(sign(spc)),  # 206
        N(abs(spc), 10),  # 207
        blanks(88),  # 208
    ]
    return b"".join(fields)


# The fixture's detail rows, with none of their values set: the first employee's previous
# employer 1 and dependants 1 and 2; the third one's dependants 1 and 9, account 1, contracts 1
# and 2, and a donation of 2025 and one of 2024 without a code. The second one's previous
# employers are numbered 9 and above and give no record.
PREVIOUS = [("10000021", dict(seq=1))]
DETAILS = {
    "10000021": lambda r, s: [
        d.record_d(r, s, COMPANY, PREVIOUS[0][1]),
        d.record_e(r, s, COMPANY, 1, {1: dict(CHID="1"), 2: dict()}, r["v"]),
    ],
    "10000023": lambda r, s: [
        d.record_e(r, s, COMPANY, 1, {1: dict(CHID="2")}, r["v"]),
        d.record_e(r, s, COMPANY, 2, {}, r["v"]),
        d.record_e(r, s, COMPANY, 3, {9: dict(CHID="1")}, r["v"]),
        d.record_f(r, s, COMPANY, {1: dict()}),
        d.record_g(r, s, COMPANY, {1: dict(), 2: dict()}),
        d.record_h(r, s, COMPANY, dict(rera="", year="2024"), 1),
        d.record_h(r, s, COMPANY, dict(rera="", year="2025"), 2),
        d.record_i(r, s, COMPANY, dict(), 1),
    ],
}


def build():
    records = [record_a(), record_b()]
    details = []
    for serial, row in enumerate(ROWS, 1):
        records.append(record_c(row, serial))
        details.append(DETAILS.get(row["emp"], lambda r, s: [])(row, serial))
        records += details[-1]
    return records, details


def main():
    records, details = build()
    for rec in records:
        assert len(rec) == 2010, (rec[:1], len(rec))
    # The cases the file must show, checked on the bytes (1-based positions of the layout).
    c1, c2, c3 = [rec for rec in records if rec[:1] == b"C"]
    assert c1[25:27] == b"  " and c1[59:60] == b"1" and c1[169:185] == b"0" * 16  # national: 8, 12, 24, 25
    assert c1[1888:1900] == b"100000195000"  # refund: sign 1 and the absolute amount
    assert c1[951:991] == b"0" * 40 and c1[851:871] == b"0" * 20  # standard credit; negative pension deduction
    assert c2[25:27] == b"US" and c2[59:60] == b"9" and c2[169:185] == b"2025030120251231"
    assert c2[1888:1900] == b"1" + b"0" * 11 and c2[1547:1557] == b"0000100000"
    assert c3[1547:1557] == b"0" * 10 and c3[1823:1826] == b"035"
    with open("earned-income-2025.rec", "wb") as out:
        out.write(b"".join(rec + b"\r" for rec in records))


if __name__ == "__main__":
    main()
