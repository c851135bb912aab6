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

-- The premiums' per cents in force on day p_day as both pay runs read them (LAB_PREM: 1 the
-- extended, 2 the night hours, 3 the sixth day of a week); each NULL where missing.
CREATE OR REPLACE FUNCTION insa_labour_premiums(p_day text, OUT extended numeric, OUT night numeric, OUT sixth numeric)
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  SELECT MIN(F.RATE) FILTER (WHERE F.SEQ_NO = 1), MIN(F.RATE) FILTER (WHERE F.SEQ_NO = 2),
         MIN(F.RATE) FILTER (WHERE F.SEQ_NO = 3)
    INTO extended, night, sixth FROM QH027MS F
   WHERE F.PARM_CODE = 'LAB_PREM'
     AND F.FROM_DATE = (SELECT MAX(X.FROM_DATE) FROM QH027MS X WHERE X.PARM_CODE = 'LAB_PREM' AND X.FROM_DATE <= p_day);
END
$$;

-- The withholding of a day worker's taxable pay of `days` days on the date p_day as both pay runs
-- reckon it (DailyTaxRules::read, dailyWorkerTax in database/procs/labour/pay/LabourPayRules.cpp):
-- {income tax, resident tax}, trunc10(base x lowest rate x (100 - credit) / 10,000) of the pay above
-- the daily exemption, none under the small-amount limit, the resident tax trunc10(tax x its rate /
-- 100). NULL where a rate or figure the runs need is missing on that date.
CREATE OR REPLACE FUNCTION insa_daily_worker_tax(taxable numeric, days numeric, p_day text) RETURNS numeric[]
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  since text;
  exemption numeric;
  resident numeric;
  lowest numeric;
  credit numeric;
  small numeric;
  base numeric;
  income numeric := 0;
  resd numeric := 0;
BEGIN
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
  IF small IS NULL OR exemption IS NULL OR resident IS NULL OR lowest IS NULL OR credit IS NULL THEN
    RETURN NULL;
  END IF;
  base := taxable - trunc(exemption) * days;
  IF base > 0 THEN
    income := div(div(base * trunc(lowest * 10000) * (1000000 - trunc(credit * 10000)), 1000000000000), 10) * 10;
    IF income < trunc(small) THEN
      income := 0;
    ELSE
      resd := div(div(income * trunc(resident * 10000), 1000000), 10) * 10;
    END IF;
  END IF;
  RETURN ARRAY[income, resd];
END
$$;

-- The part-time settlement of one contract period (QK020MS) on its pay date as settlePartTimePay
-- computes it, the row's figures as jsonb by column: its days and the sums of their hours
-- (insa_part_time_days), the hours paid at the hour wage and the premiums (LAB_PREM, premiumPay),
-- the allowances, the withholding of a day worker's pay (insa_daily_worker_tax) and the
-- other deduction. NULL where the run settles no such row: no period of those dates paid on that
-- day, a period without days and without an allowance, a rate or figure the run finds missing.
-- Every amount is cut once from its exact value, as the run cuts it (div: towards zero).
CREATE OR REPLACE FUNCTION insa_part_time_pay(p_part text, p_from text, p_to text, p_day text)
RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  p record;
  d record;
  extended numeric;
  night numeric;
  sixth numeric;
  hour_pay numeric;
  work_pay numeric;
  ot_pay numeric;
  ni_pay numeric;
  total numeric;
  tax numeric[];
  income numeric;
  resd numeric;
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
  SELECT lp.extended, lp.night, lp.sixth INTO extended, night, sixth FROM insa_labour_premiums(p_day) lp;
  IF extended IS NULL OR night IS NULL OR sixth IS NULL THEN
    RETURN NULL;
  END IF;
  -- premiumPay: trunc(hour wage x hours x per cent / 100), hours and per cent in ten-thousandths.
  hour_pay := COALESCE(p.work_time_pay, 0);
  work_pay := div(hour_pay * trunc(d.hours * 10000) * 1000000, 10000000000);
  ot_pay := div(hour_pay * trunc(d.ot * 10000) * trunc(extended * 10000), 10000000000);
  ni_pay := div(hour_pay * trunc(d.ni * 10000) * trunc(night * 10000), 10000000000);
  total := work_pay + ot_pay + ni_pay + COALESCE(p.work_traf_pay, 0) + COALESCE(p.work_set_pay, 0);
  tax := insa_daily_worker_tax(total, d.days, p_day);
  IF tax IS NULL THEN
    RETURN NULL;
  END IF;
  income := tax[1];
  resd := tax[2];
  other := COALESCE(p.work_oth_pay, 0);
  RETURN jsonb_build_object('tot_work_day', d.days, 'work_pay', work_pay, 'ot_pay', ot_pay, 'ni_pay', ni_pay,
                            'traf_pay', COALESCE(p.work_traf_pay, 0), 'set_pay', COALESCE(p.work_set_pay, 0),
                            'tot_pay', total, 'tax_incm', income, 'tax_resd', resd, 'oth_dedu', other,
                            'tot_dedu_pay', income + resd + other, 'tot_real_pay', total - (income + resd + other));
