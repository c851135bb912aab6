#!/usr/bin/env python3
"""Writes database/seed/10-company.sql: the demo company's codes, departments, organisation
chart, employees with protected personal data, and their confirmed personnel orders;
database/seed/59-pay-accounts-demo.sql: every employee's pay account, the contract rows of the
new-hire and individual action screens; database/seed/59-family-demo.sql: the employees' families
and the dependants their pay bases count; and database/seed/98-demo-chart-begin.sql, which moves
the first chart version back to the earliest order (see the note at the end).
Deterministic (fixed random seeds), so the files only change when this script does. The
accounts draw from a random stream of their own, so that adding them left every other value as
it was."""
import random

rnd = random.Random(20240101)
out = []
w = out.append

def q(s):
    return "NULL" if s is None else "'" + s.replace("'", "''") + "'"

AUDIT = "'10000001', '2024-12-31 09:00:00', '127.0.0.1'"

codes = {
    'Q005': ('직위', ['회장', '사장', '전무', '상무', '이사', '부장', '차장', '과장', '대리', '주임', '사원']),
    'Q006': ('직급', ['1급', '2급', '3급', '4급', '5급', '6급']),
    'Q007': ('호봉', [f'{i}호봉' for i in range(1, 21)]),
    'Q008': ('직책', ['본부장', '실장', '팀장', '파트장', '조장', '', '', '', '없음']),
    'Q009': ('직무', ['관리', '영업', '운영', '시설', '조리', '서비스']),
    'Q010': ('입사구분', ['신입', '경력', '재입사']),
    'Q041': ('발령구분', None),
    'Q042': ('발령사유', ['정기', '수시', '본인희망', '조직개편']),
}
q041 = {'01': '채용', '02': '승진', '03': '전보', '10': '퇴직', '11': '휴직', '12': '복직',
        '16': '직무대리', '17': '직무대리해제', '18': '겸직', '19': '겸직해제', '35': '채용취소'}

w("-- Demo company: codes, departments and organisation chart, employees and their confirmed orders.")
w("-- Written by scripts/dev/gen-demo-company.py; personal values are protected on insert.")
w("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES")
rows = []
for head, (title, names) in codes.items():
    rows.append(f"    ({q(head)}, ' ', {q(title)}, NULL)")
    items = q041.items() if head == 'Q041' else [(f'{i + 1:02d}', n) for i, n in enumerate(names) if n]
    for seq, (code, name) in enumerate(items, 1):
        rows.append(f"    ({q(head)}, {q(code)}, {q(name)}, '{seq}')")
w(",\n".join(rows) + ";")
# Salary steps are numbered 4 apart as three digits (ITEM1): a promotion by N steps moves from
# step number n to n + 4 x N, that is N codes up.
w("UPDATE ZX010MS SET ITEM1 = LPAD(CAST(4 * CAST(DETAIL AS INTEGER) AS VARCHAR(3)), 3, '0')"
  " WHERE HEAD = 'Q007' AND DETAIL > '0';\n")

