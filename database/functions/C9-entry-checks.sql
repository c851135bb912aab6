-- The entry screens' own save checks on rows the server can judge from the row and the days it
-- names: the daily attendance as the day entry (QBI040) saves it, the labourer master as its screen
-- (QGI010) saves it, the credit union's rates, contracts and payments and the salary steps as the
-- pay screens (and, of the payments, the pay run) save them.

-- Whether a time typed on a screen is one (IsValidTime): spaces and colons aside, 'HHMM' or
-- 'HHMMSS' of a day's hours, minutes and seconds; an empty one counts as one.
CREATE OR REPLACE FUNCTION insa_entered_time_valid(t text) RETURNS boolean
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  s text := translate(COALESCE(btrim(t), ''), ' :', '');
BEGIN
  IF length(s) = 4 THEN
    s := s || '00';
  END IF;
  RETURN s = '' OR (s ~ '^[0-9]{6}$' AND left(s, 2) <= '23' AND substr(s, 3, 2) <= '59' AND substr(s, 5, 2) <= '59');
END
$$;

-- A work kind's name (Q045), '' for none.
CREATE OR REPLACE FUNCTION insa_work_kind_name(kind text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN COALESCE((SELECT C.DETAIL_NAME FROM ZX010MS C WHERE C.HEAD = 'Q045' AND C.DETAIL = kind), '');
END
$$;

-- The menstrual leave '34' refused of a man (QA010MS EMP_SEX_TYPE 'M') on the day of a plan or of the
-- daily attendance, as every screen that offers it says it; NULL for any other kind or person.
CREATE OR REPLACE FUNCTION insa_menstrual_leave_refusal(kind text, who text, day text, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF kind = '34' AND EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = who AND E.EMP_SEX_TYPE = 'M') THEN
    RETURN format('[%s] 남자는 [생휴]를 선택 할수 없습니다.(%s, %s)', day, who, what);
  END IF;
  RETURN NULL;
END
$$;

-- What the day entry (QBI040) refuses of a day's attendance it saves (QB040MS, the row as it was and
-- as it comes), as it says it: a kind of two characters; against the day's plan (QB020MS of the
-- day's month) no '22'/'23' on a plan '91' nor '31'-'34'/'36' on a plan '92'; the attendance and
-- leaving times of the working kinds times or none; no menstrual leave '34' for a man; no monthly
-- leave '31' for a post named '계약' on the day (the latest order up to it, QA140HS); a remark on
-- the kinds '06', '07', '36' and on a working day '01' of a plan '21'. The rows its generation makes
-- (insa_generated_day, without times or remark) are the generation's. NULL where it saves the row.
CREATE OR REPLACE FUNCTION insa_day_entry_refusal(old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  day text := new_row ->> 'work_date';
  who text := new_row ->> 'emp_no';
  kind text := btrim(COALESCE(new_row ->> 'work_kind', ''));
  plan text;
  pos text;
  refusal text;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT P.WORK_KIND INTO plan FROM QB020MS P
   WHERE P.EMP_NO = who AND P.PLAN_DATE = day AND P.PLAN_MONT = insa_work_month(day);
  SELECT H.ANN_POS_CODE INTO pos FROM QA140HS H
   WHERE H.EMP_NO = who AND H.ANN_DATE <= day ORDER BY H.ANN_SEQ_NO DESC LIMIT 1;
  refusal := CASE
    WHEN length(kind) <> 2 THEN '근태구분을 입력하세요.'
    WHEN (plan = '91' AND kind IN ('22', '23')) OR (plan = '92' AND kind IN ('31', '32', '33', '34', '36'))
      THEN format('계획근태구분이 [%s] 인 경우는 [%s] 를 입력 할수 없습니다.', insa_work_kind_name(plan),
                  insa_work_kind_name(kind))
    WHEN kind IN ('01', '02', '03', '22', '23') AND NOT insa_entered_time_valid(new_row ->> 'atte_time')
      THEN '출근시간을 제대로 입력하세요.'
    WHEN kind IN ('01', '02', '03', '22', '23') AND NOT insa_entered_time_valid(new_row ->> 'leav_time')
      THEN '퇴근시간을 제대로 입력하세요.'
  END;
  IF refusal IS NULL THEN
    refusal := insa_menstrual_leave_refusal(kind, who, day, what);
    IF refusal IS NOT NULL THEN
      RETURN refusal;
    END IF;
  END IF;
  refusal := COALESCE(refusal, CASE
    WHEN kind = '31' AND EXISTS (SELECT 1 FROM ZX010MS C WHERE C.HEAD = 'Q005' AND C.DETAIL = pos AND C.DETAIL_NAME = '계약')
      THEN '계약직은 [월차]를 선택 할수 없습니다.'
    WHEN btrim(COALESCE(new_row ->> 'work_rem', '')) = '' AND ((kind = '01' AND plan = '21') OR kind IN ('07', '06', '36'))
      THEN insa_work_kind_name(kind) || '은 비고를 입력해야 합니다.'
  END);
  IF refusal IS NULL THEN
    RETURN NULL;
  END IF;
  IF old_row IS NULL AND new_row ->> 'atte_time' IS NULL AND new_row ->> 'leav_time' IS NULL
     AND new_row ->> 'work_rem' IS NULL AND insa_generated_row_refusal('qb040ms', '{QBI040}', new_row, what) IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN format('%s(%s %s, %s)', refusal, who, day, what);
END
$$;

-- What the labourer master's screen (QGI010) refuses of a labourer (QG010MS, the row as it was and
-- as it comes) as it says it: a contract's end (LAB_END_DATE) before its start (LAB_BGN_DATE); a
-- receipt day (REQU_DATE), grade (LAB_CLAS) or department (DEPT_CODE) taken away from a labourer
-- that had it (the applicants' import adds labourers without them, which the screen then gives).
-- NULL where the screen saves the row.
CREATE OR REPLACE FUNCTION insa_labourer_master_refusal(old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  c record;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  IF btrim(COALESCE(new_row ->> 'lab_end_date', '')) <> '' AND btrim(COALESCE(new_row ->> 'lab_bgn_date', '')) <> ''
     AND new_row ->> 'lab_end_date' < new_row ->> 'lab_bgn_date'
     AND (old_row IS NULL OR old_row -> 'lab_end_date' IS DISTINCT FROM new_row -> 'lab_end_date'
          OR old_row -> 'lab_bgn_date' IS DISTINCT FROM new_row -> 'lab_bgn_date') THEN
    RETURN format('근무 종료일은 근무 시작일 이후로 입력 입력하세요.(%s, %s ~ %s)', new_row ->> 'lab_no',
                  new_row ->> 'lab_bgn_date', new_row ->> 'lab_end_date');
  END IF;
  FOR c IN SELECT * FROM (VALUES ('requ_date', '접수일자는 반드시 입력하세요'), ('lab_clas', '노무등급은 반드시 입력하세요'),
                                  ('dept_code', '노무부서는 반드시 입력하세요')) AS t(col, refusal) LOOP
    IF old_row IS NOT NULL AND btrim(COALESCE(old_row ->> c.col, '')) <> ''
       AND btrim(COALESCE(new_row ->> c.col, '')) = '' THEN
      RETURN format('%s(%s)', c.refusal, new_row ->> 'lab_no');
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

-- What the labourer master's screen (QGI010) refuses of a labourer's leaving day (LAB_END_DATE) it
-- gives or changes, as it says it: his plans (QG115MS) or overtime (QG106MS) or daily attendance
-- (QG100MS) entered after it. The labourer list (QGS040), which saves the day without looking, lets
-- its holders give it so. NULL where a screen of the user saves the day.
CREATE OR REPLACE FUNCTION insa_labourer_leaving_refusal(old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  who text := new_row ->> 'lab_no';
  gone text := btrim(COALESCE(new_row ->> 'lab_end_date', ''));
  planned boolean;
  overtime boolean;
  found_after text;
BEGIN
  IF gone = '' OR (old_row IS NOT NULL AND old_row -> 'lab_end_date' IS NOT DISTINCT FROM new_row -> 'lab_end_date')
     OR insa_session_holds(ARRAY['QGS040']) THEN
    RETURN NULL;
  END IF;
  planned := EXISTS (SELECT 1 FROM QG115MS P WHERE P.LAB_NO = who AND P.PLAN_DATE > gone);
  overtime := EXISTS (SELECT 1 FROM QG106MS O WHERE O.LAB_NO = who AND O.LAB_DATE > gone);
  found_after := CASE
    WHEN planned AND overtime THEN '계획근태와 연장자료가'
    WHEN planned THEN '계획근태가'
    WHEN overtime THEN '연장신청이'
    WHEN EXISTS (SELECT 1 FROM QG100MS D WHERE D.LAB_NO = who AND D.LAB_DATE > gone) THEN '실제 근태가'
  END;
  IF found_after IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN format(E'퇴사일 이후에 입력한 %s 있습니다.\r자료를 확인 하시기 바랍니다(%s, %s)', found_after, who, gone);
END
$$;

-- The labourer master's checks on a user's write (insa_labourer_master_refusal,
-- insa_labourer_leaving_refusal, by insa_refusal_guard, which reads the labourer's days whatever
-- rows the user's role reads).
CREATE OR REPLACE FUNCTION insa_labourer_master_refusals(tbl text, old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN COALESCE(insa_labourer_master_refusal(old_row, new_row), insa_labourer_leaving_refusal(old_row, new_row));
END
$$;

-- What the pay screens refuse of a row they save, as they say it (the row as it was and as it
-- comes; a rule judged on an update only where one of its columns changes, so that a row kept
-- from before is changed by the other screens as it stands); NULL where they save it. The credit
-- union's rates (QDI040, QD090MS): terms From and To whole and above zero, To not below From, a
-- rate above zero, no other term range of the base date overlapping (judged alone, so that two
-- saves at once cannot each add one). Its contracts (QDI050,
-- QD080MS): a kind of its code group (Q048), start and end days, the end and a termination not
-- before the start, the term whole and not below zero, the amount whole and above zero, the
-- instalment whole and not below zero, a rate not below zero; a new contract numbered after the
-- employee's last, 99 at most. The salary-step history (QDI090, QD050MS): a step of its code
-- group (Q007), whose look-up alone fills it.
CREATE OR REPLACE FUNCTION insa_pay_entry_refusal(tbl text, old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  n jsonb := new_row;
  last numeric;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  IF tbl = 'qd090ms' THEN
    IF insa_entry_changed(old_row, n, '{kfcc_rate_date,kfcc_term_from,kfcc_term_to}') THEN
      -- The terms of the base date judged alone (insa_judge_alone): a term another save added
      -- meanwhile is read once it is committed (a function of its own snapshot per statement).
      PERFORM insa_judge_alone('credit union rates', n ->> 'kfcc_rate_date');
    END IF;
    IF insa_entry_changed(old_row, n, '{kfcc_term_from}') AND NOT insa_entry_whole(n ->> 'kfcc_term_from', 1) THEN
      RETURN format('계약기간(From)을 제대로 입력하세요.(%s)', n ->> 'kfcc_rate_date');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_term_to}') AND NOT insa_entry_whole(n ->> 'kfcc_term_to', 1) THEN
      RETURN format('계약기간(To)을 제대로 입력하세요.(%s)', n ->> 'kfcc_rate_date');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_term_from,kfcc_term_to}')
          AND (n ->> 'kfcc_term_to')::numeric < (n ->> 'kfcc_term_from')::numeric THEN
      RETURN format('계약기간(To)을 계약기간(From) 보다 크게 입력하세요.(%s)', n ->> 'kfcc_rate_date');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_rate}') AND COALESCE((n ->> 'kfcc_rate')::numeric <= 0, true) THEN
      RETURN format('이율을 제대로 입력하세요.(%s)', n ->> 'kfcc_rate_date');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_rate_date,kfcc_term_from,kfcc_term_to}')
          AND EXISTS (SELECT 1 FROM QD090MS R WHERE R.KFCC_RATE_DATE = n ->> 'kfcc_rate_date'
                         AND R.KFCC_TERM_FROM <= (n ->> 'kfcc_term_to')::numeric
                         AND R.KFCC_TERM_TO >= (n ->> 'kfcc_term_from')::numeric
                         AND (old_row IS NULL OR (R.KFCC_RATE_DATE, R.KFCC_TERM_FROM)
                              IS DISTINCT FROM (old_row ->> 'kfcc_rate_date', (old_row ->> 'kfcc_term_from')::numeric))) THEN
      RETURN format(E'해당 기준일자(%s)의\r계약기간(%s~%s)이 이미 등록된 다른 계약기간과 중복됩니다.', n ->> 'kfcc_rate_date',
                    n ->> 'kfcc_term_from', n ->> 'kfcc_term_to');
    END IF;
  ELSIF tbl = 'qd080ms' THEN
    IF insa_entry_changed(old_row, n, '{kfcc_code}')
       AND NOT EXISTS (SELECT 1 FROM ZX010MS C WHERE C.HEAD = 'Q048' AND C.DETAIL = n ->> 'kfcc_code'
                          AND length(C.DETAIL) = 2) THEN
      RETURN format('구분을 입력하세요.(%s %s)', n ->> 'emp_no', n ->> 'kfcc_code');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_bgn_date}') AND COALESCE(n ->> 'kfcc_bgn_date', '') = '' THEN
      RETURN format('계약시작일을 제대로 입력하세요.(%s)', n ->> 'emp_no');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_end_date}') AND COALESCE(n ->> 'kfcc_end_date', '') = '' THEN
      RETURN format('계약종료일을 제대로 입력하세요.(%s)', n ->> 'emp_no');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_bgn_date,kfcc_end_date}') AND n ->> 'kfcc_end_date' < n ->> 'kfcc_bgn_date' THEN
      RETURN format('계약종료일을 계약시작일 이후로 입력하세요.(%s %s ~ %s)', n ->> 'emp_no', n ->> 'kfcc_bgn_date',
                    n ->> 'kfcc_end_date');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_bgn_date,kfcc_aban_date}') AND n ->> 'kfcc_aban_date' < n ->> 'kfcc_bgn_date' THEN
      RETURN format('해지일자를 계약시작일 이후로 입력하세요.(%s %s)', n ->> 'emp_no', n ->> 'kfcc_aban_date');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_term_mon}') AND NOT insa_entry_whole(n ->> 'kfcc_term_mon', 0) THEN
      RETURN format('계약기간을 제대로 입력하세요.(%s)', n ->> 'emp_no');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_cont_amt}') AND NOT insa_entry_whole(n ->> 'kfcc_cont_amt', 1) THEN
      RETURN format('계약금액을 제대로 입력하세요.(%s)', n ->> 'emp_no');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_paym_amt}') AND NOT insa_entry_whole(n ->> 'kfcc_paym_amt', 0) THEN
      RETURN format('월불입액을 제대로 입력하세요.(%s)', n ->> 'emp_no');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_rate}') AND COALESCE((n ->> 'kfcc_rate')::numeric < 0, true) THEN
      RETURN format('이율을 제대로 입력하세요.(%s)', n ->> 'emp_no');
    END IF;
    IF old_row IS NULL THEN
      SELECT COALESCE(MAX(K.KFCC_SEQ_NO), 0) INTO last FROM QD080MS K WHERE K.EMP_NO = n ->> 'emp_no';
      IF last >= 98 THEN
        RETURN format('새마을금고 입력건수(99)를 초과 하였습니다.(%s)', n ->> 'emp_no');
      ELSIF (n ->> 'kfcc_seq_no')::numeric IS DISTINCT FROM last + 1 THEN
        RETURN format('새마을금고 계약의 순번은 사원의 마지막 순번 다음(%s)으로만 등록합니다(%s)', last + 1, n ->> 'emp_no');
      END IF;
    ELSIF n -> 'kfcc_seq_no' IS DISTINCT FROM old_row -> 'kfcc_seq_no' OR n -> 'emp_no' IS DISTINCT FROM old_row -> 'emp_no' THEN
      RETURN format('새마을금고 계약의 사원과 순번은 바꿀 수 없습니다(%s %s)', old_row ->> 'emp_no', old_row ->> 'kfcc_seq_no');
    ELSIF insa_entry_changed(old_row, n, '{kfcc_bgn_date,kfcc_end_date,kfcc_aban_date,kfcc_paym_amt,kfcc_term_mon}') THEN
      RETURN insa_credit_deductions_asked_again(format('(%s %s)', n ->> 'emp_no', n ->> 'kfcc_seq_no'));
    END IF;
  ELSIF tbl = 'qd050ms' THEN
    IF insa_entry_changed(old_row, n, '{pscl_sal_cls_code}')
       AND NOT EXISTS (SELECT 1 FROM ZX010MS C WHERE C.HEAD = 'Q007' AND C.DETAIL = n ->> 'pscl_sal_cls_code') THEN
      RETURN format('호봉을 제대로 입력하세요.(%s %s: %s)', n ->> 'emp_no', n ->> 'pscl_bgn_date', n ->> 'pscl_sal_cls_code');
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- Whether a deduction from pay (a 'Y' payment of QD080DT, the row as jsonb) is one the pay run
-- makes: of the regular pay ('01'), of a contract running on its day and not abandoned by then,
-- its instalment (above zero), counted next after the contract's other payments and within its
-- term (if it has one). Judged when it is added and again when its transaction ends, so that
-- neither the contract nor its other payments changed around the addition and put back make it so.
CREATE OR REPLACE FUNCTION insa_credit_deduction_due(payment jsonb) RETURNS boolean
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  day text := payment ->> 'kfcc_dedu_date';
  contract record;
  last_cnt numeric;
