-- The pay closings on a shared server. A closed pay run (QD100MS PAY_CLOSE_YN 'Y' of its month and
-- code) is final: the pay runs refuse it, and the server refuses every user's write, whatever
-- screen he holds, to every row the run made: its header, its results and their lines (QD110MS,
-- QD111DT, QD112DT, QD150MS), the retroactive months a '03' run took (QD120MS), the credit-union
-- repayments it deducted (QD080DT, dated its pay day or the 25th of its month) and the
-- congratulatory fund's month of a '01' run (QC050MS, whose screen refuses a closed month too).
-- A closed month of the labourers' pay (QG120MS PAY_CLOSE_YN 'Y') freezes its results and the
-- month's inputs that its screens refuse to save then (QG120DT, QG120TM, QG121DT, QG122DT, QG124DT,
-- QG125DT), and takes no new labourer. The confirmed ledger of a run (QD310MS, QD311DT, QD312DT)
-- is closed with it: the pay closing's confirmation (QDI200) copies it again from the run's
-- results, which a closed run keeps as they are, and writes nothing else of it then (a row it
-- removes is there again when the transaction ends, insa_ledger_removed). A part-time
-- pay settlement (QK030MS) closed by its screen (QKI030, CLOSE_YN 'Y' of the month's pay date)
-- is final likewise: its rows and any new row of its pay date or period. What the screens still write of a closed run is listed by
-- insa_pay_closed_writes; the roles that are no user's and the server's functions, which run as
-- the tables' owner (the employee's confirmation of his statement), pass. A user's change or
-- removal of the lines of a closed run reaches none of them.

-- What a screen still writes of a closed run, and the closings themselves: table, programs, the
-- columns an update changes beside the audit, and whether they are the table's closing flag. The
-- pay closing (QDI200) closes and opens a run by its flag alone, the labour pay closing (QGI120) a
-- labourers' month; the results' accounting department (QDI220) changes on a closed run too, the
-- confirmed ledger keeping its own. A closing flag changes by no other write (the pay runs'
-- headers' flag by the list of row writers, insa_row_writes, which gives it to QDI200 alone).
CREATE OR REPLACE FUNCTION insa_pay_closed_writes()
RETURNS TABLE (table_name text, programs text[], columns text[], closing boolean)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qd100ms', '{QDI200}'::text[], '{pay_close_yn}'::text[], false),
         ('qg120ms', '{QGI120}', '{pay_close_yn}', true),
         ('qk030ms', '{QKI030}', '{close_yn}', true),
         ('qd110ms', '{QDI220}', '{pay_acc_dept_code}', false)
$$;

-- The columns of a row that insa_pay_row_closed reads: two rows alike in these belong to the same
-- run (insa_pay_closing_statement asks once for each such run).
CREATE OR REPLACE FUNCTION insa_pay_row_placing() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY['occu_mont', 'kfcc_pay_dedu_yn', 'kfcc_dedu_date', 'pay_code', 'cexp_ym', 'pay_ym']
$$;

-- The closed run a row (as jsonb) of a table of the pay closings belongs to, as the refusal names
-- it ('[2026-11] 급여', '[2026-01] 노무급여'); NULL while it is open. The flags are read as stored:
-- a row's own closing flag changes only by its closing (insa_pay_closed_writes), and an insert
-- that gives it closed is refused beside.
CREATE OR REPLACE FUNCTION insa_pay_row_closed(tbl text, r jsonb) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  month text;
  code text;
  day text;
BEGIN
  IF r IS NULL THEN
    RETURN NULL;
  END IF;
  IF tbl IN ('qg120ms', 'qg120dt', 'qg120tm', 'qg121dt', 'qg122dt', 'qg124dt', 'qg125dt') THEN
    month := r ->> 'occu_mont';
    IF NOT EXISTS (SELECT 1 FROM QG120MS WHERE OCCU_MONT = month AND PAY_CLOSE_YN = 'Y') THEN
      RETURN NULL;
    END IF;
    RETURN format('[%s-%s] 노무급여', left(month, 4), substr(month, 5, 2));
  END IF;
  IF tbl = 'qk030ms' THEN
    month := r ->> 'pay_ym';
    IF r ->> 'close_yn' IS DISTINCT FROM 'Y'
       AND NOT EXISTS (SELECT 1 FROM QK030MS K WHERE K.PAY_YM = month AND K.CLOSE_YN = 'Y'
                          AND (K.PAY_DATE = r ->> 'pay_date'
                               OR (K.PAY_FROM_DATE = r ->> 'pay_from_date' AND K.PAY_TO_DATE = r ->> 'pay_to_date'))) THEN
      RETURN NULL;
    END IF;
    RETURN format('[%s-%s] 파트타임 급여', left(month, 4), substr(month, 5, 2));
  END IF;
  IF tbl = 'qd080dt' THEN
    IF r ->> 'kfcc_pay_dedu_yn' IS DISTINCT FROM 'Y' THEN
      RETURN NULL;
    END IF;
    day := r ->> 'kfcc_dedu_date';
    SELECT H.PAY_YM, H.PAY_CODE INTO month, code FROM QD100MS H
     WHERE H.PAY_CODE = r ->> 'pay_code' AND H.PAY_CLOSE_YN = 'Y'
       AND (H.PAY_DATE = day OR (substr(day, 9, 2) = '25' AND H.PAY_YM = left(day, 4) || substr(day, 6, 2)))
     LIMIT 1;
  ELSE
    month := CASE tbl WHEN 'qc050ms' THEN r ->> 'cexp_ym' ELSE r ->> 'pay_ym' END;
    code := CASE tbl WHEN 'qc050ms' THEN '01' WHEN 'qd120ms' THEN '03' ELSE r ->> 'pay_code' END;
    IF NOT EXISTS (SELECT 1 FROM QD100MS H WHERE H.PAY_YM = month AND H.PAY_CODE = code AND H.PAY_CLOSE_YN = 'Y') THEN
      RETURN NULL;
    END IF;
  END IF;
  IF month IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN format('[%s-%s] %s', left(month, 4), substr(month, 5, 2),
                COALESCE((SELECT MIN(C.DETAIL_NAME) FROM ZX010MS C WHERE C.HEAD = 'Q047' AND C.DETAIL = code), code));
END
$$;

-- Holds the run a row (as jsonb) of a table of the pay closings belongs to against its closing
-- until the transaction ends, before the row is judged by insa_pay_row_closed: a share lock of what
-- the closing updates - the run's header (QD100MS; of a repayment every run it can belong to, in
-- the order of their keys), one row of a labourers' pay month (QG120MS) or of each part-time pay day
-- (QK030MS) the row is judged with, the first by key. The closing's update then waits for the open
-- writers of its run, and a write after it reads the run closed; writers of one run do not wait
-- for each other. A row of the runs' own tables (the header, a month's or pay day's own rows) is
-- held by its own write, which the closing's update meets row by row: only a new row of a month or
-- pay day takes the lock here. (A pay run locks its header by an update before its rows.)
CREATE OR REPLACE FUNCTION insa_pay_run_held(tbl text, r jsonb, added boolean) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  day text;
BEGIN
  -- (Only for a user whose screens write the table: anyone else could hold a closing back. The
  -- columns a user's role may write say nothing of it, since the rules of others give every user
  -- columns of tables no screen of his writes.)
  IF r IS NULL OR tbl = 'qd100ms' OR (tbl IN ('qg120ms', 'qk030ms') AND NOT added)
     OR NOT insa_session_writes(tbl) THEN
    RETURN;
  END IF;
  IF tbl IN ('qg120ms', 'qg120dt', 'qg120tm', 'qg121dt', 'qg122dt', 'qg124dt', 'qg125dt') THEN
    PERFORM 1 FROM QG120MS WHERE OCCU_MONT = r ->> 'occu_mont' ORDER BY LAB_NO LIMIT 1 FOR SHARE;
  ELSIF tbl = 'qk030ms' THEN
    FOR day IN SELECT DISTINCT K.PAY_DATE FROM QK030MS K
                WHERE K.PAY_YM = r ->> 'pay_ym'
                  AND (K.PAY_DATE = r ->> 'pay_date'
                       OR (K.PAY_FROM_DATE = r ->> 'pay_from_date' AND K.PAY_TO_DATE = r ->> 'pay_to_date'))
                ORDER BY 1 LOOP
      PERFORM 1 FROM QK030MS K WHERE K.PAY_YM = r ->> 'pay_ym' AND K.PAY_DATE = day
        ORDER BY K.PART_NO, K.WORK_FROM_DATE, K.WORK_TO_DATE LIMIT 1 FOR SHARE;
    END LOOP;
  ELSIF tbl = 'qd080dt' THEN
    day := r ->> 'kfcc_dedu_date';
    PERFORM 1 FROM QD100MS H
     WHERE r ->> 'kfcc_pay_dedu_yn' = 'Y' AND H.PAY_CODE = r ->> 'pay_code'
       AND (H.PAY_DATE = day OR (substr(day, 9, 2) = '25' AND H.PAY_YM = left(day, 4) || substr(day, 6, 2)))
     ORDER BY H.PAY_YM, H.PAY_CODE FOR SHARE;
  ELSE
    PERFORM 1 FROM QD100MS H
     WHERE H.PAY_YM = CASE tbl WHEN 'qc050ms' THEN r ->> 'cexp_ym' ELSE r ->> 'pay_ym' END
       AND H.PAY_CODE = CASE tbl WHEN 'qc050ms' THEN '01' WHEN 'qd120ms' THEN '03' ELSE r ->> 'pay_code' END
       FOR SHARE;
  END IF;
