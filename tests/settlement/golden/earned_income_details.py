# The detail records of the earned-income filing file (D to I, 2010 bytes each), written field by
# field from their layouts for the golden-file generators of this folder. A value given as None
# is NULL in the database: blanks in a text field, zeros in an amount.


def enc(text):
    return (text or "").encode("cp949")


def L(text, width):  # text, left-aligned
    b = enc(text)
    assert len(b) <= width, text
    return b + b" " * (width - len(b))


def R(text, width):  # text, right-aligned
    b = enc(text)
    assert len(b) <= width, text
    return b" " * (width - len(b)) + b


def N(value, width):  # whole number, zero-padded
    value = value or 0
    assert value >= 0
    s = str(value).encode()
    assert len(s) <= width
    return b"0" * (width - len(s)) + s


def half_away(value):  # a stored decimal rounded to a whole number, halves away from zero
    from decimal import Decimal, ROUND_HALF_UP
    return int(Decimal(str(value or 0)).quantize(Decimal(1), rounding=ROUND_HALF_UP))


def ymd(date):
    return (date or "").replace("-", "")


def head(kind, emp, serial, company):  # fields 1 to 6
    return b"".join([
        enc(kind),  # 1
        b"20",  # 2
        R(company["office"], 3),  # 3
        N(serial, 6),  # 4
        R(company["biz"], 10),  # 5
        R(emp["soc"], 13),  # 6
    ])


def record_d(emp, serial, company, p):
    national = emp["io"] == "I"
    rec = b"".join([
        head("D", emp, serial, company),
        b"2",  # 7
        b"2",  # 8
        L(p.get("name"), 60),  # 9
        R(p.get("busn"), 10),  # 10
        R(ymd(p.get("bgn")), 8),  # 11
        R(ymd(p.get("end")), 8),  # 12
        R("00000000" if national else ymd(emp["bgn"]), 8),  # 13: the employee's own period
        R("00000000" if national else ymd(emp["end"]), 8),  # 14
        N(p.get("sal"), 11),  # 15
        N(p.get("bon1"), 11),  # 16
        N(p.get("bon2"), 11),  # 17
        b"0" * (6 * 11),  # 18-23
        N((p.get("sal") or 0) + (p.get("bon1") or 0) + (p.get("bon2") or 0), 11),  # 24
        b"0" * (45 * 10),  # 25-69
        N(p.get("incm"), 11),  # 70
        N(p.get("resd"), 10),  # 71
        N(p.get("spc"), 10),  # 72
        N(p["seq"], 2),  # 73
        b" " * 1278,  # 74
    ])
    assert len(rec) == 2010
    return rec


# The slot's amounts from s15 on: (column, width); None a field of ten zeros, "0" the literal "0".
DEPENDANT_AMOUNTS = [
    ("INSU_11", 10), ("INSU_13", 10), ("INSU", 10), ("INSU_21", 10), ("MEDI", 10), ("MEDI_BABY", 10),  # s15-s20
    ("MEDI_BON", 10), ("MEDI_OBST", 10), ("MEDI_INSU", 10), ("EDUC", 10), ("EDUC3", 10), ("CARD", 10),  # s21-s26
    ("DEBT", 10), ("CASH", 10), ("BOOK", 10), ("MART", 10), ("TRAN", 10), ("CARD_2020", 10),  # s27-s32
    ("CARD_2024", 10), ("GIBU", 13), (None, 10), ("INSU_12", 10), ("INSU_14", 10), ("INSU2", 10),  # s33-s38
    ("INSU_22", 10), ("MEDI2", 10), ("MEDI_BABY2", 10), ("MEDI_BON2", 10), ("MEDI_OBST2", 10), ("0", 1),  # s39-s44
    ("MEDI_INSU2", 10), ("EDUC2", 10), ("EDUC4", 10), ("CARD2", 10), ("DEBT2", 10), ("BOOK2", 10),  # s45-s50
    ("MART2", 10), ("TRAN2", 10), ("CARD2_2020", 10), ("CARD2_2024", 10), ("GIBU2", 13), (None, 10),  # s51-s56
]