# Departments: code, name, parent in the 2020 chart, parent in the 2025 chart (None: absent).
depts = [
    ('0000', '하린리조트', None, None),
    ('1000', '경영지원본부', '0000', '0000'),
    ('1100', '인사팀', '1000', '1000'),
    ('1200', '재무팀', '1000', '1000'),
    ('2000', '리조트운영본부', '0000', '0000'),
    ('2100', '스키운영팀', '2000', '2000'),
    ('2200', '객실팀', '2000', '2000'),
    ('2300', '식음팀', '2000', '2000'),
    ('2400', '고객서비스팀', None, '2000'),
    ('3000', '시설본부', '0000', '0000'),
    ('3100', '시설관리팀', '3000', '3000'),
    ('3200', '곤돌라팀', '3000', '3000'),
]
w("INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN, U_EMP_NO, U_DATE, U_IP) VALUES")
w(",\n".join(f"    ({q(c)}, {q(n)}, 'Y', {AUDIT})" for c, n, _, _ in depts) + ";\n")
w("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN, U_EMP_NO, U_DATE, U_IP) VALUES")
w(",\n".join(f"    ({q(c)}, {q(n)}, {q(c)}, {q('1' if c.endswith('000') else '2')}, 'Y', 'Y', {AUDIT})" for c, n, _, _ in depts) + ";\n")
w("INSERT INTO QA170MS (BGN_DATE, END_DATE, U_EMP_NO, U_DATE, U_IP) VALUES")
w(f"    ('2020-01-01', '2024-12-31', {AUDIT}),\n    ('2025-01-01', NULL, {AUDIT});\n")
w("INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD, U_EMP_NO, U_DATE, U_IP) VALUES")
rows = []
for version, idx in (('2020-01-01', 2), ('2025-01-01', 3)):
    for order, d in enumerate(depts, 1):
        if d[0] == '0000' or d[idx] is not None:
            rows.append(f"    ('{version}', {q(d[0])}, {q(d[idx])}, {order}, {AUDIT})")
w(",\n".join(rows) + ";\n")

surnames = list('김이박최정강조윤장임한오서신권황안송류홍')
given = ['민준', '서연', '도윤', '지우', '하준', '서윤', '은우', '지민', '예준', '수아', '시우', '하은',
         '주원', '지유', '지호', '채원', '준서', '다은', '유준', '수빈', '건우', '소율', '현우', '예린']

def soc_id(birth, female, stream=rnd):
    yy, mm, dd = birth[2:4], birth[5:7], birth[8:10]
    seventh = ('4' if female else '3') if birth.startswith('20') else ('2' if female else '1')
    d = yy + mm + dd + seventh + f'{stream.randint(0, 99999):05d}'
    weights = [2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5]
    s = sum(int(c) * wt for c, wt in zip(d, weights))
    return d + str((11 - s % 11) % 10)

teams = ['1100', '1200', '2100', '2200', '2300', '3100', '3200']
people = [  # the sign-in users first: number, name, team, position, duty, HR right
    ('10000001', '관리자', '1100', '06', '03', 'Y'),
    ('10000002', '김인사', '1100', '09', '09', 'Y'),
    ('10000003', '이팀장', '2100', '07', '03', 'N'),
]
serial = 1
used = {p[1] for p in people}
while len(people) < 42:
    name = rnd.choice(surnames) + rnd.choice(given)
    if name in used:
        continue
    used.add(name)
    team = teams[len(people) % len(teams)]
    pos = rnd.choice(['08', '09', '10', '11', '11'])
    people.append((f'1019{serial:04d}', name, team, pos, '09', 'N'))
    serial += 1
people.append(('10000009', '박퇴사', '2200', '09', '09', 'N'))  # retired in 2024
# The hires of the last years, numbered by their year: entry date, age at entry, kind ('02'
# regular, '03' contract) and entry code ('01' new, '02' experienced).
recent = {
    '10240001': ('2024-03-01', 24, '02', '01'),
    '10240002': ('2024-09-01', 33, '02', '02'),
    '10250001': ('2025-03-01', 26, '02', '01'),
    '10250002': ('2025-07-01', 23, '03', '01'),
    '10250003': ('2025-09-01', 35, '02', '02'),
    '10260001': ('2026-03-01', 25, '02', '01'),
    '10260002': ('2026-07-01', 22, '03', '01'),
}
people += [
    ('10240001', '문가은', '2300', '11', '09', 'N'),
    ('10240002', '남도현', '3200', '10', '09', 'N'),
    ('10250001', '배하람', '2100', '11', '09', 'N'),
    ('10250002', '진서아', '2400', '11', '09', 'N'),
    ('10250003', '구민재', '1200', '09', '09', 'N'),
    ('10260001', '하준영', '2200', '11', '09', 'N'),
    ('10260002', '백소연', '3100', '11', '09', 'N'),
]
assert not {p[1] for p in people[-len(recent):]} & used