END
$$;

-- Whether a row (as jsonb) of the confirmed ledger (QD310MS, QD311DT, QD312DT) is what the pay
-- closing's confirmation copies from the run's results (database/procs/payroll/PayClosing.cpp):
-- the result's row with its figures and remark, the annual-leave allowances (C002, C003) left out
-- of the total or set to 0 where the annual-leave rule keeps them out of the ledger. It answers
-- only a user whose screens write the ledger (insa_session_writes; he reads the results it compares
-- with): anyone else asking it with guessed figures would learn the pay.
CREATE OR REPLACE FUNCTION insa_ledger_copied(tbl text, r jsonb) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  result jsonb;
  leave numeric;
  k text;
BEGIN
  IF tbl NOT IN ('qd310ms', 'qd311dt', 'qd312dt') OR NOT insa_session_writes(tbl) THEN
    RETURN false;
  END IF;
  IF tbl = 'qd310ms' THEN
    SELECT to_jsonb(A) INTO result FROM QD110MS A
     WHERE A.PAY_YM = r ->> 'pay_ym' AND A.PAY_CODE = r ->> 'pay_code' AND A.EMP_NO = r ->> 'emp_no';
    SELECT SUM(L.ALLW_AMT) INTO leave FROM QD111DT L
     WHERE L.PAY_YM = r ->> 'pay_ym' AND L.PAY_CODE = r ->> 'pay_code' AND L.EMP_NO = r ->> 'emp_no'
       AND L.ALLW_CODE IN ('C002', 'C003');
  ELSIF tbl = 'qd311dt' THEN
    SELECT to_jsonb(L) INTO result FROM QD111DT L
     WHERE L.PAY_YM = r ->> 'pay_ym' AND L.PAY_CODE = r ->> 'pay_code' AND L.EMP_NO = r ->> 'emp_no'
       AND L.ALLW_CODE = r ->> 'allw_code';
  ELSIF tbl = 'qd312dt' THEN
    SELECT to_jsonb(L) INTO result FROM QD112DT L
     WHERE L.PAY_YM = r ->> 'pay_ym' AND L.PAY_CODE = r ->> 'pay_code' AND L.EMP_NO = r ->> 'emp_no'
       AND L.DEDU_CODE = r ->> 'dedu_code';
  END IF;
  IF result IS NULL THEN
    RETURN false;
  END IF;
  FOR k IN SELECT n.key FROM jsonb_each(r) n WHERE n.key NOT IN ('u_emp_no', 'u_date', 'u_ip') LOOP
    CONTINUE WHEN (result -> k) IS NOT DISTINCT FROM (r -> k);
    CONTINUE WHEN tbl = 'qd310ms' AND k = 'pay_allw_tot_amt'
                  AND (r ->> k)::numeric = (result ->> k)::numeric - COALESCE(leave, 0);
    CONTINUE WHEN tbl = 'qd311dt' AND k = 'allw_amt' AND r ->> 'allw_code' IN ('C002', 'C003') AND (r ->> k)::numeric = 0;
    -- A column the results lack (the remark of an allowance line) is copied empty.
    CONTINUE WHEN NOT result ? k AND r -> k = 'null'::jsonb;
    RETURN false;
  END LOOP;
  RETURN true;