END
$$;

-- A labourer's sixth days of the weeks of a pay period (p_from .. p_to) as the run pays them
-- (sixDayWeekRange, labourSixDayWeeksSql in database/procs/attendance/SixDayWeeks.cpp): the weekly
-- periods (QB023MS) from the one holding the period's first day to the one holding its last day
-- when that is a Sunday, else the day a week before; over each, his days beyond five, a day of the
-- kinds '0', '2', '5', '6', '7' counting 1 and a half day ('4') 0.5. 0 where no weekly period holds
-- either day.
CREATE OR REPLACE FUNCTION insa_labour_sixth_days(p_lab text, p_from text, p_to text) RETURNS numeric
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  last_day date := to_date(p_to, 'YYYY-MM-DD');
  end_day text := to_char(CASE WHEN extract(isodow FROM last_day) = 7 THEN last_day ELSE last_day - 7 END, 'YYYY-MM-DD');
  add_bgn text;
  add_end text;
  n numeric;
BEGIN
  SELECT MAX(W.PLAN_FROM_DATE) INTO add_bgn FROM QB023MS W WHERE W.PLAN_FROM_DATE <= p_from AND W.PLAN_TO_DATE >= p_from;
  SELECT MAX(W.PLAN_TO_DATE) INTO add_end FROM QB023MS W WHERE W.PLAN_FROM_DATE <= end_day AND W.PLAN_TO_DATE >= end_day;
  IF COALESCE(add_bgn, '') = '' OR COALESCE(add_end, '') = '' THEN
    RETURN 0;
  END IF;
  SELECT SUM(CASE WHEN S.CNT > 5 THEN S.CNT - 5 ELSE 0 END) INTO n
    FROM (SELECT W.WORK_CAHSU,
                 SUM(CASE WHEN A.WORK_KIND IN ('0', '2', '5', '6', '7') THEN 1.0 WHEN A.WORK_KIND = '4' THEN 0.5 ELSE 0 END) AS CNT
            FROM QG100MS A JOIN QB023MS W ON A.LAB_DATE BETWEEN W.PLAN_FROM_DATE AND W.PLAN_TO_DATE
           WHERE A.LAB_NO = p_lab AND W.PLAN_FROM_DATE >= add_bgn AND W.PLAN_TO_DATE <= add_end
             AND A.WORK_KIND IN ('0', '1', '2', '4', '5', '6', '7')
           GROUP BY W.WORK_CAHSU) S;
  RETURN COALESCE(n, 0);
END
$$;

-- A labourer's remaining rest days at the end of the pay period p_from .. p_to of the month p_month
-- ('YYYYMM') as the labourers' holiday balance gives them to the run (TOT_R_HOLI of balanceSql,
-- database/procs/labour/attendance/HolidayBalance.cpp), at 0 or above: a rest day per six days
-- worked since his start (class '06' counting his paid rest as work; none for a daily contract),
-- less the rest used and the rest days the pay of the months before paid (QG120MS ACCU_HOLI), with
-- class '05''s day per thirty days and the public holidays of his contract less his exclusions.
-- 0 for a labourer the balance does not list: started on or before 2004-12-01 or after the period,
-- ended before it, without a department, without a day in the period or since his start.
CREATE OR REPLACE FUNCTION insa_labour_rest_left(p_lab text, p_month text, p_from text, p_to text) RETURNS numeric
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  l record;
  c record;
  ended text;
  pay_days numeric;
  earned numeric;
  monthly numeric := 0;
  paid numeric;
  public_days numeric;
  excluded numeric;