emp_rows, ann_ms, ann_hs, first_orders, staff = [], [], [], [], []
for i, (emp_no, name, team, pos, duty, aff) in enumerate(people):
    female = i % 3 == 1
    birth = f'{rnd.randint(1965, 2000)}-{rnd.randint(1, 12):02d}-{rnd.randint(1, 28):02d}'
    ent = f'{rnd.randint(2010, 2023)}-{rnd.choice(["01", "03", "07", "09"])}-01'
    cls = {'06': '02', '07': '03', '08': '04', '09': '05'}.get(pos, '06')
    kind = '02' if i % 7 else '03'
    ent_code = '01'
    if emp_no in recent:
        ent, age, kind, ent_code = recent[emp_no]
        birth = f'{int(ent[:4]) - age - 1}{birth[4:]}'
    elif (ent[:4], ent[5:]) < (str(int(birth[:4]) + 18), birth[5:]):
        # Nobody starts before 18: an employee drawn younger is born earlier, 19 to 24 at entry.
        birth = f'{int(ent[:4]) - 19 - int(birth[:4]) % 6}{birth[4:]}'
    retired = emp_no == '10000009'
    ret_date = '2024-04-30' if retired else None
    mobile = f'010-{rnd.randint(2000, 9999)}-{rnd.randint(1000, 9999)}'
    addr1 = rnd.choice(['강원특별자치도 평창군 대관령면 솔봉로', '강원특별자치도 강릉시 경강로', '서울특별시 강남구 테헤란로'])
    addr2 = f'{rnd.randint(1, 300)}번길 {rnd.randint(1, 50)}'
    email = f'user{emp_no[-4:]}@harin-resort.example'
    orders = [('01', ent, team, pos, cls, duty, None)]
    if i % 5 == 2 and ent < '2025-01-01' and not retired:
        orders.append(('03', '2025-01-01', teams[(teams.index(team) + 1) % len(teams)], pos, cls, duty, None))
    if emp_no == '10000003':
        orders.append(('18', '2025-03-01', '2400', pos, cls, '03', None))
    if retired:
        orders.append(('10', ret_date, team, pos, cls, duty, None))
    final_dept = [o for o in orders if o[0] not in ('16', '17', '18', '19')][-1][2]
    soc = soc_id(birth, female)
    staff.append(dict(emp_no=emp_no, name=name, kind=kind, ent=ent, retired=retired, female=female, soc=soc, birth=birth,
                      dept=final_dept, duty=duty, cls=cls, addr1=addr1, addr2=addr2))
    emp_rows.append(
        f"    ({q(emp_no)}, {q(name)}, {q(kind)}, {q('02' if retired else '01')}, {q(pos)}, {q(cls)}, '05', {q(duty)}, "
        f"'01', '99', {q(final_dept)}, {q(final_dept)}, {q(ent_code)}, {q(ent)}, {q(ent)}, {q(ent)}, {q(ent)}, {q(ret_date)}, {q(aff)}, 'N', "
        f"FN_ZA010MS_03({q(soc)}), {q('F' if female else 'M')}, {q(birth)}, '2', 'I', 'KR', 'Y', "
        f"'25{rnd.randint(100, 999)}', FN_ZA010MS_10({q(addr1)}), FN_ZA010MS_10({q(addr2)}), "
        f"FN_ZA010MS_03(' '), FN_ZA010MS_03({q(mobile)}), FN_ZA010MS_03(' '), FN_ZA010MS_03({q(email)}), 'N', 'N', 'N', 'N', {AUDIT})")
    first_orders.append(min(o[1] for o in orders))
    per_date = {}
    for code, date, dept, p, c, d, end in orders:
        per_date[date] = per_date.get(date, 0) + 1
        seq = date.replace('-', '') + f'{per_date[date]:02d}'
        ann_no = date.replace('-', '') + '01'
        stay = '02' if code == '10' else '01'
        ann_ms.append(f"    ({q(emp_no)}, {q(seq)}, {q(date)}, {q(code)}, '01', {q(ann_no)}, {q(date)}, {q(p)}, {q(c)}, '05', "
                      f"{q(d)}, '01', {q(dept)}, {q(dept)}, 'N', {AUDIT}, '{date} 09:00:00')")
        ann_hs.append(f"    ({q(emp_no)}, {q(seq)}, {q(date)}, {q(end)}, {q(code)}, '01', {q(ann_no)}, {q(kind)}, {q(stay)}, "
                      f"{q(p)}, {q(c)}, '05', {q(d)}, '01', {q(dept)}, {q(dept)}, {AUDIT})")

