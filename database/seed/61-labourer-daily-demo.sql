-- Two weeks of labourer work plans and daily attendance in the demo company, dated back from the
-- server's today so that the daily attendance screen opens on rows: four more labourers under
-- contract, plans from 13 days ago to a week ahead, and the attendance of the last 13 days
-- (weekdays worked on shift '01' with the team's hours, weekends off), the days older than a week
-- approved by the team leader and the personnel department. Today has no rows yet. Also the
-- "no shift" code '99' of the shift list.

INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q043', '99', '없음', '99')
ON CONFLICT (HEAD, DETAIL) DO NOTHING;

INSERT INTO QG010MS (LAB_NO, REQU_DATE, LAB_CLAS, DEPT_CODE, WORK_AREA, LAB_BGN_DATE, LAB_END_DATE, RESI_NO, LAB_K_NAME,
    LAB_SEX, LAB_CNTRY_IO_TYPE, MEDI_YN, NPNS_YN, EINS_YN, MEDI_RED_YN, CONT_TYPE, U_EMP_NO, U_DATE, U_IP) VALUES
    ('16250021', '2025-10-15', '01', '2100', '2100', '2025-11-01', NULL, FN_ZA010MS_03('9602141234568'), '이도윤', 'M', 'I', '0', '0', '0', '0', '0', '10000001', '2025-10-31 09:00:00', '127.0.0.1'),
    ('16250022', '2025-10-15', '01', '2100', '2100', '2025-11-01', NULL, FN_ZA010MS_03('9907302234569'), '김서연', 'F', 'I', '0', '0', '0', '0', '1', '10000001', '2025-10-31 09:00:00', '127.0.0.1'),
    ('16250023', '2025-10-16', '03', '2200', '2200', '2025-11-01', NULL, FN_ZA010MS_03('9311111234560'), '박준호', 'M', 'I', '0', '0', '0', '0', '0', '10000001', '2025-10-31 09:00:00', '127.0.0.1'),
    ('16250024', '2025-10-16', '03', '2200', '2200', '2025-11-01', NULL, FN_ZA010MS_03('0205054234561'), '최하린', 'F', 'I', '0', '0', '0', '0', '1', '10000001', '2025-10-31 09:00:00', '127.0.0.1');

INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, BANK_CODE, ACCT_DEPT, AFF_DEPT, ADD_AMOU_YN, U_EMP_NO, U_DATE, U_IP) VALUES
    ('16250021', '2025-11-01', 90000, 11250, '0', '04', '2100', '2100', 'Y', '10000001', '2025-10-31 09:00:00', '127.0.0.1'),
    ('16250022', '2025-11-01', 90000, 11250, '0', '04', '2100', '2100', 'Y', '10000001', '2025-10-31 09:00:00', '127.0.0.1'),
    ('16250023', '2025-11-01', 85000, 10625, '0', '04', '2200', '2200', 'Y', '10000001', '2025-10-31 09:00:00', '127.0.0.1'),
    ('16250024', '2025-11-01', 85000, 10625, '0', '04', '2200', '2200', 'Y', '10000001', '2025-10-31 09:00:00', '127.0.0.1');

-- The plans: weekdays worked on shift '01', weekends off; PLAN_MONT is the pay month of the day
-- (pay day 16).
WITH RECURSIVE N (K) AS (SELECT -13 UNION ALL SELECT K + 1 FROM N WHERE K < 7),
DAYS (D) AS (SELECT ADD_DAYS(SYS_DATE(), K) FROM N)
INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,
    FINA_APPR_YN, U_EMP_NO, U_DATE, U_IP)
SELECT CASE WHEN SUBSTR(DAYS.D, 9, 2) < '16' THEN SUBSTR(DAYS.D, 1, 4) || SUBSTR(DAYS.D, 6, 2)
            ELSE SUBSTR(ADD_MONTHS(DAYS.D, 1), 1, 4) || SUBSTR(ADD_MONTHS(DAYS.D, 1), 6, 2) END,
       L.LAB_NO, DAYS.D, CASE WHEN DAY_OF_WEEK(DAYS.D) IN ('토', '일') THEN '1' ELSE '0' END, '01', 'Y', 'Y', 'Y', 'Y',
       '10000001', '2025-10-31 09:00:00', '127.0.0.1'
  FROM DAYS, QG010MS L
 WHERE L.LAB_NO IN ('16240002', '16250002', '16250005', '16250021', '16250022', '16250023', '16250024')
   AND L.LAB_BGN_DATE <= DAYS.D AND (L.LAB_END_DATE IS NULL OR L.LAB_END_DATE >= DAYS.D)
ON CONFLICT (LAB_NO, PLAN_DATE) DO NOTHING;

-- The attendance of the last 13 days as planned, with the team's shift hours on worked days.
WITH RECURSIVE N (K) AS (SELECT -13 UNION ALL SELECT K + 1 FROM N WHERE K < -1),
DAYS (D, K) AS (SELECT ADD_DAYS(SYS_DATE(), K), K FROM N)
INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, OT_TIME, NI_TIME, TEAM_APPR_YN,
    BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, INPUT_DATE, INPUT_EMP_NO, U_EMP_NO, U_DATE, U_IP)
SELECT P.LAB_NO, P.PLAN_DATE, P.WORK_KIND, P.WORK_PART,
       CASE WHEN P.WORK_KIND = '0' THEN '0900' END, CASE WHEN P.WORK_KIND = '0' THEN '1800' END, 0, 0,
       CASE WHEN DAYS.K < -7 THEN 'Y' ELSE 'N' END, 'N', CASE WHEN DAYS.K < -7 THEN 'Y' ELSE 'N' END, 'N',
       P.PLAN_DATE || ' 09:00:00', '10000001', '10000001', P.PLAN_DATE || ' 09:00:00', '127.0.0.1'
  FROM DAYS, QG115MS P
 WHERE P.PLAN_DATE = DAYS.D
ON CONFLICT (LAB_NO, LAB_DATE) DO NOTHING;
