-- The rows of the labourers' pay (QG120MS) and the part-time settlements (QK030MS) as their runs
-- write them: the labour pay run (QGI120, LabourPayRun.cpp runLabourPay) settles a month once,
-- one row per labourer it counts, its closing closes and reopens the whole month with the labour
-- closing's pay flag (QG110MS PAYM_CLOS), its cancellation removes the whole month; the part-time
-- settlement (QKI030, PartTimePay.cpp settlePartTimePay) settles a pay day once, one row per
-- contract period of that pay day (QK020MS), its closing and cancellation take the whole pay day.
-- The list of row writers (insa_row_writes) lets each screen write these rows by its gate
-- ('labour pay run', 'part-time settlement': insa_pay_run_row_refusal); what a statement leaves of
-- a month or pay day, and a month's closing beside the labour closing, are judged here after it
-- (insa_pay_run_statement, insa_labour_pay_closed_with_month).

-- Whether a labourer counts in the labour pay run of a month ('YYYYMM'), as the run reads him
-- (readLabourers, readAttendance, readInputs): a contract that starts by the end of the month's
-- period (the 16th of the month before to the 15th) and ends, if at all, on or after its start,
-- and a day of attendance of his in the period within his contract, or an input of the month
-- (QG121DT, QG124DT, QG120DT, QG122DT, QG125DT) or an allowance in force in it (QG123DT).
CREATE OR REPLACE FUNCTION insa_labour_pay_counts(lab text, month text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  first date := to_date(month, 'YYYYMM');
  from_date text := to_char(first - interval '1 month' + interval '15 days', 'YYYY-MM-DD');
  to_date_ text := to_char(first + interval '14 days', 'YYYY-MM-DD');
BEGIN
  RETURN EXISTS (
    SELECT 1 FROM QG010MS M
     WHERE M.LAB_NO = lab AND M.LAB_BGN_DATE IS NOT NULL AND M.LAB_BGN_DATE <= to_date_
       AND (M.LAB_END_DATE IS NULL OR M.LAB_END_DATE >= from_date)
       AND (EXISTS (SELECT 1 FROM QG100MS L
                     WHERE L.LAB_NO = M.LAB_NO AND L.LAB_DATE BETWEEN from_date AND to_date_
                       AND L.LAB_DATE >= M.LAB_BGN_DATE AND (M.LAB_END_DATE IS NULL OR L.LAB_DATE <= M.LAB_END_DATE))
            OR EXISTS (SELECT 1 FROM QG121DT X WHERE X.LAB_NO = M.LAB_NO AND X.OCCU_MONT = month)
            OR EXISTS (SELECT 1 FROM QG123DT X WHERE X.LAB_NO = M.LAB_NO AND X.PALW_BGN_MONT <= month
                                                 AND (X.PALW_END_MONT IS NULL OR X.PALW_END_MONT >= month))
            OR EXISTS (SELECT 1 FROM QG124DT X WHERE X.LAB_NO = M.LAB_NO AND X.OCCU_MONT = month)
            OR EXISTS (SELECT 1 FROM QG120DT X WHERE X.LAB_NO = M.LAB_NO AND X.OCCU_MONT = month)
            OR EXISTS (SELECT 1 FROM QG122DT X WHERE X.LAB_NO = M.LAB_NO AND X.OCCU_MONT = month)
            OR EXISTS (SELECT 1 FROM QG125DT X WHERE X.LAB_NO = M.LAB_NO AND X.OCCU_MONT = month)));
END
$$;

-- Whether the run of a month (QG120MS) or pay day (QK030MS, 'YYYYMM YYYY-MM-DD') began in the
-- session's transaction: its first row found none of the run before it (then noted for the
-- transaction, pg_temp.insa_runs_begun), as the runs refuse a month or pay day that has rows. Each
-- row asks for the judgement of the runs begun when the transaction ends (insa_pay_run_complete,
-- insa_note_due). NULL where the run has rows from before; false where the notes cannot be the
-- owner's, its run then unjudged.
CREATE OR REPLACE FUNCTION insa_pay_run_begun(tbl text, run text) RETURNS boolean
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  found_rows boolean;
BEGIN
  IF NOT insa_note_due('insa_runs_begun', 'insa_pay_run_complete') THEN
    RETURN false;
  END IF;
  IF EXISTS (SELECT 1 FROM pg_temp.insa_runs_begun n
              WHERE n.stamp = pg_current_xact_id()::text AND n.kind = tbl AND n.run_key = run) THEN
    RETURN true;
  END IF;
  IF tbl = 'qg120ms' THEN
    found_rows := EXISTS (SELECT 1 FROM QG120MS WHERE OCCU_MONT = run);
  ELSE
    found_rows := EXISTS (SELECT 1 FROM QK030MS WHERE PAY_YM = split_part(run, ' ', 1)
                                                  AND PAY_DATE = split_part(run, ' ', 2));
  END IF;
  IF found_rows THEN
    RETURN NULL;
  END IF;
  INSERT INTO pg_temp.insa_runs_begun VALUES (pg_current_xact_id()::text, tbl, run);
  RETURN true;