END
$$;

-- A row of a closed run's confirmed ledger (QD310MS, QD311DT, QD312DT) removed by a user, checked
-- when his transaction ends: the confirmation removes the ledger only to copy it again, so a row
-- that the copy of the run's results makes (insa_ledger_copied: a result whose allowances are not
-- nil, and its lines) is there again by then, else the removal is refused.
CREATE OR REPLACE FUNCTION insa_ledger_removed() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  run text;
  again boolean;
  copied boolean;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  run := insa_pay_row_closed(TG_TABLE_NAME, to_jsonb(OLD));
  IF run IS NULL THEN
    RETURN NULL;
  END IF;
  copied := EXISTS (SELECT 1 FROM QD110MS A WHERE A.PAY_YM = OLD.PAY_YM AND A.PAY_CODE = OLD.PAY_CODE
                       AND A.EMP_NO = OLD.EMP_NO AND A.PAY_ALLW_TOT_AMT <> 0);
  IF TG_TABLE_NAME = 'qd310ms' THEN
    again := EXISTS (SELECT 1 FROM QD310MS L WHERE L.PAY_YM = OLD.PAY_YM AND L.PAY_CODE = OLD.PAY_CODE
                        AND L.EMP_NO = OLD.EMP_NO);
  ELSIF TG_TABLE_NAME = 'qd311dt' THEN
    again := EXISTS (SELECT 1 FROM QD311DT L WHERE L.PAY_YM = OLD.PAY_YM AND L.PAY_CODE = OLD.PAY_CODE
                        AND L.EMP_NO = OLD.EMP_NO AND L.ALLW_CODE = to_jsonb(OLD) ->> 'allw_code');
    copied := copied AND EXISTS (SELECT 1 FROM QD111DT L WHERE L.PAY_YM = OLD.PAY_YM AND L.PAY_CODE = OLD.PAY_CODE
                                    AND L.EMP_NO = OLD.EMP_NO AND L.ALLW_CODE = to_jsonb(OLD) ->> 'allw_code');
  ELSE
    again := EXISTS (SELECT 1 FROM QD312DT L WHERE L.PAY_YM = OLD.PAY_YM AND L.PAY_CODE = OLD.PAY_CODE
                        AND L.EMP_NO = OLD.EMP_NO AND L.DEDU_CODE = to_jsonb(OLD) ->> 'dedu_code');
    copied := copied AND EXISTS (SELECT 1 FROM QD112DT L WHERE L.PAY_YM = OLD.PAY_YM AND L.PAY_CODE = OLD.PAY_CODE
                                    AND L.EMP_NO = OLD.EMP_NO AND L.DEDU_CODE = to_jsonb(OLD) ->> 'dedu_code');
  END IF;
  IF copied AND NOT again THEN
    RAISE EXCEPTION 'ORA-20985: % 마감이 완료되었으므로 저장할 수 없습니다(%)', run, upper(TG_TABLE_NAME);
  END IF;
  RETURN NULL;
END
$$;

