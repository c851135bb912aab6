#!/usr/bin/env python3
"""Writes database/seed/31-calendar.sql (the calendar ZX020MS, the public holidays of head
Z0013 and the plan months QB024MS for 2024-2027) and database/seed/32-attendance-demo.sql
(the demo company's shift hours QB010MS and weekly planning periods QB023MS).

Holidays live only in Z0013; the calendar's HOLIDAY_NAME stays empty, because the week
generation adds the calendar's weekday holidays and Z0013's and would count a day named in both
twice. The union's and the company's foundation days (07-06, 12-01) are Z0013 rows of every year.
Deterministic, so the files only change when this script does."""
import datetime
import os

YEARS = range(2024, 2028)
AUDIT = "'10000001', '2024-12-31 09:00:00', '127.0.0.1'"
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')

# Korean public holidays, including substitute and temporary holidays and election days.
HOLIDAYS = {
    2024: [('0101', '신정'), ('0209', '설날'), ('0210', '설날'), ('0211', '설날'), ('0212', '대체공휴일'),
           ('0301', '삼일절'), ('0410', '국회의원선거일'), ('0505', '어린이날'), ('0506', '대체공휴일'),
           ('0515', '부처님오신날'), ('0606', '현충일'), ('0815', '광복절'), ('0916', '추석'), ('0917', '추석'),
           ('0918', '추석'), ('1001', '국군의날'), ('1003', '개천절'), ('1009', '한글날'), ('1225', '성탄절')],
    2025: [('0101', '신정'), ('0127', '임시공휴일'), ('0128', '설날'), ('0129', '설날'), ('0130', '설날'),
           ('0301', '삼일절'), ('0303', '대체공휴일'), ('0505', '어린이날'), ('0506', '대체공휴일'),
           ('0603', '대통령선거일'), ('0606', '현충일'), ('0815', '광복절'), ('1003', '개천절'), ('1005', '추석'),
           ('1006', '추석'), ('1007', '추석'), ('1008', '대체공휴일'), ('1009', '한글날'), ('1225', '성탄절')],
    2026: [('0101', '신정'), ('0216', '설날'), ('0217', '설날'), ('0218', '설날'), ('0301', '삼일절'),
           ('0302', '대체공휴일'), ('0505', '어린이날'), ('0524', '부처님오신날'), ('0525', '대체공휴일'),
           ('0603', '지방선거일'), ('0606', '현충일'), ('0815', '광복절'), ('0817', '대체공휴일'), ('0924', '추석'),
           ('0925', '추석'), ('0926', '추석'), ('1003', '개천절'), ('1005', '대체공휴일'), ('1009', '한글날'),
           ('1225', '성탄절')],
    2027: [('0101', '신정'), ('0206', '설날'), ('0207', '설날'), ('0208', '설날'), ('0209', '대체공휴일'),
           ('0301', '삼일절'), ('0505', '어린이날'), ('0513', '부처님오신날'), ('0606', '현충일'), ('0815', '광복절'),
           ('0816', '대체공휴일'), ('0914', '추석'), ('0915', '추석'), ('0916', '추석'), ('1003', '개천절'),
           ('1004', '대체공휴일'), ('1009', '한글날'), ('1011', '대체공휴일'), ('1225', '성탄절'), ('1227', '대체공휴일')],
}
FOUNDATION_DAYS = [('0706', '노조창립일'), ('1201', '회사창립일')]


def q(s):
    return "NULL" if s is None else "'" + s.replace("'", "''") + "'"


def days(first, last):
    d = first
    while d <= last:
        yield d
        d += datetime.timedelta(days=1)


def yoil(d):
    return str(d.isoweekday() % 7 + 1)  # '1' Sunday ... '7' Saturday


def values(rows):
    return ",\n".join("    (" + ", ".join(r) + ")" for r in rows) + ";\n"


holidays = {}
for year in YEARS:
    for mmdd, name in sorted(HOLIDAYS[year] + FOUNDATION_DAYS):
        holidays.setdefault(f'{year}{mmdd}', name)

# 31-calendar.sql
out = ["-- Calendar ZX020MS, public holidays (Z0013) and plan months (QB024MS) for 2024-2027.",
       "-- Written by scripts/dev/gen-attendance-seeds.py.", ""]