END
$$;

-- What the labour pay run and the part-time settlement refuse of a row (as jsonb) they add (the
-- gates 'labour pay run' of QG120MS and 'part-time settlement' of QK030MS), beside its figures,
-- its closing flag and, of a settlement, its contract period of the pay day (insa_labour_pay_figures):
-- a row added but by the run's first write of its month or pay day (insa_pay_run_begun), of a
-- labourer the run does not count (insa_labour_pay_counts), in a month whose month before is open,
-- paid on no real day; a settlement outside the window its screen fixes (the first of a month to a
-- day of it, no later than today). NULL for what the runs write.
CREATE OR REPLACE FUNCTION insa_pay_run_row_refusal(tbl text, old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  month text;    -- the run: a month, a pay month and pay day
  begun boolean;
BEGIN
  IF new_row IS NULL OR old_row IS NOT NULL THEN
    RETURN NULL;
  END IF;
  IF tbl = 'qg120ms' THEN
    month := new_row ->> 'occu_mont';
    IF new_row ->> 'pay_date' IS NULL OR NOT insa_day_format_ok('pay_date', new_row ->> 'pay_date') THEN
      RETURN format('날짜 형식이 올바르지 않습니다(PAY_DATE: ''%s'', YYYY-MM-DD만 저장됩니다)', new_row ->> 'pay_date');
    END IF;
    IF EXISTS (SELECT 1 FROM QG120MS
                WHERE OCCU_MONT = to_char(to_date(month, 'YYYYMM') - interval '1 month', 'YYYYMM')
                  AND (PAY_CLOSE_YN IS NULL OR PAY_CLOSE_YN = 'N')) THEN
      RETURN E' 전월 급여가 마감되지 않았습니다.\r   전월급여를 먼저 마감하세.';
    END IF;
    IF NOT insa_labour_pay_counts(new_row ->> 'lab_no', month) THEN
      RETURN format('%s은(는) [%s-%s] 노무급여 정산 대상이 아닙니다(그 기간의 계약과 근태나 입력 자료가 없습니다, %s)',
                    new_row ->> 'lab_no', left(month, 4), substr(month, 5, 2), what);
    END IF;
  ELSE
    IF NOT insa_day_format_ok('pay_ym', new_row ->> 'pay_ym') OR new_row ->> 'pay_ym' IS NULL THEN
      RETURN format('날짜 형식이 올바르지 않습니다(PAY_YM: ''%s'', YYYYMM만 저장됩니다)', new_row ->> 'pay_ym');
    END IF;
    -- The window the settlement screen fixes as it opens: the first of its day's month to that day,
    -- which is today or a day before (the screen opened earlier), never a day to come.
    IF new_row ->> 'pay_to_date' IS NULL OR NOT insa_day_format_ok('pay_to_date', new_row ->> 'pay_to_date')
       OR new_row ->> 'pay_from_date' IS DISTINCT FROM left(new_row ->> 'pay_to_date', 8) || '01'
       OR new_row ->> 'pay_to_date' > insa_today() THEN
      RETURN format('정산 기간은 %s 화면을 연 날의 월초부터 그날까지입니다(PAY_FROM_DATE ''%s'', PAY_TO_DATE ''%s'', %s)',
                    insa_program_names('{QKI030}'), new_row ->> 'pay_from_date', new_row ->> 'pay_to_date', what);
    END IF;
    month := concat_ws(' ', new_row ->> 'pay_ym', new_row ->> 'pay_date');
  END IF;
  begun := insa_pay_run_begun(tbl, month);
  IF begun IS NULL THEN
    RETURN E'자료가 존재 합니다.\r   재정산을 원하실 경우 정산취소를 먼저 하시기 바랍니다.';
  END IF;
  IF NOT begun THEN
    RETURN format('정산 자료(%s)를 확인할 수 없어 저장하지 않습니다(pg_temp.insa_runs_begun)', upper(tbl));
  END IF;
  RETURN NULL;
END
$$;

-- After a user's statement that removes or changes rows of QG120MS or QK030MS (from its transition
-- tables): the runs' cancellations remove a whole month or pay day, their closings set one flag
-- on all its rows (QGI120, QKI030). A month or pay day of the statement's rows left with some of
-- its rows, or with flags unlike, is refused.
CREATE OR REPLACE FUNCTION insa_pay_run_statement() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  labour boolean := TG_TABLE_NAME = 'qg120ms';
  keys text[] := CASE WHEN TG_TABLE_NAME = 'qg120ms' THEN ARRAY['occu_mont'] ELSE ARRAY['pay_ym', 'pay_date'] END;
  flag text := CASE WHEN TG_TABLE_NAME = 'qg120ms' THEN 'pay_close_yn' ELSE 'close_yn' END;
  listed text := (SELECT string_agg(format('%I', k), ', ') FROM unnest(keys) k);
  same text := (SELECT string_agg(format('t.%1$I = r.%1$I', k), ' AND ') FROM unnest(keys) k);
  first date;
  run text;