def dependant_slot(d, n, settlement):
    """Dependant number n (a dict of its stored columns without the YCAL_ prefix, or None)."""
    if d is None:
        slot = b" " * 55 + b"".join(b"0" * w if c != "0" else b"0" for c, w in DEPENDANT_AMOUNTS)
        assert len(slot) == 472
        return slot
    a = dict((k, v) for k, v in d.items() if k not in ("name", "resi"))

    def amt(c):
        return a.get(c) or 0
    educ = d.get("EDUC_GUBUN") if amt("EDUC") + amt("EDUC2") > 0 and amt("EDUC3") + amt("EDUC4") >= 0 else ""
    values = dict(a)
    values["CARD_2024"] = sum(amt(c) for c in ["CARD", "CASH", "DEBT", "BOOK", "MART", "TRAN_3M", "TRAN"])
    values["CARD2_2024"] = sum(amt(c) for c in ["CARD2", "DEBT2", "BOOK2", "MART2", "TRAN2_3M", "TRAN2"])
    if n == 1:  # the settlement's standard credit and union dues
        if settlement.get("YCAL_STND_DTAX") != 0:
            values["INSU_12"] = values["INSU_14"] = 0
        values["GIBU2"] = amt("GIBU2") + (settlement.get("YCAL_SPCD_5_TRUN_AMT") or 0)
    parts = [
        R(d.get("RERA"), 1),  # s1
        R(d.get("CNTR"), 1),  # s2
        R(d.get("name"), 30),  # s3, right-aligned
        R(d.get("resi"), 13),  # s4
        R(d.get("BASI"), 1),  # s5
        R(d.get("OBST"), 1),  # s6
        R(d.get("WOMN_YN"), 1),  # s7
        R(d.get("OLD_YN"), 1),  # s8
        R(d.get("ONE_YN"), 1),  # s9
        R(d.get("BON_YN"), 1),  # s10
        R(d.get("CHID"), 1),  # s11
        R(educ, 1),  # s12
        R(d.get("MERRY_YN"), 1),  # s13
        b" ",  # s14
    ]
    for c, w in DEPENDANT_AMOUNTS:
        parts.append(b"0" * w if c is None else b"0" if c == "0" else N(values.get(c), w))
    slot = b"".join(parts)
    assert len(slot) == 472
    return slot


def record_e(emp, serial, company, number, dependants, settlement):
    """`dependants` maps dependant numbers to their columns; record `number` holds 3n-2 to 3n."""
    first = 3 * (number - 1) + 1
    rec = b"".join([head("E", emp, serial, company)]
                   + [dependant_slot(dependants.get(n), n, settlement) for n in range(first, first + 3)]
                   + [N(number, 2), b" " * 557])  # 175, 176
    assert len(rec) == 2010
    return rec


def account_slot(a):
    if a is None:
        slot = b" " * 85 + b"0" * 20 + b" " * 5 + b"00000000" + b"00"
    else:
        pension = a.get("reno") == "81"
        slot = b"".join([
            R(a.get("reno"), 2),  # a1
            R(a.get("code"), 3),  # a2
            L(a.get("name"), 60),  # a3
            L(a.get("acco"), 20),  # a4
            N(a.get("amt"), 10),  # a5
            N(a.get("dtrg"), 10),  # a6
            R(a.get("inve_year") or "0000", 4),  # a7
            R(a.get("inve_gubun"), 1),  # a8
            R(ymd(a.get("reg_date")), 8) if pension else b"00000000",  # a9
            R(str(a["months"]) if a.get("months") is not None else "", 2) if pension else b"00",  # a10
        ])
    assert len(slot) == 120
    return slot


def record_f(emp, serial, company, accounts):
    rec = b"".join([head("F", emp, serial, company)]
                   + [account_slot(accounts.get(n)) for n in range(1, 7)]  # accounts after the sixth are left out
                   + [b" " * 1080, b"01", b" " * 173])  # 67-69
    assert len(rec) == 2010
    return rec


