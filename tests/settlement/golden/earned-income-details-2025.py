#!/usr/bin/env python3
# Writes earned-income-details-2025.rec, the expected earned-income filing file (year 2025,
# written on 2026-01-15) of the settlements in earned-income-details-2025.json, whose detail rows
# give every kind of detail record: previous employers, dependants, accounts, a housing contract,
# donation groups and donations. Records A, B and C come from earned-income-2025.py, D to I from
# earned_income_details.py, each field by field from the layouts. Run it from this folder after a
# layout change and review the difference.
import importlib.util
import json

import earned_income_details as d

spec = importlib.util.spec_from_file_location("earned_income_2025", "earned-income-2025.py")
base = importlib.util.module_from_spec(spec)
spec.loader.exec_module(base)
COMPANY, YEAR = base.COMPANY, base.YEAR

data = json.load(open("earned-income-details-2025.json", encoding="utf-8"))
IDENTITY = {"YCAL_YEAR", "EMP_NO", "YCAL_TYPE", "YCAL_CALC_YN", "YCAL_CLOSE_YN", "YCAL_MNG_NO", "YCAL_BGN_DATE",
            "YCAL_END_DATE", "YCAL_HM1D_HOUSE_YN"}


def rows_of(table, emp):
    return [r for r in data[table] if r["EMP_NO"] == emp]


# The list: the computed settlements by management number, descending.
settlements = sorted(data["QE020MS"], key=lambda s: s["YCAL_MNG_NO"], reverse=True)
employees = dict((e["EMP_NO"], e) for e in data["QA010MS"])
ROWS = []
for s in settlements:
    e = employees[s["EMP_NO"]]
    ROWS.append(dict(
        emp=s["EMP_NO"], name=e["EMP_K_NAME"], soc=e["EMP_SOC_ID"], resident=e["EMP_RESIDENT_YN"],
        io=e["EMP_CNTRY_IO_TYPE"], cntry=e["EMP_CNTRY_CODE"], type=s["YCAL_TYPE"], bgn=s["YCAL_BGN_DATE"],
        end=s["YCAL_END_DATE"], house=s["YCAL_HM1D_HOUSE_YN"],
        v=dict((k, v) for k, v in s.items() if k not in IDENTITY),
        sub=len([p for p in rows_of("QE022DT", s["EMP_NO"]) if p["YCAL_SEQ_NO"] < 20]),  # C field 6
        rear=len([f for f in rows_of("QE023DT", s["EMP_NO"]) if f.get("YCAL_CHID") == "1"])))


def previous_employers(emp):  # numbered below 9, in number order
    return [dict(seq=p["YCAL_SEQ_NO"], name=p.get("YCAL_COMP_NAME"), busn=p.get("YCAL_BUSN_NO"),
                 bgn=p.get("YCAL_BGN_DATE"), end=p.get("YCAL_END_DATE"), sal=p.get("YCAL_SAL_TOT_AMT"),
                 bon1=p.get("YCAL_BON1_TOT_AMT"), bon2=p.get("YCAL_BON2_TOT_AMT"), incm=p.get("YCAL_TAX_INCM_AMT"),
                 resd=p.get("YCAL_TAX_RESD_AMT"), spc=p.get("YCAL_TAX_SPC_AMT"))
            for p in sorted(rows_of("QE022DT", emp), key=lambda p: p["YCAL_SEQ_NO"]) if p["YCAL_SEQ_NO"] < 9]


def dependants(emp):  # by number, the stored columns without their YCAL_ prefix and _AMT suffix
    out = {}
    for f in rows_of("QE023DT", emp):
        cols = dict((k[5:].removesuffix("_AMT"), v) for k, v in f.items() if k.startswith("YCAL_") and k != "YCAL_YEAR")
        cols["name"], cols["resi"] = cols.pop("NAME", None), cols.pop("RESI", None)
        out[f["YCAL_SEQ_NO"]] = cols
    return out


def accounts(emp):
    return dict((a["SEQ_NO"], dict(
        reno=a.get("ANNU_RENO"), code=a.get("ANNU_CODE"), name=a.get("ANNU_NAME"), acco=a.get("ANNU_ACCO"),
        amt=a.get("ANNU_AMT"), dtrg=a.get("ANNU_DTRG_AMT"), inve_year=a.get("ANNU_INVE_YEAR"),
        inve_gubun=a.get("ANNU_INVE_GUBUN"), reg_date=a.get("ANNU_REG_DATE"), months=a.get("ANNU_TERM_MM_CNT")))
        for a in rows_of("QE024MS", emp))


def contracts(emp):
    return dict((h["SEQ_NO"], h) for h in rows_of("QE027MS", emp))


def donation_groups(emp):
    """The groups by code and donation year, ordered by their number of rows, code and year."""
    groups = {}
    for p in rows_of("QE023MS", emp):
        grp = groups.setdefault((p["PROV_RERA"], p["PROV_YEAR"]), dict(rera=p["PROV_RERA"], year=p["PROV_YEAR"], n=0))
        grp["n"] += 1
        for key, column in [("tot", "PROV_TOT_AMT"), ("dedu", "PROV_DEDU_AMT"), ("tran", "PROV_TRAN_AMT"),
                            ("dedu2", "PROV_DEDU2_AMT"), ("dis", "PROV_DIS_AMT")]:
            grp[key] = grp.get(key, 0) + (p.get(column) or 0)
    return sorted(groups.values(), key=lambda g: (g["n"], g["rera"], g["year"]))