BEGIN
  IF NOT insa_users_write(TG_RELID) THEN
    RETURN NULL;
  END IF;
  IF TG_OP = 'DELETE' THEN
    EXECUTE format('SELECT concat_ws('' '', %1$s) FROM (SELECT DISTINCT %1$s FROM insa_old) r'
                   ' WHERE EXISTS (SELECT 1 FROM %2$I t WHERE %3$s) LIMIT 1', listed, TG_TABLE_NAME, same)
      INTO run;
    IF run IS NOT NULL THEN
      RAISE EXCEPTION 'ORA-20985: %의 정산취소는 % 화면에서 그 %의 자료 전체를 지웁니다(%)', run,
        insa_program_names(CASE WHEN labour THEN '{QGI120}'::text[] ELSE '{QKI030}' END),
        CASE WHEN labour THEN '월' ELSE '정산일' END, upper(TG_TABLE_NAME);
    END IF;
    RETURN NULL;
  END IF;
  EXECUTE format('SELECT concat_ws('' '', %1$s) FROM (SELECT DISTINCT %1$s FROM insa_new) r'
                 ' WHERE (SELECT count(DISTINCT COALESCE(t.%4$I, '''')) FROM %2$I t WHERE %3$s) > 1 LIMIT 1',
                 listed, TG_TABLE_NAME, same, flag)
    INTO run;
  IF run IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: 마감 여부(%)는 % 화면의 마감과 마감취소에서 그 %의 자료 전체가 함께 바뀝니다(%, %)',
      upper(flag), insa_program_names(CASE WHEN labour THEN '{QGI120}'::text[] ELSE '{QKI030}' END),
      CASE WHEN labour THEN '월' ELSE '정산일' END, run, upper(TG_TABLE_NAME);
  END IF;
  -- A labour pay month closed while the month before is open, reopened while the month after is
  -- closed (labPayCloseRefusal), as its screen says it.
  IF labour THEN
    SELECT to_date(m.month, 'YYYYMM'), m.flag INTO first, run FROM (SELECT DISTINCT n.occu_mont AS month,
                                                                      n.pay_close_yn AS flag FROM insa_new n) m
     WHERE (m.flag = 'Y' AND EXISTS (SELECT 1 FROM QG120MS P WHERE P.PAY_CLOSE_YN = 'N'
                                       AND P.OCCU_MONT = to_char(to_date(m.month, 'YYYYMM') - interval '1 month', 'YYYYMM')))
        OR (m.flag = 'N' AND EXISTS (SELECT 1 FROM QG120MS P WHERE P.PAY_CLOSE_YN = 'Y'
                                       AND P.OCCU_MONT = to_char(to_date(m.month, 'YYYYMM') + interval '1 month', 'YYYYMM')))
     LIMIT 1;
    IF run = 'Y' THEN
      RAISE EXCEPTION E'ORA-20985: [%] 전월급여가 마감되지 않았습니다.\r(전월 급여 먼저 마감하시기 바랍니다)',
        to_char(first - interval '1 month', 'YYYY-MM');
    ELSIF run = 'N' THEN
      RAISE EXCEPTION E'ORA-20985: [%] 다음월의 급여가 마감되었습니다.\r당월 마감취소를 할수 없습니다.',
        to_char(first + interval '1 month', 'YYYY-MM');
    END IF;
  END IF;
  RETURN NULL;
END
$$;

-- What a labour pay month (QG120MS, 'YYYYMM') that has rows holds against its run's count
-- (insa_labour_pay_counts): the first labourer the run counts and the month leaves out, or the
-- month pays and the run does not count, of the labourer lab alone where given; of the whole month,
-- a month of two pay dates, the run's one pay date (PAY_DATE, the withholding's day) given to all
-- its rows. NULL where the month holds the rows its run makes.
CREATE OR REPLACE FUNCTION insa_labour_pay_run_refusal(month text, lab text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  left_out text;
BEGIN
  SELECT M.LAB_NO INTO left_out FROM QG010MS M
   WHERE (lab IS NULL OR M.LAB_NO = lab)
     AND NOT EXISTS (SELECT 1 FROM QG120MS P WHERE P.OCCU_MONT = month AND P.LAB_NO = M.LAB_NO)
     AND insa_labour_pay_counts(M.LAB_NO, month)
   ORDER BY M.LAB_NO LIMIT 1;
  IF left_out IS NOT NULL THEN
    RETURN format('[%s-%s] 노무급여는 %s 화면에서 그 월의 정산 대상 노무자 모두를 함께 정산합니다(정산되지 않은 노무자 %s, QG120MS)',
                  left(month, 4), substr(month, 5, 2), insa_program_names('{QGI120}'), left_out);
  END IF;
  SELECT P.LAB_NO INTO left_out FROM QG120MS P
   WHERE P.OCCU_MONT = month AND (lab IS NULL OR P.LAB_NO = lab) AND NOT insa_labour_pay_counts(P.LAB_NO, month)
   ORDER BY P.LAB_NO LIMIT 1;
  IF left_out IS NOT NULL THEN
    RETURN format('[%s-%s] 노무급여는 %s 화면에서 그 월의 정산 대상 노무자만 정산합니다(그 기간의 계약과 근태나 입력 자료가 없는 노무자 %s, QG120MS)',
                  left(month, 4), substr(month, 5, 2), insa_program_names('{QGI120}'), left_out);
  END IF;
  IF lab IS NOT NULL THEN
    RETURN NULL;
  END IF;
  SELECT string_agg(DISTINCT P.PAY_DATE, ', ' ORDER BY P.PAY_DATE) INTO left_out FROM QG120MS P WHERE P.OCCU_MONT = month;
  IF left_out LIKE '%,%' THEN
    RETURN format('[%s-%s] 노무급여의 급여지급일은 %s 화면에서 그 월의 자료 모두에 같습니다(PAY_DATE %s, QG120MS)',
                  left(month, 4), substr(month, 5, 2), insa_program_names('{QGI120}'), left_out);
  END IF;
  RETURN NULL;
END
$$;

-- What a part-time pay day ('YYYY-MM-DD') that has settlement rows (QK030MS) holds against the
-- settlement (insa_part_time_pay, NULL for a period it pays nothing): the first contract period of
-- the pay day (QK020MS) that pays something and is not settled, or a settled one the settlement
-- does not pay that day, of the part-timer part alone where given; and a pay month of the day with
-- two windows. NULL where the pay day holds the rows its settlement makes.
CREATE OR REPLACE FUNCTION insa_part_time_run_refusal(day text, part text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  left_out text;
BEGIN
  SELECT A.PART_NO || ' ' || A.WORK_FROM_DATE || '~' || A.WORK_TO_DATE INTO left_out FROM QK020MS A
   WHERE A.PAY_DATE = day AND (part IS NULL OR A.PART_NO = part)
     AND NOT EXISTS (SELECT 1 FROM QK030MS C WHERE C.PART_NO = A.PART_NO AND C.WORK_FROM_DATE = A.WORK_FROM_DATE
                                               AND C.WORK_TO_DATE = A.WORK_TO_DATE)
     AND insa_part_time_pay(A.PART_NO, A.WORK_FROM_DATE, A.WORK_TO_DATE, A.PAY_DATE) IS NOT NULL
   ORDER BY A.PART_NO, A.WORK_FROM_DATE LIMIT 1;
  IF left_out IS NOT NULL THEN
    RETURN format('[%s] 파트타임 정산은 %s 화면에서 그 정산일의 계약기간 모두를 함께 정산합니다(정산되지 않은 계약기간 %s, QK030MS)',
                  day, insa_program_names('{QKI030}'), left_out);
  END IF;
  SELECT C.PART_NO || ' ' || C.WORK_FROM_DATE || '~' || C.WORK_TO_DATE INTO left_out FROM QK030MS C
   WHERE C.PAY_DATE = day AND (part IS NULL OR C.PART_NO = part)
     AND insa_part_time_pay(C.PART_NO, C.WORK_FROM_DATE, C.WORK_TO_DATE, day) IS NULL
   ORDER BY C.PART_NO, C.WORK_FROM_DATE LIMIT 1;
  IF left_out IS NOT NULL THEN
    RETURN format('[%s] 정산일(%s)에 %s 화면이 정산할 계약기간이 아닙니다(%s, QK030MS)',
                  day, day, insa_program_names('{QKI030}'), left_out);
  END IF;
  IF EXISTS (SELECT 1 FROM QK030MS K WHERE K.PAY_DATE = day GROUP BY K.PAY_YM
              HAVING count(DISTINCT ROW(K.PAY_FROM_DATE, K.PAY_TO_DATE)) > 1) THEN
    RETURN format('[%s] 파트타임 정산의 정산 기간은 %s 화면에서 그 정산일의 자료 모두에 같습니다(QK030MS)',
                  day, insa_program_names('{QKI030}'));
  END IF;
  RETURN NULL;
END
$$;

-- (Judged by the event of each row added before, a trigger of the tables; now once a transaction.)
DROP FUNCTION IF EXISTS insa_pay_run_complete() CASCADE;

-- When a user's transaction (its stamp xact) that began runs of QG120MS or QK030MS ends (noted by
-- insa_pay_run_begun): each month or pay day of them that has rows holds the rows its run makes
-- (insa_labour_pay_run_refusal, insa_part_time_run_refusal), judged under its lock; a month under
-- that of every month too, which the inputs of one month and of more take before they look for
-- the runs (insa_pay_run_inputs).
CREATE OR REPLACE FUNCTION insa_pay_run_complete(xact text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  run record;
  day text;
  refusal text;
BEGIN
  FOR run IN SELECT DISTINCT n.kind, n.run_key FROM pg_temp.insa_runs_begun n WHERE n.stamp = xact ORDER BY 1, 2 LOOP
    IF run.kind = 'qg120ms' THEN
      CONTINUE WHEN NOT EXISTS (SELECT 1 FROM QG120MS P WHERE P.OCCU_MONT = run.run_key);
      PERFORM insa_judge_alone('labour pay', run.run_key);
      PERFORM insa_judge_alone('labour pay', 'all months');
      refusal := insa_labour_pay_run_refusal(run.run_key);
    ELSE
      day := split_part(run.run_key, ' ', 2);
      CONTINUE WHEN NOT EXISTS (SELECT 1 FROM QK030MS K WHERE K.PAY_DATE = day);
      PERFORM insa_judge_alone('part-time pay', day);
      refusal := insa_part_time_run_refusal(day);
    END IF;
    IF refusal IS NOT NULL THEN
      RAISE EXCEPTION 'ORA-20985: %', refusal;
    END IF;
  END LOOP;
END
$$;

-- The month ('YYYYMM') after the month of a day ('YYYY-MM-DD'), '999999' for no such day.
CREATE OR REPLACE FUNCTION insa_month_after(d text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN d ~ '^\d{4}-(0[1-9]|1[0-2])' THEN to_char(to_date(left(d, 7), 'YYYY-MM') + interval '1 month', 'YYYYMM')
              ELSE '999999' END
$$;

-- When a user's transaction that changed what the runs count ends: the labourer's contract days
-- (QG010MS), his attendance (QG100MS) and his inputs of the labour pay (QG120DT, QG121DT, QG122DT,
-- QG123DT, QG124DT, QG125DT), a part-timer's contract periods (QK020MS) and days (QK021DT). Every
-- settled month or pay day the row belonged to or belongs to holds the rows its run makes for the
-- labourer or part-timer, as at the run's own end (insa_pay_run_complete): a run's count is not
-- changed around it, in its transaction or after.
CREATE OR REPLACE FUNCTION insa_pay_run_inputs() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb;
  who text;
  lo text;
  hi text;
  d text;
  run text;
  refusal text;
  same boolean;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  -- A labourer's row changed but in what the run counts by: nothing to judge.
  IF TG_OP = 'UPDATE' AND TG_TABLE_NAME LIKE 'qg%' THEN
    SELECT coalesce(bool_and(to_jsonb(OLD) -> k IS NOT DISTINCT FROM to_jsonb(NEW) -> k), true) INTO same
      FROM unnest(ARRAY['lab_no', 'lab_bgn_date', 'lab_end_date', 'lab_date', 'occu_mont', 'palw_bgn_mont',
                        'palw_end_mont']) k;
    IF same THEN
      RETURN NULL;
    END IF;
  END IF;
  FOREACH r IN ARRAY array_remove(ARRAY[CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
                                        CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END], NULL) LOOP
    IF TG_TABLE_NAME IN ('qk020ms', 'qk021dt') THEN
      who := r ->> 'part_no';
      FOR run IN SELECT DISTINCT A.PAY_DATE FROM QK020MS A
                  WHERE TG_TABLE_NAME = 'qk021dt' AND A.PART_NO = who
                    AND r ->> 'work_date' BETWEEN A.WORK_FROM_DATE AND A.WORK_TO_DATE
                 UNION SELECT r ->> 'pay_date' WHERE TG_TABLE_NAME = 'qk020ms' LOOP
        CONTINUE WHEN NOT EXISTS (SELECT 1 FROM QK030MS C WHERE C.PAY_DATE = run);
        PERFORM insa_judge_alone('part-time pay', run);
        refusal := insa_part_time_run_refusal(run, who);
        EXIT WHEN refusal IS NOT NULL;
      END LOOP;
    ELSE
      who := r ->> 'lab_no';
      -- The months the row can count in: a contract from its start's month on, a day of attendance
      -- in the month whose period (the 16th of the month before to the 15th) holds it.
      IF TG_TABLE_NAME = 'qg010ms' AND TG_OP = 'UPDATE' AND OLD.lab_no = NEW.lab_no THEN
        -- A contract's days moved: the months between its starts (from the earlier's month to the
        -- month after the later's) and between its ends alike, no start or an open end the last.
        EXIT WHEN r = to_jsonb(NEW);
        lo := '999999';
        hi := '';
        IF OLD.lab_bgn_date IS DISTINCT FROM NEW.lab_bgn_date THEN
          lo := COALESCE(replace(left(least(OLD.lab_bgn_date, NEW.lab_bgn_date), 7), '-', ''), '');
          hi := CASE WHEN OLD.lab_bgn_date IS NULL OR NEW.lab_bgn_date IS NULL THEN '999999'
                     ELSE insa_month_after(greatest(OLD.lab_bgn_date, NEW.lab_bgn_date)) END;
        END IF;
        IF OLD.lab_end_date IS DISTINCT FROM NEW.lab_end_date THEN
          lo := least(lo, replace(left(least(OLD.lab_end_date, NEW.lab_end_date), 7), '-', ''));
          hi := greatest(hi, CASE WHEN OLD.lab_end_date IS NULL OR NEW.lab_end_date IS NULL THEN '999999'
                                  ELSE insa_month_after(greatest(OLD.lab_end_date, NEW.lab_end_date)) END);
        END IF;
      ELSIF TG_TABLE_NAME = 'qg010ms' THEN
        -- A contract added or removed: the months from its start's to the one after its end.
        lo := CASE WHEN r ->> 'lab_bgn_date' ~ '^\d{4}-\d{2}' THEN replace(left(r ->> 'lab_bgn_date', 7), '-', '')
                   ELSE '' END;
        hi := insa_month_after(r ->> 'lab_end_date');
      ELSIF TG_TABLE_NAME = 'qg100ms' THEN
        d := r ->> 'lab_date';
        CONTINUE WHEN d !~ '^\d{4}-\d{2}-\d{2}$';
        lo := to_char(to_date(left(d, 7), 'YYYY-MM') + CASE WHEN right(d, 2) > '15' THEN interval '1 month'
                                                            ELSE interval '0' END, 'YYYYMM');
        hi := lo;
      ELSIF TG_TABLE_NAME = 'qg123dt' THEN
        lo := r ->> 'palw_bgn_mont';
        hi := COALESCE(r ->> 'palw_end_mont', '999999');
      ELSE
        lo := r ->> 'occu_mont';
        hi := lo;
      END IF;
      -- The runs of those months, those being made in another transaction too, judged after them:
      -- the lock of a month whatever it holds, of every month at once for more than one (each
      -- run takes both at its end, insa_pay_run_complete), then the runs read.
      CONTINUE WHEN lo IS NULL OR hi IS NULL OR lo > hi;
      PERFORM insa_judge_alone('labour pay', CASE WHEN lo = hi THEN lo ELSE 'all months' END);
      FOR run IN SELECT DISTINCT P.OCCU_MONT FROM QG120MS P WHERE P.OCCU_MONT BETWEEN lo AND hi ORDER BY 1 LOOP
        refusal := insa_labour_pay_run_refusal(run, who);
        EXIT WHEN refusal IS NOT NULL;
      END LOOP;
    END IF;
    IF refusal IS NOT NULL THEN
      RAISE EXCEPTION 'ORA-20985: %', refusal;
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

-- A labourers' pay month closed or reopened (QG120MS PAY_CLOSE_YN) by a user, checked when his
-- transaction ends: the closing (QGI120, setLabourPayClosed) sets the labour closing's pay flag of
-- the month with it (QG110MS PAYM_CLOS '1' closed, else '0'), whose order the month closings keep
-- (insa_closing_order_refusal).
CREATE OR REPLACE FUNCTION insa_labour_pay_closed_with_month() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  flag text;
  month_closed boolean;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT PAY_CLOSE_YN INTO flag FROM QG120MS WHERE OCCU_MONT = NEW.OCCU_MONT AND LAB_NO = NEW.LAB_NO;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  month_closed := COALESCE((SELECT PAYM_CLOS = '1' FROM QG110MS WHERE CLOS_MONT = NEW.OCCU_MONT), false);
  IF (flag = 'Y') IS DISTINCT FROM month_closed THEN
    RAISE EXCEPTION 'ORA-20985: [%-%] 노무급여의 마감과 마감취소는 % 화면에서 노무 월마감의 급여 마감(QG110MS PAYM_CLOS)과 함께 합니다(QG120MS)',
      left(NEW.OCCU_MONT, 4), substr(NEW.OCCU_MONT, 5, 2), insa_program_names('{QGI120}');
  END IF;
  RETURN NULL;
END
$$;

-- A regular pay run closed or reopened (QD100MS PAY_CLOSE_YN of PAY_CODE '01'), or a month's pay
-- flag of the attendance closing (QB080MS PAYM_CLOS) changed, by a user, checked when his
-- transaction ends: the pay closing (QDI200, setRunClosed) sets the two together (the flag '1'
-- while the run is closed, else '0'), and the attendance closing keeps its month closed while the
-- flag stands (insa_closing_order_refusal).
CREATE OR REPLACE FUNCTION insa_pay_closed_with_month() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  month text := COALESCE(to_jsonb(NEW) ->> 'pay_ym', to_jsonb(NEW) ->> 'clos_mont');
  run_closed boolean;
  month_closed boolean;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  run_closed := EXISTS (SELECT 1 FROM QD100MS WHERE PAY_YM = month AND PAY_CODE = '01' AND PAY_CLOSE_YN = 'Y');
  month_closed := EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT = month AND PAYM_CLOS = '1');
  IF run_closed <> month_closed THEN
    RAISE EXCEPTION 'ORA-20985: [%-%] 정기급여의 마감과 마감취소는 % 화면에서 월근태 마감의 급여 마감(QB080MS PAYM_CLOS)과 함께 합니다(%)',
      left(month, 4), substr(month, 5, 2), insa_program_names('{QDI200}'), upper(TG_TABLE_NAME);
  END IF;
  RETURN NULL;
END
$$;

-- Puts the checks after the statements on QG120MS and QK030MS of the schema s, and the labour and
-- regular pay closings' checks at the end of the transaction (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_pay_run_rows(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_pay_run_removed', ARRAY['qg120ms', 'qk030ms'], 'AFTER DELETE',
                           'insa_pay_run_statement', transition => 'OLD TABLE AS insa_old');
  PERFORM insa_put_trigger(s, 'insa_pay_run_closed', ARRAY['qg120ms', 'qk030ms'], 'AFTER UPDATE',
                           'insa_pay_run_statement', transition => 'NEW TABLE AS insa_new');
  PERFORM insa_put_trigger(s, 'insa_labour_pay_closed', ARRAY['qg120ms'], 'AFTER UPDATE',
                           'insa_labour_pay_closed_with_month', deferred => true,
                           condition => 'OLD.pay_close_yn IS DISTINCT FROM NEW.pay_close_yn');
  PERFORM insa_put_trigger(s, 'insa_regular_pay_closed', ARRAY['qd100ms'], 'AFTER UPDATE',
                           'insa_pay_closed_with_month', deferred => true,
                           condition => 'NEW.pay_code = ''01'' AND OLD.pay_close_yn IS DISTINCT FROM NEW.pay_close_yn');
  PERFORM insa_put_trigger(s, 'insa_regular_pay_closed', ARRAY['qb080ms'], 'AFTER UPDATE',
                           'insa_pay_closed_with_month', deferred => true,
                           condition => 'OLD.paym_clos IS DISTINCT FROM NEW.paym_clos');
  PERFORM insa_put_trigger(s, 'insa_pay_run_inputs', ARRAY['qg010ms', 'qg100ms', 'qg120dt', 'qg121dt', 'qg122dt',
                           'qg123dt', 'qg124dt', 'qg125dt', 'qk020ms', 'qk021dt'], 'AFTER INSERT OR UPDATE OR DELETE',
                           'insa_pay_run_inputs', deferred => true);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_pay_run_row_refusal(text, jsonb, jsonb, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_pay_run_begun(text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labour_pay_counts(text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_pay_run_complete(text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_pay_closed_with_month() FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_pay_run_inputs() FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_month_after(text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labour_pay_run_refusal(text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_part_time_run_refusal(text, text) FROM PUBLIC', s);
END
$$;