BEGIN
  SELECT * INTO contract FROM QD080MS K
   WHERE K.EMP_NO = payment ->> 'emp_no' AND K.KFCC_SEQ_NO = (payment ->> 'kfcc_seq_no')::numeric;
  SELECT max(D.KFCC_PAYM_CNT) INTO last_cnt FROM QD080DT D
   WHERE D.EMP_NO = contract.EMP_NO AND D.KFCC_SEQ_NO = contract.KFCC_SEQ_NO
     AND (D.KFCC_DEDU_DATE, D.PAY_CODE) IS DISTINCT FROM (day, payment ->> 'pay_code');
  RETURN contract.EMP_NO IS NOT NULL AND payment ->> 'pay_code' = '01'
     AND COALESCE(contract.KFCC_BGN_DATE, '1900-01-01') <= day AND COALESCE(contract.KFCC_END_DATE, '2100-01-01') >= day
     AND COALESCE(contract.KFCC_ABAN_DATE, '9999-12-31') > day
     AND COALESCE(contract.KFCC_PAYM_AMT > 0, false)
     AND (payment ->> 'kfcc_paym_amt')::numeric IS NOT DISTINCT FROM contract.KFCC_PAYM_AMT
     AND (payment ->> 'kfcc_paym_cnt')::numeric IS NOT DISTINCT FROM COALESCE(last_cnt, 0) + 1
     AND NOT (COALESCE(contract.KFCC_TERM_MON, 0) > 0 AND COALESCE(last_cnt, 0) >= contract.KFCC_TERM_MON);
