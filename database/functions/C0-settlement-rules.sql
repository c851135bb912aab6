-- The retirement and year-end settlements on a shared server: what a user's role writes of them
-- beside the HR department, whose settlement screens (reserved to it) work on every employee's,
-- and beside the roles that are no user's. An employee writes his own year-end settlement through
-- his self-service screens while its year is open; the settlement group's other members hold at
-- most the screens that work on no employee's settlement (the periods QEI170, the half-year
-- statement QEI160) and write the settlement tables only as those do. And on every table that
-- names its writer (U_EMP_NO, U_DATE) the server names him: the signed-in user and the server's
-- clock, whatever the statement gave.

-- The columns of an employee's year-end settlement (QE020MS) that he declares himself: those his
-- self-service screens write - the base data's inputs (QEI110: the type, the persons, the flags,
-- the deductions declared, the donations with their carry-over, the tax reductions and credits),
-- the card sums of his persons (QEI113, QEI180) and the confirmation of his declaration (QEI180),
-- which the server stamps (insa_year_end_confirmation). Every other column is the calculation's or
-- the registration's.
CREATE OR REPLACE FUNCTION insa_year_end_declarations() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY[
    'ycal_check_date', 'ycal_edit_yn', 'ycal_forg_smpl_rate_yn', 'ycal_hm1d_fam_20_cnt',
    'ycal_hm1d_fam_60_cnt', 'ycal_hm1d_fam_yo_cnt', 'ycal_hm1d_house_yn', 'ycal_hm1d_mate_yn',
    'ycal_hm2d_obs_cnt', 'ycal_hm2d_old70_cnt', 'ycal_hm2d_one_yn', 'ycal_hm2d_womn_yn',
    'ycal_ntxd_10_amt', 'ycal_ntxd_11_amt', 'ycal_ntxd_1_amt', 'ycal_ntxd_2_amt', 'ycal_ntxd_3_15_1_amt',
    'ycal_ntxd_3_15_2_amt', 'ycal_ntxd_3_15_3_amt', 'ycal_ntxd_3_16_1_amt', 'ycal_ntxd_3_16_2_amt',
    'ycal_ntxd_3_16_3_amt', 'ycal_ntxd_3_6_amt', 'ycal_ntxd_3_7_amt', 'ycal_ntxd_3_8_amt',
    'ycal_ntxd_4_11_amt', 'ycal_ntxd_4_13_amt', 'ycal_ntxd_4_15_amt', 'ycal_ntxd_4_16_amt',
    'ycal_ntxd_4_1_amt', 'ycal_ntxd_4_3_amt', 'ycal_ntxd_4_4_amt', 'ycal_ntxd_4_5_amt',
    'ycal_ntxd_4_6_amt', 'ycal_ntxd_4_7_amt', 'ycal_ntxd_6_amt', 'ycal_ntxd_7_amt', 'ycal_ntxd_9_amt',
    'ycal_spcd_1_gins_1_amt', 'ycal_spcd_1_gins_obs_amt', 'ycal_spcd_2_norm_amt', 'ycal_spcd_2_old_amt',
    'ycal_spcd_3_befr_amt', 'ycal_spcd_3_befr_cnt', 'ycal_spcd_3_obs_amt', 'ycal_spcd_3_obs_cnt',
    'ycal_spcd_3_sch_amt', 'ycal_spcd_3_sch_cnt', 'ycal_spcd_3_self_amt', 'ycal_spcd_3_univ_amt',
    'ycal_spcd_3_univ_cnt', 'ycal_spcd_4_15_1_i_refn_amt', 'ycal_spcd_4_15_2_i_refn_amt',
    'ycal_spcd_4_15_3_i_refn_amt', 'ycal_spcd_4_15_4_i_refn_amt', 'ycal_spcd_4_1_1_amt',
    'ycal_spcd_4_1_2_amt', 'ycal_spcd_4_1_3_amt', 'ycal_spcd_4_2_2_refn_amt', 'ycal_spcd_4_2_refn_amt',
    'ycal_spcd_4_3_i_refn_amt', 'ycal_spcd_4_4_i_refn_amt', 'ycal_spcd_4_5_i_refn_amt',
    'ycal_spcd_4_6_i_refn_amt', 'ycal_spcd_4_6_mont_amt', 'ycal_spcd_4_7_i_refn_amt',
    'ycal_spcd_5_all_amt', 'ycal_spcd_5_all_old_2_amt', 'ycal_spcd_5_all_old_3_amt',
    'ycal_spcd_5_all_old_4_amt', 'ycal_spcd_5_all_old_5_amt', 'ycal_spcd_5_all_old_6_amt',
    'ycal_spcd_5_all_old_7_amt', 'ycal_spcd_5_all_old_amt', 'ycal_spcd_5_know_2_1_amt',
    'ycal_spcd_5_know_2_1_old_1_amt', 'ycal_spcd_5_know_2_1_old_2_amt', 'ycal_spcd_5_know_2_1_old_3_amt',
    'ycal_spcd_5_know_2_1_old_4_amt', 'ycal_spcd_5_know_2_1_old_5_amt', 'ycal_spcd_5_know_2_1_old_6_amt',
    'ycal_spcd_5_know_2_1_old_7_amt', 'ycal_spcd_5_know_2_amt', 'ycal_spcd_5_know_2_old_1_amt',
    'ycal_spcd_5_know_2_old_2_amt', 'ycal_spcd_5_know_2_old_3_amt', 'ycal_spcd_5_know_2_old_4_amt',
    'ycal_spcd_5_know_2_old_5_amt', 'ycal_spcd_5_know_2_old_6_amt', 'ycal_spcd_5_know_2_old_7_amt',
    'ycal_spcd_5_know_4_amt', 'ycal_spcd_5_poli_amt', 'ycal_spcd_5_town_amt',
    'ycal_spcd_6_medi_insu_amt', 'ycal_spcd_6_nobaby_amt', 'ycal_spcd_6_prebaby_amt',
    'ycal_taxd_11_isa_amt', 'ycal_taxd_11_reti_damt', 'ycal_taxd_22_fam_bon_cnt', 'ycal_taxd_3_amt',
    'ycal_taxd_4_amt', 'ycal_taxd_5_amt', 'ycal_taxd_5_cntry_name', 'ycal_taxd_5_forg_amt',
    'ycal_taxd_5_paym_date', 'ycal_taxd_5_recp_date', 'ycal_taxd_5_subm_date', 'ycal_taxd_5_won_amt',
    'ycal_taxd_6_amt', 'ycal_taxd_7_amt', 'ycal_taxr_1_amt', 'ycal_taxr_2_amt', 'ycal_taxr_2_bgn_date',
    'ycal_taxr_2_end_date', 'ycal_taxr_2_reas', 'ycal_taxr_2_recp_date', 'ycal_taxr_2_subm_date',
    'ycal_type']
$$;

-- Whether the signed-in user keeps every employee's rows of a year-end table: a member of the HR
-- department whose rights hold a program that writes it, and every role that is no user's
-- (insa_session_keeps). (The settlement group's screens that work on others' settlements are
-- reserved to HR; its other members keep none.)
DROP FUNCTION IF EXISTS insa_year_end_keeper();
CREATE OR REPLACE FUNCTION insa_year_end_keeper(t text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN insa_session_keeps(t);
END
$$;

-- The tables of an employee's year-end settlement of a year (EMP_NO, YCAL_YEAR): the year itself
-- (QE020MS), its monthly pay (QE021DT) and the rows its screens keep beside it - the donations
-- (QE021MS), the previous employers (QE022DT), the persons and their spending (QE023DT, QE023MS),
-- the pension and savings accounts (QE024MS), the rents (QE027MS). A closed year freezes them all.
CREATE OR REPLACE FUNCTION insa_year_end_tables() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY['qe020ms', 'qe021dt', 'qe021ms', 'qe022dt', 'qe023dt', 'qe023ms', 'qe024ms', 'qe027ms']
$$;

-- Refuses a row (as jsonb, NULL for none) of a table of insa_year_end_tables: to a user who keeps
-- no settlement another employee's, and his own outside the year's input period (QE050MS
-- IN_BGN_DATE .. IN_END_DATE holding today; a year without one has none), which his self-service
-- screens open only then (QEI110, QEI180: "이용기간이 아닙니다."); and to every user, its keepers
-- included, one of a year whose settlement is closed (QE020MS YCAL_CLOSE_YN 'Y'), which the
-- settlement screens refuse to HR too. The roles that are no user's pass. The year's row is read
-- under a share lock held until the transaction ends: the filing's closing of the year (an update of
-- it) waits for the open writers of its rows, and a write after it finds the year closed.
CREATE OR REPLACE FUNCTION insa_year_end_check_row(tbl text, r jsonb) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  closed boolean;
BEGIN
  IF r IS NULL OR insa_session_emp_no() IS NULL THEN
    RETURN;
  END IF;
  IF r ->> 'emp_no' IS DISTINCT FROM insa_session_emp_no() AND NOT insa_year_end_keeper(tbl) THEN
    RAISE EXCEPTION 'ORA-20983: 다른 사원(%)의 연말정산 자료는 인사부서의 연말정산 화면에서만 저장합니다 (%)',
      r ->> 'emp_no', upper(tbl);
  END IF;
  IF NOT insa_year_end_keeper(tbl)
     AND NOT EXISTS (SELECT 1 FROM QE050MS P WHERE P.YCAL_YEAR = r ->> 'ycal_year' AND P.IN_BGN_DATE <= insa_today()
                        AND P.IN_END_DATE >= insa_today()) THEN
    RAISE EXCEPTION 'ORA-20983: 이용기간이 아닙니다. (%년 연말정산 입력기간 밖: %)', r ->> 'ycal_year', upper(tbl);
  END IF;
  SELECT M.YCAL_CLOSE_YN = 'Y' INTO closed FROM QE020MS M
   WHERE M.EMP_NO = r ->> 'emp_no' AND M.YCAL_YEAR = r ->> 'ycal_year' FOR SHARE;
  IF closed THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산이 마감되었으므로 %년 연말정산 자료는 바꿀 수 없습니다 (%)',
      r ->> 'ycal_year', upper(tbl);
  END IF;
END
$$;