BEGIN
  SELECT * INTO l FROM QG010MS M
   WHERE M.LAB_NO = p_lab AND M.LAB_BGN_DATE > '2004-12-01' AND M.LAB_BGN_DATE <= p_to
     AND (COALESCE(M.LAB_END_DATE, '') = '' OR M.LAB_END_DATE >= p_from) AND COALESCE(M.DEPT_CODE, '') <> '';
  IF NOT FOUND OR NOT EXISTS (SELECT 1 FROM QG100MS R WHERE R.LAB_NO = p_lab AND R.LAB_DATE BETWEEN p_from AND p_to) THEN
    RETURN 0;
  END IF;
  ended := NULLIF(l.lab_end_date, '');
  SELECT COUNT(*) AS n,
         COALESCE(SUM(CASE WHEN R.WORK_KIND IN ('0', '5', '7') THEN 1 WHEN R.WORK_KIND = '4' THEN 0.5 ELSE 0 END), 0) AS worked,
         COALESCE(SUM(CASE WHEN R.WORK_KIND = '2' THEN 1 ELSE 0 END), 0) AS rested,
         COALESCE(SUM(CASE WHEN R.WORK_KIND = '1' THEN 1 WHEN R.WORK_KIND = '4' THEN 0.5 ELSE 0 END), 0) AS used
    INTO c FROM QG100MS R
   WHERE R.LAB_NO = p_lab AND R.LAB_DATE >= l.lab_bgn_date AND R.LAB_DATE <= p_to AND COALESCE(R.WORK_KIND, '') <> '3';
  IF c.n = 0 THEN
    RETURN 0;
  END IF;
  -- Whole half days divided as integers, as the balance divides them.
  pay_days := CASE WHEN l.lab_clas = '06' THEN c.worked + c.rested ELSE c.worked END;
  earned := CASE WHEN l.cont_type = '2' THEN 0 ELSE div(round(2 * pay_days), 12) END;
  IF l.lab_clas = '05' THEN
    monthly := div(round(2 * (pay_days + c.used)), 60);
  END IF;
  SELECT COALESCE(SUM(COALESCE(Q.ACCU_HOLI, 0)), 0) INTO paid FROM QG120MS Q WHERE Q.LAB_NO = p_lab AND Q.OCCU_MONT < p_month;
  SELECT COUNT(*) INTO public_days FROM QG100TS T
   WHERE T.LAB_DATE >= l.lab_bgn_date AND T.LAB_DATE <= p_to AND (ended IS NULL OR T.LAB_DATE <= ended);
  SELECT COUNT(*) INTO excluded FROM QG100HS H
   WHERE H.LAB_NO = p_lab AND H.NON_HOLI_DATE >= l.lab_bgn_date AND H.NON_HOLI_DATE <= COALESCE(ended, p_to);
  RETURN greatest(0, earned - c.used - paid + monthly + CASE WHEN public_days = 0 THEN 0 ELSE public_days - excluded END);
END
$$;