END
$$;

-- A write of a contract (QD080MS, a column insa_credit_deduction_due reads) or of any of its
-- payments (QD080DT) in a transaction that added credit-union deductions, or moved results beside
-- them (the note insa_credit_deducted, kept until the transaction ends): their judgement is asked
-- again (insa_note_due), so that one made before the end (SET CONSTRAINTS ... IMMEDIATE) does not
-- let a figure put back afterwards stand unjudged. The refusal where it cannot be asked; NULL.
CREATE OR REPLACE FUNCTION insa_credit_deductions_asked_again(which text) RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  -- (The note is read only once it is known to be the owner's: it may not exist.)
  IF NOT insa_own_note('insa_credit_deducted') THEN
    RETURN NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM pg_temp.insa_credit_deducted n WHERE n.stamp = pg_current_xact_id()::text)
     AND NOT insa_note_due('insa_credit_deducted', 'insa_credit_deductions_judged') THEN
    RETURN '새마을금고 급여공제를 확인할 수 없어 저장하지 않습니다(pg_temp.insa_credit_deducted)' || which;
  END IF;
  RETURN NULL;
END
$$;

-- The refusal of a deduction from pay that the pay run does not make (insa_credit_deduction_due).
CREATE OR REPLACE FUNCTION insa_credit_deduction_words() RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT '급여공제(Y) 새마을금고 불입은 정기급여(01)가 그 지급일에 진행 중인 계약의 월불입액을 다음 불입횟수로만 공제합니다.'
$$;