w("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_STAY_CODE, EMP_POS_CODE, EMP_CLS_CODE, EMP_SAL_CLS_CODE,")
w("    EMP_DUTY_CODE, EMP_WORK_CODE, EMP_WORK_GRP_CODE, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_ENT_CODE, EMP_GRP_ENT_DATE,")
w("    EMP_ENT_DATE, EMP_WORK_BGN_DATE, EMP_RET_BGN_DATE, EMP_RET_DATE, EMP_AFF_YN, EMP_WORK_YN, EMP_SOC_ID, EMP_SEX_TYPE, EMP_BIRTH_DATE,")
w("    EMP_BIRTH_TYPE, EMP_CNTRY_IO_TYPE, EMP_CNTRY_CODE, EMP_RESIDENT_YN, EMP_ZIP, EMP_ADDR1, EMP_ADDR2, EMP_PHONE_NO,")
w("    EMP_MOBIL_NO, EMP_OFFIC_NO, EMP_EMAIL, EMP_EXEPT_YN, EMP_RF_EXEPT_YN, EMP_GATE_YN, EMP_PAY_YN, U_EMP_NO, U_DATE, U_IP) VALUES")
w(",\n".join(emp_rows) + ";\n")
w("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_FIX_DATE, ANN_POS_CODE, ANN_CLS_CODE,")
w("    ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE, ANN_INTER_YN, U_EMP_NO, U_DATE, U_IP,")
w("    INPUT_DATE) VALUES")
w(",\n".join(ann_ms) + ";\n")
w("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_END_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_KIND_CODE, ANN_STAY_CODE,")
w("    ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE,")
w("    U_EMP_NO, U_DATE, U_IP) VALUES")
w(",\n".join(ann_hs) + ";")

with open('database/seed/10-company.sql', 'w', encoding='utf-8') as f:
    f.write("\n".join(out) + "\n")

# Pay accounts and contract rows, written after the pay bases of 58-payroll-demo.sql and its step
# tables. Every employee banks with one of the banks of Q058 under an account number of that bank's
# form, none shared.
acct_rnd = random.Random(20261215)
BANKS = [('04', 4), ('11', 3), ('20', 2), ('88', 2), ('81', 1)]
FORMS = {'04': (6, 2, 6), '11': (3, 4, 4, 2), '20': (4, 3, 6), '88': (3, 3, 6), '81': (3, 6, 5)}
PREFIXES = {'11': '35', '20': '1002', '88': '110'}  # how their personal accounts begin
taken = set()

def account(bank):
    while True:
        groups = [str(acct_rnd.randint(1, 9)) + ''.join(str(acct_rnd.randint(0, 9)) for _ in range(n - 1))
                  for n in FORMS[bank]]
        prefix = PREFIXES.get(bank, '')
        groups[0] = prefix + groups[0][len(prefix):]
        number = '-'.join(groups)
        if number not in taken:
            taken.add(number)
            return number

def date_add_years(day, years):
    return f'{int(day[:4]) + years}{day[4:]}'