def donations(emp):  # of the donation year 2025, by SEQ_NO
    return [dict(rera=p["PROV_RERA"], gubun=p.get("PROV_GUBUN"), reno=p.get("PROV_RENO"), name=p.get("PROV_NAME"),
                 rera_code=p.get("PROV_RERA_CODE"), io_type=p.get("PROV_IO_TYPE"), rera_name=p.get("PROV_RERA_NAME"),
                 resi=p.get("PROV_RESI_NO"), coun=p.get("PROV_COUN"), amt=p.get("PROV_AMT"), app=p.get("PROV_APP_AMT"))
            for p in sorted(rows_of("QE023MS", emp), key=lambda p: p["SEQ_NO"]) if p["PROV_YEAR"] == YEAR]


def details(r, serial):
    emp, out = r["emp"], []
    out += [d.record_d(r, serial, COMPANY, p) for p in previous_employers(emp)]
    deps = dependants(emp)
    highest = max([n for n in deps if 1 <= n <= 9], default=0)
    out += [d.record_e(r, serial, COMPANY, number, deps, r["v"])
            for number in (1, 2, 3) if highest >= 3 * (number - 1) + 1]
    if accounts(emp):
        out.append(d.record_f(r, serial, COMPANY, accounts(emp)))
    if [n for n in contracts(emp) if n in (1, 2)]:
        out.append(d.record_g(r, serial, COMPANY, contracts(emp)))
    out += [d.record_h(r, serial, COMPANY, g, n) for n, g in enumerate(donation_groups(emp), 1)]
    out += [d.record_i(r, serial, COMPANY, p, n) for n, p in enumerate(donations(emp), 1)]
    return out


records = [base.record_a(), base.record_b(ROWS, sum(len(previous_employers(r["emp"])) for r in ROWS))]
kinds = {}
for serial, row in enumerate(ROWS, 1):
    records.append(base.record_c(row, serial))
    mine = details(row, serial)
    kinds[row["emp"]] = b"".join(rec[:1] for rec in mine)
    records += mine
for rec in records:
    assert len(rec) == 2010, (rec[:1], len(rec))

# The cases the file must show (0-based slices of 1-based layout positions).
assert kinds == {"10000031": b"DDEE", "10000032": b"DEEF", "10000033": b"GHHHIII", "10000034": b""}, kinds
assert records[1][129:143] == b"00000040000003"  # B 10, 11: four settlements; two previous employers of the first, one of the second
d1, d2, e1, e2, d3, e3, e4, f, g = records[3:7] + records[8:12] + records[13:14]
assert d1[730:732] == b"01" and d2[730:732] == b"02"  # D 73
assert d1[123:139] == b"0" * 16 and d3[123:139] == b"2025030120251231"  # D 13, 14: the employee's own dates
slot = lambda rec, n: rec[35 + 472 * (n - 1):35 + 472 * n]  # noqa: E731
assert slot(e1, 1)[268:288] == b"0" * 20 and slot(e1, 2)[268:278] == b"0000070000"  # standard credit: s36, s37
assert slot(e1, 1)[449:462] == b"0000000340000"  # s55: 100,000 and the union dues
assert slot(e1, 1)[235:245] == b"0001565000" and slot(e1, 1)[439:449] == b"0000501000"  # s33, s54
assert slot(e1, 2)[52:53] == b"1" and slot(e1, 3)[52:53] == b" "  # s12: blank when the amounts add up to 0
assert e2[1451:1453] == b"02" and slot(e2, 3) == slot(e4, 1) == slot(e4, 3)  # empty slots
assert slot(e4, 2)[2:32] == d.R("에밀리", 30) and e4[1451:1453] == b"02"  # dependant 5 in the second record
acc = lambda n: f[35 + 120 * (n - 1):35 + 120 * n]  # noqa: E731
assert acc(2)[110:120] == b"2019052060" and acc(3)[110:120] == b"0000000000" and acc(1)[105:109] == b"0000"
assert b"\xc0\xcf\xb0\xf6" not in f  # account 7 is not written
assert g[37:37 + 653] == d.contract_slot(None, True) and g[690 + 354:690 + 358] == b"0005"  # slot 1 empty; 4.5
h1, h2, h3, i1, i2, i3 = records[14:20]
assert [h[66:72] for h in (h1, h2, h3)] == [b"202025", b"402023", b"402025"]
assert [h[163:168] for h in (h1, h2, h3)] == [b"00001", b"00002", b"00003"]
assert [i[213:218] for i in (i1, i2, i3)] == [b"00001", b"00002", b"00003"]
assert i2[35:37] == b"20" and i2[38:51] == b" " * 13 and i1[38:51] == d.R("1048212345", 13)  # I 9
assert i2[51:111] == d.enc("가나다라마바사아자차카타파하거너더러머버서어저처커터퍼허고노")  # I 10, exactly full
assert records[-1][:1] == b"C"  # the fourth: his C record alone
with open("earned-income-details-2025.rec", "wb") as out:
    out.write(b"".join(rec + b"\r" for rec in records))
