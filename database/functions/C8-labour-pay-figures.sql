-- The figures of the labourers' and part-timers' pay on a shared server. No screen types an amount of
-- them: the labourers' pay (QG120MS) is written by its run (QGI120, runLabourPay in
-- database/procs/labour/pay/LabourPayRun.cpp), whose closing and cancellation change its closing
-- flag or remove the month; the part-time settlement (QK030MS) by its run (QKI030,
-- settlePartTimePay in database/procs/labour/pay/PartTimePay.cpp), whose closing and cancellation
-- change its closing flag or remove the pay date's rows. A user's insert carries what the run
-- computes, as far as the server computes it exactly; an update changes the closing flag alone.

-- A part-timer's days between two dates as the part-time settlement counts them
-- (partTimeDaySumsSql, database/procs/labour/pay/PartTimePay.cpp): the days with hours of any kind
-- and the sums of their hours, the extended and the night hours, 0 for none.
CREATE OR REPLACE FUNCTION insa_part_time_days(p_part text, p_from text, p_to text)
RETURNS TABLE (days numeric, hours numeric, ot numeric, ni numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN QUERY
  SELECT COALESCE(SUM(CASE WHEN COALESCE(W.WORK_TIME, 0) + COALESCE(W.WORK_OT_TIME, 0) + COALESCE(W.WORK_NI_TIME, 0) > 0
                           THEN 1 ELSE 0 END), 0)::numeric,
         COALESCE(SUM(COALESCE(W.WORK_TIME, 0)), 0), COALESCE(SUM(COALESCE(W.WORK_OT_TIME, 0)), 0),
         COALESCE(SUM(COALESCE(W.WORK_NI_TIME, 0)), 0)
    FROM QK021DT W WHERE W.PART_NO = p_part AND W.WORK_DATE >= p_from AND W.WORK_DATE <= p_to;
END
$$;

-- The part-time settlement of one contract period (QK020MS) on its pay date as settlePartTimePay
-- computes it, the row's figures as jsonb by column: its days and the sums of their hours
-- (insa_part_time_days), the hours paid at the hour wage and the premiums (LAB_PREM, premiumPay),
-- the allowances, the withholding of a day worker's pay (DailyTaxRules::read, dailyWorkerTax) and the
-- other deduction. NULL where the run settles no such row: no period of those dates paid on that
-- day, a period without days and without an allowance, a rate or figure the run finds missing.
-- Every amount is cut once from its exact value, as the run cuts it (div: towards zero).
CREATE OR REPLACE FUNCTION insa_part_time_pay(p_part text, p_from text, p_to text, p_day text)
RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  p record;
  d record;
  since text;
  extended numeric;
  night numeric;
  sixth numeric;
  exemption numeric;
  resident numeric;
  lowest numeric;
  credit numeric;
  small numeric;
  hour_pay numeric;
  work_pay numeric;
  ot_pay numeric;
  ni_pay numeric;
  total numeric;
  base numeric;
  income numeric := 0;
  resd numeric := 0;
  other numeric;
BEGIN
  SELECT * INTO p FROM QK020MS A
   WHERE A.PART_NO = p_part AND A.WORK_FROM_DATE = p_from AND A.WORK_TO_DATE = p_to AND A.PAY_DATE = p_day;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  SELECT * INTO d FROM insa_part_time_days(p_part, p_from, p_to);
  IF d.days = 0 AND COALESCE(p.work_traf_pay, 0) = 0 AND COALESCE(p.work_set_pay, 0) = 0 THEN
    RETURN NULL;
  END IF;
  -- The rates and figures in force on the pay date, each missing one a refusal of the run.
  IF NOT EXISTS (SELECT 1 FROM QH020MS WHERE FROM_DATE <= p_day AND COALESCE(TODA_DATE, '2100-01-01') >= p_day)
     OR NOT EXISTS (SELECT 1 FROM QH010MS WHERE FROM_DATE <= p_day AND COALESCE(TODA_DATE, '2100-01-01') >= p_day) THEN
    RETURN NULL;
  END IF;
  SELECT MAX(FROM_DATE) INTO since FROM QH027MS WHERE PARM_CODE = 'LAB_PREM' AND FROM_DATE <= p_day;
  SELECT MIN(RATE) FILTER (WHERE SEQ_NO = 1), MIN(RATE) FILTER (WHERE SEQ_NO = 2), MIN(RATE) FILTER (WHERE SEQ_NO = 3)
    INTO extended, night, sixth FROM QH027MS WHERE PARM_CODE = 'LAB_PREM' AND FROM_DATE = since;
  SELECT MAX(FROM_DATE) INTO since FROM QH027MS WHERE PARM_CODE = 'SMALL_TAX' AND FROM_DATE <= p_day;
  SELECT F.BASE_AMT INTO small FROM QH027MS F WHERE F.PARM_CODE = 'SMALL_TAX' AND F.FROM_DATE = since
   ORDER BY F.SEQ_NO LIMIT 1;
  SELECT H.EXCE_DAIL INTO exemption FROM QH020MS H
   WHERE H.FROM_DATE = (SELECT MAX(X.FROM_DATE) FROM QH020MS X WHERE X.FROM_DATE <= p_day AND X.EXCE_DAIL IS NOT NULL)
   LIMIT 1;
  SELECT H.RESD_RATE INTO resident FROM QH020MS H
   WHERE H.FROM_DATE = (SELECT MAX(X.FROM_DATE) FROM QH020MS X WHERE X.FROM_DATE <= p_day AND X.RESD_RATE IS NOT NULL)
   LIMIT 1;
  SELECT MAX(FROM_DATE) INTO since FROM QH022MS WHERE FROM_DATE <= p_day;
  SELECT B.TAX_RATE INTO lowest FROM QH022MS B
   WHERE B.FROM_DATE = since AND B.TAX_BASI_FROM = (SELECT MIN(X.TAX_BASI_FROM) FROM QH022MS X WHERE X.FROM_DATE = since)
   LIMIT 1;
  SELECT MAX(FROM_DATE) INTO since FROM QH023MS WHERE FROM_DATE <= p_day;
  SELECT B.TAX_RATE INTO credit FROM QH023MS B
   WHERE B.FROM_DATE = since AND B.TAX_CALC_FROM = (SELECT MIN(X.TAX_CALC_FROM) FROM QH023MS X WHERE X.FROM_DATE = since)
   LIMIT 1;
  IF extended IS NULL OR night IS NULL OR sixth IS NULL OR small IS NULL OR exemption IS NULL OR resident IS NULL
     OR lowest IS NULL OR credit IS NULL THEN
    RETURN NULL;
  END IF;
  -- premiumPay: trunc(hour wage x hours x per cent / 100), hours and per cent in ten-thousandths.
  hour_pay := COALESCE(p.work_time_pay, 0);
  work_pay := div(hour_pay * trunc(d.hours * 10000) * 1000000, 10000000000);
  ot_pay := div(hour_pay * trunc(d.ot * 10000) * trunc(extended * 10000), 10000000000);
  ni_pay := div(hour_pay * trunc(d.ni * 10000) * trunc(night * 10000), 10000000000);
  total := work_pay + ot_pay + ni_pay + COALESCE(p.work_traf_pay, 0) + COALESCE(p.work_set_pay, 0);
  -- dailyWorkerTax: trunc10(base x rate x (100 - credit) / 10,000), none under the small-amount
  -- limit; the resident tax trunc10(tax x its rate / 100).
  base := total - trunc(exemption) * d.days;
  IF base > 0 THEN
    income := div(div(base * trunc(lowest * 10000) * (1000000 - trunc(credit * 10000)), 1000000000000), 10) * 10;
    IF income < trunc(small) THEN
      income := 0;
    ELSE
      resd := div(div(income * trunc(resident * 10000), 1000000), 10) * 10;
    END IF;
  END IF;
  other := COALESCE(p.work_oth_pay, 0);
  RETURN jsonb_build_object('tot_work_day', d.days, 'work_pay', work_pay, 'ot_pay', ot_pay, 'ni_pay', ni_pay,
                            'traf_pay', COALESCE(p.work_traf_pay, 0), 'set_pay', COALESCE(p.work_set_pay, 0),
                            'tot_pay', total, 'tax_incm', income, 'tax_resd', resd, 'oth_dedu', other,
                            'tot_dedu_pay', income + resd + other, 'tot_real_pay', total - (income + resd + other));
END
$$;

-- The labourers' pay row (as jsonb) as its run sums it (LabourPayCalc::labourer,
-- database/procs/labour/pay/LabourPayCalc.cpp): the pay total (TOT_PAYM_AMOU) the sum of the pay
-- items, the net pay (PAYM_AMOU) the total less every deduction. The name of the first column off
-- that, NULL where there is none.
CREATE OR REPLACE FUNCTION insa_labour_pay_unsummed(r jsonb) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE
    WHEN (r ->> 'tot_paym_amou')::numeric IS DISTINCT FROM
         (SELECT sum(COALESCE((r ->> c)::numeric, 0))
            FROM unnest(ARRAY['tot_work_amou', 'tot_holi_amou', 'tot_ot_amou', 'tot_ni_amou', 'add_bonus_amou',
                              'educ_amou', 'paym_holi', 'day_holi_amou', 'year_amou', 'allw_amou', 'retr_paym',
                              'allw_add_amou', 'allw_food_amou', 'b050_amt']) c)
      THEN 'TOT_PAYM_AMOU'
    WHEN (r ->> 'paym_amou')::numeric IS DISTINCT FROM (r ->> 'tot_paym_amou')::numeric -
         (SELECT sum(COALESCE((r ->> c)::numeric, 0))
            FROM unnest(ARRAY['retr_unem', 'retr_annu', 'retr_medi', 'tax_unem', 'tax_annu', 'tax_medi', 'tax_incm',
                              'tax_resd', 'dedu_amou', 'equi_amou', 'dedu_add_amou', 'dedu_hair_amou']) c)
      THEN 'PAYM_AMOU'
  END