def day_before(day):
    import datetime
    return (datetime.date.fromisoformat(day) - datetime.timedelta(days=1)).isoformat()

pay = []
w = pay.append
w("-- The demo employees' pay accounts, the contract periods of the contract staff and the contracts of")
w("-- the recent hires (new-hire screen, QA220MS), their amounts from the step tables.")
w("-- Written by scripts/dev/gen-demo-company.py; account numbers and personal values are protected.")
w("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES")
w("    ('Q058', '11', '농협은행', '4'),\n    ('Q058', '81', '하나은행', '5')\nON CONFLICT (HEAD, DETAIL) DO NOTHING;\n")
w("-- A leaver keeps his pay base, and with it the account his last pay and settlement went to.")
w("INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_PRNT_CNT, PAY_HMND_CHLD_CNT, PAY_HMND_BRTH_CNT,")
w("    PAY_HMND_OLD_CNT, PAY_HMND_OBS_CNT, PAY_HMND_WOMN_YN, PAY_HMND_REAR_CNT, PAY_SPEC_PRT_YN, PAY_RET_CALC_YN,")
w("    PAY_CEXP_DEDU_YN, PAY_HINS_YN, PAY_HINS_REDUCE_YN, PAY_EINS_YN, PAY_TAX_RATE, U_EMP_NO, U_DATE, U_IP)")
w("SELECT EMP_NO, 'N', 0, 0, 0, 0, 0, 'N', 0, 'Y', 'Y', 'Y', 'Y', 'N', 'Y', '1', '10000001', '2025-12-20 09:00:00', '127.0.0.1'")
w("  FROM QA010MS A")
w(" WHERE EMP_RET_DATE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM QD040MS P WHERE P.EMP_NO = A.EMP_NO);\n")
for p in staff:
    bank = acct_rnd.choices([b for b, _ in BANKS], [n for _, n in BANKS])[0]
    w(f"UPDATE QD040MS SET PAY_BANK_CODE = {q(bank)}, PAY_BANK_ACCT_NO = FN_ZA010MS_03({q(account(bank))}) "
      f"WHERE EMP_NO = {q(p['emp_no'])};")
w("")

TERMS_REGULAR = ("1. 근로조건 : 1일 8시간, 주 40시간, 초과근무 발생 시 별도정산\n2. 수습기간 : 입사일부터 3개월\n"
                 "3. 휴일 및 휴가는 근로기준법을 따른다\n4. 상기 이외의 사항은 당사 취업규칙 적용")

def contract_terms(bgn, end):
    return (f"2. 근로조건:1일 8시간 기준, 주40시간, 초과근로 발생 시 별도정산\n3. 계약기간 : {bgn.replace('-', '.')} ~ "
            f"{end.replace('-', '.')} (12개월)\n4. 휴일 및 휴가는 근로기준법을 따른다\n"
            "5. 기간 만료: 상호이의가 없을 시 동일기간, 동일조건 자동갱신\n6. 상기 이외의 사항은 당사 계약직 관리기준 적용")

# The step table in force on a day (the first one for a day before it).
def table_of(day, step):
    same = f"V.SCLS_EMP_CLS_CODE = A.EMP_CLS_CODE AND V.SCLS_SAL_CLS_CODE = {q(step)}"
    return (f"COALESCE((SELECT MAX(V.SCLS_BGN_DATE) FROM QD010MS V WHERE {same} AND V.SCLS_BGN_DATE <= {q(day)}),\n"
            f"        (SELECT MIN(V.SCLS_BGN_DATE) FROM QD010MS V WHERE {same}))")

# The salary step on a day, as 58-payroll-demo.sql gives it for the start of 2026: a step every two
# years of service from 1호봉, at most 10호봉.
def step_on(day, ent):
    years = int(day[:4]) - int(ent[:4])
    return '10' if years >= 18 else f'{1 + years // 2:02d}'