-- What the credit union's payments (QD080DT, the row as it was and as it comes) take of a user's
-- write, in the words of their screens; NULL where one of his screens writes it so. The payment
-- screen (QDI060) adds only a hand payment of the regular pay code '01' not deducted from pay ('N'),
-- on a valid day not before the contract's start (QD080MS), a count of at least 1 and an amount and
-- interest not below zero, changes its count, amount, interest and remark alone, and neither
-- changes nor removes a payment the pay run deducted ('Y'). The pay run (QDI140, QDI210) adds its
-- deductions ('Y', without interest) and removes them beside a result of the employee and pay code
-- dated that day (or, as earlier runs dated them, the 25th of its month) in a run still open, a
-- result an earlier run wrote, unless the deduction is this transaction's own (the run removes them
-- before it writes its results again, and a result made for the occasion would take any old
-- deduction; a deduction the transaction added, which no change of a deducted payment can make, is
-- taken back as it came); a
-- closed run's stay as the closings keep them (insa_pay_closing_guard, before this). Only the
-- regular pay ('01') deducts, and only a contract running that day and not abandoned by then: its
-- instalment, counted next after the contract's last payment and within its term (if it has one:
-- insa_credit_deduction_due). A deduction added must still be so, and still have that result in an
-- open run, when the transaction ends (insa_credit_deductions_judged). Nothing is paid by hand into
-- an abandoned contract.
CREATE OR REPLACE FUNCTION insa_credit_payment_refusal(tbl text, old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  payment jsonb := COALESCE(new_row, old_row);
  day text := payment ->> 'kfcc_dedu_date';
  which text := format('(%s %s %s)', payment ->> 'emp_no', payment ->> 'kfcc_seq_no', day);
  contract record;
  again text := insa_credit_deductions_asked_again(which);
BEGIN
  IF again IS NOT NULL THEN
    RETURN again;
  END IF;
  SELECT * INTO contract FROM QD080MS K
   WHERE K.EMP_NO = payment ->> 'emp_no' AND K.KFCC_SEQ_NO = (payment ->> 'kfcc_seq_no')::numeric;
  IF old_row ->> 'kfcc_pay_dedu_yn' = 'Y' AND new_row IS NOT NULL THEN
    RETURN '급여공제 처리된 자료이므로, 수정 할수 없습니다.' || which;
  END IF;
  IF old_row IS NOT NULL AND new_row IS NOT NULL
     AND EXISTS (SELECT 1 FROM unnest('{emp_no,kfcc_seq_no,kfcc_dedu_date,pay_code,kfcc_pay_dedu_yn}'::text[]) c
                  WHERE old_row -> c IS DISTINCT FROM new_row -> c) THEN
    RETURN '새마을금고 불입의 사원, 순번, 공제일자, 급상여구분, 급여공제는 바꿀 수 없습니다.' || which;
  END IF;
  IF payment ->> 'kfcc_pay_dedu_yn' = 'Y' THEN
    -- The pay run's deduction, added or removed.
    IF insa_session_holds('{QDI140,QDI210}')
       AND (new_row IS NULL OR (insa_entry_whole(new_row ->> 'kfcc_paym_cnt', 1)
                                AND insa_entry_whole(new_row ->> 'kfcc_paym_amt', 0)
                                AND COALESCE((new_row ->> 'kfcc_i_amt')::numeric, 0) = 0))
       AND EXISTS (SELECT 1 FROM QD110MS R JOIN QD100MS H ON H.PAY_YM = R.PAY_YM AND H.PAY_CODE = R.PAY_CODE
                    WHERE R.EMP_NO = payment ->> 'emp_no' AND R.PAY_CODE = payment ->> 'pay_code'
                      AND COALESCE(H.PAY_CLOSE_YN, 'N') <> 'Y'
                      AND (R.PAY_DATE = day
                           OR (new_row IS NULL AND day = left(R.PAY_YM, 4) || '-' || substr(R.PAY_YM, 5, 2) || '-25'))
                      AND (new_row IS NOT NULL OR NOT insa_written_here(R.xmin)
                           OR EXISTS (SELECT 1 FROM QD080DT D
                                       WHERE D.EMP_NO = old_row ->> 'emp_no'
                                         AND D.KFCC_SEQ_NO = (old_row ->> 'kfcc_seq_no')::numeric
                                         AND D.KFCC_DEDU_DATE = day AND D.PAY_CODE = old_row ->> 'pay_code'
                                         AND insa_written_here(D.xmin)))) THEN
      IF new_row IS NULL OR old_row IS NOT NULL THEN
        RETURN NULL;
      END IF;
      IF NOT insa_credit_deduction_due(new_row) THEN
        RETURN insa_credit_deduction_words() || which;
      END IF;
      IF NOT insa_note_due('insa_credit_deducted', 'insa_credit_deductions_judged') THEN
        RETURN '새마을금고 급여공제를 확인할 수 없어 저장하지 않습니다(pg_temp.insa_credit_deducted)' || which;
      END IF;
      INSERT INTO pg_temp.insa_credit_deducted
      VALUES (pg_current_xact_id()::text, new_row ->> 'emp_no', new_row ->> 'kfcc_seq_no', day, new_row ->> 'pay_code');
      RETURN NULL;
    END IF;
    IF new_row IS NULL AND insa_session_holds('{QDI060}') THEN
      RETURN '급여공제 처리된 자료이므로, 삭제 할수 없습니다.' || which;
    END IF;
    RETURN format('급여공제(Y) 새마을금고 불입은 %s 화면의 급상여 계산이 그 지급일의 결과와 함께만 등록하고 지웁니다',
                  insa_program_names('{QDI140,QDI210}')) || which;
  END IF;
  -- A hand payment.
  IF NOT insa_session_holds('{QDI060}') THEN
    RETURN format('급여공제 되지 않은 새마을금고 불입은 %s 화면에서만 저장합니다', insa_program_names('{QDI060}')) || which;
  END IF;
  IF NULLIF(contract.KFCC_ABAN_DATE, '') IS NOT NULL THEN
    RETURN '해지된 새마을금고 계약의 불입은 등록, 수정, 삭제 할수 없습니다.' || which;
  END IF;
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  IF old_row IS NULL AND (new_row ->> 'pay_code' IS DISTINCT FROM '01' OR new_row ->> 'kfcc_pay_dedu_yn' IS DISTINCT FROM 'N') THEN
    RETURN '새마을금고 불입은 급상여구분 01, 급여공제 N으로만 등록합니다.' || which;
  END IF;
  IF NOT insa_day_format_ok('kfcc_dedu_date', day) THEN
    RETURN '공제일자를 제대로 입력하세요.' || which;
  END IF;
  IF day < COALESCE(contract.KFCC_BGN_DATE, '9999-12-31') THEN
    RETURN '공제일자를 계약시작일 이후로 입력하세요.' || which;
  END IF;
  IF NOT insa_entry_whole(new_row ->> 'kfcc_paym_cnt', 1) THEN
    RETURN '불입횟수를 제대로 입력하세요.' || which;
  END IF;
  IF NOT insa_entry_whole(new_row ->> 'kfcc_paym_amt', 0) THEN
    RETURN '불입금액을 제대로 입력하세요.' || which;
  END IF;
  IF NOT insa_entry_whole(new_row ->> 'kfcc_i_amt', 0) THEN
    RETURN '이자를 제대로 입력하세요.' || which;
  END IF;
  RETURN NULL;
END
$$;

-- A user's statement that removed pay results (QD110MS) or moved them to another day (the
-- statement's rows as they were, gone): where credit-union deductions stand on the day of a result
-- that no longer stands so (of its key and day), that day is noted like the deductions added (the
-- employee, pay code and day, any contract), so that the deductions go with the result by the time
-- the transaction ends, as the run's removal takes them together (insa_credit_deductions_judged).
-- A result changes its day only as the run writes it again, which removes its deductions first; a
-- closing or a confirmation keeps the day and notes nothing. (A run's header is neither removed
-- nor given another key under its results: their foreign key.)
CREATE OR REPLACE FUNCTION insa_credit_results_removed() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  left_days jsonb;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT jsonb_agg(DISTINCT jsonb_build_array(R.EMP_NO, R.PAY_CODE, R.PAY_DATE)) INTO left_days
    FROM gone R
   WHERE NOT EXISTS (SELECT 1 FROM QD110MS N WHERE N.PAY_YM = R.PAY_YM AND N.PAY_CODE = R.PAY_CODE
                                              AND N.EMP_NO = R.EMP_NO AND N.PAY_DATE = R.PAY_DATE);
  IF NOT EXISTS (SELECT 1 FROM jsonb_array_elements(left_days) g
                   JOIN QD080DT D ON D.EMP_NO = g ->> 0 AND D.PAY_CODE = g ->> 1 AND D.KFCC_DEDU_DATE = g ->> 2
                                 AND D.KFCC_PAY_DEDU_YN = 'Y') THEN
    RETURN NULL;
  END IF;
  IF NOT insa_note_due('insa_credit_deducted', 'insa_credit_deductions_judged') THEN
    RAISE EXCEPTION 'ORA-20985: 새마을금고 급여공제를 확인할 수 없어 %않습니다(pg_temp.insa_credit_deducted)',
      CASE TG_OP WHEN 'DELETE' THEN '지우지 ' ELSE '저장하지 ' END;
  END IF;
  INSERT INTO pg_temp.insa_credit_deducted
  SELECT pg_current_xact_id()::text, g ->> 0, NULL::text, g ->> 2, g ->> 1 FROM jsonb_array_elements(left_days) g;
  RETURN NULL;
END
$$;

-- When a user's transaction (its stamp xact) that added credit-union deductions, or moved or
-- removed results beside them, ends: each deduction noted (of any contract where the note names
-- none) still standing has its result, of the employee and pay code dated that day, in a run still
-- open, as the pay run writes them together and removes them together; each one added (the note
-- names its contract) is still the one the run makes (insa_credit_deduction_due), whatever the
-- transaction changed and put back around it. The transaction's note is kept until it ends (a
-- judgement made before the end is asked again by a later write of the contracts or payments:
-- insa_credit_deductions_asked_again); those of the session's earlier transactions are emptied.
-- Judged alone (insa_judge_alone): the judgement of another transaction, made before either ended,
-- waits for this one's end and then reads its deductions, so that two transactions' deductions of
-- one contract are not both counted next after the same payment.
CREATE OR REPLACE FUNCTION insa_credit_deductions_judged(xact text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  wrong record;
BEGIN
  PERFORM insa_judge_alone('credit union deductions', NULL);
  SELECT n.emp, D.KFCC_SEQ_NO AS seq, n.day, r.alone INTO wrong
    FROM pg_temp.insa_credit_deducted n
    JOIN QD080DT D ON D.EMP_NO = n.emp AND D.KFCC_SEQ_NO = COALESCE(n.seq::numeric, D.KFCC_SEQ_NO) AND D.KFCC_DEDU_DATE = n.day
                  AND D.PAY_CODE = n.pay_code AND D.KFCC_PAY_DEDU_YN = 'Y'
    CROSS JOIN LATERAL (
      SELECT NOT EXISTS (SELECT 1 FROM QD110MS R JOIN QD100MS H ON H.PAY_YM = R.PAY_YM AND H.PAY_CODE = R.PAY_CODE
                          WHERE R.EMP_NO = n.emp AND R.PAY_CODE = n.pay_code AND R.PAY_DATE = n.day
                            AND COALESCE(H.PAY_CLOSE_YN, 'N') <> 'Y') AS alone) r
   WHERE n.stamp = xact AND (r.alone OR (n.seq IS NOT NULL AND NOT insa_credit_deduction_due(to_jsonb(D))))
   ORDER BY n.emp, D.KFCC_SEQ_NO, n.day LIMIT 1;
  DELETE FROM pg_temp.insa_credit_deducted n WHERE n.stamp <> xact;
  IF wrong.alone THEN
    RAISE EXCEPTION 'ORA-20985: 급여공제(Y) 새마을금고 불입은 그 지급일의 급상여 계산 결과와 함께만 남습니다(% % %)',
      wrong.emp, wrong.seq, wrong.day;
  ELSIF wrong.emp IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %(% % %)', insa_credit_deduction_words(), wrong.emp, wrong.seq, wrong.day;
  END IF;
END
$$;

-- The sex that the personnel master (QAI010) gives a Korean (EMP_CNTRY_IO_TYPE 'I') by his resident
-- number, as it does when the number's check digit holds (CheckResidentNo): 'M' for a seventh digit
-- 1 or 3, 'F' for 2 or 4; NULL where it lets the sex be chosen (a foreigner, a number that does not
-- hold or another seventh digit).
CREATE OR REPLACE FUNCTION insa_resident_sex(number text, io text) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  d text := regexp_replace(COALESCE(number, ''), '[^0-9]', '', 'g');
  w int[] := '{2,3,4,5,6,7,8,9,2,3,4,5}';
  total int := 0;
BEGIN
  IF io IS DISTINCT FROM 'I' OR length(d) <> 13 OR left(btrim(number), 1) = '-' OR substr(d, 7, 1) NOT IN ('1', '2', '3', '4') THEN
    RETURN NULL;
  END IF;
  FOR i IN 1..12 LOOP
    total := total + w[i] * substr(d, i, 1)::int;
  END LOOP;
  IF substr(d, 13, 1)::int <> (11 - total % 11) % 10 THEN
    RETURN NULL;
  END IF;
  RETURN CASE WHEN substr(d, 7, 1) IN ('1', '3') THEN 'M' ELSE 'F' END;
END
$$;

-- What the personnel master refuses of an employee's sex (QA010MS, the row as it was and as it
-- comes): on PostgreSQL, whose server reads the sealed resident number, another sex than the one
-- his number gives (insa_resident_sex), which the page sets itself and keeps from being chosen;
-- judged where the sex, the number or the nationality changes. NULL where the server holds no key
-- of the sealed columns, or the page lets the sex be chosen.
CREATE OR REPLACE FUNCTION insa_personnel_sex_refusal(tbl text, old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  sex text;
BEGIN
  IF new_row IS NULL OR NOT insa_entry_changed(old_row, new_row, '{emp_sex_type,emp_soc_id,emp_cntry_io_type}')
     OR new_row ->> 'emp_soc_id' IS NULL OR NOT insa_pd_has_key() THEN
    RETURN NULL;
  END IF;
  sex := insa_resident_sex(insa_pd_reveal(new_row ->> 'emp_soc_id', true), new_row ->> 'emp_cntry_io_type');
  IF sex IS NOT NULL AND new_row ->> 'emp_sex_type' IS DISTINCT FROM sex THEN
    RETURN format('성별이 주민등록번호와 맞지 않습니다(%s: %s, 주민등록번호로는 %s)', new_row ->> 'emp_no',
                  COALESCE(new_row ->> 'emp_sex_type', '없음'), CASE sex WHEN 'M' THEN '남' ELSE '여' END);
  END IF;
  RETURN NULL;
END
$$;

-- Whether one of the columns of a row as it comes (jsonb) is new: any on an insert.
CREATE OR REPLACE FUNCTION insa_entry_changed(old_row jsonb, new_row jsonb, columns text[]) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT old_row IS NULL OR EXISTS (SELECT 1 FROM unnest(columns) c WHERE old_row -> c IS DISTINCT FROM new_row -> c)
$$;

-- Whether a number typed (as text) is a whole number not below `lowest`, as IsNumber takes a
-- required value without sign or point.
CREATE OR REPLACE FUNCTION insa_entry_whole(v text, lowest numeric) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(v::numeric = trunc(v::numeric) AND v::numeric >= lowest, false)
$$;

-- The check of a user's write by a refusal function (the trigger's argument; its arguments the
-- table, the row as it was on an update or removal and as it comes, jsonb), ORA-20985 with its
-- refusal: the pay screens' (insa_pay_entry_refusal), the credit union's payments
-- (insa_credit_payment_refusal), the labourer master's (insa_labourer_master_refusals),
-- the personnel master's sex (insa_personnel_sex_refusal), the people's numbers
-- (insa_person_number_refusal), the congratulatory fund's month when the transaction ends
-- (insa_fund_month_refusal). The roles that are no user's pass.
CREATE OR REPLACE FUNCTION insa_refusal_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  refusal text;
BEGIN
  IF insa_session_emp_no() IS NOT NULL THEN
    EXECUTE format('SELECT %I($1, $2, $3)', TG_ARGV[0]) INTO refusal
      USING TG_TABLE_NAME::text, CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
            CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
    IF refusal IS NOT NULL THEN
      RAISE EXCEPTION 'ORA-20985: %', refusal;
    END IF;
  END IF;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  RETURN NEW;