-- A labourer's pay of the month as its run computes it (runLabourPay and LabourPayCalc::labourer,
-- database/procs/labour/pay/LabourPayRun.cpp, LabourPayCalc.cpp), for the row r (jsonb by column)
-- of his number LAB_NO, the month OCCU_MONT and the pay date PAY_DATE (the tax date; none: the
-- period's end): the figures of every column the run writes but the closing flag, from what the run
-- reads - his attendance and approved overtime in his contract's part of the period (the 16th of the
-- month before to the 15th), his wage row at the period's end, his training, the month's inputs
-- (QG121DT, QG122DT, QG124DT, QG125DT, QG120DT) and standing allowances (QG123DT, the items of the
-- information values 82 to 85), a leaver's unreturned equipment, the premiums, insurance bands and
-- withholding in force; the sixth days of the weeks (insa_labour_sixth_days) where the wage row
-- pays them (ADD_AMOU_YN 'Y') and a leaver's remaining rest days (insa_labour_rest_left) where he
-- is neither a day worker nor excluded from rest. NULL where the run settles no such row: no
-- labourer, no wage row, a rate, band or figure it finds missing.
CREATE OR REPLACE FUNCTION insa_labour_pay_due(r jsonb) RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  lab text := r ->> 'lab_no';
  month text := r ->> 'occu_mont';
  first date;
  period_start text;
  period_end text;
  tax_day text;
  m record;
  w record;
  a record;
  i record;
  items text[];
  period_from text;
  unem numeric;
  extended numeric;
  night numeric;
  sixth numeric;
  cap numeric;
  wage numeric;
  hour_wage numeric;
  training numeric := 0;
  e_ot numeric;
  n_ot numeric;
  sixth_days numeric := 0;
  rest_days numeric := 0;
  weekly numeric := 0;
  leave_days numeric := 0;
  salon numeric := 0;
  equipment numeric := 0;
  back_unem numeric := 0;
  back_annu numeric := 0;
  back_medi numeric := 0;
  back_pay numeric := 0;
  additional numeric := 0;
  meal numeric := 0;
  suspension numeric := 0;
  allowances numeric := 0;
  gross numeric;
  taxable numeric;
  pension numeric := 0;
  health numeric := 0;
  employment numeric := 0;
  tax numeric[];
  figures jsonb;