# The demo's year: contracts run a year from the entry and are extended on its anniversaries up to it.
DEMO_END = '2026-12-01'
hires, actions, periods = [], [], []
for p in staff:
    if p['retired']:
        continue
    contract = p['kind'] == '03'
    if contract:
        bgn = p['ent']
        while date_add_years(bgn, 1) <= DEMO_END:
            nxt = date_add_years(bgn, 1)
            if nxt >= '2025-01-01':
                actions.append((p, nxt, f"{bgn} ~ {day_before(nxt)}", f"{nxt} ~ {day_before(date_add_years(nxt, 1))}"))
            bgn = nxt
        periods.append((p, bgn, day_before(date_add_years(bgn, 1))))
    if p['emp_no'] in recent:
        terms = contract_terms(p['ent'], day_before(date_add_years(p['ent'], 1))) if contract else TERMS_REGULAR
        hires.append(
            f"SELECT A.EMP_SOC_ID, A.EMP_ENT_DATE, A.EMP_K_NAME, {q(p['dept'])}, A.EMP_DUTY_CODE, A.EMP_SEX_TYPE, "
            f"{q('2' if recent[p['emp_no']][1] >= 30 else '1')}, A.EMP_ZIP, A.EMP_ADDR1, A.EMP_ADDR2, '2', '2', A.EMP_CLS_CODE, "
            f"T.SCLS_SAL_CLS_CODE, T.SCLS_BASIC_AMT, T.SCLS_CLS_AMT, T.SCLS_DEV_AMT, T.SCLS_OT_AMT, 0, 0, 0, "
            f"{'200' if contract else '400'}, {q('1' if contract else '0')}, {q(terms)}, NULL, '10000001', "
            f"{q(day_before(p['ent']) + ' 10:00:00')}, '127.0.0.1'\n"
            f"  FROM QA010MS A JOIN QD010MS T ON T.SCLS_EMP_CLS_CODE = A.EMP_CLS_CODE AND T.SCLS_SAL_CLS_CODE = "
            f"{q(step_on(p['ent'], p['ent']))}\n   AND T.SCLS_BGN_DATE = {table_of(p['ent'], step_on(p['ent'], p['ent']))}\n"
            f" WHERE A.EMP_NO = {q(p['emp_no'])}")
w("-- Contract periods of the contract staff: the year running at the end of the demo's year.")
for p, bgn, end in periods:
    w(f"UPDATE QA010MS SET EMP_CONT_BGN_DATE = {q(bgn)}, EMP_CONT_END_DATE = {q(end)} WHERE EMP_NO = {q(p['emp_no'])};")