def contract_slot(h, with_space):
    h = h or {}
    slot = b"".join([
        L(h.get("MONT_NAME"), 60),  # h1
        R(h.get("MONT_RESI_NO"), 13),  # h2
        R(h.get("HOUSE_TYPE"), 1),  # h3
        N(half_away(h.get("HOUSE_SPACE")), 5) if with_space else b"00000",  # h4
        L(h.get("MONT_ADDRESS"), 150),  # h5
        R(ymd(h.get("MONT_FROM_DATE")), 8),  # h6
        R(ymd(h.get("MONT_TO_DATE")), 8),  # h7
        N(h.get("MONT_AMT"), 10),  # h8
        N(h.get("MONT_DAMT"), 10),  # h9
        L(h.get("LENDER_NAME"), 60),  # h10
        R(h.get("LENDER_RESI_NO"), 13),  # h11
        R(ymd(h.get("LENDER_FROM_DATE")), 8),  # h12
        R(ymd(h.get("LENDER_TO_DATE")), 8),  # h13
        N(half_away(h.get("LENDER_RATE")), 4),  # h14
        N(h.get("LENDER_TOT_AMT"), 10),  # h15
        N(h.get("LENDER_AMT"), 10),  # h16
        N(h.get("LENDER_INTEREST"), 10),  # h17
        N(h.get("LENDER_DAMT"), 10),  # h18
        L(h.get("LESSOR_NAME"), 60),  # h19
        R(h.get("LESSOR_RESI_NO"), 13),  # h20
        b" ",  # h21
        b"00000",  # h22
        L(h.get("LESSOR_ADDRESS"), 150),  # h23
        R(ymd(h.get("LESSOR_FROM_DATE")), 8),  # h24
        R(ymd(h.get("LESSOR_TO_DATE")), 8),  # h25
        N(h.get("LESSOR_DEPOSIT"), 10),  # h26
    ])
    assert len(slot) == 653
    return slot


def record_g(emp, serial, company, contracts):
    rec = b"".join([
        head("G", emp, serial, company),
        b"01",  # 7
        contract_slot(contracts.get(1), True),  # 8-33
        contract_slot(contracts.get(2), False),  # 34-59: never an area
        b" " * 653,  # 60
        b"01",  # 61
        b" " * 12,  # 62
    ])
    assert len(rec) == 2010
    return rec


def record_h(emp, serial, company, grp, number):
    """`grp`: the group's code, year and sums (tot, dedu, tran, dedu2, dis)."""
    rec = b"".join([
        head("H", emp, serial, company),  # 1-6
        b"1" if emp["io"] == "I" else b"9",  # 7
        R(emp["name"], 30),  # 8
        R(grp["rera"], 2),  # 9
        R(grp["year"], 4),  # 10
        N(grp.get("tot"), 13),  # 11
        N(grp.get("dedu"), 13),  # 12
        N(grp.get("tran"), 13),  # 13
        b"0" * 13,  # 14
        N(grp.get("dedu2"), 13),  # 15
        N(grp.get("dis"), 13),  # 16
        N((grp.get("tran") or 0) - (grp.get("dedu2") or 0) - (grp.get("dis") or 0), 13),  # 17
        N(number, 5),  # 18
        b" " * 1842,  # 19
    ])
    assert len(rec) == 2010
    return rec


def record_i(emp, serial, company, d, number):
    rec = b"".join([
        head("I", emp, serial, company),  # 1-6
        R(d.get("rera"), 2),  # 7
        R(d.get("gubun"), 1),  # 8
        R("" if d.get("rera") == "20" else d.get("reno"), 13),  # 9: none for code '20'
        R(d.get("name", "").strip()[:30], 60),  # 10: trimmed, at most 30 characters
        R(d.get("rera_code"), 1),  # 11
        R(d.get("io_type"), 1),  # 12
        R(d.get("rera_name"), 30),  # 13
        R(d.get("resi"), 13),  # 14
        N(d.get("coun"), 5),  # 15
        N(d.get("amt"), 13),  # 16
        N(d.get("amt"), 13),  # 17
        N(d.get("app"), 13),  # 18
        b"0" * 13,  # 19
        N(number, 5),  # 20
        b" " * 1792,  # 21
    ])
    assert len(rec) == 2010
    return rec