-- Refuses a row (as jsonb, NULL for none) of a table of insa_year_end_tables to a user who keeps
-- no settlement and holds none of the screens that write his own rows of it (the table's writers
-- of insa_table_writers but the run, the filings and the half-year statement, which write no
-- employee's declarations): his rights, not the table's grant to every employee, open his year to
-- him. The roles that are no user's and the keepers pass.
CREATE OR REPLACE FUNCTION insa_year_end_writer_check(tbl text, r jsonb) RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  programs text[];
BEGIN
  IF r IS NULL OR insa_session_emp_no() IS NULL OR insa_year_end_keeper(tbl) THEN
    RETURN;
  END IF;
  SELECT ARRAY(SELECT p FROM insa_table_writers() w, unnest(w.programs) p
                WHERE w.table_name = tbl AND p <> ALL (ARRAY['QEI080', 'QEI130', 'QEI150', 'QEI160', 'QGI230'])
                ORDER BY p) INTO programs;
  IF NOT insa_session_holds(programs) THEN
    RAISE EXCEPTION 'ORA-20983: %년 연말정산 자료를 저장할 화면 권한이 없습니다(%: %)', r ->> 'ycal_year', upper(tbl),
      insa_program_names(programs);
  END IF;
END
$$;

-- The columns (upper case, comma-separated; NULL for none) of a row of a table of
-- insa_year_end_tables, among `cols` (NULL: all), that a write gives a number below zero: the
-- changed ones, every one given on an insert. The self-service screens take the amounts and counts
-- an employee declares as digits alone, so none of his is negative (a negative insurance refund
-- would raise the medical base the calculation takes it from).
CREATE OR REPLACE FUNCTION insa_year_end_negatives(old_row jsonb, new_row jsonb, cols text[] DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT string_agg(upper(n.key), ', ' ORDER BY n.key) FROM jsonb_each(new_row) n
   WHERE jsonb_typeof(n.value) = 'number' AND (n.value #>> '{}')::numeric < 0
     AND (cols IS NULL OR n.key = ANY (cols)) AND (old_row IS NULL OR n.value IS DISTINCT FROM old_row -> n.key)
$$;

-- Refuses to an employee (a user who keeps no settlement) a write of his year-end rows that gives a
-- declared amount or count below zero (insa_year_end_negatives).
CREATE OR REPLACE FUNCTION insa_year_end_negative_check(tbl text, old_row jsonb, new_row jsonb, cols text[] DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  c text;
BEGIN
  IF new_row IS NULL OR insa_session_emp_no() IS NULL OR insa_year_end_keeper(tbl) THEN
    RETURN;
  END IF;
  c := insa_year_end_negatives(old_row, new_row, cols);
  IF c IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산 자료의 금액과 인원은 0 이상의 숫자로 입력합니다 (%: %)', upper(tbl), c;
  END IF;
END
$$;

-- The closing of a year-end settlement (YCAL_CLOSE_YN) is the earned-income filing's (QEI150): its
-- file marks the calculated years it wrote closed ('Y') and its cancellation opens them again ('N'),
-- changing nothing else of them. Refuses any other change of the flag: by another screen, with
-- other columns, on an insert, or marking a year not calculated. Whether the change is one of the
-- filing's (and so passes a closed year).
CREATE OR REPLACE FUNCTION insa_year_end_closing(old_row jsonb, new_row jsonb) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  c text;
BEGIN
  IF new_row IS NULL OR (old_row IS NULL AND COALESCE(new_row ->> 'ycal_close_yn', 'N') = 'N')
     OR old_row -> 'ycal_close_yn' IS NOT DISTINCT FROM new_row -> 'ycal_close_yn' THEN
    RETURN false;
  END IF;
  SELECT string_agg(upper(n.key), ', ' ORDER BY n.key) INTO c FROM jsonb_each(new_row) n
   WHERE n.key NOT IN ('ycal_close_yn', 'u_emp_no', 'u_date', 'u_ip') AND n.value IS DISTINCT FROM old_row -> n.key;
  IF old_row IS NULL OR c IS NOT NULL OR COALESCE(new_row ->> 'ycal_close_yn', '') NOT IN ('Y', 'N')
     OR (new_row ->> 'ycal_close_yn' = 'Y' AND new_row ->> 'ycal_calc_yn' IS DISTINCT FROM 'Y')
     OR NOT insa_session_holds(ARRAY['QEI150']) THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산의 마감은 %의 파일생성과 그 취소에서만 바뀝니다 (QE020MS %, %)',
      insa_program_names(ARRAY['QEI150']), new_row ->> 'emp_no', (new_row ->> 'ycal_year') || COALESCE(': ' || c, '');
  END IF;
  RETURN true;
END
$$;

-- The columns of a retirement settlement (QE010MS) that its calculation (PR_QEI010_02, run by the
-- retirement screens QEI010 and QEI040) writes: the service, the average wage and the amount, the
-- tax, the management number and the calculated flag.
CREATE OR REPLACE FUNCTION insa_retirement_calculated() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY['rcal_cont_year', 'rcal_cont_mon', 'rcal_cont_day', 'rcal_rpt_cont_year', 'rcal_rpt_cont_mon',
    'rcal_sal_tot_amt', 'rcal_sal_avg_amt', 'rcal_bon_tot_amt', 'rcal_bon_conv_amt', 'rcal_bon_avg_amt',
    'rcal_yvac_avg_amt', 'rcal_pay_avg_amt', 'rcal_ret_amt', 'rcal_rate', 'rcal_tot_year', 'rcal_tot_mon',
    'rcal_ret_tot_amt', 'rcal_avg_day', 'rcal_year_damt', 'rcal_ret_damt', 'rcal_change_amt',
    'rcal_asse_year_avg_amt', 'rcal_change_damt', 'rcal_asse_stnd_2016_amt', 'rcal_asse_stnd_amt',
    'rcal_tax_year_avg_amt3', 'rcal_tax_year_avg_amt', 'rcal_tax_amt3', 'rcal_tax_amt_2016', 'rcal_tax_amt',
    'rcal_tax_calc_amt', 'rcal_tax_damt', 'rcal_tax_amt1', 'rcal_tax_amt2', 'rcal_tax_year_avg_amt1',
    'rcal_tax_year_avg_amt2', 'rcal_tax_calc_spc_amt', 'rcal_inter_tax', 'rcal_tax_calc_incm_amt', 'rcal_bank_tax',
    'rcal_tax_real_incm_amt', 'rcal_tax_calc_resd_amt', 'rcal_ret_real_amt', 'rcal_mng_no', 'rcal_calc_yn']
$$;

-- The end of a period of `months` months of service from its first day `b`, as the Civil Act
-- counts it (the calculation's serviceEnd, database/procs/common/Calendar.h): the day before the
-- day of the months-th month that corresponds to b, or that month's last day when it has none.
CREATE OR REPLACE FUNCTION insa_service_end(b date, months integer) RETURNS date
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN extract(day FROM b) <= extract(day FROM insa_last_day(m)) THEN m + (extract(day FROM b)::int - 2)
              ELSE insa_last_day(m) END
    FROM (SELECT (date_trunc('month', b) + make_interval(months => months))::date AS m) s
$$;

-- Whole months of service from `b` through `e` and the days after them (serviceSpan): the largest
-- number of months whose period ends on or before e; nothing when e lies before b.
CREATE OR REPLACE FUNCTION insa_service_span(b date, e date, OUT months integer, OUT days integer)
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
  months := 0;
  days := 0;
  IF b IS NULL OR e IS NULL OR e < b THEN
    RETURN;
  END IF;
  months := (extract(year FROM e)::int - extract(year FROM b)::int) * 12 + extract(month FROM e)::int
            - extract(month FROM b)::int + 1;
  WHILE months > 0 AND insa_service_end(b, months) > e LOOP
    months := months - 1;
  END LOOP;
  days := e - insa_service_end(b, months);
END
$$;

-- The band of `bands` (a jsonb array of objects with a "from" and a "to", none for open, in the
-- table's order) that holds x: the last one starting at or below x whose end is open or not below
-- it, as the retirement calculation finds it (bandOf); NULL when none does.
CREATE OR REPLACE FUNCTION insa_band_of(bands jsonb, x numeric) RETURNS jsonb
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT a.b FROM jsonb_array_elements(bands) WITH ORDINALITY a(b, i)
   WHERE (a.b ->> 'from')::numeric <= x AND (a.b ->> 'to' IS NULL OR (a.b ->> 'to')::numeric >= x)
   ORDER BY a.i DESC LIMIT 1
$$;

-- Where a retirement settlement marked calculated (a QE010MS row as jsonb) holds other figures
-- than its calculation (PR_QEI010_02, database/procs/settlement/RetirementCalc.cpp) gives from the
-- row's own inputs and the rows the calculation reads, a description ('COLUMN held <> calculated',
-- or what the calculation would have refused); NULL when every figure agrees. Worked anew from:
-- the reckoning period B..E, the pay of the months with their days, the bonuses, the leave
-- allowances and the extra payments of the row; the ordinary wage at E (the fixed pay '01' items
-- A001, B001, B002 in force, a basic pay of 0 the salary table's through insa_basic_pay: the
-- retirement screens open only to HR, whose role reads every employee's pay, so these are the rows
-- the calculation read on the user's role); for a retirement with interim pay the service from the
-- employee's work start and the tax of his calculated interim settlements; the service deduction
-- (QH024MS), the tax rates (QH025MS) and the conversion deduction (QH027MS 'RCHG') in force at E.
-- The days d of the average wage are the row's RCAL_AVG_DAY: those the user may give the
-- calculation (1 to 366), or those it takes without them. Every quotient is cut toward zero, as
-- the calculation cuts it.
CREATE OR REPLACE FUNCTION insa_retirement_calc_mismatch(r jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  emp constant text := r ->> 'emp_no';
  bgn constant text := r ->> 'rcal_bgn_date';
  fin constant text := r ->> 'rcal_end_date';
  inter_amt constant numeric := COALESCE((r ->> 'rcal_inter_amt')::numeric, 0);
  b date := CASE WHEN length(bgn) = 10 THEN insa_date(bgn) END;
  e date := CASE WHEN length(fin) = 10 THEN insa_date(fin) END;
  service_bgn text := bgn;
  inter_tax numeric := 0;
  ordinary numeric;
  span record;
  total record;
  tot_day integer;
  sal constant numeric := (SELECT COALESCE(SUM((r ->> format('rcal_sal_%s_amt', i))::numeric), 0)
                             FROM generate_series(1, 4) i);
  sal_days constant numeric := (SELECT COALESCE(SUM((r ->> format('rcal_sal_%s_day', i))::numeric), 0)
                                  FROM generate_series(1, 4) i);
  bon constant numeric := (SELECT COALESCE(SUM((r ->> format('rcal_bon_%s_amt', i))::numeric), 0)
                             FROM generate_series(1, 12) i);
  yvac constant numeric := COALESCE((r ->> 'rcal_yvac_alow')::numeric, 0);
  d constant numeric := (r ->> 'rcal_avg_day')::numeric;
  taken numeric;
  n numeric;
  ret_amt numeric := 0;
  ret_tot numeric;
  years integer;
  income numeric;
  t_service numeric := 0;
  t_converted numeric := 0;
  t_converted_deduction numeric := 0;
  t_base numeric := 0;
  t_year numeric := 0;
  t_tax numeric := 0;
  t_decided numeric := 0;
  t_bank numeric := 0;
  t_income_tax numeric := 0;
  t_resident numeric := 0;
  service_bands jsonb;
  rchg_bands jsonb;
  rate_bands jsonb;
  band jsonb;
  calc jsonb;
  c text;
BEGIN
  IF b IS NULL OR e IS NULL OR b > e THEN
    RETURN format('정산기간이 날짜가 아님(RCAL_BGN_DATE %s, RCAL_END_DATE %s)', bgn, fin);
  END IF;
  -- The tables in force at E, which the calculation reads before it taxes anything.
  -- (Each as the calculation's bands, in its order: from, to, base, add, exce, rate.)
  SELECT jsonb_agg(jsonb_build_object('from', COALESCE(WORK_YEAR_FROM, 0), 'to', WORK_YEAR_TO, 'base',
                                      COALESCE(PENS_BASI, 0), 'add', COALESCE(ADD_PENS, 0), 'exce',
                                      COALESCE(EXCE_YEAR, 0)) ORDER BY WORK_YEAR_FROM)
    INTO service_bands FROM QH024MS WHERE FROM_DATE = (SELECT MAX(FROM_DATE) FROM QH024MS WHERE FROM_DATE <= fin);
  SELECT jsonb_agg(jsonb_build_object('from', trunc(COALESCE(AMT_FROM, 0)), 'to', trunc(AMT_TO), 'base',
                                      trunc(COALESCE(BASE_AMT, 0)), 'rate', COALESCE(RATE, 0)) ORDER BY SEQ_NO)
    INTO rchg_bands FROM QH027MS
   WHERE PARM_CODE = 'RCHG'
     AND FROM_DATE = (SELECT MAX(FROM_DATE) FROM QH027MS WHERE PARM_CODE = 'RCHG' AND FROM_DATE <= fin);
  SELECT jsonb_agg(jsonb_build_object('from', COALESCE(TAX_BASI_FROM, 0), 'to', TAX_BASI_TO, 'base',
                                      COALESCE(SUCC_AMOU, 0), 'rate', COALESCE(TAX_RATE, 0)) ORDER BY TAX_BASI_FROM)
    INTO rate_bands FROM QH025MS WHERE FROM_DATE = (SELECT MAX(FROM_DATE) FROM QH025MS WHERE FROM_DATE <= fin);
  IF service_bands IS NULL OR rchg_bands IS NULL OR rate_bands IS NULL THEN
    RETURN format('[%s] 퇴직소득 세율 자료가 존재하지 않습니다', fin);
  END IF;
  SELECT COALESCE(SUM(CASE WHEN F.ALLW_CODE = 'A001' AND COALESCE(F.PALW_AMT, 0) = 0
                           THEN COALESCE(insa_basic_pay(F.EMP_NO, fin), 0)
                           ELSE COALESCE(F.PALW_AMT, 0) END), 0)
    INTO ordinary FROM QD041DT F
   WHERE F.EMP_NO = emp AND F.PAY_CODE = '01' AND F.ALLW_CODE IN ('A001', 'B001', 'B002')
     AND F.PALW_BGN_DATE <= fin AND (F.PALW_END_DATE IS NULL OR F.PALW_END_DATE >= fin);
  -- A retirement after interim settlements counts his whole service and their tax.
  IF r ->> 'rcal_type' = '1' AND inter_amt > 0 THEN
    SELECT W.EMP_WORK_BGN_DATE INTO service_bgn FROM QA010MS W WHERE W.EMP_NO = emp;
    IF length(service_bgn) IS DISTINCT FROM 10 OR insa_date(service_bgn) IS NULL OR service_bgn > bgn THEN
      service_bgn := bgn;
    END IF;
    SELECT COALESCE(SUM(S.RCAL_TAX_CALC_AMT), 0) INTO inter_tax FROM QE010MS S
     WHERE S.EMP_NO = emp AND S.RCAL_TYPE = '2' AND S.RCAL_CALC_YN = 'Y' AND S.RCAL_RET_DATE >= service_bgn
       AND S.RCAL_RET_DATE < fin;
  END IF;

  -- Service and wage.
  tot_day := e - b + 1;
  span := insa_service_span(b, e);
  total := insa_service_span(insa_date(service_bgn), e);
  taken := CASE WHEN sal_days > 0 THEN sal_days
                ELSE e - greatest(((e + 1) - interval '3 months')::date, b) + 1 END;
  IF d IS NULL OR (d IS DISTINCT FROM taken AND d NOT BETWEEN 1 AND 366) THEN
    RETURN format('평균임금계산근무일수 RCAL_AVG_DAY %s (1..366 또는 %s)', COALESCE(d::text, '없음'), taken);
  END IF;
  n := 12 * sal + 3 * bon + 3 * yvac + 12 * COALESCE((r ->> 'rcal_holi_alow')::numeric, 0);
  IF d > 0 AND 209 * n < 96 * ordinary * d THEN
    n := div(96 * ordinary * d, 209);
  END IF;
  IF d > 0 AND insa_service_end(b, 12) <= e THEN
    ret_amt := div(30 * n * tot_day, 12 * d * 365);
  END IF;
  ret_tot := ret_amt + COALESCE((r ->> 'rcal_honr_amt')::numeric, 0) + COALESCE((r ->> 'rcal_ret_insu_amt')::numeric, 0)
             + COALESCE((r ->> 'rcal_oth_paym_amt')::numeric, 0);
  years := (total.months + CASE WHEN total.days > 0 THEN 1 ELSE 0 END + 11) / 12;

  -- Tax.
  income := ret_tot + inter_amt;
  IF income > 0 AND years > 0 THEN
    band := insa_band_of(service_bands, years);
    IF band IS NULL THEN
      RETURN format('[%s] 퇴직소득 세율 자료가 존재하지 않습니다(QH024MS %s년)', fin, years);
    END IF;
    t_service := least((band ->> 'base')::numeric + (band ->> 'add')::numeric * (years - (band ->> 'exce')::numeric),
                       income);
    t_converted := div((income - t_service) * 12, years);
    band := insa_band_of(rchg_bands, t_converted);
    IF band IS NULL THEN
      RETURN format('[%s] 퇴직소득 세율 자료가 존재하지 않습니다(QH027MS RCHG %s)', fin, t_converted);
    END IF;
    t_converted_deduction := (band ->> 'base')::numeric
                             + div((t_converted - (band ->> 'from')::numeric) * (band ->> 'rate')::numeric, 100);
    t_base := greatest(0, t_converted - t_converted_deduction);
    band := insa_band_of(rate_bands, t_base);
    IF band IS NULL THEN
      RETURN format('[%s] 퇴직소득 세율 자료가 존재하지 않습니다(QH025MS %s)', fin, t_base);
    END IF;
    t_year := div(t_base * (band ->> 'rate')::numeric - 100 * (band ->> 'base')::numeric, 100);
    t_tax := div(t_year * years, 12);
    t_decided := greatest(0, t_tax - inter_tax);
    IF r ->> 'rcal_insu_yn' = 'Y' THEN
      t_bank := div(t_decided * least(greatest(COALESCE((r ->> 'rcal_bank_amt')::numeric, 0), 0), income), income);
    END IF;
    t_income_tax := div(t_decided - t_bank, 10) * 10;
    t_resident := div(div(t_decided - t_bank, 10), 10) * 10;
  END IF;

  calc := jsonb_build_object(
    'rcal_cont_year', span.months / 12, 'rcal_cont_mon', span.months % 12, 'rcal_cont_day', span.days,
    'rcal_rpt_cont_mon', span.months + CASE WHEN span.days > 0 THEN 1 ELSE 0 END,
    'rcal_rpt_cont_year', (span.months + CASE WHEN span.days > 0 THEN 1 ELSE 0 END + 11) / 12,
    'rcal_tot_mon', total.months + CASE WHEN total.days > 0 THEN 1 ELSE 0 END, 'rcal_tot_year', years,
    'rcal_sal_tot_amt', sal, 'rcal_sal_avg_amt', div(sal, 3), 'rcal_bon_tot_amt', bon, 'rcal_bon_conv_amt', bon,
    'rcal_bon_avg_amt', div(bon, 12), 'rcal_yvac_avg_amt', div(yvac * 3, 12),
    'rcal_pay_avg_amt', CASE WHEN d > 0 THEN div(30 * n, 12 * d) ELSE 0 END, 'rcal_ret_amt', ret_amt,
    'rcal_rate', round(tot_day::numeric / 365, 2), 'rcal_ret_tot_amt', ret_tot, 'rcal_avg_day', d)
  || jsonb_build_object(
    'rcal_year_damt', t_service, 'rcal_ret_damt', t_service, 'rcal_change_amt', t_converted,
    'rcal_asse_year_avg_amt', t_converted, 'rcal_change_damt', t_converted_deduction,
    'rcal_asse_stnd_2016_amt', t_base, 'rcal_asse_stnd_amt', t_base, 'rcal_tax_year_avg_amt3', t_year,
    'rcal_tax_year_avg_amt', t_year, 'rcal_tax_amt3', t_tax, 'rcal_tax_amt_2016', t_tax, 'rcal_tax_amt', t_tax,
    'rcal_tax_calc_amt', t_tax, 'rcal_tax_damt', 0, 'rcal_tax_amt1', 0, 'rcal_tax_amt2', 0,
    'rcal_tax_year_avg_amt1', 0, 'rcal_tax_year_avg_amt2', 0, 'rcal_tax_calc_spc_amt', 0,
    'rcal_inter_tax', inter_tax, 'rcal_tax_calc_incm_amt', t_decided, 'rcal_bank_tax', t_bank,
    'rcal_tax_real_incm_amt', t_income_tax, 'rcal_tax_calc_resd_amt', t_resident,
    'rcal_ret_real_amt', ret_tot - t_income_tax - t_resident);
  SELECT string_agg(format('%s %s <> %s', upper(x.key), COALESCE(r ->> x.key, '없음'), x.value), ', ' ORDER BY x.key)
    INTO c FROM jsonb_each_text(calc) x
   WHERE (r ->> x.key)::numeric IS DISTINCT FROM x.value::numeric;
  RETURN c;
END
$$;

-- The refusal of a change of a retirement settlement (QE010MS) by its screens (the gate 'open
-- settlement' of insa_row_writes; `calculates` whether the list row's screens run the calculation,
-- QEI010 and QEI040), NULL when it passes. A settlement stays the employee's, of its date and kind
-- (EMP_NO, RCAL_RET_DATE, RCAL_TYPE) and of the period it was made with (RCAL_BGN_DATE,
-- RCAL_END_DATE, which the screens only show): a change moves none, but that a leaving order's
-- confirmation dates a leaver's row not yet saved (RCAL_CALC_YN empty) to his leaving day
-- (QA010MS.EMP_RET_DATE), its end with it. The
-- screens' saves mark it open and to be calculated again ('N', RetirementForm), the calculation
-- marks a saved one calculated ('Y') writing its own columns alone (insa_retirement_calculated),
-- each a value, and a calculated one holds the figures the calculation gives from the row's inputs
-- (insa_retirement_calc_mismatch) under a management number of its year that a rerun keeps. Any
-- other change of a calculated settlement is a save, which marks it 'N'.
CREATE OR REPLACE FUNCTION insa_retirement_row_refusal(calculates boolean, old_row jsonb, new_row jsonb, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  was text := COALESCE(trim(old_row ->> 'rcal_calc_yn'), '');
  calc text := COALESCE(trim(new_row ->> 'rcal_calc_yn'), '');
  c text;
  changed text;
BEGIN
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT string_agg(upper(k), ', ' ORDER BY k) INTO c
    FROM unnest(ARRAY['emp_no', 'rcal_ret_date', 'rcal_type', 'rcal_bgn_date', 'rcal_end_date']) k
   WHERE old_row IS NOT NULL AND old_row ->> k IS DISTINCT FROM new_row ->> k
     AND NOT (k IN ('rcal_ret_date', 'rcal_end_date') AND was = '' AND new_row ->> 'rcal_type' = '1'
              AND new_row ->> 'rcal_end_date' = new_row ->> 'rcal_ret_date'
              AND new_row ->> 'rcal_ret_date' = (SELECT E.EMP_RET_DATE FROM QA010MS E
                                                  WHERE E.EMP_NO = new_row ->> 'emp_no'));
  IF c IS NOT NULL THEN
    RETURN format('퇴직정산 자료의 사원, 정산일자, 정산구분, 정산기간은 바꿀 수 없습니다(%s %s: %s, %s)', old_row ->> 'emp_no',
                  old_row ->> 'rcal_ret_date', c, what);
  END IF;
  -- A management number once given stays: a row without one takes one only as drawn here from
  -- its year's counter (the calculation's, nextRetirementMngNo), never another's.
  IF old_row IS NOT NULL AND COALESCE(trim(new_row ->> 'rcal_mng_no'), '') <> COALESCE(trim(old_row ->> 'rcal_mng_no'), '')
     AND (COALESCE(trim(old_row ->> 'rcal_mng_no'), '') <> ''
          OR NOT CASE WHEN new_row ->> 'rcal_mng_no' ~ ('^' || left(new_row ->> 'rcal_ret_date', 4) || '[0-9]{4}$')
                      THEN insa_number_drawn('RCAL', left(new_row ->> 'rcal_ret_date', 4), right(new_row ->> 'rcal_mng_no', 4)::bigint)
                      ELSE false END) THEN
    RETURN format('퇴직정산의 관리번호는 번호가 없는 자료에 정산일자의 연도로 새로 부여되고 바뀌지 않습니다(%s %s: RCAL_MNG_NO %s, %s)',
                  old_row ->> 'emp_no', old_row ->> 'rcal_ret_date', COALESCE(new_row ->> 'rcal_mng_no', '없음'), what);
  END IF;
  -- The amounts the screens take (pay months and their days, bonuses and their rates, leave
  -- allowances, extra payments, the interim pay, the pension account) are never below zero.
  SELECT string_agg(upper(x.key), ', ' ORDER BY x.key) INTO c FROM jsonb_each(new_row) x
   WHERE x.key ~ '^rcal_(sal_[1-4]_(amt|day)|bon_([1-9]|1[0-2])_(amt|rate)|[my]vac_alow|holi_alow|honr_amt|ret_insu_amt|oth_paym_amt|inter_amt|bank_amt)$'
     AND jsonb_typeof(x.value) = 'number' AND (x.value #>> '{}')::numeric < 0;
  IF c IS NOT NULL THEN
    RETURN format('퇴직정산의 금액은 0 이상의 숫자로 입력합니다(%s %s: %s, %s)', new_row ->> 'emp_no',
                  new_row ->> 'rcal_ret_date', c, what);
  END IF;
  IF old_row ->> 'rcal_close_yn' IS DISTINCT FROM new_row ->> 'rcal_close_yn'
     AND new_row ->> 'rcal_close_yn' IS DISTINCT FROM 'N' THEN
    RETURN format('퇴직정산의 마감은 %s의 파일생성과 그 취소에서만 바뀝니다(%s %s, %s)',
                  insa_program_names(ARRAY['QEI080']), new_row ->> 'emp_no', new_row ->> 'rcal_ret_date', what);
  END IF;
  IF calc NOT IN ('', 'N', 'Y') OR (calc = '' AND was <> '')
     OR (calc = 'Y' AND was <> 'Y' AND (NOT calculates OR was = '')) THEN
    RETURN format('퇴직정산의 정산 여부는 저장에서 N으로, 저장된 정산자료의 정산에서만 Y로 바뀝니다(%s %s, %s)',
                  new_row ->> 'emp_no', new_row ->> 'rcal_ret_date', what);
  END IF;
  SELECT string_agg(upper(x.key), ', ' ORDER BY x.key) FILTER (WHERE x.key <> ALL (insa_retirement_calculated())),
         string_agg(upper(x.key), ', ' ORDER BY x.key)
    INTO c, changed FROM jsonb_each(new_row) x
   WHERE x.key <> ALL (ARRAY['u_emp_no', 'u_date', 'u_ip']) AND x.value IS DISTINCT FROM old_row -> x.key;
  IF calc <> 'Y' OR changed IS NULL THEN
    RETURN NULL;
  END IF;
  IF c IS NOT NULL OR NOT calculates THEN
    RETURN format('정산된 퇴직정산 자료를 고치는 저장은 정산 여부를 N으로 돌립니다(%s %s: %s, %s)', new_row ->> 'emp_no',
                  new_row ->> 'rcal_ret_date', COALESCE(c, changed), what);
  END IF;
  -- (The calculation writes every one of its columns, each a value.)
  SELECT string_agg(upper(k), ', ' ORDER BY k) INTO c FROM unnest(insa_retirement_calculated()) k
   WHERE new_row ->> k IS NULL;
  IF c IS NOT NULL THEN
    RETURN format('정산되지 않은 퇴직정산 자료는 정산 여부를 Y로 저장할 수 없습니다(%s %s: %s 없음, %s)',
                  new_row ->> 'emp_no', new_row ->> 'rcal_ret_date', c, what);
  END IF;
  -- The number drawn for the row's year (RCAL_MNG_NO: the year and a serial), kept by a rerun.
  IF (COALESCE(trim(old_row ->> 'rcal_mng_no'), '') <> ''
      AND new_row ->> 'rcal_mng_no' IS DISTINCT FROM old_row ->> 'rcal_mng_no')
     OR (COALESCE(trim(old_row ->> 'rcal_mng_no'), '') = ''
         AND new_row ->> 'rcal_mng_no' !~ ('^' || left(new_row ->> 'rcal_ret_date', 4) || '[0-9]{4}$')) THEN
    RETURN format('정산된 퇴직정산의 관리번호는 정산일자의 연도로 부여되고 다시 정산해도 그대로입니다(%s %s: RCAL_MNG_NO %s, %s)',
                  new_row ->> 'emp_no', new_row ->> 'rcal_ret_date', new_row ->> 'rcal_mng_no', what);
  END IF;
  c := insa_retirement_calc_mismatch(new_row);
  IF c IS NOT NULL THEN
    RETURN format('정산된 퇴직정산의 금액이 정산과 맞지 않습니다: %s(%s %s, %s)', c, new_row ->> 'emp_no',
                  new_row ->> 'rcal_ret_date', what);
  END IF;
  RETURN NULL;
END
$$;

-- The refusal of a retirement settlement's (QE010MS) row written by its screens (the gate 'open
-- settlement' of insa_row_writes) for what the screens never write, NULL when it passes:
-- - no row of a year whose filing is made (QEI080): a settlement (RCAL_TYPE '1') of the year Y when
--   any settlement of any kind dated after (Y-1)-12-31 and up to Y-12-15 is closed, an interim one
--   ('2') when any of the calendar year Y is, Y the row's year, the next from 16 December on (the
--   screens refuse edit, save and calculation so, "파일생성이 완료되었으므로"); judged under the
--   filing's lock, which the filing takes too, so that a filing and a save cannot pass each other;
-- - the interim targets screen (QEI030, `targets`) only interim rows, adds a blank one (no flags,
--   no number, no amount) for a serving employee and removes none that was numbered (processed);
-- - the retirement screens (QEI010, QEI040) add only the blank settlement of an employee who left
--   (the retirement order's row; the interim ones are the targets screen's);
-- - a new row's period is the one the screens make it with: from the employee's retirement
--   reckoning start (QA010MS.EMP_RET_BGN_DATE) to the row's date, his leaving day for a
--   settlement (a year of service at least), a day after that start for an interim one (a year
--   served since his work start). After an interim settlement HR moves the reckoning start on the
--   master, as the targets screen takes it.
CREATE OR REPLACE FUNCTION insa_retirement_write_refusal(targets boolean, op text, old_row jsonb, new_row jsonb,
                                                         what text)
RETURNS text
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb;
  d text;
  y int;
  screen constant text := insa_program_names(CASE WHEN targets THEN ARRAY['QEI030'] ELSE ARRAY['QEI010', 'QEI040'] END);
BEGIN
  PERFORM insa_judge_alone('retirement filing', '');
  FOREACH r IN ARRAY array_remove(ARRAY[old_row, new_row], NULL) LOOP
    d := r ->> 'rcal_ret_date';
    CONTINUE WHEN d IS NULL OR d !~ '^\d{4}-\d{2}-\d{2}$';
    y := left(d, 4)::int + CASE WHEN substr(d, 6, 5) >= '12-16' THEN 1 ELSE 0 END;
    IF EXISTS (SELECT 1 FROM QE010MS S
                WHERE S.RCAL_CLOSE_YN = 'Y'
                  AND CASE WHEN r ->> 'rcal_type' = '2'
                           THEN S.RCAL_RET_DATE BETWEEN y || '-01-01' AND y || '-12-31'
                           ELSE S.RCAL_RET_DATE > (y - 1) || '-12-31' AND S.RCAL_RET_DATE <= y || '-12-15' END) THEN
      RETURN format('파일생성이 완료되었으므로, %s 할수 없습니다.(%s %s, %s)', CASE op WHEN 'DELETE' THEN '삭제' ELSE '저장' END,
                    r ->> 'emp_no', d, what);
    END IF;
  END LOOP;
  IF targets AND (old_row ->> 'rcal_type' IS DISTINCT FROM '2' AND old_row IS NOT NULL
                  OR new_row ->> 'rcal_type' IS DISTINCT FROM '2' AND new_row IS NOT NULL) THEN
    RETURN format('%s 화면은 중간정산(정산구분 2) 자료만 저장하거나 삭제합니다(%s %s, %s)', screen,
                  COALESCE(new_row, old_row) ->> 'emp_no', COALESCE(new_row, old_row) ->> 'rcal_ret_date', what);
  END IF;
  IF op = 'DELETE' AND COALESCE(trim(old_row ->> 'rcal_mng_no'), '') <> '' THEN
    RETURN format('관리번호가 있는(정산된) 퇴직정산 자료는 %s 화면에서 삭제할 수 없습니다(%s %s, %s)', screen,
                  old_row ->> 'emp_no', old_row ->> 'rcal_ret_date', what);
  END IF;
  IF op <> 'INSERT' THEN
    RETURN NULL;
  END IF;
  IF COALESCE(trim(new_row ->> 'rcal_calc_yn'), '') <> '' OR COALESCE(trim(new_row ->> 'rcal_close_yn'), '') <> ''
     OR COALESCE(trim(new_row ->> 'rcal_mng_no'), '') <> ''
     OR EXISTS (SELECT 1 FROM jsonb_each(new_row) x WHERE CASE WHEN jsonb_typeof(x.value) = 'number' THEN x.value::numeric <> 0 END) THEN
    RETURN format('%s 화면은 정산하지 않은 빈 정산 자료(정산 여부, 마감, 관리번호, 금액 없음)만 추가합니다(%s %s, %s)', screen,
                  new_row ->> 'emp_no', new_row ->> 'rcal_ret_date', what);
  END IF;
  IF targets AND NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = new_row ->> 'emp_no' AND E.EMP_RET_DATE IS NULL) THEN
    RETURN format('재직 중인 사원만 중간정산 대상자가 됩니다(%s %s, %s)', new_row ->> 'emp_no', new_row ->> 'rcal_ret_date',
                  what);
  END IF;
  IF NOT targets AND (new_row ->> 'rcal_type' IS DISTINCT FROM '1'
                      OR NOT EXISTS (SELECT 1 FROM QA010MS E
                                      WHERE E.EMP_NO = new_row ->> 'emp_no' AND E.EMP_RET_DATE IS NOT NULL)) THEN
    RETURN format('%s 화면은 퇴직한 사원의 퇴직정산(정산구분 1) 자료만 추가합니다(%s %s, %s)', screen,
                  new_row ->> 'emp_no', new_row ->> 'rcal_ret_date', what);
  END IF;
  RETURN insa_retirement_period_refusal(new_row, what);
END
$$;

-- The refusal of a new retirement settlement's (QE010MS) period (see insa_retirement_write_refusal),
-- NULL when it is the one the screens make the row with.
CREATE OR REPLACE FUNCTION insa_retirement_period_refusal(new_row jsonb, what text)
RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  emp constant text := new_row ->> 'emp_no';
  ret constant text := new_row ->> 'rcal_ret_date';
  bgn constant text := new_row ->> 'rcal_bgn_date';
  e record;
BEGIN
  SELECT W.EMP_RET_BGN_DATE, W.EMP_WORK_BGN_DATE, W.EMP_RET_DATE INTO e FROM QA010MS W WHERE W.EMP_NO = emp;
  IF bgn IS DISTINCT FROM e.emp_ret_bgn_date OR new_row ->> 'rcal_end_date' IS DISTINCT FROM ret
     OR ret !~ '^\d{4}-\d{2}-\d{2}$' OR bgn !~ '^\d{4}-\d{2}-\d{2}$'
     OR (CASE WHEN new_row ->> 'rcal_type' = '1'
              THEN ret IS DISTINCT FROM e.emp_ret_date OR insa_service_end(insa_date(bgn), 12) > insa_date(ret)
              ELSE bgn >= ret OR e.emp_work_bgn_date !~ '^\d{4}-\d{2}-\d{2}$'
                   OR insa_service_end(insa_date(e.emp_work_bgn_date), 12) > insa_date(ret) END) THEN
    RETURN format('정산기간은 사원의 퇴직기산일(%s)부터 %s까지 1년 이상의 근무입니다(%s %s: %s ~ %s, %s)',
                  COALESCE(e.emp_ret_bgn_date, '없음'),
                  CASE WHEN new_row ->> 'rcal_type' = '1' THEN '퇴직일자(' || COALESCE(e.emp_ret_date, '없음') || ')'
                       ELSE '정산일자' END,
                  emp, ret, bgn, new_row ->> 'rcal_end_date', what);
  END IF;
  RETURN NULL;
END
$$;

-- At the end of the transaction: the filing's cancellation opens every closed settlement of its
-- year at once, as it made them closed (a closed year of one employee is not opened alone); the
-- retirement filing's (QEI080) likewise every closed retirement settlement (QE010MS) dated in the
-- year.
CREATE OR REPLACE FUNCTION insa_year_end_reopened() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb := to_jsonb(NEW);
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND TG_TABLE_NAME = 'qe020ms'
     AND EXISTS (SELECT 1 FROM QE020MS WHERE YCAL_YEAR = r ->> 'ycal_year' AND YCAL_CLOSE_YN = 'Y') THEN
    RAISE EXCEPTION 'ORA-20983: %의 생성취소는 %년 연말정산의 마감을 모두 함께 취소합니다 (QE020MS %)',
      insa_program_names(ARRAY['QEI150']), r ->> 'ycal_year', r ->> 'emp_no';
  END IF;
  IF insa_session_emp_no() IS NOT NULL AND TG_TABLE_NAME = 'qe010ms'
     AND EXISTS (SELECT 1 FROM QE010MS WHERE left(RCAL_RET_DATE, 4) = left(r ->> 'rcal_ret_date', 4)
                    AND RCAL_CLOSE_YN = 'Y') THEN
    RAISE EXCEPTION 'ORA-20983: %의 생성취소는 %년 퇴직정산의 마감을 모두 함께 취소합니다 (QE010MS %)',
      insa_program_names(ARRAY['QEI080']), left(r ->> 'rcal_ret_date', 4), r ->> 'emp_no';
  END IF;
  RETURN NULL;
END
$$;

-- A user's write that marks a settlement closed: a year-end settlement (QE020MS YCAL_CLOSE_YN 'Y'),
-- which the filing (QEI150) files only when every settlement of the year is calculated, closing
-- them all at once; a retirement settlement (QE010MS RCAL_CLOSE_YN 'Y'), which the retirement
-- filing (QEI080) marks for the calendar year of its date only when no settlement of the year is
-- left uncalculated, marking every calculated one it writes. So a transaction that closes rows of a
-- year ends with that year closed whole, or with none of it closed when it opened them all again
-- (insa_year_end_closed_judged). Noted after the row is written, each closing asking again for the
-- judgement; the note keeps the transaction's stamp, the table and the year.
CREATE OR REPLACE FUNCTION insa_year_end_closed() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  xact constant text := pg_current_xact_id()::text;
  yr text;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  yr := CASE TG_TABLE_NAME WHEN 'qe020ms' THEN to_jsonb(NEW) ->> 'ycal_year' ELSE left(to_jsonb(NEW) ->> 'rcal_ret_date', 4) END;
  IF NOT insa_note_due('insa_year_end_closed', 'insa_year_end_closed_judged') THEN
    RAISE EXCEPTION 'ORA-20983: 정산의 마감을 확인할 수 없어 저장하지 않습니다(pg_temp.insa_year_end_closed)';
  END IF;
  DELETE FROM pg_temp.insa_year_end_closed c WHERE c.stamp <> xact;
  IF NOT EXISTS (SELECT 1 FROM pg_temp.insa_year_end_closed c WHERE c.tbl = TG_TABLE_NAME AND c.year = yr) THEN
    INSERT INTO pg_temp.insa_year_end_closed VALUES (xact, TG_TABLE_NAME, yr);
  END IF;
  RETURN NULL;
END
$$;

-- When a user's transaction (its stamp xact) that closed settlements ends, or is checked before
-- (SET CONSTRAINTS ... IMMEDIATE): every year it closed rows of stands closed whole, or open whole.
-- Of the retirement settlements, whole is as the filing leaves the year: no settlement of it that
-- its guard counts left uncalculated (of an employee outside the company's guard list, information
-- 77, who did not leave within twelve months of his entry), and every calculated open one that it
-- writes and marks closed (of an employee neither excepted, EMP_EXEPT_YN, nor in the excluded list,
-- information 78). The note stays for a later check of the transaction: a row opened again after
-- an early check is the cancellation's, judged by its own (insa_year_end_reopened).
CREATE OR REPLACE FUNCTION insa_year_end_closed_judged(xact text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  part text;
BEGIN
  SELECT k.year INTO part
    FROM (SELECT DISTINCT c.year FROM pg_temp.insa_year_end_closed c WHERE c.stamp = xact AND c.tbl = 'qe020ms') k
   WHERE EXISTS (SELECT 1 FROM QE020MS M WHERE M.YCAL_YEAR = k.year AND M.YCAL_CLOSE_YN = 'Y')
     AND EXISTS (SELECT 1 FROM QE020MS M WHERE M.YCAL_YEAR = k.year AND M.YCAL_CLOSE_YN IS DISTINCT FROM 'Y')
   ORDER BY k.year LIMIT 1;
  IF part IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20983: %의 파일생성은 %년 연말정산을 모두 함께 마감합니다 (QE020MS)',
      insa_program_names(ARRAY['QEI150']), part;
  END IF;
  SELECT k.year INTO part
    FROM (SELECT DISTINCT c.year FROM pg_temp.insa_year_end_closed c WHERE c.stamp = xact AND c.tbl = 'qe010ms') k
   WHERE EXISTS (SELECT 1 FROM QE010MS S WHERE S.RCAL_RET_DATE BETWEEN k.year || '-01-01' AND k.year || '-12-31'
                    AND S.RCAL_CLOSE_YN = 'Y')
     AND EXISTS (SELECT 1 FROM QE010MS S JOIN QA010MS E ON E.EMP_NO = S.EMP_NO
                  WHERE S.RCAL_RET_DATE BETWEEN k.year || '-01-01' AND k.year || '-12-31'
                    AND CASE WHEN COALESCE(S.RCAL_CALC_YN, 'N') = 'N'
                             THEN S.EMP_NO <> ALL (insa_info_list('77'))
                                  AND (E.EMP_RET_DATE IS NULL OR E.EMP_RET_DATE >= ADD_MONTHS(ADD_DAYS(E.EMP_ENT_DATE, -1), 12))
                             ELSE S.RCAL_CALC_YN = 'Y' AND S.RCAL_CLOSE_YN = 'N' AND E.EMP_EXEPT_YN <> 'Y'
                                  AND S.EMP_NO <> ALL (insa_info_list('78')) END)
   ORDER BY k.year LIMIT 1;
  IF part IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20983: %의 파일생성은 %년 퇴직정산이 모두 정산되었을 때 함께 마감합니다 (QE010MS)',
      insa_program_names(ARRAY['QEI080']), part;
  END IF;
END
$$;

-- The employees of a company list kept as an information value (QJ050MS INFO_CODE, comma separated).
CREATE OR REPLACE FUNCTION insa_info_list(code text) RETURNS text[]
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN ARRAY(SELECT trim(x) FROM regexp_split_to_table((SELECT MAX(I.INFO_VALUE) FROM QJ050MS I WHERE I.INFO_CODE = code), ',') x
                WHERE trim(x) <> '');
END
$$;

-- The calculation's results of a year-end settlement (QE020MS) that it always writes, each a number
-- (settleYearEnd: every result column, 0 where nothing adds to it): the incomes, the tax base, the
-- tax and the tax decided. A year marked calculated carries them.
CREATE OR REPLACE FUNCTION insa_year_end_results() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY['ycal_incm_tot_amt', 'ycal_incm_amt', 'ycal_incm_tax_stnd_amt', 'ycal_tax_amt', 'ycal_taxd_tot_amt',
               'ycal_tax_calc_amt', 'ycal_tax_calc_incm_amt', 'ycal_tax_calc_resd_amt']
$$;

-- Where a year-end settlement marked calculated (a QE020MS row as jsonb) disagrees with what the
-- calculation (settleYearEnd) always keeps between its columns, a description; NULL when it agrees.
-- The pay and the taxes withheld are the sums of the year's monthly pay (QE021DT) and previous
-- employers (QE022DT) as the calculation reads them; the income is the pay less its deduction;
-- the tax decided the tax less the reductions and credits, never below zero, the income tax that
-- tax and the resident tax its tenth, truncated; the difference to pay or refund each tax decided
-- less the taxes withheld, truncated to ten won; no result is negative but those differences.
CREATE OR REPLACE FUNCTION insa_year_end_result_mismatch(r jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  h record;
  b record;
  calc numeric;
  c text;
  n constant jsonb := (SELECT jsonb_object_agg(x.key, COALESCE((r ->> x.key)::numeric, 0))
                         FROM jsonb_each(r) x WHERE x.key LIKE 'ycal\_%\_amt' OR x.key LIKE 'ycal\_%\_damt');
BEGIN
  SELECT COALESCE(SUM(YCAL_SAL_AMT), 0) sal, COALESCE(SUM(YCAL_BON1_AMT), 0) bon1, COALESCE(SUM(YCAL_BON2_AMT), 0) bon2,
         COALESCE(SUM(YCAL_TAX_INCM_AMT), 0) incm, COALESCE(SUM(YCAL_TAX_RESD_AMT), 0) resd,
         COALESCE(SUM(YCAL_TAX_SPC_AMT), 0) spc
    INTO h FROM QE021DT WHERE EMP_NO = r ->> 'emp_no' AND YCAL_YEAR = r ->> 'ycal_year';
  SELECT COALESCE(SUM(COALESCE(YCAL_SAL_TOT_AMT, 0) + COALESCE(YCAL_BON1_TOT_AMT, 0) + COALESCE(YCAL_BON2_TOT_AMT, 0)), 0) pay,
         COALESCE(SUM(YCAL_TAX_INCM_AMT), 0) incm, COALESCE(SUM(YCAL_TAX_RESD_AMT), 0) resd,
         COALESCE(SUM(YCAL_TAX_SPC_AMT), 0) spc
    INTO b FROM QE022DT WHERE EMP_NO = r ->> 'emp_no' AND YCAL_YEAR = r ->> 'ycal_year';
  SELECT string_agg(upper(k), ', ' ORDER BY k) INTO c FROM unnest(insa_year_end_results()) k
   WHERE (n ->> k)::numeric < 0;
  IF c IS NOT NULL THEN
    RETURN '음수인 계산 결과: ' || c;
  END IF;
  calc := n ->> 'ycal_tax_calc_amt';
  SELECT string_agg(format('%s %s <> %s', upper(x.k), n ->> x.k, x.v), ', ' ORDER BY x.k) INTO c
    FROM (VALUES ('ycal_wkin_0_sal_amt', h.sal), ('ycal_wkin_0_bon1_amt', h.bon1), ('ycal_wkin_0_bon2_amt', h.bon2),
                 ('ycal_wkin_0_tot_amt', h.sal + h.bon1 + h.bon2),
                 ('ycal_incm_tot_amt', h.sal + h.bon1 + h.bon2 + b.pay),
                 ('ycal_incm_amt', (n ->> 'ycal_incm_tot_amt')::numeric - (n ->> 'ycal_incm_damt')::numeric),
                 ('ycal_tax_paym_0_incm_amt', h.incm), ('ycal_tax_paym_0_resd_amt', h.resd),
                 ('ycal_tax_paym_0_spc_amt', h.spc), ('ycal_tax_paym_1_incm_amt', b.incm),
                 ('ycal_tax_paym_1_resd_amt', b.resd), ('ycal_tax_paym_1_spc_amt', b.spc),
                 ('ycal_taxr_tot_amt', (n ->> 'ycal_taxr_1_damt')::numeric + (n ->> 'ycal_taxr_2_damt')::numeric),
                 ('ycal_tax_calc_amt', greatest(0, (n ->> 'ycal_tax_amt')::numeric - (n ->> 'ycal_taxr_tot_amt')::numeric
                                                   - (n ->> 'ycal_taxd_tot_amt')::numeric)),
                 ('ycal_tax_calc_incm_amt', calc), ('ycal_tax_calc_resd_amt', trunc(calc / 10)),
                 ('ycal_tax_calc_spc_amt', 0),
                 ('ycal_tax_rslt_incm_amt', trunc((calc - h.incm - b.incm) / 10) * 10),
                 ('ycal_tax_rslt_resd_amt', trunc((trunc(calc / 10) - h.resd - b.resd) / 10) * 10),
                 ('ycal_tax_rslt_spc_amt', trunc((-h.spc - b.spc) / 10) * 10)) x(k, v)
   WHERE (n ->> x.k)::numeric IS DISTINCT FROM x.v;
  RETURN c;
END
$$;

-- amount x rate %, cut to the won toward zero; nothing without a rate (the calculation's pct).
CREATE OR REPLACE FUNCTION insa_year_end_pct(amount numeric, rate numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN rate IS NULL OR amount = 0 THEN 0 ELSE trunc(amount * rate / 100) END
$$;

-- A credit taken within the tax left (`room`), in the order the calculation takes them: the
-- results (`o`) with the column set to it, and the tax left after it.
CREATE OR REPLACE FUNCTION insa_year_end_take(INOUT o jsonb, INOUT room numeric, col text, credit numeric)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT o || jsonb_build_object(col, least(greatest(credit, 0), room)), room - least(greatest(credit, 0), room)
$$;

-- The statutory figures (QH027MS) a year-end settlement of the year reads: each code's rows of its
-- latest date on or before the year's last day, in sequence order ({code: [row, ...]}), with the
-- income-tax periods' figures (QH020MS, each from the latest period that sets it) under 'QH020MS'.
CREATE OR REPLACE FUNCTION insa_year_end_figures(yr text) RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  d constant text := yr || '-12-31';
  f jsonb;
  missing text;
BEGIN
  SELECT jsonb_object_agg(c.code, c.rows) INTO f
    FROM (SELECT F.PARM_CODE AS code,
                 jsonb_agg(jsonb_build_object('seq', F.SEQ_NO, 'from', F.AMT_FROM, 'to', F.AMT_TO, 'base', F.BASE_AMT,
                                              'limit', F.LIMIT_AMT, 'rate', F.RATE) ORDER BY F.SEQ_NO) AS rows
            FROM (SELECT G.*, MAX(G.FROM_DATE) OVER (PARTITION BY G.PARM_CODE) AS latest FROM QH027MS G
                   WHERE G.FROM_DATE <= d) F
           WHERE F.FROM_DATE = F.latest
           GROUP BY F.PARM_CODE) c;
  -- The pay-band tables, each of its own latest date: the earned-income deduction (QH021MS), the
  -- tax brackets (QH022MS) and the earned-income credit (QH023MS), as {from, to, base, add, rate}.
  f := COALESCE(f, '{}') || jsonb_build_object(
    'QH020MS', (SELECT jsonb_object_agg(k, (SELECT to_jsonb(H) -> k FROM QH020MS H
                                            WHERE H.FROM_DATE <= d AND to_jsonb(H) ->> k IS NOT NULL
                                            ORDER BY H.FROM_DATE DESC LIMIT 1))
                  FROM unnest(ARRAY['pens_limi', 'educ_kidr', 'educ_grad', 'educ_unve', 'spco_rate']) k),
    'QH021MS', (SELECT jsonb_agg(jsonb_build_object('from', B.Y_SALA_FROM, 'to', B.Y_SALA_TO, 'base', B.PENS_BASI,
                                                    'add', B.ADD_PENS, 'rate', B.TAX_RATE) ORDER BY B.Y_SALA_FROM)
                  FROM QH021MS B WHERE B.FROM_DATE = (SELECT MAX(X.FROM_DATE) FROM QH021MS X WHERE X.FROM_DATE <= d)),
    'QH022MS', (SELECT jsonb_agg(jsonb_build_object('from', B.TAX_BASI_FROM, 'to', B.TAX_BASI_TO, 'base', B.SUCC_AMOU,
                                                    'add', 0, 'rate', B.TAX_RATE) ORDER BY B.TAX_BASI_FROM)
                  FROM QH022MS B WHERE B.FROM_DATE = (SELECT MAX(X.FROM_DATE) FROM QH022MS X WHERE X.FROM_DATE <= d)),
    'QH023MS', (SELECT jsonb_agg(jsonb_build_object('from', B.TAX_CALC_FROM, 'to', B.TAX_CALC_TO, 'base', B.PENS_BASI,
                                                    'add', B.ADD_PENS, 'rate', B.TAX_RATE) ORDER BY B.TAX_CALC_FROM)
                  FROM QH023MS B WHERE B.FROM_DATE = (SELECT MAX(X.FROM_DATE) FROM QH023MS X WHERE X.FROM_DATE <= d)));
  -- Without each of the periods' figures the calculation does not run.
  SELECT string_agg(upper(x.key), ', ') INTO missing FROM jsonb_each(f -> 'QH020MS') x WHERE jsonb_typeof(x.value) = 'null';
  IF missing IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산 세율 자료가 존재하지 않습니다 (QH020MS %)', missing;
  END IF;
  RETURN f;
END
$$;

-- The rows of a figure's code or pay-band table among the year's figures (insa_year_end_figures);
-- a table the calculation needs and the year lacks refuses, as the calculation does.
CREATE OR REPLACE FUNCTION insa_year_end_rows(f jsonb, code text) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF jsonb_array_length(COALESCE(f -> code, '[]')) = 0 THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산 세율 자료가 존재하지 않습니다 (%)', code;
  END IF;
  RETURN f -> code;
END
$$;

-- The row `seq` of a figure's code among the year's figures (insa_year_end_figures); a figure the
-- calculation needs and the year lacks refuses, as the calculation does.
CREATE OR REPLACE FUNCTION insa_year_end_figure(f jsonb, code text, seq integer) RETURNS jsonb
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  r jsonb := (SELECT e FROM jsonb_array_elements(f -> code) e WHERE (e ->> 'seq')::integer = seq);
BEGIN
  IF r IS NULL THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산 세율 자료가 존재하지 않습니다 (QH027MS %, %)', code, seq;
  END IF;
  RETURN r;
END
$$;

-- The first row of a band table (a figure's code or a pay-band table of insa_year_end_figures,
-- among the rows of `seqs` when given) whose FROM < value <= TO, an empty bound open; NULL when
-- none holds it. A table without rows refuses, as the calculation does.
CREATE OR REPLACE FUNCTION insa_year_end_band(f jsonb, code text, v numeric, seqs integer[] DEFAULT NULL) RETURNS jsonb
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT e FROM jsonb_array_elements(insa_year_end_rows(f, code)) WITH ORDINALITY x(e, i)
           WHERE (seqs IS NULL OR (e ->> 'seq')::integer = ANY (seqs))
             AND (e ->> 'from' IS NULL OR v > (e ->> 'from')::numeric) AND (e ->> 'to' IS NULL OR v <= (e ->> 'to')::numeric)
   ORDER BY i LIMIT 1
$$;

-- A figure's amount or rate (its FROM, TO, BASE, LIMIT or RATE): an empty one is 0, an empty rate
-- none (NULL), as the calculation reads them.
CREATE OR REPLACE FUNCTION insa_year_end_amount(r jsonb, k text) RETURNS numeric
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN k = 'rate' THEN (r ->> k)::numeric ELSE COALESCE((r ->> k)::numeric, 0) END
$$;

-- Each amount of the figure's bands that the amount reaches at its band's rate (the credits of the
-- political funds and the hometown donations: an empty TO is open).
CREATE OR REPLACE FUNCTION insa_year_end_banded(f jsonb, code text, amount numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE(SUM(insa_year_end_pct(least(amount, COALESCE((e ->> 'to')::numeric, amount))
                                        - insa_year_end_amount(e, 'from'), (e ->> 'rate')::numeric)), 0)
    FROM jsonb_array_elements(insa_year_end_rows(f, code)) e WHERE amount > insa_year_end_amount(e, 'from')
$$;

-- A kind of donation (`stem`, lower case without 'ycal_') of a declaration's amounts (`n`, by
-- column without 'ycal_'): this year's and those carried over from the carry-over years of the
-- year's figures (`f`, DON_CARRY, read when some amount is carried; slot 1, named `first`, to 5 are
-- 2014 to 2018, slot 6 counts as 2019, slot 7 as 2021).
DROP FUNCTION IF EXISTS insa_year_end_donated(jsonb, integer, text, text);
CREATE OR REPLACE FUNCTION insa_year_end_donated(n jsonb, f jsonb, yr integer, stem text, first text) RETURNS numeric
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT COALESCE((n ->> (stem || '_amt'))::numeric, 0)
         + COALESCE(SUM(c.amount) FILTER (WHERE yr - c.y <= insa_year_end_amount(insa_year_end_figure(f, 'DON_CARRY', 1), 'limit')), 0)
    FROM (SELECT s.y, (n ->> CASE s.slot WHEN 1 THEN first ELSE format('%s_old_%s_amt', stem, s.slot) END)::numeric AS amount
            FROM unnest(ARRAY[2014, 2015, 2016, 2017, 2018, 2019, 2021]) WITH ORDINALITY s(y, slot)) c
   WHERE c.amount <> 0
$$;

-- The amounts of a declaration (a QE020MS row as jsonb) as the calculation reads them, by column
-- without 'ycal_': every amount and count, an empty one 0.
CREATE OR REPLACE FUNCTION insa_year_end_inputs(inp jsonb) RETURNS jsonb
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT jsonb_object_agg(substr(x.key, 6), COALESCE(trunc((x.value #>> '{}')::numeric), 0))
    FROM jsonb_each(inp) x WHERE x.key LIKE 'ycal\_%\_amt' OR x.key LIKE 'ycal\_%\_damt' OR x.key LIKE 'ycal\_%\_cnt'
$$;

-- The card deduction of a declaration's amounts (`n`, insa_year_end_inputs) on the pay, as the
-- calculation makes it: nothing unless the spending exceeds the threshold (CARD 1, a share of the
-- pay); else each kind's spending above what is left of the threshold (credit cards first, then
-- debit cards and cash receipts, culture, markets and transit) at its rate (CARD 2, 3, 6, 7, 8,
-- 10; culture counted as credit cards above the pay of CARD 6), within the basic limit of the
-- pay's band (ECRD_LIM 1 to 3, held to its rate of the pay when it has one), plus what culture,
-- markets and transit add (each within ECRD_LIM 6 when the year has it) within the additional
-- limit (ECRD_LIM 4, 5), plus the spending increase over last year's share (CARD 11, CARD_INCR).
CREATE OR REPLACE FUNCTION insa_year_end_cards(n jsonb, f jsonb, pay numeric) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  credit numeric := greatest(0, (n ->> 'ntxd_4_1_amt')::numeric + (n ->> 'ntxd_4_2_amt')::numeric - (n ->> 'ntxd_4_5_amt')::numeric);
  culture numeric := (SELECT SUM((n ->> format('ntxd_4_%s_amt', k))::numeric) FROM generate_series(8, 15) k);
  amounts numeric[];
  spent numeric;
  threshold numeric := insa_year_end_pct(pay, insa_year_end_amount(insa_year_end_figure(f, 'CARD', 1), 'rate'));
  r jsonb;
  taken numeric;
  d numeric;
  gross numeric := 0;
  additional numeric[] := ARRAY[0, 0, 0, 0];
  basic numeric;
  extra numeric;
  deduction numeric;
BEGIN
  amounts := ARRAY[credit, (n ->> 'ntxd_4_3_amt')::numeric + (n ->> 'ntxd_4_4_amt')::numeric, culture,
                   (n ->> 'ntxd_4_6_amt')::numeric, (n ->> 'ntxd_4_16_amt')::numeric, (n ->> 'ntxd_4_7_amt')::numeric];
  spent := amounts[1] + amounts[2] + amounts[3] + amounts[4] + amounts[5] + amounts[6];
  IF spent <= 0 OR spent <= threshold THEN
    RETURN 0;
  END IF;
  r := insa_year_end_figure(f, 'CARD', 6);
  IF r ->> 'to' IS NOT NULL AND pay > (r ->> 'to')::numeric THEN
    amounts[1] := amounts[1] + amounts[3];
    amounts[3] := 0;
  END IF;
  -- Each kind by its rate's row and category: none, culture (2), markets (3), transit (4).
  FOR i IN 1 .. 6 LOOP
    taken := least(threshold, amounts[i]);
    threshold := threshold - taken;
    d := insa_year_end_pct(amounts[i] - taken,
                           insa_year_end_amount(insa_year_end_figure(f, 'CARD', (ARRAY[2, 3, 6, 7, 8, 10])[i]), 'rate'));
    gross := gross + d;
    additional[(ARRAY[1, 1, 2, 3, 3, 4])[i]] := additional[(ARRAY[1, 1, 2, 3, 3, 4])[i]] + d;
  END LOOP;
  r := insa_year_end_band(f, 'ECRD_LIM', pay, ARRAY[1, 2, 3]);
  basic := insa_year_end_amount(r, 'limit');
  IF r ->> 'rate' IS NOT NULL THEN
    basic := least(basic, insa_year_end_pct(pay, (r ->> 'rate')::numeric));
  END IF;
  extra := insa_year_end_amount(insa_year_end_band(f, 'ECRD_LIM', pay, ARRAY[4, 5]), 'limit');
  r := (SELECT e FROM jsonb_array_elements(f -> 'ECRD_LIM') e WHERE (e ->> 'seq')::integer = 6);
  deduction := least(gross, basic)
    + least(greatest(0, gross - basic), extra,
            (SELECT SUM(CASE WHEN r IS NULL THEN a ELSE least(a, insa_year_end_amount(r, 'limit')) END)
               FROM unnest(additional[2:4]) a));
  IF (n ->> 'ntxd_4_16_2020_amt')::numeric > 0 THEN
    FOR r IN SELECT e FROM jsonb_array_elements(f -> 'CARD') e WHERE (e ->> 'seq')::integer = 11 LOOP
      d := spent - insa_year_end_pct((n ->> 'ntxd_4_16_2020_amt')::numeric,
                                     insa_year_end_amount(insa_year_end_figure(f, 'CARD_INCR', 1), 'rate'));
      IF d > 0 THEN
        deduction := deduction + least(insa_year_end_pct(d, insa_year_end_amount(r, 'rate')), insa_year_end_amount(r, 'limit'));
      END IF;
    END LOOP;
  END IF;
  RETURN deduction;
END
$$;

-- The incomes, deductions and tax of a year-end settlement by one route of its calculation
-- (itemized or standard; a flat-rate foreign worker's has one), from the declaration `inp` (the
-- row the calculation read, as jsonb), the year's monthly pay (QE021DT), its previous employers
-- (QE022DT) and figures (insa_year_end_figures): the columns it sets (lower case without 'ycal_',
-- those it leaves 0), the pay's deduction and the tax included.
CREATE OR REPLACE FUNCTION insa_year_end_deductions(inp jsonb, f jsonb, itemized boolean) RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  n constant jsonb := insa_year_end_inputs(inp);
  yes constant jsonb := (SELECT jsonb_object_agg(substr(x.key, 6), x.value #>> '{}' = 'Y')
                           FROM jsonb_each(inp) x WHERE x.key LIKE 'ycal\_%\_yn');
  h record;
  b record;
  o jsonb;
  r jsonb;
  pay numeric;
  income numeric;
  basic numeric;
  v numeric;
  room numeric;
  paid numeric := 0;
  interests jsonb := '[]';
  largest numeric;
  e jsonb;
BEGIN
  SELECT COALESCE(SUM(YCAL_SAL_AMT), 0) + COALESCE(SUM(YCAL_BON1_AMT), 0) + COALESCE(SUM(YCAL_BON2_AMT), 0) AS pay,
         COALESCE(SUM(YCAL_FTAX_FORG_AMT), 0) AS forg, COALESCE(SUM(YCAL_FTAX_NIGHT_AMT), 0) AS night,
         COALESCE(SUM(YCAL_FTAX_OTH_AMT), 0) AS oth, COALESCE(SUM(YCAL_NPNS_AMT), 0) AS npns,
         COALESCE(SUM(YCAL_HINS_AMT), 0) AS hins, COALESCE(SUM(YCAL_EINS_AMT), 0) AS eins,
         COALESCE(SUM(YCAL_UNIN_AMT), 0) AS unin
    INTO h FROM QE021DT WHERE EMP_NO = inp ->> 'emp_no' AND YCAL_YEAR = inp ->> 'ycal_year';
  -- The previous employers' pay, in all and by the employer's place (YCAL_SEQ_NO 1, 2, 9).
  SELECT COALESCE(SUM(E.total), 0) AS pay, COALESCE(SUM(E.total) FILTER (WHERE E.YCAL_SEQ_NO = 1), 0) AS first,
         COALESCE(SUM(E.total) FILTER (WHERE E.YCAL_SEQ_NO = 2), 0) AS second,
         COALESCE(SUM(E.total) FILTER (WHERE E.YCAL_SEQ_NO = 9), 0) AS ninth,
         COALESCE(SUM(E.YCAL_NPNS_AMT), 0) AS npns, COALESCE(SUM(E.YCAL_HINS_AMT), 0) AS hins,
         COALESCE(SUM(E.YCAL_EINS_AMT), 0) AS eins
    INTO b
    FROM (SELECT P.*, COALESCE(P.YCAL_SAL_TOT_AMT, 0) + COALESCE(P.YCAL_BON1_TOT_AMT, 0) + COALESCE(P.YCAL_BON2_TOT_AMT, 0) AS total
            FROM QE022DT P WHERE P.EMP_NO = inp ->> 'emp_no' AND P.YCAL_YEAR = inp ->> 'ycal_year') E;
  pay := h.pay + b.pay;
  -- The incomes and the pay's deduction: its band's (QH021MS) within the year's cap.
  r := insa_year_end_band(f, 'QH021MS', pay);
  v := least(COALESCE(insa_year_end_amount(r, 'base')
                      + insa_year_end_pct(pay - insa_year_end_amount(r, 'add'), insa_year_end_amount(r, 'rate')), 0),
             insa_year_end_amount(insa_year_end_figure(f, 'EINC_CAP', 1), 'limit'), pay);
  income := pay - v;
  o := jsonb_build_object('wkin_1_tot_amt', b.first, 'wkin_2_tot_amt', b.second, 'wkin_9_tot_amt', b.ninth,
                          'ftax_forg_amt', h.forg, 'ftax_night_amt', h.night, 'ftax_oth_amt', h.oth, 'incm_damt', v,
                          'incm_tot_amt', pay, 'incm_amt', income,
                          'spcd_1_hins_amt', h.hins + b.hins, 'spcd_1_eins_amt', h.eins + b.eins, 'spcd_5_trun_amt', h.unin);
  IF yes ->> 'forg_smpl_rate_yn' = 'true' THEN
    RETURN o || jsonb_build_object('tax_amt', insa_year_end_pct(pay + h.forg + h.night + h.oth,
                                   insa_year_end_amount(insa_year_end_figure(f, 'FORG_FLAT', 1), 'rate')));
  END IF;
  -- The persons' deductions.
  basic := insa_year_end_amount(insa_year_end_figure(f, 'PERS', 1), 'base');
  v := insa_year_end_amount(insa_year_end_figure(f, 'PERS', 2), 'base') * (n ->> 'hm2d_old70_cnt')::numeric;
  r := insa_year_end_figure(f, 'PERS', 4);
  o := o || jsonb_build_object(
    'hm1d_self_damt', basic, 'hm1d_mate_damt', CASE WHEN (yes ->> 'hm1d_mate_yn')::boolean THEN basic ELSE 0 END,
    'hm1d_fam_damt', basic * ((n ->> 'hm1d_fam_20_cnt')::numeric + (n ->> 'hm1d_fam_60_cnt')::numeric
                              + (n ->> 'hm1d_fam_yo_cnt')::numeric),
    'hm2d_old70_damt', v, 'hm2d_old_damt', v,
    'hm2d_obs_damt', insa_year_end_amount(insa_year_end_figure(f, 'PERS', 3), 'base') * (n ->> 'hm2d_obs_cnt')::numeric,
    'hm2d_one_damt', CASE WHEN (yes ->> 'hm2d_one_yn')::boolean
                          THEN insa_year_end_amount(insa_year_end_figure(f, 'PERS', 5), 'base') ELSE 0 END,
    'hm2d_womn_damt', CASE WHEN (yes ->> 'hm2d_womn_yn')::boolean AND NOT COALESCE((yes ->> 'hm2d_one_yn')::boolean, false)
                                AND (r ->> 'to' IS NULL OR income <= (r ->> 'to')::numeric)
                           THEN insa_year_end_amount(r, 'base') ELSE 0 END,
    'pens_damt', h.npns + b.npns,
    'spcd_1_damt', CASE WHEN itemized THEN h.hins + b.hins + h.eins + b.eins ELSE 0 END);
  -- Housing: the subscription savings in both routes, within the limit of a pay up to its bound;
  -- the lease loan and the interest itemized, sharing their caps with what is taken before.
  IF (yes ->> 'hm1d_house_yn')::boolean THEN
    r := insa_year_end_rows(f, 'HOUS_SUB') -> 0;
    IF r ->> 'to' IS NULL OR pay <= (r ->> 'to')::numeric THEN
      room := insa_year_end_amount(r, 'limit');
      FOR i IN 1 .. 3 LOOP
        v := least(greatest((n ->> format('spcd_4_1_%s_amt', i))::numeric, 0), room);
        room := room - v;
        paid := paid + v;
        o := o || jsonb_build_object(format('spcd_4_1_%s_damt', i), insa_year_end_pct(v, insa_year_end_amount(r, 'rate')));
      END LOOP;
      o := o || jsonb_build_object('spcd_4_1_damt', (o ->> 'spcd_4_1_1_damt')::numeric + (o ->> 'spcd_4_1_2_damt')::numeric
                                                    + (o ->> 'spcd_4_1_3_damt')::numeric, 'spcd_4_1_dtrg_amt', paid);
    END IF;
  END IF;
  IF itemized AND (yes ->> 'hm1d_house_yn')::boolean THEN
    IF (n ->> 'spcd_4_2_refn_amt')::numeric + (n ->> 'spcd_4_2_2_refn_amt')::numeric > 0 THEN
      r := insa_year_end_figure(f, 'HOUS_LEASE', 1);
      room := greatest(0, insa_year_end_amount(r, 'limit') - COALESCE((o ->> 'spcd_4_1_damt')::numeric, 0));
      v := least(insa_year_end_pct((n ->> 'spcd_4_2_refn_amt')::numeric, insa_year_end_amount(r, 'rate')), room);
      room := least(insa_year_end_pct((n ->> 'spcd_4_2_2_refn_amt')::numeric, insa_year_end_amount(r, 'rate')), room - v);
      o := o || jsonb_build_object('spcd_4_2_damt', v, 'spcd_4_2_2_damt', room, 'spcd_4_2_dtrg_amt', v + room);
    END IF;
    -- The interest: each loan's within its cap, all within the largest cap of those used less the
    -- deductions above, in this order: the loans taken before 2015 (HOUS_OLD), then the kinds of
    -- 2015 (HOUS_MORT), each kind's cap its row's, read only when the kind has interest.
    interests := (SELECT COALESCE(jsonb_agg(jsonb_build_array(k.amount,
                                     insa_year_end_amount(insa_year_end_figure(f, k.code, k.seq), 'limit'), k.deduction)
                                   ORDER BY k.i), '[]')
                    FROM (VALUES (1, 'HOUS_OLD', 1, 'spcd_4_4_i_refn_amt', 'spcd_4_3_1_damt'),
                                 (2, 'HOUS_OLD', 2, 'spcd_4_3_i_refn_amt', 'spcd_4_3_2_damt'),
                                 (3, 'HOUS_OLD', 3, 'spcd_4_5_i_refn_amt', 'spcd_4_3_3_damt'),
                                 (4, 'HOUS_OLD', 4, 'spcd_4_6_i_refn_amt', 'spcd_4_3_4_damt'),
                                 (5, 'HOUS_OLD', 5, 'spcd_4_7_i_refn_amt', 'spcd_4_3_5_damt'),
                                 (6, 'HOUS_MORT', 1, 'spcd_4_15_1_i_refn_amt', 'spcd_4_15_1_i_refn_damt'),
                                 (7, 'HOUS_MORT', 2, 'spcd_4_15_2_i_refn_amt', 'spcd_4_15_2_i_refn_damt'),
                                 (8, 'HOUS_MORT', 3, 'spcd_4_15_3_i_refn_amt', 'spcd_4_15_3_i_refn_damt'),
                                 (9, 'HOUS_MORT', 4, 'spcd_4_15_4_i_refn_amt', 'spcd_4_15_4_i_refn_damt')) k(i, code, seq, amount, deduction)
                   WHERE (n ->> k.amount)::numeric > 0);
    largest := COALESCE((SELECT MAX((l ->> 1)::numeric) FROM jsonb_array_elements(interests) l), 0);
    room := greatest(0, largest - COALESCE((o ->> 'spcd_4_1_damt')::numeric, 0) - COALESCE((o ->> 'spcd_4_2_dtrg_amt')::numeric, 0));
    paid := 0;
    FOR e IN SELECT x FROM jsonb_array_elements(interests) x LOOP
      v := least((n ->> (e ->> 0))::numeric, (e ->> 1)::numeric, room);
      room := room - v;
      paid := paid + v;
      o := o || jsonb_build_object(e ->> 2, v);
    END LOOP;
    v := COALESCE((o ->> 'spcd_4_2_dtrg_amt')::numeric, 0) + paid;
    o := o || jsonb_build_object('spcd_4_3_dtrg_amt', paid, 'spcd_4_damt', v, 'spcd_4_dtrg_amt', v);
  END IF;
  o := o || jsonb_build_object('spcd_tot_amt', (o ->> 'spcd_1_damt')::numeric + COALESCE((o ->> 'spcd_4_damt')::numeric, 0));
  o := o || jsonb_build_object('rslt_incm_amt', greatest(0, income - (SELECT SUM((o ->> k)::numeric) FROM unnest(ARRAY[
    'hm1d_self_damt', 'hm1d_mate_damt', 'hm1d_fam_damt', 'hm2d_old_damt', 'hm2d_obs_damt', 'hm2d_one_damt',
    'hm2d_womn_damt', 'pens_damt', 'spcd_tot_amt']) k)));
  -- The other income deductions.
  o := o || jsonb_build_object('ntxd_4_damt', insa_year_end_cards(n, f, pay));
  IF (n ->> 'ntxd_1_amt')::numeric > 0 THEN
    r := insa_year_end_figure(f, 'PERS_PENS', 1);
    o := o || jsonb_build_object('ntxd_1_damt', least(insa_year_end_pct((n ->> 'ntxd_1_amt')::numeric, insa_year_end_amount(r, 'rate')),
                                                      insa_year_end_amount(r, 'limit')));
  END IF;
  -- The venture investments, each at the share of its kind (VENT_SHARE, read when it has one).
  v := (SELECT COALESCE(SUM(insa_year_end_pct(x.amount, insa_year_end_amount(insa_year_end_figure(f, 'VENT_SHARE', x.seq), 'rate'))), 0)
          FROM (SELECT (n ->> ('ntxd_3_' || y.k || '_amt'))::numeric AS amount, y.seq
                  FROM (VALUES ('1', 1), ('2', 1), ('3', 1), ('4', 1), ('5', 1), ('6', 2), ('15_1', 2), ('16_1', 2),
                               ('7', 3), ('15_2', 3), ('16_2', 3), ('8', 4), ('15_3', 4), ('16_3', 4)) y(k, seq)) x
         WHERE x.amount <> 0);
  IF v > 0 THEN
    o := o || jsonb_build_object('ntxd_3_damt', least(v, insa_year_end_pct(income,
                                   insa_year_end_amount(insa_year_end_figure(f, 'VENT', 1), 'rate'))));
  END IF;
  IF (n ->> 'ntxd_5_amt')::numeric > 0 THEN
    o := o || jsonb_build_object('ntxd_5_damt', least((n ->> 'ntxd_5_amt')::numeric,
                                   insa_year_end_amount(insa_year_end_figure(f, 'ESOP', 1), 'limit')));
  END IF;
  IF (n ->> 'ntxd_7_amt')::numeric > 0 THEN
    r := insa_year_end_band(f, 'SBIZ', income);
    o := o || jsonb_build_object('ntxd_7_damt', CASE WHEN r IS NULL THEN 0
                                                     ELSE least((n ->> 'ntxd_7_amt')::numeric, insa_year_end_amount(r, 'limit')) END);
  END IF;
  FOR i IN 1 .. 2 LOOP
    v := (n ->> format('ntxd_%s_amt', 9 + i))::numeric;
    CONTINUE WHEN v <= 0;
    r := insa_year_end_figure(f, 'LTFUND', i);
    IF r ->> 'to' IS NULL OR pay <= (r ->> 'to')::numeric THEN
      o := o || jsonb_build_object(format('ntxd_%s_damt', 9 + i),
                                   insa_year_end_pct(least(v, insa_year_end_amount(r, 'limit')), insa_year_end_amount(r, 'rate')));
    END IF;
  END LOOP;
  o := o || jsonb_build_object('ntxd_tot_amt', (SELECT SUM(COALESCE((o ->> k)::numeric, 0)) FROM unnest(ARRAY[
    'ntxd_1_damt', 'ntxd_7_damt', 'spcd_4_1_damt', 'ntxd_3_damt', 'ntxd_4_damt', 'ntxd_5_damt', 'ntxd_10_damt',
    'ntxd_11_damt']) k));
  o := o || jsonb_build_object('tot_lim_amt', greatest(0, COALESCE((o ->> 'spcd_4_damt')::numeric, 0)
    + (o ->> 'ntxd_tot_amt')::numeric - COALESCE((o ->> 'ntxd_1_damt')::numeric, 0)
    - insa_year_end_amount(insa_year_end_figure(f, 'TOT_LIM', 1), 'limit')));
  v := greatest(0, (o ->> 'rslt_incm_amt')::numeric - (o ->> 'ntxd_tot_amt')::numeric + (o ->> 'tot_lim_amt')::numeric);
  -- The tax of the base on its bracket (QH022MS).
  r := insa_year_end_band(f, 'QH022MS', v);
  RETURN o || jsonb_build_object('incm_tax_stnd_amt', v, 'tax_amt',
    COALESCE(insa_year_end_pct(v, insa_year_end_amount(r, 'rate')) - insa_year_end_amount(r, 'base'), 0));
END
$$;

-- The tax reductions and credits of a year-end settlement as its calculation (settleYearEnd) takes
-- them, by one route (itemized: the special deductions' credits; or standard: the standard credit
-- instead): the declaration `inp` (the row the calculation read, as jsonb), the persons (QE023DT)
-- and the year's figures (insa_year_end_figures) give each credit, taken within the tax left in the
-- calculation's order, on the pay, income, tax and union dues of the route (`d`,
-- insa_year_end_deductions). Returns the columns it sets (lower case without 'ycal_', those it
-- leaves 0).
CREATE OR REPLACE FUNCTION insa_year_end_credits(inp jsonb, d jsonb, f jsonb, itemized boolean) RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  n constant jsonb := insa_year_end_inputs(inp);
  yr constant integer := (inp ->> 'ycal_year')::integer;
  pay constant numeric := (d ->> 'incm_tot_amt')::numeric;
  income constant numeric := (d ->> 'incm_amt')::numeric;
  p record;
  births integer[];
  o jsonb := '{}';
  room numeric := (d ->> 'tax_amt')::numeric;
  r jsonb;
  g jsonb;
  v numeric;
  w numeric;
  lim numeric;
  rate numeric;
  base numeric := income;
  parts numeric[];
  shortfall numeric;
  kinds numeric[];
  total numeric := 0;
  before numeric := 0;
  credit numeric;
  i integer;
BEGIN
  SELECT COUNT(*) FILTER (WHERE D.YCAL_BASI = '1' AND D.YCAL_CHID = '1') AS children,
         array_agg(greatest(1, COALESCE(D.YCAL_CHID_NUM, 0))::integer ORDER BY D.YCAL_SEQ_NO)
           FILTER (WHERE D.YCAL_BON_YN = '1') AS births,
         COALESCE(bool_or(D.YCAL_RERA = '0' AND D.YCAL_MERRY_YN = '1'), false) AS married,
         COALESCE(SUM(CASE trim(D.YCAL_EDUC_GUBUN)
                        WHEN '2' THEN least(D.amt, (f #>> '{QH020MS,educ_kidr}')::numeric)
                        WHEN '3' THEN least(D.amt, (f #>> '{QH020MS,educ_grad}')::numeric)
                        WHEN '4' THEN least(D.amt, (f #>> '{QH020MS,educ_unve}')::numeric)
                        WHEN '1' THEN D.amt WHEN '5' THEN D.amt END) FILTER (WHERE D.amt > 0), 0) AS education
    INTO p
    FROM (SELECT E.*, COALESCE(E.YCAL_EDUC_AMT, 0) + COALESCE(E.YCAL_EDUC2_AMT, 0) AS amt FROM QE023DT E
           WHERE E.EMP_NO = inp ->> 'emp_no' AND E.YCAL_YEAR = inp ->> 'ycal_year') D;
  -- The reductions, then the earned-income credit within its cap by pay.
  SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxr_1_damt', (n ->> 'taxr_1_amt')::numeric);
  SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxr_2_damt', (n ->> 'taxr_2_amt')::numeric);
  o := o || jsonb_build_object('taxr_tot_amt', (o ->> 'taxr_1_damt')::numeric + (o ->> 'taxr_2_damt')::numeric);
  lim := (f #>> '{QH020MS,pens_limi}')::numeric;
  r := insa_year_end_band(f, 'EARN_CRD', pay);
  IF r IS NOT NULL THEN
    lim := least(lim, greatest(insa_year_end_amount(r, 'limit'), insa_year_end_amount(r, 'base')
                               + insa_year_end_pct(pay - insa_year_end_amount(r, 'from'), insa_year_end_amount(r, 'rate'))));
  END IF;
  r := insa_year_end_band(f, 'QH023MS', (d ->> 'tax_amt')::numeric);
  SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_1_damt', least(COALESCE(insa_year_end_amount(r, 'base')
    + insa_year_end_pct((d ->> 'tax_amt')::numeric - insa_year_end_amount(r, 'add'), insa_year_end_amount(r, 'rate')), 0), lim));
  -- The children, the births (the persons born in the year by their order, else the count
  -- declared) and the marriage.
  o := o || jsonb_build_object('taxd_21_rear_cnt', p.children);
  IF p.children > 0 THEN
    v := insa_year_end_amount(insa_year_end_figure(f, 'CHILD', 2), 'base');
    SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_6_damt', CASE WHEN p.children = 1
      THEN insa_year_end_amount(insa_year_end_figure(f, 'CHILD', 1), 'base')
      ELSE v + (p.children - 2) * insa_year_end_amount(insa_year_end_figure(f, 'CHILD', 3), 'base') END);
  END IF;
  births := COALESCE(p.births, ARRAY(SELECT generate_series(1, (n ->> 'taxd_22_fam_bon_cnt')::integer)));
  o := o || jsonb_build_object('taxd_22_fam_bon_cnt', cardinality(births));
  SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_22_fam_bon_damt',
    (SELECT COALESCE(SUM(insa_year_end_amount(insa_year_end_figure(f, 'BIRTH', least(b, 3)), 'base')), 0) FROM unnest(births) b));
  IF p.married AND f ? 'MARRY' THEN
    SELECT * INTO o, room FROM insa_year_end_take(o, room, 'spcd_6_damt', insa_year_end_amount(f -> 'MARRY' -> 0, 'base'));
  END IF;
  -- The pension savings, the retirement pension and the ISA transfer, at the rate of the pay's band.
  IF (n ->> 'ntxd_2_amt')::numeric + (n ->> 'taxd_11_reti_damt')::numeric + (n ->> 'taxd_11_isa_amt')::numeric > 0 THEN
    rate := insa_year_end_amount(insa_year_end_band(f, 'PENS_ACCT', pay, ARRAY[1, 2]), 'rate');
    r := insa_year_end_figure(f, 'PENS_ACCT', 4);
    v := least((n ->> 'ntxd_2_amt')::numeric, CASE WHEN r ->> 'from' IS NOT NULL AND pay > (r ->> 'from')::numeric
      THEN insa_year_end_amount(r, 'limit') ELSE insa_year_end_amount(insa_year_end_figure(f, 'PENS_ACCT', 3), 'limit') END);
    w := least((n ->> 'taxd_11_reti_damt')::numeric,
               greatest(0, insa_year_end_amount(insa_year_end_figure(f, 'PENS_ACCT', 5), 'limit') - v));
    o := o || jsonb_build_object('taxd_11_pras_damt', v);
    SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_11_pras_ldamt', insa_year_end_pct(v, rate));
    SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_11_reti_ldamt', insa_year_end_pct(w, rate));
    IF (n ->> 'taxd_11_isa_amt')::numeric > 0 THEN
      r := insa_year_end_figure(f, 'ISA', 1);
      v := least(insa_year_end_pct((n ->> 'taxd_11_isa_amt')::numeric, insa_year_end_amount(r, 'rate')),
                 insa_year_end_amount(r, 'limit'));
      o := o || jsonb_build_object('taxd_11_isa_damt', v);
      SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_11_isa_ldamt', insa_year_end_pct(v, rate));
    END IF;
  END IF;
  IF itemized THEN
    -- Insurance, general and for the disabled, each within its limit at its rate.
    v := (n ->> 'spcd_1_gins_1_amt')::numeric + (n ->> 'spcd_1_gins_2_amt')::numeric;
    w := (n ->> 'spcd_1_gins_obs_amt')::numeric;
    IF v + w > 0 THEN
      r := insa_year_end_figure(f, 'INS', 1);
      g := insa_year_end_figure(f, 'INS', 2);
      v := least(v, insa_year_end_amount(r, 'limit'));
      w := least(w, insa_year_end_amount(g, 'limit'));
      o := o || jsonb_build_object('spcd_1_gins_damt', v, 'spcd_1_gins_obs_damt', w);
      SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_12_gins_ldamt', insa_year_end_pct(v, insa_year_end_amount(r, 'rate')));
      SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_12_gins_obs_ldamt', insa_year_end_pct(w, insa_year_end_amount(g, 'rate')));
      o := o || jsonb_build_object('taxd_12_gins_damt', o -> 'taxd_12_gins_ldamt', 'taxd_12_gins_obs_damt', o -> 'taxd_12_gins_obs_ldamt',
                                   'taxd_12_gins_tot_damt', (o ->> 'taxd_12_gins_ldamt')::numeric + (o ->> 'taxd_12_gins_obs_ldamt')::numeric);
    END IF;
    -- Medical: the ordinary spending above the threshold within its limit; the threshold's
    -- shortfall taken from the uncapped, the premature-birth and the infertility spending in turn.
    v := greatest(0, (n ->> 'spcd_2_norm_amt')::numeric - (n ->> 'spcd_6_medi_insu_amt')::numeric);
    parts := ARRAY[(n ->> 'spcd_2_old_amt')::numeric + (n ->> 'spcd_2_obs_amt')::numeric,
                   (n ->> 'spcd_6_prebaby_amt')::numeric, (n ->> 'spcd_6_nobaby_amt')::numeric];
    IF v + parts[1] + parts[2] + parts[3] > 0 THEN
      lim := insa_year_end_pct(pay, insa_year_end_amount(insa_year_end_figure(f, 'MED', 1), 'rate'));
      r := insa_year_end_figure(f, 'MED', 2);
      o := o || jsonb_build_object('spcd_2_dlmt_amt', lim);
      shortfall := greatest(0, lim - v);
      v := least(greatest(0, v - lim), insa_year_end_amount(r, 'limit'));
      FOR i IN 1 .. 3 LOOP
        w := least(shortfall, parts[i]);
        parts[i] := parts[i] - w;
        shortfall := shortfall - w;
      END LOOP;
      o := o || jsonb_build_object('spcd_2_damt', v + parts[1] + parts[2] + parts[3], 'taxd_13_medi_damt', v + parts[1],
                                   'taxd_13_medi_obs_damt', parts[2] + parts[3]);
      SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_13_medi_ldamt', insa_year_end_pct(v + parts[1], insa_year_end_amount(r, 'rate')));
      SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_13_medi_obs_ldamt',
        insa_year_end_pct(parts[2], insa_year_end_amount(insa_year_end_figure(f, 'MED', 4), 'rate'))
        + insa_year_end_pct(parts[3], insa_year_end_amount(insa_year_end_figure(f, 'MED', 5), 'rate')));
    END IF;
    -- Education: each person's amount within the cap of his kind.
    o := o || jsonb_build_object('spcd_3_damt', p.education, 'taxd_14_educ_damt', p.education);
    SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_14_educ_ldamt',
      insa_year_end_pct(p.education, (f #>> '{QH020MS,spco_rate}')::numeric));
  END IF;
  -- Donations: the political funds and the hometown donations in both routes, on the income less
  -- those taken before.
  v := (n ->> 'spcd_5_poli_amt')::numeric;
  IF v > 0 THEN
    v := least(v, base);
    base := base - v;
    o := o || jsonb_build_object('spcd_5_poli_damt', v, 'taxd_16_1_dtrg_amt', v);
    SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_16_1_damt', insa_year_end_banded(f, 'POLI', v));
  END IF;
  v := (n ->> 'spcd_5_town_amt')::numeric;
  IF v > 0 AND f ? 'TOWN' THEN
    lim := insa_year_end_amount(f -> 'TOWN' -> -1, 'limit');
    v := least(v, CASE WHEN lim > 0 THEN lim ELSE base END, base);
    base := base - v;
    o := o || jsonb_build_object('spcd_5_town_damt', v, 'taxd_16_7_dtrg_amt', v);
    SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_16_7_damt', insa_year_end_banded(f, 'TOWN', v));
  END IF;
  IF itemized THEN
    -- The statutory, the employee-ownership, the non-religious and the religious donations (with
    -- the amounts carried over within the carry-over years), each within what the income leaves.
    kinds := ARRAY[insa_year_end_donated(n, f, yr, 'spcd_5_all', 'spcd_5_all_old_amt') + (n ->> 'spcd_5_know_1_amt')::numeric,
                   (n ->> 'spcd_5_know_4_amt')::numeric,
                   insa_year_end_donated(n, f, yr, 'spcd_5_know_2', 'spcd_5_know_2_old_1_amt') + (n ->> 'spcd_5_know_3_amt')::numeric
                     + (d ->> 'spcd_5_trun_amt')::numeric,
                   insa_year_end_donated(n, f, yr, 'spcd_5_know_2_1', 'spcd_5_know_2_1_old_1_amt')];
    IF kinds[1] + kinds[2] + kinds[3] + kinds[4] > 0 THEN
      kinds[1] := least(kinds[1], base);
      base := base - kinds[1];
      -- The employee-ownership donations within their share of the income (DON_ESOP).
      IF kinds[2] <> 0 THEN
        kinds[2] := least(kinds[2], insa_year_end_pct(base, insa_year_end_amount(insa_year_end_figure(f, 'DON_ESOP', 1), 'rate')));
      END IF;
      base := base - kinds[2];
      r := insa_year_end_figure(f, 'DON', 4);
      g := insa_year_end_figure(f, 'DON', 5);
      lim := CASE WHEN kinds[4] > 0
        THEN insa_year_end_pct(base, insa_year_end_amount(g, 'rate'))
             + least(insa_year_end_pct(base, insa_year_end_amount(r, 'rate') - insa_year_end_amount(g, 'rate')), kinds[3])
        ELSE insa_year_end_pct(base, insa_year_end_amount(r, 'rate')) END;
      kinds[3] := least(kinds[3], lim);
      kinds[4] := least(kinds[4], lim - kinds[3]);
      o := o || jsonb_build_object('spcd_5_all_damt', kinds[1], 'taxd_16_2_dtrg_amt', kinds[1], 'taxd_16_4_dtrg_amt', kinds[2],
                                   'taxd_16_6_dtrg_amt', kinds[3], 'taxd_16_5_dtrg_amt', kinds[4], 'spcd_5_know_dlmt_amt', lim,
                                   'spcd_5_know_damt', kinds[3] + kinds[4]);
      -- The rates climb with the sum of every kind, in this order.
      FOR i IN 1 .. 4 LOOP
        total := total + kinds[i];
        credit := 0;
        FOR k IN 1 .. 3 LOOP
          r := insa_year_end_figure(f, 'DON', k);
          IF total > insa_year_end_amount(r, 'from') THEN
            credit := credit + insa_year_end_pct(least(total, CASE k WHEN 1 THEN insa_year_end_amount(r, 'to')
                WHEN 2 THEN insa_year_end_amount(insa_year_end_figure(f, 'DON', 3), 'from') ELSE total END)
              - insa_year_end_amount(r, 'from'), insa_year_end_amount(r, 'rate'));
          END IF;
        END LOOP;
        SELECT * INTO o, room FROM insa_year_end_take(o, room, (ARRAY['taxd_16_2_damt', 'taxd_16_4_damt', 'taxd_16_6_damt',
                                                                      'taxd_16_5_damt'])[i], credit - before);
        before := credit;
      END LOOP;
    END IF;
    v := COALESCE((o ->> 'spcd_5_poli_damt')::numeric, 0) + COALESCE((o ->> 'spcd_5_town_damt')::numeric, 0)
         + COALESCE((o ->> 'spcd_5_all_damt')::numeric, 0) + COALESCE((o ->> 'taxd_16_4_dtrg_amt')::numeric, 0)
         + COALESCE((o ->> 'spcd_5_know_damt')::numeric, 0);
    o := o || jsonb_build_object('spcd_5_damt', v, 'taxd_15_cont_damt', v, 'taxd_15_cont_ldamt',
      (SELECT COALESCE(SUM((o ->> c)::numeric), 0)
         FROM unnest(ARRAY['taxd_16_1_damt', 'taxd_16_7_damt', 'taxd_16_2_damt', 'taxd_16_4_damt', 'taxd_16_6_damt', 'taxd_16_5_damt']) c));
    -- The monthly rent within the limit of the pay's band, at its rate.
    v := (n ->> 'spcd_4_6_mont_amt')::numeric;
    IF v > 0 THEN
      r := insa_year_end_band(f, 'RENT', pay);
      IF r IS NOT NULL THEN
        v := least(v, insa_year_end_amount(r, 'limit'));
        o := o || jsonb_build_object('taxd_17_mont_dtrg_amt', v);
        SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_17_mont_amt', insa_year_end_pct(v, insa_year_end_amount(r, 'rate')));
      END IF;
    END IF;
  END IF;
  -- The interest of the housing loans of 1995 to 1997 at its rate (HOUS_CRD).
  IF (n ->> 'taxd_3_amt')::numeric <> 0 THEN
    SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_3_damt',
      insa_year_end_pct((n ->> 'taxd_3_amt')::numeric, insa_year_end_amount(insa_year_end_figure(f, 'HOUS_CRD', 1), 'rate')));
  END IF;
  SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_5_damt', (n ->> 'taxd_5_amt')::numeric);
  SELECT * INTO o, room FROM insa_year_end_take(o, room, 'taxd_7_damt', (n ->> 'taxd_7_amt')::numeric);
  IF NOT itemized THEN
    SELECT * INTO o, room FROM insa_year_end_take(o, room, 'stnd_dtax', insa_year_end_amount(insa_year_end_figure(f, 'STND', 1), 'base'));
  END IF;
  -- Every credit, the political and hometown ones counted apart on the standard route.
  RETURN o || jsonb_build_object('taxd_tot_amt', (SELECT COALESCE(SUM((o ->> c)::numeric), 0) FROM unnest(ARRAY[
    'taxd_1_damt', 'taxd_6_damt', 'taxd_22_fam_bon_damt', 'spcd_6_damt', 'taxd_11_pras_ldamt', 'taxd_11_reti_ldamt',
    'taxd_11_isa_ldamt', 'taxd_12_gins_tot_damt', 'taxd_13_medi_ldamt', 'taxd_13_medi_obs_ldamt', 'taxd_14_educ_ldamt',
    'taxd_15_cont_ldamt', 'taxd_17_mont_amt', 'taxd_3_damt', 'taxd_5_damt', 'taxd_7_damt', 'stnd_dtax']
    || CASE WHEN itemized THEN ARRAY[]::text[] ELSE ARRAY['taxd_16_1_damt', 'taxd_16_7_damt'] END) c));
END
$$;

-- The columns of a year-end settlement that the server reckons as its calculation does
-- (insa_year_end_deductions, insa_year_end_credits): the incomes beside this employer's pay, the
-- deductions, the tax base and the tax, the reductions and the credits (lower case without
-- 'ycal_'; the pay, the taxes withheld and the tax decided are insa_year_end_result_mismatch's).
-- Those the calculation of no year fills - the child rearing and few dependants' deductions, the
-- credit of the children of six and under - it reckons 0, as the calculation writes them.
CREATE OR REPLACE FUNCTION insa_year_end_reckoned() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY['wkin_1_tot_amt', 'wkin_2_tot_amt', 'wkin_9_tot_amt', 'ftax_forg_amt', 'ftax_night_amt', 'ftax_oth_amt',
               'incm_damt', 'hm1d_self_damt', 'hm1d_mate_damt', 'hm1d_fam_damt', 'hm2d_old70_damt', 'hm2d_old_damt',
               'hm2d_obs_damt', 'hm2d_one_damt', 'hm2d_womn_damt', 'hm2d_rear_damt', 'few_damt', 'pens_damt',
               'spcd_1_hins_amt', 'spcd_1_eins_amt', 'spcd_1_damt', 'spcd_4_1_1_damt', 'spcd_4_1_2_damt',
               'spcd_4_1_3_damt', 'spcd_4_1_damt', 'spcd_4_1_dtrg_amt', 'spcd_4_2_damt', 'spcd_4_2_2_damt',
               'spcd_4_2_dtrg_amt', 'spcd_4_3_1_damt', 'spcd_4_3_2_damt', 'spcd_4_3_3_damt', 'spcd_4_3_4_damt',
               'spcd_4_3_5_damt', 'spcd_4_15_1_i_refn_damt', 'spcd_4_15_2_i_refn_damt', 'spcd_4_15_3_i_refn_damt',
               'spcd_4_15_4_i_refn_damt', 'spcd_4_3_dtrg_amt', 'spcd_4_damt', 'spcd_4_dtrg_amt', 'spcd_tot_amt',
               'rslt_incm_amt', 'ntxd_1_damt', 'ntxd_3_damt', 'ntxd_4_damt', 'ntxd_5_damt', 'ntxd_6_damt', 'ntxd_7_damt',
               'ntxd_8_damt', 'ntxd_10_damt', 'ntxd_11_damt', 'ntxd_tot_amt', 'tot_lim_amt', 'incm_tax_stnd_amt',
               'tax_amt', 'spcd_5_trun_amt',
               'taxr_1_damt', 'taxr_2_damt', 'taxr_tot_amt', 'taxd_1_damt', 'taxd_21_rear_cnt', 'taxd_21_rear_damt',
               'taxd_6_damt',
               'taxd_22_fam_bon_cnt', 'taxd_22_fam_bon_damt', 'spcd_6_damt', 'taxd_11_pras_damt', 'taxd_11_pras_ldamt',
               'taxd_11_reti_ldamt', 'taxd_11_isa_damt', 'taxd_11_isa_ldamt', 'spcd_1_gins_damt', 'spcd_1_gins_obs_damt',
               'taxd_12_gins_damt', 'taxd_12_gins_ldamt', 'taxd_12_gins_obs_damt', 'taxd_12_gins_obs_ldamt',
               'taxd_12_gins_tot_damt', 'spcd_2_dlmt_amt', 'spcd_2_damt', 'spcd_2_obs_damt', 'taxd_13_medi_damt',
               'taxd_13_medi_ldamt', 'taxd_13_medi_obs_damt', 'taxd_13_medi_obs_ldamt', 'spcd_3_damt', 'taxd_14_educ_damt',
               'taxd_14_educ_ldamt', 'spcd_5_poli_damt', 'taxd_16_1_dtrg_amt', 'taxd_16_1_damt', 'spcd_5_town_damt',
               'taxd_16_7_dtrg_amt', 'taxd_16_7_damt', 'spcd_5_all_damt', 'taxd_16_2_dtrg_amt', 'taxd_16_2_damt',
               'taxd_16_4_dtrg_amt', 'taxd_16_4_damt', 'taxd_16_6_dtrg_amt', 'taxd_16_6_damt', 'taxd_16_5_dtrg_amt',
               'taxd_16_5_damt', 'spcd_5_know_dlmt_amt', 'spcd_5_know_damt', 'spcd_5_damt', 'taxd_15_cont_damt',
               'taxd_15_cont_ldamt', 'taxd_16_3_damt', 'taxd_17_mont_amt', 'taxd_17_mont_dtrg_amt', 'taxd_2_damt',
               'taxd_3_damt', 'taxd_4_damt', 'taxd_5_damt', 'taxd_7_damt', 'stnd_dtax', 'taxd_tot_amt']
$$;

-- The columns of a year-end settlement (QE020MS) that its calculation (QEI130, settleYearEnd)
-- writes, every one at each run (0 where nothing applies): those the server reckons
-- (insa_year_end_reckoned), this employer's pay, the gross and earned income, the tax decided, the
-- taxes withheld and the differences to pay or refund (with 'ycal_'). The marking statement changes
-- these, the management number and the flag, and nothing the calculation reads.
CREATE OR REPLACE FUNCTION insa_year_end_run_columns() RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY(SELECT 'ycal_' || k FROM unnest(insa_year_end_reckoned() || ARRAY['wkin_0_sal_amt', 'wkin_0_bon1_amt',
                 'wkin_0_bon2_amt', 'wkin_0_tot_amt', 'incm_tot_amt', 'incm_amt', 'tax_calc_amt',
                 'tax_calc_incm_amt', 'tax_calc_resd_amt', 'tax_calc_spc_amt', 'tax_paym_0_incm_amt',
                 'tax_paym_0_resd_amt', 'tax_paym_0_spc_amt', 'tax_paym_1_incm_amt', 'tax_paym_1_resd_amt',
                 'tax_paym_1_spc_amt', 'tax_rslt_incm_amt', 'tax_rslt_resd_amt', 'tax_rslt_spc_amt']) k)
$$;

-- Where the results of a year-end settlement marked calculated (`new_row`, as jsonb) differ from
-- what its calculation gives from the declaration it read (`old_row`, the row before the
-- calculation's write), the year's pay, previous employers and persons and the year's figures in
-- force on its last day, a description; NULL when they agree. As the calculation, the server
-- reckons both routes - itemized, and standard (a flat-rate foreign worker's has one) - and takes
-- the standard one only when its tax decided is lower: every column of insa_year_end_reckoned.
CREATE OR REPLACE FUNCTION insa_year_end_tax_mismatch(old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  f constant jsonb := insa_year_end_figures(old_row ->> 'ycal_year');
  route boolean;
  d jsonb;
  calc numeric;
  best jsonb;
  lowest numeric;
BEGIN
  FOREACH route IN ARRAY CASE WHEN old_row ->> 'ycal_forg_smpl_rate_yn' = 'Y' THEN ARRAY[true] ELSE ARRAY[true, false] END LOOP
    d := insa_year_end_deductions(old_row, f, route);
    IF d ? 'rslt_incm_amt' THEN
      d := d || insa_year_end_credits(old_row, d, f, route);
    END IF;
    calc := greatest(0, (d ->> 'tax_amt')::numeric - COALESCE((d ->> 'taxr_tot_amt')::numeric, 0)
                        - COALESCE((d ->> 'taxd_tot_amt')::numeric, 0));
    IF best IS NULL OR calc < lowest THEN
      best := d;
      lowest := calc;
    END IF;
  END LOOP;
  RETURN (SELECT string_agg(format('%s %s <> %s', upper('ycal_' || k), COALESCE((new_row ->> ('ycal_' || k))::numeric, 0),
                                   COALESCE((best ->> k)::numeric, 0)), ', ' ORDER BY i)
            FROM unnest(insa_year_end_reckoned()) WITH ORDINALITY x(k, i)
           WHERE COALESCE((new_row ->> ('ycal_' || k))::numeric, 0) <> COALESCE((best ->> k)::numeric, 0));
END
$$;

-- Whether a year-end settlement (a QE020MS row as jsonb) carries no management number or one of
-- its year drawn in the session's transaction from the year's counter (nextYearEndMngNo: the year
-- and a serial), never another's.
CREATE OR REPLACE FUNCTION insa_year_end_number_drawn(r jsonb) RETURNS boolean
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  n text := COALESCE(r ->> 'ycal_mng_no', '');
BEGIN
  RETURN n = '' OR (n ~ '^[0-9]{8}$' AND left(n, 4) = r ->> 'ycal_year'
                    AND insa_number_drawn('YCAL', left(n, 4), right(n, 4)::bigint));
END
$$;

-- The refusal of a keeper's change of a year-end settlement (QE020MS), NULL when it passes: the
-- calculated flag (YCAL_CALC_YN) as the screens set it - 'N' by the saves that change what the
-- calculation reads, 'Y' only by the calculation (QEI130), which updates a registered year with its
-- results (insa_year_end_results, none missing, agreeing between them and with its tax and credits:
-- insa_year_end_result_mismatch, insa_year_end_tax_mismatch) and leaves the declarations, the
-- type and the period as they were. Each keeper by his screens: the base data (QEI110, which writes the whole
-- row), the calculation and the pension accounts (QEI114) any column; the persons' card sums and
-- the self-service (QEI113, QEI180) the declarations alone, as an employee does (`declared` tells
-- the guard to judge the columns so); the filings and the half-year statement (QEI080, QEI160,
-- QGI230) none (the closing, QEI150, is insa_year_end_closing's). No row of a year with a closed
-- row is marked calculated.
CREATE OR REPLACE FUNCTION insa_year_end_keeper_refusal(old_row jsonb, new_row jsonb, OUT refusal text,
                                                        OUT declared boolean)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  calc text := new_row ->> 'ycal_calc_yn';
  c text;
BEGIN
  declared := NOT insa_session_holds(ARRAY['QEI110', 'QEI114', 'QEI130']);
  IF declared AND NOT insa_session_holds(ARRAY['QEI113', 'QEI180']) THEN
    refusal := format('연말정산 자료는 %s에서만 저장합니다 (QE020MS %s, %s)',
                      insa_program_names(ARRAY['QEI110', 'QEI113', 'QEI114', 'QEI130', 'QEI180']),
                      COALESCE(new_row, old_row) ->> 'emp_no', COALESCE(new_row, old_row) ->> 'ycal_year');
    RETURN;
  END IF;
  IF new_row IS NULL OR calc IS NOT DISTINCT FROM old_row ->> 'ycal_calc_yn' OR calc = 'N' THEN
    RETURN;
  END IF;
  -- A year whose file is made (a row of it closed) takes no calculation, as the calculation
  -- refuses it: a row registered into it stays uncalculated.
  IF calc = 'Y' AND EXISTS (SELECT 1 FROM QE020MS F WHERE F.YCAL_YEAR = new_row ->> 'ycal_year' AND F.YCAL_CLOSE_YN = 'Y') THEN
    refusal := format('파일생성이 완료되었으므로, 정산 할수 없습니다.(QE020MS %s, %s)', new_row ->> 'emp_no',
                      new_row ->> 'ycal_year');
    RETURN;
  END IF;
  IF calc = 'Y' AND old_row IS NOT NULL AND insa_session_holds(ARRAY['QEI130']) THEN
    -- The marking statement writes the run's columns alone: what the calculation read (the
    -- declaration, the type, the period) stays as it was in it. (The births' count of the child
    -- credit is declared and, from the persons, counted anew: a run column.)
    SELECT string_agg(upper(n.key), ', ' ORDER BY n.key) INTO c FROM jsonb_each(new_row) n
     WHERE n.value IS DISTINCT FROM old_row -> n.key
       AND n.key <> ALL (insa_year_end_run_columns() || ARRAY['ycal_mng_no', 'ycal_calc_yn', 'u_emp_no', 'u_date', 'u_ip']);
    -- The management number the run keeps, or draws for a row without one (nextYearEndMngNo).
    IF c IS NULL AND new_row ->> 'ycal_mng_no' IS DISTINCT FROM old_row ->> 'ycal_mng_no'
       AND (COALESCE(old_row ->> 'ycal_mng_no', '') <> '' OR NOT insa_year_end_number_drawn(new_row)) THEN
      c := 'YCAL_MNG_NO ' || COALESCE(new_row ->> 'ycal_mng_no', '없음');
    END IF;
    IF c IS NULL THEN
      SELECT string_agg(upper(k), ', ' ORDER BY k) INTO c FROM unnest(insa_year_end_results()) k
       WHERE new_row ->> k IS NULL;
      IF c IS NULL THEN
        c := COALESCE(insa_year_end_result_mismatch(new_row), insa_year_end_tax_mismatch(old_row, new_row));
        IF c IS NULL THEN
          RETURN;
        END IF;
        c := '계산과 맞지 않음: ' || c;
      ELSE
        c := '계산 결과 없음: ' || c;
      END IF;
    END IF;
  END IF;
  refusal := format('연말정산의 계산 여부는 %s의 정산에서만 Y로, 저장에서 N으로 바뀝니다 (QE020MS %s, %s%s)',
                    insa_program_names(ARRAY['QEI130']), new_row ->> 'emp_no', new_row ->> 'ycal_year',
                    COALESCE(': ' || c, ''));
END
$$;

-- The first disagreement between an employee's declared persons (a QE020MS row as jsonb) and his
-- persons of the basic deduction (QE023DT YCAL_BASI '1'), as the message by which the self-service
-- screen refuses the confirmation (SelfService declarationMismatch): the spouse (relation 3), the
-- parents (1, 2), the children (4, 5, 7), woman and single parent (his own row, relation 0), the
-- elderly and the disabled (their flags, any value but empty and '0'); siblings are not compared.
-- NULL when they agree or he has no such persons.
CREATE OR REPLACE FUNCTION insa_year_end_declaration_mismatch(r jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  p record;
BEGIN
  SELECT COUNT(*) AS persons, COALESCE(bool_or(D.YCAL_RERA = '3'), false) AS mate,
         COUNT(*) FILTER (WHERE D.YCAL_RERA IN ('1', '2')) AS parents,
         COUNT(*) FILTER (WHERE D.YCAL_RERA IN ('4', '5', '7')) AS children,
         COALESCE(bool_or(D.YCAL_RERA = '0' AND D.YCAL_WOMN_YN = '1'), false) AS woman,
         COALESCE(bool_or(D.YCAL_RERA = '0' AND D.YCAL_ONE_YN = '1'), false) AS single,
         COUNT(*) FILTER (WHERE COALESCE(D.YCAL_OLD_YN, '') NOT IN ('', '0')) AS elderly,
         COUNT(*) FILTER (WHERE COALESCE(D.YCAL_OBST, '') NOT IN ('', '0')) AS disabled
    INTO p FROM QE023DT D
   WHERE D.EMP_NO = r ->> 'emp_no' AND D.YCAL_YEAR = r ->> 'ycal_year' AND D.YCAL_BASI = '1';
  IF p.persons = 0 THEN
    RETURN NULL;
  END IF;
  RETURN CASE
    WHEN (COALESCE(r ->> 'ycal_hm1d_mate_yn', '') = 'Y') <> p.mate THEN '배우자 공제 여부를 확인해주시기 바랍니다.'
    WHEN COALESCE((r ->> 'ycal_hm1d_fam_60_cnt')::numeric, 0) <> p.parents THEN '직계존속 공제 인원을 확인해주시기 바랍니다.'
    WHEN COALESCE((r ->> 'ycal_hm1d_fam_20_cnt')::numeric, 0) <> p.children THEN '직계비속 공제 인원을 확인해주시기 바랍니다.'
    WHEN (COALESCE(r ->> 'ycal_hm2d_womn_yn', '') = 'Y') <> p.woman THEN '부녀자 공제 여부를 확인해주시기 바랍니다.'
    WHEN (COALESCE(r ->> 'ycal_hm2d_one_yn', '') = 'Y') <> p.single THEN '한부모 공제 여부를 확인해주시기 바랍니다.'
    WHEN COALESCE((r ->> 'ycal_hm2d_old70_cnt')::numeric, 0) <> p.elderly THEN '경로우대 공제 인원을 확인해주시기 바랍니다.'
    WHEN COALESCE((r ->> 'ycal_hm2d_obs_cnt')::numeric, 0) <> p.disabled THEN '장애 공제 인원을 확인해주시기 바랍니다.'
  END;
END
$$;

-- The confirmation of an employee's declaration (QE020MS YCAL_CHECK_DATE) is the self-service
-- screen's (QEI180, its button "소득공제 신고서확정"): it stamps a year-end row (YCAL_TYPE '1') not
-- yet confirmed, once, changing nothing else but the audit columns; a row is registered
-- unconfirmed, and a confirmed one keeps its stamp. A declaration that disagrees with its persons
-- is not confirmed, in the screen's words (insa_year_end_declaration_mismatch). The stamp is the
-- server's, whatever the statement gave: its clock as the screen writes it (the transaction's time,
-- 'YYYY-MM-DD HH24:MI:SS'). Returns the stamp the row takes; refuses every other change of the
-- column.
CREATE OR REPLACE FUNCTION insa_year_end_confirmation(old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  c text;
BEGIN
  SELECT string_agg(upper(n.key), ', ' ORDER BY n.key) INTO c FROM jsonb_each(new_row) n
   WHERE n.key NOT IN ('ycal_check_date', 'u_emp_no', 'u_date', 'u_ip') AND n.value IS DISTINCT FROM old_row -> n.key;
  IF old_row IS NULL OR old_row ->> 'ycal_check_date' IS NOT NULL OR new_row ->> 'ycal_check_date' IS NULL
     OR new_row ->> 'ycal_type' IS DISTINCT FROM '1' OR c IS NOT NULL OR NOT insa_session_holds(ARRAY['QEI180']) THEN
    RAISE EXCEPTION 'ORA-20983: 소득공제 신고서의 확정시간은 %의 신고서확정에서 한 번만 서버의 시각으로 기록됩니다 (QE020MS %, %)',
      insa_program_names(ARRAY['QEI180']), COALESCE(new_row, old_row) ->> 'emp_no',
      (COALESCE(new_row, old_row) ->> 'ycal_year') || COALESCE(': ' || c, '');
  END IF;
  c := insa_year_end_declaration_mismatch(new_row);
  IF c IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20983: % (QE020MS %, %)', c, new_row ->> 'emp_no', new_row ->> 'ycal_year';
  END IF;
  RETURN to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS');
END
$$;

-- The household counts of an employee's pay base (QD040MS) under the year-end columns the base
-- data screen's first save of his year copies them into (QEI110: children, siblings, parents,
-- disabled); an empty object without a pay base.
CREATE OR REPLACE FUNCTION insa_year_end_pay_base_counts(emp text) RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  counts jsonb;
BEGIN
  SELECT jsonb_build_object('ycal_hm1d_fam_20_cnt', P.PAY_HMND_CHLD_CNT, 'ycal_hm1d_fam_yo_cnt', P.PAY_HMND_BRTH_CNT,
                            'ycal_hm1d_fam_60_cnt', P.PAY_HMND_PRNT_CNT, 'ycal_hm2d_obs_cnt', P.PAY_HMND_OBS_CNT)
    INTO counts FROM QD040MS P WHERE P.EMP_NO = emp;
  RETURN COALESCE(counts, '{}'::jsonb);
END
$$;

-- An employee's own year-end settlement (QE020MS), beside its keepers (insa_year_end_keeper): his
-- self-service screens register the year and write his declarations (insa_year_end_declarations)
-- while it is open; every other column - the calculation's results, the calculated and closed
-- flags, the period, the management number - he leaves as it is, but for marking the year to be
-- calculated again (YCAL_CALC_YN 'N'). A year he registers starts uncalculated, open and with
-- empty results; a closed year is final. The confirmation's stamp is the server's, for him and its
-- keepers alike (insa_year_end_confirmation). A calculated year changes, for him and its keepers
-- alike, only as it is marked to be calculated again ('N') or by the calculation's mark 'Y'.
CREATE OR REPLACE FUNCTION insa_year_end_own_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  old_row jsonb := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
  new_row jsonb := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
  own text[] := insa_year_end_declarations() || ARRAY['u_emp_no', 'u_date', 'u_ip'];
  registered text[] := ARRAY['emp_no', 'ycal_year', 'ycal_mng_no', 'ycal_bgn_date', 'ycal_end_date'];
  kept record;
  c text;
  period_bgn text;
  period_end text;
BEGIN
  IF insa_session_emp_no() IS NULL OR insa_year_end_closing(old_row, new_row) THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  PERFORM insa_year_end_check_row(TG_TABLE_NAME, old_row);
  PERFORM insa_year_end_check_row(TG_TABLE_NAME, new_row);
  PERFORM insa_year_end_writer_check(TG_TABLE_NAME, COALESCE(new_row, old_row));
  PERFORM insa_year_end_negative_check(TG_TABLE_NAME, old_row, new_row, insa_year_end_declarations());
  -- The foreign workers' flat rate is a foreign worker's alone (the base data screen opens the box
  -- to no other), and a count is one digit, as the screens' edits take it: but that a changed
  -- row keeps a count as it stands, and a new one takes the household counts of the employee's
  -- pay base as they stand (the base data's first save copies them, insa_year_end_pay_base_counts).
  IF new_row ->> 'ycal_forg_smpl_rate_yn' = 'Y' AND old_row ->> 'ycal_forg_smpl_rate_yn' IS DISTINCT FROM 'Y'
     AND NOT EXISTS (SELECT 1 FROM QA010MS E WHERE E.EMP_NO = new_row ->> 'emp_no' AND E.EMP_CNTRY_IO_TYPE = 'O') THEN
    RAISE EXCEPTION 'ORA-20983: 외국인 단일세율은 외국인 근로자만 적용할 수 있습니다 (QE020MS %, %)',
      new_row ->> 'emp_no', new_row ->> 'ycal_year';
  END IF;
  SELECT string_agg(upper(n.key), ', ' ORDER BY n.key) INTO c FROM jsonb_each(new_row) n
   WHERE n.key = ANY (insa_year_end_declarations()) AND n.key LIKE '%\_cnt' AND jsonb_typeof(n.value) = 'number'
     AND (n.value #>> '{}')::numeric > 9
     AND n.value IS DISTINCT FROM COALESCE(old_row, insa_year_end_pay_base_counts(new_row ->> 'emp_no')) -> n.key;
  IF c IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산 자료의 인원은 한 자리 숫자(0~9)로 입력합니다 (QE020MS %, %: %)',
      new_row ->> 'emp_no', new_row ->> 'ycal_year', c;
  END IF;
  IF new_row IS NOT NULL AND new_row ->> 'ycal_check_date' IS DISTINCT FROM old_row ->> 'ycal_check_date' THEN
    NEW.ycal_check_date := insa_year_end_confirmation(old_row, new_row);
    new_row := to_jsonb(NEW);
  END IF;
  -- A calculated year stays calculated only as it is: a save that changes it marks it to be
  -- calculated again ('N'), and the calculation writes its results only as it marks it 'Y'.
  IF old_row ->> 'ycal_calc_yn' = 'Y' AND new_row ->> 'ycal_calc_yn' = 'Y' THEN
    SELECT string_agg(upper(n.key), ', ' ORDER BY n.key) INTO c FROM jsonb_each(new_row) n
     WHERE n.key NOT IN ('ycal_check_date', 'u_emp_no', 'u_date', 'u_ip') AND n.value IS DISTINCT FROM old_row -> n.key;
    IF c IS NOT NULL THEN
      RAISE EXCEPTION 'ORA-20983: 정산된 연말정산 자료를 고치는 저장은 정산 여부를 N으로 돌립니다 (QE020MS %, %: %)',
        new_row ->> 'emp_no', new_row ->> 'ycal_year', c;
    END IF;
  END IF;
  -- A registered year keeps its management number and its period, whoever saves it: a year
  -- without a number takes one only as drawn here from the year's counter (the calculation's).
  IF TG_OP = 'UPDATE' AND (COALESCE(NEW.YCAL_BGN_DATE, '') <> COALESCE(OLD.YCAL_BGN_DATE, '')
                           OR COALESCE(NEW.YCAL_END_DATE, '') <> COALESCE(OLD.YCAL_END_DATE, '')
                           OR NEW.YCAL_MNG_NO IS DISTINCT FROM OLD.YCAL_MNG_NO
                              AND (COALESCE(OLD.YCAL_MNG_NO, '') <> '' OR NOT insa_year_end_number_drawn(new_row))) THEN
    RAISE EXCEPTION 'ORA-20983: 등록된 연말정산의 관리번호와 귀속기간은 바뀌지 않습니다 (QE020MS %, %: YCAL_MNG_NO %, % ~ %)',
      NEW.EMP_NO, NEW.YCAL_YEAR, COALESCE(NEW.YCAL_MNG_NO, '없음'), NEW.YCAL_BGN_DATE, NEW.YCAL_END_DATE;
  END IF;
  IF insa_year_end_keeper(TG_TABLE_NAME) THEN
    kept := insa_year_end_keeper_refusal(old_row, new_row);
    IF kept.refusal IS NOT NULL THEN
      RAISE EXCEPTION 'ORA-20983: %', kept.refusal;
    END IF;
    -- Marked calculated from the rows beside it as they stand now (insa_year_end_rows_judged).
    IF new_row ->> 'ycal_calc_yn' = 'Y' AND old_row ->> 'ycal_calc_yn' IS DISTINCT FROM 'Y'
       AND insa_own_note('insa_year_end_rows_touched') THEN
      DELETE FROM pg_temp.insa_year_end_rows_touched t
       WHERE t.stamp = pg_current_xact_id()::text AND t.emp = NEW.EMP_NO AND t.year = NEW.YCAL_YEAR;
    END IF;
    IF NOT kept.declared THEN
      RETURN COALESCE(NEW, OLD);
    END IF;
  END IF;
  IF TG_OP = 'INSERT' THEN
    SELECT string_agg(upper(n.key), ', ' ORDER BY n.key) INTO c FROM jsonb_each_text(new_row) n
     WHERE n.key <> ALL (own || registered) AND n.value IS NOT NULL AND n.value NOT IN ('', '0', 'N');
  ELSIF TG_OP = 'UPDATE' THEN
    SELECT string_agg(upper(o.key), ', ' ORDER BY o.key) INTO c
      FROM jsonb_each(old_row) o JOIN jsonb_each(new_row) n USING (key)
     WHERE o.key <> ALL (own) AND o.value IS DISTINCT FROM n.value
       AND NOT (o.key = 'ycal_calc_yn' AND n.value = '"N"'::jsonb);
  END IF;
  IF c IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산의 계산 결과와 마감은 인사부서의 연말정산 화면에서만 저장합니다 (QE020MS: %)', c;
  END IF;
  -- The registration gives the year a number of its own drawn from the year's counter, or none
  -- (the base data's), and the attribution period of his service in the year (attributionStart,
  -- attributionEnd): from his service's start, or the year's first day, to his leaving day, or
  -- the year's last.
  IF TG_OP = 'INSERT' THEN
    SELECT CASE WHEN left(E.EMP_WORK_BGN_DATE, 4) = NEW.YCAL_YEAR THEN E.EMP_WORK_BGN_DATE ELSE NEW.YCAL_YEAR || '-01-01' END,
           CASE WHEN left(E.EMP_RET_DATE, 4) = NEW.YCAL_YEAR THEN E.EMP_RET_DATE ELSE NEW.YCAL_YEAR || '-12-31' END
      INTO period_bgn, period_end FROM QA010MS E WHERE E.EMP_NO = NEW.EMP_NO;
    IF NOT insa_year_end_number_drawn(new_row) OR NEW.YCAL_BGN_DATE IS DISTINCT FROM period_bgn
       OR NEW.YCAL_END_DATE IS DISTINCT FROM period_end THEN
      RAISE EXCEPTION 'ORA-20983: 연말정산 등록의 관리번호는 그 해의 새 번호로 부여되고 귀속기간은 %년의 근무기간(% ~ %)입니다 (QE020MS %: YCAL_MNG_NO %, % ~ %)',
        NEW.YCAL_YEAR, period_bgn, period_end, NEW.EMP_NO, COALESCE(NEW.YCAL_MNG_NO, '없음'), NEW.YCAL_BGN_DATE,
        NEW.YCAL_END_DATE;
    END IF;
  END IF;
  RETURN COALESCE(NEW, OLD);
END
$$;

-- Notes a user's change of rows of a year-end settlement that go with the year's results (the old
-- and the new row, as jsonb): pg_temp.insa_year_end_rows_touched keeps the transaction's stamp, the
-- employee and the year, judged when the transaction ends (insa_year_end_rows_judged), the
-- calculation's mark of the year taking the note back (insa_year_end_own_guard). Refused where the
-- notes cannot be the owner's; nothing for the server's own sessions. A user notes only rows he may
-- write, his own or, keeping a year-end table, anyone's (as insa_year_end_check_row refuses them):
-- the judge's refusal would tell him of another's year whether it stands calculated.
CREATE OR REPLACE FUNCTION insa_year_end_rows_noted(old_row jsonb, new_row jsonb) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  r jsonb;
BEGIN
  IF me IS NULL THEN
    RETURN;
  END IF;
  IF NOT insa_note_due('insa_year_end_rows_touched', 'insa_year_end_rows_judged') THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산 자료를 확인할 수 없어 저장하지 않습니다(pg_temp.insa_year_end_rows_touched)';
  END IF;
  FOREACH r IN ARRAY ARRAY[old_row, new_row] LOOP
    IF r IS NOT NULL AND r ->> 'emp_no' IS DISTINCT FROM me
       AND NOT EXISTS (SELECT 1 FROM unnest(insa_year_end_tables()) t WHERE insa_year_end_keeper(t)) THEN
      RAISE EXCEPTION 'ORA-20983: 다른 사원(%)의 연말정산 자료는 인사부서의 연말정산 화면에서만 저장합니다 (QE020MS)',
        r ->> 'emp_no';
    END IF;
    IF r IS NOT NULL THEN
      INSERT INTO pg_temp.insa_year_end_rows_touched VALUES (pg_current_xact_id()::text, r ->> 'emp_no', r ->> 'ycal_year');
    END IF;
  END LOOP;
END
$$;

-- The rows the year-end screens keep beside the year (insa_year_end_tables but the year and its
-- monthly pay): an employee's own, while his year is open (insa_year_end_check_row). What the
-- calculation and the filings read of them goes with the year's results: a user's change of them
-- is noted and judged when the transaction ends (insa_year_end_rows_noted).
CREATE OR REPLACE FUNCTION insa_year_end_rows_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_year_end_check_row(TG_TABLE_NAME, CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END);
  PERFORM insa_year_end_check_row(TG_TABLE_NAME, CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END);
  PERFORM insa_year_end_writer_check(TG_TABLE_NAME, to_jsonb(COALESCE(NEW, OLD)));
  PERFORM insa_year_end_negative_check(TG_TABLE_NAME, CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
                                       CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END);
  PERFORM insa_year_end_rows_noted(CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
                                   CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END);
  RETURN COALESCE(NEW, OLD);
END
$$;

-- When a user's transaction (its stamp xact) that wrote rows beside a year ends: a year whose rows
-- it changed and that stands calculated ('Y') was calculated after the change, from them; a save
-- of them marks it to be calculated again ('N'), as the base data's save does (the line screens,
-- the persons' card sums, the pension accounts), or removes it with them. The note is emptied.
CREATE OR REPLACE FUNCTION insa_year_end_rows_judged(xact text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  emp text;
  year text;
BEGIN
  SELECT M.EMP_NO, M.YCAL_YEAR INTO emp, year
    FROM (SELECT DISTINCT t.emp, t.year FROM pg_temp.insa_year_end_rows_touched t WHERE t.stamp = xact) k
    JOIN QE020MS M ON M.EMP_NO = k.emp AND M.YCAL_YEAR = k.year
   WHERE M.YCAL_CALC_YN = 'Y'
   ORDER BY M.EMP_NO, M.YCAL_YEAR LIMIT 1;
  DELETE FROM pg_temp.insa_year_end_rows_touched t WHERE t.stamp = xact;
  IF emp IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20983: 정산된 연말정산 자료를 고치는 저장은 정산 여부를 N으로 돌립니다 (QE020MS %, %)',
      emp, year;
  END IF;
END
$$;

-- The monthly pay of an employee's year-end settlement (QE021DT) is taken from payroll: beside its
-- keepers (insa_year_end_keeper) no user adds or changes a month; the base data's first save and
-- the self-service registration make them through insa_year_end_pay_months, which runs as the
-- tables' owner. A user removes his own months of an open year, and only with his year
-- (insa_year_end_months_removed). The year's income and taxes withheld go with its results: a
-- user's change of a month is noted and judged as the rows beside the year are
-- (insa_year_end_rows_noted). (Not a security definer: the owner's own writes are told by
-- current_user.)
CREATE OR REPLACE FUNCTION insa_year_end_months_guard() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF current_user = insa_table_owner(TG_RELID) THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  PERFORM insa_year_end_check_row(TG_TABLE_NAME, CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END);
  PERFORM insa_year_end_writer_check(TG_TABLE_NAME, to_jsonb(COALESCE(NEW, OLD)));
  IF insa_year_end_keeper(TG_TABLE_NAME) THEN
    PERFORM insa_year_end_check_row(TG_TABLE_NAME, CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END);
    PERFORM insa_year_end_rows_noted(CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
                                     CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END);
    RETURN COALESCE(NEW, OLD);
  END IF;
  IF TG_OP = 'DELETE' THEN
    PERFORM insa_year_end_rows_noted(to_jsonb(OLD), NULL);
    RETURN OLD;
  END IF;
  RAISE EXCEPTION 'ORA-20983: 연말정산의 월별 급여는 급여에서 가져오며 인사부서의 월별급여 화면(QEI120)에서만 고칩니다 (QE021DT %, %)',
    NEW.EMP_NO, NEW.YCAL_PAY_YM;
END
$$;

-- At the end of the transaction: a month that a user who keeps no settlement removed went with
-- its year (the base data's delete removes the months first, then the year).
CREATE OR REPLACE FUNCTION insa_year_end_months_removed() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF NOT insa_year_end_keeper(TG_TABLE_NAME)
     AND EXISTS (SELECT 1 FROM QE020MS WHERE EMP_NO = OLD.EMP_NO AND YCAL_YEAR = OLD.YCAL_YEAR) THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산의 월별 급여는 그 해의 연말정산과 함께만 지웁니다 (QE021DT %, %)',
      OLD.EMP_NO, OLD.YCAL_PAY_YM;
  END IF;
  RETURN NULL;
END
$$;

-- At the end of the transaction: a year that a user who keeps no month registered (added, or moved
-- to another employee or year) stands with the months its registration makes from payroll
-- (insa_year_end_pay_months, which the base data's first save and the self-service registration
-- call after the year's insert): a year of an open settlement has months unless payroll has none
-- for it. (Its months then go only with it: insa_year_end_months_removed.)
CREATE OR REPLACE FUNCTION insa_year_end_registered_months() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NULL OR insa_year_end_keeper('qe021dt') THEN
    RETURN NULL;
  END IF;
  IF EXISTS (SELECT 1 FROM QE020MS M WHERE M.EMP_NO = NEW.EMP_NO AND M.YCAL_YEAR = NEW.YCAL_YEAR
                AND COALESCE(M.YCAL_CLOSE_YN, 'N') <> 'Y')
     AND NOT EXISTS (SELECT 1 FROM QE021DT D WHERE D.EMP_NO = NEW.EMP_NO AND D.YCAL_YEAR = NEW.YCAL_YEAR)
     AND EXISTS (SELECT 1 FROM QD111DT L JOIN QD020MS I ON I.ALLW_CODE = L.ALLW_CODE
                  WHERE L.EMP_NO = NEW.EMP_NO AND substr(L.PAY_YM, 1, 4) = NEW.YCAL_YEAR AND length(L.PAY_CODE) = 2
                    AND L.PAY_CODE < '70') THEN
    RAISE EXCEPTION 'ORA-20983: 연말정산은 급여에서 가져온 그 해의 월별 급여와 함께 등록합니다 (QE020MS %, %)',
      NEW.EMP_NO, NEW.YCAL_YEAR;
  END IF;
  RETURN NULL;
END
$$;

-- Who may have the server make the rows a year's registration takes from payroll (the monthly pay
-- rows, the pay deduction lines): the user himself or a keeper of the year-end table the rows go
-- to (insa_year_end_keeper), holding a screen that registers a year (the base data QEI110, the
-- self-service QEI180). Refuses any other caller in the words of the rows asked for: those of
-- another employee (others), those of the registration (own), and what the server does with
-- them (verb), under the table they are read from or made in (shown).
CREATE OR REPLACE FUNCTION insa_year_end_registration_caller(emp text, year text, keeper_table text, shown text,
                                                             others text, own text, verb text) RETURNS void
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
BEGIN
  IF emp IS DISTINCT FROM me AND NOT insa_year_end_keeper(keeper_table) THEN
    RAISE EXCEPTION 'ORA-20983: 다른 사원(%)의 %는 인사부서에서만 % (%)', emp, others, verb, shown;
  END IF;
  IF me IS NOT NULL AND NOT insa_session_holds(ARRAY['QEI110', 'QEI180']) THEN
    RAISE EXCEPTION 'ORA-20983: %는 %의 저장에서만 % (% %, %)', own, insa_program_names(ARRAY['QEI110', 'QEI180']), verb,
      shown, emp, year;
  END IF;
END
$$;

-- Makes the monthly pay rows (QE021DT) of an employee's year-end settlement of a year from payroll
-- as the base data's first save does on every engine (procs/settlement MonthlyPayFromPayroll): one
-- row per pay month of the year with allowance lines of a pay run (a two-character pay code below
-- '70'), the taxable pay split into salary and the bonus items 'C004', 'B044', 'B045', the
-- tax-exempt items, and the deductions of those runs: income tax 'A011' (also the table tax),
-- local tax 'A012', pension 'B02…', health 'B01…' and employment insurance 'A02…', union dues
-- 'C001'. Only while the year is registered (QE020MS), open and without a month; for the user
-- himself or by a keeper (insa_year_end_keeper), holding a screen that makes them (the base data
-- QEI110, the self-service QEI180), and beside the keepers in the year's input period
-- (insa_year_end_check_row). A calculated year is marked to be calculated again with them
-- (insa_year_end_rows_noted). Returns the number of months made.
CREATE OR REPLACE FUNCTION insa_year_end_pay_months(emp text, year text, u_emp_no text, u_date text, u_ip text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  n integer;
BEGIN
  PERFORM insa_year_end_registration_caller(emp, year, 'qe021dt', 'QE021DT', '연말정산 월별 급여', '연말정산의 월별 급여',
                                            '만듭니다');
  PERFORM insa_year_end_check_row('qe021dt', jsonb_build_object('emp_no', emp, 'ycal_year', year));
  IF NOT EXISTS (SELECT 1 FROM QE020MS M WHERE M.EMP_NO = emp AND M.YCAL_YEAR = year
                    AND COALESCE(M.YCAL_CLOSE_YN, 'N') <> 'Y')
     OR EXISTS (SELECT 1 FROM QE021DT M WHERE M.EMP_NO = emp AND M.YCAL_YEAR = year) THEN
    RETURN 0;
  END IF;
  INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_BON1_AMT, YCAL_BON2_AMT, YCAL_TAX_AMT,
                       YCAL_TAX_DAMT, YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT, YCAL_TAX_SPC_AMT, YCAL_NPNS_AMT,
                       YCAL_HINS_AMT, YCAL_EINS_AMT, YCAL_UNIN_AMT, YCAL_FTAX_FORG_AMT, YCAL_FTAX_NIGHT_AMT,
                       YCAL_FTAX_OTH_AMT, YCAL_FTAX_OTH_NAME, U_EMP_NO, U_DATE, U_IP)
  SELECT emp, year, A.PAY_YM, A.SAL, A.BON1, 0, D.TAX, 0, D.TAX, D.RESD, 0, D.NPNS, D.HINS, D.EINS, D.UNIN, 0, 0,
         A.FTAX, NULL, COALESCE(me, u_emp_no), u_date, u_ip
    FROM (SELECT L.PAY_YM,
                 COALESCE(SUM(L.ALLW_AMT) FILTER (WHERE I.ALLW_FTAX_YN = 'N'
                                                   AND L.ALLW_CODE NOT IN ('C004', 'B044', 'B045')), 0) SAL,
                 COALESCE(SUM(L.ALLW_AMT) FILTER (WHERE I.ALLW_FTAX_YN = 'N'
                                                   AND L.ALLW_CODE IN ('C004', 'B044', 'B045')), 0) BON1,
                 COALESCE(SUM(L.ALLW_AMT) FILTER (WHERE I.ALLW_FTAX_YN = 'Y'), 0) FTAX
            FROM QD111DT L JOIN QD020MS I ON I.ALLW_CODE = L.ALLW_CODE
           WHERE L.EMP_NO = emp AND substr(L.PAY_YM, 1, 4) = year AND length(L.PAY_CODE) = 2 AND L.PAY_CODE < '70'
           GROUP BY L.PAY_YM) A
   CROSS JOIN LATERAL
         (SELECT COALESCE(SUM(X.DEDU_AMT) FILTER (WHERE X.DEDU_CODE = 'A011'), 0) TAX,
                 COALESCE(SUM(X.DEDU_AMT) FILTER (WHERE X.DEDU_CODE = 'A012'), 0) RESD,
                 COALESCE(SUM(X.DEDU_AMT) FILTER (WHERE X.DEDU_CODE = 'C001'), 0) UNIN,
                 COALESCE(SUM(X.DEDU_AMT) FILTER (WHERE X.DEDU_CODE LIKE 'B02%'), 0) NPNS,
                 COALESCE(SUM(X.DEDU_AMT) FILTER (WHERE X.DEDU_CODE LIKE 'B01%'), 0) HINS,
                 COALESCE(SUM(X.DEDU_AMT) FILTER (WHERE X.DEDU_CODE LIKE 'A02%'), 0) EINS
            FROM QD112DT X
           WHERE X.EMP_NO = emp AND X.PAY_YM = A.PAY_YM AND length(X.PAY_CODE) = 2 AND X.PAY_CODE < '70') D
   ORDER BY A.PAY_YM;
  GET DIAGNOSTICS n = ROW_COUNT;
  -- Months made for a year go with its results as a user's change of them does.
  IF n > 0 THEN
    PERFORM insa_year_end_rows_noted(NULL, jsonb_build_object('emp_no', emp, 'ycal_year', year));
  END IF;
  RETURN n;
END
$$;

-- The deduction lines (QD112DT) of an employee's pay months of a year, from which the base data's
-- first save and the self-service registration take his year's insurance premiums and union dues
-- (procs/settlement YearSatellites): his own role reads his pay lines only after his pay password
-- (insa_session_pay_unlocked), which those screens do not ask. For the user himself or a keeper
-- (insa_year_end_keeper), holding a screen that registers a year (the base data QEI110, the
-- self-service QEI180), as insa_year_end_pay_months.
CREATE OR REPLACE FUNCTION insa_year_end_deduction_lines(emp text, year text)
RETURNS TABLE (emp_no text, pay_ym text, pay_code text, dedu_code text, dedu_amt numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_year_end_registration_caller(emp, year, 'qe023dt', 'QD112DT', '급여 공제', '연말정산의 보험료와 조합비',
                                            '가져옵니다');
  RETURN QUERY
    SELECT X.EMP_NO::text, X.PAY_YM::text, X.PAY_CODE::text, X.DEDU_CODE::text, X.DEDU_AMT::numeric
      FROM QD112DT X WHERE X.EMP_NO = emp AND substr(X.PAY_YM, 1, 4) = year;
END
$$;

-- The settlement tables that are no employee's own: the banks (QE024DT), the filing's rows
-- (QE030MS), the year-end periods (QE050MS) and the simplified-service import (DATEMP), the tax,
-- insurance and withholding tables (QH020MS .. QH027MS). Beside HR and the roles that are no
-- user's, a user writes one only through a program of his rights that writes it, as it writes it:
-- table, programs. The periods screen (QEI170) keeps the periods and its import whole; the screens
-- that write the others are HR's. (The retirement settlements, QE010MS, go by the list of row
-- writers, insa_row_writes: each of their screens by its own columns.)
CREATE OR REPLACE FUNCTION insa_settlement_writes() RETURNS TABLE (table_name text, programs text[])
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qe024dt', '{}'::text[]), ('qe030ms', '{}'), ('qe050ms', '{QEI170}'),
         ('datemp', '{QEI170}'), ('qh020ms', '{}'), ('qh021ms', '{}'), ('qh022ms', '{}'), ('qh023ms', '{}'),
         ('qh024ms', '{}'), ('qh025ms', '{}'), ('qh026ms', '{}'), ('qh027ms', '{}')
$$;

-- What a user's change of the rate tables writes that the income-tax rate screen (QHI020) never
-- writes, as its refusal; NULL where the screen writes the change. Of the yearly statutory figures
-- (QH027MS) the screen keeps two codes, each by its own columns: the tiers above the simplified
-- withholding table (WTAX_TOP, numbered within their period, whose date moves with it) and the
-- minimum wages (MIN_WAGE, one row a date); the other codes, the limits, remarks and unconfirmed
-- marks are the installation's. A period (QH020MS) keeps its unconfirmed mark and insurance rate as
-- they were loaded (an empty one written back empty). A row keeps its code and number.
CREATE OR REPLACE FUNCTION insa_rate_screen_refusal(tbl text, old_row jsonb, new_row jsonb) RETURNS text
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
DECLARE
  code text := COALESCE(old_row, new_row) ->> 'parm_code';
  kept text[];
  c text;
BEGIN
  IF tbl = 'qh020ms' THEN
    kept := ARRAY['insu_rate', 'unconf_yn'];
  ELSIF tbl <> 'qh027ms' THEN
    RETURN NULL;
  ELSIF code IS NULL OR code NOT IN ('WTAX_TOP', 'MIN_WAGE')
        OR (new_row IS NOT NULL AND new_row ->> 'parm_code' IS DISTINCT FROM code) THEN
    RETURN format('QH027MS 의 %s 은(는) 소득세 세율 화면(QHI020)에서 저장하는 수치가 아닙니다',
                  COALESCE(new_row ->> 'parm_code', code));
  ELSE
    kept := ARRAY['limit_amt', 'parm_rem', 'unconf_yn']
            || CASE code WHEN 'MIN_WAGE' THEN ARRAY['amt_from', 'amt_to', 'rate'] ELSE '{}' END;
    IF old_row IS NOT NULL AND new_row IS NOT NULL THEN
      kept := kept || 'seq_no'::text;
    ELSIF old_row IS NULL AND code = 'MIN_WAGE' AND new_row ->> 'seq_no' IS DISTINCT FROM '1' THEN
      RETURN 'QH027MS 의 MIN_WAGE 는 적용시작일마다 한 행(SEQ_NO 1)입니다';
    END IF;
  END IF;
  IF new_row IS NULL THEN
    RETURN NULL;
  END IF;
  FOREACH c IN ARRAY kept LOOP
    IF COALESCE(new_row ->> c, '') <> COALESCE(old_row ->> c, '') THEN
      RETURN format('%s.%s 은(는) 소득세 세율 화면(QHI020)에서 저장하지 않습니다', upper(tbl), upper(c));
    END IF;
  END LOOP;
  RETURN NULL;
END
$$;

-- The guard of the tables of insa_settlement_writes.
CREATE OR REPLACE FUNCTION insa_settlement_guard() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
  refusal text;
BEGIN
  IF me IS NOT NULL THEN
    refusal := insa_rate_screen_refusal(TG_TABLE_NAME, CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END,
                                        CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END);
    IF refusal IS NOT NULL THEN
      RAISE EXCEPTION 'ORA-20981: %', refusal;
    END IF;
  END IF;
  IF insa_session_keeps(TG_TABLE_NAME)
     OR EXISTS (SELECT 1 FROM insa_settlement_writes() w
                 WHERE w.table_name = TG_TABLE_NAME AND w.programs && insa_rights_programs(me)) THEN
    RETURN COALESCE(NEW, OLD);
  END IF;
  RAISE EXCEPTION 'ORA-20981: %은(는) 인사부서에서만 사용이 가능한 화면에서만 저장합니다', upper(TG_TABLE_NAME);
END
$$;

-- The guards of the settlement tables, as insa_write_guards lists them.
CREATE OR REPLACE FUNCTION insa_settlement_guards() RETURNS TABLE (table_name text, guard text, args text)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT t, CASE t WHEN 'qe020ms' THEN 'insa_year_end_own_guard' WHEN 'qe021dt' THEN 'insa_year_end_months_guard'
                   ELSE 'insa_year_end_rows_guard' END, ''
    FROM unnest(insa_year_end_tables()) t
  UNION ALL
  SELECT w.table_name, 'insa_settlement_guard', '' FROM insa_settlement_writes() w
$$;

-- Names the writer of a row: on a user's write the server sets U_EMP_NO to the signed-in user and
-- U_DATE (U_SYS_DATE where the table keeps its time there: the member tables) to its clock as the
-- program writes it (Connection::serverNow: the transaction's time, 'YYYY-MM-DD HH24:MI:SS'), in
-- the zone of the server's rules, never the session's; U_IP stays as the workstation gave it, the
-- server having no address of the workstation it could trust. An update that changes nothing but
-- the audit columns changes nothing: the row keeps the writer and time it had. Where U_EMP_NO names
-- the row's owner (a table whose own rows are those a user wrote, insa_own_rows: the message
-- templates) it is set on insert and a change keeps it, the row staying its sender's. The trigger
-- (insa_apply_stamps) runs it only for the sessions of the users' roles, whose prefix is its first
-- argument ('owner' the second where U_EMP_NO names the owner, the time column the third), and
-- only where the row names another writer or time: the owner, the seeds and the server's own
-- sessions keep the values they write, and a run whose rows already carry its user and time meets
-- no call.
CREATE OR REPLACE FUNCTION insa_write_stamp() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  audit text[] := CASE WHEN TG_ARGV[1] = 'owner' THEN ARRAY['u_date', 'u_sys_date', 'u_ip']
                       ELSE ARRAY['u_emp_no', 'u_date', 'u_sys_date', 'u_ip'] END;
BEGIN
  IF TG_OP = 'UPDATE' AND to_jsonb(NEW) - audit = to_jsonb(OLD) - audit THEN
    RETURN OLD;
  END IF;
  IF TG_OP = 'INSERT' OR TG_ARGV[1] <> 'owner' THEN
    NEW.u_emp_no := substr(session_user, length(TG_ARGV[0]) + 1);
  END IF;
  IF TG_ARGV[2] = 'u_sys_date' THEN
    NEW.u_sys_date := to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS');
  ELSE
    NEW.u_date := to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS');
  END IF;
  RETURN NEW;
END
$$;

-- The tables whose rows name who entered them (INPUT_EMP_NO) and when (INPUT_DATE), and whether a
-- change of a row's content names its writer as the one who entered it: the day entry (QBI040)
-- does so as it saves a staff day; the labourers' day entry (QGI100) leaves a labourer's day the
-- one who entered it.
CREATE OR REPLACE FUNCTION insa_entry_tables() RETURNS TABLE (table_name text, reentered boolean)
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  VALUES ('qb040ms', true), ('qg100ms', false)
$$;

-- Names who entered a row of insa_entry_tables, as the stamp names its writer: on a user's insert
-- INPUT_EMP_NO is the signed-in user and INPUT_DATE the server's clock as the program writes it
-- (the transaction's time, 'YYYY-MM-DD HH24:MI:SS'); a change keeps INPUT_DATE, and INPUT_EMP_NO
-- too, but that on a table whose change of a day's content names its writer (the second argument
-- 'reentered') a change of anything beside the approvals and the audit names the user. Whatever
-- the statement gives them is overwritten, as the screens write them. The triggers
-- (insa_apply_stamps) run it for the sessions of the users' roles (whose prefix is the first
-- argument) where the row is not as it would make it; the owner's writes keep what they give.
CREATE OR REPLACE FUNCTION insa_entry_stamp() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  me text := substr(session_user, length(TG_ARGV[0]) + 1);
  beside constant text[] := '{team_appr_yn,bon_appr_yn,aff_appr_yn,fina_appr_yn,input_emp_no,input_date,u_emp_no,'
                             'u_date,u_ip}';
BEGIN
  IF TG_OP = 'INSERT' THEN
    NEW.input_emp_no := me;
    NEW.input_date := to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS');
    RETURN NEW;
  END IF;
  NEW.input_date := OLD.input_date;
  NEW.input_emp_no := CASE WHEN TG_ARGV[1] = 'reentered' AND to_jsonb(NEW) - beside <> to_jsonb(OLD) - beside THEN me
                           ELSE OLD.input_emp_no END;
  RETURN NEW;
END
$$;

-- The stamp the server gives a user's rows, for the conditions of the stamps' triggers alone: the
-- signed-in user (the session's role less the prefix p of the users' roles) and the server's clock
-- as the program writes it, the transaction's time in the zone of the server's rules
-- (insa_apply_write_rules gives every function that reads the clock that zone); NULL for a session
-- that is no user's (the owner, the seeds, the server's own) or whose user part is not an employee
-- number. Declared immutable, though it is not, so that a trigger's condition reads it once per
-- statement: the server simplifies the condition each time a statement first fires the trigger,
-- and a function without variable arguments is read then, where the session's user and clock and
-- the zone were read for every row before (0.4-0.6 s of a pay run's 500,000 lines, a tenth of its
-- writes). Both stay the same through a statement, and the clock through its transaction. No view,
-- rule, index or function's statement may use it: a plan kept beyond the statement would keep
-- the time it read.
CREATE OR REPLACE FUNCTION insa_write_stamp_of(p text) RETURNS text[]
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT ARRAY[substr(session_user::text, length(p) + 1), to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')]
   WHERE starts_with(session_user::text, p) AND substr(session_user::text, length(p) + 1) ~ '^[A-Za-z0-9]+$'
$$;

-- Names who let a lift-gate card through or not (BB020MS, the card screen QGI310) as the stamp
-- names a writer: on a user's write I_EMP_NO is the signed-in user, I_DATE the server's clock as
-- the program writes it (the transaction's time, 'YYYY-MM-DD HH24:MI:SS') and I_IP the address his
-- session came from (none over the server's own socket), whatever the statement gives them; an
-- update that changes nothing else keeps the row as it was. The trigger (insa_apply_stamps) runs
-- it for the sessions of the users' roles, whose prefix is its argument.
CREATE OR REPLACE FUNCTION insa_lift_gate_stamp() RETURNS trigger
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  stamp constant text[] := '{i_emp_no,i_date,i_ip}';
BEGIN
  IF TG_OP = 'UPDATE' AND to_jsonb(NEW) - stamp = to_jsonb(OLD) - stamp THEN
    RETURN OLD;
  END IF;
  NEW.i_emp_no := substr(session_user, length(TG_ARGV[0]) + 1);
  NEW.i_date := to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS');
  NEW.i_ip := host(inet_client_addr());
  RETURN NEW;
END
$$;

-- Puts insa_write_stamp on every table of the schema s with U_EMP_NO and U_DATE (or U_SYS_DATE) as
-- text (called with the guards after every migration). Its name sorts after every other trigger's,
-- so that the guards judge the row as the statement gave it. The condition compares the row with
-- the user's stamp read once per statement (insa_write_stamp_of): a row of the pay run, which
-- names its user and time already, costs two comparisons with constants.
CREATE OR REPLACE FUNCTION insa_apply_stamps(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p text := insa_role_prefix();
  stamp text;
  owner boolean;
  t record;
  d record;
BEGIN
  IF p IS NULL THEN
    RETURN;
  END IF;
  stamp := format('%I.insa_write_stamp_of(%L)', s, p);
  FOR t IN SELECT c.relname, min(a.attname) FILTER (WHERE a.attname <> 'u_emp_no') AS time_column
             FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
            WHERE c.relnamespace = s::regnamespace AND c.relkind IN ('r', 'p') AND NOT c.relispartition
              AND a.attname IN ('u_emp_no', 'u_date', 'u_sys_date') AND NOT a.attisdropped
              AND a.atttypid IN ('varchar'::regtype, 'text'::regtype)
              AND (a.attname = 'u_emp_no' OR a.atttypmod < 0 OR a.atttypmod - 4 >= 19)
            GROUP BY c.relname
           HAVING count(*) FILTER (WHERE a.attname = 'u_emp_no') = 1 AND count(*) FILTER (WHERE a.attname <> 'u_emp_no') = 1 LOOP
    owner := EXISTS (SELECT 1 FROM insa_table_rules() r WHERE r.table_name = t.relname AND r.others LIKE 'own%')
      AND insa_own_rows(format('%I.%I', s, t.relname)::regclass) LIKE 'U_EMP_NO %';
    PERFORM insa_put_trigger(s, 'insa_write_stamp', ARRAY[t.relname::text], 'BEFORE INSERT OR UPDATE', 'insa_write_stamp',
                             format('%L, %L, %L', p, CASE WHEN owner THEN 'owner' ELSE '' END, t.time_column),
                             format('%1$s IS NOT NULL AND (NEW.u_emp_no IS DISTINCT FROM (%1$s)[1]'
                                    ' OR NEW.%2$I IS DISTINCT FROM (%1$s)[2])', stamp, t.time_column));
  END LOOP;
  -- Who entered a day and when (insa_entry_stamp) on the tables of insa_entry_tables: one
  -- trigger for the inserts, one for the changes, their names sorting after the guard's
  -- (insa_write_rows) and before the stamp's, which thus finds a change of nothing but these
  -- columns a change of nothing.
  FOR d IN SELECT x.table_name, x.reentered FROM insa_entry_tables() x
            WHERE to_regclass(format('%I.%I', s, x.table_name)) IS NOT NULL LOOP
    PERFORM insa_put_trigger(s, 'insa_write_rows_entered', ARRAY[d.table_name], 'BEFORE INSERT', 'insa_entry_stamp',
                             quote_literal(p),
                             format('%1$s IS NOT NULL AND (NEW.input_emp_no IS DISTINCT FROM (%1$s)[1]'
                                    ' OR NEW.input_date IS DISTINCT FROM (%1$s)[2])', stamp));
    PERFORM insa_put_trigger(s, 'insa_write_rows_reentered', ARRAY[d.table_name], 'BEFORE UPDATE', 'insa_entry_stamp',
                             format('%L, %L', p, CASE WHEN d.reentered THEN 'reentered' ELSE '' END),
                             format('%s IS NOT NULL AND (NEW.input_date IS DISTINCT FROM OLD.input_date'
                                    ' OR NEW.input_emp_no IS DISTINCT FROM OLD.input_emp_no%s)', stamp,
                                    CASE WHEN d.reentered THEN format(' OR OLD.input_emp_no IS DISTINCT FROM (%s)[1]', stamp)
                                         ELSE '' END));
  END LOOP;
  -- Who let a lift-gate card through, when and from where (insa_lift_gate_stamp), after the guard.
  PERFORM insa_put_trigger(s, 'insa_write_stamp_gate', ARRAY['bb020ms'], 'BEFORE INSERT OR UPDATE', 'insa_lift_gate_stamp',
                           quote_literal(p), stamp || ' IS NOT NULL');
END
$$;