w("")
w("INSERT INTO QA220MS (EMP_SOC_ID, EMP_DATE, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_DUTY_CODE, EMP_SEX_TYPE, EMP_MARRY_TYPE,")
w("    EMP_ZIP, EMP_ADDR1, EMP_ADDR2, EMP_RLF_CODE, EMP_OBS_CODE, EMP_CLS_CODE, EMP_SAL_CLS_CODE, EMP_A001_PAY, EMP_B001_PAY,")
w("    EMP_B002_PAY, EMP_A002_PAY, EMP_B009_PAY, EMP_B018_PAY, EMP_B025_PAY, EMP_C004_PAY, EMP_ANN_CODE, EMP_REM, EMP_OTH,")
w("    U_EMP_NO, U_DATE, U_IP)")
w("\nUNION ALL\n".join(hires) + ";\n")
# The yearly extensions (individual action rows, QAI170/QAI210): one statement over the list of
# (employee, day, step, terms, period before, period after, time written); the amounts are the step
# table's in force on the day. VALUES columns are column1.. on both engines.
w("INSERT INTO QA210MS (EMP_NO, EMP_DATE, EMP_CLS_CODE, EMP_SAL_CLS_CODE, EMP_A001_PAY, EMP_B001_PAY, EMP_B002_PAY,")
w("    EMP_A002_PAY, EMP_B009_PAY, EMP_B018_PAY, EMP_B025_PAY, EMP_C004_PAY, EMP_ANN_CODE, EMP_REM, EMP_OTH, EMP_FROM,")
w("    EMP_TO, U_EMP_NO, U_DATE, U_IP)")
w("SELECT A.EMP_NO, X.column2, A.EMP_CLS_CODE, T.SCLS_SAL_CLS_CODE, T.SCLS_BASIC_AMT, T.SCLS_CLS_AMT, T.SCLS_DEV_AMT,")
w("    T.SCLS_OT_AMT, 0, 0, 0, T.SCLS_BASIC_AMT * 3 / 2, '1', X.column4, X.column6, X.column5, X.column6, '10000001',")
w("    X.column7, '127.0.0.1'")
w("  FROM (VALUES")
rows = []
for p, day, before, after in actions:
    end = after.split(' ~ ')[1]
    rows.append(f"    ({q(p['emp_no'])}, {q(day)}, {q(step_on(day, p['ent']))}, {q(contract_terms(day, end))}, "
                f"{q(before)}, {q(after)}, {q(day_before(day) + ' 10:00:00')})")
w(",\n".join(rows) + ") X")
w("  JOIN QA010MS A ON A.EMP_NO = X.column1")
w("  JOIN QD010MS T ON T.SCLS_EMP_CLS_CODE = A.EMP_CLS_CODE AND T.SCLS_SAL_CLS_CODE = X.column3")
w("   AND T.SCLS_BGN_DATE = COALESCE((SELECT MAX(V.SCLS_BGN_DATE) FROM QD010MS V WHERE V.SCLS_EMP_CLS_CODE = A.EMP_CLS_CODE")
w("         AND V.SCLS_SAL_CLS_CODE = X.column3 AND V.SCLS_BGN_DATE <= X.column2),")
w("        (SELECT MIN(V.SCLS_BGN_DATE) FROM QD010MS V WHERE V.SCLS_EMP_CLS_CODE = A.EMP_CLS_CODE")
w("         AND V.SCLS_SAL_CLS_CODE = X.column3));")
with open('database/seed/59-pay-accounts-demo.sql', 'w', encoding='utf-8') as f:
    f.write("\n".join(pay) + "\n")