$$;

-- What a user writes of the labourers' pay (QG120MS) and the part-time settlement (QK030MS), row by
-- row: a new row open (its run's 'N') and with its run's figures (insa_labour_pay_unsummed,
-- insa_part_time_pay), an update of the closing flag alone, to 'Y' or 'N'. The roles that are no
-- user's pass.
CREATE OR REPLACE FUNCTION insa_labour_pay_figures() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  flag text := CASE TG_TABLE_NAME WHEN 'qg120ms' THEN 'pay_close_yn' ELSE 'close_yn' END;
  program text := CASE TG_TABLE_NAME WHEN 'qg120ms' THEN 'QGI120' ELSE 'QKI030' END;
  what text := CASE TG_TABLE_NAME WHEN 'qg120ms' THEN '노무자 급여' ELSE '파트타임 급여' END;
  old_row jsonb;
  new_row jsonb := to_jsonb(NEW);
  shown text := CASE TG_TABLE_NAME WHEN 'qg120ms' THEN concat_ws(' ', new_row ->> 'occu_mont', new_row ->> 'lab_no')
                 ELSE concat_ws(' ', new_row ->> 'pay_date', new_row ->> 'part_no', new_row ->> 'work_from_date') END;
  due jsonb;
  c text;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    old_row := to_jsonb(OLD);
    SELECT min(e.key) INTO c FROM jsonb_each(new_row) e
     WHERE e.key NOT IN ('u_emp_no', 'u_date', 'u_ip', flag) AND e.value IS DISTINCT FROM old_row -> e.key;
    IF c IS NOT NULL OR (new_row ->> flag IS DISTINCT FROM old_row ->> flag AND COALESCE(new_row ->> flag, '') NOT IN ('Y', 'N')) THEN
      RAISE EXCEPTION 'ORA-20985: %의 정산 결과(%)는 바꿀 수 없습니다. % 화면의 마감과 마감취소가 %만 Y, N으로 바꿉니다(%, %)',
        what, upper(COALESCE(c, flag)), insa_program_names(ARRAY[program]), upper(flag), shown, upper(TG_TABLE_NAME);
    END IF;
    RETURN NEW;
  END IF;
  IF new_row ->> flag IS DISTINCT FROM 'N' THEN
    RAISE EXCEPTION 'ORA-20985: %의 정산은 마감되지 않은(N) 자료로만 저장됩니다(%, %)', what, shown, upper(TG_TABLE_NAME);
  END IF;
  IF TG_TABLE_NAME = 'qg120ms' THEN
    c := insa_labour_pay_unsummed(new_row);
    IF c IS NOT NULL THEN
      RAISE EXCEPTION 'ORA-20985: 노무자 급여의 지급합계는 지급 항목의 합, 실지급액은 지급합계에서 공제 항목을 뺀 금액으로만 저장됩니다(%: %, QG120MS)',
        c, shown;
    END IF;
    RETURN NEW;
  END IF;
  due := insa_part_time_pay(new_row ->> 'part_no', new_row ->> 'work_from_date', new_row ->> 'work_to_date',
                            new_row ->> 'pay_date');
  IF due IS NULL THEN
    RAISE EXCEPTION 'ORA-20985: 정산일(%)에 % 화면이 정산할 계약기간이 아닙니다(%, QK030MS)', new_row ->> 'pay_date',
      insa_program_names(ARRAY[program]), shown;
  END IF;
  SELECT min(e.key) INTO c FROM jsonb_each(due) e WHERE (new_row ->> e.key)::numeric IS DISTINCT FROM (e.value #>> '{}')::numeric;
  IF c IS NOT NULL THEN
    RAISE EXCEPTION 'ORA-20985: 파트타임 급여는 % 화면의 정산이 계산한 금액으로만 저장됩니다(%: %, 정산 %; %, QK030MS)',
      insa_program_names(ARRAY[program]), upper(c), COALESCE(new_row ->> c, 'NULL'), due ->> c, shown;
  END IF;
  RETURN NEW;
END
$$;

-- Puts the figures' guard on the labourers' pay and the part-time settlement of the schema s, for
-- every role but the tables' owner, whose server functions pass (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_labour_pay_figures(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_pay_figures', ARRAY['qg120ms', 'qk030ms'], 'BEFORE INSERT OR UPDATE',
                           'insa_labour_pay_figures', owner_passes => true);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_part_time_pay(text, text, text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_part_time_days(text, text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labour_pay_figures() FROM PUBLIC', s);
END
$$;