-- The pay closings' guard, row by row (insa_pay_closing_tables). (Not a security definer: the
-- owner's own writes are told by current_user.) A row whose run is open before and after the write,
-- of a table without a closing flag of its own (the trigger's argument 'open', insa_apply_pay_closings),
-- is refused by nothing here: it passes once its runs are read, before the columns it changes and
-- the screens that still write a closed run are asked (each row of an update asked the user's rights
-- before: 0.5 ms a row).
CREATE OR REPLACE FUNCTION insa_pay_closing_guard() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  old_row jsonb;
  new_row jsonb;
  w record;
  changed text[];
  old_run text;
  new_run text;
BEGIN
  IF NOT insa_users_write(TG_RELID) THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  old_row := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
  new_row := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
  PERFORM insa_pay_run_held(TG_TABLE_NAME, old_row, false);
  PERFORM insa_pay_run_held(TG_TABLE_NAME, new_row, TG_OP = 'INSERT');
  old_run := insa_pay_row_closed(TG_TABLE_NAME, old_row);
  new_run := insa_pay_row_closed(TG_TABLE_NAME, new_row);
  -- The confirmed ledger of an open run is written as of a closed one: only by the confirmation
  -- (QDI200), which removes a run's rows and copies them again from its results, of a run that is
  -- there (QD100MS), and changes none.
  IF TG_TABLE_NAME IN ('qd310ms', 'qd311dt', 'qd312dt') AND new_run IS NULL AND TG_OP <> 'DELETE' THEN
    IF NOT EXISTS (SELECT 1 FROM QD100MS H WHERE H.PAY_YM = new_row ->> 'pay_ym' AND H.PAY_CODE = new_row ->> 'pay_code') THEN
      RAISE EXCEPTION 'ORA-20985: [%-%] 의 [%] 지급 자료가 존재하지 않습니다(%)', left(new_row ->> 'pay_ym', 4),
        substr(new_row ->> 'pay_ym', 5, 2), new_row ->> 'pay_code', upper(TG_TABLE_NAME);
    END IF;
    IF TG_OP = 'UPDATE' OR NOT insa_session_holds('{QDI200}') OR NOT insa_ledger_copied(TG_TABLE_NAME, new_row) THEN
      RAISE EXCEPTION 'ORA-20985: 급여대장(%)은 % 화면의 급여대장 확정에서 지급 자료 그대로만 저장됩니다',
        upper(TG_TABLE_NAME), insa_program_names('{QDI200}');
    END IF;
  END IF;
  IF old_run IS NULL AND new_run IS NULL AND TG_NARGS > 0 AND TG_ARGV[0] = 'open' THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  changed := ARRAY(SELECT n.key FROM jsonb_each(new_row) n
                    WHERE n.key NOT IN ('u_emp_no', 'u_date', 'u_ip')
                      AND CASE WHEN TG_OP = 'UPDATE' THEN n.value IS DISTINCT FROM old_row -> n.key
                               ELSE n.value <> 'null'::jsonb END);
  FOR w IN SELECT * FROM insa_pay_closed_writes() x WHERE x.table_name = TG_TABLE_NAME LOOP
    IF TG_OP = 'UPDATE' AND changed <@ w.columns AND insa_session_holds(w.programs) THEN
      RETURN NEW;
    END IF;
    -- A closing flag given closed on an insert, or changed beside other columns or by another screen.
    IF w.closing AND (CASE TG_OP WHEN 'UPDATE' THEN changed && w.columns
                                 WHEN 'INSERT' THEN COALESCE(new_row ->> w.columns[1], 'N') <> 'N'
                                 ELSE false END) THEN
      RAISE EXCEPTION 'ORA-20985: 마감 여부(%)는 % 화면의 마감과 마감취소에서만 바뀝니다(%)', upper(w.columns[1]),
        insa_program_names(w.programs), upper(TG_TABLE_NAME);
    END IF;
  END LOOP;
  -- The confirmation of a closed run's ledger: its rows removed and copied again from the results.
  IF COALESCE(old_run, new_run) IS NOT NULL AND TG_TABLE_NAME IN ('qd310ms', 'qd311dt', 'qd312dt')
     AND insa_session_holds('{QDI200}')
     AND (TG_OP = 'DELETE' OR (TG_OP = 'INSERT' AND insa_ledger_copied(TG_TABLE_NAME, new_row))) THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF COALESCE(old_run, new_run) IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: % 마감이 완료되었으므로 저장할 수 없습니다(%)', COALESCE(old_run, new_run),
      upper(TG_TABLE_NAME);
  END IF;
  RETURN COALESCE(NEW, OLD);
END
$$;

-- The pay closings' guard of a table judged once per statement (insa_pay_closing_set_tables): the
-- rows the statement wrote or removed, from its transition tables, with the run of each distinct
-- placing (insa_pay_row_placing) read once. It refuses what the row guard refuses, naming one closed
-- run of the statement's rows: a row added into a closed run, removed from one or changed in one,
-- but for a change of the columns a screen still writes of a closed run (insa_pay_closed_writes) by a
-- user who holds the screen. An update pairs each row before and after by the table's primary key
-- (the trigger's arguments); a row whose key it changes is judged by the row guard as it is written
-- (insa_apply_pay_closings), and passes only with both runs open. (An INSERT ... ON CONFLICT is
-- judged by the rows it added and those it changed, not by the rows it proposed.)
CREATE OR REPLACE FUNCTION insa_pay_closing_statement() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  place text;    -- a row's placing as jsonb, of the row insa_r
  placed text;   -- the placing's columns
  placings text; -- the statement's placings, one a row
  closed jsonb[];
  programs text[];
  columns text[];
  run text;
  refused boolean;
BEGIN
  IF NOT insa_users_write(TG_RELID) THEN
    RETURN NULL;
  END IF;
  SELECT 'jsonb_build_object(' || string_agg(format('%L, insa_r.%I', a.attname, a.attname), ', ' ORDER BY a.attnum) || ')',
         string_agg(format('%I', a.attname), ', ' ORDER BY a.attnum)
    INTO place, placed FROM pg_attribute a
   WHERE a.attrelid = TG_RELID AND a.attnum > 0 AND NOT a.attisdropped
     AND a.attname::text = ANY (insa_pay_row_placing());
  -- (The distinct placings taken of the columns before they are made jsonb: a statement of the lines
  -- writes ten thousand rows of one run.)
  placings := format('SELECT %s AS p FROM (%s) insa_r', place,
                     CASE TG_OP WHEN 'INSERT' THEN format('SELECT DISTINCT %s FROM insa_new', placed)
                                WHEN 'DELETE' THEN format('SELECT DISTINCT %s FROM insa_old', placed)
                                ELSE format('SELECT %1$s FROM insa_old UNION SELECT %1$s FROM insa_new', placed) END);
  -- The runs held against their closings first, in one order (insa_pay_run_held), then read.
  EXECUTE format('SELECT count(insa_pay_run_held(%L, d.p, false)) FROM (%s ORDER BY 1) d', TG_TABLE_NAME, placings);
  -- The closed runs among the placings of the statement's rows, each asked once (the placings made
  -- first: the planner would otherwise ask for every row, the condition pushed below the DISTINCT).
  EXECUTE format('WITH d AS MATERIALIZED (%2$s), c AS MATERIALIZED (SELECT d.p, insa_pay_row_closed(%1$L, d.p) AS run'
                 ' FROM d) SELECT array_agg(c.p), min(c.run) FROM c WHERE c.run IS NOT NULL', TG_TABLE_NAME, placings)
    INTO closed, run;
  IF closed IS NULL THEN
    RETURN NULL;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    SELECT x.programs, x.columns INTO programs, columns FROM insa_pay_closed_writes() x
     WHERE x.table_name = TG_TABLE_NAME;
    IF FOUND AND insa_session_holds(programs) THEN
      -- The screen's own change passes: a row of a closed run, its key kept, that changes nothing
      -- but those columns.
      EXECUTE format($q$
        SELECT insa_pay_row_closed(%1$L, CASE WHEN %2$s = ANY ($1) THEN %2$s ELSE %3$s END)
          FROM insa_old o FULL JOIN insa_new n ON %4$s
         WHERE (%2$s = ANY ($1) OR %3$s = ANY ($1))
           AND NOT (o.%5$I IS NOT NULL AND n.%5$I IS NOT NULL
                    AND NOT EXISTS (SELECT 1 FROM jsonb_each(to_jsonb(n)) e
                                     WHERE e.key NOT IN ('u_emp_no', 'u_date', 'u_ip')
                                       AND e.value IS DISTINCT FROM to_jsonb(o) -> e.key AND e.key <> ALL ($2)))
         LIMIT 1$q$, TG_TABLE_NAME, replace(place, 'insa_r.', 'o.'), replace(place, 'insa_r.', 'n.'),
        (SELECT string_agg(format('o.%1$I = n.%1$I', k), ' AND ') FROM unnest(TG_ARGV) k), TG_ARGV[0])
        INTO run USING closed, columns;
      -- The results' accounting department is changed, never left empty (QDI220).
      IF run IS NULL AND TG_TABLE_NAME = 'qd110ms' THEN
        EXECUTE format($q$
          SELECT EXISTS (SELECT 1 FROM insa_new n WHERE %1$s = ANY ($1) AND NULLIF(btrim(n.pay_acc_dept_code), '') IS NULL)$q$,
          replace(place, 'insa_r.', 'n.'))
          INTO refused USING closed;
        IF refused THEN
          RAISE EXCEPTION 'ORA-20985: 회계부서는 반드시 입력하세요(QD110MS)';
        END IF;
      END IF;
    END IF;
  END IF;
  IF run IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: % 마감이 완료되었으므로 저장할 수 없습니다(%)', run, upper(TG_TABLE_NAME);
  END IF;
  RETURN NULL;
END
$$;

-- Refuses a pay line (QD111DT, QD112DT, QD150MS) written into a closed run: called by the row
-- rule of the lines (insa_apply_pay_closings) only for a row of a closed run.
CREATE OR REPLACE FUNCTION insa_pay_line_refused(tbl text, pay_ym text, pay_code text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RAISE EXCEPTION 'ORA-20985: % 마감이 완료되었으므로 저장할 수 없습니다(%)',
    COALESCE(insa_pay_row_closed(tbl, jsonb_build_object('pay_ym', pay_ym, 'pay_code', pay_code)), pay_ym),
    upper(tbl);
END
$$;

-- The lines of the pay results, which a run writes by the hundred thousand and no screen writes on
-- a closed run: a row rule of their writers (they are written under row security), which reads the
-- closed runs once per statement; a row added or changed into a closed run is refused, one of a
-- closed run is never reached by a change or removal.
CREATE OR REPLACE FUNCTION insa_pay_line_tables() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY['qd111dt', 'qd112dt', 'qd150ms']
$$;

-- The tables of the pay closings guarded row by row (insa_pay_closing_guard).
CREATE OR REPLACE FUNCTION insa_pay_closing_tables() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY['qd100ms', 'qd110ms', 'qd120ms', 'qd080dt', 'qc050ms', 'qd310ms', 'qd311dt', 'qd312dt',
               'qg120ms', 'qg120dt', 'qg120tm', 'qg121dt', 'qg122dt', 'qg124dt', 'qg125dt', 'qk030ms']
$$;

-- The tables of the pay closings judged once per statement (insa_pay_closing_statement): the pay
-- results, which a run writes, changes and removes by the ten thousand (a row guard's calls took 0.5
-- to 1 s of a run of 10,000 employees). Only a table without a closing flag of its own.
CREATE OR REPLACE FUNCTION insa_pay_closing_set_tables() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY['qd110ms']
$$;

-- Puts the pay closings' guard judged once per statement (insa_pay_closing_statement) on the table
-- t of the schema s, whose primary key is keys.
CREATE OR REPLACE FUNCTION insa_put_pay_closing_statement(s text, t text, keys text[]) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'check_pay_closed_add', ARRAY[t], 'AFTER INSERT', 'insa_pay_closing_statement',
                           transition => 'NEW TABLE AS insa_new');
  PERFORM insa_put_trigger(s, 'check_pay_closed_change', ARRAY[t], 'AFTER UPDATE', 'insa_pay_closing_statement',
                           (SELECT string_agg(quote_literal(k), ', ') FROM unnest(keys) k),
                           transition => 'OLD TABLE AS insa_old NEW TABLE AS insa_new');
  PERFORM insa_put_trigger(s, 'check_pay_closed_remove', ARRAY[t], 'AFTER DELETE', 'insa_pay_closing_statement',
                           transition => 'OLD TABLE AS insa_old');
END
$$;
REVOKE ALL ON FUNCTION insa_put_pay_closing_statement(text, text, text[]) FROM PUBLIC;

-- Puts the pay closings' guards and the lines' row rules on the tables of the schema s (called
-- with the guards after every migration, insa_apply_write_rules, after the grants made the row
-- rules anew).
CREATE OR REPLACE FUNCTION insa_apply_pay_closings(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  t text;
  keys text[];
  open_run constant text := '(pay_ym, pay_code) NOT IN (SELECT h.pay_ym, h.pay_code FROM %I.qd100ms h'
                            ' WHERE h.pay_close_yn = ''Y'')';
  refused constant text := ' OR %I.insa_pay_line_refused(%L, pay_ym, pay_code)';
BEGIN
  FOREACH t IN ARRAY insa_pay_closing_tables() || insa_pay_line_tables() LOOP
    CONTINUE WHEN to_regclass(format('%I.%I', s, t)) IS NULL;
    EXECUTE format('DROP TRIGGER IF EXISTS check_pay_closed_add ON %I.%I', s, t);
    EXECUTE format('DROP TRIGGER IF EXISTS check_pay_closed_change ON %I.%I', s, t);
    EXECUTE format('DROP TRIGGER IF EXISTS check_pay_closed_remove ON %I.%I', s, t);
    keys := ARRAY(SELECT a.attname::text FROM pg_index i
                    JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
                   WHERE i.indrelid = format('%I.%I', s, t)::regclass AND i.indisprimary ORDER BY a.attnum);
    -- The lines' row rule (below) reads the runs as the statement began; the statement's guard holds
    -- them against their closings and reads them again (insa_pay_run_held).
    IF t = ANY (insa_pay_line_tables()) THEN
      PERFORM insa_put_pay_closing_statement(s, t, keys);
      CONTINUE;
    END IF;
    -- The statement's guard is named to fire before the statement keys' checks (fk_...), so that a
    -- closed run's refusal comes first, as the row guard's did.
    IF t = ANY (insa_pay_closing_set_tables()) AND cardinality(keys) > 0
       AND NOT EXISTS (SELECT 1 FROM insa_pay_closed_writes() x WHERE x.table_name = t AND x.closing) THEN
      PERFORM insa_put_pay_closing_statement(s, t, keys);
      -- A row given another key is judged as it is written.
      PERFORM insa_put_trigger(s, 'insa_pay_closed', ARRAY[t], 'BEFORE UPDATE', 'insa_pay_closing_guard',
                               quote_literal('open'),
                               (SELECT string_agg(format('OLD.%1$I IS DISTINCT FROM NEW.%1$I', k), ' OR ')
                                  FROM unnest(keys) k));
      CONTINUE;
    END IF;
    -- 'open': a row of open runs passes at once (the table has no closing flag of its own).
    PERFORM insa_put_trigger(s, 'insa_pay_closed', ARRAY[t], 'BEFORE INSERT OR UPDATE OR DELETE', 'insa_pay_closing_guard',
                             quote_literal(CASE WHEN EXISTS (SELECT 1 FROM insa_pay_closed_writes() x
                                                              WHERE x.table_name = t AND x.closing)
                                                THEN 'closing' ELSE 'open' END));
  END LOOP;
  PERFORM insa_put_trigger(s, 'insa_ledger_copied_again', ARRAY['qd310ms', 'qd311dt', 'qd312dt'], 'AFTER DELETE',
                           'insa_ledger_removed', deferred => true);
  FOREACH t IN ARRAY insa_pay_line_tables() LOOP
    CONTINUE WHEN to_regclass(format('%I.%I', s, t)) IS NULL;
    EXECUTE format('DROP POLICY IF EXISTS insa_pay_open_add ON %I.%I', s, t);
    EXECUTE format('CREATE POLICY insa_pay_open_add ON %I.%I AS RESTRICTIVE FOR INSERT WITH CHECK (' || open_run
                   || refused || ')', s, t, s, s, t);
    EXECUTE format('DROP POLICY IF EXISTS insa_pay_open_change ON %I.%I', s, t);
    EXECUTE format('CREATE POLICY insa_pay_open_change ON %I.%I AS RESTRICTIVE FOR UPDATE USING (' || open_run
                   || ') WITH CHECK (' || open_run || refused || ')', s, t, s, s, s, t);
    EXECUTE format('DROP POLICY IF EXISTS insa_pay_open_remove ON %I.%I', s, t);
    EXECUTE format('CREATE POLICY insa_pay_open_remove ON %I.%I AS RESTRICTIVE FOR DELETE USING (' || open_run
                   || ')', s, t, s);
  END LOOP;
END
$$;

-- What the pay run refuses of a month's leave balances (QB100MS, 'YYYYMM'), as it says it: the runs
-- of the month before that pay leave out of them (the regular pay '01' and the accumulated rest's
-- '05', QDI140, QDI210) write them and give them back when run again, each while it is registered
-- and open (QD100MS PAY_CLOSE_YN). NULL while one of them is.
CREATE OR REPLACE FUNCTION insa_balance_run_refusal(month text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  paid_month date := to_date(month, 'YYYYMM') - interval '1 month';
  code text;
BEGIN
  IF EXISTS (SELECT 1 FROM QD100MS WHERE PAY_YM = to_char(paid_month, 'YYYYMM') AND PAY_CODE IN ('01', '05')
                                      AND COALESCE(PAY_CLOSE_YN, 'N') <> 'Y') THEN
    RETURN NULL;
  END IF;
  SELECT MIN(PAY_CODE) INTO code FROM QD100MS WHERE PAY_YM = to_char(paid_month, 'YYYYMM') AND PAY_CODE IN ('01', '05');
  RETURN format(CASE WHEN code IS NULL
                     THEN E'[%s] 의 [%s] 급상여 자료가 등록되지 않았습니다.\r(급상여 발생 화면에서 먼저 저장하세요)'
                     ELSE '[%s] 의 [%s] 마감이 완료되었으므로, 정산 할수 없습니다.' END,
                to_char(paid_month, 'YYYY-MM'),
                COALESCE((SELECT MIN(C.DETAIL_NAME) FROM ZX010MS C WHERE C.HEAD = 'Q047' AND C.DETAIL = COALESCE(code, '01')),
                         COALESCE(code, '01')));
END
$$;

-- What the pay runs refuse of a change of a month's leave balances (QB100MS, as rows jsonb) beside
-- their open run (insa_balance_run_refusal): they pay days out of the remaining ones into the paid
-- ones and give them back (R_MONT_HOLI and P_MONT_HOLI, R_ACCU_HOLI and P_ACCU_HOLI), each pair's
-- sum kept, none of them emptied, and none brought below zero: a run pays at most the days that
-- remain and gives back at most those it paid (a figure already below zero, as the balance screen
-- may have recounted it, may still rise). Which days they move, those of the runs' leave lines, is
-- judged when the transaction ends (insa_leave_moves_judged). NULL where the change does that.
CREATE OR REPLACE FUNCTION insa_balance_paid_refusal(old_row jsonb, new_row jsonb, what text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN n.below THEN format('급상여 발생의 휴무일수 %s와 %s는 0 미만이 될 수 없습니다(%s %s, %s)',
                                       upper(d.remaining), upper(d.paid), new_row ->> 'emp_no', new_row ->> 'work_mont', what)
              ELSE format('급상여 발생은 %s와 %s 사이로만 휴무일수를 옮기며 그 합은 바뀌지 않습니다(%s %s, %s)', upper(d.remaining),
                          upper(d.paid), new_row ->> 'emp_no', new_row ->> 'work_mont', what) END
    FROM (VALUES ('r_mont_holi', 'p_mont_holi'), ('r_accu_holi', 'p_accu_holi')) d(remaining, paid)
   CROSS JOIN LATERAL (
     SELECT bool_or((new_row ->> c)::numeric < 0
                    AND (new_row ->> c)::numeric < COALESCE((old_row ->> c)::numeric, 0)) AS below
       FROM unnest(ARRAY[d.remaining, d.paid]) c) n
   WHERE (old_row ->> d.remaining IS NOT NULL AND new_row ->> d.remaining IS NULL)
      OR (old_row ->> d.paid IS NOT NULL AND new_row ->> d.paid IS NULL)
      OR COALESCE((old_row ->> d.remaining)::numeric, 0) + COALESCE((old_row ->> d.paid)::numeric, 0)
         <> COALESCE((new_row ->> d.remaining)::numeric, 0) + COALESCE((new_row ->> d.paid)::numeric, 0)
      OR n.below
   ORDER BY n.below DESC
   LIMIT 1
$$;

-- The leave days the runs of a month pay out of the next month's balances: those of the leave lines
-- (QD111DT C002 first-year leave, C003 accumulated rest; ALLW_REM the days, as the run writes and
-- reads them back, anything else none) of their run rows (QD110MS PAY_RCAL_YN 'N': a leaver's
-- settlement pays his whole balances and moves none) of the regular pay '01' and the accumulated
-- rest's '05' (PayRun: the run moves them into the paid days, its cancellation or its next run
-- gives them back). By pay month, employee and line: of the runs open now, or with `closed` the
-- runs ('YYYYMM' || pay code) left out of every run there is; the least line's days beside.
CREATE OR REPLACE FUNCTION insa_run_leave_days(closed text[] DEFAULT NULL)
RETURNS TABLE (pay_ym text, emp text, kind text, days numeric, least_days numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN QUERY
  SELECT x.pay_ym, x.emp, x.kind, sum(x.days), min(x.days)
    FROM (SELECT H.PAY_YM::text AS pay_ym, L.EMP_NO::text AS emp, L.ALLW_CODE::text AS kind,
                 CASE WHEN btrim(L.ALLW_REM) ~ '^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$' THEN btrim(L.ALLW_REM)::numeric
                      ELSE 0 END AS days
            FROM QD100MS H
            JOIN QD110MS R ON R.PAY_YM = H.PAY_YM AND R.PAY_CODE = H.PAY_CODE AND R.PAY_RCAL_YN = 'N'
            JOIN QD111DT L ON L.PAY_YM = R.PAY_YM AND L.PAY_CODE = R.PAY_CODE AND L.EMP_NO = R.EMP_NO
                          AND L.ALLW_CODE IN ('C002', 'C003')
           WHERE H.PAY_CODE IN ('01', '05')
             AND CASE WHEN closed IS NULL THEN COALESCE(H.PAY_CLOSE_YN, 'N') <> 'Y'
                      ELSE NOT (H.PAY_YM || H.PAY_CODE) = ANY (closed) END) x
   GROUP BY x.pay_ym, x.emp, x.kind;
END
$$;
REVOKE ALL ON FUNCTION insa_run_leave_days(text[]) FROM PUBLIC;

-- Notes, once a transaction of a user, the leave days of the runs as they stand before it writes
-- leave lines or paid days (pg_temp.insa_leave_moves: 'runs closed' the runs closed then, 'lines'
-- the open runs' days, insa_run_leave_days), and asks for their judgement when it ends
-- (insa_leave_moves_judged); a later write asks again. The notes of the session's transactions
-- before are dropped. Refused where the notes cannot be the owner's.
CREATE OR REPLACE FUNCTION insa_leave_moves_begun() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  xact text := pg_current_xact_id()::text;
BEGIN
  IF NOT insa_note_due('insa_leave_moves', 'insa_leave_moves_judged') THEN
    RAISE EXCEPTION 'ORA-20985: 휴무일수의 급여 지급(QB100MS, QD111DT)을 확인할 수 없어 저장하지 않습니다(pg_temp.insa_leave_moves)';
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_temp.insa_leave_moves m WHERE m.stamp = xact AND m.what = 'runs closed') THEN
    DELETE FROM pg_temp.insa_leave_moves m WHERE m.stamp <> xact;
    INSERT INTO pg_temp.insa_leave_moves
    SELECT xact, 'runs closed', NULL, NULL, NULL,
           COALESCE(array_agg(H.PAY_YM || H.PAY_CODE) FILTER (WHERE COALESCE(H.PAY_CLOSE_YN, 'N') = 'Y'), '{}'), NULL
      FROM QD100MS H WHERE H.PAY_CODE IN ('01', '05');
    INSERT INTO pg_temp.insa_leave_moves SELECT xact, 'lines', d.pay_ym, d.emp, d.kind, NULL, d.days FROM insa_run_leave_days() d;
  END IF;
END
$$;
REVOKE ALL ON FUNCTION insa_leave_moves_begun() FROM PUBLIC;

-- A user's statement that writes pay lines or the runs' headers: the leave days as they stood
-- before it, once a transaction, and the judgement asked again after it (insa_leave_moves_begun).
-- (A judgement made within the statement, by a function of the user's that sets the constraints to
-- be checked at once, would come before its rows: asked before the statement alone, those rows
-- would go unjudged.)
CREATE OR REPLACE FUNCTION insa_leave_lines_statement() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL THEN
    PERFORM insa_leave_moves_begun();
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION insa_leave_lines_statement() FROM PUBLIC;

-- When a user's transaction (its stamp xact) that wrote leave lines or paid days ends: of each
-- employee and pay month, the paid days of the next month's balance (P_MONT_HOLI by C002,
-- P_ACCU_HOLI by C003) moved by what the days of the runs' leave lines moved, as the pay run and
-- its cancellation move them (insa_run_leave_days: of the runs not closed when it began, those
-- registered since included), and no leave line of fewer than no days. The balance screen's keeper
-- (QBI100 with the HR flag), who corrects the balances as he finds them, is not held to it. The
-- notes stay for the transaction: a judgement made before its end (SET CONSTRAINTS ... IMMEDIATE)
-- and the one asked again after it both judge every move since the transaction's first.
CREATE OR REPLACE FUNCTION insa_leave_moves_judged(xact text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  closed text[];
  refusal text;
BEGIN
  SELECT m.closed_runs INTO closed FROM pg_temp.insa_leave_moves m WHERE m.stamp = xact AND m.what = 'runs closed';
  IF closed IS NOT NULL AND NOT COALESCE((SELECT u.hr AND u.rights && '{QBI100}' FROM insa_session_state(insa_session_emp_no()) u),
                                         false) THEN
    WITH now AS MATERIALIZED (SELECT * FROM insa_run_leave_days(closed)),
    moved AS (SELECT k.pay_ym, k.emp, k.kind,
                     COALESCE(sum(k.days) FILTER (WHERE k.what = 'now'), 0)
                     - COALESCE(sum(k.days) FILTER (WHERE k.what = 'lines'), 0) AS lines,
                     COALESCE(sum(k.days) FILTER (WHERE k.what = 'paid'), 0) AS paid
                FROM (SELECT 'now' AS what, n.pay_ym, n.emp, n.kind, n.days FROM now n
                      UNION ALL
                      SELECT m.what, m.pay_ym, m.emp, m.kind, m.days FROM pg_temp.insa_leave_moves m
                       WHERE m.stamp = xact AND m.what IN ('lines', 'paid')) k
               GROUP BY k.pay_ym, k.emp, k.kind)
    SELECT r.refusal INTO refusal
      FROM (SELECT 0 AS o, n.emp, format('[%s-%s] 급상여의 휴무수당(%s) 일수는 0 이상만 저장됩니다(사원 %s: %s일)',
                                         left(n.pay_ym, 4), substr(n.pay_ym, 5, 2), n.kind, n.emp, n.least_days) AS refusal
              FROM now n WHERE n.least_days < 0
            UNION ALL
            SELECT 1, v.emp,
                   format('[%s] 휴무의 급여 지급일수(%s)는 [%s-%s] 급상여의 휴무수당(%s) 일수만큼만 바뀝니다(사원 %s: 지급일수 %s, 수당일수 %s)',
                          to_char(to_date(v.pay_ym, 'YYYYMM') + interval '1 month', 'YYYY-MM'),
                          CASE v.kind WHEN 'C002' THEN 'P_MONT_HOLI' ELSE 'P_ACCU_HOLI' END, left(v.pay_ym, 4),
                          substr(v.pay_ym, 5, 2), v.kind, v.emp, v.paid, v.lines)
              FROM moved v WHERE v.lines <> v.paid) r
     ORDER BY r.o, r.emp LIMIT 1;
  END IF;
  IF refusal IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: %', refusal;
  END IF;
END
$$;
REVOKE ALL ON FUNCTION insa_leave_moves_judged(text) FROM PUBLIC;