# The families of the serving employees (personnel family rows, QA020MS) and the dependants the pay
# bases count from them: a spouse for about half of those of 32 and over (supported when not
# working elsewhere), their children (supported up to 20), drawn from a random stream of their own so that
# every other value stays as it was. Written after the pay bases of 58-payroll-demo.sql.
fam_rnd = random.Random(20261216)
# The employees whose year-end of the current year 95-earned-income-filing-demo.sql seeds keep the
# family it declares: a supported spouse and the number of children under 20.
DECLARED = {'10190003': (False, 0), '10190004': (True, 2), '10190005': (False, 0)}
fam = []
w = fam.append
w("-- The demo employees' families (personnel family, QA020MS) and the dependants their pay bases count:")
w("-- the supported spouse (PAY_HMND_MATE_YN) and the supported children (PAY_HMND_CHLD_CNT).")
w("-- Written by scripts/dev/gen-demo-company.py; resident numbers are protected.")
fam_rows, base_rows = [], []
for p in staff:
    if p['retired']:
        continue
    born = int(p['birth'][:4])
    members = []
    married = 2026 - born >= 32 and fam_rnd.random() < 0.5
    fixed = DECLARED.get(p['emp_no'])
    if fixed is not None or married:
        works = fam_rnd.random() < 0.5 if fixed is None else not fixed[0]
        sb = f'{born + fam_rnd.randint(-3, 3)}-{fam_rnd.randint(1, 12):02d}-{fam_rnd.randint(1, 28):02d}'
        if fixed is None or fixed[0]:
            members.append(('03', sb, not p['female'], not works, '평창물산(주)' if works else None))
        for _ in range(fam_rnd.choice([0, 1, 1, 2, 2]) if fixed is None else fixed[1]):
            first, last = born + 27 if fixed is None else max(born + 27, 2006), min(2024, born + 42)
            if first > last:
                break
            cb = f'{fam_rnd.randint(first, last)}-{fam_rnd.randint(1, 12):02d}-{fam_rnd.randint(1, 28):02d}'
            members.append(('04', cb, fam_rnd.random() < 0.5, int(cb[:4]) >= 2006, None))
    mate = any(m[0] == '03' and m[3] for m in members)
    children = sum(1 for m in members if m[0] == '04' and m[3])
    for seq, (rel, mb, female, supported, company) in enumerate(members, 1):
        surname = p['name'][0] if rel == '04' else fam_rnd.choice(surnames)
        name = surname + fam_rnd.choice(given)
        yn = q('Y' if supported else 'N')
        fam_rows.append(f"    ({q(p['emp_no'])}, {seq}, FN_ZA010MS_03({q(soc_id(mb, female, fam_rnd))}), {q(rel)}, {q(name)}, "
                        f"{q(company)}, 'Y', {yn}, {yn}, 'N', 'N', 'N', {AUDIT})")
    base_rows.append(f"UPDATE QD040MS SET PAY_HMND_MATE_YN = {q('Y' if mate else 'N')}, PAY_HMND_CHLD_CNT = {children} "
                     f"WHERE EMP_NO = {q(p['emp_no'])};")
w("INSERT INTO QA020MS (EMP_NO, FAM_SEQ_NO, FAM_SOC_ID, FAM_REL_CODE, FAM_NAME, FAM_COMP_NAME, FAM_WITH_YN, FAM_SUPT_YN,")
w("    FAM_INSU_YN, FAM_OBS_YN, FAM_SCH_EXP_YN, FAM_PAY_YN, U_EMP_NO, U_DATE, U_IP) VALUES")
w(",\n".join(fam_rows) + ";\n")
w("\n".join(base_rows))
with open('database/seed/59-family-demo.sql', 'w', encoding='utf-8') as f:
    f.write("\n".join(fam) + "\n")

# Seed files are applied once and guarded like schema files, so 10-company.sql keeps the first
# chart version at 2020-01-01 as databases already have it. The employees entered earlier have
# orders that no chart version covered, and the screens that name the department of an order
# from the chart valid at its date showed none; a later seed file moves that version's begin back
# to the earliest order.
first = min(first_orders)
chart_cols = "BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD, U_EMP_NO, U_DATE, U_IP"
begin = [
    "-- The demo chart's first version begins on the demo company's earliest personnel order instead",
    "-- of 2020-01-01, so that every order finds its department in the chart valid at its date.",
    "-- The tree rows refer to the version, so it is copied under the new date and the old one removed.",
    "-- Written by scripts/dev/gen-demo-company.py.",
    "INSERT INTO QA170MS (BGN_DATE, END_DATE, U_EMP_NO, U_DATE, U_IP)",
    f"SELECT {q(first)}, END_DATE, U_EMP_NO, U_DATE, U_IP FROM QA170MS WHERE BGN_DATE = '2020-01-01';",
    "",
    f"INSERT INTO QA170DT ({chart_cols})",
    f"SELECT {q(first)}, {chart_cols.split(', ', 1)[1]} FROM QA170DT WHERE BGN_DATE = '2020-01-01';",
    "",
    "DELETE FROM QA170DT WHERE BGN_DATE = '2020-01-01';",
    "DELETE FROM QA170MS WHERE BGN_DATE = '2020-01-01';",
]
with open('database/seed/98-demo-chart-begin.sql', 'w', encoding='utf-8') as f:
    f.write("\n".join(begin) + "\n")