first, last = datetime.date(min(YEARS), 1, 1), datetime.date(max(YEARS), 12, 31)
for year in YEARS:
    out.append("INSERT INTO ZX020MS (CALN_DATE, YOIL_CODE, HOLIDAY_NAME, U_EMP_NO, U_DATE, U_IP) VALUES")
    out.append(values([(q(d.strftime('%Y%m%d')), q(yoil(d)), "NULL", AUDIT)
                       for d in days(datetime.date(year, 1, 1), datetime.date(year, 12, 31))]))
out.append("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, U_EMP_NO, U_DATE, U_IP) VALUES")
out.append(values([("'Z0013'", q(day), q(name), AUDIT) for day, name in sorted(holidays.items())]))


def plan_month(year, month):
    prev = datetime.date(year, month, 1) - datetime.timedelta(days=1)
    return (f'{year}{month:02d}', prev.replace(day=16).isoformat(), datetime.date(year, month, 15).isoformat())


months = [plan_month(y, m) for y in YEARS for m in range(1, 13)] + [plan_month(max(YEARS) + 1, 1)]
out.append("-- Plan months run from the 16th of the previous month to the 15th.")
out.append("INSERT INTO QB024MS (PLAN_MONT, PLAN_FROM_DATE, PLAN_TO_DATE, U_EMP_NO, U_DATE, U_IP) VALUES")
out.append(values([(q(m), q(f), q(t), AUDIT) for m, f, t in months]))
with open(os.path.join(ROOT, 'database', 'seed', '31-calendar.sql'), 'w', encoding='utf-8') as f:
    f.write("\n".join(out))

# 32-attendance-demo.sql
SHIFTS = {  # code: start, end, fixed overtime, night hours (as in Q043 of 30-attendance-codes.sql)
    '01': ('0900', '1800', '0', '0'), '02': ('0700', '1600', '0', '0'), '03': ('1300', '2200', '0', '0'),
    'F10': ('1000', '1900', '0', '0'), 'NT1': ('2200', '0700', '1', '7'),
}
DEPT_SHIFTS = {  # team: shifts in use from 2024-01-01
    '1100': ['01'], '1200': ['01'], '2100': ['01', '02', '03'], '2200': ['01', '02', '03', 'F10'],
    '2300': ['01', '02', '03'], '2400': ['01', 'F10'], '3100': ['01', 'NT1'], '3200': ['01', '02'],
}
rows = []
for dept, shifts in DEPT_SHIFTS.items():
    for code in shifts:
        s, e, o, n = SHIFTS[code]
        rows.append((q('2024-01-01'), q(dept), q(code), q(s), q(e), q(o), q(n), "'Y'", AUDIT))
# The restaurant team starts its day shift half an hour earlier from 2025.
rows.append((q('2025-01-01'), q('2300'), q('01'), q('0830'), q('1730'), q('0'), q('0'), "'Y'", AUDIT))
# The guest-service team stopped using its 10 o'clock shift in 2025.
rows.append((q('2025-07-01'), q('2400'), q('F10'), q('1000'), q('1900'), q('0'), q('0'), "'N'", AUDIT))

weeks = []
monday = datetime.date(min(YEARS), 1, 1)
monday += datetime.timedelta(days=(7 - monday.weekday()) % 7)
while monday + datetime.timedelta(days=6) <= last:
    sunday = monday + datetime.timedelta(days=6)
    h = sum(1 for d in days(monday, sunday) if d.isoweekday() <= 5 and d.strftime('%Y%m%d') in holidays)
    weeks.append((q(str(len(weeks) + 1)), q(monday.isoformat()), q(sunday.isoformat()), str(5 - h), str(2 + h),
                  AUDIT, '2', '12'))
    monday += datetime.timedelta(days=7)

out = ["-- Demo shift hours of the teams and the weekly planning periods (Monday to Sunday) of",
       "-- 2024-2027, as the week generation makes them: working days 5 - H, rest days 2 + H, H the",
       "-- week's weekday holidays. Written by scripts/dev/gen-attendance-seeds.py.", "",
       "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME, USE_YN,",
       "    U_EMP_NO, U_DATE, U_IP) VALUES",
       values(rows),
       "INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT, WEEK_END_CNT, U_EMP_NO, U_DATE, U_IP,",
       "    MIN_HOLI_CNT, MAX_HOUR_CNT) VALUES",
       values(weeks)]
with open(os.path.join(ROOT, 'database', 'seed', '32-attendance-demo.sql'), 'w', encoding='utf-8') as f:
    f.write("\n".join(out))