END
$$;

-- Puts the labourer master's, the pay screens', the credit union's payments' and the personnel
-- master's sex checks on the schema s (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_entry_checks(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_write_rows_labourer', ARRAY['qg010ms'], 'BEFORE INSERT OR UPDATE',
                           'insa_refusal_guard', quote_literal('insa_labourer_master_refusals'), owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_write_rows_personnel_sex', ARRAY['qa010ms'], 'BEFORE INSERT OR UPDATE',
                           'insa_refusal_guard', quote_literal('insa_personnel_sex_refusal'), owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_write_rows_pay_entry', ARRAY['qd050ms', 'qd080ms', 'qd090ms'],
                           'BEFORE INSERT OR UPDATE', 'insa_refusal_guard', quote_literal('insa_pay_entry_refusal'),
                           owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_write_rows_credit_payment', ARRAY['qd080dt'], 'BEFORE INSERT OR UPDATE OR DELETE',
                           'insa_refusal_guard', quote_literal('insa_credit_payment_refusal'), owner_passes => true);
  -- (A trigger with a transition table takes one event.)
  PERFORM insa_put_trigger(s, 'insa_write_rows_credit_results', ARRAY['qd110ms'], 'AFTER DELETE',
                           'insa_credit_results_removed', transition => 'OLD TABLE AS gone', owner_passes => true);
  PERFORM insa_put_trigger(s, 'insa_write_rows_credit_results_moved', ARRAY['qd110ms'], 'AFTER UPDATE',
                           'insa_credit_results_removed', transition => 'OLD TABLE AS gone', owner_passes => true);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_credit_payment_refusal(text, jsonb, jsonb) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_credit_deduction_due(jsonb) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_credit_deduction_words() FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_credit_results_removed() FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_credit_deductions_judged(text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_credit_deductions_asked_again(text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_day_entry_refusal(jsonb, jsonb, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labourer_leaving_refusal(jsonb, jsonb) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_menstrual_leave_refusal(text, text, text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_work_kind_name(text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_personnel_sex_refusal(text, jsonb, jsonb) FROM PUBLIC', s);
END
$$;
