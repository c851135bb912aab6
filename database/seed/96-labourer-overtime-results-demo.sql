-- Labourers' overtime results in the demo company, as the results screen records them: each
-- application of the last 13 days worked as applied (the same times and hours; the reason stays
-- the application's), so that the monthly overtime approval of the results opens on a department
-- with labourers and rows. The results older than a week carry the department head's, the team
-- leader's and the personnel department's approval; the newer ones none yet.

INSERT INTO QG106MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, SECT_APPR_YN, BON_APPR_YN,
    AFF_APPR_YN, FINA_APPR_YN, PART_APPR_YN, U_EMP_NO, U_DATE, U_IP)
SELECT A.LAB_DATE, A.LAB_NO, A.BGN_TIME, A.END_TIME, A.DAY_E_OT, A.DAY_N_OT, NULL,
       CASE WHEN A.LAB_DATE < ADD_DAYS(SYS_DATE(), -7) THEN 'Y' ELSE 'N' END, 'N',
       CASE WHEN A.LAB_DATE < ADD_DAYS(SYS_DATE(), -7) THEN 'Y' ELSE 'N' END, 'N',
       CASE WHEN A.LAB_DATE < ADD_DAYS(SYS_DATE(), -7) THEN 'Y' ELSE 'N' END,
       '10000001', A.LAB_DATE || ' 22:00:00', '127.0.0.1'
  FROM QG105MS A
  JOIN QG100MS G ON G.LAB_DATE = A.LAB_DATE AND G.LAB_NO = A.LAB_NO AND G.WORK_KIND IN ('0', '4')
 WHERE A.LAB_DATE >= ADD_DAYS(SYS_DATE(), -13) AND A.LAB_DATE < SYS_DATE()
ON CONFLICT (LAB_DATE, LAB_NO) DO NOTHING;