BEGIN
  IF month IS NULL OR month !~ '^[0-9]{4}(0[1-9]|1[0-2])$' THEN
    RETURN NULL;
  END IF;
  first := to_date(month || '01', 'YYYYMMDD');
  period_start := to_char(first - interval '1 month' + interval '15 days', 'YYYY-MM-DD');
  period_end := to_char(first + interval '14 days', 'YYYY-MM-DD');
  tax_day := CASE WHEN insa_day_format_ok('day', r ->> 'pay_date') THEN r ->> 'pay_date' ELSE period_end END;
  SELECT * INTO m FROM QG010MS WHERE LAB_NO = lab;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  SELECT * INTO w FROM QG060MS G
   WHERE G.LAB_NO = lab AND G.STAN_DATE = (SELECT MAX(X.STAN_DATE) FROM QG060MS X WHERE X.LAB_NO = lab AND X.STAN_DATE <= period_end);
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  wage := COALESCE(w.day_cost, 0);
  hour_wage := COALESCE(w.time_cost, 0);

  -- The rates: the insurance period of the period's end, its bands and employment rate; the
  -- premiums of the period's end; the meal's tax-free cap; the withholding of the tax date.
  SELECT P.FROM_DATE, P.UNEM_RATE INTO period_from, unem FROM QH010MS P
   WHERE P.FROM_DATE <= period_end AND COALESCE(P.TODA_DATE, '2100-01-01') >= period_end ORDER BY P.FROM_DATE DESC LIMIT 1;
  IF period_from IS NULL
     OR NOT EXISTS (SELECT 1 FROM QH010MS WHERE FROM_DATE <= tax_day AND COALESCE(TODA_DATE, '2100-01-01') >= tax_day) THEN
    RETURN NULL;
  END IF;
  SELECT lp.extended, lp.night, lp.sixth INTO extended, night, sixth FROM insa_labour_premiums(period_end) lp;
  IF extended IS NULL OR night IS NULL OR sixth IS NULL THEN
    RETURN NULL;
  END IF;
  IF m.npns_yn = '0' THEN
    SELECT COALESCE(B.PENS_AMOU, 0) INTO pension FROM QH012MS B
     WHERE B.FROM_DATE = period_from AND trim(COALESCE(w.annu_grad, '')) ~ '^[+-]?[0-9]+$'
       AND B.CLAS_GRAD = trim(w.annu_grad)::numeric;
    IF NOT FOUND THEN
      RETURN NULL;
    END IF;
  END IF;
  IF m.medi_yn = '0' AND w.medi_tayn = '0' THEN
    SELECT COALESCE(B.PENS_AMOU, 0) INTO health FROM QH011MS B
     WHERE B.FROM_DATE = period_from AND trim(COALESCE(w.medi_grad, '')) ~ '^[+-]?[0-9]+$'
       AND B.CLAS_GRAD = trim(w.medi_grad)::numeric;
    IF NOT FOUND THEN
      RETURN NULL;
    END IF;
  END IF;
  SELECT array_agg(COALESCE(NULLIF(trim((SELECT MAX(J.INFO_VALUE) FROM QJ050MS J WHERE J.INFO_CODE = c.code)), ''),
                            c.fallback) ORDER BY c.code)
    INTO items FROM (VALUES ('82', 'Z011'), ('83', 'Z012'), ('84', 'B011'), ('85', 'B050')) c(code, fallback);
  SELECT trunc(D.ALLW_FTAX_LIMIT) INTO cap FROM QD020MS D WHERE D.ALLW_CODE = items[3] LIMIT 1;

  -- Attendance and approved overtime in his contract's part of the period.
  SELECT COALESCE(SUM(CASE WHEN L.WORK_KIND IN ('0', '5', '7') THEN 1.0 WHEN L.WORK_KIND = '4' THEN 0.5 ELSE 0 END), 0)
           AS work_days,
         COALESCE(SUM(CASE WHEN L.WORK_KIND IN ('2', '6') THEN 1 ELSE 0 END), 0) AS rest,
         COALESCE(SUM(CASE WHEN L.WORK_KIND IN ('0', '2', '4', '5', '6', '7') THEN 1 ELSE 0 END), 0) AS tax_days,
         COALESCE(SUM(CASE WHEN L.WORK_KIND = '9' THEN 1 ELSE 0 END), 0) AS susp
    INTO a FROM QG100MS L
   WHERE L.LAB_NO = lab AND L.LAB_DATE BETWEEN period_start AND period_end AND L.LAB_DATE >= m.lab_bgn_date
     AND (m.lab_end_date IS NULL OR L.LAB_DATE <= m.lab_end_date);
  SELECT COALESCE(SUM(COALESCE(L.DAY_E_OT, 0)), 0), COALESCE(SUM(COALESCE(L.DAY_N_OT, 0)), 0) INTO e_ot, n_ot
    FROM QG106MS L
   WHERE L.LAB_NO = lab AND L.AFF_APPR_YN = 'Y' AND L.LAB_DATE BETWEEN period_start AND period_end
     AND L.LAB_DATE >= m.lab_bgn_date AND (m.lab_end_date IS NULL OR L.LAB_DATE <= m.lab_end_date);
  IF m.educ_date IS NOT NULL AND m.educ_date <> '' AND m.educ_date >= greatest(period_start, m.lab_bgn_date)
     AND m.educ_date <= least(period_end, COALESCE(NULLIF(m.lab_end_date, ''), period_end)) THEN
    training := COALESCE(m.educ_term, 0);
  END IF;
  IF w.add_amou_yn = 'Y' THEN
    sixth_days := insa_labour_sixth_days(lab, period_start, period_end);
  END IF;

  -- The month's inputs and the allowances in force, each paid once.
  SELECT COALESCE(SUM(COALESCE(X.RETR_PAYM, 0)), 0) AS retr_paym, COALESCE(SUM(COALESCE(X.ALLW_AMOU, 0)), 0) AS allw,
         COALESCE(SUM(COALESCE(X.DEDU_AMOU, 0)), 0) AS dedu, COALESCE(SUM(COALESCE(X.ALLW_ADD_AMOU, 0)), 0) AS allw_add,
         COALESCE(SUM(COALESCE(X.DEDU_ADD_AMOU, 0)), 0) AS dedu_add
    INTO i FROM QG121DT X WHERE X.LAB_NO = lab AND X.OCCU_MONT = month;
  back_pay := i.retr_paym;
  allowances := i.allw;
  additional := i.allw_add;
  SELECT back_pay + COALESCE(SUM(X.PALW_AMOU) FILTER (WHERE X.ALLW_CODE = items[1]), 0),
         additional + COALESCE(SUM(X.PALW_AMOU) FILTER (WHERE X.ALLW_CODE = items[2] AND X.ALLW_CODE <> items[1]), 0),
         COALESCE(SUM(X.PALW_AMOU) FILTER (WHERE X.ALLW_CODE = items[3] AND X.ALLW_CODE NOT IN (items[1], items[2])), 0),
         COALESCE(SUM(X.PALW_AMOU) FILTER (WHERE X.ALLW_CODE = items[4]
                                             AND X.ALLW_CODE NOT IN (items[1], items[2], items[3])), 0),
         allowances + COALESCE(SUM(X.PALW_AMOU) FILTER (WHERE X.ALLW_CODE IS NULL
                                                           OR X.ALLW_CODE NOT IN (items[1], items[2], items[3], items[4])), 0)
    INTO back_pay, additional, meal, suspension, allowances
    FROM (SELECT ALLW_CODE, trunc(COALESCE(PALW_AMOU, 0)) AS PALW_AMOU FROM QG123DT
           WHERE LAB_NO = lab AND PALW_BGN_MONT <= month AND (PALW_END_MONT IS NULL OR PALW_END_MONT >= month)) X;
  SELECT COALESCE(MAX(COALESCE(X.HAIR_PAYM, 0)), 0) INTO salon FROM QG124DT X WHERE X.LAB_NO = lab AND X.OCCU_MONT = month;
  SELECT COALESCE(MAX(COALESCE(X.RETR_UNEM, 0)), 0), COALESCE(MAX(COALESCE(X.RETR_ANNU, 0)), 0),
         COALESCE(MAX(COALESCE(X.RETR_MEDI, 0)), 0)
    INTO back_unem, back_annu, back_medi FROM QG120DT X WHERE X.LAB_NO = lab AND X.OCCU_MONT = month;
  SELECT COALESCE(MAX(COALESCE(X.DAY_HOLI_CNT, 0)), 0) INTO weekly FROM QG122DT X WHERE X.LAB_NO = lab AND X.OCCU_MONT = month;
  IF w.year_holi_yn IS DISTINCT FROM 'Y' THEN
    SELECT COALESCE(MAX(COALESCE(X.YEAR_HOLI_CNT, 0)), 0) INTO leave_days FROM QG125DT X
     WHERE X.LAB_NO = lab AND X.OCCU_MONT = month;
  END IF;

  -- A leaver of the period: his unreturned equipment (held at 0 or above) and his rest days.
  IF m.lab_end_date BETWEEN period_start AND period_end THEN
    SELECT greatest(0, trunc(COALESCE(SUM((COALESCE(P.PROV_CNT, 0) - COALESCE(P.RETU_CNT, 0)) * COALESCE(P.PROV_PRIC, 0)), 0)))
      INTO equipment FROM QG014DT P WHERE P.LAB_NO = lab AND COALESCE(TRIM(P.RETU_DATE), '') = '';
    IF m.cont_type IS DISTINCT FROM '2' AND w.accu_holi_yn IS DISTINCT FROM 'Y' THEN
      rest_days := insa_labour_rest_left(lab, month, period_start, period_end);
    END IF;
  END IF;

  -- The pay: days x the day wage, the premiums (trunc(wage x hours x per cent / 100), hours and per
  -- cent in ten-thousandths), the inputs; the deductions on the pay less the tax-free meal.
  figures := jsonb_build_object(
    'tot_work_day', a.work_days, 'tot_holi_day', a.rest, 'tot_ot_time', e_ot, 'tot_ni_time', n_ot,
    'tot_work_amou', trunc(a.work_days * wage), 'tot_holi_amou', trunc(a.rest * wage),
    'tot_ot_amou', div(hour_wage * trunc(e_ot * 10000) * trunc(extended * 10000), 10000000000),
    'tot_ni_amou', div(hour_wage * trunc(n_ot * 10000) * trunc(night * 10000), 10000000000),
    'add_bonus_day', sixth_days, 'add_bonus_amou', div(wage * trunc(sixth_days * 10000) * trunc(sixth * 10000), 10000000000),
    'educ_day', training, 'educ_amou', trunc(training * wage), 'accu_holi', rest_days, 'paym_holi', trunc(rest_days * wage),
    'day_holi_cnt', weekly, 'day_holi_amou', trunc(weekly * wage), 'year_holi', leave_days, 'year_amou', trunc(leave_days * wage),
    'allw_amou', allowances, 'retr_paym', back_pay, 'allw_add_amou', additional, 'allw_food_amou', meal,
    'b050_cnt', a.susp, 'b050_amt', suspension);
  SELECT sum((figures ->> c)::numeric) INTO gross
    FROM unnest(ARRAY['tot_work_amou', 'tot_holi_amou', 'tot_ot_amou', 'tot_ni_amou', 'add_bonus_amou', 'educ_amou',
                      'paym_holi', 'day_holi_amou', 'year_amou', 'allw_amou', 'retr_paym', 'allw_add_amou',
                      'allw_food_amou', 'b050_amt']) c;
  taxable := gross - CASE WHEN cap IS NULL THEN meal ELSE least(greatest(meal, 0), cap) END;
  IF m.eins_yn = '0' THEN
    employment := div(div(taxable * trunc(COALESCE(unem, 0) * 10000), 1000000), 10) * 10;
  END IF;
  tax := insa_daily_worker_tax(taxable, CASE WHEN a.tax_days = 0 AND taxable > 0 THEN 1 ELSE a.tax_days END, tax_day);
  IF tax IS NULL THEN
    RETURN NULL;
  END IF;
  figures := figures || jsonb_build_object(
    'tot_paym_amou', gross, 'tax_unem', employment, 'tax_annu', pension, 'tax_medi', health, 'tax_incm', tax[1],
    'tax_resd', tax[2], 'retr_unem', back_unem, 'retr_annu', back_annu, 'retr_medi', back_medi, 'dedu_amou', i.dedu,
    'dedu_add_amou', i.dedu_add, 'dedu_hair_amou', salon, 'equi_amou', equipment,
    'paym_amou', gross - (back_unem + back_annu + back_medi + employment + pension + health + tax[1] + tax[2] + i.dedu
                          + equipment + i.dedu_add + salon));
  RETURN figures;
END
$$;

-- The columns of the labourer's pay row r (jsonb by column) off what the run computes for it
-- (insa_labour_pay_due), each with the row's value and the run's, as "COLUMN: value, 정산 due" in
-- column order; NULL where every column agrees, '' where the run settles no such row.
CREATE OR REPLACE FUNCTION insa_labour_pay_mismatch(r jsonb) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  due jsonb := insa_labour_pay_due(r);
BEGIN
  IF due IS NULL THEN
    RETURN '';
  END IF;
  RETURN (SELECT string_agg(format('%s: %s, 정산 %s', upper(e.key), COALESCE(r ->> e.key, 'NULL'), e.value #>> '{}'), '; '
                            ORDER BY e.key)
            FROM jsonb_each(due) e WHERE (r ->> e.key)::numeric IS DISTINCT FROM (e.value #>> '{}')::numeric);
END
$$;

-- What a user writes of the labourers' pay (QG120MS) and the part-time settlement (QK030MS), row by
-- row: a new row open (its run's 'N') and with its run's figures (insa_labour_pay_mismatch,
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
    c := insa_labour_pay_mismatch(new_row);
    IF c = '' THEN
      RAISE EXCEPTION 'ORA-20985: 노무자 급여는 % 화면의 급여작업이 계산한 금액으로만 저장됩니다: 임금자료나 요율 자료가 없어 정산할 수 없는 노무자입니다(%, QG120MS)',
        insa_program_names(ARRAY[program]), shown;
    END IF;
    IF c IS NOT NULL THEN
      RAISE EXCEPTION 'ORA-20985: 노무자 급여는 % 화면의 급여작업이 계산한 금액으로만 저장됩니다(%; %, QG120MS)',
        insa_program_names(ARRAY[program]), c, shown;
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
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_daily_worker_tax(numeric, numeric, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labour_premiums(text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labour_sixth_days(text, text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labour_rest_left(text, text, text, text) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labour_pay_due(jsonb) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labour_pay_mismatch(jsonb) FROM PUBLIC', s);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_labour_pay_figures() FROM PUBLIC', s);
END
$$;
